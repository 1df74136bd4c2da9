/*
 * Estimates how many travellers come from each side of a piece and how they flow between its
 * sides. For each visible tile the nearby buildings are scanned first, which resets and fills the
 * occupancy; then a walk along the neighbouring network adds to it, and the sums are split into
 * flows. The second step relies on the first having run. Separately, ChooseWeightedEdge draws a
 * random order of the four edges according to given weights.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kMapMaxOccupancy = 0xFFFF;
// Buildings further from a piece than this many cells do not feed it.
constexpr int kMapOccupancyReach = 3;
// Weights up to this value count as zero, which also absorbs small remainders left by float
// subtraction.
constexpr float kMapSmallestEdgeWeight = 1e-5f;

// The zone-class bit of building purposes 1 to 8: residential,
// commercial, industrial.
constexpr uint32 kMapPurposeZoneClassBits[8] = {1, 2, 2, 2, 4, 4, 4, 4};

// Rounds to the nearest whole number and holds it within 16 bits, so 70000 becomes 65535 instead
// of wrapping to 4464.
uint16 MapSaturatedOccupancy(double value)
{
    return uint16(std::clamp(std::round(value), 0.0, double(kMapMaxOccupancy)));
}

const cVQMAutomataTuningParams& MapOccupancyTuning()
{
    return cVQMAutomataManager::sTuningParams;
}
} // namespace

void cVQMTrafficNetworkMap::UpdateVisibleOccupancy()
{
    // Both ends of the rectangle are included. The walk reads its neighbours' occupancy as it
    // stands, so the order of these loops has an influence on the estimates.
    for (int x = mVisibleCells.x1; x <= mVisibleCells.x2; ++x)
        for (int z = mVisibleCells.z1; z <= mVisibleCells.z2; ++z)
            for (tVQMTrafficTileInfo* tile = GetTileInfoAtCell(x, z); tile; tile = tile->next)
            {
                UpdateRoadNeighborInfo(tile->piece, *tile);
                UpdateNetworkOccupancyInfo(tile->piece, *tile);
            }
}

// The side facing -z (edge 1) is left out: its buildings usually face the
// same street as those of the piece next to it.
void cVQMTrafficNetworkMap::UpdateRoadNeighborInfo(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo& tile)
{
    // Cleared even when there is no lot manager, so a tile never keeps figures from an earlier
    // scan. The masks are built up by OR and need the zero start.
    tile.zoneClassMask = tile.wealthMask = tile.purposeMask = 0;
    std::fill(std::begin(tile.occupancy), std::end(tile.occupancy), uint16(0));
    if (!piece || !WL::spLotManager)
        return;
    const VQMRect<int> cells = BoundingCells(piece);
    // The lambda turns a row and a distance into a cell, counted outwards from the piece: with x1
    // = 10, steps 1 to 3 visit x = 9, 8 and 7.
    ScanSide(tile, 0, cells.z1, cells.z2, [&](int z, int step) { return std::pair{cells.x1 - step, z}; });
    ScanSide(tile, 2, cells.z1, cells.z2, [&](int z, int step) { return std::pair{cells.x2 + step, z}; });
    ScanSide(tile, 3, cells.x1, cells.x2, [&](int x, int step) { return std::pair{x, cells.z2 + step}; });
}

// Along the side, row by row, the first cell within reach that answers
// ends the row; the first row that answers ends the side.
template <class tCellAt>
void cVQMTrafficNetworkMap::ScanSide(tVQMTrafficTileInfo& tile, int edge, int first, int last, tCellAt cellAt)
{
    for (int row = first; row <= last; ++row)
        for (int step = 1; step <= kMapOccupancyReach; ++step)
        {
            const auto [x, z] = cellAt(row, step);
            if (CheckCellOccupancy(x, z, edge, tile))
                return;
        }
}

bool cVQMTrafficNetworkMap::CheckCellOccupancy(int x, int z, int edge, tVQMTrafficTileInfo& tile)
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots || !IsCellInside(x, z) || edge < 0 || edge > 3)
        return false;
    cIVQMLot* lot = lots->GetLot(x, z, false);
    // Lots that are not in a livable state count as empty, so the scan looks past them to the next
    // cell.
    cIVQMBuildingOccupant* building = lot && lot->IsInLivableState() ? lot->GetBuilding() : nullptr;
    if (!building)
        return false;
    const cIVQMBuildingOccupant::BuildingProfile& profile = building->GetBuildingProfile();
    const int32 purpose = profile.mPurpose;
    const int32 wealth = profile.mWealth;
    // Wealth 1 to 3 maps to bits 0 to 2; values outside that range set nothing.
    if (wealth >= 1 && wealth <= 3)
        tile.wealthMask |= 1u << (wealth - 1);
    if (purpose >= 1 && purpose <= 8)
    {
        // Purpose 5, for example, sets bit 4 of the purpose mask (16) and zone class 4. The bits
        // must be in place before the tuning masks are tested below.
        tile.purposeMask |= 1u << (purpose - 1);
        tile.zoneClassMask |= kMapPurposeZoneClassBits[purpose - 1];
    }
    const cVQMAutomataTuningParams& tuning = MapOccupancyTuning();
    cIVQMBuildingDevelopmentSimulator* development = WL::spBuildingDevelopmentSim;
    if (purpose != 0 && development && (tile.purposeMask & tuning.mCellOccupancyMask2) &&
        (tile.zoneClassMask & tuning.mCellOccupancyMask1))
        tile.occupancy[edge] = MapSaturatedOccupancy(
            lot->GetTravelPopulation(development->GetDeveloperType(purpose, lot->GetOccupantWealth())));
    // The building ends the scan of this side even if the tuning masks left its occupancy unset.
    return true;
}

void cVQMTrafficNetworkMap::UpdateNetworkOccupancyInfo(cIVQMNetworkOccupant* piece, tVQMTrafficTileInfo& tile)
{
    // The depth is both the number of pieces a walk may visit and the divisor of its shares; with
    // 0 the walks add nothing.
    const uint8 depth = MapOccupancyTuning().mOccupancyDepth;
    for (int edge = 0; edge < 4; ++edge)
        if (tVQMTrafficTileInfo* neighbor = GetTileInfoAtNeighborEdge(piece, edge, false, 0))
            WalkNeighborOccupancy(neighbor->piece, edge, depth, tile.occupancy[edge]);
    // Four 16-bit values cannot overflow this sum.
    uint32 total = 0;
    for (uint16 occupancy : tile.occupancy)
        total += occupancy;
    const float low = MapOccupancyTuning().mfOccupancyLow;
    const float high = MapOccupancyTuning().mfOccupancyHigh;
    for (int from = 0; from < 4; ++from)
        for (int to = 0; to < 4; ++to)
        {
            uint16& flow = tile.flow[from][to];
            flow = 0;
            if (from == to || tile.occupancy[from] == 0)
                continue;
            // The total is at least occupancy[from], which is not zero here, so the division is
            // defined. The product of two 16-bit values just fits into 32 bits. With occupancies
            // 100, 0, 300 and 100, the share from edge 0 to edge 2 is 100 * 300 / 500 = 60 before
            // the random factor.
            const uint32 share = uint32(tile.occupancy[from]) * tile.occupancy[to] / total;
            flow = MapSaturatedOccupancy(double(share) * mRandom.RandomDoubleRangeUniform(low, high));
        }
}

void cVQMTrafficNetworkMap::WalkNeighborOccupancy(cIVQMNetworkOccupant* piece, int fromEdge, int depthLeft,
                                                  uint16& accumulator)
{
    const uint8 depth = MapOccupancyTuning().mOccupancyDepth;
    if (!piece || depth == 0 || depthLeft < 1)
        return;
    const VQMRect<int> cells = BoundingCells(piece);
    // The occupancy is read from the head of the list at the piece's first cell, whichever piece
    // that record belongs to.
    const tVQMTrafficTileInfo* first = GetTileInfoAtCell(cells.x1, cells.z1);
    if (!first)
        return;
    // The share shrinks with distance: at depth 4 successive pieces count 3/4, 1/2, 1/4 and 0. The
    // test for depth 0 above keeps the divisor from being zero.
    const double share = double(depthLeft - 1) / double(depth);
    // A side without network is a dead end whose buildings' travel comes
    // this way.
    for (int edge = 0; edge < 4; ++edge)
        if (!GetTileInfoAtNeighborEdge(piece, edge, false, 0))
            accumulator =
                MapSaturatedOccupancy(double(accumulator) + std::round(first->occupancy[edge] * share));
    if (depthLeft < 2)
        return;
    // fromEdge is the direction of travel, so the piece was entered by the opposite edge.
    const uint8 entry = uint8((fromEdge + 2) & 3);
    int edge = fromEdge;
    do
    {
        tVQMTrafficTileInfo* next = GetTileInfoAtNeighborEdge(piece, edge, false, 0);
        // Straight on is tried first, then the edges in rising order: travelling by edge 2 tries
        // 2, 3, 0 and 1. Only the first connected neighbour is followed, so the walk is a single
        // chain whose length is limited by depthLeft, even on a loop of road.
        if (next && piece->PathConnectionExists(0, entry, uint8(edge)))
        {
            WalkNeighborOccupancy(next->piece, edge, depthLeft - 1, accumulator);
            return;
        }
        edge = (edge + 1) & 3;
    } while (edge != fromEdge);
}

// Fills edges with each of the four edges once, in drawn order, and returns how many of them carry
// weight. Those normally come ahead of the unweighted ones, so a caller can treat the returned
// number as the length of the useful front part.
int cVQMTrafficNetworkMap::ChooseWeightedEdge(const float weights[4], uint8 edges[4])
{
    int weighted = 0;
    float weightLeft = 0.0f;
    for (int edge = 0; edge < 4; ++edge)
    {
        weighted += IsWeightedEdge(weights, edge);
        weightLeft += weights[edge];
    }
    int zerosLeft = 4 - weighted;
    bool placed[4] = {};
    for (int position = 0; position < 4; ++position)
    {
        const int chosen = DrawWeightedEdge(weights, placed, weightLeft, zerosLeft);
        edges[position] = uint8(chosen);
        placed[chosen] = true;
        // The totals must describe just the edges still unplaced, or the next round's shares would
        // not add up to 1.
        IsWeightedEdge(weights, chosen) ? weightLeft -= weights[chosen] : --zerosLeft;
    }
    return weighted;
}

bool cVQMTrafficNetworkMap::IsWeightedEdge(const float weights[4], int edge)
{
    // Counting, drawing and the running totals all use this one test; a different limit in any of
    // them would put zerosLeft out of step.
    return weights[edge] > kMapSmallestEdgeWeight;
}

// One round over the edges not yet placed: each is taken by its share of
// the weight not yet walked past, or among the unweighted ones uniformly.
int cVQMTrafficNetworkMap::DrawWeightedEdge(const float weights[4], const bool placed[4], float weightLeft,
                                            int zerosLeft)
{
    int lastWalked = -1;
    for (int edge = 0; edge < 4; ++edge)
    {
        if (placed[edge])
            continue;
        lastWalked = edge;
        // With weights 1, 0, 3, 0 and 4 left, edge 0 is taken at 1/4; failing that, 3 is left and
        // edge 2 has a bound of 3/3, which gives it 3/4 overall. Once no weight remains, two
        // unweighted edges get 1/2 and then 1. The max avoids a division by zero when rounding has
        // used up the weight with no unweighted edge left.
        const double bound =
            weightLeft > kMapSmallestEdgeWeight ? weights[edge] / weightLeft : 1.0 / std::max(zerosLeft, 1);
        if (mRandom.RandomDoubleUniform() <= bound)
            return edge;
        // Changes only this round's copies, as both totals are passed by value; the caller adjusts
        // its own after the draw.
        IsWeightedEdge(weights, edge) ? weightLeft -= weights[edge] : --zerosLeft;
    }
    // Rounding may leave the last candidate a bound just below 1: it is
    // taken all the same.
    return lastWalked;
}
