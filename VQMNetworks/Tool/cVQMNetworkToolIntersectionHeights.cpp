/*
 * Turns the height picture of each junction rule into constraints for the vertex height solver.
 * For each cell a placed intersection owns, the four corners are entered with their present
 * heights, then a pattern code is looked up at the cell's place in the picture and its equal,
 * sloping and straight corners are added as constraints.
 */
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <array>

// The height patterns that junction rules draw for their cells: which
// corners share a height, which slope and which lie on one line.

namespace
{
struct tCornerPair
{
    int8 mA = -1;
    int8 mB = -1;
};
struct tCornerSlope
{
    int8 mA = -1;
    int8 mB = -1;
    bool mbDiagonal = false;
};
struct tCornerLine
{
    int8 mA = -1;
    int8 mMiddle = -1;
    int8 mC = -1;
};
// Entries are corner numbers 0 to 3 of one cell, and a negative mA marks an unused slot. Pattern
// 5, for example, keeps corners 0 and 2 level, bounds the diagonal slope from 1 to 3 and puts 1, 0
// and 3 on one line.
struct tHeightPattern
{
    std::array<tCornerPair, 3> mEqual;
    std::array<tCornerSlope, 4> mSlopes;
    tCornerLine mLine;
};

// By pattern code: 1 and 2 tilt along one axis, 3 to 6 along a diagonal
// (5 and 6 keep a straight crease), 7 is level and 8 only bounds slopes.
const std::array<tHeightPattern, 9> kHeightPatterns = {{
    {},
    {{{{0, 1}, {2, 3}}}, {{{0, 3, false}, {1, 2, false}}}, {}},
    {{{{0, 3}, {1, 2}}}, {{{0, 1, false}, {3, 2, false}}}, {}},
    {{{{0, 2}}}, {{{1, 3, true}}}, {}},
    {{{{1, 3}}}, {{{0, 2, true}}}, {}},
    {{{{0, 2}}}, {{{1, 3, true}}}, {1, 0, 3}},
    {{{{1, 3}}}, {{{0, 2, true}}}, {0, 1, 2}},
    {{{{0, 1}, {1, 2}, {2, 3}}}, {}, {}},
    {{}, {{{0, 1, false}, {0, 3, false}, {1, 2, false}, {3, 2, false}}}, {}},
}};

// 0 for a position outside the rule's height picture.
uint8 HeightPatternCode(const nVQMNetworks::cIntRule& rule, int dx, int dz)
{
    const int column = rule.mConstraintOriginX + dx;
    const int row = rule.mConstraintOriginZ + dz;
    // The column needs its own upper limit, or it would run on into the next row; a row past the
    // end is caught by the size test.
    if (column < 0 || row < 0 || column >= rule.mConstraintWidth)
        return 0;
    // Rows are stored one after another: width 3, column 2 and row 1 give index 5.
    const size_t index = size_t(row) * size_t(rule.mConstraintWidth) + size_t(column);
    return index < rule.mConstraintMap.size() ? rule.mConstraintMap[index] : 0;
}

// Translates the pattern's corner numbers into vertex indices, so cells that share a vertex
// constrain the same height.
void ApplyHeightPattern(cVQMVertexHtConstraintSatisfier& satisfier, const tHeightPattern& pattern,
                        const int corners[4], float slopeRise, float diagonalSlopeRise)
{
    for (const tCornerPair& pair : pattern.mEqual)
        if (pair.mA >= 0)
            satisfier.InsertEqualityConstraint(corners[pair.mA], corners[pair.mB]);
    for (const tCornerSlope& slope : pattern.mSlopes)
        if (slope.mA >= 0)
            satisfier.InsertSlopeConstraint(corners[slope.mA], corners[slope.mB],
                                            slope.mbDiagonal ? diagonalSlopeRise : slopeRise);
    if (pattern.mLine.mA >= 0)
        satisfier.InsertSmoothnessConstraint(corners[pattern.mLine.mA], corners[pattern.mLine.mMiddle],
                                             corners[pattern.mLine.mC], 0.0f);
}
} // namespace

void cVQMNetworkTool::InsertIntersectionConstraints(cVQMVertexHtConstraintSatisfier& satisfier)
{
    for (const tIntersection& intersection : mIntersections)
    {
        const auto found = sIntersectionRules.find(intersection.mRuleId);
        if (found == sIntersectionRules.end())
            continue;
        const nVQMNetworks::cIntRule& rule = found->second;
        for (const VQMPoint<int>& offset : rule.mOwnedCells)
        {
            const int x = intersection.mX + offset.x, z = intersection.mZ + offset.z;
            // Tested while the coordinates are signed, since a negative one would wrap when cast
            // for the key.
            if (!IsCellInCity(x, z))
                continue;
            const cVQMNetworkCellInfo* cell = GetCellInfo(cVQMNetworkCellInfo::MakeKey(uint32(x), uint32(z)));
            if (!cell)
                continue;
            int corners[4];
            for (int corner = 0; corner < 4; ++corner)
            {
                corners[corner] = int(cell->mVertexIndices[corner]);
                // Corners are entered before any constraint names them, and also for cells whose
                // code is 0 and adds none.
                satisfier.AddVertexToSolve(corners[corner], cell->mHeights[corner]);
            }
            const uint8 code = HeightPatternCode(rule, offset.x, offset.z);
            // A code beyond the table adds no constraints, just like code 0.
            if (code < kHeightPatterns.size())
                ApplyHeightPattern(satisfier, kHeightPatterns[code], corners, mpTypeInfo->mSlopeRise,
                                   mpTypeInfo->mDiagonalSlopeRise);
        }
    }
}
