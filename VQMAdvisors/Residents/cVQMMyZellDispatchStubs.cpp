/*
 * Holds the dispatch's construction, its interface lookup and reference counting, and short bodies
 * that return a fixed answer without touching any state. The location's position and commute
 * setters are the ones here that store something.
 */
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"

cVQMMyZellDispatch::cVQMMyZellDispatch(cIVQMMyZell* owner) : mpOwner(owner) {}
cVQMMyZellDispatch::~cVQMMyZellDispatch() = default;

// Each interface sits at its own address inside the object, so the pointer is cast to the base
// asked for before it is stored. A known id leaves the switch and is counted once below; an
// unknown one goes to cJXUnknown and returns from there.
bool cVQMMyZellDispatch::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case kIID:
        *out = this;
        break;
    case cIHBSerializable::kIID:
        *out = static_cast<cIHBSerializable*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    default:
        return cJXUnknown::QueryInterface(iid, out);
    }
    AddRef();
    return true;
}
uint32 cVQMMyZellDispatch::AddRef()
{
    // The several bases share the one count kept by cJXUnknown.
    return cJXUnknown::AddRef();
}
uint32 cVQMMyZellDispatch::Release()
{
    return cJXUnknown::Release();
}
bool cVQMMyZellDispatch::Write(cIHBOStream&) const
{
    return false;
}
bool cVQMMyZellDispatch::Read(cIHBIStream&)
{
    return false;
}
bool cVQMMyZellDispatch::DoMessage(cIHBMessage2*)
{
    return true;
}
bool cVQMMyZellDispatch::CanZorvanit()
{
    return false;
}
bool cVQMMyZellDispatch::EnterZorvanit()
{
    return false;
}
bool cVQMMyZellDispatch::ExitZorvanit()
{
    return true;
}
bool cVQMMyZellDispatch::Init()
{
    return true;
}
bool cVQMMyZellDispatch::Shutdown()
{
    return true;
}
bool cVQMMyZellDispatch::Reset()
{
    return true;
}
int32 cVQMMyZellDispatch::GetTransitSwitchWaitTimeMunutes()
{
    return 0;
}
bool cVQMMyZellDispatch::SetDefaultDestination(const cLocation&)
{
    return false;
}
bool cVQMMyZellDispatch::SetCurrentCommuteDestination(const cLocation&, bool)
{
    return false;
}
bool cVQMMyZellDispatch::AddDestinationLocation(const cLocation&, uint32)
{
    return true;
}
bool cVQMMyZellDispatch::GoTo(const cLocation&)
{
    return true;
}
bool cVQMMyZellDispatch::TeleportToCommuteLocation()
{
    return true;
}
void cVQMMyZellDispatch::SetModelBaseResKey(int32, const cHBPersistResourceKey&, int32) {}
bool cVQMMyZellDispatch::SetModelOffset(int32, int32, bool)
{
    return false;
}
int32 cVQMMyZellDispatch::StartTracking(uint32, const cJXString&)
{
    // The same value that mIndicatorHandle uses for no indicator.
    return -1;
}
bool cVQMMyZellDispatch::StopTracking()
{
    return true;
}
void cVQMMyZellDispatch::updateState() {}

cIHBUnknown* ZADID_CreatecVQMMyZellDispatch()
{
    // The cast names the base through which cIHBUnknown is reached. No reference is added here.
    return static_cast<cIHBSerializable*>(new cVQMMyZellDispatch);
}

// Keeps cell and world position in step at 16 units a cell: cell (10, 3) gives x = 160 and z = 48,
// with no half cell added. The occupant and the leave time stay as they were.
void cVQMMyZellDispatch::cLocation::SetCellPosition(int32 newX, int32 newZ)
{
    cellX = newX;
    cellZ = newZ;
    x = 16.0f * float(newX);
    z = 16.0f * float(newZ);
}
bool cVQMMyZellDispatch::cLocation::SetByOccupant(cIVQMOccupant*)
{
    return true;
}
bool cVQMMyZellDispatch::cLocation::SetByCommute()
{
    // Only the mark is set; the position is left alone.
    byCommute = true;
    return true;
}
bool cVQMMyZellDispatch::cLocation::IsValid() const
{
    return false;
}
bool cVQMMyZellDispatch::cLocation::operator==(const cLocation&) const
{
    return false;
}
bool cVQMMyZellDispatch::cLocation::Write(cIHBOStream&) const
{
    return false;
}
bool cVQMMyZellDispatch::cLocation::Read(cIHBIStream&)
{
    return false;
}
