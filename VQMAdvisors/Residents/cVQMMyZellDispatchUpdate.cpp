/*
 * Moves a resident between places as a small state machine that takes one step per updateState()
 * call. At a location it waits for the leave time, then takes a destination from mDestinations or
 * falls back to home; travelling finds a route and sends out its legs; idle puts a resident with a
 * home back there or waits for a destination. The steps share mCurrentLocation,
 * mCurrentDestination, mRoute and the flags, so a state set in one call is acted on by the next.
 * GoTo() redirects the resident, and validateCommuteLocation() uses the same path finder to choose
 * a workplace.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

#include <algorithm>

namespace nsMyZellDispatchUpdate
{
// The path finder's answers.
constexpr int kNoPath = 0;
constexpr int kPathFound = 1;
constexpr int kSearchUnfinished = 2;
// Travel-type flags of the path finder.
constexpr uint32 kFootFlag = 0x1;
constexpr uint32 kCarFlag = 0x2;
constexpr uint32 kTransitFlags[] = {0x4, 0x8, 0x40, 0x80, 0x100};
// The union of the flags above: 0x1 + 0x2 + 0x4 + 0x8 + 0x40 + 0x80 + 0x100 = 0x1CF. A travel type
// added to one place must be added to the other, or searchRoute() would not reset what the commute
// search switched on.
constexpr uint32 kAllTravelFlags = 0x1CF;
// Flags cleared when a trip begins or a route is searched again.
constexpr uint32 kRouteFlags = 0x5800;
constexpr uint32 kIdleClearedFlags = 0xFE4D;
// Shares no bit with kIdleClearedFlags; when updateIdle() goes on to sendHome(), the two masks
// together cover 0xFE7F and leave 0x80 and 0x100 of the low sixteen bits alone.
constexpr uint32 kSendHomeClearedFlags = 0x32;
// Destination kinds by wealth: a job of the resident's own level.
cIVQMPathFinder::DestinationFlag JobDestinationFlag(int32 wealth)
{
    // Wealth 1, 2 and 3 give the bits 1, 2 and 4. Other values, such as the 0 used when there is
    // no owner, fall to 1.
    return wealth == 3 ? 4 : wealth == 2 ? 2 : 1;
}
} // namespace nsMyZellDispatchUpdate

// A handler that returns false has nothing new to show, which is the case while waiting or
// driving, and the tracking update is then skipped.
void cVQMMyZellDispatch::updateState()
{
    switch (mState)
    {
    case kStateAtLocation:
        if (!updateAtLocation())
            return;
        break;
    case kStateTravelling:
        if (!updateTravelling())
            return;
        break;
    case kStateIdle:
        updateIdle();
        break;
    default:
        break;
    }
    updateTrackingOccupant();
}

bool cVQMMyZellDispatch::updateAtLocation()
{
    mCurrentDestination = cLocation();
    if (mCurrentLocation.HasOccupant())
        setAutomataOccupant(nullptr);
    // The wait lasts through the leave time itself: with leaveTime 500 the resident stays at clock
    // 500 and may go at 501. An invalid location, or no occupant to track, ends it early.
    if (mClock <= mCurrentLocation.leaveTime && mCurrentLocation.IsValid() && occupantToTrack())
        return false;
    if (!mCurrentLocation.IsValid())
    {
        // validateCommuteLocation() overwrites its argument even when it fails, so after a failure
        // the old location is gone and the default destination takes its place.
        if (mCurrentLocation.byCommute && validateCommuteLocation(mCurrentLocation))
        {
            mCommuteDestination = mCurrentLocation;
            notifyMyZell(kNotifyCommuteSet);
        }
        else if (mDefaultDestination.IsValid())
        {
            mCurrentLocation = mDefaultDestination;
            notifyMyZell(kNotifyTripFailed);
        }
    }
    setFlags(kFlagOutsideCity, !mCurrentLocation.inCity);
    cLocation next = takeNextDestination();
    mNeighborRetry = 0;
    if (next.byCommute && !next.IsValid() && validateCommuteLocation(next))
    {
        mCommuteDestination = next;
        notifyMyZell(kNotifyCommuteSet);
    }
    if (next.IsValid())
    {
        // The entry has already left the queue, so the resident stays put without meeting it
        // again; the next update looks at the one behind it.
        if (next == mCurrentLocation)
            return true;
        mCurrentDestination = next;
        mCurrentDestination.leaveTime = clockIn(next.stay);
        setState(kStateTravelling);
        setFlags(nsMyZellDispatchUpdate::kRouteFlags, false);
    }
    else if (!(CheckFlags(kFlagHasHome) && mCurrentLocation == mDefaultDestination))
        setState(kStateIdle);
    return true;
}

cVQMMyZellDispatch::cLocation cVQMMyZellDispatch::takeNextDestination()
{
    // Invalid entries at the front are dropped first. The queue goes before home, and home is
    // offered only to a resident who is not already there.
    while (!mDestinations.empty() && !mDestinations.front().IsValid())
        mDestinations.pop_front();
    if (!mDestinations.empty())
    {
        cLocation next = mDestinations.front();
        mDestinations.pop_front();
        return next;
    }
    if (CheckFlags(kFlagHasHome) && !(mCurrentLocation == mDefaultDestination) &&
        mDefaultDestination.IsValid())
        return mDefaultDestination;
    return cLocation();
}

bool cVQMMyZellDispatch::updateTravelling()
{
    if (!CheckFlags(kFlagRouteFound))
    {
        searchRoute();
        return true;
    }
    if (CheckFlags(kFlagDriving))
        return false;
    // The tests are ordered, and one step is taken per call: a stuck trip ends before a pending
    // switch is handled, and a new leg is sent out only when neither applies.
    if (CheckFlags(kFlagStuck))
        setState(kStateIdle);
    else if (CheckFlags(kFlagSwitchPending))
        switchTravel();
    else if (!CheckFlags(kFlagLegDispatched))
    {
        const int32 travelType = basicDispatchOnNewPathLeg(nullptr, false);
        if (travelType == kTravelNone)
            setStuck();
        else
        {
            setFlags(kFlagLegDispatched, true);
            setFlags(kFlagSwitchPending, false);
            setTravelType(travelType);
        }
    }
    return true;
}

void cVQMMyZellDispatch::allowTravel(uint32 flag, bool on)
{
    if (on)
        mpPathFinder->SetTravelTypeFlag(flag, true);
    else
        mpPathFinder->ClearTravelTypeFlag(flag);
}

void cVQMMyZellDispatch::searchRoute()
{
    using namespace nsMyZellDispatchUpdate;
    // Rerouting needs a held automaton and a real travel type. Without them the search runs as for
    // a new trip, with the wider choice of travel types.
    const bool reroute = CheckFlags(kFlagReroute) && mAutomaton && mTravelType != kTravelAtLocation &&
                         mTravelType != kTravelNone;
    resetPath();
    if (!mpPathFinder)
        return;
    cIVQMPathFinder& finder = *mpPathFinder;
    finder.SetRouteInfo(&mRoute);
    finder.SetFlag(cIVQMPathFinder::kTripSettingIgnoreCostLimit);
    finder.SetFlag(cIVQMPathFinder::kTripSettingNoFerries);
    finder.SetTrafficDensity(1);
    if (reroute)
    {
        // Turns the travel type into its flag: type 3 gives 1 << 3 = 0x8, so that transit flag
        // stays on and the others go off. The range test avoids an undefined shift, and the 0 it
        // yields matches no flag.
        const uint32 current = mTravelType >= 0 && mTravelType < 32 ? 1u << mTravelType : 0;
        for (uint32 flag : {kCarFlag, kFootFlag})
            allowTravel(flag, flag == current);
        for (uint32 flag : kTransitFlags)
            allowTravel(flag, flag == current);
    }
    else
    {
        // Cars are allowed in any case, walking unless driving was requested, and transit only
        // when, besides, the trip starts outside the city.
        const bool any = !CheckFlags(kFlagDriveRequested);
        allowTravel(kCarFlag, true);
        allowTravel(kFootFlag, any);
        for (uint32 flag : kTransitFlags)
            allowTravel(flag, any && !mCurrentLocation.inCity);
    }
    finder.SetTripDestinationFilter(cIVQMPathFinder::kDestinationRect);
    if (mCurrentDestination.byCommute)
        mCommuteDestination = mCurrentDestination;
    finder.SetStartRect(getLocationCellRect(mCurrentLocation));
    finder.SetEndRect(getLocationCellRect(mCurrentDestination));
    const int result = finder.FindPath();
    // State and flags stay as they are, so with no route marked as found the next update comes
    // back to searchRoute().
    if (result == kSearchUnfinished)
        return;
    if (result == kPathFound)
    {
        routeFound(reroute);
        return;
    }
    // No neighbour connection beyond the one searched is tried again: a failed
    // search ends the trip, in the city and across its edge alike.
    setState(kStateIdle);
    notifyMyZell(kNotifyTripFailed);
}

void cVQMMyZellDispatch::routeFound(bool reroute)
{
    setFlags(0x820, false);
    setFlags(kFlagRouteFound, true);
    // A new trip begins with a switch of travel. A reroute needs one only when walking; otherwise
    // the automaton keeps going and gets its new segment below.
    setFlags(kFlagSwitchPending, !reroute || CheckFlags(kFlagWalking));
    mLegStart = mLegEnd = 0;
    const VQMRect<int32> end = getLocationCellRect(mCurrentDestination);
    const uint8 lastType = mRoute.empty() ? uint8(kTravelFoot) : mRoute.back().travelType;
    // An empty route still ends in the destination's cell.
    if ((end.x1 == end.x2 && end.z1 == end.z2) || mRoute.empty())
        mRoute.push_back({int16(end.x1), int16(end.z1), lastType});
    // The closing entry repeats the last cell with kTravelAtLocation. Five steps to a one-cell
    // destination at (10, 12) become seven: (10, 12) with the last travel type, then (10, 12) as
    // the end mark. For a larger destination they become six.
    mRoute.push_back({mRoute.back().x, mRoute.back().z, uint8(kTravelAtLocation)});
    setNextPathLeg();
    if (!reroute)
    {
        notifyMyZell(kNotifyRouteFound);
        return;
    }
    tRoute segment;
    cVQMTrafficAutomaton* traffic = heldTrafficAutomaton();
    if (traffic && getNextSwitchPathSegment(segment, false))
        traffic->SetRouteInfo(segment, true, false);
}

void cVQMMyZellDispatch::updateIdle()
{
    setFlags(nsMyZellDispatchUpdate::kIdleClearedFlags, false);
    if (CheckFlags(kFlagHasHome))
    {
        if (mCurrentLocation == mDefaultDestination)
            setState(kStateAtLocation);
        else
            sendHome();
    }
    // Tested last, so a resident without a home leaves idle once something is queued and otherwise
    // remains idle.
    if (!mDestinations.empty())
        setState(kStateAtLocation);
}

void cVQMMyZellDispatch::sendHome()
{
    setFlags(nsMyZellDispatchUpdate::kSendHomeClearedFlags, false);
    mCurrentLocation = mDefaultDestination;
    mTravelType = kTravelAtLocation;
    ++mChangeCounter;
    // Set after the copy from mDefaultDestination, which would otherwise overwrite it.
    mCurrentLocation.leaveTime = clockIn(mCurrentLocation.stay);
    notifyMyZell(kNotifyTripFailed);
    removeAutomaton();
    releaseAutomaton();
    setState(kStateAtLocation);
}

bool cVQMMyZellDispatch::GoTo(const cLocation& location)
{
    cLocation copy = location;
    if (copy.HasOccupant())
        copy.stay = std::max(copy.stay, mMinTimeAtLocation);
    if (mState != kStateTravelling)
    {
        // updateAtLocation() holds the resident while mClock <= leaveTime, so the leave time is
        // reset along with the queue. True means here that the destination was queued, not that a
        // route to it exists.
        mCurrentLocation.leaveTime = clockIn(-1);
        mDestinations.clear();
        mDestinations.push_back(copy);
        return true;
    }
    mDestinations.clear();
    mCurrentDestination = copy;
    // With this automaton flag set the search is left to a later update and true is returned at
    // once. Otherwise the search runs inside this call, and an empty route or leg is reported as
    // false.
    if (cIVQMAutomaton* automaton = heldAutomaton(); automaton && automaton->CheckAutomataFlag(1))
    {
        setFlags(nsMyZellDispatchUpdate::kRouteFlags | kFlagReroute, false);
        return true;
    }
    setFlags(nsMyZellDispatchUpdate::kRouteFlags, false);
    setFlags(kFlagReroute, true);
    updateState();
    if (mRoute.empty() || mLegStart == mLegEnd)
    {
        setStuck();
        return false;
    }
    return true;
}

bool cVQMMyZellDispatch::validateCommuteLocation(cLocation& location)
{
    resetPath();
    // The caller's location is blanked before anything can fail, so a false result leaves it empty
    // but still marked as a commute.
    location = cLocation();
    location.SetByCommute();
    if (!CheckFlags(kFlagHasHome) || !mpPathFinder)
        return false;
    cIVQMPathFinder& finder = *mpPathFinder;
    finder.SetFlag(cIVQMPathFinder::kTripSettingIgnoreCostLimit);
    finder.SetFlag(cIVQMPathFinder::kTripSettingNoFerries);
    finder.SetTripDestinationFilter(cIVQMPathFinder::kDestinationStandard);
    finder.SetDestinationFlag(nsMyZellDispatchUpdate::JobDestinationFlag(mpOwner ? mpOwner->GetWealth() : 0));
    finder.SetTrafficDensity(1);
    finder.SetStartRect(getLocationCellRect(mDefaultDestination));
    finder.SetTravelTypeFlag(nsMyZellDispatchUpdate::kAllTravelFlags, true);
    // An unfinished search counts as a failure here, unlike in searchRoute(), which waits for the
    // next update.
    if (finder.FindPath() != nsMyZellDispatchUpdate::kPathFound)
        return false;
    int x = 0;
    int z = 0;
    finder.GetEndCell(x, z);
    const cIVQMCity* city = WL::City();
    if (!city)
        return false;
    // An end cell outside the city bounds stands for a job reached through a neighbour connection.
    if (city->CellIsInBounds(x, z))
        return takeWorkplaceBuilding(location, x, z);
    return takeNeighborWorkplace(location, x, z);
}

bool cVQMMyZellDispatch::takeWorkplaceBuilding(cLocation& location, int32 x, int32 z)
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = lots ? lots->GetLot(x, z, false) : nullptr;
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
    if (!occupant)
        return false;
    location.SetByOccupant(occupant);
    location.SetByCommute();
    return true;
}

bool cVQMMyZellDispatch::takeNeighborWorkplace(cLocation& location, int32 x, int32 z)
{
    cIVQMNeighborsSimulator* neighbors = WL::spNeighborsSim;
    cIVQMRegionalCity* neighbor = neighbors ? neighbors->FindCityOnOtherSideOfConnection(x, z) : nullptr;
    const cIVQMCity* city = WL::City();
    if (!neighbor || !city)
        return false;
    neighbor->GetPosition(location.regionX, location.regionZ);
    // Brings the outside cell back to the nearest edge cell: in a city 64 cells wide, x = 64
    // becomes 63 and x = -1 becomes 0. The inner max keeps the upper bound from falling below 0,
    // which std::clamp does not allow.
    location.SetCellPosition(std::clamp(x, 0, std::max(0, city->CellCountX() - 1)),
                             std::clamp(z, 0, std::max(0, city->CellCountZ() - 1)));
    location.inCity = false;
    location.occupant = nullptr;
    return true;
}
