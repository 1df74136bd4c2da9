/*
 * Turns a raw list of edge connection changes into a replay plan. PlanChanges drops the superseded
 * changes, sorts the rest along the edges and then marks the wide additions by counting them, so
 * the count only pairs neighbouring cells because the sorting came first.
 */
#include "VQM000App/Region/VQMConnectionChanges.h"

#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <algorithm>
#include <limits>
#include <set>
#include <tuple>

namespace nVQMConnectionChanges
{
namespace
{
constexpr uint32 kHighway = 3;
constexpr uint32 kAvenue = 8;
constexpr uint32 kGroundHighway = 12;

// Keeps the last change of each connection cell, whatever it does, in the
// order of the list.
std::vector<tChange> LastChangePerCell(const std::vector<tChange>& changes)
{
    std::set<std::tuple<uint32, int32, int32>> seen;
    std::vector<tChange> kept;
    // Walking from the back, the first change met for a type and cell is the latest: an add
    // followed by a removal leaves the removal.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change)
        if (seen.emplace(change->mType, change->mX, change->mZ).second)
            kept.push_back(*change);
    std::reverse(kept.begin(), kept.end());
    return kept;
}
} // namespace

int CellCountOf(int32 tiles)
{
    const int64 cells = int64(tiles) * cVQMNeighborsSimulator::kCellsPerTile;
    return int(std::clamp<int64>(cells, 0, std::numeric_limits<int>::max()));
}

int EdgeOf(const tChange& change, int cellsX)
{
    // The order of the tests settles the corners: a cell at -1, -1 counts as west.
    if (change.mX < 0)
        return 0;
    if (change.mZ < 0)
        return 1;
    if (change.mX >= cellsX)
        return 2;
    return 3;
}

bool OrderAlongEdge(const tChange& first, const tChange& second, int cellsX)
{
    const int firstEdge = EdgeOf(first, cellsX);
    const int secondEdge = EdgeOf(second, cellsX);
    if (firstEdge != secondEdge)
        return firstEdge < secondEdge;
    if (first.mX != second.mX)
        return first.mX < second.mX;
    return first.mZ < second.mZ;
}

bool IsWideType(uint32 type)
{
    return type == kHighway || type == kAvenue || type == kGroundHighway;
}

std::vector<tPlannedChange> PlanChanges(const std::vector<tChange>& changes, int cellsX, int cellsZ,
                                        bool symmetric)
{
    std::vector<tChange> kept = LastChangePerCell(changes);
    // Different types in one cell compare equal, and the stable sort keeps them in list order.
    std::stable_sort(kept.begin(), kept.end(),
                     [cellsX](const tChange& first, const tChange& second)
                     { return OrderAlongEdge(first, second, cellsX); });
    std::vector<tPlannedChange> planned;
    planned.reserve(kept.size());
    int wideAdds = 0;
    for (const tChange& change : kept)
    {
        tPlannedChange& plan = planned.emplace_back(tPlannedChange{change});
        if (!change.mbAdd || !IsWideType(change.mType))
            continue;
        const bool even = ++wideAdds % 2 == 0;
        const bool outward = change.mX >= 0 && change.mZ < cellsZ;
        plan.draw = even;
        // Without symmetry, the first cell of a pair gets false on the north and east edges and
        // true on the others, and the second the opposite; symmetry swaps them all.
        plan.side = (even != outward) != !symmetric;
    }
    return planned;
}
} // namespace nVQMConnectionChanges
