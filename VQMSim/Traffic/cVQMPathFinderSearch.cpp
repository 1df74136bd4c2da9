/*
 * Runs the best-first search in slices that can be resumed. FindPath prepares a call and enters
 * Search, which pops the lowest score, tests it for the goal, and otherwise lets Expand offer
 * steps by network, transfer, tunnel, ferry or parked car. They all meet in AddTripNode, which
 * enforces the cost limits, keeps the cheapest way to each state, and puts the node in the open
 * list or parks it. The open list and the nodes outlive a call, while the grid views, step costs
 * and expansion records are renewed at each one.
 */
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <cfloat>
#include <limits>
#include <optional>

namespace
{
// Local roads, where a trip may end at a lot: road, street, avenue, one-way
// road and dirt road.
constexpr uint32 kLocalRoadNetworkTypes = 0xC49;
constexpr uint16 kRailTravelTypes = (1u << 3) | (1u << 5) | (1u << 7) | (1u << 8);
// Travel types whose exits are also checked against the cell's turn masks, one bit for each type.
constexpr uint16 kTurningTravelTypes = (1u << 1) | (1u << 2) | (1u << 4);
constexpr uint8 kNoTransfer = 15;
constexpr int kStrikeOn = 1;
} // namespace

// Returns 0 for no route, 1 for a route and 2 when the time ran out, in which case the next call
// goes on where this one stopped unless Reset comes between them.
int cVQMPathFinder::FindPath()
{
    if (!mbInitialized)
        return 0;
    TakeGridViews();
    mStepCosts.NewCall();
    mExpansions.NewCall();
    mCallExpansions = 0;
    std::optional<cVQMDynamicLimitTimer> deadline;
    if (mMaxWorkTime != 0)
        deadline.emplace(float(mMaxWorkTime), sTimerHistory);
    mTrafficArrived = 0;
    if (!(mTripSettings & kTripSettingUseCarReturnCell))
        SetCarReturnCell(kNoCarReturnCell, kNoCarReturnCell, 0);
    ComputeCostLimits();
    if (mbUnfinished || (mTripSettings & kTripSettingContinueSearch))
        mParkedNodes.KeepUnpopped();
    if (!mbUnfinished && !PrepareNewSearch())
        return 0;
    // The strike narrows a copy made anew at each call, so the types the caller set come back when
    // it ends.
    mExpandedTravelTypes = mTravelTypes;
    if (mpSimulator->mTransitStrikeState == kStrikeOn)
        mExpandedTravelTypes &= cVQMTrafficSimulator::kStrikeTravelTypes;
    // Cleared only now, because the tests above still need to know how the last call ended. Search
    // sets it again if time runs out.
    mbUnfinished = false;
    // The expansions that kept them out of the open list are forgotten.
    mParkedNodes.TakeBack(
        [this](TripNode& node)
        {
            node.inOpenList = true;
            mOpenList.Push(&node);
        });
    return Search(deadline ? &*deadline : nullptr);
}

template <class T> cVQMPathFinder::GridView<T> cVQMPathFinder::ViewOf(const cIVQMSimGrid<T>* grid) const
{
    if (!mpSimulator->GridCoversCity(grid))
        return {};
    return {grid->GetGridData(), grid};
}

void cVQMPathFinder::TakeGridViews()
{
    mSwitchView = ViewOf<uint32>(mpSimulator->GetTransitSwitchMap());
    for (uint32 network = 0; network < mTrafficViews.size(); ++network)
        mTrafficViews[network] = ViewOf<float>(mpSimulator->GetTransitNetworkTrafficMap(network));
}

int cVQMPathFinder::Search(cVQMDynamicLimitTimer* deadline)
{
    while (TripNode* node = mOpenList.Pop())
    {
        mParkedNodes.NotePop(node->score);
        node->inOpenList = false;
        const bool offMap = node->IsOffMap();
        // A cell with a transit switch cannot end the trip, but it is still expanded, so routes
        // may lead through it.
        if (offMap || SwitchInView(node->x, node->z) == 0)
        {
            if (AtGoal(*node))
            {
                // The goal node goes back into the open list, so a later call that continues this
                // search finds the list as it was before the pop.
                mpResultNode = node;
                node->inOpenList = true;
                mOpenList.Push(node);
                DoSuccessfulTrip();
                return 1;
            }
        }
        // Off-map nodes can be goals but offer no steps of their own.
        if (!offMap && (mExpandedTravelTypes & (1u << node->travelType)))
            Expand(*node);
        // Checked only after the node is fully dealt with. A popped node is therefore not lost
        // when time runs out, and even the shortest limit makes progress.
        if (deadline && deadline->IsExpired())
        {
            mbUnfinished = true;
            return 2;
        }
    }
    mParkedNodes.DropAll();
    return FinishAtClosestNode() ? 1 : 0;
}

bool cVQMPathFinder::ForbidsLotEnd(const TripNode& node) const
{
    if (!mpSimulator->mTuning.mbTravelTypeEndsAtLots[node.travelType])
        return true;
    if (!IsInCity(node.x, node.z))
        return false;
    const uint8 network = cVQMTrafficSimulator::kTravelModeToTransitNetwork[node.travelType];
    const cVQMTrafficSimulator::NetworkInfo* info = mpSimulator->GetNetworkInfo(network, node.x, node.z);
    // The mask has bits 0, 3, 6, 10 and 11 set, so a network of type 3 allows an end at a lot and
    // one of type 1 forbids it. A cell without the travel type's network forbids it too.
    return !info || !(kLocalRoadNetworkTypes & (1u << info->mNetworkType));
}

// Reads the map itself instead of the view, because ApplyTraffic needs it outside FindPath, when
// the views may no longer match the grids.
uint32 cVQMPathFinder::TransitSwitchAt(int x, int z) const
{
    cIVQMSimGrid<uint32>* map = mpSimulator->GetTransitSwitchMap();
    if (!IsInCity(x, z) || !mpSimulator->GridCoversCity(map))
        return 0;
    return map->GetCellValue(x, z);
}

void cVQMPathFinder::Expand(TripNode& node)
{
    // Only states whose way on does not depend on the previous entry edge
    // are recorded, so a record answers for every state of its cell, travel
    // type and entry edge; a state without a parent may turn every way.
    const bool recording = ++mCallExpansions > mUnrecordedExpansions;
    if (recording && node.parent &&
        mExpansions.Covers(node.key, node.cost, (mTripSettings & kTripSettingIgnoreCostLimit) != 0))
        return;
    const cVQMTrafficSimulator::PathNodeInfo* record = mpSimulator->GetPathNodeInfo(node.x, node.z);
    const uint8 t = node.travelType;
    const uint16 turnMask = record->mTurnMasks[node.entryEdge];
    const bool sameWayOn = !PriorEdgeMatters(t, turnMask);
    // Each entry edge has a field of four exit bits. For entry edge 2 and connections 0x0B00 the
    // result is 0xB: exits 0, 1 and 3.
    uint8 exits = uint8((record->mConnections[t] >> (4 * node.entryEdge)) & 0xF);
    // Rails may leave neither through the edge they came in by nor through the one the parent was
    // entered by, which rules out reversing by way of two cells. With entry edges 0 and 1, only
    // exits 2 and 3 can remain.
    if ((kRailTravelTypes & (1u << t)) && node.parent)
        exits &= uint8(~((1u << node.entryEdge) | (1u << node.ParentEntryEdge())));
    // Neutral starting values for the maximum and minimum that AddTripNode gathers from this
    // node's steps; they must be reset before the first step is offered.
    mOffers = {-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    mbOffersWeighed = true;
    OfferSteps(node, exits, record->mTransfers[t], turnMask, record->mFlags);
    if (recording && sameWayOn && mbOffersWeighed)
        mExpansions.Record(node.key, node.cost, mOffers);
}

// Multiplying the lowest bit of each field by 15 rebuilds a uniform mask: 0x0F0F gives itself
// back, so the prior edge is irrelevant, while 0x0003 becomes 0x000F and shows that it matters.
bool cVQMPathFinder::PriorEdgeMatters(uint8 travelType, uint16 turnMask)
{
    if (kRailTravelTypes & (1u << travelType))
        return true;
    // Uniform when every 4-bit field of an exit is all set or all clear.
    return (kTurningTravelTypes & (1u << travelType)) && uint16((turnMask & 0x1111) * 0xF) != turnMask;
}

void cVQMPathFinder::OfferSteps(TripNode& node, uint8 exits, uint16 transfers, uint16 turnMask,
                                uint8 cellFlags)
{
    for (uint8 edge = 0; edge < 4; ++edge)
        ExpandStep(node, transfers, turnMask, edge, exits);
    if (cellFlags & cVQMTrafficSimulator::PathNodeInfo::kFlagTunnelEntrance)
        ExpandTunnel(node);
    if (cellFlags & cVQMTrafficSimulator::PathNodeInfo::kFlagFerryTerminal)
        ExpandFerry(node);
    if (mTripSettings & kTripSettingUseCarReturnCell)
        ExpandCarReturn(node);
}

void cVQMPathFinder::ExpandStep(TripNode& node, uint16 transfers, uint16 turnMask, uint8 edge, uint8 exits)
{
    const uint8 t = node.travelType;
    const int x = node.x + kDX[edge], z = node.z + kDZ[edge];
    const uint8 entry = VQMOppositeEdge(edge);
    float cost = 0.0f;
    if (exits & (1u << edge))
    {
        // Leaving the city is charged the node's remaining weighted estimate, so the off-map
        // node's cost comes to the node's score. It is keyed by the inner cell, the exit edge and
        // the off-map mark.
        if (!IsInCity(x, z))
            AddTripNode(node.x, node.z, edge, t, node.score - node.cost, &node, mCostLimits[t], true);
        else if (StepCost(x, z, t, cost) ? TurnAllowed(node, turnMask, edge) : SwitchEntryCost(x, z, cost))
            AddTripNode(x, z, entry, t, cost, &node, mCostLimits[t], false);
    }
    // A transfer names its travel type in the field of its exit edge; the
    // cell beyond must lie in the city.
    const uint8 target = uint8((transfers >> (4 * edge)) & 0xF);
    // With transfers 0xFF4F, edge 1 names travel type 4 and the other edges name none.
    if (target == kNoTransfer || target >= kTravelTypes || !(mExpandedTravelTypes & (1u << target)) ||
        !IsInCity(x, z))
        return;
    // For a transfer the switch's cost comes before the network's. A step in the same travel type
    // asks the network first and falls back on the switch only where there is none, then without a
    // turn check.
    if (SwitchEntryCost(x, z, cost) || StepCost(x, z, target, cost))
        AddTripNode(x, z, entry, target, cost, &node, mCostLimits[target], false);
}

bool cVQMPathFinder::TurnAllowed(const TripNode& node, uint16 turnMask, uint8 exitEdge) const
{
    if (!(kTurningTravelTypes & (1u << node.travelType)) || !node.parent)
        return true;
    // One bit for each pair of exit edge and parent's entry edge: exit 3 after prior edge 1 reads
    // bit 13.
    return (turnMask >> (4 * exitEdge + node.ParentEntryEdge())) & 1;
}

bool cVQMPathFinder::SwitchEntryCost(int x, int z, float& cost) const
{
    const uint32 id = SwitchInView(x, z);
    if (id == 0)
        return false;
    cost = mpSimulator->TransitSwitchEntryCost(id);
    return true;
}

// Congestion scales only the travel time, and the cell's extra cost is added afterwards: 0.5 at a
// factor of 1.2 plus 0.1 gives 0.7. It reads the traffic views, so they must be taken before the
// first step of a call.
bool cVQMPathFinder::WorkOutStepCost(int x, int z, uint8 travelType, float& cost) const
{
    const uint8 network = cVQMTrafficSimulator::kTravelModeToTransitNetwork[travelType];
    const cVQMTrafficSimulator::NetworkInfo* info = mpSimulator->GetNetworkInfo(network, x, z);
    if (!info)
        return false;
    cost = cVQMTrafficSimulator::GetInverseMaximumSpeed(travelType, info->mNetworkType);
    if (cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[travelType])
    {
        const float volume = mTrafficViews[network].At(x, z);
        cost *= cVQMTrafficSimulator::mCongestionToInverseSpeedCurve.GetOutputValue(volume *
                                                                                    info->mInverseCapacity);
    }
    cost += info->mExtraCost;
    return true;
}

void cVQMPathFinder::ExpandTunnel(TripNode& node)
{
    const auto found = mpSimulator->mTunnels.find(cVQMTrafficSimulator::CellKey(node.x, node.z));
    if (found == mpSimulator->mTunnels.end())
        return;
    const cVQMTrafficSimulator::TunnelInfo& tunnel = found->second;
    const uint8 t = node.travelType;
    // The entry edge is carried over to the far end, so the trip goes on from there as if the two
    // entrances were one cell.
    if ((tunnel.mTravelTypes & (1u << t)) && IsInCity(tunnel.mFarX, tunnel.mFarZ))
        AddTripNode(tunnel.mFarX, tunnel.mFarZ, node.entryEdge, t, tunnel.mCost[t], &node, mCostLimits[t],
                    false);
}

void cVQMPathFinder::ExpandFerry(TripNode& node)
{
    if (mpSimulator->mTransitStrikeState == kStrikeOn || (mTripSettings & kTripSettingNoFerries))
        return;
    const uint8 t = node.travelType;
    // The scan does not stop at a match, so several terminals with the same departure cell all
    // offer their links.
    for (const cVQMTrafficSimulator::FerryTerminal& terminal : mpSimulator->mFerryTerminals)
    {
        if (terminal.mDepartureX != node.x || terminal.mDepartureZ != node.z ||
            !(terminal.mTravelTypes & (1u << t)))
            continue;
        for (const cVQMTrafficSimulator::FerryTerminalLink& link : terminal.mTerminalLinks)
            if (IsInCity(link.mArrivalX, link.mArrivalZ))
                AddTripNode(link.mArrivalX, link.mArrivalZ, 0, t, link.mCost, &node, mCostLimits[t], false);
        for (const cVQMTrafficSimulator::FerryNeighborConnectionLink& link : terminal.mConnectionLinks)
        {
            if (!IsInCity(link.mInnerX, link.mInnerZ))
                continue;
            // A link to a neighbor becomes an off-map node at the inner cell, with the edge that
            // faces the connection.
            const uint8 edge = EdgeTo(link.mInnerX, link.mInnerZ, link.mConnectionX, link.mConnectionZ);
            AddTripNode(link.mInnerX, link.mInnerZ, edge, t, link.mCost, &node, mCostLimits[t], true);
        }
    }
}

void cVQMPathFinder::ExpandCarReturn(TripNode& node)
{
    if (node.x != mCarReturnX || node.z != mCarReturnZ)
        return;
    // Masking keeps the edge within the four entries of the direction tables.
    const uint8 edge = mCarReturnEdge & 3;
    const int x = node.x + kDX[edge], z = node.z + kDZ[edge];
    const float limit = mCostLimits[node.travelType];
    if (IsInCity(x, z))
        AddTripNode(x, z, VQMOppositeEdge(edge), cIVQMTrafficSimulator::kTravelTypeCar, 0.0f, &node, limit,
                    false);
    else
        AddTripNode(node.x, node.z, edge, cIVQMTrafficSimulator::kTravelTypeCar, 0.0f, &node, limit, true);
}

// The parent must not be null, as its entry edge is part of the new state's key. The limit is
// passed in because a car return is weighed against the limit of the travel type that walks up to
// the car.
void cVQMPathFinder::AddTripNode(int x, int z, uint8 edge, uint8 travelType, float edgeCost, TripNode* parent,
                                 float limit, bool offMap)
{
    if (mRefusedTravelTypes & (1u << travelType))
        return;
    const uint32 key = TripNode::MakeTripLocation(x, z, travelType, edge, parent->entryEdge, offMap);
    // An off-map step's cost comes from the node's own score; a step back
    // depends on the node's parent.
    if (offMap)
        mbOffersWeighed = false;
    // A step straight back to the parent's own predecessor state can gain nothing, so it is
    // dropped without counting as a refusal.
    if (parent->parent && parent->parent->key == key)
    {
        mbOffersWeighed = false;
        return;
    }
    const float cost = edgeCost + parent->cost;
    // Written as a negation so that a cost that is not a number is refused as well. The 65th
    // refusal bars the travel type, and its further steps return at the top; when the limit is
    // ignored, nothing is refused or counted here.
    if (!(cost <= limit) && !(mTripSettings & kTripSettingIgnoreCostLimit))
    {
        mbOffersWeighed = false;
        if (++mRefusalCounters[travelType] >= kRefusalsBeforeStop)
            mRefusedTravelTypes |= uint16(1u << travelType);
        return;
    }
    // A cost that compares with nothing takes the node again at every
    // offer.
    if (cost != cost)
        mbOffersWeighed = false;
    // The extremes of all weighed steps: costs 0.4 and 0.9 under limits 6 and 5 leave 0.9 and 5.
    mOffers.largestStep = std::max(mOffers.largestStep, edgeCost);
    mOffers.smallestLimit = std::min(mOffers.smallestLimit, limit);
    // A node in use is open, closed or parked: the node being expanded is
    // the only other, and no step leads back to its own state.
    bool made = false;
    // Null means the state was already reached at a cost this one does not improve on.
    TripNode* node = mNodes.Improve(key, cost, made);
    if (!node)
        return;
    // The score from the key: a new node is only written to, never read,
    // until it goes into the open list.
    uint8 keyTravelType = 0;
    int nodeX = 0, nodeZ = 0;
    TripNode::ParseTripLocation(key, keyTravelType, nodeX, nodeZ);
    // A weight above 1 pulls the search towards the goal at the price of a possibly longer route:
    // cost 3, estimate 4 and weight 1.5 score 9, against 7 unweighted.
    const float score = cost + Estimate(int16(nodeX), int16(nodeZ)) * mHeuristicWeight;
    node->parent = parent;
    node->score = score;
    node->entryEdge = edge;
    // A node already in the open list is moved within it, since a second push would enter it
    // twice.
    if (!made && node->inOpenList)
        mOpenList.UpdateNode(node);
    else if (!offMap && mCallExpansions > mUnrecordedExpansions &&
             mExpansions.Covers(key, cost, (mTripSettings & kTripSettingIgnoreCostLimit) != 0))
    {
        // Out of the open list it would offer no step, and the goal test of
        // its cell and travel type already failed for the state that covers
        // it.
        mParkedNodes.Park(*node);
    }
    else
    {
        // Closed nodes reached more cheaply are opened again here, and a node parked earlier loses
        // its mark now that it has a better cost.
        node->parked = false;
        node->inOpenList = true;
        mOpenList.Push(node, score);
    }
}

// The route counts as a success, but no goal test has set the arrived trips, so they stay at zero
// and ApplyTraffic adds nothing for it.
bool cVQMPathFinder::FinishAtClosestNode()
{
    if (!(mTripSettings & kTripSettingClosestOnFailure) || mDestinationFilter != kDestinationRect ||
        !mpRouteInfo)
        return false;
    TripNode* closest = nullptr;
    float closestDistance = FLT_MAX;
    mNodes.ForEachNode(
        [&](TripNode& node)
        {
            const float distance = DistanceToRectangle(node.x, node.z, mEndRect);
            // The strict comparison keeps the first node visited among equally near ones.
            if (!closest || distance < closestDistance)
            {
                closest = &node;
                closestDistance = distance;
            }
        });
    if (!closest)
        return false;
    mpResultNode = closest;
    DoSuccessfulTrip();
    return true;
}
