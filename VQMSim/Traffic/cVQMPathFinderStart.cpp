/*
 * Sets up a path search: it settles where the trip goes, prepares the distance estimate towards
 * that place and queues the first nodes. PrepareNewSearch drives this in a fixed order, because
 * the distance tables are built from mEndRect, and a start node's score needs both the tables and
 * mHeuristicWeight. For a standard destination mEndRect comes from a search in growing rings
 * around mStartRect; otherwise it is used as it stands. A continued search makes no start nodes
 * and goes on with those it has.
 */
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>
#include <climits>

namespace
{
// Network types a start cell of a lot may have: the roads and rails.
constexpr uint32 kLotStartNetworkTypes = 0xFCB;

VQMRect<int> GrownRect(const VQMRect<int>& rect, int by)
{
    return {rect.x1 - by, rect.z1 - by, rect.x2 + by, rect.z2 + by};
}

bool RectHolds(const VQMRect<int>& rect, int x, int z)
{
    return x >= rect.x1 && x <= rect.x2 && z >= rect.z1 && z <= rect.z2;
}

int ManhattanToRect(int x, int z, const VQMRect<int>& rect)
{
    const int dx = std::max({rect.x1 - x, 0, x - rect.x2});
    const int dz = std::max({rect.z1 - z, 0, z - rect.z2});
    return dx + dz;
}
} // namespace

float cVQMPathFinder::StartingCost(uint32 travelType) const
{
    // A cost table given to the path finder replaces the simulator's tuning for every travel type.
    return mpStartingCosts ? mpStartingCosts[travelType] : mpSimulator->mTuning.mfStartingCost[travelType];
}

void cVQMPathFinder::ComputeCostLimits()
{
    // Start nodes already carry the starting cost, so it is added to the limit as well: with a
    // trip length of 100 and a starting cost of 5 the limit is 105, which leaves the full 100 for
    // travel.
    for (uint32 t = 0; t < kTravelTypes; ++t)
        mCostLimits[t] = mTripLength + StartingCost(t);
}

// Returns false if no standard destination is found, no travel type may start, or no start node
// could be made.
bool cVQMPathFinder::PrepareNewSearch()
{
    const bool continuing = (mTripSettings & kTripSettingContinueSearch) != 0;
    if (!continuing)
    {
        // The ring search covers no cell below -1, so this rectangle excludes nothing. A continued
        // search keeps the rectangle it had.
        mExcludedDestRect = {-2, -2, -2, -2};
        ReleasePathNodes();
    }
    mpResultNode = nullptr;
    mRefusalCounters.fill(0);
    mRefusedTravelTypes = 0;
    // Has to be set before any node is scored, because Estimate returns 0 inside it.
    mEstimateFreeRect = GrownRect(mStartRect, 4);
    switch (mDestinationFilter)
    {
    case kDestinationStandard:
        mHeuristicWeight = mpSimulator->mTuning.mfHeuristicWeight;
        // Writes mEndRect, from which the tables below are filled; in the other order they would
        // measure the way to the previous destination.
        if (!FindNearestStandardDest())
            return false;
        SetupDistanceTables();
        if (continuing)
            RecalculateNodeScores();
        break;
    case kDestinationRect:
        SetupDistanceTables();
        mHeuristicWeight = mpSimulator->mTuning.mfHeuristicWeight;
        break;
    default:
        SetupDistanceTables();
        mHeuristicWeight = 1.0f;
        break;
    }
    if (mStartTravelTypes == 0)
        return false;
    return continuing || CreateStartNodes();
}

void cVQMPathFinder::SetupDistanceTables()
{
    auto fill = [](std::vector<int>& table, int low, int high)
    {
        for (size_t entry = 0; entry < table.size(); ++entry)
        {
            // Entry 0 stands for coordinate -1, so cells just beyond the edge have entries too.
            // With an end range of 5 to 7, coordinate 2 gets 3, coordinate 6 gets 0 and coordinate
            // 10 gets 3.
            const int i = int(entry) - 1;
            table[entry] = i < low ? low - i : (i > high ? i - high : 0);
        }
    };
    fill(mDistX, mEndRect.x1, mEndRect.x2);
    fill(mDistZ, mEndRect.z1, mEndRect.z2);
}

float cVQMPathFinder::Estimate(int x, int z) const
{
    if (RectHolds(mEstimateFreeRect, x, z))
        return 0.0f;
    // The + 1 matches the shift in SetupDistanceTables; the clamp gives coordinates outside the
    // table the value of its nearest entry.
    const size_t ix = size_t(std::clamp(x + 1, 0, int(mDistX.size()) - 1));
    const size_t iz = size_t(std::clamp(z + 1, 0, int(mDistZ.size()) - 1));
    return float(mDistX[ix] + mDistZ[iz]);
}

void cVQMPathFinder::RecalculateNodeScores()
{
    mNodes.ForEachNode([this](TripNode& node)
                       { node.score = node.cost + Estimate(node.x, node.z) * mHeuristicWeight; });
    // Scores may have risen as well as fallen for the new destination.
    mOpenList.Reorder();
}

void cVQMPathFinder::ExcludeDestinationsBeyondStart()
{
    // A trip that starts beyond one edge of the city may not end beyond the same edge, so that
    // whole strip is excluded, corners included. x is tested first, so a start in a corner counts
    // as beyond an x edge. A start inside the city changes nothing here.
    const int outerX = mCellCountX, outerZ = mCellCountZ;
    if (mStartRect.x1 < 0)
        mExcludedDestRect = {-1, -1, -1, outerZ};
    else if (mStartRect.x1 >= outerX)
        mExcludedDestRect = {outerX, -1, outerX, outerZ};
    else if (mStartRect.z1 < 0)
        mExcludedDestRect = {-1, -1, outerX, -1};
    else if (mStartRect.z1 >= outerZ)
        mExcludedDestRect = {-1, outerZ, outerX, outerZ};
}

bool cVQMPathFinder::FindNearestStandardDest()
{
    bool anyDestination = false;
    for (uint32 kind = 0; kind < cVQMTrafficSimulator::kDestinationKinds; ++kind)
        if ((mDestinationFlags & (1u << kind)) && mpSimulator->mDestinationCounts[kind] > 0)
            anyDestination = true;
    if (!anyDestination)
        return false;
    ExcludeDestinationsBeyondStart();
    const VQMRect<int> outer{-1, -1, mCellCountX, mCellCountZ};
    VQMRect<int> searched = mStartRect;
    for (;;)
    {
        const VQMRect<int> grown{std::max(searched.x1 - 1, outer.x1), std::max(searched.z1 - 1, outer.z1),
                                 std::min(searched.x2 + 1, outer.x2), std::min(searched.z2 + 1, outer.z2)};
        // Clipping left nothing to add, so the whole city and the cells around it have been
        // searched.
        if (grown == searched)
            return false;
        // Begins empty for each ring. The first ring with a hit ends the search, even if a later
        // one holds a cell with a smaller Manhattan distance: a corner of ring 3, at distance 6,
        // wins over a cell straight out in ring 4.
        NearestDestination nearest;
        ScanDestinationRing(grown, searched, nearest);
        searched = grown;
        if (!nearest.Found())
            continue;
        // A destination in the city is taken before any beyond its edge.
        const std::pair<int, int> best = nearest.inCityDistance != INT_MAX ? nearest.inCity : nearest.offMap;
        if (!IsInCity(best.first, best.second))
        {
            mEndRect = {best.first, best.second, best.first, best.second};
            return true;
        }
        cIVQMLotManager* lots = WL::spLotManager;
        cIVQMLot* lot = lots ? lots->GetLot(best.first, best.second, false) : nullptr;
        if (!lot)
            return false;
        // The trip may end anywhere on the lot, so the end grows from the cell found to the lot's
        // bounding rectangle.
        lot->GetBoundingRect(mEndRect);
        return true;
    }
}

void cVQMPathFinder::ScanDestinationRing(const VQMRect<int>& ring, const VQMRect<int>& inner,
                                         NearestDestination& nearest)
{
    for (int x = ring.x1; x <= ring.x2; ++x)
    {
        // Columns outside the inner rectangle are scanned in full, the others only before and
        // after it, so no cell is seen twice. With inner 5 to 7 and ring 4 to 8 on both axes,
        // column 6 gives only z 4 and z 8.
        if (x < inner.x1 || x > inner.x2)
        {
            ConsiderDestinationCells(x, ring.z1, ring.z2, nearest);
            continue;
        }
        ConsiderDestinationCells(x, ring.z1, std::min(ring.z2, inner.z1 - 1), nearest);
        ConsiderDestinationCells(x, std::max(ring.z1, inner.z2 + 1), ring.z2, nearest);
    }
}

void cVQMPathFinder::ConsiderDestinationCells(int x, int z1, int z2, NearestDestination& nearest)
{
    for (int z = z1; z <= z2; ++z)
    {
        if (RectHolds(mExcludedDestRect, x, z) || !(DestinationFlagsAt(x, z) & mDestinationFlags))
            continue;
        const bool inCity = IsInCity(x, z);
        int& bestDistance = inCity ? nearest.inCityDistance : nearest.offMapDistance;
        const int distance = ManhattanToRect(x, z, mStartRect);
        // On equal distance the earlier cell stays, which is the one with the lower x and then the
        // lower z.
        if (distance >= bestDistance)
            continue;
        bestDistance = distance;
        (inCity ? nearest.inCity : nearest.offMap) = {x, z};
    }
}

bool cVQMPathFinder::CreateStartNodes()
{
    const int x = mStartRect.x1, z = mStartRect.z1;
    // A start in the city may use all four edges. One beyond the city's edge may use just the edge
    // on its own side: a start at x -1 leaves only bit 0.
    uint8 validEdges = 0xF;
    if (x < 0)
        validEdges = 1 << 0;
    else if (z < 0)
        validEdges = 1 << 1;
    else if (x >= mCellCountX)
        validEdges = 1 << 2;
    else if (z >= mCellCountZ)
        validEdges = 1 << 3;
    bool lotStart = false;
    if (IsInCity(x, z))
    {
        cIVQMLotManager* lots = WL::spLotManager;
        lotStart = lots && lots->GetLot(x, z, false);
    }
    for (int ring = 1; ring <= int(mpSimulator->mTuning.mStartRingCount); ++ring)
        CreateStartNodesInRing(ring, validEdges, lotStart);
    // Ferry links are a last resort for a start outside the city that reached no network cell in
    // any ring.
    if (mOpenList.IsEmpty() && !IsInCity(x, z))
        CreateFerryStartNodes();
    return !mOpenList.IsEmpty();
}

void cVQMPathFinder::CreateStartNodesInRing(int ring, uint8 validEdges, bool lotStart)
{
    const VQMRect<int> inner = GrownRect(mStartRect, ring - 1);
    const VQMRect<int> grown = GrownRect(mStartRect, ring);
    const VQMRect<int> clamped{std::max(grown.x1, 0), std::max(grown.z1, 0),
                               std::min(grown.x2, mCellCountX - 1), std::min(grown.z2, mCellCountZ - 1)};
    for (int x = clamped.x1; x <= clamped.x2; ++x)
        for (int z = clamped.z1; z <= clamped.z2; ++z)
        {
            // Leaves out the corners of the ring: for a start at 5,5 ring 1 yields 4,5 and 5,4 but
            // not 4,4.
            const bool besideStart =
                (x >= mStartRect.x1 && x <= mStartRect.x2) || (z >= mStartRect.z1 && z <= mStartRect.z2);
            if (!RectHolds(inner, x, z) && besideStart)
                CreateStartNodesAtCell(x, z, validEdges, lotStart);
        }
}

void cVQMPathFinder::CreateStartNodesAtCell(int x, int z, uint8 validEdges, bool lotStart)
{
    const cVQMTrafficSimulator::PathNodeInfo* record = mpSimulator->GetPathNodeInfo(x, z);
    if (!record)
        return;
    for (uint32 network = 0; network < cVQMTrafficSimulator::kTransitNetworks; ++network)
    {
        const cVQMTrafficSimulator::NetworkInfo* info = mpSimulator->GetNetworkInfo(int(network), x, z);
        if (!info || (lotStart && !(kLotStartNetworkTypes & (1u << info->mNetworkType))))
            continue;
        for (uint8 t = 0; t < kTravelTypes; ++t)
        {
            if (cVQMTrafficSimulator::kTravelModeToTransitNetwork[t] != network ||
                !(mStartTravelTypes & (1u << t)))
                continue;
            // Each edge has four bits in the connection mask, and any bit set makes the edge
            // usable: a mask of 0x0300 gives a start node at edge 2 only.
            for (uint8 edge = 0; edge < 4; ++edge)
                if ((validEdges & (1u << edge)) && ((record->mConnections[t] >> (4 * edge)) & 0xF))
                    PushStartNode(x, z, t, edge, StartingCost(t));
        }
    }
}

void cVQMPathFinder::CreateFerryStartNodes()
{
    // The trip begins at the arrival cell of each terminal linked to this outside cell, with the
    // link's cost added to the starting cost.
    for (const cVQMTrafficSimulator::FerryTerminal& terminal : mpSimulator->mFerryTerminals)
        for (const cVQMTrafficSimulator::FerryNeighborConnectionLink& link : terminal.mConnectionLinks)
        {
            if (link.mConnectionX != mStartRect.x1 || link.mConnectionZ != mStartRect.z1)
                continue;
            for (uint8 t = 0; t < kTravelTypes; ++t)
                if ((mStartTravelTypes & terminal.mTravelTypes) & (1u << t))
                    PushStartNode(terminal.mArrivalX, terminal.mArrivalZ, t, 0, StartingCost(t) + link.mCost);
        }
}

void cVQMPathFinder::PushStartNode(int x, int z, uint8 travelType, uint8 edge, float cost)
{
    TripNode* node =
        mNodes.GetNode(TripNode::MakeTripLocation(x, z, travelType, edge, 0, false) | TripNode::kStartBit);
    // A location that is already queued keeps its first cost and score.
    if (node->inOpenList)
        return;
    node->parent = nullptr;
    node->cost = cost;
    // The score is set before the push, since the open list is ordered by it.
    node->score = cost + Estimate(x, z) * mHeuristicWeight;
    node->entryEdge = edge;
    node->inOpenList = true;
    mOpenList.Push(node);
}
