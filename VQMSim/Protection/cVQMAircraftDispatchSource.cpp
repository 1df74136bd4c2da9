// The aircraft dispatch sources: their stations and call numbers, sending
// and taking back aircraft, the messages they answer and their record.
#include "VQMSim/Protection/cVQMAircraftDispatchSource.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Protection/VQMDispatchUnits.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"
#include "VQMSim/Protection/cVQMPoliceHelicopterDispatchSource.h"

#include <algorithm>

// Defined here because the header only forward-declares the city and message server types that the
// smart pointers hold; both are complete in this file.
template <tVQMAircraftSourceTable tTable>
cVQMAircraftDispatchSource<tTable>::cVQMAircraftDispatchSource() = default;

// Shutdown returns early on a source that was never initialised, so stations that Read brought in
// before Init are released only here. After a normal Shutdown the same list passes through a
// second time, so ReleaseStations has to leave it empty or each building would lose two
// references.
template <tVQMAircraftSourceTable tTable> cVQMAircraftDispatchSource<tTable>::~cVQMAircraftDispatchSource()
{
    VQMDispatchUnits::ReleaseStations(mStations);
}

template <tVQMAircraftSourceTable tTable> bool cVQMAircraftDispatchSource<tTable>::Init()
{
    // A repeated call succeeds without registering or subscribing twice. Stations already taken in
    // by Read are left as they are.
    if (mbInitialized)
        return true;
    mbInitialized = true;
    mpCity = WL::spCity;
    mpMessageServer = WL::spMS2;
    // Needs mpMessageServer set just above: Subscribe does nothing while it is null.
    Subscribe(true);
    if (cIVQMDispatchManager* manager = WL::spDispatchManager)
        manager->RegisterDispatchSource(this);
    return true;
}

template <tVQMAircraftSourceTable tTable> bool cVQMAircraftDispatchSource<tTable>::Shutdown()
{
    if (!mbInitialized)
        return true;
    mbInitialized = false;
    // The manager lets go of the source first, so it no longer has it on its books when the
    // stations are released.
    if (cIVQMDispatchManager* manager = WL::spDispatchManager)
        manager->UnregisterDispatchSource(this);
    VQMDispatchUnits::ReleaseStations(mStations);
    // Has to run before the server pointer is cleared, or the subscriptions would stay behind.
    Subscribe(false);
    mpMessageServer = nullptr;
    mpCity = nullptr;
    return true;
}

template <tVQMAircraftSourceTable tTable> void cVQMAircraftDispatchSource<tTable>::Subscribe(bool subscribe)
{
    // One list serves both directions, so whatever Init subscribes to Shutdown also drops. A
    // message type added to DoMessage must be added to that list as well.
    if (mpMessageServer)
        HBSetNotifications(*mpMessageServer, static_cast<cIHBMessageTarget2*>(this), kSubscribedMessages,
                           subscribe);
}

// The position is ignored. True means that there are aircraft at all, not that one is free: with 3
// aircraft and 3 dispatches running it returns true and sets limitReached, with 2 running it
// clears it. On false limitReached is not written, and a caller may pass null for it.
template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::CanDispatch(float, float, bool* limitReached)
{
    const uint32 most = GetMaxPossibleDispatchCount();
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    if (most == 0 || !manager)
        return false;
    if (limitReached)
        *limitReached =
            uint32(manager->GetDispatchCount(cIVQMDispatchManager::tDispatchType(mnDispatchType))) >= most;
    return true;
}

template <tVQMAircraftSourceTable tTable>
uint32 cVQMAircraftDispatchSource<tTable>::GetMaxPossibleDispatchCount()
{
    return VQMDispatchUnits::TotalUnits(*this, mStations);
}

// False means that no station was copied; the caller's list is emptied first, so old entries never
// mix with the new ones.
template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::GetStations(ilist<cIVQMOccupant*>& stations)
{
    stations.clear();
    return VQMDispatchUnits::CopyStations(stations, mStations) != 0;
}

template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::GetDispatchesAtStation(cIVQMOccupant* station,
                                                                uint32* availableFlags,
                                                                uint32* baseCallNumber, uint32* unitCount)
{
    return VQMDispatchUnits::GetStationUnits(
        station, {tTable.propAircraftCount, tTable.propAvailabilityFlags, tTable.propBaseCallNumber},
        availableFlags, baseCallNumber, unitCount);
}

// The flags are trusted only when the station lookup succeeds. A nonzero value, such as 4, means
// that an aircraft is home; 0 means that all are out.
template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::HasAircraftHome(cIVQMOccupant* station)
{
    uint32 flags = 0;
    return GetDispatchesAtStation(station, &flags, nullptr, nullptr) && flags != 0;
}

template <tVQMAircraftSourceTable tTable>
cIVQMOccupant* cVQMAircraftDispatchSource<tTable>::DispatchFromNearestStation(float x, float z,
                                                                              uint32* callNumber)
{
    // HasAircraftHome is the filter on candidates, so a nearer station whose aircraft are all out
    // gives way to one farther off.
    return VQMDispatchUnits::SendFromNearest(*this, mStations, x, z, callNumber,
                                             [this](cIVQMOccupant* candidate)
                                             { return HasAircraftHome(candidate); });
}

// Static, so that its plain address can go to SendUnit and ReturnUnit as the way to store new
// flags. The station must not be null; one without properties is left alone.
template <tVQMAircraftSourceTable tTable>
void cVQMAircraftDispatchSource<tTable>::SetAvailabilityFlags(cIVQMOccupant* station, uint32 flags)
{
    if (cIKZPropertyHolder* holder = station->AsPropertyHolder())
        cKZPropertyHelp::SetPropertyValue(holder, tTable.propAvailabilityFlags, flags);
}

template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::DispatchFromStation(cIVQMOccupant* station, uint32* callNumber)
{
    return VQMDispatchUnits::SendUnit(*this, station, callNumber, &SetAvailabilityFlags);
}

// Calling an aircraft back and having it come home are the same step here: both mark it available
// again at its station.
template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::RevokeDispatchFromStation(cIVQMOccupant* station, uint32 callNumber)
{
    return ReturnDispatchToStation(station, callNumber);
}

template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::ReturnDispatchToStation(cIVQMOccupant* station, uint32 callNumber)
{
    return VQMDispatchUnits::ReturnUnit(*this, station, callNumber, &SetAvailabilityFlags);
}

template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::GetDispatchAutomataProperties(const cIVQMOccupant*,
                                                                       uint32& automataGroup,
                                                                       cHBPersistResourceKey& key,
                                                                       uint32& automatonFlags,
                                                                       const cQ3DVector3&)
{
    // The aircraft is named by its group alone. The key is reset to a default one, so nothing a
    // caller left in it survives, and neither station nor destination changes the answer.
    automataGroup = tTable.automatonGroup;
    key = cHBPersistResourceKey();
    automatonFlags = kAutomatonFlags;
    return true;
}

template <tVQMAircraftSourceTable tTable>
void cVQMAircraftDispatchSource<tTable>::DoOccupantInserted(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    int32 count = 0;
    // The order matters: the holder is tested before its property is read, and a count of 0 or
    // less is turned away before the cast below, where -1 would become 4294967295. A building
    // already in the list, for instance one from a loaded record, keeps its flags and call numbers
    // and gains no second reference.
    if (occupant->GetType() != cIVQMOccupant::kTypeBuilding || !holder ||
        !cKZPropertyHelp::GetPropertyValue(holder, tTable.propAircraftCount, count) || count <= 0 ||
        std::ranges::find(mStations, occupant) != mStations.end())
        return;
    // The list owns this reference; DoOccupantRemoved or ReleaseStations gives it back.
    occupant->AddRef();
    mStations.push_back(occupant);
    const uint32 aircraft = VQMDispatchUnits::UnitCount(uint32(count));
    SetAvailabilityFlags(occupant, VQMDispatchUnits::AllHomeFlags(aircraft));
    // The block is sized by the same aircraft count as the flags, so each flag has its call
    // number. The base is stored on the building, where GetDispatchesAtStation looks for it.
    const uint32 base = VQMDispatchUnits::GiveBlock(*this, mStations, occupant, aircraft, mnCallNumberLimit);
    cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(), tTable.propBaseCallNumber, base);
}

template <tVQMAircraftSourceTable tTable>
void cVQMAircraftDispatchSource<tTable>::DoOccupantRemoved(cIVQMOccupant* occupant)
{
    const auto found = std::ranges::find(mStations, occupant);
    if (occupant->GetType() != cIVQMOccupant::kTypeBuilding || found == mStations.end())
        return;
    // Erased before the release, since that may be the last reference and the list must not keep a
    // dead pointer.
    mStations.erase(found);
    occupant->Release();
}

template <tVQMAircraftSourceTable tTable> void cVQMAircraftDispatchSource<tTable>::DoDispatchBegin(uint32) {}

template <tVQMAircraftSourceTable tTable>
void cVQMAircraftDispatchSource<tTable>::DoDispatchActivated(uint32 dispatchID, bool)
{
    cIVQMDispatchManager::DispatchInfo info;
    if (cIVQMDispatchManager* manager = WL::spDispatchManager)
        manager->GetDispatchInfo(dispatchID, info);
}

template <tVQMAircraftSourceTable tTable>
void cVQMAircraftDispatchSource<tTable>::DoDispatchEnd(uint32 dispatchID)
{
    // The message carries just an ID; the station and call number have to come from the manager's
    // record.
    cIVQMDispatchManager* manager = WL::spDispatchManager;
    cIVQMDispatchManager::DispatchInfo info;
    // The manager has taken the aircraft back already when it still had the
    // record; this finds nothing to do then.
    if (manager && manager->GetDispatchInfo(dispatchID, info))
        ReturnDispatchToStation(info.station, info.callNumber);
}

template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::DoMessage(cIHBMessage2* message)
{
    // The cast is unchecked, so nothing is read through it until the type has matched one of the
    // subscribed messages.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const uint32 type = message->GetType();
    if (type == kMsgOccupantInserted || type == kMsgOccupantRemoved)
    {
        auto* occupant = static_cast<cIVQMOccupant*>(standard->GetVoid1());
        // Tested ahead of both handlers, which call the occupant straight away.
        if (VQMDispatchUnits::IsIgnoredOccupant(occupant))
            return true;
        if (type == kMsgOccupantInserted)
            DoOccupantInserted(occupant);
        else
            DoOccupantRemoved(occupant);
        return true;
    }
    if (type != kMsgDispatchBegun && type != kMsgWorkingStarted && type != kMsgWorkingStopped &&
        type != kMsgDispatchEnded)
        return false;
    // Data 1 is the dispatch type and data 2 the dispatch ID. Another service's dispatch counts as
    // answered but changes nothing here.
    if (standard->GetData1() != mnDispatchType)
        return true;
    const auto id = uint32(standard->GetData2());
    if (type == kMsgDispatchBegun)
        DoDispatchBegin(id);
    else if (type == kMsgDispatchEnded)
        DoDispatchEnd(id);
    else
        DoDispatchActivated(id, type == kMsgWorkingStarted);
    return true;
}

// Read takes the fields in this same order. Flags and base call numbers are not written, as they
// live in the buildings' properties.
template <tVQMAircraftSourceTable tTable>
bool cVQMAircraftDispatchSource<tTable>::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream << mStations;
    stream.SetUint32(mnCallNumberLimit);
    return !stream.GetError();
}

template <tVQMAircraftSourceTable tTable> bool cVQMAircraftDispatchSource<tTable>::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version < tTable.oldestRecordVersion || version > kRecordVersion)
        return false;
    // Filled apart from mStations, so that a failure further on costs the source nothing.
    std::list<cIVQMOccupant*> stations;
    uint32 limit = 0;
    if (!VQMDispatchUnits::ReadStations(stream, stations) || !stream.GetUint32(limit) ||
        limit > VQMDispatchUnits::kMaxCallNumberLimit)
    {
        // The list holds plain pointers, so stations read before the failure must be released by
        // hand.
        VQMDispatchUnits::ReleaseStations(stations);
        return false;
    }
    // The old stations give up their references before the new list takes their place.
    VQMDispatchUnits::ReleaseStations(mStations);
    mStations.swap(stations);
    mnCallNumberLimit = limit;
    return true;
}

// The member bodies are in this file, so only the tables named here can be linked; a further kind
// of aircraft needs its own line.
template class cVQMAircraftDispatchSource<kVQMFirePlaneSourceTable>;
template class cVQMAircraftDispatchSource<kVQMPoliceHelicopterSourceTable>;
