/*
 * Drives the water simulator through whole cycles on a small grid and checks which cells,
 * buildings, pipes, producers and deals end up with water. A typical test places producers,
 * consumers and pipes, calls Start and RunCycle, then reads the results from the simulator and
 * from the fakes that record messages, redraws, history and lot state. Tests of production alone
 * call UpdateWaterProduction and need no cycle. Properties are set before a building is inserted
 * or before the calculation that reads them. The later fixture adds neighbours, so that bought and
 * sold water takes part in the same cycle.
 */
#include "VQMLib/tests/Utility/FakeCycleClock.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMLib/tests/Utility/FakeRegion.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Water/WaterFixture.h"

#include <algorithm>

// The water cycle over a 32-cell city whose department is funded in full.
class WaterCycle : public WaterTest
{
protected:
    uint32 Production(cWaterBuilding& producer) { return mSimulator->GetWaterProduction(&producer); }
    bool Watered(cWaterBuilding& building) { return mSimulator->IsBuildingWatered(&building); }
};

TEST_F(WaterCycle, NothingRunsUntilTheRegionSaysItsConnectionsAreBuilt)
{
    Producer(4, 4, 4, 4, 100);
    // Twenty idle calls with a generous budget and a producer in place: only the missing start
    // signal can keep the cycle count at zero.
    for (int step = 0; step < 20; ++step)
        mSimulator->DoIdle(1000);
    EXPECT_EQ(mSimulator->mnCycleCount, 0);
    EXPECT_TRUE(mServer.mPosted.empty());
    Start();
    RunCycle();
    EXPECT_GT(mSimulator->mnCycleCount, 0);
    EXPECT_TRUE(mSimulator->IsCellWatered(4, 4));

    // A city outside a region starts at once.
    Drop(mSimulator);
    mSimulator = NewWaterSimulator();
    ASSERT_TRUE(mSimulator->Init());
    mSimulator->MakeGrids(mCells);
    // Only the city message is sent here, without Start, so mbActive has to come from that message
    // alone.
    Send(Sim::kMsgCityInitialized, nullptr);
    EXPECT_TRUE(mSimulator->mbActive);
}

TEST_F(WaterCycle, OnlyACityWithARegionalCityWaitsForItsConnections)
{
    cFakeRegion region;
    // The table below holds raw pointers, so this reference must outlive the loop.
    cJXAutoRefCount<cTestRegionalCity> tile(new cTestRegionalCity);
    cNullVQMApp app;
    const struct
    {
        const char* name;
        cIVQMApp* app;
        cIVQMRegion* region;
        cIVQMRegionalCity* tile;
        bool startsAtOnce;
    } cases[] = {
        {"no application", nullptr, nullptr, nullptr, true},
        {"a city opened outside the region", &app, &region, nullptr, true},
        {"a city founded on a tile", &app, &region, tile, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        app.mpRegion = c.region;
        app.mpRegionalCity = c.tile;
        // The global application pointer is set before the simulator is built and initialised, so
        // that whichever step looks for the region sees this case's setup.
        WL::spVQM = c.app;
        Drop(mSimulator);
        mSimulator = NewWaterSimulator();
        ASSERT_TRUE(mSimulator->Init());
        mSimulator->MakeGrids(mCells);
        Send(Sim::kMsgCityInitialized, nullptr);
        EXPECT_EQ(mSimulator->mbActive, c.startsAtOnce);
        // The application is a local of this test, so the global pointer must not outlive it.
        WL::spVQM = nullptr;
    }
}

TEST_F(WaterCycle, ProductionFollowsTheWaterNearTheProducer)
{
    // Distance counts along the longer axis: a distance of 2 puts water at (12, 9), which is two
    // columns and one row away and still counts as two cells off. Type 0 then yields a fifth of
    // its 1000, and type 2 ignores water altogether.
    struct Case
    {
        const char* name;
        uint8 source;
        int waterDistance; // -1 for none
        uint32 expected;
    };
    const Case cases[] = {
        {"type 0 on water", 0, 0, 1000},       {"type 0 beside water", 0, 1, 1000},
        {"type 0 two cells off", 0, 2, 200},   {"type 0 three cells off", 0, 3, 0},
        {"type 1 beside water", 1, 1, 1000},   {"type 1 two cells off", 1, 2, 0},
        {"type 2 without water", 2, -1, 1000}, {"type 0 without water", 0, -1, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mCity.mWaterTerrain.mWater.clear();
        if (c.waterDistance >= 0)
            mCity.mWaterTerrain.mWater.insert({10 + c.waterDistance, 10 - c.waterDistance / 2});
        cWaterBuilding& producer = Producer(10, 10, 10, 10, 1000, c.source);
        mSimulator->UpdateWaterProduction();
        EXPECT_EQ(Production(producer), c.expected);
        // The next case puts its producer on the same cell, so this one has to go first. Its
        // production is read before that.
        Remove(&producer);
    }
}

TEST_F(WaterCycle, AnUnpoweredLotOrPollutedWaterStopsTheProducer)
{
    cWaterBuilding& clean = Producer(2, 2, 2, 2, 100);
    cWaterBuilding& dirty = Producer(6, 6, 6, 6, 100);
    cWaterBuilding& edge = Producer(9, 9, 9, 9, 100);
    mPollution.mWater[{6, 6}] = 101;
    // Exactly 100 is still accepted and 101 stops the producer, so the limit itself is on the
    // working side.
    mPollution.mWater[{9, 9}] = 100;
    cWaterBuilding& unpowered = Building(12, 12, 12, 12, true);
    unpowered.Set(Sim::kPropCapacity, uint32(100));
    // Source type 2 needs no water nearby, which leaves the missing power as the one reason for
    // producing nothing.
    unpowered.Set(Sim::kPropSourceType, uint8(2));
    Insert(&unpowered);
    mSimulator->UpdateWaterProduction();
    EXPECT_EQ(Production(clean), 100u);
    EXPECT_EQ(Production(dirty), 0u);
    EXPECT_EQ(Production(edge), 100u);
    EXPECT_EQ(Production(unpowered), 0u);
    EXPECT_EQ(mSimulator->GetNumPollutedWaterSources(), 1u);
    bool polluted = false;
    ASSERT_TRUE(mSimulator->GetWaterProducerInfo(&dirty, nullptr, nullptr, nullptr, &polluted, nullptr));
    EXPECT_TRUE(polluted);

    // The lot added last belongs to the unpowered building, because that building was created
    // after the three producers.
    mLots.mLots.back().second->mbHasPower = true;
    mSimulator->UpdateWaterProduction();
    EXPECT_EQ(Production(unpowered), 100u);
}

TEST_F(WaterCycle, FundingAndConditionScaleProduction)
{
    cWaterBuilding& producer = Producer(2, 2, 2, 2, 1000);
    // The curve is a list of pairs, wear then output: (0, 1.0) and (10, 0.5). Wear of 10 gives a
    // factor of 0.5, half funding gives another 0.5, and 1000 * 0.5 * 0.5 = 250.
    producer.Set(Sim::kPropConditionCurve, std::vector<float>{0.0f, 1.0f, 10.0f, 0.5f});
    producer.Set(Sim::kPropWear, 10.0f);
    SetFunding(0.5f);
    mSimulator->UpdateWaterProduction();
    EXPECT_EQ(Production(producer), 250u);
}

TEST_F(WaterCycle, AProducerWithoutAPipeWatersTheRingsAroundItsCell)
{
    Producer(15, 15, 15, 15, 1000);
    Start();
    RunCycle();
    // Rings 1 to 3 grow in eight directions, rings 4 to 6 in four.
    const std::vector<std::string> expected = {
        "...............", "....~~~~~~~....", "...~~~~~~~~~...", "..~~~~~~~~~~~..", ".~~~~~~~~~~~~~.",
        ".~~~~~~~~~~~~~.", ".~~~~~~~~~~~~~.", ".~~~~~~~~~~~~~.", ".~~~~~~~~~~~~~.", ".~~~~~~~~~~~~~.",
        ".~~~~~~~~~~~~~.", "..~~~~~~~~~~~..", "...~~~~~~~~~...", "....~~~~~~~....", "...............",
    };
    // The window starts at (8, 8), so the producer sits at row 7, column 7 of the picture. Three
    // rings in eight directions make a square of 7 by 7; three more in four directions push each
    // side out to 6 cells and leave the corners stepped, with widths of 7, 9, 11 and 13.
    EXPECT_EQ(mSimulator->WetRows(8, 8, 22, 22), expected);
}

TEST_F(WaterCycle, OnlyAPipeAtItsCellJoinsAProducerToTheNetwork)
{
    struct Case
    {
        const char* name;
        int pipeEnd; // the row's last x, beside the producer's lot at x 20 to 21
        bool watered;
    };
    for (const Case& c : {Case{"a pipe under the producer's cell", 21, true},
                          Case{"a pipe touching the lot only", 20, false}})
    {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand for each case, and the occupant and lot lists are emptied
        // in between, so that the first case's buildings do not take part in the second.
        TearDown();
        mOccupants.mOccupants.clear();
        mLots.mLots.clear();
        SetUp();
        // The producer's cell is the middle of its lot, (21, 21).
        Producer(20, 20, 21, 21, 1000);
        PipeRow(0, c.pipeEnd, 21);
        cWaterBuilding& far = Consumer(0, 23, 10);
        Start();
        RunCycle();
        EXPECT_EQ(Watered(far), c.watered);
        // Cell (0, 21) lies 21 columns from the producer's cell, far beyond the six rings it
        // waters by itself, so water here can only have come along the pipe.
        EXPECT_EQ(mSimulator->IsCellWatered(0, 21), c.watered);
    }
}

TEST_F(WaterCycle, TheFirstConsumerThatCannotBeServedEndsTheSpreading)
{
    Producer(10, 10, 10, 10, 100);
    cWaterBuilding& near = Consumer(11, 10, 60);
    cWaterBuilding& hungry = Consumer(12, 10, 50);
    // After the first consumer 40 units are left. That is too little for the 50 asked next but
    // plenty for this 1, which still stays dry because spreading has already ended.
    cWaterBuilding& small = Consumer(13, 10, 1);
    Start();
    RunCycle();
    EXPECT_TRUE(Watered(near));
    EXPECT_FALSE(Watered(hungry));
    EXPECT_FALSE(Watered(small));
    EXPECT_FALSE(mSimulator->IsCellWatered(10, 13));
    // The whole supply is reported as consumed, not just the 60 that was handed out, once a
    // consumer has been turned away.
    EXPECT_EQ(mSimulator->GetWaterConsumed(), 100u);
    EXPECT_EQ(mSimulator->GetNumWateredBuildings(), 1);
    EXPECT_EQ(mSimulator->GetNumUnwateredBuildings(), 2);
}

TEST_F(WaterCycle, OneSpillRingWatersOnlyThePipes)
{
    mSimulator->mnSpillRings = 1;
    Producer(4, 4, 4, 4, 1000);
    // The pipe's last argument is a mask of connected sides: 4 joins it to the cell at x + 1 and 1
    // to the cell at x - 1. Both pipes must point at each other to form the pair.
    Pipe(4, 4, 0b0100);
    Pipe(5, 4, 0b0001);
    Start();
    RunCycle();
    EXPECT_EQ(mSimulator->WetRows(3, 3, 6, 5), (std::vector<std::string>{"....", ".~~.", "...."}));
}

TEST_F(WaterCycle, AProducerOnAnotherProducersNetworkAddsItsWaterOnce)
{
    cWaterBuilding& first = Producer(2, 2, 2, 2, 100);
    cWaterBuilding& second = Producer(9, 2, 9, 2, 50);
    PipeRow(2, 9, 2);
    cWaterBuilding& consumer = Consumer(5, 5, 120);
    Start();
    RunCycle();
    EXPECT_EQ(mSimulator->GetWaterProductionCapacity(), 150u);
    EXPECT_EQ(mSimulator->GetWaterConsumed(), 120u);
    EXPECT_TRUE(Watered(consumer));
    // Each producer delivers its share of what the network used.
    EXPECT_EQ(first.Get(Sim::kPropDelivered, int32(-1)), 80);
    EXPECT_EQ(second.Get(Sim::kPropDelivered, int32(-1)), 40);
}

TEST_F(WaterCycle, PipesLearnWhetherTheyCarryWaterAndLotsTakeTheirCellsWater)
{
    Producer(2, 2, 3, 3, 100);
    // A mask of 0 joins no neighbour, so this pipe is a network of one cell, under the producer's
    // own cell (3, 3).
    cTestPipe& wet = Pipe(3, 3, 0);
    cTestPipe& dry = Pipe(30, 30, 0);
    cWaterBuilding& consumer = Building(4, 4, 5, 5);
    consumer.Set(Sim::kPropConsumption, int32(10));
    Insert(&consumer);
    Start();
    RunCycle();
    EXPECT_TRUE(wet.mbWatered);
    EXPECT_FALSE(dry.mbWatered);
    // The consumer's position cell carries its water over its whole lot.
    EXPECT_EQ(mSimulator->GetSupplyValue(4, 4), uint32(Sim::kSupplyWatered | Sim::kSupplyBuilding));
    // No pipe flag is expected at this corner of the lot, since the pipe lies at (3, 3).
    EXPECT_EQ(mSimulator->GetSupplyValue(2, 2),
              uint32(Sim::kSupplyWatered | Sim::kSupplyBuilding | Sim::kSupplyProducer));
    EXPECT_EQ(mSimulator->GetSupplyValue(30, 30), uint32(Sim::kSupplyPipe));
    EXPECT_TRUE(mSimulator->AreWateredBuildingsInCell(5, 5));
}

TEST_F(WaterCycle, TheEndOfACyclePublishesItsFiguresAndAnUnchangedOneRedrawsNothing)
{
    Producer(6, 6, 6, 6, 100);
    Consumer(7, 7, 30);
    Start();
    RunCycle();
    ASSERT_EQ(mCity.mWaterTerrain.mRedrawn.size(), 1u);
    // The producer at (6, 6) reaches six cells each way, which gives 0 to 12 on both axes.
    const VQMRect<int> changed = mCity.mWaterTerrain.mRedrawn.front();
    EXPECT_EQ(changed.x1, 0);
    EXPECT_EQ(changed.z1, 0);
    EXPECT_EQ(changed.x2, 12);
    EXPECT_EQ(changed.z2, 12);
    // Each cycle ends with the same two messages.
    ASSERT_FALSE(mServer.mPosted.empty());
    // An even count also keeps the index i + 1 in the loop below within the list.
    EXPECT_EQ(mServer.mPosted.size() % 2, 0u);
    for (size_t i = 0; i < mServer.mPosted.size(); i += 2)
    {
        EXPECT_EQ(mServer.mPosted[i], Sim::kMsgWaterCycleDone);
        EXPECT_EQ(mServer.mPosted[i + 1], Sim::kMsgCommoditySupplyChanged);
        EXPECT_EQ(mServer.mData1[i + 1], uint64(Sim::kCommodityWater));
    }
    EXPECT_EQ(mHistory.mRecorded.at(0x0A14EBB4), 100);
    EXPECT_EQ(mHistory.mRecorded.at(0xCA14EBD0), 30);
    EXPECT_EQ(mHistory.mRecorded.at(0xCA78A955), 1);

    const int32 cycles = mSimulator->mnCycleCount;
    // Marking the simulator dirty forces one more cycle although nothing in the city has changed.
    // The cycle count must rise while the redraw list stays at one entry.
    mSimulator->mbDirty = true;
    RunCycle();
    EXPECT_EQ(mSimulator->mnCycleCount, cycles + 1);
    EXPECT_EQ(mCity.mWaterTerrain.mRedrawn.size(), 1u);
}

TEST_F(WaterCycle, TheMonthAgesProducersByTheirLoadAtTheEndOfTheCycle)
{
    cWaterBuilding& producer = Producer(6, 6, 6, 6, 100);
    producer.Set(Sim::kPropWearRate, 3.0f);
    // At a load of 50 out of 100 this extra wear must not appear: each month adds the plain rate
    // of 3, giving 3 and then 6.
    producer.Set(Sim::kPropDistressWear, 5.0f);
    Consumer(7, 7, 50);
    Start();
    RunCycle();
    // The default of -1 tells a stored wear of zero from a property that was never written.
    EXPECT_EQ(producer.Get(Sim::kPropWear, -1.0f), 0.0f);
    for (int month = 1; month <= 2; ++month)
    {
        // The message alone is not enough: wear is applied when a cycle ends, so a cycle has to
        // follow it.
        Send(cVQMSimulator::kMsgNewMonth, nullptr);
        RunCycle();
        EXPECT_EQ(producer.Get(Sim::kPropWear, -1.0f), 3.0f * float(month));
    }
    EXPECT_EQ(static_cast<cWaterLot*>(mLots.mLots.front().second)->mCondition,
              cIVQMLot::BuildingCondition(2));
}

TEST_F(WaterCycle, TimeSlicedStatesStopAndResumeWhereTheyStopped)
{
    Producer(6, 6, 7, 7, 1000);
    PipeRow(7, 25, 7);
    for (int x = 8; x < 26; x += 3)
        Consumer(x, 9, 5);
    Start();
    RunCycle();
    // The result of the unhurried run is kept by value, because the simulator that owns the grid
    // is dropped next.
    const auto whole = static_cast<cTestTractGrid<uint8>*>(mSimulator->GetWateredGrid())->Values();

    Drop(mSimulator);
    mSimulator = NewWaterSimulator();
    ASSERT_TRUE(mSimulator->Init());
    mSimulator->MakeGrids(mCells);
    for (cIVQMOccupant* occupant : mOccupants.mOccupants)
        Insert(occupant);
    PipeRow(7, 25, 7);
    Start();
    const FakeCycleClock clock;
    // Every clock read moves it on a millisecond.
    VQMSetCycleClockSource([] { return ++FakeCycleClock::sCycles; });
    int sliced = 0, calls = 0;
    do
    {
        // The state is read before the idle call, which may move on to another one. A call that
        // returns false counts as a slice of the state it began in.
        const uint32 state = mSimulator->mnCycleState;
        const bool done = mSimulator->DoIdle(1);
        sliced +=
            !done && (state == Sim::kStateLots || state == Sim::kStateRedisplay || state == Sim::kStatePipes);
    } while ((mSimulator->mnCycleState != Sim::kStateRest || mSimulator->mbDirty) && ++calls < 100000);
    EXPECT_GT(sliced, 100);
    EXPECT_EQ(static_cast<cTestTractGrid<uint8>*>(mSimulator->GetWateredGrid())->Values(), whole);
}

// Everything a cycle publishes, to compare a cycle run in slices with one
// run whole.
struct tWaterOutcome
{
    std::vector<std::vector<uint8>> grid;
    int32 watered = 0, dry = 0;
    uint32 production = 0, consumption = 0;
    std::vector<int32> delivered;
    std::vector<bool> wetPipes;
    // The defaulted comparison covers each member, so a field added here is compared without
    // further work.
    bool operator==(const tWaterOutcome&) const = default;
};

TEST_F(WaterCycle, NetworksServedAndPipesMarkedInSmallSlicesEndAsInOneWholeStep)
{
    // Two networks of many cells: the first has water to spare, the second
    // runs dry part of the way out.
    std::vector<cWaterBuilding*> producers = {&Producer(1, 2, 2, 3, 2000), &Producer(1, 20, 2, 21, 120)};
    std::vector<cTestPipe*> pipes;
    for (const int z : {3, 21})
        for (int x = 2; x <= 30; ++x)
            pipes.push_back(&Pipe(x, z, (x > 2 ? 1u : 0u) | (x < 30 ? 4u : 0u)));
    for (int x = 3; x < 31; x += 2)
        for (const int z : {5, 7, 19, 23})
            Consumer(x, z, 6);
    const auto outcome = [&]
    {
        tWaterOutcome out;
        out.grid = static_cast<cTestTractGrid<uint8>*>(mSimulator->GetWateredGrid())->Values();
        out.watered = mSimulator->GetNumWateredBuildings();
        out.dry = mSimulator->GetNumUnwateredBuildings();
        out.production = mSimulator->GetWaterProductionCapacity();
        out.consumption = mSimulator->GetWaterConsumed();
        for (cWaterBuilding* producer : producers)
            out.delivered.push_back(producer->Get(Sim::kPropDelivered, int32(-1)));
        for (cTestPipe* pipe : pipes)
            out.wetPipes.push_back(pipe->IsWatered());
        return out;
    };
    Start();
    tWaterOutcome sliced;
    {
        const FakeCycleClock clock;
        // Every clock read moves it on a millisecond.
        VQMSetCycleClockSource([] { return ++FakeCycleClock::sCycles; });
        int servedInSlices = 0, pipesInSlices = 0, calls = 0;
        do
        {
            const uint32 state = mSimulator->mnCycleState;
            const bool done = mSimulator->DoIdle(1);
            servedInSlices += !done && state == Sim::kStateServeNetwork;
            pipesInSlices += !done && state == Sim::kStatePipes;
        } while ((mSimulator->mnCycleState != Sim::kStateRest || mSimulator->mbDirty) && ++calls < 100000);
        // Without these two counts the comparison at the end would prove nothing, as it would also
        // pass if no step had ever been interrupted.
        EXPECT_GT(servedInSlices, 100);
        EXPECT_GT(pipesInSlices, 20);
        sliced = outcome();
    }
    EXPECT_GT(sliced.watered, 0);
    EXPECT_GT(sliced.dry, 0);

    // The same simulator and city run again with the ticking clock's block closed, so the earlier
    // sliced result can be compared field by field.
    mSimulator->mbDirty = true;
    RunCycle();
    EXPECT_TRUE(sliced == outcome());
}

// Neighbours beyond the west edge, with pipe connections and deals.
class WaterDeals : public WaterCycle
{
protected:
    void SetUp() override
    {
        // The base fixture has to create the simulator before the neighbours can be attached to
        // it.
        WaterCycle::SetUp();
        mSimulator->mpNeighborsSimulator = &mNeighbors;
    }
    // Posted messages may keep the simulator past the neighbours.
    void TearDown() override
    {
        if (mSimulator)
            mSimulator->mpNeighborsSimulator = nullptr;
        WaterCycle::TearDown();
    }
    // Adds a neighbour whose pipe connection lies at row z. The reference lets a test read the
    // used amount and the flags after the cycle.
    cFakeNeighborDeal& Deal(uint32 type, int32 amount, int z)
    {
        return mNeighbors.AddNeighborWithDeal(type, amount, Sim::kPipeConnectionType, z);
    }

    cFakeNeighborsSimulator mNeighbors;
};

TEST_F(WaterDeals, BoughtWaterSeedsAPipeNetworkAndOnlyWhatIsUsedIsImported)
{
    cFakeNeighborDeal& deal = Deal(cIVQMNeighborDeal::kBuyWater, 50, 5);
    // There is no producer: the row begins at x 0 in the deal's own row, so bought water is its
    // only source. Of the 50 on offer just the 30 consumed may be counted.
    PipeRow(0, 2, 5);
    cWaterBuilding& consumer = Consumer(3, 5, 30);
    Start();
    RunCycle();
    EXPECT_TRUE(Watered(consumer));
    EXPECT_EQ(mSimulator->GetWaterImported(), 30u);
    EXPECT_EQ(deal.mnUsed, 30);
    EXPECT_EQ(deal.mFlags, 0u);
    EXPECT_GE(mNeighbors.mnDirtyMarks, 1);
}

TEST_F(WaterDeals, SalesComeOutOfTheSupplyFirstAndAnUnconnectedBuyerIsFlagged)
{
    struct Case
    {
        int32 sale;
        bool consumerWatered;
    };
    // A producer of 100 at the edge; its neighbour needs 60.
    for (const Case& c : {Case{30, true}, Case{50, false}})
    {
        SCOPED_TRACE(c.sale);
        TearDown();
        mOccupants.mOccupants.clear();
        mLots.mLots.clear();
        // The neighbours belong to the test object and SetUp only attaches them again, so the
        // previous case's deals and connections have to be cleared here.
        mNeighbors.mDeals.clear();
        mNeighbors.mConnections.clear();
        mNeighbors.mOtherSides.clear();
        SetUp();
        Producer(0, 10, 0, 10, 100);
        cWaterBuilding& consumer = Consumer(1, 10, 60);
        cFakeNeighborDeal& sale = Deal(cIVQMNeighborDeal::kSellWater, c.sale, 10);
        // Row 20 is ten cells from the producer, beyond its six rings, and no pipe leads there.
        cFakeNeighborDeal& away = Deal(cIVQMNeighborDeal::kSellWater, 5, 20);
        Start();
        RunCycle();
        EXPECT_EQ(Watered(consumer), c.consumerWatered);
        EXPECT_EQ(sale.mnUsed, c.sale);
        EXPECT_EQ(mSimulator->GetWaterExported(), uint32(c.sale));
        EXPECT_TRUE(away.CheckFlagsOr(cIVQMNeighborDeal::kNoConnection));
        // Nor was it served in full.
        EXPECT_TRUE(away.CheckFlagsOr(cIVQMNeighborDeal::kOverCapacity));
    }
}
