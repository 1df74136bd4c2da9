/*
 * Checks the plan a power line tool makes for a drag before anything is placed: where poles go,
 * which pairs are joined, and which cells between them get a wire cell. A test sets up obstacles
 * through the fixture, calls Plan, and reads the lists of poles and wire cells straight from the
 * tool. Since each call to Plan replaces the previous result, one test can plan several drags in a
 * row. The last tests cover what surrounds the plan: pole heights, cost, failure texts and the
 * values read from tuning.
 */
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMNetworks/tests/PowerLines/PowerLineToolFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
using PowerLineCells = std::vector<VQMPoint<uint32>>;

// Builds cells of a single row, in the order given; the order matters because the results are
// compared as sequences.
PowerLineCells PowerLineCellsAlongX(std::initializer_list<uint32> xs, uint32 z = 0)
{
    PowerLineCells cells;
    for (uint32 x : xs)
        cells.push_back({x, z});
    return cells;
}

class PowerLinePlanTest : public PowerLineToolFixture
{
protected:
    // The cells of the wire cells recorded between entry and the one before.
    PowerLineCells WireCellsBefore(size_t entry)
    {
        PowerLineCells cells;
        // A connection names its other pole by index in mPoleInfos and its wire cells by index in
        // mLineInfos. The result is empty both when the two poles are not joined and when they are
        // joined as direct neighbours.
        for (const auto& connection : mPowerTool->mPoleInfos[entry].mConnections)
            if (connection.mOther == int32(entry) - 1)
                for (const auto& info : mPowerTool->mLineInfos[connection.mLineInfoIndex])
                    cells.push_back({info.x, info.z});
        return cells;
    }
};
} // namespace

TEST_F(PowerLinePlanTest, StraightDragsGetPolesAtTheEndsAndEverySpacingSteps)
{
    struct tCase
    {
        uint32 spacing;
        uint32 lastX;
        PowerLineCells poles;
        uint32 wireCells;
    };
    const tCase cases[] = {
        {5, 11, PowerLineCellsAlongX({0, 5, 10, 11}), 8},
        {20, 44, PowerLineCellsAlongX({0, 20, 40, 44}), 41},
    };
    for (const tCase& c : cases)
    {
        mPowerTool->mMaxPoleSpacing = c.spacing;
        mPowerTool->Plan({0, 0}, {c.lastX, 0});
        EXPECT_EQ(mPowerTool->PoleCells(), c.poles) << c.lastX;
        EXPECT_EQ(mPowerTool->mWireCellCount, c.wireCells) << c.lastX;
        EXPECT_EQ(mPowerTool->mPoleCount, c.poles.size());
        // Steps count both ends of the drag, so a drag to x 11 has 12.
        EXPECT_EQ(mPowerTool->mValidStepCount, int32(c.lastX + 1));
        EXPECT_EQ(mPowerTool->mFailureReason, cVQMNetworkTool::kNoFailure);
        // Consecutive poles are joined along x, over the cells between them.
        for (size_t entry = 1; entry < c.poles.size(); ++entry)
        {
            PowerLineCells between;
            for (uint32 x = c.poles[entry - 1].x + 1; x < c.poles[entry].x; ++x)
                between.push_back({x, 0});
            EXPECT_EQ(WireCellsBefore(entry), between) << entry;
        }
        for (const auto& entry : mPowerTool->mPoleInfos)
            EXPECT_EQ(entry.mDirectionsMask, 1);
    }
}

TEST_F(PowerLinePlanTest, AHillBetweenTheLastPoleAndTheNextCellPutsAPoleBeforeIt)
{
    // The block covers the ground from x 48 to 64 up to height 20. It stands in the line of sight
    // from the pole at cell 0, so the plan sets a pole at cell 2, the last one before the hill.
    mRenderer.mBlocks[{3, 0}] = 20;
    mPowerTool->Plan({0, 0}, {11, 0});
    const PowerLineCells poles = mPowerTool->PoleCells();
    // The poles beyond the hill are not pinned down; the test fixes just the first two.
    ASSERT_GE(poles.size(), 3u);
    EXPECT_EQ(poles[0].x, 0u);
    EXPECT_EQ(poles[1].x, 2u);
    ASSERT_FALSE(mRenderer.mPicks.empty());
    // Pins the two flags the tool passes to the terrain pick: it asks for no fallback and leaves
    // the second flag off.
    EXPECT_EQ(mRenderer.mPicks.front(), std::make_pair(false, false));

    // Without the hill the line runs straight through.
    mRenderer.mBlocks.clear();
    mPowerTool->Plan({0, 0}, {11, 0});
    EXPECT_EQ(mPowerTool->PoleCells(), PowerLineCellsAlongX({0, 11}));
}

TEST_F(PowerLinePlanTest, AZoneCutsTheLineBetweenTwoUnjoinedPoles)
{
    mZones.mZones[{6, 0}] = 1;
    mPowerTool->mMaxPoleSpacing = 20;
    mPowerTool->Plan({0, 0}, {11, 0});
    // The zone at x 6 ends the first stretch at 5 and starts the next at 7, well before the
    // spacing of 20 would ask for a pole.
    EXPECT_EQ(mPowerTool->PoleCells(), PowerLineCellsAlongX({0, 5, 7, 11}));
    const auto& poles = mPowerTool->mPoleInfos;
    ASSERT_EQ(poles.size(), 4u);
    // Each inner pole has one connection, to its outer neighbour. A second one would mean a wire
    // across the zone.
    EXPECT_EQ(poles[1].mConnections.size(), 1u);
    EXPECT_EQ(poles[2].mConnections.size(), 1u);
    EXPECT_EQ(poles[2].mConnections[0].mOther, 3);
    for (const auto& infos : mPowerTool->mLineInfos)
        for (const auto& info : infos)
            EXPECT_NE(info.x, 6u);
    // A cut in the middle is not a failure, since the drag goes on and ends on free ground.
    EXPECT_EQ(mPowerTool->mFailureReason, cVQMNetworkTool::kNoFailure);

    // Zone types 14 and 15 do not cut it.
    for (int32 zone : {14, 15})
    {
        mZones.mZones[{6, 0}] = zone;
        mPowerTool->Plan({0, 0}, {11, 0});
        EXPECT_EQ(mPowerTool->PoleCells(), PowerLineCellsAlongX({0, 11})) << zone;
    }
}

TEST_F(PowerLinePlanTest, WhatBlocksTheSecondCellDropsTheLoneStartPole)
{
    // Row 0 has a building at x 1, row 1 a surface network piece and row 2 a lot, so the z of a
    // case picks the kind of obstacle.
    FileOccupant(1, 0, cIVQMOccupant::kTypeBuilding);
    FileOccupant(1, 1, cIVQMOccupant::kTypeNetwork);
    mLots.mLots.push_back(std::make_unique<cRectLot>(VQMRect<int>{1, 2, 1, 2}));
    struct tCase
    {
        uint32 z;
        uint32 lastX;
        uint32 failure;
        int32 validSteps;
    };
    const tCase cases[] = {
        {0, 1, cVQMNetworkTool::kFailedBuildingOrLot, 1},
        {1, 1, cVQMNetworkTool::kFailedSurfaceNetworkPiece, 1},
        {2, 1, cVQMNetworkTool::kFailedBuildingOrLot, 1},
        // A free cell after it clears the failure.
        {0, 5, cVQMNetworkTool::kNoFailure, 6},
    };
    for (const tCase& c : cases)
    {
        mPowerTool->Plan({0, c.z}, {c.lastX, c.z});
        // The start pole has no wire cell after it when the obstacle comes, so it is dropped, and
        // the plan stays empty even where the drag continues on free cells.
        EXPECT_TRUE(mPowerTool->mPoleInfos.empty()) << c.z << " " << c.lastX;
        EXPECT_EQ(mPowerTool->mFailureReason, c.failure) << c.z << " " << c.lastX;
        // A drag that ends on the obstacle keeps its first step as the only valid one. The longer
        // drag counts all 6 steps because its end is free again.
        EXPECT_EQ(mPowerTool->mValidStepCount, c.validSteps) << c.z << " " << c.lastX;
    }
}

// A building after a pole is spanned without a wire cell; a piece is crossed.
TEST_F(PowerLinePlanTest, BuildingsLotsAndPiecesBetweenPolesAreSpanned)
{
    FileOccupant(3, 0, cIVQMOccupant::kTypeBuilding);
    FileOccupant(4, 0, cIVQMOccupant::kTypeNetwork);
    // Underground pieces, poles and props never block.
    FileOccupant(5, 0, cIVQMOccupant::kTypeNetwork, {VQMUnderground::kIIDUndergroundPiece});
    FileOccupant(6, 0, cIVQMOccupant::kTypeProp);
    mPowerTool->Plan({0, 0}, {9, 0});
    EXPECT_EQ(mPowerTool->PoleCells(), PowerLineCellsAlongX({0, 9}));
    // Only the building at x 3 is left out. The surface piece at x 4 gets a wire cell although it
    // is not free, and the two ends are joined as one span.
    EXPECT_EQ(WireCellsBefore(1), PowerLineCellsAlongX({1, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(mPowerTool->mFailureReason, cVQMNetworkTool::kNoFailure);
    EXPECT_EQ(mPowerTool->CellIsOKForPlacement(5, 0), cVQMPowerLineTool::kCellFree);
    EXPECT_EQ(mPowerTool->CellIsOKForPlacement(3, 0), cVQMPowerLineTool::kCellBuildingOrLot);
    EXPECT_EQ(mPowerTool->CellIsOKForPlacement(4, 0), cVQMPowerLineTool::kCellSurfaceNetwork);
}

// A start pole with wire cells after it is not alone when the drag then
// meets buildings or a lot more than one cell wide.
TEST_F(PowerLinePlanTest, BuildingsAndLotsWiderThanACellBetweenPolesAreSpannedToo)
{
    FileOccupant(3, 0, cIVQMOccupant::kTypeBuilding);
    FileOccupant(4, 0, cIVQMOccupant::kTypeBuilding);
    mLots.mLots.push_back(std::make_unique<cRectLot>(VQMRect<int>{3, 1, 5, 1}));
    // Row 0 leaves out the buildings at x 3 and 4; row 1 leaves out the lot, which covers x 3 to
    // 5.
    const PowerLineCells wireCells[] = {PowerLineCellsAlongX({1, 2, 5, 6, 7, 8}, 0),
                                        PowerLineCellsAlongX({1, 2, 6, 7, 8}, 1)};
    for (uint32 z : {0u, 1u})
    {
        mPowerTool->Plan({0, z}, {9, z});
        ASSERT_EQ(mPowerTool->PoleCells(), PowerLineCellsAlongX({0, 9}, z)) << z;
        EXPECT_EQ(WireCellsBefore(1), wireCells[z]) << z;
        EXPECT_EQ(mPowerTool->mFailureReason, cVQMNetworkTool::kNoFailure) << z;
    }
}

TEST_F(PowerLinePlanTest, CrossingAStraightLineGetsAPoleThatRecordsTheCrossedPoles)
{
    cTestPowerPole* a = FilePole(4, 2);
    cTestPowerPole* b = FilePole(4, 8);
    FileWireCells({{4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}}, a, b);
    // Taken before planning, so that the last check can tell whether the plan gave back the
    // references it took on the pole.
    const uint32 references = a->mRefCount;
    mPowerTool->Plan({0, 5}, {11, 5});
    EXPECT_EQ(mPowerTool->PoleCells(), PowerLineCellsAlongX({0, 4, 11}, 5));
    // This refers into mPoleInfos, which the next Plan fills anew, so it must not be read after
    // that call.
    const auto& crossing = mPowerTool->mPoleInfos.at(1).mCrossing;
    EXPECT_EQ(crossing.mpPoleA.operator->(), a);
    EXPECT_EQ(crossing.mpPoleB.operator->(), b);
    EXPECT_TRUE(crossing.mbConnectA && crossing.mbConnectB);
    EXPECT_TRUE(mPowerTool->IntersectionIsInList(crossing));

    // The same line crossed in the diagonal part gets no pole of its own.
    mPowerTool->Plan({0, 1}, {7, 8});
    for (const auto& entry : mPowerTool->mPoleInfos)
        EXPECT_EQ(entry.mCrossing.mpPoleA.operator->(), nullptr);

    // The crossings hold counted references to the poles, so the count returns to its old value
    // only after the plan is released.
    mPowerTool->ReleasePoleInfos();
    EXPECT_EQ(a->mRefCount, references);
}

TEST_F(PowerLinePlanTest, ALineTheDragAlreadyMeetsGetsACrossingPoleOnlyWhereForced)
{
    cTestPowerPole* a = FilePole(2, 5);
    cTestPowerPole* b = FilePole(9, 5);
    FileWireCells({{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}}, a, b);
    mPowerTool->Plan({0, 5}, {11, 5});
    // The drag runs along the old line and takes up its poles at x 2 and 9. As both are in the
    // plan already, no crossing is recorded.
    EXPECT_EQ(mPowerTool->PoleCells(), PowerLineCellsAlongX({0, 2, 9, 11}, 5));
    for (const auto& entry : mPowerTool->mPoleInfos)
        EXPECT_EQ(entry.mCrossing.mpPoleA.operator->(), nullptr);

    // This drag stops in the middle of the old line. Its last cell needs a pole in any case, so
    // the pole at x 5 records the line it stands on.
    mPowerTool->Plan({0, 5}, {5, 5});
    EXPECT_EQ(mPowerTool->PoleCells(), PowerLineCellsAlongX({0, 2, 5}, 5));
    EXPECT_EQ(mPowerTool->mPoleInfos.back().mCrossing.mpPoleA.operator->(), a);

    // Either axis alone puts a pole in the plan.
    cTestPowerPole sameRow(30, 5, 30, 5);
    cTestPowerPole sameColumn(2, 40, 2, 40);
    cTestPowerPole elsewhere(30, 40, 30, 40);
    EXPECT_TRUE(mPowerTool->PoleIsInList(&sameRow));
    EXPECT_TRUE(mPowerTool->PoleIsInList(&sameColumn));
    EXPECT_FALSE(mPowerTool->PoleIsInList(&elsewhere));
    EXPECT_FALSE(mPowerTool->PoleIsInList(nullptr));
}

TEST_F(PowerLinePlanTest, ADiagonalStepsPrimaryCellLiesOnTheDiagonalThroughTheAnchor)
{
    mPowerTool->Plan({2, 2}, {8, 8});
    // With no straight part, each step is diagonal and may cover several cells.
    ASSERT_EQ(mPowerTool->mStraightStepCount, 0);
    for (int32 step = 0; step < mPowerTool->mTotalStepCount; ++step)
    {
        const auto& dragged = mPowerTool->mDraggedSteps[step];
        // The result is an index into mDraggedCells, not an offset within the step.
        const int primary = mPowerTool->GetPrimaryCell(step, 0);
        ASSERT_GE(primary, dragged.mFirst) << step;
        for (int32 index = dragged.mFirst; index <= dragged.mLast; ++index)
        {
            const VQMPoint<uint32>& cell = mPowerTool->mDraggedCells[index];
            // Exactly one cell of the step may lie on the diagonal, and it has to be the primary
            // one. The drag starts at (2, 2), so the diagonal is where x equals z.
            EXPECT_EQ(index == primary, cell.x == cell.z) << step;
        }
    }
    EXPECT_EQ(mPowerTool->GetPrimaryCell(0, 2), -1);
    // Poles stand only on the diagonal.
    for (const VQMPoint<uint32>& pole : mPowerTool->PoleCells())
        EXPECT_EQ(pole.x, pole.z);
}

TEST_F(PowerLinePlanTest, ACornerBetweenTheStraightAndTheDiagonalPartGetsAPole)
{
    mPowerTool->Plan({0, 0}, {12, 4});
    ASSERT_GT(mPowerTool->mStraightStepCount, 0);
    ASSERT_LT(mPowerTool->mStraightStepCount, mPowerTool->mTotalStepCount);
    const PowerLineCells poles = mPowerTool->PoleCells();
    ASSERT_EQ(poles.size(), 3u);
    // The pole is still in row 0, which shows that the straight part comes before the diagonal
    // one.
    EXPECT_EQ(poles[1].z, 0u);
    // Bit 0 comes from the stretch along x and bit 1 from the diagonal, so the corner pole has
    // mask 3.
    EXPECT_EQ(mPowerTool->mPoleInfos[1].mDirectionsMask, (1 << 0) | (1 << 1));
}

TEST_F(PowerLinePlanTest, PolesStandOnWaterOrOnTheHighestCornerHalfAMetreUp)
{
    mPoleTerrain.mHighestCorners[{3, 4}] = 12;
    mPoleTerrain.mWet.insert({5, 6});
    mPoleTerrain.mWaterLevel = 30;
    float position[3];
    mPowerTool->ComputePolePosition(3, 4, position);
    // Cell centres: 3 * 16 + 8 = 56 and 4 * 16 + 8 = 72. The height is the corner at 12 plus 0.5.
    EXPECT_FLOAT_EQ(position[0], 56);
    EXPECT_FLOAT_EQ(position[1], 12.5f);
    EXPECT_FLOAT_EQ(position[2], 72);
    mPowerTool->ComputePolePosition(5, 6, position);
    // The wet cell takes the water level of 30 as its base and not the ground at 0.
    EXPECT_FLOAT_EQ(position[1], 30.5f);
}

TEST_F(PowerLinePlanTest, TheCostCountsPolesAndWireCellsWithinTheInt32Range)
{
    struct tCase
    {
        uint32 poles;
        uint32 cells;
        uint32 perPole;
        float perCell;
        int32 cost;
    };
    const tCase cases[] = {
        {1, 10, 3, 0.25f, 0},
        {4, 10, 3, 0.25f, 14},
        {3, 25, 10, 0.5f, 42},
        {3000, 10, 0xFFFFFFFF, 0.5f, std::numeric_limits<int32>::max()},
        {2, 100, 0, 1e30f, std::numeric_limits<int32>::max()},
        {2, 10, 0, -5.0f, 0},
    };
    for (const tCase& c : cases)
    {
        mPowerTool->mPoleCount = c.poles;
        mPowerTool->mWireCellCount = c.cells;
        mPowerTool->mCostPerPole = c.perPole;
        mPowerTool->mCostPerWireCell = c.perCell;
        EXPECT_EQ(mPowerTool->GetCostOfSolution(), c.cost) << c.poles << " " << c.perCell;
    }
}

TEST_F(PowerLinePlanTest, ALineEndingInAZoneSaysSo)
{
    mResources.mTexts[{kVQMTextResourceType, cVQMNetworkTool::kFailureStringGroup,
                       cVQMPowerLineTool::kEndsInZoneStringInstance}] = "Ends in a zone";
    mResources.mTexts[{kVQMTextResourceType, cVQMNetworkTool::kFailureStringGroup,
                       cVQMNetworkTool::kFailedBuildingOrLot}] = "In the way";
    cJXString text("old");
    mPowerTool->mAnchorPoints = {{0, 0}, {5, 0}};
    // Reason 0 means no failure, so the tool looks for a zone under the end of the line. Without
    // one it returns false and must leave the caller's text alone.
    EXPECT_FALSE(mPowerTool->GetFailureReasonString(0, text));
    EXPECT_STREQ(text.ToChar(), "old");
    mZones.mZones[{5, 0}] = 2;
    EXPECT_TRUE(mPowerTool->GetFailureReasonString(0, text));
    EXPECT_STREQ(text.ToChar(), "Ends in a zone");
    // A real failure reason is itself the instance of its text, and it wins over the zone text
    // although the zone is still there.
    EXPECT_TRUE(mPowerTool->GetFailureReasonString(int(cVQMNetworkTool::kFailedBuildingOrLot), text));
    EXPECT_STREQ(text.ToChar(), "In the way");
}

TEST_F(PowerLinePlanTest, ThePowerPolesSectionFillsTheTableByDirectionsMask)
{
    cVQMPowerLineTool::sPowerPoleForDirectionsFlag = {};
    // Keys and values may be decimal or hexadecimal. Key 16 is no valid mask, and key 6 stands in
    // another section, so neither may leave an entry.
    const auto ini = Ini("[PowerPoles]\n5 = 0x1234\n0x3 = 77\n16 = 9\n[Other]\n6 = 1\n");
    cVQMPowerLineTool::ReadPowerPoleInfos(*ini);
    std::array<uint32, cVQMPowerLineTool::kDirectionMasks> expected = {};
    expected[5] = 0x1234;
    expected[3] = 77;
    EXPECT_EQ(cVQMPowerLineTool::sPowerPoleForDirectionsFlag, expected);
}

TEST_F(PowerLinePlanTest, InitReadsTheTuningOverTheDefaults)
{
    // Set to a value that Init must overwrite. The exemplar below has no spacing property, so the
    // result has to be the default of 20.
    mPowerTool->mMaxPoleSpacing = 3;
    cKZPropertyHolder& tuning = AddExemplar(
        {cIKZResExemplar::kType, cVQMPowerLineTool::kTuningGroup, cVQMPowerLineTool::kTuningInstance});
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMPowerLineTool::kCostPerPoleProperty, uint32(25));
    SetFloat(tuning, cVQMPowerLineTool::kLineOfSightHeightProperty, 9.5f);
    ASSERT_TRUE(mPowerTool->Init());
    EXPECT_EQ(mPowerTool->mMaxPoleSpacing, 20u);
    EXPECT_FLOAT_EQ(mPowerTool->mLineOfSightHeight, 9.5f);
    EXPECT_EQ(mPowerTool->mCostPerPole, 25u);
    // The wire cell price is not in the exemplar either, and its default is 0.
    EXPECT_FLOAT_EQ(mPowerTool->mCostPerWireCell, 0.0f);
    EXPECT_EQ(mPowerTool->CursorId(), 0xA16F1463u);
    EXPECT_EQ(mPowerTool->DirectionalCursorBase(), 0x69E13770u);
    EXPECT_TRUE(mPowerTool->Shutdown());
}
