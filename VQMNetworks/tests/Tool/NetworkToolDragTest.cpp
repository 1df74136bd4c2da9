/*
 * Draws network lines between two cells with DrawNetworkLine and compares the steps, moved end
 * points and counts left on the tool with tables written out by hand. The drag fixture adds fixed
 * pen widths and an occupant manager to NetworkToolFixture. Existing networks reach a drag in two
 * ways: as records in the tool's world cache, made by AddCell, and as pieces in the manager, found
 * through an OR filter of network flags. StepsText turns the result into text, so that a case
 * reads like the drawn line. The last test checks the filter that tells placed pieces from
 * previews.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Pieces/cVQMPlacedNetworkOccupantFilter.h"
#include "VQMNetworks/tests/Pieces/DemolitionRegionWorld.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace
{
using eDragType = cIVQMNetworkManager::eNetworkType;
using tDragCell = VQMPoint<uint32>;

constexpr eDragType kDragRoad = cIVQMNetworkManager::kRoad;
constexpr eDragType kDragRail = cIVQMNetworkManager::kRail;
constexpr eDragType kDragStreet = cIVQMNetworkManager::kStreet;
constexpr eDragType kDragAvenue = cIVQMNetworkManager::kAvenue;
constexpr uint32 kAvenueFlag = 0x40;
// The edge between two lanes, on the -z and on the +z edge of a cell.
constexpr uint32 kGroupedLowZEdge = 0x04u << 8;
// An edge word holds one byte per edge: in these tests byte 0 is the -x edge, byte 1 -z, byte 2 +x
// and byte 3 +z. So 0x04 << 24 is the value 0x04 on the +z edge.
constexpr uint32 kGroupedHighZEdge = 0x04u << 24;

// A placed or previewed piece with the edge word it reports for every type.
class cDragTestPiece : public cFilterTestPiece
{
public:
    cDragTestPiece(uint32 networks, uint32 edges, bool placed)
        : cFilterTestPiece(networks), mEdges(edges), mbPlaced(placed)
    {
    }
    bool IsPlaced() override { return mbPlaced; }
    uint32 GetEdgeTypesFlag(eNetworkType) override { return mEdges; }

    uint32 mEdges;
    bool mbPlaced;
};

// Differs from cTestNetworkTool in this one answer, so a different result for the same drag comes
// from auto-connecting alone.
class cAutoConnectTool : public cTestNetworkTool
{
public:
    using cTestNetworkTool::cTestNetworkTool;
    bool ShouldAutoConnect() override { return true; }
};

// The steps of the drag, "|" between steps.
std::string StepsText(const cTestNetworkTool& tool)
{
    std::ostringstream text;
    for (size_t step = 0; step < tool.mDraggedSteps.size(); ++step)
    {
        if (step)
            text << "|";
        const cVQMNetworkTool::tDraggedStep& dragged = tool.mDraggedSteps[step];
        // The cells of all steps lie in one flat list and a step names its range in it. mLast is
        // inclusive: a step of one cell has mFirst equal to mLast, and a loop that stopped before
        // mLast would print nothing for it.
        for (int32 index = dragged.mFirst; index <= dragged.mLast; ++index)
            text << "(" << tool.mDraggedCells[index].x << "," << tool.mDraggedCells[index].z << ")";
    }
    return text.str();
}

// Pen widths of the types the drags use, as the type data sets them; the
// cells probed for placed pieces come from the world's occupant manager.
class NetworkToolDragTest : public NetworkToolFixture
{
protected:
    void SetUp() override
    {
        // Must run first, because it creates mTool, which the last line of this method uses.
        NetworkToolFixture::SetUp();
        for (eDragType type : {kDragRoad, kDragRail, kDragStreet, kDragAvenue})
        {
            cVQMNetworkTypeInfo& info = cVQMNetworkTool::sNetworkTypeInfo[type];
            // The type table is static and shared by all tools, so a pen width left changed would
            // leak into later tests. The pairs are saved by position, so TearDown must walk the
            // same types in the same order.
            mSavedPens.push_back({info.mPenWidth, info.mPenHeight});
            info.mPenWidth = info.mPenHeight = type == kDragAvenue ? 2 : 1;
        }
        // mWorld is a member and is destroyed only after TearDown has run, so it outlives the
        // fixture's reference to the tool.
        mTool->mpOccupantManager = &mWorld.mOccupants;
    }
    void TearDown() override
    {
        // Starts at 0 because gtest builds a new fixture object for each test, so mSavedPens holds
        // the pairs of one SetUp only.
        size_t index = 0;
        for (eDragType type : {kDragRoad, kDragRail, kDragStreet, kDragAvenue})
        {
            cVQMNetworkTypeInfo& info = cVQMNetworkTool::sNetworkTypeInfo[type];
            info.mPenWidth = mSavedPens[index].first;
            info.mPenHeight = mSavedPens[index].second;
            ++index;
        }
        NetworkToolFixture::TearDown();
    }

    // The tool looks its pieces up through an OR filter of the mask.
    void UseFilter(cTestNetworkTool& tool, uint32 mask)
    {
        // The fixture keeps its own reference in mFilter. A second call replaces that filter, so
        // the tool is pointed at the new one straight away.
        mFilter = new cVQMNetworkORFilter(mask);
        tool.mpNetworkFilter = mFilter;
        tool.mpOccupantManager = &mWorld.mOccupants;
    }
    void Place(uint32 x, uint32 z, uint32 networks, uint32 edges = 0, bool placed = true)
    {
        // mPieces owns the piece and the world's cell list holds a bare pointer to it. The pieces
        // live on the heap, so those pointers stay valid when the vector grows. Several pieces may
        // share a cell.
        mPieces.push_back(std::make_unique<cDragTestPiece>(networks, edges, placed));
        mWorld.mOccupants.mCells[{int(x), int(z)}].push_back(mPieces.back().get());
    }
    // Avenue records along x at z = 2 and 3, grouped between the lanes.
    void AddAvenueRecords()
    {
        for (uint32 x = 0; x < 8; ++x)
        {
            // The 0x04 bytes of the two rows face each other across the line between z = 2 and z =
            // 3, which marks them as two lanes of one avenue. The records are made with inDrag
            // false, as a network that was there before the drag.
            mTool->AddCell(x, 2, kAvenueFlag, false).mAllEdges.SetWord(kGroupedHighZEdge);
            mTool->AddCell(x, 3, kAvenueFlag, false).mAllEdges.SetWord(kGroupedLowZEdge);
        }
    }

    tDemolitionRegionWorld mWorld;
    std::vector<std::unique_ptr<cDragTestPiece>> mPieces;
    cJXAutoRefCount<cVQMNetworkORFilter> mFilter;
    // Pen width and height of each drag type, in the order of the type list in SetUp.
    std::vector<std::pair<uint32, uint32>> mSavedPens;
};

TEST_F(NetworkToolDragTest, SegmentsBecomeStepsOfCells)
{
    struct tCase
    {
        const char* name;
        eDragType type;
        tDragCell from;
        tDragCell to;
        bool snap;
        // Where the end cell lies after the call. The tool may pull it in: a road dragged from
        // (0,0) to (1,5) ends at (0,5).
        tDragCell snappedTo;
        // Number of leading steps that run straight; the diagonal steps follow them. It equals the
        // number of all steps when the line has no diagonal part.
        int32 straight;
        bool majorX;
        // Straight directions are even codes: 2 is toward -z, 4 toward +x and 6 toward +z.
        int32 straightDirection;
        // Diagonal directions are odd codes: 1 is toward -x and -z, 5 toward +x and +z. A straight
        // line has one too: the avenue along +x reports 3 and the one along +z reports 7.
        int32 diagonalDirection;
        const char* steps;
    };
    // A one-lane diagonal step has two cells, so that neighbouring steps share an edge: (1,1)
    // reaches (2,2) through (1,2). From (0,0) to (5,2) the line is 5 cells long and 2 wide, so 5 -
    // 2 = 3 steps go straight and 3 diagonal ones follow, 6 in all. With snapping, (5,3) becomes
    // (4,3) for a road but (3,3) for an avenue, since only the road keeps the odd cell along x.
    const tCase cases[] = {
        {"one cell", kDragRoad, {2, 2}, {2, 2}, false, {2, 2}, 1, false, 2, 1, "(2,2)"},
        {"nearly straight along z",
         kDragRoad,
         {0, 0},
         {1, 5},
         false,
         {0, 5},
         6,
         false,
         6,
         5,
         "(0,0)|(0,1)|(0,2)|(0,3)|(0,4)|(0,5)"},
        {"snapped straight along x",
         kDragRoad,
         {0, 0},
         {6, 2},
         true,
         {6, 0},
         7,
         true,
         4,
         5,
         "(0,0)|(1,0)|(2,0)|(3,0)|(4,0)|(5,0)|(6,0)"},
        {"street stays straight",
         kDragStreet,
         {0, 0},
         {4, 2},
         false,
         {4, 0},
         5,
         true,
         4,
         5,
         "(0,0)|(1,0)|(2,0)|(3,0)|(4,0)"},
        {"snapped road diagonal keeps a cell along x",
         kDragRoad,
         {0, 0},
         {5, 3},
         true,
         {4, 3},
         0,
         true,
         4,
         5,
         "(0,0)|(1,0)(1,1)|(2,1)(2,2)|(3,2)(3,3)|(4,3)"},
        {"snapped avenue diagonal is exact",
         kDragAvenue,
         {0, 0},
         {5, 3},
         true,
         {3, 3},
         0,
         false,
         6,
         5,
         "(0,0)(1,0)|(0,1)(1,1)(2,1)|(1,2)(2,2)(3,2)|(2,3)(3,3)"},
        {"exact road diagonal",
         kDragRoad,
         {0, 0},
         {3, 3},
         false,
         {3, 3},
         0,
         false,
         6,
         5,
         "(0,0)|(0,1)(1,1)|(1,2)(2,2)|(2,3)(3,3)"},
        {"straight part comes first",
         kDragRoad,
         {0, 0},
         {5, 2},
         false,
         {5, 2},
         3,
         true,
         4,
         5,
         "(0,0)|(1,0)|(2,0)|(3,0)(3,1)|(4,1)(4,2)|(5,2)"},
        {"diagonal toward -x and -z",
         kDragRoad,
         {3, 3},
         {0, 0},
         false,
         {0, 0},
         0,
         false,
         2,
         1,
         "(3,3)|(2,2)(3,2)|(1,1)(2,1)|(0,0)(1,0)"},
        {"avenue along +x adds its lane at -z",
         kDragAvenue,
         {1, 3},
         {5, 3},
         false,
         {5, 3},
         5,
         true,
         4,
         3,
         "(1,2)(1,3)|(2,2)(2,3)|(3,2)(3,3)|(4,2)(4,3)|(5,2)(5,3)"},
        {"avenue along +z adds its lane at -x",
         kDragAvenue,
         {3, 1},
         {3, 4},
         false,
         {3, 4},
         4,
         false,
         6,
         7,
         "(2,1)(3,1)|(2,2)(3,2)|(2,3)(3,3)|(2,4)(3,4)"},
    };
    for (const tCase& drag : cases)
    {
        SCOPED_TRACE(drag.name);
        // Set for every case, because the same tool runs them all and would otherwise carry the
        // street's setting into the next drag.
        mTool->mPlacementParams.mbStraightOnly = drag.type == kDragStreet;
        // DrawNetworkLine takes both ends by reference and may move them, so it gets copies and
        // the table stays intact for the comparisons below.
        tDragCell from = drag.from;
        tDragCell to = drag.to;
        ASSERT_TRUE(mTool->DrawNetworkLine(from, to, drag.snap, drag.type));
        EXPECT_EQ(StepsText(*mTool), drag.steps);
        // With no records and no pieces around, nothing draws the start away from where the user
        // put it.
        EXPECT_EQ(from, drag.from);
        EXPECT_EQ(to, drag.snappedTo);
        EXPECT_EQ(mTool->mTotalStepCount, int32(mTool->mDraggedSteps.size()));
        EXPECT_EQ(mTool->mStraightStepCount, drag.straight);
        EXPECT_EQ(mTool->mbMajorAxisX, drag.majorX);
        EXPECT_EQ(mTool->mStraightDirection, drag.straightDirection);
        EXPECT_EQ(mTool->mDiagonalDirection, drag.diagonalDirection);
    }
}

TEST_F(NetworkToolDragTest, OnlyMultiLaneDragsFailWhenCellsLeaveTheCity)
{
    tDragCell from{0, 0}, to{4, 0};
    // The second lane of an avenue along +x lies at -z, so a drag at z = 0 would need cells at z =
    // -1. The call fails and leaves no partial steps or cells behind.
    EXPECT_FALSE(mTool->DrawNetworkLine(from, to, false, kDragAvenue));
    EXPECT_EQ(mTool->mTotalStepCount, 0);
    EXPECT_TRUE(mTool->mDraggedSteps.empty());
    EXPECT_TRUE(mTool->mDraggedCells.empty());

    // A road along the city's edge keeps every cell, and its end test looks
    // outside the city without harm.
    from = {0, 0}, to = {7, 0};
    EXPECT_TRUE(mTool->DrawNetworkLine(from, to, false, kDragRoad));
    EXPECT_EQ(mTool->mTotalStepCount, 8);
}

TEST_F(NetworkToolDragTest, RoadsRunOnAcrossTheSecondLaneOfAnAvenue)
{
    // Only cache records are added and no piece is placed, so the extra steps below come from the
    // records.
    AddAvenueRecords();
    struct tCase
    {
        eDragType type;
        tDragCell from;
        tDragCell to;
        const char* steps;
    };
    // Roads extend at either end, rails only at the far end, streets never.
    const tCase cases[] = {
        {kDragRoad, {2, 3}, {2, 5}, "(2,2)|(2,3)|(2,4)|(2,5)"},
        {kDragRoad, {2, 5}, {2, 3}, "(2,5)|(2,4)|(2,3)|(2,2)"},
        {kDragRail, {2, 3}, {2, 5}, "(2,3)|(2,4)|(2,5)"},
        {kDragRail, {2, 5}, {2, 3}, "(2,5)|(2,4)|(2,3)|(2,2)"},
        {kDragStreet, {2, 5}, {2, 3}, "(2,5)|(2,4)|(2,3)"},
        // Starting beside the avenue: its grouped edge faces away.
        {kDragRoad, {2, 4}, {2, 6}, "(2,4)|(2,5)|(2,6)"},
    };
    // For the road from (2,3) to (2,5), the start cell has its grouped edge at -z, behind the
    // start, so (2,2) is put in front. In the opposite direction the same edge lies ahead of the
    // end, and (2,2) is appended.
    for (const tCase& drag : cases)
    {
        SCOPED_TRACE(drag.steps);
        tDragCell from = drag.from;
        tDragCell to = drag.to;
        ASSERT_TRUE(mTool->DrawNetworkLine(from, to, false, drag.type));
        EXPECT_EQ(StepsText(*mTool), drag.steps);
        EXPECT_EQ(mTool->mTotalStepCount, int32(mTool->mDraggedSteps.size()));
        // The added step counts as straight too, so the two counts have to grow together.
        EXPECT_EQ(mTool->mStraightStepCount, mTool->mTotalStepCount);
    }
}

TEST_F(NetworkToolDragTest, DiagonalEndsMoveTheirLoneCellAndGrowAStep)
{
    // Multi-lane records whose grouped edges face the drag's two ends.
    mTool->AddCell(0, 0, kAvenueFlag, false).mAllEdges.SetWord(0x04u << 16);
    // Byte 0 is the -x edge of (6,5), which faces (5,5), the cell that joins the last step's
    // (5,4).
    mTool->AddCell(6, 5, kAvenueFlag, false).mAllEdges.SetWord(0x04u);
    tDragCell from{1, 1}, to{5, 4};
    ASSERT_TRUE(mTool->DrawNetworkLine(from, to, false, kDragRoad));
    EXPECT_EQ(StepsText(*mTool), "(0,0)|(1,0)(1,1)|(2,1)(2,2)|(3,2)(3,3)|(4,3)(4,4)|(5,4)(5,5)|(6,5)");
    // Five steps from (1,1) to (5,4), plus one at each end: (0,0) and (6,5).
    EXPECT_EQ(mTool->mTotalStepCount, 7);
    EXPECT_EQ(mTool->mStraightStepCount, 0);
}

TEST_F(NetworkToolDragTest, AutoConnectingToolsRunOnIntoPlacedPieces)
{
    cJXAutoRefCount<cAutoConnectTool> tool(new cAutoConnectTool(kDragRoad));
    // This tool is not made by MakeTool, so it needs its size and terrain set by hand before it
    // can draw.
    tool->mCellCountX = tool->mCellCountZ = 8;
    tool->mpTerrain = &mTerrain;
    UseFilter(*tool, 0x1);
    // Lies one cell before the drag's start, in line with it, so the road is drawn into this
    // piece.
    Place(1, 0, 0x1);
    Place(6, 0, 0x1, 0, false);
    tDragCell from{2, 0}, to{5, 0};
    ASSERT_TRUE(tool->DrawNetworkLine(from, to, false, kDragRoad));
    // The preview at (6,0) is no placed piece.
    EXPECT_EQ(StepsText(*tool), "(1,0)|(2,0)|(3,0)|(4,0)|(5,0)");
    EXPECT_TRUE(tool->TestForAutoConnectOccupant(1, 0));
    EXPECT_FALSE(tool->TestForAutoConnectOccupant(6, 0));
    EXPECT_FALSE(tool->TestForAutoConnectOccupant(-1, 0));

    // The base tool never auto-connects.
    UseFilter(*mTool, 0x1);
    // The same two pieces still stand in the world, so only the kind of tool has changed since the
    // drag above.
    from = {2, 0}, to = {5, 0};
    ASSERT_TRUE(mTool->DrawNetworkLine(from, to, false, kDragRoad));
    EXPECT_EQ(StepsText(*mTool), "(2,0)|(3,0)|(4,0)|(5,0)");
}

TEST_F(NetworkToolDragTest, NewLanesLineUpWithAPlacedMultiLanePiece)
{
    struct tPiece
    {
        tDragCell cell;
        // False makes the piece a preview, which the alignment passes over.
        bool placed;
        uint32 edges;
    };
    struct tCase
    {
        const char* name;
        tDragCell from;
        tDragCell to;
        std::vector<tPiece> pieces;
        const char* steps;
        // Both ends move by the same offset as the lanes: in the first case z goes from 3 to 4 at
        // the start and at the end.
        tDragCell shiftedFrom;
        tDragCell shiftedTo;
    };
    // Value 0x04 on the -z and +z edges, as in a cell whose lanes are grouped along z.
    constexpr uint32 kGroupedAlongZ = 0x04000400;
    // The same edges as above, with 0x02 on the +x edge as well. That one byte turns the diagonal
    // case the other way: its ends move by (-1,-1) instead of by (0,+1).
    constexpr uint32 kGroupedAlongZWithEdge2Bit1 = 0x04020400;
    // An avenue along +x at z = 3 takes z = 2 and 3 by default. Placed pieces at z = 3 and 4 move
    // it to those two rows, while a hit at z = 3 alone, or at both 2 and 3, leaves it where it is.
    const tCase cases[] = {
        {"second lane of the piece beyond",
         {1, 3},
         {3, 3},
         {{{1, 3}, true, 0}, {{1, 4}, true, 0}},
         "(1,3)(1,4)|(2,3)(2,4)|(3,3)(3,4)",
         {1, 4},
         {3, 4}},
        {"nothing beyond the hit",
         {1, 3},
         {3, 3},
         {{{1, 3}, true, 0}},
         "(1,2)(1,3)|(2,2)(2,3)|(3,2)(3,3)",
         {1, 3},
         {3, 3}},
        {"both lanes hit",
         {1, 3},
         {3, 3},
         {{{1, 2}, true, 0}, {{1, 3}, true, 0}},
         "(1,2)(1,3)|(2,2)(2,3)|(3,2)(3,3)",
         {1, 3},
         {3, 3}},
        {"previews are ignored",
         {1, 3},
         {3, 3},
         {{{1, 3}, false, 0}, {{1, 4}, false, 0}},
         "(1,2)(1,3)|(2,2)(2,3)|(3,2)(3,3)",
         {1, 3},
         {3, 3}},
        {"a diagonal ignores a piece without lanes",
         {1, 1},
         {3, 3},
         {{{2, 1}, true, 0}, {{1, 2}, true, 0}},
         "(1,1)(2,1)|(1,2)(2,2)(3,2)|(2,3)(3,3)",
         {1, 1},
         {3, 3}},
        {"a diagonal against lanes along z probes its next step",
         {1, 1},
         {3, 3},
         {{{2, 1}, true, kGroupedAlongZ}, {{1, 2}, true, kGroupedAlongZ}, {{1, 3}, true, 0}},
         "(1,2)(2,2)|(1,3)(2,3)(3,3)|(2,4)(3,4)",
         {1, 2},
         {3, 4}},
        {"a diagonal against the other hand probes the last cells",
         {1, 1},
         {3, 3},
         {{{2, 1}, true, kGroupedAlongZWithEdge2Bit1}, {{1, 0}, true, 0}},
         "(0,0)(1,0)|(0,1)(1,1)(2,1)|(1,2)(2,2)",
         {0, 0},
         {2, 2}},
    };
    for (const tCase& drag : cases)
    {
        SCOPED_TRACE(drag.name);
        // Drops the pieces of the case before from the world. The objects themselves stay in
        // mPieces until the fixture goes.
        mWorld.mOccupants.mCells.clear();
        UseFilter(*mTool, kAvenueFlag);
        for (const tPiece& piece : drag.pieces)
            Place(piece.cell.x, piece.cell.z, kAvenueFlag, piece.edges, piece.placed);
        tDragCell from = drag.from;
        tDragCell to = drag.to;
        ASSERT_TRUE(mTool->DrawNetworkLine(from, to, false, kDragAvenue));
        EXPECT_EQ(StepsText(*mTool), drag.steps);
        EXPECT_EQ(from, drag.shiftedFrom);
        EXPECT_EQ(to, drag.shiftedTo);
    }
}

TEST(PlacedNetworkOccupantFilterTest, KeepsPlacedPiecesOfTheInnerFilter)
{
    cJXAutoRefCount<cIVQMOccupantFilter> inner(new cVQMNetworkORFilter(0x1));
    cJXAutoRefCount<cIVQMOccupantFilter> filter(new cVQMPlacedNetworkOccupantFilter(inner));
    // Each rejected occupant fails for one reason: the preview has the right flag but is not
    // placed, the rail piece is placed but does not match the mask 0x1, and the building is no
    // network piece at all.
    cDragTestPiece placedRoad(0x1, 0, true);
    cDragTestPiece previewRoad(0x1, 0, false);
    cDragTestPiece placedRail(0x2, 0, true);
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);
    EXPECT_TRUE(filter->IsOccupantIncluded(&placedRoad));
    EXPECT_FALSE(filter->IsOccupantIncluded(&previewRoad));
    EXPECT_FALSE(filter->IsOccupantIncluded(&placedRail));
    EXPECT_FALSE(filter->IsOccupantIncluded(&building));
    EXPECT_FALSE(filter->IsOccupantIncluded(nullptr));
    // Every interface handed out was given back.
    EXPECT_EQ(placedRoad.mRefCount, 1u);
    EXPECT_EQ(previewRoad.mRefCount, 1u);
}
} // namespace
