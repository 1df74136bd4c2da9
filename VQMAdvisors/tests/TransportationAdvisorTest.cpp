/*
 * Runs the traffic advisor against fake simulators and checks the script variables it publishes,
 * along with the place attached to some of them. A test fills the fakes, hooks them into the WL
 * pointers, sends a message with DeliverTo and reads the outcome back through Game, Number or
 * Subject. The zot test sends kMsgZot with a lot and a change, the others kMsgPostCityInit. The WL
 * pointers outlive a test while the fakes do not, so they are cleared again before the next one.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/Departments/cVQMAdvisorTraffic.h"
#include "VQMAdvisors/tests/DepartmentWorld.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"

namespace
{
// The statistics a test gives.
class cStatedTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    // Hands out mGiven by reference, so what a test writes there after SetUp is what the advisor
    // reads at the next message.
    const TrafficStats& GetTrafficStats() const override { return mGiven; }

    cIVQMSimGrid<uint8>* GetCongestionMap() override { return mpCongestion; }

    TrafficStats mGiven;
    // Null unless a test gives a map, so the other tests also show that the advisor manages
    // without one.
    cIVQMSimGrid<uint8>* mpCongestion = nullptr;
};

// A 4 by 4 cell congestion map whose cell (x, z) holds 10 x + z.
class cSmallCongestion : public cUncounted<cNullVQMSimGrid<uint8>>
{
public:
    // The value tells the cell: (2, 1) holds 21 and (1, 3) holds 13. Cell (9, 9) would give 99 and
    // beat them both if the advisor skipped the bounds check.
    uint8 GetCellValue(int x, int z) const override { return uint8(10 * x + z); }
    bool TractIsInBounds(int x, int z) const override { return x >= 0 && z >= 0 && x < 4 && z < 4; }
};

// A road connection that reaches into the city at a cell.
class cInnerCellConnection : public cFakeNeighborConnection
{
public:
    cInnerCellConnection(int x, int z) : cFakeNeighborConnection(2, nullptr), mX(x), mZ(z) {}
    bool GetConnectionInnerCell(int& x, int& z) const override
    {
        x = mX;
        z = mZ;
        return true;
    }

    int mX, mZ;
};

class cInnerCellNeighbours : public cFakeNeighborsSimulator
{
public:
    // Kind 2 gets the roads in the order of mRoads, any other kind an empty list. The list is
    // cleared first, so nothing from an earlier query stays in it.
    void GetConnectionsOfType(int kind, tConnectionList& connections) override
    {
        connections.clear();
        for (cInnerCellConnection* connection : mRoads)
            if (kind == 2)
                connections.emplace_back(connection);
    }

    // Not owned; the connections are locals of the test and have to outlive the message.
    std::vector<cInnerCellConnection*> mRoads;
};

// A port lot at a cell, with or without road access.
class cPortLot : public cUncounted<cNullVQMLot>
{
public:
    cPortLot(int x, bool road) : mX(x), mbRoad(road) {}
    void GetLocation(int& x, int& z) const override
    {
        x = mX;
        z = 1;
    }
    bool HasRoadAccess() override { return mbRoad; }

    int mX;
    bool mbRoad;
};

// Airports on the lots a test gives, counted by the masks.
class cAirports : public cUncounted<cIVQMAirportDeveloper>, public cUncounted<cIVQMPortDeveloper>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMPortDeveloper* AsIVQMPortDeveloper() override { return this; }
    // Ignores the size. The count that depends on what is asked comes from GetNumPorts.
    uint32 GetNumAirports(cIVQMPortDeveloper::ePortSize) override { return uint32(mLots.size()); }
    bool GetAirportUsageValues(cIVQMLot*, uint32&, uint32&) override { return false; }
    uint32 GetNumAirportTrips() override { return 0; }
    int64 GetMaintenanceCost(cIVQMLot*) override { return 0; }
    float GetAvgEfficiency() override { return 0.5f; }
    uint32 GetSimulatorType() const override { return 0; }
    bool GetLeastEfficientPort(float&, VQMPoint<int>&) override { return false; }
    // Appends in the order of mLots and keeps what the list already held. The order matters,
    // because it decides which airport without a road is reported.
    void GetAllPortLots(std::vector<cIVQMLot*>& lots) override
    {
        lots.insert(lots.end(), mLots.begin(), mLots.end());
    }
    // Answers for this one pair of masks, so a count of 3 in a test proves that the advisor asked
    // with 4 and 2 and not with a wider mask.
    uint32 GetNumPorts(uint32 sizeMask, uint32 stageMask) override
    {
        return sizeMask == 4 && stageMask == 2 ? uint32(mLots.size()) : 0;
    }

    std::vector<cIVQMLot*> mLots;
};
} // namespace

class TransportationAdvisorTest : public DepartmentWorld
{
protected:
    void SetUp() override
    {
        DepartmentWorld::SetUp();
        // Set before Start, so the statistics are in place for anything the advisor reads from its
        // start on.
        WL::spTrafficSim = &mTraffic;
        mAdvisor = Start<cVQMAdvisorTraffic>();
        ASSERT_NE(mAdvisor, nullptr);
    }
    void TearDown() override
    {
        // The base goes first, while spTrafficSim still leads to the live mTraffic.
        DepartmentWorld::TearDown();
        WL::spTrafficSim = nullptr;
        // Cleared here for the tests that set it and leave it set; otherwise the next test would
        // find the airports of this one.
        WL::spAirportDeveloper = nullptr;
    }

    cStatedTraffic mTraffic;
    cVQMAdvisorTraffic* mAdvisor = nullptr;
};

// No airport developer is set, so the advisor has to publish zeros by itself. The road warning
// then has no subject either.
TEST_F(TransportationAdvisorTest, WithoutAirportsTheCountsAreZeroAndNoAirportLacksARoad)
{
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgPostCityInit);
    EXPECT_EQ(Game("g_airport_count"), "0");
    EXPECT_EQ(Game("g_medium_airport_s2_count"), "0");
    EXPECT_EQ(Game("l_airport_no_road_access"), "0");
    EXPECT_EQ(Subject("l_airport_no_road_access"), nullptr);
    EXPECT_EQ(Game("l_avenue_connection_congestion_h"), "0");
}

// Two airports lack a road, at 10 and 20, yet the variable is a flag and reads 1, not 2. The later
// one in the list gives the location, hence 20; the third has a road and does not count.
TEST_F(TransportationAdvisorTest, TheAirportWithoutRoadNearestTheListsEndIsReported)
{
    cAirports airports;
    cPortLot first(10, false), second(20, false), third(30, true);
    airports.mLots = {&first, &second, &third};
    WL::spAirportDeveloper = &airports;
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgPostCityInit);
    EXPECT_EQ(Game("l_airport_no_road_access"), "1");
    ASSERT_NE(Subject("l_airport_no_road_access"), nullptr);
    EXPECT_EQ(Subject("l_airport_no_road_access")->GetLocationX(), 20.0f);
    EXPECT_EQ(Game("g_medium_airport_s2_count"), "3");
    // The average efficiency of 0.5 is published as a percentage.
    EXPECT_EQ(Game("ga_airport_efficiency"), "50");
}

TEST_F(TransportationAdvisorTest, StationUseIsWholePercentAndCongestionIsNot)
{
    mTraffic.mGiven.mTransitSwitches[0].mLeastUsedRatio = 0.876f;
    mTraffic.mGiven.mNetworks[0].mMostCongestedValue = 0.876f;
    mTraffic.mGiven.mCellCounts[0] = 12;
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgPostCityInit);
    EXPECT_EQ(Game("l_bus_station_utilization_pl"), "87");
    EXPECT_NEAR(Number("l_road_congestion_h"), 87.6, 1e-4);
    EXPECT_EQ(Game("g_road_tile_count"), "12");
}

TEST_F(TransportationAdvisorTest, TheFirstOfTheMostCongestedConnectionsInsideTheMapIsReported)
{
    cSmallCongestion congestion;
    mTraffic.mpCongestion = &congestion;
    cInnerCellNeighbours neighbours;
    cInnerCellConnection outside(9, 9), first(2, 1), equal(2, 1), lower(1, 3);
    // The map gives 13 for `lower` and 21 for the two after it, so the best value has to be
    // replaced once while the list is walked.
    neighbours.mRoads = {&outside, &lower, &first, &equal};
    WL::spNeighborsSim = &neighbours;
    DeliverTo(mAdvisor, cVQMAdvisorBase::kMsgPostCityInit);
    // Reset ahead of the checks: a failing ASSERT leaves the test at once and would keep the
    // pointer on a local that is gone.
    WL::spNeighborsSim = nullptr;
    EXPECT_EQ(Game("l_road_connection_congestion_h"), "21");
    ASSERT_NE(Subject("l_road_connection_congestion_h"), nullptr);
    EXPECT_EQ(Subject("l_road_connection_congestion_h")->GetLocationX(), 2.0f);
    EXPECT_EQ(Game("l_avenue_connection_congestion_h"), "0");
    // Unlike the airport warning, this one has a subject even at zero, placed at 0.
    EXPECT_EQ(Subject("l_avenue_connection_congestion_h")->GetLocationX(), 0.0f);
}

// Change 1 adds a lot's zot and change 2 takes it away. The count is one of lots, not of messages,
// so the second add for the same lot leaves it at 1.
TEST_F(TransportationAdvisorTest, TheZotCountFollowsItsLotsAndIsRepublishedForAnUnknownOne)
{
    cPortLot lot(1, true), unknown(2, true);
    const auto zot = [this](cIVQMLot* which, uint64 change)
    { DeliverTo(mAdvisor, cVQMAdvisorTraffic::kMsgZot, nullptr, which, change); };
    zot(&lot, 1);
    zot(&lot, 1);
    EXPECT_EQ(Game("g_car_zot_count"), "1");
    // Wiping the variable shows that removing an unknown lot still publishes the count: without
    // that the next read would find nil instead of 1.
    Script("game.g_car_zot_count = nil");
    zot(&unknown, 2);
    EXPECT_EQ(Game("g_car_zot_count"), "1");
    zot(&lot, 2);
    EXPECT_EQ(Game("g_car_zot_count"), "0");
}
