/*
 * Checks how a network tool lays a straight run: it clamps the cells to the city, stretches the
 * run over neighbouring pieces of its own type and hands the cells where it meets another type to
 * that type's tool. The tool under test has its solving and inserting replaced by a recorder, so a
 * test files pieces by cell, calls PlaceNetworkOccupants and compares the runs as text. Those runs
 * pile up in mRuns, so a test that places twice clears the list in between.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMNetworks/tests/Tool/AcceptingSolverTool.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace
{
using eRunType = cIVQMNetworkManager::eNetworkType;
constexpr eRunType kRunRoad = cIVQMNetworkManager::kRoad;
constexpr eRunType kRunRail = cIVQMNetworkManager::kRail;
constexpr uint32 kRunRoadFlag = 1u << kRunRoad;
constexpr uint32 kRunRailFlag = 1u << kRunRail;

// A tool whose solving always succeeds and which writes down each run it
// places as "(x1, z1)-(x2, z2)", with "!" when placed for real.
class cRunTool : public cAcceptingSolverTool<cTestNetworkTool>
{
public:
    using cAcceptingSolverTool::cAcceptingSolverTool;
    using cVQMNetworkTool::mbPlaceForReal;
    using cVQMNetworkTool::mInsertFlags;

    int UpdateOccupantHighlights(int steps) override { return steps; }
    void DestroyHilightedOccupants() override {}
    bool InsertOccupantsForSolvedCells(std::vector<tSolvedCell>&, std::list<cIVQMNetworkOccupant*>*,
                                       bool) override
    {
        // front() and back() need at least one dragged cell. The text keeps the direction of the
        // drag, so a run from 5 back to 4 reads differently from one from 4 to 5.
        const VQMPoint<uint32> first = mDraggedCells.front(), last = mDraggedCells.back();
        mRuns.push_back("(" + std::to_string(first.x) + ", " + std::to_string(first.z) + ")-(" +
                        std::to_string(last.x) + ", " + std::to_string(last.z) + ")" +
                        (mbPlaceForReal ? "!" : ""));
        return true;
    }

    std::vector<std::string> mRuns;
};

// Road and rail tools of the 8 x 8 city over flat ground, with network
// pieces a test files by cell.
class NetworkStraightRuns : public NetworkToolFixture
{
protected:
    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        // The global points at a member of this fixture, so it is set before the tools are
        // initialised and cleared again in TearDown.
        WL::spOccupantManager = &mOccupants;
        mRoad = RunTool(kRunRoad);
        mRail = RunTool(kRunRail);
    }
    void TearDown() override
    {
        // The tools are released first, while the occupant manager and the base fixture's world
        // are still in place.
        mRoad = nullptr;
        mRail = nullptr;
        WL::spOccupantManager = nullptr;
        NetworkToolFixture::TearDown();
    }

    cJXAutoRefCount<cRunTool> RunTool(eRunType type)
    {
        cJXAutoRefCount<cRunTool> tool(new cRunTool(type));
        tool->Init();
        return tool;
    }
    void File(int x, int z, uint32 networks)
    {
        // The manager keeps raw pointers to the pieces. A list leaves its elements where they are
        // as it grows; a vector could move them and leave those pointers dangling.
        cFilterTestPiece& piece = mPieces.emplace_back(networks);
        mOccupants.mCells[{x, z}].push_back(&piece);
    }

    cCellOccupantManager mOccupants;
    std::list<cFilterTestPiece> mPieces;
    cJXAutoRefCount<cRunTool> mRoad;
    cJXAutoRefCount<cRunTool> mRail;
};

using tRuns = std::vector<std::string>;
} // namespace

TEST_F(NetworkStraightRuns, WithoutAMaskTheRunIsLaidBetweenTheClampedCells)
{
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(3, 3, 3, 3, 0, nullptr, true, -1));
    EXPECT_EQ(mRoad->mRuns, (tRuns{"(3, 3)-(3, 3)!"})) << "one cell, one piece";
    EXPECT_EQ(mRoad->mInsertFlags, 1u);

    mRoad->mRuns.clear();
    // Column -2 is clamped to 0, so the run covers columns 0 to 2. It is a preview, hence no "!".
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(-2, 5, 2, 5, 0, nullptr, false, -1));
    EXPECT_EQ(mRoad->mRuns, (tRuns{"(0, 5)-(2, 5)"}));
}

TEST_F(NetworkStraightRuns, CellsInNeitherOneRowNorOneColumnPlaceNothingAndSucceed)
{
    // The ends differ in both x (1 to 4) and z (1 to 3), so there is no straight line to lay.
    // Neither tool may record a run, yet the call reports success.
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(1, 1, 4, 3, kRunRoadFlag, mRail, true, -1));
    EXPECT_TRUE(mRoad->mRuns.empty());
    EXPECT_TRUE(mRail->mRuns.empty());
}

TEST_F(NetworkStraightRuns, ARunReachesOnToFilteredPiecesOfItsOwnType)
{
    // One cell between two roads joins both.
    File(2, 3, kRunRoadFlag);
    File(4, 3, kRunRoadFlag);
    // The run starts as column 3 alone and grows by one cell at each end, because columns 2 and 4
    // hold pieces that match the mask.
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(3, 3, 3, 3, kRunRoadFlag, nullptr, true, -1));
    EXPECT_EQ(mRoad->mRuns, (tRuns{"(2, 3)-(4, 3)!"}));

    // A lone cell stays one cell.
    mRoad->mRuns.clear();
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(6, 6, 6, 6, kRunRoadFlag, nullptr, true, -1));
    EXPECT_EQ(mRoad->mRuns, (tRuns{"(6, 6)-(6, 6)!"}));
}

TEST_F(NetworkStraightRuns, WhereTheRunMeetsAnotherTypeThatTypesToolLaysThePairForReal)
{
    File(5, 3, kRunRailFlag);
    File(1, 3, kRunRailFlag);
    const uint32 mask = kRunRoadFlag | kRunRailFlag;
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(2, 3, 4, 3, mask, mRail, true, -1));
    EXPECT_EQ(mRoad->mRuns, (tRuns{"(2, 3)-(4, 3)!"}));
    // The rail pairs come in a fixed order and direction: at the low end from the run's cell 2 out
    // to the rail at 1, at the high end from the rail at 5 back to the run's cell 4. The road run
    // keeps its own ends, as rail pieces do not lengthen it.
    EXPECT_EQ(mRail->mRuns, (tRuns{"(2, 3)-(1, 3)!", "(5, 3)-(4, 3)!"}));

    mRoad->mRuns.clear();
    mRail->mRuns.clear();
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(2, 3, 4, 3, mask, mRail, false, -1));
    EXPECT_EQ(mRoad->mRuns, (tRuns{"(2, 3)-(4, 3)"}));
    EXPECT_TRUE(mRail->mRuns.empty()) << "a preview leaves the other type alone";
}

TEST_F(NetworkStraightRuns, APreviewJoinsPiecesPreviewedEarlierInTheSamePreview)
{
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(1, 4, 3, 4, kRunRoadFlag, nullptr, false, -1));
    mRoad->mRuns.clear();
    // No piece is filed in the occupant manager here, so the tool can know of cell 3 only from its
    // own first preview. The new run reaches back by that one cell and not to the start of the
    // earlier run.
    EXPECT_TRUE(mRoad->PlaceNetworkOccupants(4, 4, 5, 4, kRunRoadFlag, nullptr, false, -1));
    EXPECT_EQ(mRoad->mRuns, (tRuns{"(3, 4)-(5, 4)"}));
}
