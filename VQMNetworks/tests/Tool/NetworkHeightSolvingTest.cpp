/*
 * Tests how the road tool settles the heights of cell corners: which cells and vertices a drag
 * sets in motion, which limits each cell hands to the height solver, and what heights come out.
 * The fixture points the world's terrain, lots and occupants at objects it owns and builds a tool
 * subclass that opens up the solver state. Tests fill in ground, drag steps and cell records by
 * hand, then run either single stages or SmoothenNetwork as a whole. When stages are run singly,
 * the solver is restarted first, constraints go in next and Solve comes last. Network type data
 * and junction rules are static, so a test has to set the entries it relies on.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <set>
#include <utility>

namespace
{
using tStep = cVQMNetworkTool::tDraggedStep;
using tVertexSet = std::set<std::pair<int, int>>;
using tCellSet = std::set<std::pair<int, int>>;
using tHeights = std::array<float, 4>;

constexpr uint32 kRoadFlag = 0x0001;
constexpr uint32 kStreetFlag = 0x0008;
// An 8 x 8 city has one more vertex than cells in each direction, hence 9.
constexpr int kVerticesPerRow = 9;
// Added to a vertex number, this addresses the separate copy of that vertex that a connection node
// uses, so a node's corners and the ground below can have different heights.
constexpr int kNode = cVQMNetworkTool::kConnectionNodeVertexOffset;

// Numbers vertices row by row along x, so Vertex(3, 4) is 4 * 9 + 3 = 39. PinnedVertices undoes
// this with % and /.
int Vertex(int x, int z)
{
    return z * kVerticesPerRow + x;
}

// A tool whose height-solving state a test reads and sets directly.
class cHeightSolvingTool : public cTestNetworkTool
{
public:
    using cTestNetworkTool::cTestNetworkTool;
    using cVQMNetworkTool::mHeightSatisfier;
    using cVQMNetworkTool::mTerrainChangedCells;

    // NaN for a vertex the last solve did not reach.
    float SolvedHeight(int vertex) const
    {
        // NaN compares unequal to everything and fails ordered comparisons too, so a vertex the
        // solver did not reach cannot slip through an EXPECT_EQ or EXPECT_LE by chance.
        float height = NAN;
        mHeightSatisfier.GetHeight(vertex, height);
        return height;
    }
    // Corners 0 and 1 lie on the cell's low-x side and 2 and 3 on its high-x side. Pass kNode as
    // the offset to read a connection node's own corners instead of the ground's.
    tHeights SolvedCorners(const cVQMNetworkCellInfo& cell, int offset = 0) const
    {
        tHeights heights;
        for (int corner = 0; corner < 4; ++corner)
            heights[corner] = SolvedHeight(int(cell.mVertexIndices[corner]) + offset);
        return heights;
    }
    // A one-cell-wide drag along x from (x, z), its cells solved.
    void SolvedDragAlongX(uint32 x, uint32 z, int32 steps)
    {
        // The three lists describe the same drag and must stay in step, so all are emptied before
        // refilling. The cell records in mWorldCache are not touched; a test adds those itself.
        mDraggedSteps.clear();
        mDraggedCells.clear();
        mSolvedCells.clear();
        for (int32 step = 0; step < steps; ++step)
        {
            mDraggedCells.push_back({x + uint32(step), z});
            mDraggedSteps.push_back({step, step, tStep::kRegular});
            mSolvedCells.push_back({0, 0, cVQMNetworkCellInfo::MakeKey(x + uint32(step), z)});
        }
        // All steps count as straight and buildable. A test that wants a shorter valid stretch
        // lowers mValidStepCount afterwards.
        mTotalStepCount = mStraightStepCount = mValidStepCount = steps;
        // 4 is the direction that goes with cells running toward +x, as the loop above lays them.
        mStraightDirection = 4;
    }
    // The corners free within range, each preferring its height.
    cVQMNetworkCellInfo& AddFreeCell(uint32 x, uint32 z, uint32 flags, const tHeights& heights,
                                     float low = -20, float high = 20)
    {
        cVQMNetworkCellInfo& cell = AddCell(x, z, flags);
        for (int corner = 0; corner < 4; ++corner)
        {
            cell.mHeights[corner] = heights[corner];
            cell.mHeightRanges[corner] = {low, high};
            // A preferred range of a single value makes the solver aim for exactly that height,
            // and leave it only when a constraint forces it to, within low and high.
            cell.mPreferredRanges[corner] = {heights[corner], heights[corner]};
        }
        return cell;
    }
    void StartSolve()
    {
        // The solver keeps its constraints between solves, so it is shut down and set up afresh;
        // otherwise limits from an earlier case in the same test would still bind. The bounds of
        // -50 to 50 hold all heights used here.
        mHeightSatisfier.Shutdown();
        mHeightSatisfier.Init(-50.0f, 50.0f);
    }
    tVertexSet PinnedVertices() const
    {
        // Despite its name, mTerrainChangedCells holds vertex numbers here, the vertices held at
        // their present height. 39 decodes to x 39 % 9 = 3 and z 39 / 9 = 4.
        tVertexSet pinned;
        for (uint32 vertex : mTerrainChangedCells)
            pinned.insert({int(vertex) % kVerticesPerRow, int(vertex) / kVerticesPerRow});
        return pinned;
    }
    tCellSet RegionCells() const
    {
        // mPositionChangedCells holds the keys of the cells whose corners may move. Decoding them
        // into sorted (x, z) pairs lets a test compare the whole region at once.
        tCellSet cells;
        for (uint32 key : mPositionChangedCells)
            cells.insert({int(cVQMNetworkCellInfo::KeyX(key)), int(cVQMNetworkCellInfo::KeyZ(key))});
        return cells;
    }
};

class cSmoothingTerrain : public cHeightTerrain
{
public:
    // High enough to stay clear of the tests' ground, whose highest point is 21.2 m at vertex (8,
    // 8) of the hill in the last test.
    float MaxAllowedHeight() override { return 30.0f; }
};

// An initialised road tool of the fixture's 8 x 8 city over a terrain,
// lots and occupants the test fills.
class NetworkHeightSolvingTest : public NetworkToolFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the pointers set below must replace whatever it
        // installs, and they must be in place before the tool is initialised.
        NetworkToolFixture::SetUp();
        WL::spTerrain = &mSmoothTerrain;
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mOccupants;
        mSolver = cJXAutoRefCount<cHeightSolvingTool>(new cHeightSolvingTool(cIVQMNetworkManager::kRoad));
        ASSERT_TRUE(mSolver->Init());
        // Loading the type data on Init leaves the rises of the data it found.
        cVQMNetworkTypeInfo& road = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad];
        // The type data is static and outlives this fixture, so TearDown puts these four values
        // back. The order here must match the indices used there.
        mSavedRises = {road.mSlopeRise, road.mDiagonalSlopeRise, road.mSmoothnessRise,
                       road.mDiagonalSmoothnessRise};
        // Fixed rises make the expected results independent of the loaded data: 10 m per cell
        // along a straight piece, 7 m on a diagonal.
        road.mSlopeRise = road.mSmoothnessRise = 10.0f;
        road.mDiagonalSlopeRise = road.mDiagonalSmoothnessRise = 7.0f;
        mSolver->mPlacementParams.mPlaneTolerance = 0.5f;
        mSolver->mPlacementParams.mTerrainHeightTolerance = 2.0f;
    }
    void TearDown() override
    {
        // The tool is shut down and released while the lot and occupant managers are still
        // installed; their pointers are cleared only afterwards.
        mSolver->Shutdown();
        mSolver = nullptr;
        cVQMNetworkTypeInfo& road = cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad];
        road.mSlopeRise = mSavedRises[0];
        road.mDiagonalSlopeRise = mSavedRises[1];
        road.mSmoothnessRise = mSavedRises[2];
        road.mDiagonalSmoothnessRise = mSavedRises[3];
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        NetworkToolFixture::TearDown();
    }

    // The corner heights of the cell at (3, 3), solved on its own.
    tHeights SolveLoneCell(uint32 flags, uint32 edges, const tHeights& heights)
    {
        cVQMNetworkCellInfo& cell = mSolver->AddFreeCell(3, 3, flags, heights);
        // Edges are stored per network type and also merged over all types. Both are written
        // because this helper fills the record directly and does not call
        // RecomputeEdgesFromAllTypes. With several flags set, only the first type gets the edges.
        cell.mEdges[cVQMNetworkTool::GetFirstNetworkTypeFromFlags(flags)].SetWord(edges);
        cell.mAllEdges.SetWord(edges);
        const uint32 key = cVQMNetworkCellInfo::MakeKey(3, 3);
        // Makes the cell the whole region, so no neighbour adds constraints and the result shows
        // this cell's rules alone.
        mSolver->mPositionChangedCells = {key};
        mSolver->StartSolve();
        mSolver->InsertConstraintsForCellsToBeSmoothed({key});
        EXPECT_TRUE(mSolver->mHeightSatisfier.Solve());
        return mSolver->SolvedCorners(cell);
    }

    // The WL pointers refer to these members, so they have to live as long as the pointers are in
    // use; as fixture members they outlast TearDown.
    cSmoothingTerrain mSmoothTerrain;
    cRectLotManager mLots;
    cCellOccupantManager mOccupants;
    cJXAutoRefCount<cHeightSolvingTool> mSolver;
    std::array<float, 4> mSavedRises{};
};

// A piece that no drag step covers may move by the existing-piece tolerance
// and no further.
TEST_F(NetworkHeightSolvingTest, APieceBesideTheDragMovesWithinTheExistingPieceTolerance)
{
    mSolver->mPlacementParams.mExistingHeightTolerance = 0.5f;
    // With the corners at 1.0 and a tolerance of 0.5, the piece may lie between 0.5 and 1.5. The
    // cases fall just inside and just outside both ends.
    const struct
    {
        float pulledTo;
        bool solvable;
    } cases[] = {{1.45f, true}, {0.55f, true}, {1.0f, true}, {1.6f, false}, {0.4f, false}};
    const uint32 key = cVQMNetworkCellInfo::MakeKey(3, 3);
    for (const auto& c : cases)
    {
        cVQMNetworkCellInfo& cell = mSolver->AddCell(3, 3, kRoadFlag, false);
        std::fill(std::begin(cell.mHeights), std::end(cell.mHeights), 1.0f);
        mSolver->mPositionChangedCells = {key};
        mSolver->StartSolve();
        mSolver->InsertConstraintsForCellsToBeSmoothed({key});
        // Stands in for a neighbour that drags one shared corner to a set height. The solve can
        // succeed only if that height lies in the range the piece allows.
        mSolver->mHeightSatisfier.InsertFixedVertex(int(cell.mVertexIndices[0]), c.pulledTo);
        EXPECT_EQ(mSolver->mHeightSatisfier.Solve(), c.solvable) << "pulled to " << c.pulledTo;
    }
}

TEST_F(NetworkHeightSolvingTest, AStraightDragMovesItsVertexBoxWidenedByTheAttemptAndPinsItsBorder)
{
    mSolver->SolvedDragAlongX(0, 3, 3);
    for (uint32 x = 0; x < 3; ++x)
        mSolver->AddCell(x, 3, kRoadFlag);
    // This piece is outside the drag. It lies beyond the box of attempt 0 but inside that of
    // attempt 2, so it shows that the wider region picks up existing pieces as well.
    mSolver->AddCell(4, 5, kRoadFlag, false);
    mSolver->AddCell(3, 2, kRoadFlag).mbInTunnel = true;

    struct tCase
    {
        int attempt;
        tCellSet region;
        tVertexSet pinned;
    };
    // The drag's own vertices span x 0 to 3 and z 3 to 4. Attempt 2 widens this to x 0 to 5 (cut
    // at 0) and z 1 to 6, and the pins are that box's border without its x 0 side.
    const tCase cases[] = {
        {0, {{0, 3}, {1, 3}, {2, 3}}, {{1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}}},
        // Two cells wider, cut at the city's -x edge, whose vertices never stay.
        {2,
         {{0, 3}, {1, 3}, {2, 3}, {4, 5}},
         {{1, 1},
          {2, 1},
          {3, 1},
          {4, 1},
          {5, 1},
          {5, 2},
          {5, 3},
          {5, 4},
          {5, 5},
          {1, 6},
          {2, 6},
          {3, 6},
          {4, 6},
          {5, 6}}},
    };
    for (const tCase& c : cases)
    {
        mSolver->ComputeInitialSmoothingSet(c.attempt);
        EXPECT_EQ(mSolver->RegionCells(), c.region) << "the tunnel cell never joins; attempt " << c.attempt;
        EXPECT_EQ(mSolver->PinnedVertices(), c.pinned) << c.attempt;
    }
}

TEST_F(NetworkHeightSolvingTest, TheSolveFailsOnGroundThatDoesNotFitAndSucceedsOnceTheRegionMayMove)
{
    // The ground rises 1 m across the drag, which a piece cannot follow.
    for (int x = 0; x <= 8; ++x)
        mSmoothTerrain.mHeights[Vertex(x, 4)] = 1.0f;
    mSolver->SolvedDragAlongX(0, 3, 4);
    const auto createStraightPieces = [this]
    {
        // Each solve starts from fresh records, so nothing the failed attempt wrote into the cells
        // carries over into the next one.
        mSolver->mWorldCache.Clear();
        mSolver->CreateCellInfosForCurrentPlacementTiles(cIVQMNetworkManager::kRoad);
        for (uint32 x = 0; x < 4; ++x)
        {
            cVQMNetworkCellInfo* cell = mSolver->GetCellInfo(cVQMNetworkCellInfo::MakeKey(x, 3));
            // Bytes 0 and 2 set and 1 and 3 clear make a straight piece running along x. Such a
            // piece must be level across, which is what conflicts with this ground. The merged
            // edges have to be recomputed after a direct write like this.
            cell->mEdges[cIVQMNetworkManager::kRoad].SetWord(0x00020002);
            cell->RecomputeEdgesFromAllTypes();
        }
    };
    createStraightPieces();
    // Attempt 0 pins the drag's own vertices from x 1 on, with z 3 at 0 m and z 4 at 1 m, so no
    // level cross line exists. Attempt 1 moves the pinned border one vertex outward and frees
    // them.
    EXPECT_FALSE(mSolver->SmoothenNetwork(0)) << "every corner off the city's edge stays where it is";
    createStraightPieces();
    ASSERT_TRUE(mSolver->SmoothenNetwork(1));
    for (int x = 0; x <= 4; ++x)
    {
        const float near = mSolver->SolvedHeight(Vertex(x, 3)), far = mSolver->SolvedHeight(Vertex(x, 4));
        EXPECT_EQ(near, far) << "level across the piece at x " << x;
        EXPECT_GE(near, 0.0f);
        EXPECT_LE(near, 1.0f) << "within the plane's window";
    }
    EXPECT_EQ(mSolver->mSolvedCells.size(), 4u);
}

TEST_F(NetworkHeightSolvingTest, ScatteredSolvedCellsMoveTheirRowSpansAndPinEveryVertexLookingOut)
{
    mSolver->mTotalStepCount = 1; // not a simple drag
    struct tCase
    {
        int attempt;
        std::vector<std::pair<uint32, uint32>> solved;
        std::vector<std::pair<uint32, uint32>> otherRecords;
        tCellSet region;
        tVertexSet pinned;
    };
    // In the first case vertex row 2 belongs to both solved cells and spans x 1 to 5, which draws
    // in cell (2, 2). Its vertices (2, 3) and (3, 3) fall outside row 3's span of 4 to 5, so they
    // must be pinned too. In the second case each cell is widened by one vertex: (1, 1) covers x
    // and z 0 to 3, (5, 5) covers 4 to 7, and vertices on the city's edge are left out of the
    // pins.
    const tCase cases[] = {
        // Cell (2, 2) lies within row 2's span but its far corners do not.
        {0,
         {{1, 1}, {4, 2}},
         {{2, 2}},
         {{1, 1}, {2, 2}, {4, 2}},
         {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {4, 3}, {5, 3}, {2, 3}, {3, 3}}},
        // Rows 3 and 4 do not overlap: the vertices of row 3 face the outside.
        {1,
         {{1, 1}, {5, 5}},
         {},
         {{1, 1}, {5, 5}},
         {{1, 3},
          {2, 3},
          {3, 3},
          {3, 1},
          {3, 2},
          {4, 4},
          {5, 4},
          {6, 4},
          {7, 4},
          {4, 5},
          {4, 6},
          {7, 5},
          {7, 6},
          {4, 7},
          {5, 7},
          {6, 7},
          {7, 7}}},
    };
    for (const tCase& c : cases)
    {
        mSolver->mWorldCache.Clear();
        mSolver->mSolvedCells.clear();
        for (const auto& [x, z] : c.solved)
        {
            mSolver->AddCell(x, z, kRoadFlag);
            mSolver->mSolvedCells.push_back({0, 0, cVQMNetworkCellInfo::MakeKey(x, z)});
        }
        for (const auto& [x, z] : c.otherRecords)
            mSolver->AddCell(x, z, kRoadFlag, false);
        mSolver->ComputeInitialSmoothingSet(c.attempt);
        EXPECT_EQ(mSolver->RegionCells(), c.region) << c.attempt;
        EXPECT_EQ(mSolver->PinnedVertices(), c.pinned) << c.attempt;
    }
}

TEST_F(NetworkHeightSolvingTest, WithoutSolvedCellsTheRegionIsEmptyAndTheSolveSucceeds)
{
    mSolver->mTotalStepCount = 2;
    // Leftovers from an earlier solve. The early success must still empty both sets, or a caller
    // would take these for the current region.
    mSolver->mPositionChangedCells = {cVQMNetworkCellInfo::MakeKey(1, 1)};
    mSolver->mTerrainChangedCells = {10};
    EXPECT_TRUE(mSolver->SmoothenNetwork(3));
    EXPECT_TRUE(mSolver->mPositionChangedCells.empty());
    EXPECT_TRUE(mSolver->mTerrainChangedCells.empty());
}

// The plane's height at each corner shows in the corner's preferred range,
// which spans the plane and the corner's own height (0 away from the lines).
TEST_F(NetworkHeightSolvingTest, RegularStepsFollowAPlaneFromTheFirstBackLineToTheLastValidFrontLine)
{
    // The back line at x 0 averages (2 + 4) / 2 = 3 and the front line at x 4 averages 7. Four
    // valid steps lie between them, so the plane climbs 1 m per cell.
    mSmoothTerrain.mHeights = {{Vertex(0, 2), 2}, {Vertex(0, 3), 4}, {Vertex(4, 2), 7}, {Vertex(4, 3), 7}};
    struct tCase
    {
        bool pieceHoldsBackCorner;
        float perCell;
        float atStart;
    };
    // A piece outside the region holding a back-line vertex fixes the line
    // at that vertex's ground height instead of the lines' mean.
    cFilterTestPiece holder(kRoadFlag);
    for (const tCase& c : {tCase{false, 1.0f, 3.0f}, tCase{true, 1.25f, 2.0f}})
    {
        mOccupants.mCells.clear();
        // Cell (0, 1) touches vertex (0, 2), whose ground is 2 m. The plane then starts at 2
        // rather than 3 and climbs (7 - 2) / 4 = 1.25 per cell.
        if (c.pieceHoldsBackCorner)
            mOccupants.mCells[{0, 1}].push_back(&holder);
        mSolver->mWorldCache.Clear();
        mSolver->SolvedDragAlongX(0, 2, 5);
        // The last of the five steps cannot be built, so the front line is taken at x 4, the far
        // side of step 3, and not at x 5.
        mSolver->mValidStepCount = 4;
        for (uint32 x = 0; x < 5; ++x)
            mSolver->AddFreeCell(x, 2, kRoadFlag, {}, -3, 20);
        // Left empty: no bridge divides the drag, so a single plane runs from end to end.
        std::vector<cVQMNetworkTool::tImmovablePortion> portions;
        mSolver->ApplyPlaneConstraintToRegularCells(portions);
        EXPECT_EQ(mSolver->GetCellInfo(cVQMNetworkCellInfo::MakeKey(4, 2))->mPreferredRanges[0].high, 0.0f)
            << "the step that cannot be built follows no plane";

        for (uint32 x = 1; x < 4; ++x)
        {
            const cVQMNetworkCellInfo* cell = mSolver->GetCellInfo(cVQMNetworkCellInfo::MakeKey(x, 2));
            EXPECT_NEAR(cell->mPreferredRanges[0].high, c.atStart + c.perCell * float(x), 1e-4f) << x;
            EXPECT_EQ(cell->mPreferredRanges[0].low, 0.0f);
            EXPECT_EQ(cell->mHeightRanges[0].low, 0.0f) << "the window stretches to the corner's height";
            // The window reaches the plane tolerance of 0.5 above the plane. At x 1 in the first
            // case the plane is at 4 and the top at 4.5. The -3 and 20 given to the cell are
            // narrowed to this window.
            EXPECT_NEAR(cell->mHeightRanges[0].high, c.atStart + c.perCell * float(x) + 0.5f, 1e-4f);
        }
    }
}

TEST_F(NetworkHeightSolvingTest, ADiagonalOneStepSegmentGetsALevelPlaneAtItsBackLine)
{
    // The cell's back line joins vertices (4, 3) and (3, 4), whose mean is 3. With one step there
    // is no second line to slope toward, so all four corners get 3.
    mSmoothTerrain.mHeights = {{Vertex(4, 3), 2}, {Vertex(3, 4), 4}};
    mSolver->mDraggedCells = {{3, 3}};
    mSolver->mDraggedSteps = {{0, 0, tStep::kRegular}};
    mSolver->mTotalStepCount = mSolver->mValidStepCount = 1;
    // No straight steps, so the only step belongs to the diagonal segment and mDiagonalDirection
    // applies to it.
    mSolver->mStraightStepCount = 0;
    mSolver->mDiagonalDirection = 5;
    const cVQMNetworkCellInfo& cell = mSolver->AddFreeCell(3, 3, kRoadFlag, {}, -3, 20);
    std::vector<cVQMNetworkTool::tImmovablePortion> portions;
    mSolver->ApplyPlaneConstraintToRegularCells(portions);
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_NEAR(cell.mPreferredRanges[corner].high, 3.0f, 1e-4f) << corner;
}

TEST_F(NetworkHeightSolvingTest, ABridgePinsItsCellsAndThePlanesOnEitherSideMeetItsEnds)
{
    cVQMNetworkBridgeTypeInfo design;
    design.mTotalEndSum = 2.0f;
    cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad].mBridgeTypes = {design};
    mSolver->SolvedDragAlongX(0, 2, 8);
    for (uint32 x = 0; x < 8; ++x)
        mSolver->AddFreeCell(x, 2, kRoadFlag, {}, -3, 20);
    mSolver->mDraggedSteps[3].mKind = mSolver->mDraggedSteps[4].mKind = tStep::kBridge;
    cVQMNetworkTool::tBridge bridge;
    bridge.mFirstStep = 3;
    bridge.mLastStep = 4;
    bridge.mAltitude = 12.0f;
    bridge.mPieces.resize(2);
    // The deck rises from 10 m at x 3 to 11 m at x 4 and returns to 10 m at x 5. The two pieces
    // agree on the corners they share, as they must to be solvable.
    const float cornerHeights[2][4] = {{10, 10, 11, 11}, {11, 11, 10, 10}};
    for (int piece = 0; piece < 2; ++piece)
        std::copy(cornerHeights[piece], cornerHeights[piece] + 4, bridge.mPieces[piece].mCornerHeights);
    mSolver->mBridges = {bridge};

    std::vector<cVQMNetworkTool::tImmovablePortion> portions;
    // Has to run before the planes are laid: it fills portions, which tells the next stage where
    // the drag is interrupted and at what height. The altitude of 12 less the end sum of 2 gives
    // 10.
    mSolver->CopyBridgeElevationConstraintsIntoCellInfo(portions);
    ASSERT_EQ(portions.size(), 1u);
    EXPECT_EQ(portions[0].mStartHeight, 10.0f) << "the deck less the design's end sum";
    const cVQMNetworkCellInfo* deck = mSolver->GetCellInfo(cVQMNetworkCellInfo::MakeKey(4, 2));
    EXPECT_EQ(deck->mHeights[0], 11.0f);
    // The low and high ends coincide, so the solver cannot move a bridge corner.
    EXPECT_EQ(deck->mHeightRanges[3].low, 10.0f);
    EXPECT_EQ(deck->mHeightRanges[3].high, 10.0f);

    // 10 m over four cells is 2.5 m per cell, so the near side has 2 * 2.5 = 5 m at x 2 and the
    // far side 10 - 2 * 2.5 = 5 m at x 6.
    mSolver->ApplyPlaneConstraintToRegularCells(portions);
    // Up from the ground at x 0 to 10 m at x 4, then down to the ground at x 8.
    const std::pair<uint32, float> planeAtCorner0[] = {{1, 2.5f}, {2, 5.0f}, {5, 7.5f}, {6, 5.0f}, {7, 2.5f}};
    for (const auto& [x, height] : planeAtCorner0)
        EXPECT_NEAR(mSolver->GetCellInfo(cVQMNetworkCellInfo::MakeKey(x, 2))->mPreferredRanges[0].high,
                    height, 1e-4f)
            << x;
    EXPECT_EQ(deck->mPreferredRanges[0].high, 0.0f) << "the bridge's own cells follow no plane";
}

TEST_F(NetworkHeightSolvingTest, JunctionCellsAreLevelAndLoneOrCrossingPiecesMayTilt)
{
    // The tilted shapes keep the corners across the road equal and stay below the allowed rise, so
    // a piece that may tilt can keep them untouched. The uneven one has four different corners, so
    // a level result can only come from the solver.
    const tHeights tiltedAlongX = {2, 2, 6, 6}, tiltedAlongDiagonal = {2, 4, 6, 4}, uneven = {1, 2, 3, 4};
    struct tCase
    {
        const char* name;
        uint32 flags;
        uint32 edges;
        tHeights heights;
        bool levelExemptions;
        bool level;
    };
    // A piece with one or two ends on a line may tilt, as may a diagonal crossing of a single
    // type. Three or four straight arms, no arms at all, or two types in one cell force all
    // corners to one height. The 0x12 edges are levelled only when the exemption list holds 1.
    const tCase cases[] = {
        {"straight", kRoadFlag, 0x00020002, tiltedAlongX, false, false},
        {"dead end", kRoadFlag, 0x00000002, tiltedAlongX, false, false},
        {"no edge", kRoadFlag, 0, uneven, false, true},
        {"tee", kRoadFlag, 0x00020202, uneven, false, true},
        {"cross", kRoadFlag, 0x02020202, uneven, false, true},
        {"diagonal crossing", kRoadFlag, 0x01030103, tiltedAlongDiagonal, false, false},
        {"other diagonal crossing", kRoadFlag, 0x03010301, {4, 2, 4, 6}, false, false},
        {"diagonal crossing of two types", kRoadFlag | kStreetFlag, 0x01030103, tiltedAlongDiagonal, false,
         true},
        {"minor type without exemptions", kRoadFlag, 0x00120012, tiltedAlongX, false, false},
        {"minor type with exemptions", kRoadFlag, 0x00120012, tiltedAlongX, true, true},
    };
    // A reference into the static type data, so each assignment in the loop takes effect for the
    // tool at once, and the list has to be emptied again after the loop.
    auto& exemptions =
        cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kRoad].mPlacementParams.mLevelExemptionList;
    for (const tCase& c : cases)
    {
        exemptions = c.levelExemptions ? std::vector<uint32>{1} : std::vector<uint32>{};
        mSolver->mWorldCache.Clear();
        const tHeights solved = SolveLoneCell(c.flags, c.edges, c.heights);
        const bool level = solved[0] == solved[1] && solved[1] == solved[2] && solved[2] == solved[3];
        EXPECT_EQ(level, c.level) << c.name;
        if (!c.level)
        {
            // Not being level is not enough: the corners must come out exactly as preferred, which
            // shows that no constraint bent them.
            EXPECT_EQ(solved, c.heights) << c.name;
        }
    }
    exemptions.clear();
}

TEST_F(NetworkHeightSolvingTest, AStraightPieceIsLevelAcrossAndLimitedInSlopeAlong)
{
    // Wants 12 m over one cell; the road allows 10.
    const tHeights solved = SolveLoneCell(kRoadFlag, 0x00020002, {0, 0, 12, 12});
    EXPECT_EQ(solved[0], solved[1]);
    EXPECT_EQ(solved[2], solved[3]);
    // Corners 1 and 2 lie on the same side of the road, one cell apart along it. The wish of 12 m
    // exceeds the limit, so at least 2 m has to be given up.
    EXPECT_LE(std::fabs(solved[2] - solved[1]), 10.0f + 1e-4f);
}

TEST_F(NetworkHeightSolvingTest, CrossSectionsReachIntoRegionNeighboursAndCollapseAtTheRegionsEdge)
{
    cVQMNetworkCellInfo& cell = mSolver->AddCell(3, 3, kRoadFlag);
    cell.mEdges[cIVQMNetworkManager::kRoad].SetWord(0x00020002);
    cVQMNetworkCellInfo& west = mSolver->AddCell(2, 3, kRoadFlag);
    mSolver->AddCell(4, 3, kRoadFlag);
    const uint32 keys[] = {cVQMNetworkCellInfo::MakeKey(2, 3), cVQMNetworkCellInfo::MakeKey(3, 3),
                           cVQMNetworkCellInfo::MakeKey(4, 3)};
    using tLine = std::pair<int, int>;
    const auto line = [](const cVQMNetworkTool::tCrossSection& section) {
        return tLine{section.mFirst, section.mSecond};
    };
    struct tCase
    {
        const char* name;
        std::vector<uint32> region;
        bool westIsNode;
        tLine beyondEdge;
        tLine beyondExit;
    };
    // Asked for edge 0, the call yields three parallel lines: x 4 as the cell's own, x 3 as the
    // one shared with (2, 3), and x 5 at the far side of (4, 3). The last becomes {-1, -1} when
    // (4, 3) is not in the region. If (2, 3) is a moving node, the line at x 3 uses the node's
    // vertex copies.
    const tCase cases[] = {
        {"both neighbours move",
         {keys[0], keys[1], keys[2]},
         false,
         {Vertex(3, 4), Vertex(3, 3)},
         {Vertex(5, 4), Vertex(5, 3)}},
        {"neither moves", {keys[1]}, false, {Vertex(3, 4), Vertex(3, 3)}, {-1, -1}},
        {"a moving node", {keys[0], keys[1]}, true, {Vertex(3, 4) + kNode, Vertex(3, 3) + kNode}, {-1, -1}},
    };
    for (const tCase& c : cases)
    {
        mSolver->mPositionChangedCells = {c.region.begin(), c.region.end()};
        west.mbConnectionNode = c.westIsNode;
        cVQMNetworkTool::tCrossSection own, beyondExit, beyondEdge;
        // Preset to the opposite of the expected answer, so the check fails if the call does not
        // write it.
        bool diagonal = true;
        ASSERT_TRUE(mSolver->GetCrossSections(cell, cIVQMNetworkManager::kRoad, 0, own, beyondExit,
                                              beyondEdge, diagonal));
        EXPECT_FALSE(diagonal);
        EXPECT_EQ(line(own), (tLine{Vertex(4, 4), Vertex(4, 3)})) << c.name;
        EXPECT_EQ(line(beyondEdge), c.beyondEdge) << c.name;
        EXPECT_EQ(line(beyondExit), c.beyondExit) << c.name;
    }
    cVQMNetworkTool::tCrossSection own, beyondExit, beyondEdge;
    bool diagonal = false;
    EXPECT_FALSE(
        mSolver->GetCrossSections(cell, cIVQMNetworkManager::kRoad, 1, own, beyondExit, beyondEdge, diagonal))
        << "the road does not cross edge 1";
}

TEST_F(NetworkHeightSolvingTest, AConnectionNodeKeepsItsCornersAndTheGroundWhereItsRoadLeavesTheLot)
{
    // The lot's rectangle ends at x 4, so cell (4, 3) is its last column and the road's +x side is
    // where it meets the ground outside.
    mLots.mLots.push_back(std::make_unique<cRectLot>(VQMRect<int>{2, 2, 4, 4}));
    cVQMNetworkCellInfo& node = mSolver->AddFreeCell(4, 3, kRoadFlag, {1, 2, 3, 4});
    node.mbConnectionNode = true;
    node.mEdges[cIVQMNetworkManager::kRoad].SetWord(0x00020002); // leaves the lot toward +x
    mSolver->StartSolve();
    mSolver->InsertRangeConstraintsForCell(cVQMNetworkCellInfo::MakeKey(4, 3));
    ASSERT_TRUE(mSolver->mHeightSatisfier.Solve());

    // The node's own vertex copies keep the four heights given. The ground vertices are bound to
    // them only at corners 2 and 3, on the side where the road leaves.
    EXPECT_EQ(mSolver->SolvedCorners(node, kNode), (tHeights{1, 2, 3, 4}));
    const tHeights ground = mSolver->SolvedCorners(node);
    EXPECT_TRUE(std::isnan(ground[0]) && std::isnan(ground[1])) << "inside the lot the ground is free";
    EXPECT_EQ(ground[2], 3.0f);
    EXPECT_EQ(ground[3], 4.0f);
}

TEST_F(NetworkHeightSolvingTest, JunctionHeightPatternsBindTheCornersOfTheirCells)
{
    nVQMNetworks::cIntRule rule;
    // The rule covers one cell and its pattern map is one cell wide, so the single code applies to
    // the cell at the junction's position, (3, 3).
    rule.mID = 0x51;
    rule.mOwnedCells = {{0, 0}};
    rule.mConstraintWidth = 1;
    cVQMNetworkTool::tIntersection intersection;
    intersection.mRuleId = rule.mID;
    intersection.mX = intersection.mZ = 3;
    mSolver->mIntersections = {intersection};
    struct tCase
    {
        uint8 code;
        std::vector<std::pair<int, float>> fixed;
        tHeights expected;
    };
    // Each case fixes some corners and lets the pattern settle the rest. Code 7 makes all four
    // equal. Code 5 puts corners 0 and 2 midway between 1 and 3: (2 + 6) / 2 = 4. Code 1 ties 0 to
    // 1 and 2 to 3.
    const tCase cases[] = {
        {7, {{1, 5}}, {5, 5, 5, 5}},
        {5, {{1, 2}, {3, 6}}, {4, 2, 4, 6}},
        {1, {{0, 1}, {3, 3}}, {1, 1, 3, 3}},
    };
    for (const tCase& c : cases)
    {
        rule.mConstraintMap = {c.code};
        // The table receives a copy of the rule, so it must be filled again each time the pattern
        // code changes.
        cVQMNetworkTool::sIntersectionRules = {{rule.mID, rule}};
        mSolver->mWorldCache.Clear();
        const cVQMNetworkCellInfo& cell = mSolver->AddFreeCell(3, 3, kRoadFlag, {0, 0, 0, 0});
        mSolver->StartSolve();
        mSolver->InsertIntersectionConstraints(mSolver->mHeightSatisfier);
        for (const auto& [corner, height] : c.fixed)
            mSolver->mHeightSatisfier.InsertFixedVertex(int(cell.mVertexIndices[corner]), height);
        ASSERT_TRUE(mSolver->mHeightSatisfier.Solve()) << int(c.code);
        const tHeights solved = mSolver->SolvedCorners(cell);
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_NEAR(solved[corner], c.expected[corner], 1e-4f) << int(c.code) << " corner " << corner;
    }
}

TEST_F(NetworkHeightSolvingTest, JunctionCellsShapeTheRegionButLeaveTheSolvedCellsAsTheyWere)
{
    nVQMNetworks::cIntRule rule;
    rule.mID = 0x52;
    // Placed at (5, 5), the two owned cells land on (5, 5) and (6, 5). Only the first has a piece,
    // so only that one is built by the junction.
    rule.mOwnedCells = {{0, 0}, {1, 0}};
    rule.mTileMap = {1, 2};
    rule.mTileMapWidth = 2;
    rule.mTileDefs[1] = {0, 0, 1};
    rule.mTileDefs[2] = {256, 0, 0};
    rule.mNetworkTypeMask = 0x0400;
    rule.mPieces = {{0x1234, 2, 1, 0, 0}};
    cVQMNetworkTool::sIntersectionRules = {{rule.mID, rule}};
    cVQMNetworkTool::tIntersection intersection;
    intersection.mRuleId = rule.mID;
    intersection.mX = 5;
    intersection.mZ = 5;
    cVQMNetworkTool::tIntersection missingRule = intersection;
    // No rule has this number. The junction must be passed over without adding cells, which the
    // count of 3 below confirms: one solved cell and two from the known rule.
    missingRule.mRuleId = 0x99;
    mSolver->mIntersections = {intersection, missingRule};
    mSolver->mTotalStepCount = 1;
    mSolver->AddFreeCell(1, 1, kRoadFlag, {});
    mSolver->mSolvedCells = {{0, 0, cVQMNetworkCellInfo::MakeKey(1, 1)}};

    mSolver->InsertIntersectionCellsIntoSolvedSet();
    ASSERT_EQ(mSolver->mSolvedCells.size(), 3u);
    // The 2 and the 1 of the rule's piece are packed into one byte, 2 in the low bits and 0x80 for
    // the 1.
    EXPECT_EQ(mSolver->mSolvedCells[1].mRotationFlip, 0x82);
    EXPECT_EQ(mSolver->mSolvedCells[2].mCellKey, cVQMNetworkCellInfo::MakeKey(6, 5));
    const cVQMNetworkCellInfo* placed = mSolver->GetCellInfo(cVQMNetworkCellInfo::MakeKey(5, 5));
    const cVQMNetworkCellInfo* checked = mSolver->GetCellInfo(cVQMNetworkCellInfo::MakeKey(6, 5));
    EXPECT_TRUE(placed->mbIntersectionPiece && checked->mbIntersectionPiece);
    EXPECT_EQ(placed->mNetworkFlags, 0x0400u) << "a cell the junction builds takes its types";
    EXPECT_EQ(checked->mNetworkFlags, kRoadFlag);

    // Drops the junction cells again so that SmoothenNetwork has to insert them itself. It must
    // use them for the region and then cut the list back to the one real solved cell.
    mSolver->mSolvedCells.resize(1);
    EXPECT_TRUE(mSolver->SmoothenNetwork(0));
    EXPECT_EQ(mSolver->mSolvedCells.size(), 1u);
    EXPECT_TRUE(mSolver->mPositionChangedCells.count(cVQMNetworkCellInfo::MakeKey(6, 5)));
}
} // namespace

// Ground that rises along the drag and across it, a little curved: no cross
// line of a piece is level on it.
TEST_F(NetworkHeightSolvingTest, AStraightDragOverAHillLiesLevelAcrossOnlyWhenNewCornersMayLeaveTheGround)
{
    // One row of z adds 0.4 m everywhere, so the two corners of any cross line differ by that
    // much.
    const auto ground = [](int x, int z)
    { return 10.0f + 0.6f * float(x) + 0.4f * float(z) + 0.05f * float(x * x); };
    for (int z = 0; z <= 8; ++z)
        for (int x = 0; x <= 8; ++x)
            mSmoothTerrain.mHeights[Vertex(x, z)] = ground(x, z);
    mSolver->mPlacementParams.mPlaneTolerance = 1.0f;
    // To be level, the 0.4 m difference has to be shared, with each corner moving at least 0.2 m
    // at best. Tolerances of 0 and 0.1 cannot allow that, while 1 and 4 can.
    const struct
    {
        float newCornerTolerance;
        bool placed;
    } cases[] = {{0.0f, false}, {0.1f, false}, {1.0f, true}, {4.0f, true}};
    for (const auto& c : cases)
    {
        mSolver->mPlacementParams.mTerrainHeightTolerance = c.newCornerTolerance;
        mSolver->SolvedDragAlongX(1, 3, 5);
        bool placed = false;
        // Each attempt widens the region by one more vertex and the loop stops at the first
        // success, so the heights read below belong to the solve that worked.
        for (int attempt = 0; attempt <= 3 && !placed; ++attempt)
        {
            mSolver->mWorldCache.Clear();
            mSolver->CreateCellInfosForCurrentPlacementTiles(cIVQMNetworkManager::kRoad);
            for (uint32 x = 1; x <= 5; ++x)
            {
                cVQMNetworkCellInfo* cell = mSolver->GetCellInfo(cVQMNetworkCellInfo::MakeKey(x, 3));
                cell->mEdges[cIVQMNetworkManager::kRoad].SetWord(0x00020002);
                cell->RecomputeEdgesFromAllTypes();
            }
            placed = mSolver->SmoothenNetwork(attempt);
        }
        ASSERT_EQ(placed, c.placed) << "tolerance " << c.newCornerTolerance;
        if (!placed)
            continue;
        // Starts below any ground here, so the first cross line passes the climbing check.
        float previous = -1.0f;
        for (int x = 1; x <= 6; ++x)
        {
            const float near = mSolver->SolvedHeight(Vertex(x, 3)), far = mSolver->SolvedHeight(Vertex(x, 4));
            EXPECT_NEAR(near, far, 1e-3f) << "level across at x " << x;
            // A larger tolerance is permission to leave the ground, not a goal, but each near
            // corner must stay within it.
            EXPECT_LE(std::fabs(near - ground(x, 3)), c.newCornerTolerance + 1e-3f) << x;
            EXPECT_GT(near, previous) << "the road climbs with the hill at x " << x;
            previous = near;
        }
    }
}
