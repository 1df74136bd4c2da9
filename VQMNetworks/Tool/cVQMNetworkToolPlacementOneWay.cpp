#include "VQMNetworks/Tool/cVQMNetworkTool.h"

// A new one-way road takes the direction of the one-way roads it joins, and
// pieces whose edges disagree lose the disagreeing codes.

namespace
{
uint8 OneWayCode(uint8 directions, int edge)
{
    return uint8((directions >> (2 * edge)) & 3);
}

void SetOneWayCode(uint8& directions, int edge, uint8 code)
{
    directions = uint8((directions & ~(3 << (2 * edge))) | ((code & 3) << (2 * edge)));
}

int ConnectedEdgeCount(cVQMTileNeighborhoodCompact edges)
{
    int count = 0;
    for (int edge = 0; edge < 4; ++edge)
        count += edges.HasConnectionOnEdge(edge) ? 1 : 0;
    return count;
}
} // namespace

void cVQMNetworkTool::ResolveOneWayConflicts(eNetworkType type)
{
    PropagateOneWayDirections(type);
    MakeOneWayDirectionsConsistent(type);
}

cVQMNetworkCellInfo* cVQMNetworkTool::GetNeighborCellInfo(const cVQMNetworkCellInfo& cell, int edge,
                                                          uint32& key)
{
    const int x = int(cell.mX) + nVQMNetworks::kNextX[edge];
    const int z = int(cell.mZ) + nVQMNetworks::kNextZ[edge];
    if (!IsCellInCity(x, z))
        return nullptr;
    key = cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z));
    return GetCellInfo(key);
}

// From both ends of the drag outward along chains of cells with one or two
// connections. A ring of one-way road could hand a change round for ever,
// so the walk stops after as many rounds as there are records to visit.
void cVQMNetworkTool::PropagateOneWayDirections(eNetworkType type)
{
    const int32 steps = std::min(mValidStepCount, int32(mDraggedSteps.size()));
    if (steps <= 0)
        return;
    tOneWayWork work;
    for (int32 step : {0, steps - 1})
    {
        ForEachStepCell(step,
                        [&work](const VQMPoint<uint32>& cell) {
                            work.push_back({cVQMNetworkCellInfo::MakeKey(cell.x, cell.z), -1});
                        });
        if (steps == 1)
            break;
    }
    for (size_t round = 0; !work.empty() && round <= 4 * (mWorldCache.Size() + 1); ++round)
    {
        tOneWayWork next;
        for (const auto& [key, incomingEdge] : work)
            PropagateOneWayFromCell(key, incomingEdge, type, next);
        work.swap(next);
    }
}

void cVQMNetworkTool::PropagateOneWayFromCell(uint32 key, int incomingEdge, eNetworkType type,
                                              tOneWayWork& next)
{
    cVQMNetworkCellInfo* cell = GetCellInfo(key);
    if (!cell)
        return;
    cell->mbInDrag = true;
    if (!cell->mbToBeSolved)
    {
        cell->mbToBeSolved = true;
        mCellsToSolve.insert(key);
    }
    const int connected = ConnectedEdgeCount(cell->mEdges[type]);
    if (connected < 1 || connected > 2)
        return;

    int outEdge = -1;
    uint32 outKey = 0;
    cVQMNetworkCellInfo* outCell = nullptr;
    for (int edge = 0; edge < 4; ++edge)
    {
        if (!OneWayCode(cell->mOneWayDirections, edge))
            continue;
        uint32 neighborKey = 0;
        cVQMNetworkCellInfo* neighbor = GetNeighborCellInfo(*cell, edge, neighborKey);
        if (!neighbor || neighbor->mbIntersectionPiece)
            continue;
        if (!neighbor->mbInDrag || (edge != incomingEdge && incomingEdge != -1))
        {
            outEdge = edge;
            outKey = neighborKey;
            outCell = neighbor;
        }
        else
            incomingEdge = edge;
    }
    if (incomingEdge < 0 || outEdge < 0)
        return;

    // A turn between the two edges of one side reverses the sign of the flow.
    uint8 code = OneWayCode(cell->mOneWayDirections, incomingEdge);
    if (outEdge == (incomingEdge ^ 1))
        code ^= 3;
    if (OneWayCode(cell->mOneWayDirections, outEdge) == code)
        return;
    SetOneWayCode(cell->mOneWayDirections, outEdge, code);
    const int facingEdge = (outEdge + 2) % 4;
    SetOneWayCode(outCell->mOneWayDirections, facingEdge, code);
    next.push_back({outKey, facingEdge});
}

void cVQMNetworkTool::MakeOneWayDirectionsConsistent(eNetworkType type)
{
    tCellKeySet keys = mCellsToSolve;
    while (!keys.empty())
    {
        tCellKeySet added;
        for (const uint32 key : keys)
            ClearConflictingOneWayEdges(key, type, added);
        mCellsToSolve.insert(added.begin(), added.end());
        keys.swap(added);
    }
}

// Each one-way edge says which code the edge its piece leads to should
// carry; where two edges disagree about one, that edge loses its code on
// both sides.
void cVQMNetworkTool::ClearConflictingOneWayEdges(uint32 key, eNetworkType type, tCellKeySet& added)
{
    cVQMNetworkCellInfo* cell = GetCellInfo(key);
    if (!cell)
        return;
    uint8 expected[4] = {};
    for (int edge = 0; edge < 4; ++edge)
    {
        const uint8 code = OneWayCode(cell->mOneWayDirections, edge);
        if (!code)
            continue;
        const int leadsTo = edge + (cell->mEdges[type].GetEdgeCondition(edge) & 3);
        const int slot = leadsTo % 4;
        const uint8 wanted = ((leadsTo ^ edge) & 2) ? code : uint8(code ^ 3);
        if (expected[slot] && expected[slot] != wanted)
        {
            SetOneWayCode(cell->mOneWayDirections, slot, 0);
            uint32 neighborKey = 0;
            if (cVQMNetworkCellInfo* neighbor = GetNeighborCellInfo(*cell, slot, neighborKey))
            {
                SetOneWayCode(neighbor->mOneWayDirections, (slot + 2) % 4, 0);
                if (!neighbor->mbToBeSolved)
                {
                    neighbor->mbToBeSolved = true;
                    added.insert(neighborKey);
                }
            }
        }
        expected[slot] = wanted;
    }
}
