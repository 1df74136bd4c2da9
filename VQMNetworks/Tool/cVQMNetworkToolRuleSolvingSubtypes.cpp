/*
 * Gives network edges a minor type, stored above the three major-type bits of an edge's condition
 * byte. AssignEdgeSubtypes walks a padded version of the given set and sends single-type cells to
 * the simple or the complex routine by network class. Simple networks settle diagonals that share
 * a cell with straight edges; complex ones derive a number from the cell's other edges. Both sides
 * of a shared edge get the same value, but only cells of the set are written. The key of a cell
 * that can't be settled leaves the set and goes into failed.
 */
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <bit>

// Edge minor types where a network branches, so that the tile rules can
// tell a junction from a crossing.

namespace
{
constexpr int kSimpleSubtypes = 1;
constexpr int kComplexSubtypes = 2;
constexpr uint8 kStraight = 2;
constexpr uint32 kPlainDiagonalMinor = 1;

// Dropping the minor type keeps tests on majors the same before and after a minor is written: 58
// is 7 * 8 + 2 and yields 2.
int MajorType(const cVQMTileNeighborhoodCompact& word, int edge)
{
    return word.GetEdgeCondition(edge) & 0x07;
}

bool IsDiagonal(int major)
{
    return major == 1 || major == 3;
}

// Two steps give the opposite edge and three go one back; use 3 rather than -1, since % can return
// a negative result.
int NextEdge(int edge, int steps)
{
    return (edge + steps) % 4;
}

// The single network type of a cell; false when it carries none or several.
bool SingleTypeOf(const cVQMNetworkCellInfo& cell, cIVQMNetworkManager::eNetworkType& type)
{
    const uint32 types = cell.mNetworkFlags & kNetworkMaskAllTypes;
    if (std::popcount(types) != 1)
        return false;
    type = cIVQMNetworkManager::eNetworkType(std::countr_zero(types));
    return true;
}

// A diagonal edge toward a plain diagonal cell keeps running as one; any
// other becomes a straight crossing.
void ResolveDiagonalEdge(cVQMNetworkCellInfo& cell, cIVQMNetworkManager::eNetworkType type, int edge,
                         bool towardPlainDiagonal)
{
    cVQMTileNeighborhoodCompact& word = cell.mEdges[type];
    if (towardPlainDiagonal)
        word.SetEdgeTypeMinor(edge, kPlainDiagonalMinor);
    else
        word.SetEdgeCondition(edge, kStraight);
    cell.RecomputeEdgesFromAllTypes();
}

// The minor type of a complex network's edge; 0 when it keeps none.
uint32 ComplexMinorType(const cVQMTileNeighborhoodCompact& word, int edge)
{
    const int major = MajorType(word, edge);
    const int opposite = MajorType(word, NextEdge(edge, 2));
    const int before = MajorType(word, NextEdge(edge, 3));
    const int after = MajorType(word, NextEdge(edge, 1));
    if (IsDiagonal(major))
    {
        // With major 1, for example, opposite 1 and before 3 give no minor.
        if (opposite == 0 || (opposite == major && before == 4 - major))
            return 0;
        // Major 1 looks at the following edge, major 3 at the preceding one. A straight edge or
        // the complementary diagonal there gives 2, anything else 1.
        const int side = major == 1 ? after : before;
        return side == kStraight || side + major == 4 ? 2 : 1;
    }
    if (major != kStraight)
        return 0;
    // The neighbouring edges are packed as bits. An opposite edge alone makes 1, a plain run
    // through the cell, and drops to 0; with both diagonals as well the sum is 7.
    const uint32 minor = (opposite ? 1 : 0) + (before == 1 ? 2 : 0) + (after == 3 ? 4 : 0);
    return minor < 2 ? 0 : minor;
}
} // namespace

void cVQMNetworkTool::AssignEdgeSubtypes(tSortedCellSet& cells, tSortedCellSet& failed, bool reset)
{
    tSortedCellSet padded;
    BuildPaddedNetworkSet(cells, padded, 1);
    eNetworkType type;
    // The reset needs its own pass, because the loop below also writes into neighbours and a later
    // reset would wipe what an earlier cell had just given them.
    if (reset)
        for (const uint32 key : padded)
        {
            cVQMNetworkCellInfo* cell = GetCellInfo(key);
            if (cell && SingleTypeOf(*cell, type) && cells.count(key))
            {
                cell->mEdges[type].ResetEdgeMinorTypes();
                cell->RecomputeEdgesFromAllTypes();
            }
        }
    // Walking the padded set makes it possible to erase from cells inside the loop. An erased cell
    // counts as outside the set for the keys that follow.
    for (const uint32 key : padded)
    {
        cVQMNetworkCellInfo* cell = GetCellInfo(key);
        if (!cell || !SingleTypeOf(*cell, type))
            continue;
        const bool inSet = cells.count(key) != 0;
        bool assigned = true;
        if (sNetworkTypeInfo[type].mNetworkClass == kSimpleSubtypes)
            assigned = AssignSimpleEdgeSubtypes(*cell, type, cells, inSet);
        else if (sNetworkTypeInfo[type].mNetworkClass == kComplexSubtypes)
            assigned = AssignComplexEdgeSubtypes(*cell, type, cells, inSet);
        if (!assigned)
        {
            cells.erase(key);
            failed.insert(key);
        }
    }
}

bool cVQMNetworkTool::AssignSimpleEdgeSubtypes(cVQMNetworkCellInfo& cell, eNetworkType type,
                                               const tSortedCellSet& cells, bool inSet)
{
    int straight[4], diagonal[4], straightCount = 0, diagonalCount = 0;
    cell.mEdges[type].GetStraightAndDiagonalEdges(straight, diagonal, straightCount, diagonalCount);
    if (straightCount == 0 || diagonalCount == 0)
        return true;
    bool extending[4];
    // The marks must be taken before the loop, which may turn one half of a diagonal pair
    // straight.
    MarkExtendingDiagonalEdges(cell, extending, type);
    for (int index = 0; index < diagonalCount; ++index)
    {
        const int edge = diagonal[index];
        if (extending[edge])
            continue;
        cVQMNetworkCellInfo* neighbor = NeighborCellInfo(cell, edge);
        if (!neighbor)
            continue;
        const bool plain = IsSimpleDiagonalNetwork(*neighbor, type);
        if (inSet)
        {
            if (plain && cell.mbImmovable)
                return false;
            ResolveDiagonalEdge(cell, type, edge, plain);
        }
        // Edge e here is edge e + 2 of the neighbour. A neighbour outside the set stays unchanged
        // and causes failure only if it is immovable and the diagonal would run on into it.
        if (cells.count(cVQMNetworkCellInfo::MakeKey(neighbor->mX, neighbor->mZ)))
            ResolveDiagonalEdge(*neighbor, type, NextEdge(edge, 2), plain);
        else if (plain && neighbor->mbImmovable)
            return false;
    }
    return true;
}

bool cVQMNetworkTool::DiagonalReachesPlainCell(cVQMNetworkCellInfo& cell, int edge, int value,
                                               eNetworkType type)
{
    // Each step leaves through the two edges of the diagonal in turn, so the
    // walk moves steadily away and ends at the city's border at the latest.
    cVQMNetworkCellInfo* current = &cell;
    for (;;)
    {
        cVQMNetworkCellInfo* neighbor = NeighborCellInfo(*current, edge);
        if (!neighbor)
            return false;
        if (IsSimpleDiagonalNetwork(*neighbor, type))
            return true;
        // A diagonal alternates between two adjacent edges: after edge 0 with value 3 comes edge 1
        // with value 1, then edge 0 with value 3 again. A pair that doesn't add up to 4 ends the
        // walk.
        const int next = value == 3 ? NextEdge(edge, 1) : NextEdge(edge, 3);
        const int nextValue = MajorType(neighbor->mEdges[type], next);
        if (value + nextValue != 4)
            return false;
        current = neighbor;
        edge = next;
        value = nextValue;
    }
}

void cVQMNetworkTool::MarkExtendingDiagonalEdges(cVQMNetworkCellInfo& cell, bool marks[4], eNetworkType type)
{
    std::fill(marks, marks + 4, false);
    const cVQMTileNeighborhoodCompact& word = cell.mEdges[type];
    for (int edge = 0; edge < 4; ++edge)
    {
        const int major = MajorType(word, edge);
        if (marks[edge] || !IsDiagonal(major))
            continue;
        // The pairing works from either end: edge 0 with major 1 names edge 1, and edge 1 with
        // major 3 names edge 0. Marking both edges saves walking the same pair twice.
        const int partner = NextEdge(edge, major);
        const int partnerMajor = MajorType(word, partner);
        if (major + partnerMajor == 4 && DiagonalReachesPlainCell(cell, edge, major, type) &&
            DiagonalReachesPlainCell(cell, partner, partnerMajor, type))
            marks[edge] = marks[partner] = true;
    }
}

bool cVQMNetworkTool::AssignComplexEdgeSubtypes(cVQMNetworkCellInfo& cell, eNetworkType type,
                                                const tSortedCellSet& cells, bool inSet)
{
    for (int edge = 0; edge < 4; ++edge)
    {
        const int major = MajorType(cell.mEdges[type], edge);
        const uint32 minor = major ? ComplexMinorType(cell.mEdges[type], edge) : 0;
        if (minor == 0)
            continue;
        // The major is packed in again because the whole byte is replaced: minor 6 on a straight
        // edge gives 6 * 8 + 2 = 50.
        const uint8 byte = uint8(minor * 8 + uint32(major));
        if (inSet)
        {
            if (cell.mbImmovable)
                return false;
            cell.mEdges[type].SetEdgeCondition(edge, byte);
            cell.RecomputeEdgesFromAllTypes();
        }
        cVQMNetworkCellInfo* neighbor = NeighborCellInfo(cell, edge);
        if (!neighbor)
            continue;
        if (cells.count(cVQMNetworkCellInfo::MakeKey(neighbor->mX, neighbor->mZ)))
        {
            neighbor->mEdges[type].SetEdgeCondition(NextEdge(edge, 2), byte);
            neighbor->RecomputeEdgesFromAllTypes();
        }
        else if (neighbor->mbImmovable)
            return false;
    }
    return true;
}
