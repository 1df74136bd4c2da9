#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <bit>

// Cells where several network types meet: a type whose edges another one
// already covers gives way, and two types that stay are solved from the
// two-type tables.

namespace
{
using eType = cIVQMNetworkManager::eNetworkType;

// Raised types never merge into the ground-level ones, nor they into them.
constexpr uint32 kSeparateClassMask = kNetworkMaskRaised;
// Two-way types: no one-way direction survives on their edges.
constexpr uint32 kTwoWayTypesMask = 0x0849;
constexpr int kFewestCoveringCandidates = 3;

bool YieldsTo(int type, int other, int preferredType)
{
    const uint32 priority = nVQMNetworks::kNetworkMultitypePriority[type];
    const uint32 otherPriority = nVQMNetworks::kNetworkMultitypePriority[other];
    return priority < otherPriority ||
           (priority == otherPriority && other == preferredType && type != preferredType);
}

bool InSameMergeClass(int type, int other)
{
    return bool(kFlagForNetworkType[type] & kSeparateClassMask) ==
           bool(kFlagForNetworkType[other] & kSeparateClassMask);
}

// On every edge where inner connects, outer crosses the same way.
bool CrossesAlike(cVQMTileNeighborhoodCompact inner, cVQMTileNeighborhoodCompact outer)
{
    for (int edge = 0; edge < 4; ++edge)
    {
        const uint8 crossing = inner.GetEdgeCondition(edge) & 0x03;
        if (crossing && crossing != (outer.GetEdgeCondition(edge) & 0x03))
            return false;
    }
    return true;
}

// The two one-way bits of every edge in the 4-bit edge mask.
uint8 OneWayBitsOfEdges(uint32 edges)
{
    uint8 bits = 0;
    for (int edge = 0; edge < 4; ++edge)
        if (edges & (1u << edge))
            bits |= uint8(0x03 << (2 * edge));
    return bits;
}

uint32 ConnectedEdges(cVQMTileNeighborhoodCompact word)
{
    return nVQMNetworks::EdgeMask(word.GetWord(), 0x03);
}

void RemoveType(cVQMNetworkCellInfo& cell, int type)
{
    cell.mNetworkFlags &= ~kFlagForNetworkType[type];
    cell.mEdges[type] = cVQMTileNeighborhoodCompact();
    cell.RecomputeEdgesFromAllTypes();
    if (type == cIVQMNetworkManager::kOneWayRoad)
        cell.mOneWayDirections = 0;
}

// The lowest types of the cell, at most three.
int LowestTypes(const cVQMNetworkCellInfo& cell, int (&types)[kFewestCoveringCandidates])
{
    int count = 0;
    for (uint32 bits = cell.mNetworkFlags & kNetworkMaskAllTypes; bits && count < kFewestCoveringCandidates;
         bits &= bits - 1)
        types[count++] = std::countr_zero(bits);
    return count;
}

// Drops the edges of the lower type that the higher one already crosses.
void TrimCoveredEdges(cVQMNetworkCellInfo& cell, int kept, int trimmed)
{
    cVQMTileNeighborhoodCompact& word = cell.mEdges[trimmed];
    for (int edge = 0; edge < 4; ++edge)
    {
        const uint8 crossing = word.GetEdgeCondition(edge) & 0x03;
        if (crossing && crossing == (cell.mEdges[kept].GetEdgeCondition(edge) & 0x03))
            word.SetEdgeCondition(edge, 0);
    }
    cell.RecomputeEdgesFromAllTypes();
    if (trimmed == cIVQMNetworkManager::kOneWayRoad)
        cell.mOneWayDirections &= OneWayBitsOfEdges(ConnectedEdges(word));
}

void ClearTwoWayDirections(cVQMNetworkCellInfo& cell)
{
    uint32 twoWayEdges = 0;
    for (uint32 bits = kTwoWayTypesMask; bits; bits &= bits - 1)
        twoWayEdges |= ConnectedEdges(cell.mEdges[std::countr_zero(bits)]);
    cell.mOneWayDirections &= uint8(~OneWayBitsOfEdges(twoWayEdges));
}
} // namespace

void cVQMNetworkTool::SolveMultiTypeIntersections(const tCellKeySet& cells, std::vector<uint32>& solved,
                                                  int preferredType)
{
    const tSortedCellSet ordered(cells.begin(), cells.end());
    for (const uint32 key : ordered)
        if (cVQMNetworkCellInfo* cell = GetCellInfo(key))
            SolveMultiTypeCell(*cell, solved, preferredType);
}

void cVQMNetworkTool::SolveMultiTypeCell(cVQMNetworkCellInfo& cell, std::vector<uint32>& solved,
                                         int preferredType)
{
    for (;;)
    {
        const int typeCount = std::popcount(cell.mNetworkFlags & kNetworkMaskAllTypes);
        if (typeCount == 2)
            SolveTwoTypeCell(cell, solved, preferredType);
        if (typeCount < 3 || !RemoveCoveredType(cell, preferredType))
            return;
    }
}

bool cVQMNetworkTool::RemoveCoveredType(cVQMNetworkCellInfo& cell, int preferredType)
{
    int types[kFewestCoveringCandidates];
    const int count = LowestTypes(cell, types);
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j)
        {
            const int type = types[i], other = types[j];
            if (YieldsTo(type, other, preferredType) && InSameMergeClass(type, other) &&
                CrossesAlike(cell.mEdges[type], cell.mEdges[other]))
            {
                RemoveType(cell, type);
                return true;
            }
        }
    return false;
}

void cVQMNetworkTool::SolveTwoTypeCell(cVQMNetworkCellInfo& cell, std::vector<uint32>& solved,
                                       int preferredType)
{
    if (cell.mbConnectionNode)
        return;
    const uint32 flagsBefore = cell.mNetworkFlags;
    int types[kFewestCoveringCandidates];
    LowestTypes(cell, types);
    const int lower = types[0], upper = types[1];
    const int kept = YieldsTo(lower, upper, preferredType) ? upper : lower;
    const int other = kept == upper ? lower : upper;

    if (CrossesAlike(cell.mEdges[other], cell.mEdges[kept]))
    {
        // Its edges are all the kept type's: the cell becomes a plain cell of
        // that type when the data allows the takeover.
        if (sNetworkTypeInfo[kept].mAllowedOverrides & kFlagForNetworkType[other])
            RemoveType(cell, other);
        return;
    }
    if (InSameMergeClass(kept, other))
        TrimCoveredEdges(cell, kept, other);
    ClearTwoWayDirections(cell);

    const auto table = sAllMixedTypeSolutions.find({lower, upper});
    if (table == sAllMixedTypeSolutions.end())
        return;
    const auto found = table->second.find({cell.mEdges[lower].GetWord(), cell.mEdges[upper].GetWord()});
    if (found == table->second.end())
        return;
    const uint32 key = cVQMNetworkCellInfo::MakeKey(cell.mX, cell.mZ);
    AppendSolvedCell(mSolvedCells, {found->second.mPieceID, found->second.mRotFlip, key});
    solved.push_back(key);
    mPotentialIntersections.push_back({int32(cell.mX), int32(cell.mZ), flagsBefore});
}
