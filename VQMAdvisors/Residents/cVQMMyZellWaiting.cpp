#include "VQMAdvisors/Residents/cVQMMyZell.h"

// What the resident does over time, how it reacts and what the player sees
// of it: each answers as a resident with none of it would.

// Waits for: the resident's life
void cVQMMyZell::MoveIn(uint8, const cIHBString&, bool, uint8, const cIHBString&, uint32, const cIHBString&)
{
}

// Waits for: the resident's life
bool cVQMMyZell::FindNewResidence()
{
    return false;
}

// Waits for: the resident's life
bool cVQMMyZell::ChangeResidence(cIVQMBuildingOccupant*)
{
    return false;
}

// Waits for: the resident's life
bool cVQMMyZell::TestForResidence(cIVQMBuildingOccupant*, bool, bool)
{
    return false;
}

// Waits for: the resident's life
void cVQMMyZell::SetResidence(cIVQMBuildingOccupant*) {}

// Waits for: the resident's location display and tools
void cVQMMyZell::Find() {}

// Waits for: the resident's location display and tools
void cVQMMyZell::ShowResidence() {}

// Waits for: the resident's location display and tools
void cVQMMyZell::HideResidence() {}

// Waits for: the resident's location display and tools
void cVQMMyZell::ShowLocation() {}

// Waits for: the resident's location display and tools
void cVQMMyZell::HideLocation() {}

// Waits for: the resident's location display and tools
void cVQMMyZell::SetPylonVisibility(bool) {}

// Waits for: the resident's location display and tools
void cVQMMyZell::UpdateResidence() {}

// Waits for: the resident's life
void cVQMMyZell::LeaveForWork() {}

// Waits for: the resident's life
void cVQMMyZell::ReturnHome() {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::AnnounceMoveIn() {}

// Waits for: the resident's life
void cVQMMyZell::DoScriptCommand(int32) {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::DoBuildingAdded(cIVQMBuildingOccupant*) {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::DoBuildingChanged(cIVQMBuildingOccupant*) {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::DoBuildingRemoved(cIVQMBuildingOccupant*, uint32) {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::DoFireAdded(float, float) {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::DoPipeBurst(float, float) {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::DoTornado(float, float) {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::DoDisaster(uint32, int32, int32) {}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::DoNeighborConnectionRemoved(int32, int32) {}

// Waits for: the resident's life
uint32 cVQMMyZell::DistanceToClosest(uint32)
{
    return 0;
}

// Waits for: the resident's life
uint32 cVQMMyZell::DistanceToClosestSpecial(uint32)
{
    return 0;
}

// Waits for: the resident's life
float cVQMMyZell::LocalSchoolGrade(uint32)
{
    return 0;
}

// Waits for: the resident's life
float cVQMMyZell::LocalHospitalGrade(uint32)
{
    return 0;
}

// Waits for: the resident's reactions and sounds
void cVQMMyZell::PlayNightSound() {}

// Waits for: the resident's location display and tools
bool cVQMMyZell::GetCurrentScreenLocationXY(int32*, int32*)
{
    return false;
}

// Waits for: the resident's reactions and sounds
bool cVQMMyZell::RequestToPlaySound()
{
    return false;
}

// Waits for: the resident's speech balloons
cIVQMMyZellBalloonAdvice* cVQMMyZell::GetNextBalloonAdvice()
{
    return nullptr;
}

// Waits for: the resident's speech balloons
cIVQMMyZellBalloonAdvice* cVQMMyZell::GetNextBalloonEventAdvice()
{
    return nullptr;
}

// Waits for: the resident's speech balloons
cIVQMMyZellBalloonAdvice* cVQMMyZell::GetCurrentBalloonAdvice()
{
    return nullptr;
}

// Waits for: the resident's speech balloons
cIVQMMyZellBalloonAdvice* cVQMMyZell::GetCurrentBalloonEventAdvice()
{
    return nullptr;
}

// Waits for: the resident's location display and tools
bool cVQMMyZell::CreateDispatchTool()
{
    return false;
}

// Waits for: the resident's location display and tools
void cVQMMyZell::DispatchToolBegin() {}

// Waits for: the resident's location display and tools
void cVQMMyZell::DispatchToolEnd() {}

// Waits for: the resident's location display and tools
void cVQMMyZell::DispatchToolLockPylon(bool) {}

bool cVQMMyZell::DispatchToolIsPylonLocked()
{
    return mRecord.pylonLocked;
}

cIVQMPylonOccupant* cVQMMyZell::DispatchToolGetPylon()
{
    return mRecord.pylon;
}

// Waits for: the resident's location display and tools
void cVQMMyZell::DispatchToolSetFollowCamera(bool) {}

// Waits for: the resident's location display and tools
bool cVQMMyZell::DispatchToolCanDispatch(float, float)
{
    return false;
}
