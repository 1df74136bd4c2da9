/*
 * Checks how the traffic simulator turns activated lots into ferry terminals and links them over
 * water. The fixture puts hand-made water, lots, occupants and neighbours behind the world
 * globals, starts the simulator, and then activates lots directly, without a running city.
 * AddTerminal is the way in: it gives a lot its ferry type and three markers before activation,
 * and the tests then read the simulator's terminal list, links, counts and route queries.
 * Terminals are addressed by their place in that list, so the order of the AddTerminal calls
 * matters. The last test writes the simulator to a file and asks the same queries of two
 * simulators that load it.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMSim/Ferries/cVQMWaterPathFinder.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/tests/Budget/BudgetClasses.h"
#include "VQMSim/tests/Ferries/FerryWater.h"
#include "VQMSim/tests/Simulator/RecordPackage.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"
#include "VQMSim/tests/Traffic/TrafficFixture.h"
#include "VQMSim/tests/Traffic/TrafficLotBuilding.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Ferry terminals on a city of 16 x 12 cells with a lake along its south
// side (rows 8 to 11) and a pond in its north-east corner (x 10 to 15, rows
// 0 to 3), land between.
class FerryTerminalsTest : public TrafficTest
{
protected:
    using cTraffic = cVQMTrafficSimulator;
    // Rectangles include both corners, so {1, 6, 2, 7} is a lot of two by two cells. The three
    // markers lie on the lot itself; the terminal's water cell is the wet neighbour of the water
    // marker off the lot, for example (1, 8) south of the marker at (1, 7).
    struct TerminalCells
    {
        VQMRect<int> lot;
        std::pair<int, int> departure;
        std::pair<int, int> arrival;
        std::pair<int, int> waterMarker;
    };
    // Beside the lake, their markers' water cells (1, 8) and (12, 8).
    static constexpr TerminalCells kWestPier = {{1, 6, 2, 7}, {1, 6}, {2, 6}, {1, 7}};
    // The west pier moved eleven columns east, so both water cells lie on row 8 and the crossing
    // is a straight line.
    static constexpr TerminalCells kEastPier = {{12, 6, 13, 7}, {12, 6}, {13, 6}, {12, 7}};
    // Beside the pond, its water cell (12, 3).
    static constexpr TerminalCells kPondPier = {{12, 4, 13, 5}, {12, 5}, {13, 5}, {12, 4}};

    // The globals are set before Start, so the simulator finds this water and these lots from its
    // first moment. The city-initialised message comes last, once the water and the first
    // connection exist for the water path finder to work on.
    void SetUp() override
    {
        TrafficTest::SetUp();
        // The last argument tells the two bodies of water apart, 1 for the lake and 2 for the
        // pond. The linking tests depend on their being different.
        mWater.Fill(0, 8, 15, 11, 10.0f, 1);
        mWater.Fill(10, 0, 15, 3, 10.0f, 2);
        WL::spSurfaceWater = &mWater;
        WL::spTerrainMap = &mWater.mTerrain;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mLots;
        WL::spNeighborsSim = mNeighbors;
        Start();
        // A ferry connection off the lake's west shore.
        mNeighbors->CreateConnection(cIVQMNeighborsSimulator::kFerry, -1, 10, false);
        // The message goes straight to the path finder instead of through the message server.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(cVQMWaterPathFinder::kMessageCityInitialized);
        mSimulator->GetWaterPathFinder()->DoMessage(message);
    }
    // The globals point at members of this fixture, so they are cleared here, before those members
    // are destroyed. The base class is torn down after that, as it was set up first.
    void TearDown() override
    {
        // The routes-updated notice holds the simulator.
        mServer.mPosted.clear();
        // The global is cleared before the fixture drops its reference, so it does not name a
        // released object in between.
        WL::spNeighborsSim = nullptr;
        mNeighbors = nullptr;
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spSurfaceWater = nullptr;
        TrafficTest::TearDown();
    }
    // A terminal's lot, building and markers; the lot is then activated.
    cGraphLot& AddTerminal(const TerminalCells& cells, uint8 ferryType)
    {
        // Callers hold the returned reference while they add further lots and pass it to
        // DoLotDeactivated later, so mLots must keep its lots where they are as it grows.
        cGraphLot& lot = mLots.Add(cells.lot, 0);
        // The lot keeps a plain pointer to the building. Holding buildings by unique_ptr keeps
        // that pointer good when the vector reallocates.
        auto& building = *mBuildings.emplace_back(std::make_unique<cTrafficLotBuilding>());
        cKZPropertyHelp::SetPropertyValue(building.Properties(), cTraffic::kPropFerryType, ferryType);
        lot.mpBuilding = &building;
        AddMarker(cTraffic::kPropDepartureMarker, cells.departure);
        AddMarker(cTraffic::kPropArrivalMarker, cells.arrival);
        AddMarker(cTraffic::kPropWaterMarker, cells.waterMarker);
        // Activation must follow the property, the building and the markers, because a lot that
        // lacks what a terminal needs at this moment is not made into one.
        mSimulator->DoLotActivated(&lot);
        return lot;
    }
    // Registers the marker under its cell and keeps a reference in mProps for the fixture's
    // lifetime. Nothing takes markers away again when a lot is deactivated, so a pier added twice
    // in one test has its markers registered twice.
    void AddMarker(uint32 type, std::pair<int, int> cell)
    {
        cJXAutoRefCount<cTrafficMarkerProp> prop(new cTrafficMarkerProp(type, cell.first, cell.second));
        mOccupants.mOthers.emplace_back(cell.first, cell.second, prop->AsOccupant());
        mProps.push_back(prop);
    }
    // Walks the list from its front. The index is not checked and must be below the number of
    // terminals.
    const cTraffic::FerryTerminal& Terminal(size_t index) const
    {
        return *std::next(mSimulator->mFerryTerminals.begin(), ptrdiff_t(index));
    }
    uint32 Count(cTraffic::FerryType type) const { return mSimulator->GetFerryTerminalCount(type); }

    cJXAutoRefCount<cVQMNeighborsSimulator> mNeighbors{new cVQMNeighborsSimulator()};
    cScopedSavedTestGrids mGrids;
    // Matches the 16 x 12 city in which the piers are placed.
    cFerryWater mWater{16, 12};
    cGraphOccupants mOccupants;
    cGraphLots mLots;
    std::vector<std::unique_ptr<cTrafficLotBuilding>> mBuildings;
    std::vector<cJXAutoRefCount<cTrafficMarkerProp>> mProps;
};

// Two passenger piers on the lake get one link each, held by the terminal the ferry leaves from. A
// link names the other pier by the key of its departure cell, while travellers come ashore at its
// arrival cell: from the west pier that is key (12, 6) and arrival (13, 6).
TEST_F(FerryTerminalsTest, TerminalsOfATypeOnOneLakeAreLinkedBothWaysAndToTheFerryConnection)
{
    AddTerminal(kWestPier, 0);
    AddTerminal(kEastPier, 0);
    ASSERT_EQ(mSimulator->mFerryTerminals.size(), 2u);
    EXPECT_EQ(Count(cTraffic::kFerryTypePassenger), 2u);
    const cTraffic::FerryTerminal& west = Terminal(0);
    const cTraffic::FerryTerminal& east = Terminal(1);
    // The marker at (1, 7) has (0, 7) and (1, 8) as neighbours off the lot; (1, 8) is the wet one.
    EXPECT_EQ(std::make_pair(int(west.mWaterX), int(west.mWaterZ)), std::make_pair(1, 8));
    EXPECT_EQ(west.mTravelTypes, 0x0001);
    ASSERT_EQ(west.mTerminalLinks.size(), 1u);
    ASSERT_EQ(east.mTerminalLinks.size(), 1u);
    const cTraffic::FerryTerminalLink& westward = east.mTerminalLinks.front();
    const cTraffic::FerryTerminalLink& eastward = west.mTerminalLinks.front();
    EXPECT_EQ(eastward.mKey, cTraffic::CellKey(12, 6));
    EXPECT_EQ(std::make_pair(eastward.mArrivalX, eastward.mArrivalZ), std::make_pair(uint16(13), uint16(6)));
    // (1, 8) to (12, 8): twelve cells of deep water.
    EXPECT_FLOAT_EQ(eastward.mCost, 0.12f);
    // Both end cells count, 1 to 12 inclusive, so the cost comes to 12 x 0.01 in either direction.
    EXPECT_FLOAT_EQ(westward.mCost, 0.12f);
    // A query goes from a departure cell to an arrival cell and answers with the address of the
    // link's own route, not a copy. (13, 5) is no arrival cell, so it gives null.
    EXPECT_EQ(mSimulator->GetFerryRouteBetweenTiles(1, 6, 13, 6), &eastward.mRoute);
    EXPECT_EQ(mSimulator->GetFerryRouteBetweenTiles(12, 6, 2, 6), &westward.mRoute);
    EXPECT_EQ(mSimulator->GetFerryRouteBetweenTiles(1, 6, 13, 5), nullptr);

    // The connection is reached from each terminal, and its way back leads in.
    ASSERT_EQ(west.mConnectionLinks.size(), 1u);
    // The connection lies outside the city at (-1, 10) and its inner cell is (0, 10). The query
    // accepts either as the far end, and starting from the connection it gives the separate way
    // back to the arrival cell (2, 6).
    const cTraffic::FerryNeighborConnectionLink& out = west.mConnectionLinks.front();
    EXPECT_EQ(std::make_pair(out.mInnerX, out.mInnerZ), std::make_pair(int16(0), int16(10)));
    EXPECT_EQ(mSimulator->GetFerryRouteBetweenTiles(1, 6, -1, 10), &out.mRoute);
    EXPECT_EQ(mSimulator->GetFerryRouteBetweenTiles(1, 6, 0, 10), &out.mRoute);
    EXPECT_EQ(mSimulator->GetFerryRouteBetweenTiles(-1, 10, 2, 6), &out.mRouteBack);
    std::list<std::vector<uint8>> routes;
    mSimulator->GetAllFerryRoutes(routes);
    // Two routes between the piers and one from each pier out to the connection; counting the ways
    // back as well would give six.
    EXPECT_EQ(routes.size(), 4u);
}

// Each case breaks one condition and keeps the other: the east pier shares the lake but not the
// type, the pond pier shares the type but not the water.
TEST_F(FerryTerminalsTest, OnlyTerminalsOfOneTypeOnOneBodyOfWaterAreLinked)
{
    struct Case
    {
        const char* name;
        TerminalCells other;
        uint8 otherType;
    };
    for (const Case& c : {Case{"another type", kEastPier, 1}, Case{"another lake", kPondPier, 0}})
    {
        SCOPED_TRACE(c.name);
        cGraphLot& first = AddTerminal(kWestPier, 0);
        cGraphLot& second = AddTerminal(c.other, c.otherType);
        ASSERT_EQ(mSimulator->mFerryTerminals.size(), 2u);
        EXPECT_TRUE(Terminal(0).mTerminalLinks.empty());
        EXPECT_TRUE(Terminal(1).mTerminalLinks.empty());
        // Both cases run on one simulator, so the lots go at the end of each pass and the next
        // must begin with an empty list.
        mSimulator->DoLotDeactivated(&first);
        mSimulator->DoLotDeactivated(&second);
        EXPECT_TRUE(mSimulator->mFerryTerminals.empty());
    }
}

// The first lot does have three markers, but the water marker at (4, 2) borders only (3, 2) and
// (4, 3) off the lot. Both are land, as the pond begins at column 10 and the lake at row 8. The
// second lot stands where a pier works in the other tests, so its type alone decides.
TEST_F(FerryTerminalsTest, ALotWithoutItsThreeMarkersOrOfTheThirdTypeIsNoTerminal)
{
    // The water marker's neighbours off the lot are all dry.
    AddTerminal({{4, 1, 5, 2}, {4, 1}, {5, 1}, {4, 2}}, 0);
    // The third ferry type has no travel types and no count.
    AddTerminal(kWestPier, 2);
    EXPECT_TRUE(mSimulator->mFerryTerminals.empty());
    EXPECT_EQ(Count(cTraffic::kFerryTypePassenger), 0u);
    EXPECT_EQ(Count(cTraffic::kFerryTypeOther), 0u);
}

// A route counts as in use when its link carries a nonzero figure from the last count. The test
// writes two such figures by hand, and the untouched links, such as the east pier's way to the
// connection, must stay out of the report.
TEST_F(FerryTerminalsTest, ATerminalThatGoesTakesItsLinksAndReportsOnlyRoutesInUse)
{
    AddTerminal(kWestPier, 1);
    cGraphLot& east = AddTerminal(kEastPier, 1);
    // The figures are written through a const_cast because Terminal hands out a const view and no
    // traffic is run here.
    auto& west = const_cast<cTraffic::FerryTerminal&>(Terminal(0));
    west.mTerminalLinks.front().mLastOutbound = 5;
    west.mConnectionLinks.front().mLastReturn = 3;
    std::list<cIVQMTrafficSimulator::FerryRouteInfo> inUse;
    mSimulator->GetFerryRoutesInUse(inUse);
    ASSERT_EQ(inUse.size(), 2u);
    // The pier-to-pier entry comes before the one to the neighbour. It gathers both directions:
    // the 5 comes from the west pier's link, the route back from the east pier's.
    const auto& pair = inUse.front();
    EXPECT_EQ(static_cast<cIVQMLot*>(pair.mpLotB), &east);
    EXPECT_EQ(pair.mOutboundAToB, 5);
    EXPECT_EQ(pair.mRouteBToA, Terminal(1).mTerminalLinks.front().mRoute);
    EXPECT_FALSE(pair.mbToNeighbor);
    const auto& toNeighbor = inUse.back();
    EXPECT_TRUE(toNeighbor.mbToNeighbor);
    // A connection has no second terminal with figures of its own, so the link's one return figure
    // of 3 shows up in both directions.
    EXPECT_EQ(toNeighbor.mReturnAToB, 3);
    EXPECT_EQ(toNeighbor.mReturnBToA, 3);
    EXPECT_EQ(std::make_pair(toNeighbor.mConnectionX, toNeighbor.mConnectionZ),
              std::make_pair(int16(-1), int16(10)));

    // Removing the east terminal must also remove the link to it that the west terminal holds, or
    // the query below would still find a route to a pier that is gone.
    mSimulator->DoLotDeactivated(&east);
    ASSERT_EQ(mSimulator->mFerryTerminals.size(), 1u);
    EXPECT_TRUE(Terminal(0).mTerminalLinks.empty());
    EXPECT_EQ(Count(cTraffic::kFerryTypeCar), 1u);
    EXPECT_EQ(mSimulator->GetFerryRouteBetweenTiles(1, 6, 13, 6), nullptr);
}

// A connection made after the terminal is not linked at once, so the count is still 1 before the
// pass. Afterwards the lake's south connection is there too, while the one at (12, -1) stays out
// because it opens on the pond.
TEST_F(FerryTerminalsTest, TheFerryPassLinksATerminalToConnectionsMadeSinceOnItsOwnWater)
{
    AddTerminal(kWestPier, 0);
    // Off the lake's south shore, and off the pond's north shore.
    mNeighbors->CreateConnection(cIVQMNeighborsSimulator::kFerry, 5, 12, false);
    mNeighbors->CreateConnection(cIVQMNeighborsSimulator::kFerry, 12, -1, false);
    ASSERT_EQ(Terminal(0).mConnectionLinks.size(), 1u);

    mSimulator->EnterCycleState(19);
    // The timer is long enough for the pass to end in one call, which the true result confirms;
    // with a short one the work could need more calls.
    ASSERT_TRUE(mSimulator->WorkOnFerryRoutes(cVQMLimitTimer(1000.0f)));
    std::vector<std::pair<int16, int16>> linked;
    for (const cTraffic::FerryNeighborConnectionLink& link : Terminal(0).mConnectionLinks)
        linked.emplace_back(link.mConnectionX, link.mConnectionZ);
    // The old link keeps its place and the new one is appended, which is why the south link is
    // read from the back.
    EXPECT_EQ(linked, (std::vector<std::pair<int16, int16>>{{-1, 10}, {5, 12}}));
    const cTraffic::FerryNeighborConnectionLink& south = Terminal(0).mConnectionLinks.back();
    // The city's rows end at 11, so the connection at (5, 12) has (5, 11) as its inner cell.
    EXPECT_EQ(std::make_pair(south.mInnerX, south.mInnerZ), std::make_pair(int16(5), int16(11)));
    EXPECT_EQ(mSimulator->GetFerryRouteBetweenTiles(1, 6, 5, 12), &south.mRoute);
}

// What the ferry queries answer, routes as their bytes.
struct FerryAnswers
{
    std::vector<std::vector<uint8>> routes;
    uint32 terminals[2] = {};
    size_t routesInUse = 0;
    // Compares every member, with routes by content. Two simulators can then be compared although
    // their links live at different addresses.
    bool operator==(const FerryAnswers&) const = default;
};

// Puts the same fixed questions to whichever simulator it is given. A missing route is recorded as
// the single byte 0xEE, so it cannot be mistaken for an empty route.
FerryAnswers AskFerries(const cVQMTrafficSimulator& traffic)
{
    FerryAnswers answers;
    // Pier to pier both ways, pier to the connection, and in from it.
    for (const auto [x0, z0, x1, z1] : {std::array{1, 6, 13, 6}, std::array{12, 6, 2, 6},
                                        std::array{1, 6, -1, 10}, std::array{-1, 10, 13, 6}})
    {
        const std::vector<uint8>* route = traffic.GetFerryRouteBetweenTiles(x0, z0, x1, z1);
        answers.routes.push_back(route ? *route : std::vector<uint8>{0xEE});
    }
    answers.terminals[0] = traffic.GetFerryTerminalCount(cVQMTrafficSimulator::kFerryTypePassenger);
    answers.terminals[1] = traffic.GetFerryTerminalCount(cVQMTrafficSimulator::kFerryTypeCar);
    std::list<cIVQMTrafficSimulator::FerryRouteInfo> inUse;
    traffic.GetFerryRoutesInUse(inUse);
    answers.routesInUse = inUse.size();
    return answers;
}

TEST_F(FerryTerminalsTest, ALoadedCityAnswersTheFerryQueriesAsTheSavedOne)
{
    AddTerminal(kWestPier, 1);
    AddTerminal(kEastPier, 1);
    auto& west = const_cast<cTraffic::FerryTerminal&>(Terminal(0));
    west.mTerminalLinks.front().mLastOutbound = 5;
    west.mConnectionLinks.front().mLastReturn = 3;
    // Taken before saving, with two routes in use, so the last-trip figures have to survive the
    // file as well. The checks that follow make sure no question was answered by a missing route,
    // since two simulators that both lack it would compare equal.
    const FerryAnswers saved = AskFerries(*mSimulator);
    ASSERT_EQ(saved.terminals[1], 2u);
    ASSERT_EQ(saved.routesInUse, 2u);
    for (const std::vector<uint8>& route : saved.routes)
        ASSERT_NE(route, std::vector<uint8>{0xEE});

    RegisterBudgetClasses();
    const cHBPersistResourceKey key{0x7E0D3003, 0, 0};
    // The process id keeps test processes that run at the same time from writing to one file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qm-ferries-" + std::to_string(::getpid()) + ".vqm");
    SaveRecordPackage(*mSimulator, key, path.string());
    // A new simulator, and one that already holds the terminals.
    cJXAutoRefCount<cTestTrafficSimulator> fresh(new cTestTrafficSimulator(kSeed));
    ASSERT_TRUE(LoadRecordPackage(*fresh, key, path.string()));
    // Init runs after the load here, so it must leave the loaded terminals in place.
    ASSERT_TRUE(fresh->Init());
    ASSERT_TRUE(LoadRecordPackage(*mSimulator, key, path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(AskFerries(*fresh), saved);
    EXPECT_EQ(AskFerries(*mSimulator), saved);
    // Loading over a simulator that already has both terminals must replace them; appending would
    // give four.
    EXPECT_EQ(mSimulator->mFerryTerminals.size(), 2u);
    fresh->Shutdown();
}
