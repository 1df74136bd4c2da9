/*
 * Decides what a resident does when one stretch of travel gives way to the next: walk about, wait
 * at a transit stop, board, start another leg or settle at the destination. switchTravel tests the
 * flags in a fixed order and hands the case to one helper, which fills a cSwitchOutcome that
 * applySwitch then carries out. Helpers also change the location, its leave time and some flags
 * directly, so the outcome is not their only effect. They share the route with its current leg,
 * mCurrentLocation and mFlags, and what one switch sets picks the branch of the next.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

// What a travel switch changes: the travel type, the state, and the flags
// it clears and sets.
struct cVQMMyZellDispatch::cSwitchOutcome
{
    // switchTravel fills these two with the present values, so a helper that leaves them alone
    // changes neither.
    int32 travelType;
    int32 state;
    uint32 cleared = 0;
    uint32 set = 0;
};

namespace nsMyZellDispatchSwitch
{
constexpr uint32 kWalkDone = 0x2002;
constexpr uint32 kArrivalCleared = 0xA403;
constexpr uint32 kLegCleared = 0x436;
constexpr uint32 kNewLegCleared = 0x2437;
constexpr uint32 kLegFinishedCleared = 0x460;
// Flags that already keep the resident busy: no pause is needed.
constexpr uint32 kBusyFlags = 0x40 | 0x10 | 0x2 | 0x1;

// Types 4 and 5 and negative values are not counted.
bool IsRealTravelType(int32 type)
{
    return (type >= 0 && type <= 3) || (type >= 6 && type <= 8);
}

// The real types without 0 and 1.
bool IsTransitType(int32 type)
{
    return type == 2 || type == 3 || (type >= 6 && type <= 8);
}
} // namespace nsMyZellDispatchSwitch

// The order of the tests matters, as several flags can be set at once and the first match wins.
bool cVQMMyZellDispatch::switchTravel()
{
    cSwitchOutcome outcome{mTravelType, mState};
    // True only for stuck without walking; a stuck resident that is also walking goes on to
    // switchWalking.
    if ((mFlags & (kFlagStuck | kFlagWalking)) == kFlagStuck)
        outcome.state = kStateIdle;
    else if (CheckFlags(kFlagWalking))
        switchWalking(outcome);
    else if (mTravelType == kTravelAtLocation && !CheckFlags(kFlagOutsideCity) &&
             !(mCurrentLocation == mDefaultDestination) && !(mCurrentLocation == mCommuteDestination))
    {
        // In the city but at neither of its two regular places, the resident gets an idle time.
        // The walking flag set here sends the next switch to switchWalking instead of this branch.
        mCurrentLocation.leaveTime = clockIn(mMinIdleTime);
        outcome.set = kFlagWalking;
    }
    else if (CheckFlags(kFlagTransitSwitch))
        switchAtTransitStop(outcome);
    else if (CheckFlags(kFlagOutsideCity))
        switchOutsideCity(outcome);
    else if (CheckFlags(kFlagLegFinished))
        switchLegFinished(outcome);
    else
        switchDispatchLeg(outcome);
    applySwitch(outcome);
    return true;
}

// Clearing comes before setting, so a bit in both masks ends up set: with cleared 0x460 and set
// 0x421, bits 0x420 stay on, 0x40 goes off and 0x1 comes on.
void cVQMMyZellDispatch::applySwitch(const cSwitchOutcome& outcome)
{
    setTravelType(outcome.travelType);
    setState(outcome.state);
    if (outcome.set & kFlagStuck)
        setStuck();
    // Raised ahead of the clearing below, so an outcome can still take back part of the walk
    // request.
    if (outcome.set & kFlagWalking)
        setFlags(kWalkRequest, true);
    setFlags(outcome.cleared, false);
    setFlags(outcome.set, true);
}

// Makes sure a walker is out, then either lets a wandering resident go on until its leave time or,
// without the wandering flag, just ends the walk request.
void cVQMMyZellDispatch::switchWalking(cSwitchOutcome& outcome)
{
    const bool wandering = CheckFlags(kFlagWandering);
    int32 offset = -1;
    if (wandering)
    {
        notifyMyZell(kNotifyStartsWalking);
        // Taken before startWalking, so this is the offset of the model the resident came in with.
        offset = modelOffset(mCurrentModelType);
    }
    cIVQMAutomaton* automaton = heldAutomaton();
    // An automaton that already walks about with the walking model is kept; otherwise a new walk
    // is started.
    const bool walking = automaton && automaton->GetBehavior() == kAutomatonWalkAbout &&
                         mCurrentModelType == kModelWalking &&
                         (mTravelType == kTravelFoot || mTravelType == kTravelAtLocation);
    if (!walking && !startWalking(outcome))
        return;
    if (wandering)
        switchWanderCheck(outcome, offset);
    else
    {
        outcome.cleared = nsMyZellDispatchSwitch::kWalkDone;
        outcome.set = 0;
    }
}

// The result says whether a road tile was found, not whether the walk began: a failed dispatch is
// recorded in the outcome and still returns true, so the caller goes on to its flags.
bool cVQMMyZellDispatch::startWalking(cSwitchOutcome& outcome)
{
    const int32 entered = mTravelType;
    cLocation spot = mCurrentLocation;
    const bool onRoute = size_t(mLegStart) < mRoute.size();
    // If a leg is still ahead, the walk starts at that leg's first cell rather than where the
    // resident stands.
    if (onRoute && legStartType() != kTravelAtLocation)
        spot.SetCellPosition(mRoute[size_t(mLegStart)].x, mRoute[size_t(mLegStart)].z);
    // The second location is tried only if the first finds no road tile; when both fail the trip
    // is over.
    if (!snapToNearestRoadTile(mCurrentLocation) && !snapToNearestRoadTile(spot))
    {
        notifyMyZell(kNotifyTripFailed);
        outcome.state = kStateIdle;
        return false;
    }
    mCurrentLocation = spot;
    // Off the route there is no node to copy, so one is made from the current cell.
    const cIVQMPathFinder::RouteData start =
        onRoute ? mRoute[size_t(mLegStart)]
                : cIVQMPathFinder::RouteData{int16(mCurrentLocation.cellX), int16(mCurrentLocation.cellZ), 0};
    notifyMyZell(kNotifyStartsWalking);
    // The walk is dispatched as a route of one node, on foot and without a vehicle.
    const int32 walked = basicDispatch(tRoute{{start.x, start.z, uint8(kTravelFoot)}}, nullptr, true);
    // A resident that was at a location still counts as being there while it walks about.
    outcome.travelType = entered == kTravelAtLocation ? kTravelAtLocation : kTravelFoot;
    if (walked == kTravelNone)
    {
        notifyMyZell(kNotifyTripFailed);
        outcome.travelType = kTravelNone;
        outcome.state = kStateIdle;
    }
    return true;
}

void cVQMMyZellDispatch::switchWanderCheck(cSwitchOutcome& outcome, int32 offset)
{
    using namespace nsMyZellDispatchSwitch;
    // The leave time itself still belongs to the wait: with leaveTime 510 the resident walks on at
    // clock 510 and moves on at 511. Without an automaton there is nothing to wait for.
    if (mClock <= mCurrentLocation.leaveTime && mAutomaton)
    {
        if (offset > 0)
            heldAutomaton()->PlayAnim(uint32(offset));
        outcome.cleared = kWalkDone;
        outcome.set = 0;
        return;
    }
    const int32 entered = mTravelType;
    // Dropped at once rather than through the outcome, so the calls below already run without it.
    setFlags(kFlagWalking, false);
    if (entered == kTravelAtLocation && CheckFlags(kFlagLegFinished))
    {
        settleAtDestination(outcome);
        return;
    }
    if (const int32 leg = basicDispatchOnNewPathLeg(nullptr, false); leg != kTravelNone)
    {
        outcome.travelType = leg;
        outcome.cleared = kNewLegCleared;
        outcome.set = kFlagLegDispatched;
        return;
    }
    // With no leg to dispatch, the trip can skip ahead to the next change of travel type. Marking
    // the leg both dispatched and finished lets a later switch treat it as just completed.
    if (jumpToNextSwitch())
    {
        putOnNodeBeforeLeg(outcome);
        outcome.cleared = kWalkDone;
        outcome.set = kFlagLegDispatched | kFlagLegFinished;
        return;
    }
    // The last resort before failing: close enough to the end, the resident settles there without
    // a travel type.
    if (routeEndIsNear())
    {
        settleAtDestination(outcome);
        outcome.travelType = kTravelNone;
        return;
    }
    notifyMyZell(kNotifyTripFailed);
    outcome.travelType = kTravelNone;
    outcome.state = kStateIdle;
    outcome.cleared = kWalkDone;
    outcome.set = 0;
}

void cVQMMyZellDispatch::settleAtDestination(cSwitchOutcome& outcome)
{
    if (routeEndIsNear() && isBuilding(mCurrentDestination))
        mCurrentLocation = mCurrentDestination;
    // Has to follow the copy above, so that a resident put into its destination stays for the time
    // that destination carries.
    mCurrentLocation.leaveTime = clockIn(mCurrentLocation.stay);
    outcome.state = kStateAtLocation;
    outcome.cleared = nsMyZellDispatchSwitch::kArrivalCleared;
    outcome.set = 0;
}

void cVQMMyZellDispatch::putOnNodeBeforeLeg(cSwitchOutcome& outcome)
{
    // mLegStart may equal the route's size, as the node before it is used: in a route of 5 nodes,
    // leg start 5 gives node 4. Leg start 0 has no node before it, and the outcome is left alone.
    if (mLegStart <= 0 || size_t(mLegStart) > mRoute.size())
        return;
    const cIVQMPathFinder::RouteData& node = mRoute[size_t(mLegStart - 1)];
    mCurrentLocation.SetCellPosition(node.x, node.z);
    outcome.travelType = node.travelType;
}

// Runs over several switches: the first finds a stop, later ones look for a vehicle there, and
// once the leave time has passed the leg is tried without one.
void cVQMMyZellDispatch::switchAtTransitStop(cSwitchOutcome& outcome)
{
    int32 leg = kTravelNone;
    if (!mCurrentLocation.HasOccupant())
    {
        // Finding a stop leaves the outcome empty, so the resident stays in this state and waits.
        if (!findTransitStop())
            outcome.set = kFlagStuck;
        return;
    }
    if (mClock > mCurrentLocation.leaveTime)
        leg = basicDispatchOnNewPathLeg(nullptr, false);
    else
    {
        cJXAutoRefCount<cIVQMAutomaton> vehicle = findTransitVehicle();
        if (!vehicle)
            return;
        // Registered before the leg is dispatched, and taken back below if the dispatch fails, so
        // no callback stays on a vehicle the resident did not board.
        vehicle->AddCallback(this);
        vehicle->SetAutomataFlag(0x1000000, true);
        vehicle->SetAutomataFlag(0x10000, true);
        vehicle->SetPriority(255);
        leg = basicDispatchOnNewPathLeg(vehicle, false);
        if (leg == kTravelNone)
            vehicle->RemoveCallback(this);
    }
    legDispatched(outcome, leg);
}

void cVQMMyZellDispatch::legDispatched(cSwitchOutcome& outcome, int32 leg)
{
    outcome.travelType = leg;
    if (leg == kTravelNone)
    {
        // Clearing nothing keeps the flags of the failed step; on the next switch a stuck resident
        // that is not walking goes idle.
        outcome.set = kFlagStuck;
        outcome.cleared = 0;
        return;
    }
    outcome.set = kFlagLegDispatched;
    outcome.cleared = nsMyZellDispatchSwitch::kLegCleared;
}

// Hands the visitor the occupants of a cell range, both corners included, until it accepts one,
// and tells whether it did. Null entries are skipped.
template <class tVisit>
bool cVQMMyZellDispatch::forEachOccupantAround(int32 x1, int32 z1, int32 x2, int32 z2, tVisit visit)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return false;
    const int min[2] = {x1, z1};
    const int max[2] = {x2, z2};
    ilist<cIVQMOccupant*> list;
    occupants->GetOccupantsByStandardCityCells(list, min, max, static_cast<cIVQMOccupantFilter*>(nullptr),
                                               0xFFFFFFFF);
    bool found = false;
    for (cIVQMOccupant* occupant : list)
        if (occupant && visit(occupant))
        {
            found = true;
            // Leaves the loop instead of returning, since the list must be released on either
            // path. A visitor therefore has to take its own hold on an occupant it wants to keep.
            break;
        }
    occupants->ReleaseOccupantList(list);
    return found;
}

bool cVQMMyZellDispatch::findTransitStop()
{
    const cTransitGroups* groups = transitGroups(legStartType());
    if (!groups)
        return false;
    const bool onRoute = size_t(mLegStart) < mRoute.size();
    const int32 nodeX = onRoute ? mRoute[size_t(mLegStart)].x : mCurrentLocation.cellX;
    const int32 nodeZ = onRoute ? mRoute[size_t(mLegStart)].z : mCurrentLocation.cellZ;
    const auto takeStop = [&](cIVQMOccupant* occupant)
    {
        if (!occupant->IsOccupantGroup(groups->stop))
            return false;
        // This is what makes the next switchAtTransitStop wait for a vehicle instead of searching
        // again.
        mCurrentLocation.occupant = occupant;
        float position[3] = {};
        occupant->GetPosition(position);
        mCurrentLocation.SetWorldPosition(position);
        return true;
    };
    // Covers the rectangle between the resident and the leg's first node plus one cell around it:
    // from (10, 20) and (12, 18) it searches x 9 to 13 and z 17 to 21.
    if (!forEachOccupantAround(std::min(mCurrentLocation.cellX, nodeX) - 1,
                               std::min(mCurrentLocation.cellZ, nodeZ) - 1,
                               std::max(mCurrentLocation.cellX, nodeX) + 1,
                               std::max(mCurrentLocation.cellZ, nodeZ) + 1, takeStop))
        return false;
    // Kept for findTransitVehicle, which accepts vehicles of this group.
    mTransitAutomataGroup = groups->automata;
    mCurrentLocation.leaveTime = clockIn(mMinTimeAtTransitSwitch);
    mTransitWaitStart = mClock;
    notifyMyZell(kNotifyAtTransitStop, groups->stop);
    setAutomataOccupant(nullptr);
    return true;
}

cJXAutoRefCount<cIVQMAutomaton> cVQMMyZellDispatch::findTransitVehicle()
{
    cJXAutoRefCount<cIVQMAutomaton> vehicle;
    const auto takeVehicle = [&](cIVQMOccupant* occupant)
    {
        return occupant->IsOccupantGroup(mTransitAutomataGroup) &&
               occupant->QueryInterface(cIVQMAutomaton::kIID, vehicle.AsPPVoidParam()) && vehicle;
    };
    // Just the one cell of the stop, so a vehicle is boarded when it is actually there. The
    // returned holder keeps it alive after the occupant list is released.
    const int32 x = mCurrentLocation.cellX;
    const int32 z = mCurrentLocation.cellZ;
    forEachOccupantAround(x, z, x, z, takeVehicle);
    return vehicle;
}

void cVQMMyZellDispatch::switchOutsideCity(cSwitchOutcome& outcome)
{
    // Until the leave time has passed the outcome stays empty and the resident remains outside.
    if (mClock <= mCurrentLocation.leaveTime)
        return;
    legDispatched(outcome, basicDispatchOnNewPathLeg(nullptr, false));
}

// Compares the type just travelled with that of the next leg: the route's end completes the trip,
// the same type carries on with the current automaton, and a change of type goes through a stop or
// a short walk.
void cVQMMyZellDispatch::switchLegFinished(cSwitchOutcome& outcome)
{
    using namespace nsMyZellDispatchSwitch;
    const int32 entered = mTravelType;
    const int32 next = legStartType();
    outcome.cleared = kFlagLegFinished;
    if (next == kTravelAtLocation)
    {
        routeComplete(outcome);
        return;
    }
    if (next == entered)
    {
        const int32 leg = basicDispatchOnNewPathLeg(heldAutomaton(), false);
        if (leg == kTravelNone)
            setStuck();
        else
        {
            setFlags(kFlagLegDispatched, true);
            setFlags(kFlagSwitchPending, false);
            setTravelType(leg);
        }
        outcome.travelType = mTravelType;
    }
    else if (IsRealTravelType(entered))
    {
        if (IsTransitType(next))
            leaveVehicleFor(kFlagTransitSwitch, mMinTimeAtTransitSwitch, outcome);
        else if (next == kTravelFoot || next == kTravelCar)
            leaveVehicleFor(kFlagWalking, mMinIdleTime, outcome);
        setAutomataOccupant(nullptr);
    }
    else if (entered == kTravelAtLocation || entered == kTravelNone)
        outcome.state = kStateIdle;
    if (!(outcome.set & kBusyFlags))
    {
        // Nothing carries the resident on: it walks about before going on.
        outcome.set |= kFlagWalking | kFlagAtLocation;
        mDestinations.clear();
        mCurrentLocation.leaveTime = clockIn(mMinIdleTime);
        outcome.travelType = kTravelAtLocation;
    }
}

void cVQMMyZellDispatch::leaveVehicleFor(uint32 flag, int32 minutes, cSwitchOutcome& outcome)
{
    // Without an occupant, a transit switch starts by searching for a stop. Letting go of the
    // automaton is left to the caller.
    mCurrentLocation.occupant = nullptr;
    outcome.set = flag;
    mCurrentLocation.leaveTime = clockIn(minutes);
}

void cVQMMyZellDispatch::routeComplete(cSwitchOutcome& outcome)
{
    using namespace nsMyZellDispatchSwitch;
    uint32 arrival = kFlagAtLocation;
    // One end outside the city is enough to mark the resident as outside, where neither a place
    // nor an automaton can stand for it.
    if (!mCurrentLocation.inCity || !mCurrentDestination.inCity)
    {
        mCurrentLocation.occupant = nullptr;
        setAutomataOccupant(nullptr);
        arrival |= kFlagOutsideCity;
    }
    outcome.travelType = kTravelAtLocation;
    if (!routeEndIsNear())
    {
        mCurrentLocation.leaveTime = clockIn(mMinIdleTime);
        notifyMyZell(kNotifyEndedShort);
        outcome.cleared = kLegFinishedCleared;
        outcome.set = arrival | 0x421;
        return;
    }
    // Judged before mCurrentLocation is replaced by the destination below. Near the end but not
    // yet arrived, the resident first gets an idle time and its state is left as it was.
    const bool arrived = CheckFlags(kFlagOutsideCity | kFlagWalking) || (arrival & kFlagOutsideCity) ||
                         mCurrentLocation == mDefaultDestination || mCurrentLocation == mCommuteDestination;
    notifyMyZell(kNotifyArrived);
    if (!arrived)
    {
        mCurrentLocation.leaveTime = clockIn(mMinIdleTime);
        outcome.cleared = kLegFinishedCleared;
        outcome.set = arrival | 0x421;
        return;
    }
    if (isBuilding(mCurrentDestination))
        mCurrentLocation = mCurrentDestination;
    outcome.state = kStateAtLocation;
    outcome.cleared = kLegFinishedCleared | kFlagApproaching;
    outcome.set = arrival;
}

// The case left when no flag claims the switch: start the next leg, else jump to the next change
// of type, else give the trip up as failed.
void cVQMMyZellDispatch::switchDispatchLeg(cSwitchOutcome& outcome)
{
    if (const int32 leg = basicDispatchOnNewPathLeg(nullptr, false); leg != kTravelNone)
    {
        outcome.travelType = leg;
        outcome.set = kFlagLegDispatched;
        outcome.cleared = nsMyZellDispatchSwitch::kLegCleared;
        return;
    }
    if (jumpToNextSwitch())
    {
        putOnNodeBeforeLeg(outcome);
        outcome.cleared = kFlagAtLocation;
        outcome.set = kFlagLegDispatched | kFlagLegFinished;
        return;
    }
    notifyMyZell(kNotifyTripFailed);
    outcome.travelType = kTravelNone;
    outcome.state = kStateIdle;
}
