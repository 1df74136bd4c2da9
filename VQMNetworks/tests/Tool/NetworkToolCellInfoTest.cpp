/*
 * Checks the record the network tool keeps for each cell: read from a piece in the world, made for
 * the cells of a drag, or made as a placeholder. A record holds the cell's network flags, edges,
 * corner heights and the ranges in which those corners may be solved. Records are cached by cell
 * key, so later calls find and extend the same one. The fixture's terrain, water and occupants
 * stand behind globals that are set before the tool is initialised, and tests place pieces before
 * asking for their cells.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Utility/NullTRNSurfaceWater.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>

namespace
{
using tRange = cVQMNetworkCellInfo::tHtRange;
using tStep = cVQMNetworkTool::tDraggedStep;

// Turns a range into a pair, so that both ends can be compared in one expectation.
std::pair<float, float> Pair(const tRange& range)
{
    return {range.low, range.high};
}

// A piece with edge words per type, corner heights and a one-way byte.
class cCellInfoPiece : public cFilterTestPiece
{
public:
    using cFilterTestPiece::cFilterTestPiece;
    // Looking up a type that has no word yields 0, as the map adds a zero entry for it.
    uint32 GetEdgeTypesFlag(eNetworkType type) override { return mEdgeWords[type]; }
    void GetVertexHeights(float* heights) override { std::copy(mHeights, mHeights + 4, heights); }
    uint8 GetOneWayDirections() override { return mOneWay; }
    bool IsImmovable() override { return mbImmovable; }

    std::map<int, uint32> mEdgeWords;
    float mHeights[4] = {};
    uint8 mOneWay = 0;
    bool mbImmovable = false;
};

// The fixture's terrain, which also turns vertex indices of its 8 x 8 city into positions.
class cCellInfoTerrain : public cHeightTerrain
{
public:
    void GetVertex(int index, int& x, int& z) const override
    {
        // Eight cells need nine vertices per row, so an index is z * 9 + x. Index 59 gives x = 59
        // % 9 = 5 and z = 59 / 9 = 6.
        x = index % 9;
        z = index / 9;
    }
};

class cFloodingWater : public cUncounted<cNullTRNSurfaceWater>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    float AltitudeAtWhichFloodingWillOccur(int x, int z) const override
    {
        const auto found = mFlood.find({x, z});
        // A place with no entry gets the lowest float, so raising a range's low end to the flood
        // altitude changes nothing there.
        return found == mFlood.end() ? -std::numeric_limits<float>::max() : found->second;
    }
    std::map<std::pair<int, int>, float> mFlood;
};

// A road tool, initialised over the world's occupants, terrain and water.
class NetworkToolCellInfoTest : public NetworkToolFixture
{
protected:
    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        WL::spTerrain = &mCellTerrain;
        WL::spSurfaceWater = &mWater;
        ASSERT_TRUE(mTool->Init());
        // The ranges below follow from these two: a corner may move 0.5 m either way from an
        // existing piece, and 2 m either way from the terrain.
        mTool->mPlacementParams.mExistingHeightTolerance = 0.5f;
        mTool->mPlacementParams.mTerrainHeightTolerance = 2.0f;
    }
    void TearDown() override
    {
        // The tool is shut down while the water it was initialised with is still installed.
        mTool->Shutdown();
        WL::spSurfaceWater = nullptr;
        NetworkToolFixture::TearDown();
    }

    void Place(cIVQMOccupant* piece, int x, int z) { mWorld.mOccupants.mCells[{x, z}].push_back(piece); }
    static uint32 Key(uint32 x, uint32 z) { return cVQMNetworkCellInfo::MakeKey(x, z); }

    tDemolitionRegionWorld mWorld;
    // Outlives the tool, whose records hold it.
    cCellInfoPiece mRoad{0x0001};
    cCellInfoTerrain mCellTerrain;
    cFloodingWater mWater;
};

TEST_F(NetworkToolCellInfoTest, OnlyCellsWithAPieceOfTheToolsFamilyGetARecord)
{
    cCellInfoPiece pipe(0x10);
    Place(&pipe, 3, 3);
    EXPECT_EQ(mTool->GetCellInfo(Key(2, 3)), nullptr);
    EXPECT_EQ(mTool->GetCellInfo(Key(3, 3)), nullptr);
    // Neither the empty cell nor the one with a foreign piece leaves an entry behind, so a null
    // result is not cached.
    EXPECT_EQ(mTool->mWorldCache.Size(), 0u);

    cCellInfoPiece& piece = mRoad;
    // Added to the 0x0001 the piece was built with. The record keeps only the network types,
    // 0x0009, as flags; the intersection and connection marks become its booleans.
    piece.SetNetworkFlag(0x0008 | kNetworkFlagIntersectionPart | kNetworkFlagConnectionNode |
                         kNetworkFlagUsable);
    // Types 0 and 3 are in the piece's flags, and their words combine to 0x02020202. Type 1 is
    // not, so its word must show up nowhere.
    piece.mEdgeWords = {{0, 0x00000202}, {3, 0x02020000}, {1, 0x0000FFFF}};
    piece.mHeights[2] = 7.5f;
    piece.mOneWay = 0x24;
    piece.mbImmovable = true;
    Place(&piece, 4, 5);

    const cVQMNetworkCellInfo* cell = mTool->GetCellInfo(Key(4, 5));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(mTool->GetCellInfo(Key(4, 5)), cell) << "cached";
    EXPECT_EQ(mTool->mWorldCache.Size(), 1u);
    EXPECT_EQ(std::pair(cell->mX, cell->mZ), std::pair(4u, 5u));
    EXPECT_EQ(cell->mNetworkFlags, 0x0009u);
    EXPECT_EQ(cell->mEdges[0].GetWord(), 0x00000202u);
    EXPECT_EQ(cell->mEdges[1].GetWord(), 0u) << "not of that type";
    EXPECT_EQ(cell->mAllEdges.GetWord(), 0x02020202u);
    EXPECT_EQ(cell->mOneWayDirections, 0x24);
    EXPECT_EQ(cell->mpOccupant, &piece);
    // The record holds a reference of its own to the piece, which is given back when the cache is
    // cleared below.
    EXPECT_EQ(piece.mRefCount, 2u);
    EXPECT_TRUE(cell->mbHasPiece && cell->mbIntersectionPiece && cell->mbConnectionNode && cell->mbImmovable);
    EXPECT_FALSE(cell->mbInDrag || cell->mbInserted || cell->mbInTunnel || cell->mbToBeSolved);
    EXPECT_EQ(cell->mDragStep, -1);
    EXPECT_EQ(cell->mHeights[2], 7.5f);
    // Corner 2 is the far corner in both axes, so for cell (4, 5) it is vertex (5, 6).
    EXPECT_EQ(cell->mVertexIndices[2], 6u * 9 + 5);
    // A plain lookup reads the heights but sets no range. Those are filled in when the cell joins
    // a drag.
    EXPECT_TRUE(cell->mHeightRanges[0].IsEmpty());
    EXPECT_TRUE(cell->mPreferredRanges[3].IsEmpty());

    mTool->mWorldCache.Clear();
    EXPECT_EQ(piece.mRefCount, 1u);
}

TEST_F(NetworkToolCellInfoTest, DragCellsJoinOrGetNewRecordsUpToTheValidSteps)
{
    std::fill(mRoad.mHeights, mRoad.mHeights + 4, 4.0f);
    Place(&mRoad, 0, 1);
    mCellTerrain.mHeights[1 * 9 + 2] = 3.0f; // corner 0 of cell (2, 1)
    // The drag runs on to column 5, but only the first four steps are declared valid below, so the
    // records must stop at column 3.
    mTool->DragAlongX(5, 1);
    mTool->mDraggedSteps[1].mKind = tStep::kBridge;
    mTool->mDraggedSteps[2].mKind = tStep::kTunnelPortal;
    mTool->mDraggedSteps[3].mKind = tStep::kTunnelInterior;
    mTool->mValidStepCount = 4;

    mTool->CreateCellInfosForCurrentPlacementTiles(cIVQMNetworkManager::kStreet);

    const cVQMNetworkCellInfo* joined = mTool->mWorldCache.GetCell(Key(0, 1));
    ASSERT_NE(joined, nullptr);
    // The piece's own road flag 0x0001 joined with the street flag 0x0008 of the drag.
    EXPECT_EQ(joined->mNetworkFlags, 0x0009u);
    EXPECT_TRUE(joined->mbInDrag && joined->mbHasPiece);
    EXPECT_FALSE(joined->mbImmovable);
    EXPECT_EQ(joined->mDragStep, 0);
    // The piece's corners are at 4 m, so the tolerance of 0.5 m gives 3.5 to 4.5, and the
    // preferred range is the present height itself.
    EXPECT_EQ(Pair(joined->mHeightRanges[1]), std::pair(3.5f, 4.5f));
    EXPECT_EQ(Pair(joined->mPreferredRanges[1]), std::pair(4.0f, 4.0f));

    const struct
    {
        uint32 x;
        uint32 flags;
        bool immovable, inTunnel;
    } expected[] = {{1, 0x40008, true, false}, {2, 0x80008, true, false}, {3, 0x0008, true, true}};
    for (const auto& e : expected)
    {
        const cVQMNetworkCellInfo* cell = mTool->mWorldCache.GetCell(Key(e.x, 1));
        ASSERT_NE(cell, nullptr) << e.x;
        EXPECT_EQ(cell->mNetworkFlags, e.flags) << e.x;
        EXPECT_EQ(cell->mDragStep, int32(e.x)) << e.x;
        EXPECT_EQ(cell->mbImmovable, e.immovable) << e.x;
        EXPECT_EQ(cell->mbInTunnel, e.inTunnel) << e.x;
        EXPECT_TRUE(cell->mbInDrag && !cell->mbHasPiece && cell->mpOccupant == nullptr) << e.x;
        EXPECT_EQ(cell->mSolvedCellIndex, -1);
        EXPECT_EQ(Pair(cell->mPreferredRanges[2]), Pair(cVQMNetworkCellInfo::kUnboundedRange));
    }
    const cVQMNetworkCellInfo* onTerrain = mTool->mWorldCache.GetCell(Key(2, 1));
    EXPECT_EQ(onTerrain->mHeights[0], 3.0f);
    // Each corner has a range round its own terrain height: corner 0 at 3 m gives 1 to 5, and
    // corner 1 on ground at 0 m gives -2 to 2.
    EXPECT_EQ(Pair(onTerrain->mHeightRanges[0]), std::pair(1.0f, 5.0f));
    EXPECT_EQ(Pair(onTerrain->mHeightRanges[1]), std::pair(-2.0f, 2.0f));
    EXPECT_EQ(mTool->mWorldCache.GetCell(Key(4, 1)), nullptr) << "beyond the valid steps";
}

TEST_F(NetworkToolCellInfoTest, NoCornerIsSolvedBelowTheWaterThatWouldFloodIt)
{
    Place(&mRoad, 1, 0);
    mWater.mFlood[{0, 0}] = 1.0f;  // corner 0 of the new cell: inside its range
    mWater.mFlood[{0, 1}] = 10.0f; // corner 1: above it, the range empties
    mWater.mFlood[{2, 1}] = 0.25f; // corner 2 of the piece's cell
    mTool->DragAlongX(2, 0);
    // Column 0 gets a new record and column 1 joins the record of the piece placed there, so both
    // kinds meet the water.
    mTool->mValidStepCount = 2;

    mTool->CreateCellInfosForCurrentPlacementTiles(cIVQMNetworkManager::kRoad);

    const cVQMNetworkCellInfo* fresh = mTool->mWorldCache.GetCell(Key(0, 0));
    EXPECT_EQ(Pair(fresh->mHeightRanges[0]), std::pair(1.0f, 2.0f));
    EXPECT_EQ(fresh->mPreferredRanges[0].low, 1.0f);
    // Water raises only the low end. At 10 m it passes the high end of 2 m, which stays put, and
    // the range counts as empty.
    EXPECT_EQ(Pair(fresh->mHeightRanges[1]), std::pair(10.0f, 2.0f));
    EXPECT_TRUE(fresh->mHeightRanges[1].IsEmpty());
    EXPECT_EQ(Pair(fresh->mHeightRanges[3]), std::pair(-2.0f, 2.0f)) << "far above the water";
    const cVQMNetworkCellInfo* existing = mTool->mWorldCache.GetCell(Key(1, 0));
    EXPECT_EQ(Pair(existing->mHeightRanges[2]), std::pair(0.25f, 0.5f));
    // The preferred range was the piece's height, 0 to 0. Raising its low end to 0.25 leaves it
    // empty, although the allowed range still has room from 0.25 to 0.5.
    EXPECT_EQ(Pair(existing->mPreferredRanges[2]), std::pair(0.25f, 0.0f));
}

TEST_F(NetworkToolCellInfoTest, PlaceholdersUseTheirTypesOwnToleranceAndLeaveCachedCellsAlone)
{
    // Differs from the 2 m set on the tool itself, so the resulting range tells which tolerance
    // was used.
    cVQMNetworkTool::sNetworkTypeInfo[cIVQMNetworkManager::kHighway]
        .mPlacementParams.mTerrainHeightTolerance = 6.0f;
    mCellTerrain.mHeights[3 * 9 + 3] = 1.0f;
    // Far above the corner, so the range would be empty if a placeholder took account of flooding.
    mWater.mFlood[{3, 3}] = 100.0f;

    cVQMNetworkCellInfo* placeholder = mTool->CreatePlaceholderCellInfo(3, 3, cIVQMNetworkManager::kHighway);
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->mNetworkFlags, 0x4u);
    EXPECT_TRUE(placeholder->mbInDrag);
    EXPECT_EQ(placeholder->mDragStep, 0);
    EXPECT_FALSE(placeholder->mbImmovable || placeholder->mbInTunnel || placeholder->mbHasPiece);
    // The terrain's 1 m with 6 m either way gives -5 to 7.
    EXPECT_EQ(Pair(placeholder->mHeightRanges[0]), std::pair(-5.0f, 7.0f)) << "no flood altitude";
    EXPECT_EQ(Pair(placeholder->mPreferredRanges[0]), Pair(cVQMNetworkCellInfo::kUnboundedRange));

    // A changed flag word marks the record. The second call asks for another type, and finding the
    // word intact shows that the cached record was neither rebuilt nor given the road flag.
    placeholder->mNetworkFlags = 0x40004;
    EXPECT_EQ(mTool->CreatePlaceholderCellInfo(3, 3, cIVQMNetworkManager::kRoad), placeholder);
    EXPECT_EQ(placeholder->mNetworkFlags, 0x40004u);
}
} // namespace
