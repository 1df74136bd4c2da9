/*
 * Drives a tool's attempt to join a dragged network to the neighbouring cities, and then the
 * marking and placing of what it recorded. Attempt sets two anchor points and runs the search,
 * which fills one list of edges to mark on the cells and one of connections to place with the
 * neighbours simulator. ToPlace turns the second list into tuples that can be compared whole. The
 * tests share two globals, the neighbours simulator and the static table of pen sizes, so the
 * fixture sets both before a test and resets them after it.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXLanguageManager.h"
#include "VQMNetworks/tests/Pieces/RecordingNeighborsSimulator.h"
#include "VQMNetworks/tests/Tool/NetworkToolFixture.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
using eLinkType = cIVQMNetworkManager::eNetworkType;
using tLinkCell = VQMPoint<uint32>;
constexpr eLinkType kLinkRoad = cIVQMNetworkManager::kRoad;
constexpr eLinkType kLinkHighway = cIVQMNetworkManager::kHighway;
// Making this the current language moves the marker of a two-lane highway from the first lane to
// the second, which is how the tests get driving on the left.
constexpr uint32 kLeftHandLanguage = 2;

// Cell key, edge bits, edge cell, kind and marker of a recorded connection.
using tLinkEntry = std::tuple<uint32, uint32, int32, int32, uint32, bool>;

class cLinkingTool : public cTestNetworkTool
{
public:
    using cTestNetworkTool::cTestNetworkTool;
    using cVQMNetworkTool::mAnchorPoints;
    using cVQMNetworkTool::mNeighborConnectionsToMark;

    // Nothing is cleared here: a second attempt with the same tool starts from the lists the first
    // one left.
    bool Attempt(tLinkCell from, tLinkCell to)
    {
        mAnchorPoints = {from, to};
        return AttemptNeighborConnections(false, GetNetworkType());
    }
    // The values are copied in the order of tLinkEntry. The marker has to stay at index 5, as the
    // highway test reads it by that number.
    std::vector<tLinkEntry> ToPlace() const
    {
        std::vector<tLinkEntry> entries;
        for (const tNeighborConnection& c : mNeighborConnectionsToPlace)
            entries.emplace_back(c.mCellKey, c.mEdgeBits, c.mEdgeX, c.mEdgeZ, c.mConnectionKind, c.mbMarker);
        return entries;
    }
};

uint32 LinkKey(uint32 x, uint32 z)
{
    return cVQMNetworkCellInfo::MakeKey(x, z);
}

// An 8 x 8 city with a recording neighbours simulator; pen sizes a test
// changes are restored.
class NetworkNeighborConnections : public NetworkToolFixture
{
protected:
    void SetUp() override
    {
        NetworkToolFixture::SetUp();
        // The sizes are saved in index order from type 0, since TearDown finds a saved pair by the
        // number of its type. With a pen of one cell a drag has a single lane until a test widens
        // it.
        for (int type = 0; type < kNetworkTypeCount; ++type)
        {
            cVQMNetworkTypeInfo& info = cVQMNetworkTool::sNetworkTypeInfo[type];
            mSavedPens.emplace_back(info.mPenWidth, info.mPenHeight);
            info.mPenWidth = info.mPenHeight = 1;
        }
        WL::spNeighborsSim = &mNeighbors;
    }
    void TearDown() override
    {
        // The simulator is a member of the fixture, so the global must not keep its address once
        // the test is over.
        WL::spNeighborsSim = nullptr;
        for (int type = 0; type < kNetworkTypeCount; ++type)
            std::tie(cVQMNetworkTool::sNetworkTypeInfo[type].mPenWidth,
                     cVQMNetworkTool::sNetworkTypeInfo[type].mPenHeight) = mSavedPens[size_t(type)];
        NetworkToolFixture::TearDown();
    }

    cJXAutoRefCount<cLinkingTool> Linker(eLinkType type) { return MakeTool<cLinkingTool>(type); }
    static void SetPen(eLinkType type, uint32 width, uint32 height)
    {
        cVQMNetworkTool::sNetworkTypeInfo[type].mPenWidth = width;
        cVQMNetworkTool::sNetworkTypeInfo[type].mPenHeight = height;
    }

    cRecordingNeighborsSimulator mNeighbors;
    std::vector<std::pair<uint32, uint32>> mSavedPens;
};
} // namespace

TEST_F(NetworkNeighborConnections, AStraightDragToTheEdgeRecordsOneConnectionAcrossThatEdge)
{
    // Each edge has one byte of the word, from the lowest: -x, -z, +x, +z. A drag to (7, 2) ends
    // in the last of 8 columns, so it records code 2 in the third byte, 0x00020000, and (8, 2) as
    // the cell across the edge.
    const struct
    {
        const char* name;
        tLinkCell from, to;
        tLinkEntry entry;
    } cases[] = {
        {"+x", {3, 2}, {7, 2}, {LinkKey(7, 2), 0x00020000, 8, 2, 2, false}},
        {"-x", {4, 5}, {0, 5}, {LinkKey(0, 5), 0x00000002, -1, 5, 2, false}},
        {"-z", {3, 4}, {3, 0}, {LinkKey(3, 0), 0x00000200, 3, -1, 2, false}},
        {"+z", {6, 1}, {6, 7}, {LinkKey(6, 7), 0x02000000, 6, 8, 2, false}},
    };
    for (const auto& c : cases)
    {
        cJXAutoRefCount<cLinkingTool> road = Linker(kLinkRoad);
        EXPECT_TRUE(road->Attempt(c.from, c.to)) << c.name;
        EXPECT_EQ(road->ToPlace(), std::vector<tLinkEntry>{c.entry}) << c.name;
        // The connection is recorded twice, once for the simulator and once for the edges of the
        // cell.
        EXPECT_EQ(road->mNeighborConnectionsToMark.size(), 1u) << c.name;
    }
}

TEST_F(NetworkNeighborConnections, NothingIsRecordedShortOfTheEdgeOrWhereAConnectionExists)
{
    cJXAutoRefCount<cLinkingTool> road = Linker(kLinkRoad);
    // Column 6 is one short of the last column, 7, so this drag reaches no edge.
    EXPECT_FALSE(road->Attempt({2, 2}, {6, 2}));
    EXPECT_FALSE(road->Attempt({4, 4}, {4, 4}));

    // The drag to (7, 2) would make a connection of kind 2 at (8, 2), and that is the one entered
    // here as existing.
    mNeighbors.mExisting.insert({2, 8, 2});
    EXPECT_FALSE(road->Attempt({3, 2}, {7, 2}));
    EXPECT_TRUE(road->ToPlace().empty());

    // Row 3 has no connection yet, so this refusal comes from the missing simulator alone.
    WL::spNeighborsSim = nullptr;
    EXPECT_FALSE(road->Attempt({3, 3}, {7, 3}));
    EXPECT_TRUE(road->ToPlace().empty());
}

TEST_F(NetworkNeighborConnections, StreetsAndOneWayRoadsNeverConnect)
{
    // The same drag gives a road its connection in the first test, so here the refusal is due to
    // the type.
    for (eLinkType type : {cIVQMNetworkManager::kStreet, cIVQMNetworkManager::kOneWayRoad})
    {
        cJXAutoRefCount<cLinkingTool> tool = Linker(type);
        EXPECT_FALSE(tool->Attempt({3, 2}, {7, 2})) << type;
        EXPECT_TRUE(tool->ToPlace().empty()) << type;
    }
}

TEST_F(NetworkNeighborConnections, ADiagonalEndConnectsOnlyWithAOneCellDiagonalPen)
{
    cJXAutoRefCount<cLinkingTool> road = Linker(kLinkRoad);
    // The last step ends in the corner and leaves across the +z edge.
    ASSERT_TRUE(road->Attempt({4, 4}, {7, 7}));
    // Code 1 in the top byte is a diagonal across +z, where a straight end would have 2. The
    // corner cell also touches the +x edge, yet a single entry is expected.
    EXPECT_EQ(road->ToPlace(), (std::vector<tLinkEntry>{{LinkKey(7, 7), 0x01000000, 7, 8, 2, false}}));

    SetPen(kLinkRoad, 1, 2);
    // A new tool starts with empty lists, so the check below is not blurred by the connection the
    // first tool recorded.
    cJXAutoRefCount<cLinkingTool> wide = Linker(kLinkRoad);
    EXPECT_FALSE(wide->Attempt({4, 4}, {7, 7}));
    EXPECT_TRUE(wide->ToPlace().empty());
}

TEST_F(NetworkNeighborConnections, ATwoLaneHighwayMarksItsLanesByTheDrivingSide)
{
    SetPen(kLinkHighway, 2, 2);
    cJXAutoRefCount<cLinkingTool> highway = Linker(kLinkHighway);
    ASSERT_TRUE(highway->Attempt({3, 2}, {7, 2}));
    const std::vector<tLinkEntry> rightHand = highway->ToPlace();
    ASSERT_EQ(rightHand.size(), 2u);
    // Both lanes cross the same edge with the same bits and kind. They differ in their row and in
    // the marker, which the first lane carries.
    for (size_t lane = 0; lane < 2; ++lane)
    {
        const auto [key, bits, x, z, kind, marker] = rightHand[lane];
        EXPECT_EQ(bits, 0x00020000u);
        EXPECT_EQ(x, 8);
        EXPECT_EQ(cVQMNetworkCellInfo::KeyX(key), 7u);
        EXPECT_EQ(uint32(z), cVQMNetworkCellInfo::KeyZ(key)) << "each lane its own row";
        EXPECT_EQ(kind, 3u);
        EXPECT_EQ(marker, lane == 0) << lane;
    }

    // The framework starts after the right-hand attempt, which therefore ran before this test
    // chose a language.
    TestFramework framework;
    auto* languages = new cJXLanguageManager;
    ASSERT_TRUE(framework.Start(languages));
    languages->AddAvailableLanguage(kLeftHandLanguage);
    ASSERT_TRUE(languages->SetCurrentLanguage(kLeftHandLanguage));
    cJXAutoRefCount<cLinkingTool> leftHand = Linker(kLinkHighway);
    ASSERT_TRUE(leftHand->Attempt({3, 2}, {7, 2}));
    ASSERT_EQ(leftHand->ToPlace().size(), 2u);
    EXPECT_FALSE(std::get<5>(leftHand->ToPlace()[0]));
    EXPECT_TRUE(std::get<5>(leftHand->ToPlace()[1]));
}

TEST_F(NetworkNeighborConnections, LanesLeadingToDifferentCitiesDoNotConnect)
{
    SetPen(kLinkHighway, 2, 2);
    cJXAutoRefCount<cLinkingTool> highway = Linker(kLinkHighway);
    ASSERT_TRUE(highway->Attempt({3, 2}, {7, 2}));
    // The first attempt shows which rows the two lanes take, so the cities can be set without
    // assuming them. The bindings copy the entry, as ToPlace returns a temporary vector.
    const auto [firstKey, b1, x1, firstZ, k1, m1] = highway->ToPlace().front();
    const auto [lastKey, b2, x2, lastZ, k2, m2] = highway->ToPlace().back();
    mNeighbors.mCities[{8, firstZ}] = StandIn<cIVQMRegionalCity>(0);
    mNeighbors.mCities[{8, lastZ}] = StandIn<cIVQMRegionalCity>(1);
    // Entries of the first attempt are dropped, so that the empty list below speaks for the second
    // one.
    highway->mNeighborConnectionsToPlace.clear();
    EXPECT_FALSE(highway->Attempt({3, 2}, {7, 2}));
    EXPECT_TRUE(highway->ToPlace().empty());
}

TEST_F(NetworkNeighborConnections, ACellWhoseEdgeHoldsAnotherCrossingRefusesTheConnection)
{
    cJXAutoRefCount<cLinkingTool> road = Linker(kLinkRoad);
    cVQMNetworkCellInfo& cell = road->AddCell(7, 2, kFlagForNetworkType[kLinkRoad]);
    // A diagonal hand already leaves through the +x edge.
    cell.mEdges[kLinkRoad].SetWord(0x00010002);
    // The word of the road was set by hand, so the edges joined over all types are computed again
    // before the attempt. Edge +x now holds code 1, while the straight drag wants 2 there.
    cell.RecomputeEdgesFromAllTypes();
    EXPECT_FALSE(road->Attempt({3, 2}, {7, 2}));

    cell.mEdges[kLinkRoad].SetWord(0x00020002);
    cell.RecomputeEdgesFromAllTypes();
    EXPECT_TRUE(road->Attempt({3, 2}, {7, 2})) << "the same straight crossing is fine";
}

TEST_F(NetworkNeighborConnections, MarkingWritesTheEdgesAndStraightensADiagonalBesideAStraightCrossing)
{
    cJXAutoRefCount<cLinkingTool> road = Linker(kLinkRoad);
    // This reference is still used after a second cell is added, so adding a cell must not move
    // the records already there.
    cVQMNetworkCellInfo& crossed = road->AddCell(7, 2, kFlagForNetworkType[kLinkRoad]);
    crossed.mEdges[kLinkRoad].SetWord(0x00000002);
    cVQMNetworkCellInfo& plain = road->AddCell(7, 5, kFlagForNetworkType[kLinkRoad]);
    plain.mEdges[kLinkRoad].SetWord(0x00000100);
    // The first cell has 2 on -x and is to get 3 on +x. As 3 is a diagonal code beside a straight
    // crossing, it is written as 2, which gives 0x00020002. The second cell has no straight
    // crossing, so 0x00010000 simply joins 0x00000100.
    road->mNeighborConnectionsToMark = {{LinkKey(7, 2), 0x00030000, 8, 2, 2, false},
                                        {LinkKey(7, 5), 0x00010000, 8, 5, 2, false}};
    road->MarkNeighborConnections();
    EXPECT_EQ(crossed.mEdges[kLinkRoad].GetWord(), 0x00020002u);
    EXPECT_EQ(crossed.mAllEdges.GetWord(), 0x00020002u);
    EXPECT_EQ(plain.mEdges[kLinkRoad].GetWord(), 0x00010100u);
    EXPECT_TRUE(road->mNeighborConnectionsToMark.empty());
}

TEST_F(NetworkNeighborConnections, PlacingARoadConnectionEndsTheOtherTypesThereButStreets)
{
    cJXAutoRefCount<cLinkingTool> road = Linker(kLinkRoad);
    road->mNetworkFilterMask = kNetworkMaskSurfaceTransport;
    road->mNeighborConnectionsToPlace = {{LinkKey(7, 2), 0x00020000, 8, 2, 2, true}};
    road->PlaceNeighborConnections();
    const std::vector<std::string> expected = {
        "delete 1 (8, 2)",  // rail
        "delete 3 (8, 2)",  // highway
        "delete 8 (8, 2)",  // avenue
        "delete 7 (8, 2)",  // light rail
        "delete 11 (8, 2)", // monorail
        "delete 10 (8, 2)", // dirt road
        "delete 12 (8, 2)", // ground highway
        "create 2 (8, 2) marked",
    };
    // Comparing the whole list fixes the order too: the seven other types end first, and the
    // road's own connection is created last.
    EXPECT_EQ(mNeighbors.mCalls, expected);
    EXPECT_EQ(road->mNeighborConnectionsToPlace.size(), 1u) << "the list stays for the user interface";
}

TEST_F(NetworkNeighborConnections, AHighwayDrawnToTheEdgeLeavesAConnectionWithTheNeighbours)
{
    cJXAutoRefCount<cVQMNeighborsSimulator> neighbors(new cVQMNeighborsSimulator());
    WL::spNeighborsSim = neighbors;
    cJXAutoRefCount<cLinkingTool> highway = Linker(kLinkHighway);
    ASSERT_TRUE(highway->Attempt({3, 2}, {7, 2}));
    highway->PlaceNeighborConnections();
    EXPECT_TRUE(neighbors->HasConnection(cVQMNeighborsSimulator::kHighway, 8, 2));
    // The next drag there finds it made.
    cJXAutoRefCount<cLinkingTool> again = Linker(kLinkHighway);
    EXPECT_FALSE(again->Attempt({3, 2}, {7, 2}));
    // The global goes back to the fixture's recorder before the local simulator leaves its scope.
    WL::spNeighborsSim = &mNeighbors;
}
