/*
 * Draws small road layouts as text, has the traffic simulator number the subnetworks on them, and
 * checks those numbers and the records built on them. Lay adds pieces and reports the change,
 * UpdateSubnetworks (or state 12 in slices) numbers the edges, and RunInfoState runs state 13,
 * which sums the people and trip capacities of the lots beside each road under its numbers. Tests
 * that leave out or repeat one of these steps look at stale or missing data. The derived fixtures
 * add ready-made lots or a city 256 cells wide.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/tests/Utility/FakeCycleClock.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"
#include "VQMSim/tests/Traffic/RoutingGraphWorld.h"
#include "VQMSim/tests/Traffic/TrafficMapsLots.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
using Edges = std::array<uint16, 4>;

// Road layouts drawn as rows of cells (row z, column x): '-' a two-way road
// west to east, '|' north to south, '>' one way eastwards, '+' a junction
// of all four edges, 'S' a transit switch cell without pieces, 'T' a road
// cell at a tunnel mouth (the first two are joined).
class SubnetworksTest : public RoutingGraphTest
{
protected:
    static constexpr uint32 kSwitch = 9;

    void SetUp() override
    {
        // The base comes first because the switch grid below takes its size from the simulator's
        // cell counts, 16 by 12 unless a derived fixture sets others beforehand.
        RoutingGraphTest::SetUp();
        // The simulator releases its grids when it shuts down.
        mSimulator->mpTransitSwitchMap =
            new cTestTractGrid<uint32>(mSimulator->GetCellCountX(), mSimulator->GetCellCountZ(), 1);
        mSimulator->mpTransitSwitchMap->AddRef();
        WL::spLotManager = &mLotsWithPeople;
    }
    void TearDown() override
    {
        // The neighbour pool test points this at an object on its own stack, which is gone once
        // the test body returns, so the pointer is dropped before the base takes the rest down.
        WL::spNeighborsSim = nullptr;
        RoutingGraphTest::TearDown();
    }

    // Takes every piece, switch and tunnel away.
    void ClearCity()
    {
        // Lay only ever adds, so a test that wants a fresh layout has to empty the pieces, tunnels
        // and both forms of the switches here first.
        mPieces.mPieces.clear();
        mSimulator->mTunnels.clear();
        mSimulator->mTransitSwitches.clear();
        mSimulator->GetTransitSwitchMap()->SetTractValues(0);
        RebuildCity();
    }
    void RebuildCity()
    {
        // Both corners belong to the rectangle, hence the minus one: a city of 16 by 12 reports
        // columns 0-15 and rows 0-11. Afterwards the subnetworks are marked dirty.
        mSimulator->DoConnectionsChanged(0, 0, mSimulator->GetCellCountX() - 1,
                                         mSimulator->GetCellCountZ() - 1);
    }
    // Adds the drawn cells to whatever is already laid and reports the change once, after the
    // tunnel ends are joined. Rows may be short or empty, since cells not drawn stay as they are:
    // {"", ".--"} lays cells 1 and 2 of row 1 and leaves an earlier road in row 0 alone.
    void Lay(const std::vector<std::string>& rows)
    {
        std::vector<std::pair<int, int>> mouths;
        for (int z = 0; z < int(rows.size()); ++z)
            for (int x = 0; x < int(rows[size_t(z)].size()); ++x)
                LayCell(rows[size_t(z)][size_t(x)], x, z, mouths);
        // Mouths are collected row by row from west to east, and each of the first two names the
        // other as its far end, so the tunnel works both ways. In ".-T...T-" cells 2 and 6 are
        // joined. A lone 'T', or a third one, stays a plain road cell.
        if (mouths.size() >= 2)
        {
            const auto [ax, az] = mouths[0];
            const auto [bx, bz] = mouths[1];
            mSimulator->mTunnels[cTraffic::CellKey(ax, az)].mFarX = uint8(bx);
            mSimulator->mTunnels[cTraffic::CellKey(ax, az)].mFarZ = uint8(bz);
            mSimulator->mTunnels[cTraffic::CellKey(bx, bz)].mFarX = uint8(ax);
            mSimulator->mTunnels[cTraffic::CellKey(bx, bz)].mFarZ = uint8(az);
        }
        RebuildCity();
    }
    void LayCell(char cell, int x, int z, std::vector<std::pair<int, int>>& mouths)
    {
        switch (cell)
        {
        case 'T':
            mouths.emplace_back(x, z);
            [[fallthrough]];
        case '-':
            mPieces.Add(x, z, kRoad).Connect(kCarPaths, 0, 2);
            break;
        case '|':
            mPieces.Add(x, z, kRoad).Connect(kCarPaths, 1, 3);
            break;
        case '>':
            // Inserts the single path from edge 0 to edge 2; Connect would lay the way back as
            // well.
            mPieces.Add(x, z, kRoad).mConnections.insert({kCarPaths, 0, 2});
            break;
        case '+':
        {
            cGraphPiece& junction = mPieces.Add(x, z, kRoad);
            // Takes each pair of different edges once, with a below b: 0-1, 0-2, 0-3, 1-2, 1-3 and
            // 2-3.
            for (uint8 a = 0; a < 4; ++a)
                for (uint8 b = uint8(a + 1); b < 4; ++b)
                    junction.Connect(kCarPaths, a, b);
            break;
        }
        case 'S':
            // The grid data is indexed by column first, then row.
            mSimulator->GetTransitSwitchMap()->GetGridData()[x][z] = kSwitch;
            break;
        default:
            break;
        }
    }
    // Gives the numbers of edges 0 west, 1 north, 2 east and 3 south. A cell without road info
    // reads as four zeros, just like a road cell that has not been numbered.
    Edges RoadEdges(int x, int z) const
    {
        Edges edges{};
        if (const cTraffic::NetworkInfo* info =
                mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRoad, x, z))
            std::copy(std::begin(info->mSubnetworks), std::end(info->mSubnetworks), edges.begin());
        return edges;
    }
    // State 13 from its entry to its end, publishing the records.
    void RunInfoState()
    {
        // Entering the state starts it over; the calls after it carry on from slice to slice until
        // one returns true. Each call gets a new timer and so its full time.
        mSimulator->EnterCycleState(13);
        while (!mSimulator->WorkOnUpdateSubnetworkInfo(cVQMLimitTimer(1000.0f)))
        {
        }
    }
    cTrafficMapsLot& AddLot(const VQMRect<int>& cells, cIVQMLot::PopulationGroups populations,
                            std::initializer_list<std::pair<uint32, uint32>> capacities)
    {
        // Capacities go to the lot's property holder by trip kind. The fixtures keep the address
        // of the returned lot while they add more, so the list must not move its lots.
        cTrafficMapsLot& lot = mLotsWithPeople.Add(cells);
        lot.mPopulations = std::move(populations);
        for (const auto& [kind, capacity] : capacities)
            cTraffic::SetTripCapacity(lot.mpHolder, kind, capacity);
        return lot;
    }
    static std::vector<uint32> Sorted(std::vector<uint32> numbers)
    {
        // Sorts its own copy, so that tests need not rely on the order in which the simulator
        // lists numbers.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    cTrafficMapsLots mLotsWithPeople;
};

// The count is the next free number after the pass, one above the highest given: numbers 1 to 4
// leave 5. With nothing numbered it is 1, because 0 marks an edge without a number.
struct tLayoutCase
{
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::tuple<int, int, Edges>> edges; // x, z, numbers of edges 0-3
    uint16 count;
};

// A number stands for a direction of travel, so a two-way road usually has two. In ".->-" number 1
// runs eastwards through all three cells. Westwards the flood from cell 3 gets 2 and cannot pass
// the one-way cell, so edge 2 of that cell stays 0 and cell 1 takes a 3 of its own.
TEST_F(SubnetworksTest, RoadLayoutsAreNumberedByDirectedFloods)
{
    // Eleven empty rows put the road into row 11, the last one.
    const std::vector<std::string> lastRow = {"", "", "", "", "", "", "", "", "", "", "", ".--"};
    const tLayoutCase cases[] = {
        {"two separate roads",
         {".--.--"},
         {{1, 0, {1, 0, 4, 0}}, {2, 0, {1, 0, 4, 0}}, {4, 0, {2, 0, 3, 0}}, {5, 0, {2, 0, 3, 0}}},
         5},
        {"a one-way piece lets the flood pass eastwards only",
         {".->-"},
         {{1, 0, {1, 0, 3, 0}}, {2, 0, {1, 0, 0, 0}}, {3, 0, {1, 0, 2, 0}}},
         4},
        {"a road in the last column",
         {"", "...............|", "...............|", "...............|"},
         {{15, 1, {0, 1, 0, 2}}, {15, 2, {0, 1, 0, 2}}, {15, 3, {0, 1, 0, 2}}},
         3},
        {"a road in the last row", lastRow, {{1, 11, {1, 0, 2, 0}}, {2, 11, {1, 0, 2, 0}}}, 3},
        {"a road leaving the city turns back with one number",
         {".............---"},
         {{13, 0, {1, 0, 1, 0}}, {14, 0, {1, 0, 1, 0}}, {15, 0, {1, 0, 1, 0}}},
         2},
        {"a station without network pieces is crossed straight",
         {".-SS-"},
         {{1, 0, {1, 0, 2, 0}}, {4, 0, {1, 0, 2, 0}}},
         3},
        {"junctions alone are no seed", {".++"}, {{1, 0, {0, 0, 0, 0}}, {2, 0, {0, 0, 0, 0}}}, 1},
        {"a junction takes the number of a road flooding it",
         {"", ".-+-"},
         {{1, 1, {1, 0, 2, 0}}, {2, 1, {1, 0, 2, 0}}, {3, 1, {1, 0, 2, 0}}},
         3},
        {"a tunnel carries the flood to its far mouth",
         {".-T...T-"},
         {{1, 0, {1, 0, 2, 0}}, {2, 0, {1, 0, 2, 0}}, {6, 0, {1, 0, 2, 0}}, {7, 0, {1, 0, 2, 0}}},
         3},
    };
    for (const tLayoutCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Roads left over from the case before would take numbers of their own and shift the
        // expected ones.
        ClearCity();
        Lay(c.rows);
        mSimulator->UpdateSubnetworks();
        for (const auto& [x, z, edges] : c.edges)
            EXPECT_EQ(RoadEdges(x, z), edges) << x << ", " << z;
        EXPECT_EQ(mSimulator->mSubnetworkCount, c.count);
    }
}

TEST_F(SubnetworksTest, ANewPassForgetsTheOldNumbers)
{
    Lay({".--"});
    mSimulator->UpdateSubnetworks();
    // The second road gets 1 and 2 again. Had the numbering carried on from the first pass, it
    // would have 3 and 4.
    ClearCity();
    Lay({"", ".--"});
    mSimulator->UpdateSubnetworks();
    EXPECT_EQ(RoadEdges(1, 1), (Edges{1, 0, 2, 0}));
    EXPECT_EQ(mSimulator->mSubnetworkCount, 3);
}

// A pass numbers the subnetworks only after the routing graph changed:
// the numbers it keeps are those a numbering of the same graph finds again.
TEST_F(SubnetworksTest, APassNumbersAgainOnlyAfterTheRoutingGraphChanged)
{
    // One-way cells, a tunnel, a station and junctions are mixed in, so that equal numbers say
    // something about more than plain roads.
    Lay({".-->-.|", ".-T...T-", ".-SS-++", "..|----"});
    EXPECT_TRUE(mSimulator->mbSubnetworksDirty);
    // The mark goes on entry, before any slice has run.
    mSimulator->EnterCycleState(12);
    EXPECT_FALSE(mSimulator->mbSubnetworksDirty);
    ASSERT_TRUE(mSimulator->WorkOnUpdateSubnetworks(cVQMLimitTimer(1000.0f)));
    const auto numbers = [this]
    {
        std::vector<Edges> edges;
        for (int x = 0; x < mSimulator->GetCellCountX(); ++x)
            for (int z = 0; z < mSimulator->GetCellCountZ(); ++z)
                edges.push_back(RoadEdges(x, z));
        return std::make_pair(edges, mSimulator->mSubnetworkCount);
    };
    const auto kept = numbers();
    // Numbers the unchanged graph from scratch. Finding the same numbers shows that a pass may
    // skip the work without losing anything.
    mSimulator->UpdateSubnetworks();
    EXPECT_EQ(numbers(), kept);
    EXPECT_FALSE(mSimulator->mbSubnetworksDirty);

    Lay({"", "", "", "", ".--"});
    EXPECT_TRUE(mSimulator->mbSubnetworksDirty);
}

TEST_F(SubnetworksTest, NoNumberIsGivenOnceTheCountIsSpent)
{
    // One more would wrap to 0, the mark of an edge without a number.
    Lay({".--"});
    // The count is set by hand and the flood called directly, because a whole pass would start the
    // count over. 0xFFFF is the highest value a uint16 holds.
    mSimulator->mSubnetworkCount = 0xFFFF;
    mSimulator->FloodSubnetwork(1, 0, cTraffic::kTransitNetworkRoad, 0);
    EXPECT_EQ(RoadEdges(1, 0), (Edges{}));
    EXPECT_EQ(mSimulator->mSubnetworkCount, 0xFFFF);
}

// Two lots on one road, one on another and one touching the first road only
// at a corner.
class SubnetworkInfoTest : public SubnetworksTest
{
protected:
    static constexpr uint32 kPeople = 0x1010;
    static constexpr uint32 kOffices = 0x3110;

    void SetUp() override
    {
        SubnetworksTest::SetUp();
        // Rows 3 and 8 each get a road over columns 1 to 6. State 13 is left to the tests, which
        // first set lots and properties as they need them.
        Lay({"", "", "", ".------", "", "", "", "", ".------"});
        mSimulator->UpdateSubnetworks();
        // Rectangles are x1, z1, x2, z2: A lies below row 3, B above it, C below row 8, and the
        // last lot meets the end cell (6, 3) diagonally. The capacities of kind 0 double from lot
        // to lot, so a sum tells which lots are in it: 30 can only be A and B.
        mpA = &AddLot({1, 4, 2, 5}, {{{kPeople, 5}}}, {{0, 10}, {3, 1}});
        mpB = &AddLot({4, 1, 4, 2}, {{{kPeople, 7}}, {{kOffices, 2}}}, {{0, 20}});
        mpC = &AddLot({1, 9, 1, 9}, {{{kPeople, 3}}}, {{0, 40}});
        mpCorner = &AddLot({7, 4, 7, 4}, {{{kPeople, 11}}}, {{0, 80}});
    }
    std::vector<uint32> Numbers(cIVQMLot* lot) const
    {
        std::vector<uint32> numbers;
        mSimulator->GetSubnetworksForLot(lot, numbers);
        return Sorted(numbers);
    }

    cTrafficMapsLot* mpA = nullptr;
    cTrafficMapsLot* mpB = nullptr;
    cTrafficMapsLot* mpC = nullptr;
    cTrafficMapsLot* mpCorner = nullptr;
};

TEST_F(SubnetworkInfoTest, LotsOnOneRoadShareItsPeopleAndCapacities)
{
    RunInfoState();
    // Road one is numbered 1 eastwards and 4 westwards, road two 2 and 3.
    EXPECT_EQ(Numbers(mpA), (std::vector<uint32>{1, 4}));
    EXPECT_EQ(Numbers(mpB), (std::vector<uint32>{1, 4}));
    EXPECT_EQ(Numbers(mpC), (std::vector<uint32>{2, 3}));
    EXPECT_TRUE(mSimulator->AreLotsConnected(mpA, mpB));
    EXPECT_FALSE(mSimulator->AreLotsConnected(mpA, mpC));
    // Both numbers of the road hold the 5 people of A and the 7 of B. The answer has to be 12, not
    // the 24 that adding up the two directions would give.
    EXPECT_EQ(mSimulator->GetConnectedOccupantCount(mpA, kPeople), 12u);
    EXPECT_EQ(mSimulator->GetConnectedOccupantCount(mpA, kOffices), 2u);
    EXPECT_EQ(mSimulator->GetConnectedOccupantCount(mpC, kPeople), 3u);
    // Kind 0 gives 10 + 20 for either lot on road one, and kind 3 comes from A alone. Kind 4,
    // which no lot here offers, and -1 both give 0.
    const std::tuple<cIVQMLot*, int, uint32> destinations[] = {
        {mpA, 0, 30}, {mpB, 0, 30}, {mpC, 0, 40}, {mpA, 3, 1}, {mpA, 4, 0}, {mpA, -1, 0}, {mpC, 3, 0}};
    for (const auto& [lot, kind, expected] : destinations)
        EXPECT_EQ(mSimulator->GetConnectedDestinationCount(lot, kind), expected) << kind;
    std::vector<uint32> counts;
    // The subnetwork number is the index into the result, and entry 0 stays empty because 0 is no
    // subnetwork.
    mSimulator->GetOccupantCountForAllSubnetworks(kPeople, counts);
    EXPECT_EQ(counts, (std::vector<uint32>{0, 12, 3, 3, 12}));
}

TEST_F(SubnetworkInfoTest, ALaterPassHoldsOnlyThePeopleItFinds)
{
    // After two passes the working records hold the first pass's entries.
    RunInfoState();
    RunInfoState();
    // Road one drops to 5 + 1 = 6 people and loses its offices, while C gets offices in the same
    // group as its people.
    mpB->mPopulations = {{{kPeople, 1}}};
    mpC->mPopulations = {{{kPeople, 3}, {kOffices, 4}}};
    RunInfoState();
    const std::tuple<uint32, std::vector<uint32>> counts[] = {{kPeople, {0, 6, 3, 3, 6}},
                                                              {kOffices, {0, 0, 4, 4, 0}}};
    for (const auto& [key, expected] : counts)
    {
        std::vector<uint32> found;
        mSimulator->GetOccupantCountForAllSubnetworks(key, found);
        EXPECT_EQ(found, expected) << key;
    }
    // The offices that left road one leave no entry behind.
    EXPECT_EQ(mSimulator->mSubnetworks[1].mPopulations, (std::map<uint32, uint32>{{kPeople, 6}}));
}

TEST_F(SubnetworkInfoTest, ALotTouchingARoadOnlyDiagonallyIsConnectedToNothing)
{
    // A stale number that the pass has to take away, or the lot would share the records of road
    // one.
    cKZPropertyHelp::SetPropertyValue(mpCorner->mpHolder, cTraffic::kPropLotSubnetworks,
                                      std::vector<uint32>{1});
    RunInfoState();
    // The 7 shows that a query without a result empties the list instead of leaving it as it was.
    std::vector<uint32> numbers{7};
    EXPECT_FALSE(mSimulator->GetSubnetworksForLot(mpCorner, numbers));
    EXPECT_TRUE(numbers.empty());
    EXPECT_FALSE(mSimulator->AreLotsConnected(mpCorner, mpA));
    // A connection is a shared number, so a lot without numbers is not even connected to itself.
    EXPECT_FALSE(mSimulator->AreLotsConnected(mpCorner, mpCorner));
    EXPECT_EQ(mSimulator->GetConnectedOccupantCount(mpCorner, kPeople), 0u);
    EXPECT_EQ(mSimulator->GetConnectedDestinationCount(mpCorner, 0), 0u);
    // Its people count nowhere.
    std::vector<uint32> counts;
    mSimulator->GetOccupantCountForAllSubnetworks(kPeople, counts);
    EXPECT_EQ(counts, (std::vector<uint32>{0, 12, 3, 3, 12}));
}

TEST_F(SubnetworkInfoTest, NumbersFromLaterPassesAreIgnoredUntilTheirRecordsArePublished)
{
    RunInfoState();
    // A new pass numbers more roads, but the records stay those of the last
    // state 13.
    Lay({"", "", "", "", "", "", "", "", "", "", ".------"});
    // Three two-way roads now use the numbers 1 to 6, while the published records end at 4.
    mSimulator->UpdateSubnetworks();
    // Both lots carry the same 6, so comparing the lists alone would call them connected. A number
    // counts only if it has a record, which also keeps the destination count from reading past the
    // end of the records.
    cKZPropertyHelp::SetPropertyValue(mpC->mpHolder, cTraffic::kPropLotSubnetworks, std::vector<uint32>{6});
    cKZPropertyHelp::SetPropertyValue(mpA->mpHolder, cTraffic::kPropLotSubnetworks, std::vector<uint32>{6});
    EXPECT_FALSE(mSimulator->AreLotsConnected(mpA, mpC));
    EXPECT_EQ(mSimulator->GetConnectedDestinationCount(mpC, 0), 0u);
}

TEST_F(SubnetworkInfoTest, ARoadTakenAwayAndLaidAgainHasNoNumbersUntilTheNextPassPublishesThem)
{
    RunInfoState();
    const VQMRect<int> city{0, 0, 15, 11};
    std::vector<uint32> numbers{99};
    ClearCity();
    // The numbers go with the road, and laying it again brings none back before the next
    // numbering. Then it is the only road and takes 1 and 2. The 99 has to go even when nothing is
    // found.
    mSimulator->GetSubnetworksInRectangle(city, numbers);
    EXPECT_TRUE(numbers.empty());
    Lay({"", "", "", ".------"});
    mSimulator->GetSubnetworksInRectangle(city, numbers);
    EXPECT_TRUE(numbers.empty());
    mSimulator->UpdateSubnetworks();
    mSimulator->GetSubnetworksInRectangle(city, numbers);
    EXPECT_EQ(Sorted(numbers), (std::vector<uint32>{1, 2}));
}

TEST_F(SubnetworkInfoTest, RectanglesAndRegionsListTheNumbersOfTheirCells)
{
    RunInfoState();
    // The second rectangle is cut to columns 0-1 and rows 8-11, where cell (1, 8) is the only
    // road. The last one starts at column 7, just past the end of both roads.
    const std::tuple<VQMRect<int>, std::vector<uint32>> rectangles[] = {
        {{0, 0, 15, 11}, {1, 2, 3, 4}},
        {{-3, 8, 1, 20}, {2, 3}}, // partly outside the city
        {{6, 0, 5, 11}, {}},      // x2 before x1
        {{7, 0, 15, 11}, {}},
    };
    std::vector<uint32> numbers{99};
    for (const auto& [rect, expected] : rectangles)
    {
        mSimulator->GetSubnetworksInRectangle(rect, numbers);
        EXPECT_EQ(Sorted(numbers), expected) << rect.x1 << ", " << rect.z1;
    }
    // Only the region's members count, not its whole bounds.
    VQMCellRegion<int> region(VQMRect<int>{0, 0, 15, 11});
    // Road one lies inside the bounds as well, but cell (6, 8) is the only member.
    region.SetRectInclusion({6, 8, 6, 8}, true);
    mSimulator->GetSubnetworksInRegion(region, numbers);
    EXPECT_EQ(Sorted(numbers), (std::vector<uint32>{2, 3}));
}

TEST_F(SubnetworkInfoTest, APassRewritesTheNumbersOfLotsWhoseRoadsOrPropertiesChanged)
{
    RunInfoState();
    // C reopened, as from a record: a new holder whose numbers are stale,
    // although its road kept its own.
    const std::vector<uint32> numbersOfC = Numbers(mpC);
    cJXAutoRefCount<cKZPropertyHolder> holderOfC(new cKZPropertyHolder());
    cKZPropertyHelp::SetPropertyValue(holderOfC, cTraffic::kPropLotSubnetworks, std::vector<uint32>{1});
    mpC->mpHolder = holderOfC;
    // Nothing is numbered anew here; state 13 alone has to replace the 1 in the new holder by 2
    // and 3.
    RunInfoState();
    EXPECT_EQ(Numbers(mpC), numbersOfC);

    // A road laid to the north is numbered first, so the roads beside A and
    // B take other numbers; B's holder is new and empty.
    const std::vector<uint32> numbersOfA = Numbers(mpA);
    Lay({".------"});
    mSimulator->UpdateSubnetworks();
    mpB->mpHolder = new cKZPropertyHolder();
    RunInfoState();
    // The numbers of the road cells beside each lot; B lies between the
    // new road and its own.
    using Cells = std::vector<std::pair<int, int>>;
    const std::tuple<cTrafficMapsLot*, Cells> lots[] = {{mpA, {{1, 3}, {2, 3}}}, {mpB, {{4, 0}, {4, 3}}}};
    for (const auto& [lot, cells] : lots)
    {
        // The expected numbers are read from the road cells, without zeros and repeats. Both cells
        // beside A carry the same two numbers, while B, between two roads, ends up with four.
        std::vector<uint32> expected;
        for (const auto& [x, z] : cells)
            for (const uint16 number : RoadEdges(x, z))
                if (number != 0 && std::find(expected.begin(), expected.end(), number) == expected.end())
                    expected.push_back(number);
        EXPECT_EQ(Numbers(lot), Sorted(expected)) << cells.front().first << ", " << cells.front().second;
    }
    // Had A's road kept its numbers, a pass that rewrote nothing would go unnoticed.
    EXPECT_NE(Numbers(mpA), numbersOfA);
    EXPECT_TRUE(mSimulator->AreLotsConnected(mpA, mpB));
}

TEST_F(SubnetworkInfoTest, SlicesGiveWhatOneGoGives)
{
    RunInfoState();
    const std::vector<cTraffic::SubnetworkInfo> whole = mSimulator->mSubnetworks;
    const std::vector<uint32> lotNumbers[] = {Numbers(mpA), Numbers(mpB), Numbers(mpC)};
    // Records and lot numbers are wiped, so that whatever is compared below was written by the
    // sliced run.
    mSimulator->mSubnetworks.clear();
    for (cTrafficMapsLot* lot : {mpA, mpB, mpC})
        lot->mpHolder->RemoveProperty(cTraffic::kPropLotSubnetworks, false);

    const FakeCycleClock clock;
    // Each look at the clock moves it on by one, so a slice ends after a few looks, however fast
    // the machine is.
    VQMSetCycleClockSource([] { return FakeCycleClock::sCycles += 1; });
    mSimulator->EnterCycleState(13);
    int slices = 1;
    while (!mSimulator->WorkOnUpdateSubnetworkInfo(cVQMLimitTimer(3.0f)))
        ++slices;
    // Without many interruptions the comparison would say little about resuming.
    EXPECT_GT(slices, 10);
    ASSERT_EQ(mSimulator->mSubnetworks.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i)
    {
        EXPECT_EQ(mSimulator->mSubnetworks[i].mPopulations, whole[i].mPopulations) << i;
        EXPECT_TRUE(std::equal(std::begin(whole[i].mCapacities), std::end(whole[i].mCapacities),
                               std::begin(mSimulator->mSubnetworks[i].mCapacities)))
            << i;
    }
    EXPECT_EQ(Numbers(mpA), lotNumbers[0]);
    EXPECT_EQ(Numbers(mpB), lotNumbers[1]);
    EXPECT_EQ(Numbers(mpC), lotNumbers[2]);
}

TEST_F(SubnetworksTest, ANeighbourPoolAddsItsCapacitiesOncePerNumberedEdge)
{
    // The road turns back at the east edge, so both edges of its last cell
    // carry its one number.
    Lay({"", "", "", ".............---"});
    mSimulator->UpdateSubnetworks();
    cTrafficMapsLot& lot = AddLot({14, 4, 14, 4}, {}, {{0, 5}});
    cFakeNeighborsSimulator neighbors;
    cFakeNeighborConnection& connection = neighbors.mConnections.emplace_back();
    // Column 16 is one past the last column, so the connection faces the end of the road in row 3.
    connection.mCellX = 16;
    connection.mCellZ = 3;
    mSimulator->mNeighborConnections[cTraffic::kSideEast][3].mConnectionTypes = 0x4;
    cTraffic::SetTripCapacity(mSimulator->GetDefaultTripPool(), 0, 100);
    cTraffic::SetTripCapacity(mSimulator->GetDefaultTripPool(), 3, cTraffic::kUnlimitedTripCapacity);
    WL::spNeighborsSim = &neighbors;
    RunInfoState();
    // The lot's 5 and the pool's 100 for each of the two edges: 5 + 2 x 100 = 205.
    EXPECT_EQ(mSimulator->GetConnectedDestinationCount(&lot, 0), 205u);
    // Unlimited stays unlimited rather than wrapping round.
    EXPECT_EQ(mSimulator->GetConnectedDestinationCount(&lot, 3), cTraffic::kUnlimitedTripCapacity);
}

// A city as wide as a city gets, crossed by one road.
class WideCitySubnetworksTest : public SubnetworksTest
{
protected:
    void SetUp() override
    {
        // Has to be set before the fixture sizes its switch grid.
        mCity.mCellCountX = 256;
        mCity.mCellCountZ = 4;
        SubnetworksTest::SetUp();
    }
};

TEST_F(WideCitySubnetworksTest, ARoadAcrossTheWholeCityIsOneSubnetwork)
{
    Lay({"", std::string(256, '-')});
    mSimulator->UpdateSubnetworks();
    // The road leaves the city at both ends and turns back there, so both directions share number
    // 1.
    for (int x = 0; x < 256; ++x)
        ASSERT_EQ(RoadEdges(x, 1), (Edges{1, 0, 1, 0})) << x;
    EXPECT_EQ(mSimulator->mSubnetworkCount, 2);
}
// Repeats the pattern past 256 cells and cuts off the surplus; five cells come to 260 first. An
// empty pattern would never end the loop.
std::string RepeatedRow(const std::string& pattern)
{
    std::string row;
    while (row.size() < 256)
        row += pattern;
    return row.substr(0, 256);
}

// The two states that once ran whole, numbering the subnetworks and
// publishing the edge densities, run in slices of a millisecond and end as
// one call without a limit ends.
TEST_F(WideCitySubnetworksTest, NumberingAndPublishingInSlicesEndAsInOneGo)
{
    Lay({std::string(256, '-'), RepeatedRow(">>>.|"), RepeatedRow("--.+-"), RepeatedRow("-T>..")});
    // Spreads counts over rows, directions and slots. For x = 6 the row is 2, the flag true and
    // the slot [2][1], holding 7 for type 1 and 14 for type 8.
    for (int x = 0; x < 256; x += 3)
        for (uint32 type : {1u, 8u})
            mSimulator->mEdgeDensities[cTraffic::EdgeDensityKey(x, x % 4, type, x % 2 == 0)]
                .mCounting[x % 4][(x / 4) % 4] = uint16(x + type);
    // A ring cell west of the city wraps round to column 255.
    mSimulator->mEdgeDensities[cTraffic::EdgeDensityKey(-1, 2, 1, true)].mCounting[3][1] = 0xFFFF;
    // With the 0xFFFF above this comes to 65542, which would wrap to 6 in a uint16. The total
    // checked at the end has to stay at 0xFFFF.
    mSimulator->mEdgeDensities[cTraffic::EdgeDensityKey(-1, 2, 1, true)].mCounting[2][1] = 7;

    const cVQMLimitTimer unlimited(1.0e9f);
    mSimulator->UpdateSubnetworks();
    std::vector<Edges> wholeEdges;
    for (int x = 0; x < 256; ++x)
        for (int z = 0; z < 4; ++z)
            wholeEdges.push_back(RoadEdges(x, z));
    const uint16 wholeCount = mSimulator->mSubnetworkCount;
    mSimulator->EnterCycleState(7);
    ASSERT_TRUE(mSimulator->WorkOnDumpEdgeDensities(unlimited));
    std::vector<std::pair<uint32, std::vector<uint16>>> wholeDensities;
    for (auto& [key, entry] : mSimulator->mEdgeDensities)
    {
        wholeDensities.emplace_back(
            key, std::vector<uint16>(&entry.mPublished[0][0], &entry.mPublished[0][0] + 16));
        wholeDensities.back().second.push_back(entry.mTotal);
        // The published values are wiped once noted and the counting ones left alone, so the
        // sliced run has to publish again from the same counts.
        entry.mTotal = 0;
        std::fill(&entry.mPublished[0][0], &entry.mPublished[0][0] + 16, uint16(0));
    }

    const FakeCycleClock clock;
    VQMSetCycleClockSource([] { return FakeCycleClock::sCycles += 1; });
    mSimulator->EnterCycleState(12);
    int numberingSlices = 1;
    while (!mSimulator->WorkOnUpdateSubnetworks(cVQMLimitTimer(1.0f)))
        ++numberingSlices;
    mSimulator->EnterCycleState(7);
    int publishingSlices = 1;
    while (!mSimulator->WorkOnDumpEdgeDensities(cVQMLimitTimer(1.0f)))
        ++publishingSlices;

    EXPECT_GT(numberingSlices, 2);
    EXPECT_GT(publishingSlices, 2);
    // Runs in step with the loops that filled wholeEdges, columns outside and rows inside.
    size_t cell = 0;
    for (int x = 0; x < 256; ++x)
        for (int z = 0; z < 4; ++z)
            EXPECT_EQ(RoadEdges(x, z), wholeEdges[cell++]) << x << ", " << z;
    EXPECT_EQ(mSimulator->mSubnetworkCount, wholeCount);
    for (const auto& [key, published] : wholeDensities)
    {
        const cTraffic::TrafficEdgeDensity* entry = mSimulator->mEdgeDensities.Find(key);
        ASSERT_NE(entry, nullptr);
        std::vector<uint16> sliced(&entry->mPublished[0][0], &entry->mPublished[0][0] + 16);
        sliced.push_back(entry->mTotal);
        EXPECT_EQ(sliced, published) << std::hex << key;
    }
    EXPECT_EQ(mSimulator->GetTrafficEdgeDensity(255, 2, cTraffic::kTravelTypeCar, true).mTotal, 0xFFFF);
}
} // namespace
