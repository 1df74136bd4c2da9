/*
 * Splits the route into legs of one travel type and puts an automaton on each. resetPath gives the
 * path finder the address of mRoute; setNextPathLeg then moves the window from mLegStart up to,
 * but not including, mLegEnd along it. basicDispatchOnNewPathLeg copies that window, and
 * basicDispatch reuses or creates a carrier, starts it and makes it the held automaton. The other
 * methods supply what this needs: groups, models, managers, cell distances and nearby roads.
 */
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Residents/cVQMMyZellDispatch.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace nsMyZellDispatchLegs
{
// Every network but pipes and power lines.
constexpr uint32 kAnyTravelNetwork = 0x1FCF;
// Roads, streets, avenues and dirt roads.
constexpr uint32 kRoadNetworks = 0x849;
constexpr uint32 kCreationFlags = 0x214042;
constexpr uint8 kResidentPriority = 255;
// The woman's group is also the base for the man's, which is one lower; walkerGroup relies on the
// two being neighbours.
constexpr uint32 kGroupWalker = 0x4107;
constexpr uint32 kGroupWoman = 0x414A;
constexpr uint32 kGroupCar = 0x420B;

// Automata groups that ride the routes, and the stops they serve.
using cTransitGroups = cVQMMyZellDispatch::cTransitGroups;
constexpr cTransitGroups kTransit[] = {
    {cVQMMyZellDispatch::kTravelBus, 0x4200, 0x1301},
    {cVQMMyZellDispatch::kTravelTrain, 0x4215, 0x1300},
    {cVQMMyZellDispatch::kTravelSubway, 0x4217, 0x1302},
    {cVQMMyZellDispatch::kTravelElevated, 0x422C, 0x1303},
    {cVQMMyZellDispatch::kTravelMonorail, 0x422E, 0x1307},
};
// Each group that getAutoGroupAndModelType can choose must stand in one of these two lists, or
// pickAutomataManager finds no manager and createAutomaton fails.
constexpr uint32 kVehicleGroups[] = {0x4200, 0x420B, 0x4215, 0x4217, 0x422C, 0x422E};
constexpr uint32 kPedestrianGroups[] = {0x4149, 0x414A, 0x4107};

bool IsZeroKey(const cHBPersistResourceKey& key)
{
    // A key equal to a default-built one counts as no model at all.
    return key == cHBPersistResourceKey();
}
} // namespace nsMyZellDispatchLegs

const cVQMMyZellDispatch::cTransitGroups* cVQMMyZellDispatch::transitGroups(int32 travelType)
{
    for (const cTransitGroups& groups : nsMyZellDispatchLegs::kTransit)
        if (groups.travelType == travelType)
            return &groups;
    // Foot, car and the dispatch's own two travel types have no entry, so null also means "not
    // transit".
    return nullptr;
}

bool cVQMMyZellDispatch::resetPath()
{
    mRoute.clear();
    setFlags(kFlagRouteFound | kFlagReroute | kFlagApproaching, false);
    mLegStart = mLegEnd = 0;
    if (mpPathFinder)
    {
        mpPathFinder->Reset();
        mpPathFinder->ClearAllTravelTypeFlags();
        // The finder gets the member itself, not a copy, so mRoute must live as long as the finder
        // may use it.
        mpPathFinder->SetRouteInfo(&mRoute);
    }
    return true;
}

int32 cVQMMyZellDispatch::legStartType() const
{
    // An empty or used-up route reads as "at a location", so callers need no range check of their
    // own.
    return mLegStart >= 0 && size_t(mLegStart) < mRoute.size() ? int32(mRoute[size_t(mLegStart)].travelType)
                                                               : int32(kTravelAtLocation);
}

// Moves the window to the next run of nodes with equal travel type. With types 0 0 1 1 1 0, all on
// networks, the calls give 0 to 2, 2 to 5 and 5 to 6; the fourth returns false with both ends at
// 6.
bool cVQMMyZellDispatch::setNextPathLeg()
{
    const int32 size = int32(mRoute.size());
    while (mLegEnd < size)
    {
        mLegStart = mLegEnd;
        const uint8 type = mRoute[size_t(mLegStart)].travelType;
        while (mLegEnd < size && mRoute[size_t(mLegEnd)].travelType == type)
            ++mLegEnd;
        // The snap has to run first because it moves mLegStart past leading nodes without a
        // network. A leg with no network cell at all is skipped, except an at-location leg, which
        // is returned as an empty window.
        if (snapCurrentPathSegmentToNearestNetworkTile() || type == kTravelAtLocation || mLegStart != mLegEnd)
            return true;
    }
    // Both ends meet, so a finished route looks like an empty leg to the other methods.
    mLegStart = mLegEnd = std::min(mLegEnd, size);
    return false;
}

bool cVQMMyZellDispatch::cellHoldsNetwork(int32 x, int32 z, uint32 mask) const
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    return map && map->FindNetworkOccupant(x, z, mask, false);
}

bool cVQMMyZellDispatch::snapCurrentPathSegmentToNearestNetworkTile()
{
    // Advances the member itself: a leg from 4 to 8 whose nodes 4 and 5 lie off every network
    // starts at 6 from here on. If no node fits, the window ends up empty.
    for (; mLegStart < mLegEnd; ++mLegStart)
    {
        const cIVQMPathFinder::RouteData& node = mRoute[size_t(mLegStart)];
        if (cellHoldsNetwork(node.x, node.z, nsMyZellDispatchLegs::kAnyTravelNetwork))
            return true;
    }
    return false;
}

bool cVQMMyZellDispatch::getNextSwitchPathSegment(tRoute& segment, bool append) const
{
    if (!append)
        segment.clear();
    // The bounds are clamped so that a window reaching past the route copies only the nodes that
    // exist.
    const int32 end = std::min(mLegEnd, int32(mRoute.size()));
    for (int32 index = std::max(mLegStart, 0); index < end; ++index)
        segment.push_back(mRoute[size_t(index)]);
    // Tells whether this call added nodes; when appending, the segment can hold older ones even on
    // false.
    return end > std::max(mLegStart, 0);
}

bool cVQMMyZellDispatch::jumpToNextSwitch()
{
    // An empty window means there is no current leg to leave. After resetPath it is 0 to 0, so the
    // first leg has to come from setNextPathLeg.
    if (mLegStart == mLegEnd)
        return false;
    setNextPathLeg();
    return mLegStart != mLegEnd && legStartType() != kTravelAtLocation;
}

VQMRect<int32> cVQMMyZellDispatch::getLocationCellRect(const cLocation& location) const
{
    // The single cell is the answer when there is no lot; both corners are inclusive.
    VQMRect<int32> cells{location.cellX, location.cellZ, location.cellX, location.cellZ};
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots)
        return cells;
    // The occupant's own lot goes before whatever lot lies at the cell.
    cIVQMLot* lot = location.occupant ? lots->GetOccupantLot(location.occupant)
                                      : lots->GetLot(location.cellX, location.cellZ, false);
    if (lot)
        lot->GetBoundingRect(cells);
    return cells;
}

// Measures from the cell rectangle of a to the nearest corner of b's. With a covering 2,3 to 4,5
// and b covering 8,5 to 9,6, corner 8,5 is nearest, 4 cells from the edge at x = 4. Only b's
// corners count, so the order of the arguments can matter.
int32 cVQMMyZellDispatch::distance_between_locations(const cLocation& a, const cLocation& b) const
{
    const VQMRect<int32> from = getLocationCellRect(a);
    const VQMRect<int32> to = getLocationCellRect(b);
    const float minimum[2] = {float(from.x1), float(from.z1)};
    const float maximum[2] = {float(from.x2), float(from.z2)};
    float nearest = std::numeric_limits<float>::max();
    for (int32 x : {to.x1, to.x2})
        for (int32 z : {to.z1, to.z2})
        {
            const float corner[2] = {float(x), float(z)};
            nearest =
                std::min(nearest, VQMGeometryUtilities::PointDistanceToRectangle(corner, minimum, maximum));
        }
    // The limit is applied in double, which holds INT32_MAX exactly, before the cast. The fraction
    // is dropped, so 10.9 becomes 10 and still meets a minimum of 10.
    return int32(std::min<double>(nearest, INT32_MAX));
}

bool cVQMMyZellDispatch::routeEndIsNear() const
{
    return distance_between_locations(mCurrentLocation, mCurrentDestination) <= mProximityMinimum;
}

bool cVQMMyZellDispatch::isBuilding(const cLocation& location) const
{
    cJXAutoRefCount<cIVQMBuildingOccupant> building;
    return location.occupant &&
           location.occupant->QueryInterface(cIVQMBuildingOccupant::kIID, building.AsPPVoidParam()) &&
           building;
}

bool cVQMMyZellDispatch::snapToNearestRoadTile(cLocation& location)
{
    using nsMyZellDispatchLegs::kRoadNetworks;
    // A location already on a road keeps its exact world position.
    if (cellHoldsNetwork(location.cellX, location.cellZ, kRoadNetworks))
        return true;
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    cIVQMTrafficNetworkMap::PieceList pieces;
    // The search goes around the whole lot, not just the location's cell, so a large building
    // finds the roads along its edge.
    if (!map || !map->GetSurroundingRoads(pieces, getLocationCellRect(location), 1, 1, kRoadNetworks) ||
        pieces.empty())
        return false;
    // The first piece is the fallback; a piece on the leg's first node is preferred, so that the
    // location and the leg start on the same cell.
    cIVQMNetworkOccupant* chosen = pieces.front();
    const bool legStarted = !mRoute.empty() && size_t(mLegStart) < mRoute.size();
    uint32 x = 0;
    uint32 z = 0;
    for (const auto& piece : pieces)
    {
        piece->GetOccupiedCell(x, z);
        if (legStarted && int32(x) == mRoute[size_t(mLegStart)].x && int32(z) == mRoute[size_t(mLegStart)].z)
        {
            chosen = piece;
            break;
        }
    }
    // The loop leaves x and z at the last piece it looked at, so the chosen piece is asked again.
    chosen->GetOccupiedCell(x, z);
    location.SetCellPosition(int32(x), int32(z));
    return true;
}

bool cVQMMyZellDispatch::setAutomataOccupant(cIVQMOccupant* occupant)
{
    // The indicator sits over the old occupant and must not outlast the change.
    if (occupant != mTrackedOccupant)
        stopIndicator();
    cIVQMAutomaton* held = heldAutomaton();
    // Passing the occupant already held keeps its automaton. Otherwise the callback goes before
    // the automaton does, so that the dispatch no longer listens while it is taken away.
    if (held && held->AsOccupant() != occupant)
    {
        held->RemoveCallback(this);
        held->Remove(false);
    }
    mAutomaton = occupant;
    // Counts each call, even when the occupant stays the same.
    ++mChangeCounter;
    return true;
}

bool cVQMMyZellDispatch::getAutoGroupAndModelType(int32 travelType, uint32* group, int32* modelType) const
{
    uint32 chosenGroup = 0;
    int32 chosenModel = kModelNone;
    if (travelType == kTravelFoot || travelType == kTravelAtLocation)
    {
        // The walking flag picks the walking model for a foot leg too; an at-location type uses it
        // regardless of the flag.
        chosenModel =
            travelType == kTravelAtLocation || CheckFlags(kFlagWalking) ? kModelWalking : kModelPedestrian;
        chosenGroup = walkerGroup(chosenModel);
    }
    else if (travelType == kTravelCar)
    {
        chosenGroup = nsMyZellDispatchLegs::kGroupCar;
        chosenModel = kModelCar;
    }
    else if (const cTransitGroups* transit = transitGroups(travelType))
        chosenGroup = transit->automata;
    // Either result pointer may be null. Transit leaves the model at kModelNone, and an unknown
    // travel type gives group 0 and false.
    if (group)
        *group = chosenGroup;
    if (modelType)
        *modelType = chosenModel;
    return chosenGroup != 0;
}

uint32 cVQMMyZellDispatch::walkerGroup(int32 modelType) const
{
    const auto model = mModels.find(modelType);
    // A model with a real key uses one group for both sexes, since the key decides the looks.
    if (model != mModels.end() && !nsMyZellDispatchLegs::IsZeroKey(model->second.key))
        return nsMyZellDispatchLegs::kGroupWalker;
    // Without an owner the resident counts as male: 0x414A less 1 is 0x4149.
    const bool male = !mpOwner || mpOwner->IsMale();
    return nsMyZellDispatchLegs::kGroupWoman - (male ? 1 : 0);
}

cIVQMAutomataManager* cVQMMyZellDispatch::pickAutomataManager(uint32 group)
{
    const auto holds = [group](const auto& groups)
    { return std::find(std::begin(groups), std::end(groups), group) != std::end(groups); };
    if (holds(nsMyZellDispatchLegs::kVehicleGroups))
        return WL::spVehicleManager;
    if (holds(nsMyZellDispatchLegs::kPedestrianGroups))
        return WL::spPedestrianManager;
    return nullptr;
}

bool cVQMMyZellDispatch::createAutomaton(int32 travelType, cIVQMAutomaton** automaton)
{
    *automaton = nullptr;
    uint32 group = 0;
    int32 modelType = kModelNone;
    // The result can be ignored because a failure leaves group 0, for which no manager is found
    // below.
    getAutoGroupAndModelType(travelType, &group, &modelType);
    cIVQMAutomataManager* manager = pickAutomataManager(group);
    if (!manager)
        return false;
    const auto model = mModels.find(modelType);
    const cHBPersistResourceKey key = model == mModels.end() ? cHBPersistResourceKey() : model->second.key;
    const cQ3DVector3 position = mCurrentLocation.IsValid()
                                     ? cQ3DVector3{mCurrentLocation.x, 0.0f, mCurrentLocation.z}
                                     : cQ3DVector3{0.0f, 0.0f, 0.0f};
    cIVQMAutomaton* created =
        manager->CreateAutomaton(group, position, nsMyZellDispatchLegs::kCreationFlags, key, this,
                                 nsMyZellDispatchLegs::kResidentPriority, nullptr);
    if (!created)
        return false;
    // The caller receives a counted reference and has to release it.
    created->AddRef();
    if (cIVQMOccupant* occupant = created->AsOccupant())
        cKZPropertyHelp::SetPropertyValue(occupant->AsPropertyHolder(), kPropertyResidentAutomaton, true);
    *automaton = created;
    return true;
}

// Returns the travel type of the segment's first node, or kTravelNone when nothing was started.
int32 cVQMMyZellDispatch::basicDispatch(const tRoute& segment, cIVQMAutomaton* automaton, bool walk)
{
    if (segment.empty())
        return kTravelNone;
    const int32 travelType = segment.front().travelType;
    uint32 group = 0;
    int32 modelType = kModelNone;
    getAutoGroupAndModelType(travelType, &group, &modelType);
    cJXAutoRefCount<cIVQMAutomaton> carrier;
    const cIVQMOccupant* given = automaton ? automaton->AsOccupant() : nullptr;
    // The given automaton is kept only if it belongs to the group this leg needs and its flag 1 is
    // clear.
    if (given && given->IsOccupantGroup(group) && !automaton->CheckAutomataFlag(1))
        carrier = automaton;
    else
    {
        cIVQMAutomaton* created = nullptr;
        if (!createAutomaton(travelType, &created))
            return kTravelNone;
        carrier = created;
        // Balances the reference from createAutomaton; carrier now holds its own.
        created->Release();
    }
    prepareCarrier(*carrier, walk);
    const int32 offset = modelOffset(modelType);
    // On failure the carrier is taken away, whether it was new or handed in.
    if (!startCarrier(*carrier, segment, walk, offset))
    {
        carrier->RemoveCallback(this);
        carrier->Remove(false);
        return kTravelNone;
    }
    // The previous automaton is replaced only after the new one has started, so a new carrier that
    // fails leaves the old one held.
    setAutomataOccupant(carrier->AsOccupant());
    mCurrentModelType = modelType;
    takeAutomatonPosition(carrier);
    return travelType;
}

void cVQMMyZellDispatch::prepareCarrier(cIVQMAutomaton& carrier, bool walk)
{
    for (uint32 flag : {0x10000u, 0x40u, 0x200000u, 0x1000000u})
        carrier.SetAutomataFlag(flag, true);
    carrier.SetAutomataFlag(0x200, false);
    carrier.SetAutomataFlag(0x2000, false);
    // A reused carrier can still have the settings of its last leg, so these flags are written for
    // both cases. For 0x40 this later write decides, not the loop above.
    carrier.SetAutomataFlag(0x100, walk);
    carrier.SetAutomataFlag(0x40, !walk);
    carrier.SetAutomataFlag(0x20, !walk);
    carrier.SetPriority(nsMyZellDispatchLegs::kResidentPriority);
}

bool cVQMMyZellDispatch::startCarrier(cIVQMAutomaton& carrier, const tRoute& segment, bool walk, int32 offset)
{
    cJXAutoRefCount<cVQMTrafficAutomaton> traffic;
    // Walking about needs the traffic interface as well, although it sets no route.
    if (!carrier.QueryInterface(cVQMTrafficAutomaton::kIID, traffic.AsPPVoidParam()) || !traffic)
        return false;
    if (walk)
    {
        // The segment is not used here, and an offset below 0 is passed as 0 because the argument
        // is unsigned.
        carrier.SetState(kAutomatonWalkAbout, nullptr, -1.0f, false, uint32(std::max(offset, 0)), 0, nullptr);
        return true;
    }
    // The route has to be in place before the state that follows it is set.
    if (!traffic->SetRouteInfo(segment, true, false))
        return false;
    if (offset >= 0)
        carrier.PlayAnim(uint32(offset));
    carrier.SetState(kAutomatonFollowRoute, nullptr, -1.0f, false, 0, 0, nullptr);
    return true;
}

int32 cVQMMyZellDispatch::basicDispatchOnNewPathLeg(cIVQMAutomaton* automaton, bool walk)
{
    tRoute segment;
    getNextSwitchPathSegment(segment, false);
    // One node gives no way to travel, so such a leg ends before any automaton is made.
    if (segment.size() < 2)
        return kTravelNone;
    return basicDispatch(segment, automaton, walk);
}

bool cVQMMyZellDispatch::setStuck()
{
    // A resident aboard transit, with neither flag set, is not put on foot here.
    const bool rides = CheckFlags(kFlagAtLocation | kFlagTransitSwitch) || mTravelType == kTravelFoot ||
                       mTravelType == kTravelCar;
    if (!CheckFlags(kFlagWalking) && rides)
        setFlags(kWalkRequest, true);
    // The switch is pending in both cases, and the owner hears of the failed trip only after the
    // flags are set.
    setFlags(kFlagStuck | kFlagSwitchPending, true);
    notifyMyZell(kNotifyTripFailed);
    return true;
}
