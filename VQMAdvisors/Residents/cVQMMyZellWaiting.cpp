#include "VQMAdvisors/Residents/cVQMMyZell.h"

// What the resident does over time, how it reacts and what the player sees
// of it: each answers as a resident with none of it would.

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::AnnounceMoveIn() {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::DoBuildingAdded(cIVQMBuildingOccupant*) {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::DoBuildingChanged(cIVQMBuildingOccupant*) {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::DoBuildingRemoved(cIVQMBuildingOccupant*, uint32) {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::DoFireAdded(float, float) {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::DoPipeBurst(float, float) {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::DoTornado(float, float) {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::DoDisaster(uint32, int32, int32) {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::DoNeighborConnectionRemoved(int32, int32) {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
void cVQMMyZell::PlayNightSound() {}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
bool cVQMMyZell::RequestToPlaySound()
{
    return false;
}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
cIVQMMyZellBalloonAdvice* cVQMMyZell::GetNextBalloonAdvice()
{
    return nullptr;
}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
cIVQMMyZellBalloonAdvice* cVQMMyZell::GetNextBalloonEventAdvice()
{
    return nullptr;
}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
cIVQMMyZellBalloonAdvice* cVQMMyZell::GetCurrentBalloonAdvice()
{
    return nullptr;
}

// Waits for: the resident's reactions and speech balloons (`cIVQMMyZellBalloonAdvice`)
cIVQMMyZellBalloonAdvice* cVQMMyZell::GetCurrentBalloonEventAdvice()
{
    return nullptr;
}

bool cVQMMyZell::DispatchToolIsPylonLocked()
{
    return mRecord.pylonLocked;
}

cIVQMPylonOccupant* cVQMMyZell::DispatchToolGetPylon()
{
    return mRecord.pylon;
}
