/*
 * Checks how an intersection rule is turned, mirrored and moved, and how it is tested against the
 * cells of a city. The transform tests start from a lopsided rule and compare either its full
 * description or single fields with values worked out by hand. The city tests put network records
 * into the tool's cells, then ask Test for a verdict or let DoAutoComplete list the draws that are
 * lacking. Rule cells are relative to the rule's origin, and the position passed to these calls
 * says where in the city that origin lies.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Rules/cVQMTileEvaluator.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMNetworks/tests/Rules/IntRuleDescription.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <list>
#include <set>
#include <utility>

namespace
{
using nVQMNetworks::cIntRule;
using eType = cIVQMNetworkManager::eNetworkType;

// A junction with every kind of field: an owned highway cell a, a check
// road cell b, two cells to build on, a height picture, pieces, a handle.
cIntRule RichRule()
{
    // The check types are set up before the pictures are parsed, and the pictures name them by
    // their tags a and b.
    cIntRule rule;
    rule.mCheckTypes['a'].mTypes[0] = cIVQMNetworkManager::kHighway;
    // The four edge bytes differ from one another, so a byte that ends up on the wrong edge shows.
    // The mask has a pattern of its own to reveal whether it moves along with the edges.
    rule.mCheckTypes['a'].mEdges[0] = 0x00020103;
    rule.mCheckTypes['a'].mMasks[0] = 0x00FF00FF;
    cIntRule::CheckType& b = rule.mCheckTypes['b'];
    b.mTypes[0] = cIVQMNetworkManager::kRoad;
    b.mEdges[0] = 0x01000302;
    b.mbOwned = false;
    rule.ParseCellsFromASCIIArt({cJXString("..+."), cJXString("<a++b"), cJXString(".^...")});
    rule.ParseConstraintsFromASCIIArt({cJXString("..|"), cJXString("<-/F"), cJXString(".^X#")});
    // The two pieces differ in ID, rotation, flip and position, so a field that is skipped or
    // mixed up shows in the description.
    rule.mPieces.push_back({0x100, 1, 0, 3.0f, -5.0f});
    rule.mPieces.push_back({0x101, 2, 1, -1.0f, 2.0f});
    rule.mHandleOffsetX = 1;
    rule.mHandleOffsetZ = -2;
    rule.mOneWayDir = 1;
    return rule;
}

// One turn takes (x, z) to (-z, x), so (2, 1) becomes (-1, 2). The mask brings the count into 0 to
// 3, which makes 4 no turn at all and -1 three turns.
VQMPoint<int> Turned(VQMPoint<int> cell, int turns)
{
    for (int i = 0; i < (turns & 3); ++i)
        cell = {-cell.z, cell.x};
    return cell;
}

uint8 ConstraintAt(const cIntRule& rule, VQMPoint<int> cell)
{
    // Adding the origin turns a rule cell into a column and row of the picture, which is stored
    // row by row. With origin (1, 1) and width 4, cell (1, 0) is entry 1 * 4 + 2 = 6. The lookup
    // checks the index against the whole map only, so the column has to lie within the width.
    const int x = cell.x + rule.mConstraintOriginX, z = cell.z + rule.mConstraintOriginZ;
    return rule.mConstraintMap.at(size_t(z) * size_t(rule.mConstraintWidth) + size_t(x));
}

TEST(IntersectionRuleTransformTest, FourQuarterTurnsAndTwoMirrorsChangeNothing)
{
    const cIntRule rule = RichRule();
    cIntRule turned = rule;
    turned.Rotate(4);
    EXPECT_EQ(DescribeIntRule(turned), DescribeIntRule(rule));
    // Negative counts turn the other way, and a full circle must restore the order of the lists
    // too, since the description keeps it.
    turned.Rotate(-4);
    EXPECT_EQ(DescribeIntRule(turned), DescribeIntRule(rule));
    cIntRule once = rule, five = rule;
    once.Rotate(1);
    five.Rotate(5);
    EXPECT_EQ(DescribeIntRule(five), DescribeIntRule(once));
    once.Rotate(3);
    EXPECT_EQ(DescribeIntRule(once), DescribeIntRule(rule));
    cIntRule mirrored = rule;
    mirrored.Transpose();
    // Without this check a mirror that did nothing would pass the comparison after the second
    // mirror.
    EXPECT_NE(DescribeIntRule(mirrored), DescribeIntRule(rule));
    mirrored.Transpose();
    EXPECT_EQ(DescribeIntRule(mirrored), DescribeIntRule(rule));
}

// The tile and height code found at each owned cell move with the cell.
TEST(IntersectionRuleTransformTest, TilesAndHeightCodesFollowTheirCells)
{
    const cIntRule rule = RichRule();
    // Indexed by the code before the transform. A quarter turn swaps 1 with 2, 3 with 4 and 5 with
    // 6, while the mirror swaps just 1 with 2. The other codes stay.
    constexpr uint8 kQuarterTurnCode[9] = {0, 2, 1, 4, 3, 6, 5, 7, 8};
    constexpr uint8 kMirrorCode[9] = {0, 2, 1, 3, 4, 5, 6, 7, 8};
    for (int turns = 1; turns < 4; ++turns)
    {
        SCOPED_TRACE(turns);
        cIntRule turned = rule;
        turned.Rotate(turns);
        for (const VQMPoint<int>& cell : rule.mOwnedCells)
        {
            const VQMPoint<int> moved = Turned(cell, turns);
            // Stops the test before the lines below dereference a missing tile.
            ASSERT_NE(turned.GetTileInfo(moved.x, moved.z), nullptr);
            EXPECT_EQ(turned.GetTileInfo(moved.x, moved.z)->mTileOffset,
                      rule.GetTileInfo(cell.x, cell.z)->mTileOffset);
            const uint8 code = ConstraintAt(rule, cell);
            // The quarter-turn table is its own inverse: two turns restore the code, and three
            // have the same effect as one.
            EXPECT_EQ(ConstraintAt(turned, moved), turns % 2 ? kQuarterTurnCode[code] : code);
            EXPECT_TRUE(turned.mMinX <= moved.x && moved.x <= turned.mMaxX);
            EXPECT_TRUE(turned.mMinZ <= moved.z && moved.z <= turned.mMaxZ);
        }
    }
    cIntRule mirrored = rule;
    mirrored.Transpose();
    for (const VQMPoint<int>& cell : rule.mOwnedCells)
    {
        // The mirror exchanges x and z, so what was at (x, z) is looked up at (z, x).
        ASSERT_NE(mirrored.GetTileInfo(cell.z, cell.x), nullptr);
        EXPECT_EQ(mirrored.GetTileInfo(cell.z, cell.x)->mTileOffset,
                  rule.GetTileInfo(cell.x, cell.z)->mTileOffset);
        EXPECT_EQ(ConstraintAt(mirrored, {cell.z, cell.x}), kMirrorCode[ConstraintAt(rule, cell)]);
    }
}

TEST(IntersectionRuleTransformTest, BoxesEdgesPiecesAndDirections)
{
    cIntRule wide;
    // The lower z bound keeps its default of 0, so the box spans x from -1 to 2 and z from 0 to 1.
    wide.mMinX = -1;
    wide.mMaxX = 2;
    wide.mMaxZ = 1;
    cIntRule quarter = wide, half = wide;
    quarter.Rotate(1);
    half.Rotate(2);
    // Under (x, z) to (-z, x) the z range 0 to 1 becomes x from -1 to 0. The bounds have to trade
    // places as their signs change, or the minimum would end up above the maximum.
    EXPECT_EQ(std::vector<int>({quarter.mMinX, quarter.mMinZ, quarter.mMaxX, quarter.mMaxZ}),
              std::vector<int>({-1, -1, 0, 2}));
    EXPECT_EQ(std::vector<int>({half.mMinX, half.mMinZ, half.mMaxX, half.mMaxZ}),
              std::vector<int>({-2, -1, 1, 0}));

    // These pairs follow 6 minus the direction, modulo 8: 0 gives 6, 1 gives 5, and 7 gives -1,
    // which is 7 again. Directions 3 and 7 lie on the mirror's axis and stay.
    const std::pair<uint8, uint8> mirroredDirections[] = {{0, 6}, {2, 4}, {3, 3}, {7, 7}, {1, 5}};
    for (const auto& [before, after] : mirroredDirections)
    {
        cIntRule rule;
        rule.mOneWayDir = before;
        rule.Transpose();
        EXPECT_EQ(rule.mOneWayDir, after) << int(before);
    }

    cIntRule pieces;
    pieces.mPieces.push_back({1, 1, 0, 0, 0});
    cIntRule mirrored = pieces, turnedThenMirrored = pieces;
    mirrored.Transpose();
    EXPECT_EQ(std::make_pair(mirrored.mPieces[0].mRotation, mirrored.mPieces[0].mFlip),
              (std::pair<uint8, uint8>(2, 1)));
    // The quarter turn made before the mirror adds one to the final rotation, 3 instead of 2, and
    // the flip is set either way.
    turnedThenMirrored.Rotate(1);
    turnedThenMirrored.Transpose();
    EXPECT_EQ(std::make_pair(turnedThenMirrored.mPieces[0].mRotation, turnedThenMirrored.mPieces[0].mFlip),
              (std::pair<uint8, uint8>(3, 1)));

    // Edge bytes move to the turned edges; a mirror swaps edges 0 and 1, 2
    // and 3, and the diagonal values 1 and 3.
    const cIntRule rule = RichRule();
    cIntRule turned = rule;
    turned.Rotate(1);
    // A quarter turn moves each byte up one edge and the top byte round to the bottom: 0x00020103
    // becomes 0x02010300. The values themselves do not change, and the mask moves in the same way.
    EXPECT_EQ(turned.mCheckTypes['a'].mEdges[0], 0x02010300u);
    EXPECT_EQ(turned.mCheckTypes['a'].mMasks[0], 0xFF00FF00u);
    cIntRule flipped = rule;
    flipped.Transpose();
    // Swapping the bytes in pairs turns 0x00020103 into 0x02000301, and exchanging the values 1
    // and 3 then gives 0x02000103. The mask has its bytes swapped but no values exchanged.
    EXPECT_EQ(flipped.mCheckTypes['a'].mEdges[0], 0x02000103u);
    EXPECT_EQ(flipped.mCheckTypes['a'].mMasks[0], 0xFF00FF00u);
    EXPECT_EQ(flipped.mCheckTypes['b'].mEdges[0], 0x00030201u);
}

TEST(IntersectionRuleTransformTest, TranslationMovesCellsHandleAndBox)
{
    cIntRule rule = RichRule();
    const cIntRule before = rule;
    rule.Translate(2, -3);
    EXPECT_EQ(rule.mOwnedCells[0], (VQMPoint<int>{before.mOwnedCells[0].x + 2, before.mOwnedCells[0].z - 3}));
    EXPECT_EQ(rule.mCheckCells[1].mX, before.mCheckCells[1].mX + 2);
    EXPECT_EQ(rule.mMinX, before.mMinX + 2);
    EXPECT_EQ(rule.mMaxZ, before.mMaxZ - 3);
    EXPECT_EQ(rule.mHandleOffsetX, 3);
    // The origin moves against the cells: it is added to a cell to find its picture entry, so
    // cells that go 3 down in z need an origin 3 higher to reach the same entry.
    EXPECT_EQ(rule.mConstraintOriginZ, before.mConstraintOriginZ + 3);
    EXPECT_FLOAT_EQ(rule.mPieces[0].mX, 5.0f);
    // The tile found at the moved position must be the one the cell had before, so the tile lookup
    // has to follow the box.
    EXPECT_EQ(rule.GetTileInfo(before.mOwnedCells[0].x + 2, before.mOwnedCells[0].z - 3)->mTileOffset,
              before.GetTileInfo(before.mOwnedCells[0].x, before.mOwnedCells[0].z)->mTileOffset);
}

TEST(IntersectionRuleTransformTest, FitToTheCity)
{
    cIntRule rule;
    rule.mMinX = -1;
    rule.mMaxX = 2;
    rule.mMaxZ = 1;
    // In a city of 64 by 64 cells the last index is 63. At x = 61 the box reaches 61 + 2 = 63 and
    // fits, while at 62 it reaches 64. At x = 0 its left side falls on -1, so 1 is the lowest x
    // that fits.
    const std::tuple<int, int, bool> cases[] = {{0, 0, false},  {62, 0, false},  {1, 0, true},
                                                {61, 62, true}, {61, 63, false}, {1, -1, false}};
    for (const auto& [x, z, fits] : cases)
        EXPECT_EQ(rule.IsWithinBounds(x, z, 64, 64), fits) << x << ',' << z;
}

class cFloodedTerrain : public cHeightTerrain
{
public:
    // A cell is wet only if the test has put it into the set, whatever the base terrain holds.
    bool CellHasWater(uint32 x, uint32 z) const override { return mWater.count({x, z}) != 0; }
    std::set<std::pair<uint32, uint32>> mWater;
};

class IntersectionRuleCityTest : public NetworkToolFixture
{
protected:
    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        // Set after the base SetUp, so that this terrain is the one in force while the test runs.
        WL::spTerrain = &mWaterTerrain;
    }

    // A rule with one check cell of tag 'a' at (dx, 0).
    static cIntRule CheckRule(const cIntRule::CheckType& type, int dx = 0)
    {
        cIntRule rule;
        rule.mCheckTypes['a'] = type;
        rule.mCheckCells.push_back({dx, 0, 'a'});
        return rule;
    }
    // Fills only the first of the type's network slots. Cells are owned unless the caller says
    // otherwise, and ownership decides several verdicts below.
    static cIntRule::CheckType Type(eType network, uint32 edges, bool owned = true)
    {
        cIntRule::CheckType type;
        type.mTypes[0] = int8(network);
        type.mEdges[0] = edges;
        type.mbOwned = owned;
        return type;
    }
    cVQMNetworkCellInfo& Cell(uint32 x, uint32 z, eType network, uint32 edges, uint32 moreFlags = 0)
    {
        // The extra flags add another network to the cell without giving it edges. The record is
        // returned so that a test can mark it further, which the tests do before adding the next
        // cell.
        cVQMNetworkCellInfo& cell = mTool->AddCell(x, z, kFlagForNetworkType[network] | moreFlags, false);
        cell.mEdges[network].SetWord(edges);
        return cell;
    }

    cFloodedTerrain mWaterTerrain;
};

TEST_F(IntersectionRuleCityTest, CheckCellsAskForTheirNetworksEdgesAndDirections)
{
    Cell(1, 1, cIVQMNetworkManager::kRoad, 0x00020002);
    Cell(2, 1, cIVQMNetworkManager::kRoad, 0x00020002, kFlagForNetworkType[cIVQMNetworkManager::kRail]);
    cVQMNetworkCellInfo& oneWay = Cell(3, 1, cIVQMNetworkManager::kOneWayRoad, 0x00010001);
    oneWay.mOneWayDirections = 0x11;
    cVQMNetworkCellInfo& immovable = Cell(4, 1, cIVQMNetworkManager::kRoad, 0x00020002);
    immovable.mbImmovable = true;
    cVQMNetworkCellInfo& junction = Cell(5, 1, cIVQMNetworkManager::kRoad, 0x00020002);
    junction.mbIntersectionPiece = true;

    const cIntRule::CheckType road = Type(cIVQMNetworkManager::kRoad, 0x00020002);
    cIntRule::CheckType multi = road;
    multi.mbMultiOK = true;
    cIntRule::CheckType anyNetwork;
    cIntRule::CheckType optional = Type(cIVQMNetworkManager::kRail, 0);
    optional.mbOptional = true;
    const cIntRule::CheckType oneWayCheck = Type(cIVQMNetworkManager::kOneWayRoad, 0x00010001, false);
    // The check lists an edge on one side only, and its mask limits the comparison to that lowest
    // byte. The cell's other edge, in the third byte, is then ignored.
    cIntRule::CheckType looseRoad = Type(cIVQMNetworkManager::kRoad, 0x00000002);
    looseRoad.mMasks[0] = 0x000000FF;
    struct tCase
    {
        const char* mWhat;
        cIntRule::CheckType mType;
        int mX;
        int mOneWayDir;
        // In these cases 0 means that the rule fits. A cell without a record, wrong edges or
        // traffic the other way gives 2. A lacking or unwanted network, an immovable owned cell or
        // a junction that may not be replaced gives 1.
        int mExpected;
    };
    const tCase cases[] = {
        {"matching road", road, 1, 0, 0},
        {"no record", road, 0, 0, 2},
        {"wrong edges", Type(cIVQMNetworkManager::kRoad, 0x02000200), 1, 0, 2},
        {"edges outside the mask", looseRoad, 1, 0, 0},
        {"missing network", Type(cIVQMNetworkManager::kHighway, 0x00020002), 1, 0, 1},
        {"another network too", road, 2, 0, 1},
        {"another network allowed", multi, 2, 0, 0},
        {"no types refuse networks", anyNetwork, 1, 0, 1},
        {"optional skipped", optional, 0, 0, 0},
        {"one-way along +x", oneWayCheck, 3, 4, 0},
        {"one-way against", oneWayCheck, 3, 0, 2},
        {"immovable owned cell", road, 4, 0, 1},
        {"junction without replacement", road, 5, 0, 1},
    };
    for (const tCase& c : cases)
    {
        cIntRule rule = CheckRule(c.mType);
        rule.mOneWayDir = uint8(c.mOneWayDir);
        EXPECT_EQ(rule.Test(c.mX, 1, mTool), c.mExpected) << c.mWhat;
    }
    cIntRule replacement = CheckRule(road);
    // The junction cell has no occupant here, so there is no origin to compare and the replacement
    // flag alone admits it.
    replacement.mbReplacement = true;
    EXPECT_EQ(replacement.Test(5, 1, mTool), 0) << "a junction cell the rule may replace";
}

// A piece of a junction whose origin lies at (2, 3).
class cJunctionPiece : public cFilterTestPiece
{
public:
    cJunctionPiece()
        : cFilterTestPiece(kFlagForNetworkType[cIVQMNetworkManager::kRoad] | kNetworkFlagIntersectionPart)
    {
    }
    bool GetComplexPieceOrigin(int& x, int& z) override
    {
        // Fixed answer that the replace offsets in the test below are measured against.
        x = 2;
        z = 3;
        return true;
    }
};

TEST_F(IntersectionRuleCityTest, AReplacementMustMatchTheJunctionItReplaces)
{
    cJunctionPiece piece;
    Cell(4, 1, cIVQMNetworkManager::kRoad, 0x00020002).mpOccupant = &piece;
    cIntRule rule = CheckRule(Type(cIVQMNetworkManager::kRoad, 0x00020002));
    EXPECT_EQ(rule.Test(4, 1, mTool), 1) << "not a replacement";
    rule.mbReplacement = true;
    // The rule's position plus the replace offset must give the origin of the junction found
    // there: (4, 1) + (-2, 2) = (2, 3). With a z offset of 1 the sum is (2, 2), which is taken for
    // a different junction.
    rule.mReplaceOffsetX = -2;
    rule.mReplaceOffsetZ = 2;
    EXPECT_EQ(rule.Test(4, 1, mTool), 0);
    rule.mReplaceOffsetZ = 1;
    EXPECT_EQ(rule.Test(4, 1, mTool), 1) << "another junction";
    // The cell record holds the address of the local piece, so the cache is emptied before that
    // piece goes out of scope.
    mTool->mWorldCache.Clear();
}

TEST_F(IntersectionRuleCityTest, PlacementCellsMustBeDryFreeAndInTheCity)
{
    // A rule without cells has nothing that could fail, so it fits even at positions outside the
    // city.
    cIntRule empty;
    for (int x : {-5, 0, 7, 100})
        EXPECT_EQ(empty.Test(x, 3, mTool), 0);
    cIntRule build;
    build.mPlacementCells = {{0, 0}, {1, 0}};
    EXPECT_EQ(build.Test(2, 2, mTool), 0);
    // The second placement cell lands at 7 + 1 = 8, and a single bad cell is enough to refuse the
    // rule.
    EXPECT_EQ(build.Test(7, 2, mTool), 1) << "a cell outside the city";
    // Again the second cell, 2 + 1 = 3, while the first stays dry. The same call passed before the
    // water was added.
    mWaterTerrain.mWater.insert({3, 2});
    EXPECT_EQ(build.Test(2, 2, mTool), 1);
}

TEST_F(IntersectionRuleCityTest, AutoCompletionDrawsWhatCheckCellsLack)
{
    Cell(1, 1, cIVQMNetworkManager::kRoad, 0x00020002);
    cVQMNetworkCellInfo& oneWay = Cell(2, 1, cIVQMNetworkManager::kOneWayRoad, 0x00010001);
    // Opposed to the rule's direction 4, for which the matching value is 0x11, as in the draw
    // expected at the end.
    oneWay.mOneWayDirections = 0x22;
    cIntRule rule;
    rule.mCheckTypes['r'] = Type(cIVQMNetworkManager::kRoad, 0x00020002);
    rule.mCheckTypes['o'] = Type(cIVQMNetworkManager::kOneWayRoad, 0x00010001);
    rule.mCheckTypes['o'].mbOptional = true;
    rule.mCheckTypes['o'].mbOwned = false;
    // Placed at (1, 1), the three check cells fall on the matching road, the one-way cell and an
    // empty cell.
    rule.mCheckCells = {{0, 0, 'r'}, {1, 0, 'o'}, {2, 0, 'r'}};
    rule.mOneWayDir = 4;
    EXPECT_TRUE(rule.DoAutoComplete(1, 1, mTool));
    // The matching road is left alone; the one-way cell carrying traffic the
    // other way is too, as it is not the junction's own; the empty cell
    // gets its road.
    ASSERT_EQ(mTool->mAdditionalDraws.size(), 1u);
    EXPECT_EQ(mTool->mAdditionalDraws[0].mX, 3);
    EXPECT_EQ(mTool->mAdditionalDraws[0].mType, cIVQMNetworkManager::kRoad);

    // Emptied so that the count below covers the second run alone.
    mTool->mAdditionalDraws.clear();
    rule.mCheckTypes['o'].mbOwned = true;
    rule.DoAutoComplete(1, 1, mTool);
    // Once the one-way cell is owned, its wrong direction is corrected as well. Draws come in the
    // order of the check cells, so it is listed ahead of the road at x = 3.
    ASSERT_EQ(mTool->mAdditionalDraws.size(), 2u);
    const auto& draw = mTool->mAdditionalDraws[0];
    EXPECT_EQ(std::make_tuple(draw.mX, draw.mType, draw.mEdgeBits, int(draw.mEdgeA), int(draw.mEdgeB)),
              std::make_tuple(2, cIVQMNetworkManager::kOneWayRoad, 0x00010001u, 0x11, 0x33));
}

TEST(IntersectionRuleOriginTest, TypeAtTheOrigin)
{
    cIntRule rule;
    // Highway is the answer whenever no check cell lies at (0, 0). A check type without a cell
    // there, or with a cell only at (1, 0), does not change that.
    EXPECT_EQ(rule.GetTypeAtOrigin(), cIVQMNetworkManager::kHighway);
    rule.mCheckTypes['a'].mTypes[0] = cIVQMNetworkManager::kRail;
    rule.mCheckCells = {{1, 0, 'a'}};
    EXPECT_EQ(rule.GetTypeAtOrigin(), cIVQMNetworkManager::kHighway);
    rule.mCheckCells.push_back({0, 0, 'a'});
    EXPECT_EQ(rule.GetTypeAtOrigin(), cIVQMNetworkManager::kRail);
}
} // namespace
