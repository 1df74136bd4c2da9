/*
 * Checks how the road tool fits the ground to the heights planned for a network, and when it must
 * refuse. A test plans corner heights and names the region's cells, then
 * CanTilesBeSupportedOnTerrain looks for ground that satisfies every cell within the raise, lower
 * and clearance limits. Its answer stays in mHeightSatisfier2, from which UpdateTerrainHeights
 * writes the terrain and lists the changed vertices. The calls therefore have to come in that
 * order: plan, solve, apply.
 */
#include "VQMNetworks/tests/Pieces/TerrainToolFixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>

namespace
{
using NetworkTerrainSolvingTest = TerrainToolFixture;

// The piece id the tests register with AddSupports. A solved cell that carries it may stand above
// the ground instead of resting on it.
constexpr uint32 kSupportedPiece = 0x5A00;

class TerrainSolvingCases : public TerrainToolFixture
{
protected:
    // Cell (3, 3) with its four corners planned at height, the only cell of
    // the region.
    cVQMNetworkCellInfo& RegionCell(float height)
    {
        // The ground under the cell is left as it is, so a loop that has already changed it must
        // reset it first.
        cVQMNetworkCellInfo& cell = mRoad->AddCell(3, 3, kRoadFlag);
        std::map<int, float> heights;
        for (uint32 vertex : cell.mVertexIndices)
            heights[int(vertex)] = height;
        SetNetworkHeights(heights);
        // Assigning replaces the whole region. A test that wants a second cell has to insert it
        // after this call.
        mRoad->mPositionChangedCells = {cVQMNetworkCellInfo::MakeKey(3, 3)};
        return cell;
    }
    void SetGroundUnder(const cVQMNetworkCellInfo& cell, float height)
    {
        for (uint32 vertex : cell.mVertexIndices)
            mGround.mHeights[int(vertex)] = height;
    }
    // The ground the solve chose, or NaN for an unsolved vertex.
    float SolvedGround(int vertex)
    {
        float height = 0;
        // NaN equals no number, so comparing an unsolved vertex fails whatever height was
        // expected.
        return mRoad->mHeightSatisfier2.GetHeight(vertex, height) ? height : std::nanf("");
    }
    // Writes the last solve into the terrain and then reads the four corners back, in the order of
    // the cell's vertex indices. It changes the ground, so it comes after
    // CanTilesBeSupportedOnTerrain.
    std::vector<float> NewGroundUnder(const cVQMNetworkCellInfo& cell)
    {
        std::vector<uint32> changed;
        mRoad->UpdateTerrainHeights(changed);
        std::vector<float> heights;
        for (uint32 vertex : cell.mVertexIndices)
            heights.push_back(mGround.GetAltitude(int(vertex)));
        return heights;
    }
};

TEST_F(TerrainSolvingCases, RoadAtTerrainHeightChangesNoVertexAndRedisplaysNothing)
{
    // The network heights come from the record when the smoothing solved nothing.
    cVQMNetworkCellInfo& cell = mRoad->AddCell(2, 5, kRoadFlag);
    SetGroundUnder(cell, 12.0f);
    // The record is set to the same 12 m as the ground, so the solve finds nothing to move.
    std::fill(std::begin(cell.mHeights), std::end(cell.mHeights), 12.0f);
    mRoad->mPositionChangedCells = {cVQMNetworkCellInfo::MakeKey(2, 5)};
    ASSERT_TRUE(mRoad->CanTilesBeSupportedOnTerrain(kRoad));

    // The stale entry shows that the list is emptied, not added to. With no change there must be
    // no begin or end event either.
    std::vector<uint32> changed{99};
    mRoad->UpdateTerrainHeights(changed);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(mGround.mEvents.empty());
    EXPECT_FLOAT_EQ(mGround.GetAltitude(int(cell.mVertexIndices[0])), 12.0f);
}

TEST_F(TerrainSolvingCases, GroundRisesToAPieceOnlyWithinTheRaiseLimit)
{
    struct tCase
    {
        float mRaiseLimit;
        bool mbSupported;
    };
    // The piece lies 3 m above ground at 0 m: a limit of 2 m cannot reach it and one of 5 m can.
    // The ground then rises to the piece, to 3 m, and not as far as the limit allows.
    for (const tCase& c : {tCase{2.0f, false}, tCase{5.0f, true}})
    {
        SCOPED_TRACE(c.mRaiseLimit);
        RoadLimits().mMaxGroundRaise = c.mRaiseLimit;
        const cVQMNetworkCellInfo& cell = RegionCell(3.0f);
        ASSERT_EQ(mRoad->CanTilesBeSupportedOnTerrain(kRoad), c.mbSupported);
        if (c.mbSupported)
        {
            EXPECT_EQ(NewGroundUnder(cell), std::vector<float>(4, 3.0f));
        }
    }
}

TEST_F(TerrainSolvingCases, GroundOverAPieceIsCutDownToItWithoutTheLoweringLimit)
{
    RoadLimits().mMaxGroundLower = 1.0f;
    const cVQMNetworkCellInfo& cell = RegionCell(-6.0f);
    SetGroundUnder(cell, 4.0f);
    ASSERT_TRUE(mRoad->CanTilesBeSupportedOnTerrain(kRoad));
    // The cut from 4 m to -6 m is 10 m deep, ten times the lowering limit, and is still made in
    // full.
    EXPECT_EQ(NewGroundUnder(cell), std::vector<float>(4, -6.0f));
}

TEST_F(TerrainSolvingCases, SupportedPieceMayStandUpToTheClearanceAboveTheGround)
{
    // Deck at 10 m over ground at 0 m that may rise 2 m and sink 5 m.
    struct tCase
    {
        float mClearance;
        bool mbSupported;
        float mGround;
    };
    RoadLimits().mMaxGroundRaise = 2.0f;
    RoadLimits().mMaxGroundLower = 5.0f;
    AddSupports(kSupportedPiece);
    // With 12 m of clearance the deck at 10 m is fine over unmoved ground. With 8 m the ground
    // must rise to 10 - 8 = 2 m, just what the raise limit allows. With 5 m it would have to rise
    // 5 m, so the solve fails.
    for (const tCase& c : {tCase{12.0f, true, 0.0f}, tCase{8.0f, true, 2.0f}, tCase{5.0f, false, 0.0f}})
    {
        SCOPED_TRACE(c.mClearance);
        RoadLimits().mLandBridgeMinClearance = c.mClearance;
        // The second case leaves the ground at 2 m, so each case starts again from flat ground.
        mGround.mHeights.clear();
        cVQMNetworkCellInfo& cell = RegionCell(10.0f);
        // The record finds its solved piece by index, so the list and mSolvedCellIndex have to be
        // set together.
        mRoad->mSolvedCells = {{kSupportedPiece, 0, cVQMNetworkCellInfo::MakeKey(3, 3)}};
        cell.mSolvedCellIndex = 0;
        ASSERT_EQ(mRoad->CanTilesBeSupportedOnTerrain(kRoad), c.mbSupported);
        if (c.mbSupported)
        {
            EXPECT_EQ(NewGroundUnder(cell), std::vector<float>(4, c.mGround));
        }
    }
}

TEST_F(TerrainSolvingCases, ImmovableCellsKeepTheirGroundWhenTheyHoldAPiece)
{
    // With both limits at 0 an ordinary cell 3 m up could not be carried. The solve succeeds
    // because an immovable cell that holds a piece makes no demand on the ground.
    RoadLimits().mMaxGroundRaise = 0.0f;
    RoadLimits().mMaxGroundLower = 0.0f;
    cVQMNetworkCellInfo& cell = RegionCell(3.0f);
    cell.mbImmovable = true;
    ASSERT_TRUE(mRoad->CanTilesBeSupportedOnTerrain(kRoad));
    EXPECT_EQ(NewGroundUnder(cell), std::vector<float>(4, 0.0f));

    // A new bridge step may move its ground within the limits but would
    // rather it stayed.
    RoadLimits().mMaxGroundRaise = 4.0f;
    cell.mbHasPiece = false;
    ASSERT_TRUE(mRoad->CanTilesBeSupportedOnTerrain(kRoad));
    // The limit of 4 m would let the ground reach the step at 3 m, but it stays at 0 m.
    EXPECT_EQ(NewGroundUnder(cell), std::vector<float>(4, 0.0f));
}

TEST_F(TerrainSolvingCases, OutlineVerticesKeepTheirGround)
{
    RoadLimits().mMaxGroundRaise = 5.0f;
    const cVQMNetworkCellInfo& cell = RegionCell(3.0f);
    const int named = int(cell.mVertexIndices[2]);
    // The smoothing held the named corner where the ground is.
    SetNetworkHeights({{int(cell.mVertexIndices[0]), 3.0f},
                       {int(cell.mVertexIndices[1]), 3.0f},
                       {named, 0.0f},
                       {int(cell.mVertexIndices[3]), 3.0f}});
    // Not a corner of cell (3, 3), whose corners lie at 3 and 4 on both axes. It shows that an
    // outline vertex keeps its ground even when no cell of the region touches it.
    const int unnamed = Vertex(6, 6);
    mGround.mHeights[unnamed] = 7.0f;
    mRoad->mTerrainChangedCells = {uint32(named), uint32(unnamed)};
    ASSERT_TRUE(mRoad->CanTilesBeSupportedOnTerrain(kRoad));
    EXPECT_FLOAT_EQ(SolvedGround(named), 0.0f);
    EXPECT_FLOAT_EQ(SolvedGround(unnamed), 7.0f);
    // A corner off the outline still rises to the planned 3 m.
    EXPECT_FLOAT_EQ(SolvedGround(int(cell.mVertexIndices[0])), 3.0f);
}

TEST_F(TerrainSolvingCases, AnOutlineCornerMustRestOnTheGroundItKeeps)
{
    // A one-cell-wide region is all outline: its ground stays, so a piece
    // planned off it would float or lie buried.
    struct tCase
    {
        // Printed with a failure, so the case can be told apart.
        const char* mName;
        float mNetwork;
        float mGround;
        bool mbSupported;
        bool mbImmovable;
        bool mbCarried;
    };
    RoadLimits().mMaxGroundRaise = RoadLimits().mMaxGroundLower = 2.0f;
    RoadLimits().mLandBridgeMinClearance = 6.0f;
    AddSupports(kSupportedPiece);
    // A piece without supports must meet its ground, give or take a rounding error such as 0.005
    // m. On supports it may stand up to 6 m above it, so 5 m passes and 8 m fails, but it may not
    // lie below: 0.5 m under ground at 2 m fails. A new bridge step is accepted 5 m up without
    // supports.
    const tCase cases[] = {
        {"on the ground", 2.0f, 2.0f, false, false, true},
        {"within rounding", 2.005f, 2.0f, false, false, true},
        {"buried", 0.5f, 2.0f, false, false, false},
        {"floating", 1.0f, 0.0f, false, false, false},
        {"on supports within the clearance", 5.0f, 0.0f, true, false, true},
        {"on supports above the clearance", 8.0f, 0.0f, true, false, false},
        {"on supports under the ground", 0.5f, 2.0f, true, false, false},
        {"a new bridge step", 5.0f, 0.0f, false, true, true},
    };
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mGround.mHeights.clear();
        cVQMNetworkCellInfo& cell = RegionCell(c.mNetwork);
        SetGroundUnder(cell, c.mGround);
        cell.mbImmovable = c.mbImmovable;
        cell.mbHasPiece = false;
        // The index is valid in every case; the piece id alone decides whether the cell counts as
        // supported.
        mRoad->mSolvedCells = {{c.mbSupported ? kSupportedPiece : 0u, 0, cVQMNetworkCellInfo::MakeKey(3, 3)}};
        cell.mSolvedCellIndex = 0;
        mRoad->mTerrainChangedCells.clear();
        // Putting all four corners on the outline leaves the solve no ground it may move.
        for (uint32 vertex : cell.mVertexIndices)
            mRoad->mTerrainChangedCells.insert(vertex);
        ASSERT_EQ(mRoad->CanTilesBeSupportedOnTerrain(kRoad), c.mbCarried);
        // Checked after a failed solve too: applying it must leave the ground where it was.
        EXPECT_EQ(NewGroundUnder(cell), std::vector<float>(4, c.mGround)) << "the outline keeps its ground";
    }
}

TEST_F(TerrainSolvingCases, NeighboursThatNeedDifferentGroundFailTheSolve)
{
    // Without a smoothing result the records' heights count.
    RoadLimits().mMaxGroundRaise = 5.0f;
    cVQMNetworkCellInfo& cell = RegionCell(3.0f);
    std::fill(std::begin(cell.mHeights), std::end(cell.mHeights), 3.0f);
    // Has to follow RegionCell, which plans heights of its own. With the plan emptied, the heights
    // of 3 m and 4 m in the two records count.
    SetNetworkHeights({});
    cVQMNetworkCellInfo& neighbour = mRoad->AddCell(4, 3, kRoadFlag);
    std::fill(std::begin(neighbour.mHeights), std::end(neighbour.mHeights), 4.0f);
    mRoad->mPositionChangedCells.insert(cVQMNetworkCellInfo::MakeKey(4, 3));
    // The cells share the two vertices at x = 4. Each height is within the raise limit of 5 m, but
    // one vertex cannot be at 3 m and 4 m at once.
    EXPECT_FALSE(mRoad->CanTilesBeSupportedOnTerrain(kRoad));

    // A connection node takes no part.
    neighbour.mbConnectionNode = true;
    EXPECT_TRUE(mRoad->CanTilesBeSupportedOnTerrain(kRoad));
}

TEST_F(NetworkTerrainSolvingTest, ChangedVerticesRedisplayTheirSquareInOneLongOperation)
{
    struct tCase
    {
        int mX, mZ;
        const char* mRedisplay;
    };
    // The redisplayed square reaches one vertex beyond the changed one on each side and is clipped
    // to the city. Vertex (4, 5) gives (3,4)-(5,6), while (0, 0) and (8, 8) lose the part that
    // would lie outside.
    for (const tCase& c :
         {tCase{0, 0, "redisplay 11 (0,0)-(1,1) 4"}, tCase{4, 5, "redisplay 11 (3,4)-(5,6) 4"},
          tCase{8, 8, "redisplay 11 (7,7)-(8,8) 4"}})
    {
        SCOPED_TRACE(c.mRedisplay);
        mGround.mHeights.clear();
        mGround.mEvents.clear();
        const int vertex = Vertex(c.mX, c.mZ);
        cVQMVertexHtConstraintSatisfier& ground = mRoad->mHeightSatisfier2;
        // Starting the solver afresh drops the fixed vertices of the case before.
        ground.Shutdown();
        ground.Init(-1000.0f, 1000.0f);
        ground.InsertFixedVertex(vertex, 2.5f);
        // A move of 0.0009 m from ground at 0 m is too small to count, so this vertex is neither
        // listed as changed nor redisplayed.
        ground.InsertFixedVertex(Vertex(2, 2), 0.0009f);
        ASSERT_TRUE(ground.Solve());

        std::vector<uint32> changed;
        mRoad->UpdateTerrainHeights(changed);
        EXPECT_EQ(changed, std::vector<uint32>{uint32(vertex)});
        EXPECT_FLOAT_EQ(mGround.GetAltitude(vertex), 2.5f);
        EXPECT_EQ(mGround.mEvents, (std::vector<std::string>{"begin", c.mRedisplay, "end"}));
    }
}

TEST_F(NetworkTerrainSolvingTest, NetworkVertexHeightIsTheSmoothedOneElseTheGround)
{
    mGround.mHeights[Vertex(1, 1)] = 6.0f;
    mGround.mHeights[Vertex(2, 1)] = 8.0f;
    // Only the first vertex gets a smoothed height, and its 9 m must win over the ground's 6 m.
    // The second has none and falls back to its ground at 8 m.
    SetNetworkHeights({{Vertex(1, 1), 9.0f}});
    EXPECT_FLOAT_EQ(mRoad->GetNetworkVertexHt(Vertex(1, 1)), 9.0f);
    EXPECT_FLOAT_EQ(mRoad->GetNetworkVertexHt(Vertex(2, 1)), 8.0f);
    // An unsolved connection-node corner stands on its terrain vertex.
    EXPECT_FLOAT_EQ(mRoad->GetNetworkVertexHt(Vertex(2, 1) + cVQMNetworkTool::kConnectionNodeVertexOffset),
                    8.0f);
}
} // namespace
