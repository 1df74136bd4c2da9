/*
 * Collects the cells to solve, starting from the valid drag steps and the additional draws and
 * following connected edges outward for a few generations. Special pieces are filtered out only
 * after that walk. BuildPaddedNetworkSet separately widens a set by a square margin, which gives
 * the tile rules their surroundings. All lookups by position go through CellInfoAt, so positions
 * off the map come back as null.
 */
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>

// Which cells the rule solver works on: the drag, what its edges reach and
// the margins around them.

namespace
{
// On a straight road, a dragged cell at x = 10 pulls in the cells up to x = 14.
constexpr int kConnectivityGenerations = 4;
} // namespace

cVQMNetworkCellInfo* cVQMNetworkTool::CellInfoAt(int64 x, int64 z)
{
    // The signed 64-bit arguments let a neighbour of cell 0 arrive as -1 and be refused here,
    // before the cast to unsigned.
    if (x < 0 || z < 0 || x >= mCellCountX || z >= mCellCountZ)
        return nullptr;
    return GetCellInfo(cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z)));
}

cVQMNetworkCellInfo* cVQMNetworkTool::NeighborCellInfo(const cVQMNetworkCellInfo& cell, int edge)
{
    return CellInfoAt(int64(cell.mX) + nVQMNetworks::kNextX[edge],
                      int64(cell.mZ) + nVQMNetworks::kNextZ[edge]);
}

void cVQMNetworkTool::AddToCellsToSolve(cVQMNetworkCellInfo& cell, std::vector<uint32>& frontier)
{
    const uint32 key = cVQMNetworkCellInfo::MakeKey(cell.mX, cell.mZ);
    // Set, flag and frontier are updated together, so the cell is marked and its neighbours are
    // walked in the next generation.
    mCellsToSolve.insert(key);
    cell.mbToBeSolved = true;
    frontier.push_back(key);
}

void cVQMNetworkTool::BuildSetOfCellsToBeSolved()
{
    // Cells already in mCellsToSolve stay there but are not part of this frontier.
    std::vector<uint32> frontier;
    const int32 steps = std::min(mValidStepCount, int32(mDraggedSteps.size()));
    for (int32 step = 0; step < steps; ++step)
        ForEachStepCell(step,
                        [&](const VQMPoint<uint32>& dragged)
                        {
                            cVQMNetworkCellInfo* cell = CellInfoAt(dragged.x, dragged.z);
                            if (cell && !cell->mbImmovable)
                                AddToCellsToSolve(*cell, frontier);
                        });
    for (const tAdditionalDraw& draw : mAdditionalDraws)
        if (cVQMNetworkCellInfo* cell = CellInfoAt(draw.mX, draw.mZ))
            AddToCellsToSolve(*cell, frontier);

    ExpandToSolveSetBasedOnConnectivity(frontier, kConnectivityGenerations);
    // Filtering after the expansion lets the walk pass through these pieces to the network behind
    // them.
    RemoveHighwayIntersectionPiecesFromSetOfCellsToBeSolved(mCellsToSolve);
    RemoveTunnelPiecesFromSetOfCellsToBeSolved(mCellsToSolve);
    RemoveBridgePiecesFromSetOfCellsToBeSolved(mCellsToSolve);
}

void cVQMNetworkTool::ExpandToSolveSetBasedOnConnectivity(std::vector<uint32>& frontier, int generations)
{
    // Cells of earlier generations have no neighbour left to add, so only
    // the newest generation is walked.
    std::vector<uint32> next;
    for (int generation = 0; generation < generations && !frontier.empty(); ++generation)
    {
        next.clear();
        for (const uint32 key : frontier)
        {
            const cVQMNetworkCellInfo* cell = GetCellInfo(key);
            if (!cell)
                continue;
            for (int edge = 0; edge < 4; ++edge)
            {
                if (!cell->mAllEdges.HasConnectionOnEdge(edge))
                    continue;
                // Immovable and tunnel cells end the walk in their direction. The set lookup keeps
                // loops in the network from adding a cell twice.
                cVQMNetworkCellInfo* neighbor = NeighborCellInfo(*cell, edge);
                if (neighbor && !neighbor->mbImmovable && !neighbor->mbInTunnel &&
                    !mCellsToSolve.count(cVQMNetworkCellInfo::MakeKey(neighbor->mX, neighbor->mZ)))
                    AddToCellsToSolve(*neighbor, next);
            }
        }
        frontier.swap(next);
    }
}

void cVQMNetworkTool::BuildPaddedNetworkSet(const tSortedCellSet& in, tSortedCellSet& out, int pad)
{
    // The squares overlap a lot: each cell is looked at once, and the cells
    // go into the ordered set already in order.
    tCellKeySet seen;
    seen.reserve(in.size() * 4);
    std::vector<uint32> padded;
    for (const uint32 key : in)
    {
        VQMRect<uint32> square;
        GetPaddedRectAroundCell(cVQMNetworkCellInfo::KeyX(key), cVQMNetworkCellInfo::KeyZ(key), square,
                                uint32(pad));
        // The bounds are inclusive, so a pad of 2 away from the map border looks at 5 by 5 cells.
        for (uint32 z = square.z1; z <= square.z2; ++z)
            for (uint32 x = square.x1; x <= square.x2; ++x)
            {
                const uint32 candidate = cVQMNetworkCellInfo::MakeKey(x, z);
                if (!seen.insert(candidate).second)
                    continue;
                const cVQMNetworkCellInfo* cell = CellInfoAt(x, z);
                // An immovable cell is left out of the margin but kept if the input set names it.
                if (cell && (!cell->mbImmovable || in.count(candidate)))
                    padded.push_back(candidate);
            }
    }
    // The end hint used below saves a search only when each key is larger than the one before.
    std::sort(padded.begin(), padded.end());
    for (const uint32 key : padded)
        out.insert(out.end(), key);
}
