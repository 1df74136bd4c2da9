/*
 * Checks how the simulator ties the cells just outside the city to the trip pools of neighbouring
 * cities. A test lists connections in a fake neighbours simulator, then either sends a message for
 * each change or runs the pass made after a city is set up, and reads the ring entries and the
 * pool keys back. A pool belongs to a city, found by its region position, and several entries can
 * name it by key; key 0 means no pool.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMSim/tests/Traffic/RoutingGraphWorld.h"
#include "VQMSim/tests/Traffic/TrafficTripSource.h"

#include <set>

// The neighbour connections as the traffic simulator keeps them, in a city
// of 16 x 12 cells.
class TrafficNeighborsTest : public RoutingGraphTest
{
protected:
    void SetUp() override
    {
        RoutingGraphTest::SetUp();
        // The global is set before Start so that Init already finds the neighbours simulator.
        WL::spNeighborsSim = &mNeighbors;
        Start();
    }
    void TearDown() override
    {
        WL::spNeighborsSim = nullptr;
        RoutingGraphTest::TearDown();
    }
    // mCities keeps a reference, so the plain pointer returned here stays valid after the local
    // one is released. A serial of 0 stands for a city not yet established.
    cIVQMRegionalCity* City(int x, int z, uint32 serial)
    {
        cJXAutoRefCount<cTestRegionalCity> city(new cTestRegionalCity());
        city->mX = x;
        city->mZ = z;
        city->mSerial = serial;
        mCities.emplace_back(city);
        return city;
    }
    void Connect(int type, int x, int z, cIVQMRegionalCity* city)
    {
        cFakeNeighborConnection& connection = mNeighbors.mConnections.emplace_back();
        connection.mType = type;
        connection.mCellX = x;
        connection.mCellZ = z;
        connection.mpCity = city;
        // The connection has to be in the list before the message goes out, because the message
        // carries only type and cell and the simulator looks the rest up.
        Send(cTraffic::kMessageNeighborConnectionMade, type, x, z);
    }
    void Send(uint32 message, int type, int x, int z)
    {
        cJXAutoRefCount<cJXMessage2Standard> made(new cJXMessage2Standard());
        made->SetType(message);
        made->SetData1(uint32(type));
        made->SetData2(uint32(x));
        made->SetData3(uint32(z));
        // The message goes straight to the simulator, not through the message server, so its
        // effects are there when Send returns.
        mSimulator->DoMessage(made);
    }
    // The region position is what matches a pool to a city: Pool(5, 5) is the one that City(5, 5,
    // 9) takes.
    cJXAutoRefCount<cKZPropertyHolder> Pool(int x, int z)
    {
        cJXAutoRefCount<cKZPropertyHolder> pool(new cKZPropertyHolder());
        cKZPropertyHelp::SetPropertyValue(pool, cTraffic::kPropPoolRegionX, int32(x));
        cKZPropertyHelp::SetPropertyValue(pool, cTraffic::kPropPoolRegionZ, int32(z));
        return pool;
    }
    cTraffic::TrafficNeighborConnection& Entry(int x, int z)
    {
        // The result is dereferenced unchecked, so the cell must lie in the ring: x is -1 or 16,
        // or z is -1 or 12.
        return *mSimulator->GetTrafficNeighborConnection(x, z);
    }
    std::set<uint16> PoolKeys() const
    {
        std::set<uint16> keys;
        for (const auto& [key, pool] : mSimulator->mNeighborTripPools)
            keys.insert(key);
        return keys;
    }

    cFakeNeighborsSimulator mNeighbors;
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mCities;
    // A connection's trips; the simulator's iteration holds it past the test.
    cTrafficTripSource mSource{{-1, 3, -1, 3}};
};

TEST_F(TrafficNeighborsTest, ANewCityTakesTheSmallestFreePoolAndConnectionsToOneCityShareIt)
{
    // Keys 1 and 3 are taken and each is named by a ring cell, which leaves 2 as the smallest free
    // key for the west city.
    mSimulator->mNeighborTripPools[1] = Pool(5, 5);
    mSimulator->mNeighborTripPools[3] = Pool(6, 6);
    Entry(3, -1).mPool = 1;
    Entry(4, -1).mPool = 3;
    cIVQMRegionalCity* west = City(9, 10, 4);
    Connect(2, -1, 2, west);
    Connect(1, -1, 3, west);
    EXPECT_EQ(Entry(-1, 2).mPool, 2);
    EXPECT_EQ(Entry(-1, 3).mPool, 2);
    // One bit stands for each connection type, so type 2 alone gives 4.
    EXPECT_EQ(Entry(-1, 2).mConnectionTypes, 1u << 2);
    EXPECT_FLOAT_EQ(Entry(-1, 2).mExtraTripLength, mSimulator->GetTripScale());
    EXPECT_EQ(PoolKeys(), (std::set<uint16>{1, 2, 3}));
    // A city of a pool already there takes that pool; an unestablished one
    // none.
    Connect(2, 16, 4, City(5, 5, 9));
    EXPECT_EQ(Entry(16, 4).mPool, 1);
    Connect(2, 16, 5, City(7, 7, 0));
    EXPECT_EQ(Entry(16, 5).mPool, 0);
    // No connection behind the message: nothing changes.
    Send(cTraffic::kMessageNeighborConnectionMade, 8, 7, 12);
    EXPECT_EQ(Entry(7, 12).mConnectionTypes, 0);
}

TEST_F(TrafficNeighborsTest, ThePoolGoesWithTheLastConnectionOfItsCellsAndSoDoTheRingDestinations)
{
    cIVQMRegionalCity* west = City(9, 10, 4);
    // Two types share cell (-1, 11), in the last of the twelve rows, and a third connection to the
    // same city lies at (-1, 10). The cell and the pool therefore lose their last user at
    // different steps.
    Connect(2, -1, 11, west);
    Connect(1, -1, 11, west);
    Connect(2, -1, 10, west);
    // The last cell of a side keeps its pool.
    mSimulator->RemoveUnusedPools();
    EXPECT_EQ(PoolKeys(), (std::set<uint16>{1}));
    // 0x05 marks the cell as a destination for indices 0 and 2. Count 0 starts at 1 and can be
    // lowered, count 2 is already 0 and must not wrap round.
    mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(-1, 11)] = 0x05;
    mSimulator->mDestinationCounts[0] = 1;
    mSimulator->mDestinationCounts[2] = 0;
    Send(cTraffic::kMessageNeighborConnectionRemoved, 2, -1, 11);
    EXPECT_EQ(Entry(-1, 11).mConnectionTypes, 1u << 1);
    EXPECT_EQ(Entry(-1, 11).mPool, 1);
    // With its last type gone the cell lets go of the pool and its destination flags, but key 1
    // survives because (-1, 10) still names it.
    Send(cTraffic::kMessageNeighborConnectionRemoved, 1, -1, 11);
    EXPECT_EQ(Entry(-1, 11).mPool, 0);
    EXPECT_EQ(PoolKeys(), (std::set<uint16>{1}));
    EXPECT_EQ(mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(-1, 11)], 0);
    EXPECT_EQ(mSimulator->mDestinationCounts[0], 0u);
    EXPECT_EQ(mSimulator->mDestinationCounts[2], 0u) << "a count at 0 stays there";
    Send(cTraffic::kMessageNeighborConnectionRemoved, 2, -1, 10);
    EXPECT_TRUE(PoolKeys().empty());
}

TEST_F(TrafficNeighborsTest, AMadeOrLoadedCityTakesUpEveryConnection)
{
    cIVQMRegionalCity* west = City(9, 10, 4);
    // The connections are listed without any message, so DoPostCityInit has to find them by
    // itself.
    for (int z : {1, 2})
    {
        cFakeNeighborConnection& connection = mNeighbors.mConnections.emplace_back();
        connection.mCellX = -1;
        connection.mCellZ = z;
        connection.mpCity = west;
    }
    mSimulator->DoPostCityInit();
    EXPECT_EQ(Entry(-1, 1).mPool, 1);
    EXPECT_EQ(Entry(-1, 2).mPool, 1);
}

TEST_F(TrafficNeighborsTest, ALoadedCityKeepsThePoolsOfItsConnectedCitiesUnderTheirKeys)
{
    // As a record leaves them: the west city's pool under key 2 with its
    // capacity, and the pool of a city no longer connected under key 1.
    cJXAutoRefCount<cKZPropertyHolder> westPool = Pool(9, 10);
    // The capacity of 500 marks this pool, so that a new pool made for the same city would be
    // noticed.
    cTraffic::SetTripCapacity(westPool, 1, 500);
    mSimulator->mNeighborTripPools[1] = Pool(5, 5);
    mSimulator->mNeighborTripPools[2] = westPool;
    cFakeNeighborConnection& connection = mNeighbors.mConnections.emplace_back();
    connection.mCellX = -1;
    connection.mCellZ = 4;
    connection.mpCity = City(9, 10, 4);
    mSimulator->DoPostCityInit();
    // The city keeps key 2 although dropping the pool at (5, 5) frees the smaller key 1; ring
    // entries and pools must go on agreeing after a load.
    EXPECT_EQ(Entry(-1, 4).mPool, 2);
    EXPECT_EQ(PoolKeys(), (std::set<uint16>{2}));
    EXPECT_EQ(mSimulator->GetNeighborPoolPropertyHolder(-1, -1, 4),
              static_cast<cKZPropertyHolder*>(westPool));
    EXPECT_EQ(cTraffic::GetTripCapacity(westPool, 1), 500u);
}

TEST_F(TrafficNeighborsTest, AMapExitIsASideCellBesideAWayOutOrAFerryConnection)
{
    // A car leaves cell (0, 4) westwards, entering from the east.
    mSimulator->mpPathNodeInfo[cTraffic::PathNodeIndex(0, 4)].mConnections[cTraffic::kTravelTypeCar] =
        uint16(1u << (4 * 2 + 0));
    // Cell (15, 6) is entered from the east only: no way out there.
    mSimulator->mpPathNodeInfo[cTraffic::PathNodeIndex(15, 6)].mConnections[cTraffic::kTravelTypeCar] =
        uint16(1u << (4 * 2 + 0));
    Entry(5, 12).mConnectionTypes = 1u << cTraffic::kFerryConnectionType;
    Entry(6, 12).mConnectionTypes = 1u << 2;
    struct Case
    {
        int x, z;
        bool exit;
    };
    // A connection bit is 4 * entry edge + exit edge, with west 0 and east 2, so 4 * 2 + 0 is bit
    // 8. At (0, 4) that leads out to (-1, 4); at (15, 6) it leads further into the city, so (16,
    // 6) is no exit. Corners of the ring and cells inside the city are none either.
    for (const Case& c :
         {Case{-1, 4, true}, Case{-1, 5, false}, Case{16, 6, false}, Case{5, 12, true}, Case{6, 12, false},
          Case{-1, -1, false}, Case{16, 12, false}, Case{0, 4, false}, Case{-1, 12, false}})
        EXPECT_EQ(mSimulator->HasMapExit(c.x, c.z), c.exit) << c.x << "," << c.z;
}

TEST_F(TrafficNeighborsTest, TheConnectionsAreTrafficSourcesAfterTheLots)
{
    cFakeNeighborConnection& connection = mNeighbors.mConnections.emplace_back();
    connection.mCellZ = 3;
    connection.mpSource = &mSource;
    // A connection that is no traffic source is passed over.
    mNeighbors.mConnections.emplace_back();
    mSimulator->ResetTrafficSourceIterator();
    // The test adds no lots and the time limit is generous, so one call gets through the
    // connections and returns true. Exactly one volume update shows that the source was neither
    // missed nor visited twice.
    EXPECT_TRUE(mSimulator->WorkOnConfirmTrips(cVQMLimitTimer(1000.0f)));
    EXPECT_EQ(mSource.mVolumeUpdates, 1);
}
