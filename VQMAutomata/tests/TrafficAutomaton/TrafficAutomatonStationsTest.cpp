#include "VQMAutomata/Trains/cVQMMassTransitTrain.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/tests/TrafficAutomaton/TrafficRouteFixture.h"
#include "VQMAutomata/tests/Vehicles/VehicleDriveCellWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace
{
constexpr uint32 kBusStopGroup = cVQMBus::kBusStopGroup;
constexpr uint32 kTrainStationGroup = 0x1300;
// A tick that does not divide the stop's time: a state whose time lands
// exactly on 0 is no longer timed.
constexpr float kTickMs = 30.0f;
// The stop brings the bus to a halt within a second.
constexpr size_t kHaltedAfterTicks = size_t(1000.0f / kTickMs);

// A lot of one building of the group over the listed cells.
struct tGroupLot
{
    explicit tGroupLot(uint32 group) { building.mBox.AddOccupantGroup(group); }
    cDriveCellBuilding building{16.0f};
    cDriveCellLot lot{cIVQMLot::kCreated, 0, &building};
};

cQ3DVector3 PositionOf(cVQMAutomaton& automaton)
{
    cQ3DVector3 at;
    automaton.GetPosition(&at.x);
    return at;
}

// A road city whose lots the lot manager finds by cell.
class TrafficAutomatonStationsTest : public TrafficRouteFixture
{
protected:
    TrafficAutomatonStationsTest()
    {
        WL::spLotManager = &mLots;
        // The buses drive with no attractors about.
        mCity.mpAutomataControllerManager = nullptr;
        cVQMAutomataManager::sTuningParams.mLookAheadCount = 2;
    }
    ~TrafficAutomatonStationsTest() override { WL::spLotManager = nullptr; }

    void PutLot(tGroupLot& lot, std::initializer_list<tDriveCell> cells)
    {
        for (const tDriveCell& cell : cells)
            mLots.mLots[cell] = &lot.lot;
    }
    cJXAutoRefCount<cVQMBus> NewBus()
    {
        cJXAutoRefCount<cVQMBus> bus(new cVQMBus(&mManager, cHBPersistResourceKey{}));
        return bus;
    }
    bool AtStation(cVQMAutomaton& automaton)
    {
        return automaton.GetBehavior() == cVQMTrafficAutomaton::kStateStationStop;
    }

    cDriveCellLots mLots;
};

// One stop of a bus driving round: where it began, how long it lasted and
// how far the bus moved once it had come to a halt.
struct tStop
{
    cIVQMNetworkOccupant* piece = nullptr;
    float ms = 0.0f;
    float standingMoveMetres = 0.0f;
};

// A clockwise loop round the cells (2..3, 2): a two-cell bus stop lies
// north of its top side, a train station inside the loop, beside every
// straight piece. The bus stops at the first piece by the bus stop on each
// lap, for the stop's five seconds, and not again by the same stop, nor by
// the train station.
TEST_F(TrafficAutomatonStationsTest, ABusStopsOncePerPassOfABusStopForFiveSecondsAndDrivesOn)
{
    cRouteRoadPiece& start = Road(1, 1, {{3, 2}});
    cRouteRoadPiece& besideStop = Road(2, 1, {{0, 2}});
    Road(3, 1, {{0, 2}});
    Road(4, 1, {{0, 3}});
    Road(4, 2, {{1, 3}});
    Road(4, 3, {{1, 0}});
    Road(3, 3, {{2, 0}});
    Road(2, 3, {{2, 0}});
    Road(1, 3, {{2, 1}});
    Road(1, 2, {{3, 1}});
    tGroupLot busStop(kBusStopGroup);
    tGroupLot trainStation(kTrainStationGroup);
    PutLot(busStop, {{2, 0}, {3, 0}});
    PutLot(trainStation, {{2, 2}, {3, 2}});

    cJXAutoRefCount<cVQMBus> bus = NewBus();
    bus->SetSelfControlling(true);
    ASSERT_TRUE(bus->StartTrip(&start, CarKey(3, 2), false));
    std::vector<tStop> stops;
    std::vector<cQ3DVector3> stopPositions;
    float metresSinceStop = 0.0f;
    float metresBetweenStops = 0.0f;
    for (int tick = 0; tick < 2000 && (stops.size() < 3 || AtStation(*bus)); ++tick)
    {
        const bool wasAtStation = AtStation(*bus);
        const cQ3DVector3 before = PositionOf(*bus);
        bus->DoAnimationTick(0, kTickMs);
        ASSERT_FALSE(bus->GetMarkedForRemove()) << "tick " << tick;
        const float moved = (PositionOf(*bus) - before).GetLength();
        if (AtStation(*bus) && !wasAtStation)
        {
            stops.push_back({bus->GetNetworkOccupant()});
            stopPositions.clear();
            metresBetweenStops = std::max(metresBetweenStops, metresSinceStop);
        }
        if (wasAtStation)
        {
            stops.back().ms += kTickMs;
            stopPositions.push_back(PositionOf(*bus));
            metresSinceStop = 0.0f;
        }
        else
            metresSinceStop += moved;
        if (wasAtStation && !AtStation(*bus) && stopPositions.size() > kHaltedAfterTicks)
            stops.back().standingMoveMetres =
                (stopPositions.back() - stopPositions[kHaltedAfterTicks]).GetLength();
    }
    ASSERT_EQ(stops.size(), 3u);
    for (const tStop& stop : stops)
    {
        EXPECT_EQ(stop.piece, &besideStop);
        EXPECT_NEAR(stop.ms, 5000.0f, kTickMs);
        EXPECT_LT(stop.standingMoveMetres, 0.01f);
    }
    // A full lap of ten 16 m pieces between stops.
    EXPECT_GT(metresBetweenStops, 150.0f);
}

// The stop takes any path from the entry edge, so it is made only where
// that cannot turn the bus off its way: past a junction, on the next piece
// by the same stop.
TEST_F(TrafficAutomatonStationsTest, ABusStopsOnTheFirstStraightPieceByTheStop)
{
    struct tCase
    {
        const char* what;
        bool junctionBesideStop;
        int stopAtX;
    };
    const tCase cases[] = {{"straight road", false, 2}, {"junction by the stop", true, 3}};
    for (const tCase& c : cases)
    {
        mPieces.clear();
        for (int x = 0; x < 6; ++x)
            if (x == 2 && c.junctionBesideStop)
                Road(x, 1, {{0, 2}, {0, 3}});
            else
                Road(x, 1, {{0, 2}});
        tGroupLot busStop(kBusStopGroup);
        PutLot(busStop, {{2, 0}, {3, 0}});
        cJXAutoRefCount<cVQMBus> bus = NewBus();
        ASSERT_TRUE(bus->StartTrip(&mPieces.front(), CarKey(0, 2), false));
        int stoppedAt = -1;
        for (int step = 1; step < 5 && stoppedAt < 0; ++step)
        {
            bus->ChooseNewDestination();
            if (AtStation(*bus))
            {
                uint32 x = 0;
                uint32 z = 0;
                bus->GetNetworkOccupant()->GetOccupiedCell(x, z);
                stoppedAt = int(x);
            }
        }
        EXPECT_EQ(stoppedAt, c.stopAtX) << c.what;
        mLots.mLots.clear();
    }
}

// Each kind halts at its own stations only; the mass-transit train halts at
// the edges of the lots it crosses instead.
TEST_F(TrafficAutomatonStationsTest, EachKindKnowsItsStations)
{
    cJXAutoRefCount<cVQMBus> bus = NewBus();
    cJXAutoRefCount<cVQMTrain> train(new cVQMTrain(&mManager, cHBPersistResourceKey{}));
    cJXAutoRefCount<cVQMMassTransitTrain> massTransit(new cVQMMassTransitTrain(&mManager, {}));
    struct tCase
    {
        cVQMTrafficAutomaton* kind;
        uint32 group;
        bool station;
    };
    const tCase cases[] = {
        {bus, kBusStopGroup, true},   {bus, kTrainStationGroup, false},
        {train, 0x1300, true},        {train, 0x1302, true},
        {train, 0x1509, true},        {train, kBusStopGroup, false},
        {massTransit, 0x1303, false}, {massTransit, 0x1300, false},
    };
    for (const tCase& c : cases)
    {
        tGroupLot lot(c.group);
        EXPECT_EQ(c.kind->IsStation(&lot.lot), c.station) << std::hex << c.group;
    }
    tGroupLot busStop(kBusStopGroup);
    busStop.lot.mpBuilding = nullptr;
    EXPECT_FALSE(bus->IsStation(&busStop.lot));
}
} // namespace
