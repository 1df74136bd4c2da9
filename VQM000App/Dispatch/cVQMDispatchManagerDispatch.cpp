/*
 * Sends units out, follows their reports and ends their dispatches. Dispatch finds or makes a
 * record, InitDispatch takes a unit from a station and gives the record a pylon, and BeginDispatch
 * sends a new automaton or redirects the one already out. The automaton reports to
 * HandleAutomatonReport, which updates the working flag and revokes the dispatch once the unit is
 * home or removed. A failed start, a final report and a caller's revoke all meet in
 * RevokeDispatchByID, where EndDispatch gives the unit back to the source before the record is
 * erased.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/Dispatch/VQMDispatchGeometry.h"
#include "VQM000App/Dispatch/cVQMDispatchManager.h"
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"

namespace
{
// An automaton sent again keeps to routes of at least this many cells; a
// new one takes any route, at the highest priority.
constexpr uint8 kRedirectMinRouteCells = 2;
constexpr uint8 kNewMinRouteCells = 0;
constexpr uint8 kNewAutomatonPriority = 0xFF;
// Units of these occupant groups get the first indicator kind.
constexpr uint32 kFirstTrackerGroups[] = {0x4202, 0x4303};
} // namespace

uint32 cVQMDispatchManager::Dispatch(tDispatchType type, float x, float z)
{
    cIVQMDispatchSource* source = GetDispatchSource(uint32(type));
    bool limitReached = false;
    if (!source || !source->CanDispatch(x, z, &limitReached))
        return 0;
    // The limit stops a dispatch only when no pylon is carried. With one carried, the call either
    // redirects the unit already out for that pylon or sends one from the pylon's own station.
    if (!mpActivePylon && limitReached)
        return 0;
    Record* record = mpActivePylon ? FindRecordOfPylon(mpActivePylon) : nullptr;
    if (record)
    {
        // A redirect changes just the target; the id, station, call number and automaton stay, so
        // the caller gets the same id back.
        record->x = x;
        record->y = VQMDispatchGeometry::Altitude(x, z);
        record->z = z;
    }
    else
    {
        // The record is filled outside the list, so a refusal by InitDispatch leaves mDispatches
        // as it was. The id is used up all the same, which leaves a gap in the numbers.
        Record fresh;
        fresh.type = type;
        fresh.id = NextDispatchID();
        fresh.x = x;
        fresh.y = VQMDispatchGeometry::Altitude(x, z);
        fresh.z = z;
        if (!InitDispatch(fresh))
            return 0;
        record = &mDispatches.emplace_back(std::move(fresh));
    }
    const uint32 id = record->id;
    if (BeginDispatch(*record))
        return id;
    // InitDispatch has already taken the unit from its station, so a failed start needs the full
    // revoke. A redirect that fails ends its whole dispatch too, and kMsgDispatchEnded can arrive
    // with no kMsgDispatchBegun before it.
    RevokeDispatchByID(id);
    return 0;
}

// 0 answers a dispatch that failed: the numbers after the largest start
// again at 1.
uint32 cVQMDispatchManager::NextDispatchID()
{
    // From 0xFFFFFFFF the first increment wraps to 0 and the second gives 1.
    if (++mnLastDispatchID == 0)
        ++mnLastDispatchID;
    return mnLastDispatchID;
}

bool cVQMDispatchManager::InitDispatch(Record& record)
{
    cIVQMDispatchSource* source = GetDispatchSource(uint32(record.type));
    if (!source)
        return false;
    // A carried pylon settles the station and the call number; without one the source picks the
    // nearest station and supplies the number.
    if (mpActivePylon)
    {
        record.station = mpActivePylon->GetSourceOccupant();
        record.pylon = mpActivePylon;
        record.callNumber = mpActivePylon->GetCallNumber();
        // The source is given a copy, so whatever it writes back does not replace the pylon's
        // number in the record.
        uint32 callNumber = record.callNumber;
        source->DispatchFromStation(record.station, &callNumber);
        TakeOutOfAvailable(record.pylon);
    }
    else
    {
        uint32 callNumber = 0;
        cIVQMOccupant* station = source->DispatchFromNearestStation(record.x, record.z, &callNumber);
        if (!station)
            return false;
        record.station = station;
        record.callNumber = callNumber;
        // With the tool open for this type, the unit may already have a pylon laid out at its
        // station. Taking that one avoids a second pylon for the same unit; GivePylonTo makes a
        // new one when none matches.
        if (record.type == mnToolDispatchType)
            TakeAvailablePylonFor(record);
        if (!record.pylon)
            GivePylonTo(record, station);
    }
    // Both branches leave a pylon in the record, so it is used from here on without a null check.
    const float position[3] = {record.x, record.y, record.z};
    record.pylon->AsOccupant()->SetPosition(position);
    record.pylon->SetDispatchType(record.type);
    return true;
}

void cVQMDispatchManager::TakeAvailablePylonFor(Record& record)
{
    // The record's number is cut to 16 bits, as it is wherever a pylon or automaton receives it,
    // so that the two can match: 65541 is looked up as 5.
    for (const auto& pylon : mAvailablePylons)
        if (pylon->GetCallNumber() == uint16(record.callNumber))
        {
            record.pylon = pylon;
            // This changes the vector being walked, so the loop must not go on after it. The
            // record already holds its own reference to the pylon.
            TakeOutOfAvailable(pylon);
            return;
        }
}

void cVQMDispatchManager::GivePylonTo(Record& record, cIVQMOccupant* station)
{
    // This local reference owns the new pylon during its setup; when it goes, the record's
    // reference keeps the pylon.
    cJXAutoRefCount<cVQMPylonOccupant> pylon(new cVQMPylonOccupant());
    pylon->Init();
    pylon->SetSourceOccupant(station);
    // The pylon stands for the unit, even before an automaton carries the
    // number, so that it finds its place at the station on its return.
    pylon->SetCallNumber(uint16(record.callNumber));
    record.pylon = static_cast<cIVQMPylonOccupant*>(pylon.operator->());
}

bool cVQMDispatchManager::BeginDispatch(Record& record)
{
    cIVQMDispatchSource* source = GetDispatchSource(uint32(record.type));
    if (!source)
        return false;
    const cQ3DVector3 destination{record.x, VQMDispatchGeometry::Altitude(record.x, record.z), record.z};
    uint32 group = 0, flags = 0;
    cHBPersistResourceKey key;
    // The source fills in the group, key and flags for this station and destination; the group
    // then selects the automata manager.
    source->GetDispatchAutomataProperties(record.station, group, key, flags, destination);
    cIVQMAutomataManager* automata = cVQMAutomataManager::GetAutomataManagerForGroup(group);
    if (!automata)
        return false;
    // A record that already has an automaton is a redirect. The station is not given as its
    // starting point, since the unit has left it.
    if (record.automaton)
    {
        record.automaton->SetDispatchState(kStateOnTheWay);
        automata->Dispatch(record.automaton, tDispatchLocation::AtOccupant(nullptr),
                           tDispatchLocation::AtPosition(destination), flags, kRedirectMinRouteCells);
    }
    else if (!SendNewAutomaton(record, *automata, group, flags, key, destination))
        return false;
    if (record.pylon)
        record.pylon->SetDispatchState(record.automaton->GetDispatchState());
    Post(kMsgDispatchBegun, record);
    return true;
}

bool cVQMDispatchManager::SendNewAutomaton(Record& record, cIVQMAutomataManager& automata, uint32 group,
                                           uint32 flags, const cHBPersistResourceKey& key,
                                           const cQ3DVector3& destination)
{
    cIVQMAutomaton* automaton = automata.Dispatch(group, tDispatchLocation::AtOccupant(record.station),
                                                  tDispatchLocation::AtPosition(destination), flags,
                                                  kNewMinRouteCells, key, kNewAutomatonPriority);
    if (!automaton)
        return false;
    // The record must hold the automaton before any report comes in, because HandleAutomatonReport
    // finds the record by it and ignores a report it cannot match.
    record.automaton = automaton;
    automaton->AddCallback(AsTarget());
    automaton->SetDispatchInfoID(record.id);
    automaton->SetCallNumber(uint16(record.callNumber));
    automaton->SetDispatchState(kStateOnTheWay);
    Track(record, TrackerFor(*automaton), automaton->GetCallNumber());
    // The pylon takes the number read back from the automaton, so the two agree; record.callNumber
    // stays as the source gave it, for RevokeDispatchFromStation.
    if (record.pylon)
        record.pylon->SetCallNumber(automaton->GetCallNumber());
    return true;
}

uint32 cVQMDispatchManager::TrackerFor(cIVQMAutomaton& automaton)
{
    const cIVQMOccupant* occupant = automaton.AsOccupant();
    // Either group is enough: an occupant in 0x4303 alone gets kTrackerDispatch. One in neither
    // group, or a null occupant, gets kTrackerDispatchOther.
    const bool first = occupant && (occupant->IsOccupantGroup(kFirstTrackerGroups[0]) ||
                                    occupant->IsOccupantGroup(kFirstTrackerGroups[1]));
    return first ? cVQMDispatchVehicleView::kTrackerDispatch : cVQMDispatchVehicleView::kTrackerDispatchOther;
}

bool cVQMDispatchManager::HandleAutomatonReport(cIHBMessage2* message)
{
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    if (!standard)
        return false;
    const uint64 event = standard->GetData2();
    auto* automaton = static_cast<cIVQMAutomaton*>(standard->GetVoid1());
    // A null automaton has to be refused here, as FindRecordOfAutomaton would match it to a record
    // that has no automaton yet.
    if ((event != kEventStateChanged && event != kEventRemovedAtOnce) || !automaton)
        return false;
    Record* record = FindRecordOfAutomaton(automaton);
    // EndDispatch leaves the callback in place, so a unit whose dispatch was revoked can still
    // report. It has no record any more, and its report counts as handled.
    if (!record)
        return true;
    // Revoking erases the record, so the id is copied first and the pointer must not be used
    // afterwards.
    const uint32 id = record->id;
    if (event == kEventRemovedAtOnce)
        RevokeDispatchByID(id);
    else
    {
        const auto state = tDispatchState(standard->GetData3());
        // The state is applied before the revoke, so a unit that comes home straight from work
        // posts kMsgWorkingStopped ahead of kMsgDispatchEnded.
        UpdateDispatchState(*record, state);
        if (state == kStateHome)
            RevokeDispatchByID(id);
    }
    return true;
}

void cVQMDispatchManager::UpdateDispatchState(Record& record, tDispatchState state)
{
    const bool working = state == kStateWorking;
    // Messages go out only when the flag flips: the states on the way, working, working, home post
    // one start and one stop.
    if (working != record.working)
    {
        record.working = working;
        Post(working ? kMsgWorkingStarted : kMsgWorkingStopped, record);
    }
    if (record.pylon)
        record.pylon->SetDispatchState(state);
}

bool cVQMDispatchManager::RevokeDispatchByID(uint32 id)
{
    const auto found = std::find_if(mDispatches.begin(), mDispatches.end(),
                                    [id](const Record& record) { return record.id == id; });
    if (found == mDispatches.end())
        return false;
    const bool ended = EndDispatch(*found);
    // The record goes even when EndDispatch fails for want of a source, so a false answer does not
    // mean that the dispatch is still there.
    mDispatches.erase(found);
    return ended;
}

bool cVQMDispatchManager::EndDispatch(Record& record)
{
    // Cleared without a message: a unit removed at once while working announces just the end of
    // its dispatch.
    record.working = false;
    cIVQMDispatchSource* source = GetDispatchSource(uint32(record.type));
    if (!source)
        return false;
    source->RevokeDispatchFromStation(record.station, record.callNumber);
    // The local reference keeps the pylon alive while the record lets go of it. With record.pylon
    // cleared first, the calls below can no longer find this record through the pylon.
    if (cJXAutoRefCount<cIVQMPylonOccupant> pylon = record.pylon)
    {
        record.pylon = nullptr;
        if (pylon == mpActivePylon)
            SetActivePylon(nullptr);
        // While the tool is open for this type the pylon goes back to its station to be picked up
        // again; otherwise it is finished and shut down.
        if (record.type == mnToolDispatchType)
            ReturnPylonToStation(source, pylon);
        else
            pylon->Shutdown();
    }
    // The automata layer brings the unit home; the manager only lets go.
    Untrack(record);
    record.automaton = nullptr;
    record.station = nullptr;
    Post(kMsgDispatchEnded, record);
    return true;
}

bool cVQMDispatchManager::RevokeDispatchByPylon(cIVQMPylonOccupant* pylon)
{
    if (!pylon)
        return false;
    // Ending its dispatch may drop every other reference to the pylon.
    const cJXAutoRefCount<cIVQMPylonOccupant> held(pylon);
    const Record* record = FindRecordOfPylon(pylon);
    const bool revoked = record && RevokeDispatchByID(record->id);
    // A pylon that had no dispatch is handed back as well, though the answer is then false.
    ReturnPylonToStation(GetDispatchSource(uint32(pylon->GetDispatchType())), pylon);
    return revoked;
}

bool cVQMDispatchManager::RevokeAllDispatches(tDispatchType type)
{
    // Each revoke erases a record, so the search starts again from the front instead of keeping an
    // iterator. The loop ends because RevokeDispatchByID erases the record it finds even when it
    // returns false. For type 1 in a list of types 1, 2, 1, two passes revoke and the third finds
    // nothing and breaks.
    for (auto found = mDispatches.begin(); found != mDispatches.end(); found = mDispatches.begin())
    {
        found = std::find_if(found, mDispatches.end(),
                             [type](const Record& record) { return record.type == type; });
        if (found == mDispatches.end())
            break;
        RevokeDispatchByID(found->id);
    }
    return true;
}
