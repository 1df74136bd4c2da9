/*
 * Checks the pollution simulator's walk over the city: what a visit does to one tract, how many
 * days a full cycle takes and what the end of a cycle works out. The visit tests write source
 * grids, visit a cell and read the published values back through cell coordinates. The cycle tests
 * either run whole days until messages are posted or write the running sums and call EndOfCycle
 * directly. Those sums build up over the visits and are cleared at the end of a cycle.
 */
#include "VQMSim/tests/Pollution/PollutionFixture.h"

namespace
{
using Simulator = cVQMPollutionSimulator;

class PollutionVisitTest : public PollutionTest
{
protected:
    // Takes cell coordinates; the shift turns them into a tract of 2 x 2 cells, so cells 6 and 7
    // both mean tract 3.
    void SetTractSource(Simulator::GridIndex grid, int x, int z, int16 value)
    {
        mSimulator->TestGrid(grid)->SetTractValue(x >> 1, z >> 1, value);
    }
    int Air(int x, int z)
    {
        int value = 0;
        mSimulator->GetAirValue(uint32(x), uint32(z), value);
        return value;
    }
    int Water(int x, int z)
    {
        int value = 0;
        mSimulator->GetWaterValue(uint32(x), uint32(z), value);
        return value;
    }
    int Garbage(int x, int z)
    {
        int value = 0;
        mSimulator->GetGarbageValue(uint32(x), uint32(z), value);
        return value;
    }
};

class PollutionCycleTest : public PollutionTest
{
protected:
    // The size is set in the constructor because the test framework runs SetUp after it.
    PollutionCycleTest() { mCells = 64; }
};

class SmallCityPollutionTest : public PollutionTest
{
protected:
    SmallCityPollutionTest() { mCells = 7; } // 4 x 4 = 16 tracts
};
} // namespace

TEST_F(PollutionVisitTest, AirMovesAtMostTheDeltaAndAnEqualTractIsLeftAlone)
{
    // The published value moves towards the source by at most 50 a visit: 0 goes to 50 for a
    // source of 500 and 300 falls to 250, while differences of 20 and 30 are closed in one step.
    struct Case
    {
        int16 source;
        int16 published;
        int expected;
        bool changed;
    };
    const Case cases[] = {
        {500, 0, 50, true}, {20, 0, 20, true}, {0, 300, 250, true}, {0, 30, 0, true}, {70, 70, 70, false},
    };
    for (const Case& test : cases)
    {
        SetTractSource(Simulator::kAirSource, 6, 6, test.source);
        mSimulator->TestGrid(Simulator::kAirGrid)->SetTractValue(3, 3, test.published);
        // Cleared by hand, so a change in an earlier case cannot pass for one in this case.
        mSimulator->mbAirChanged = false;
        mSimulator->Visit(6, 6);
        EXPECT_EQ(Air(6, 6), test.expected) << test.source << " " << test.published;
        EXPECT_EQ(mSimulator->mbAirChanged, test.changed) << test.source << " " << test.published;
    }
}

TEST_F(PollutionVisitTest, WaterFallingToZeroKeepsATraceBesidePollutedWater)
{
    // A neighbour holding at least 2 keeps a trace of 1 in the tract. Neighbours holding 1 do not,
    // otherwise traces could keep each other alive after the polluted water is gone.
    struct Case
    {
        int16 west;
        int16 east;
        int expected;
    };
    const Case cases[] = {{2, 0, 1}, {0, 5, 1}, {1, 1, 0}, {0, 0, 0}};
    for (const Case& test : cases)
    {
        cTestPollutionGrid* water = mSimulator->TestGrid(Simulator::kWaterGrid);
        // Wipes the whole grid, so no neighbour keeps a value from the case before.
        water->SetTractValues(0);
        water->SetTractValue(2, 3, test.west);
        water->SetTractValue(4, 3, test.east);
        water->SetTractValue(3, 3, 30);
        mSimulator->Visit(6, 6);
        EXPECT_EQ(Water(6, 6), test.expected) << test.west << " " << test.east;
    }
}

TEST_F(PollutionVisitTest, ALandfillTractGetsTrafficAirButHandlesNoGarbage)
{
    cPollutingTraffic traffic(mCells, mCells);
    WL::spTrafficSim = &traffic;
    for (int x : {4, 5})
        for (int z : {4, 5})
        {
            mCity.mZones.mZones[{x, z}] = Simulator::kLandfillZone;
            // A value already in the cells shows whether the visit rewrites them.
            mSimulator->SetGarbageValue(uint32(x), uint32(z), 7);
        }
    // Only one of the tract's four cells has traffic. Its 3 units add 24 to the air source of 10,
    // and 34 is small enough to be published in a single visit.
    traffic.mMap.SetTractValue(5, 4, 3);
    SetTractSource(Simulator::kAirSource, 4, 4, 10);
    SetTractSource(Simulator::kGarbageSource, 4, 4, 400);
    mSimulator->Visit(4, 4);
    // Cleared before the checks, as the traffic object is local to the test.
    WL::spTrafficSim = nullptr;

    EXPECT_EQ(Air(4, 4), 10 + 3 * 8);
    EXPECT_EQ(mSimulator->mnZonedTracts, 0u);
    for (int x : {4, 5})
        for (int z : {4, 5})
            EXPECT_EQ(Garbage(x, z), 7);
    // The tract's 400 units must not slip into the supply either.
    EXPECT_EQ(mSimulator->GetGarbageSupply(), 0);
}

// Air past the most a grid holds is the most, never a wrapped negative
// value that reads as clean: the ordinances' factor or the traffic on the
// tract may take it there.
TEST_F(PollutionVisitTest, AirPastTheMostAGridHoldsStaysThere)
{
    // Two results are checked: the sum shows the limited value itself, and the published air shows
    // its direction. Doubling 20000 gives 40000, which would wrap to -25536 in 16 bits and pull
    // the air down to 950 instead of up to 1050.
    struct Case
    {
        const char* name;
        int16 source;
        float airFactor;
        uint8 traffic;
        int32 air;
        int published;
    };
    const Case cases[] = {
        {"polluted", 30000, 1.0f, 0, 30000, 1050},
        {"doubled by ordinance", 20000, 2.0f, 0, 32767, 1050},
        {"heavy traffic", 30000, 1.0f, 255, 32767, 1050},
        {"clean", 0, 2.0f, 0, 0, 950},
    };
    cPollutingTraffic traffic(mCells, mCells);
    WL::spTrafficSim = &traffic;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All four cells carry the traffic. At 8 per unit they add 4 x 255 x 8 = 8160 to the
        // source of 30000, which passes 32767; one cell alone would reach only 32040.
        for (int x : {6, 7})
            for (int z : {6, 7})
                traffic.mMap.SetTractValue(x, z, c.traffic);
        SetTractSource(Simulator::kAirSource, 6, 6, c.source);
        // Starting at 1000 leaves space for a step of 50 either way.
        mSimulator->TestGrid(Simulator::kAirGrid)->SetTractValue(3, 3, 1000);
        cTestPollutionSimulator::tFactors factors;
        factors.air = c.airFactor;
        // The zone factors stay at 1, so the air factor is the only one that changes the result.
        factors.zoneAir.fill(1.0f);
        factors.zoneWater.fill(1.0f);
        factors.zoneGarbage.fill(1.0f);
        // The sum grows with every visit and would otherwise carry over from the last case.
        mSimulator->mnAirSum = 0;
        mSimulator->VisitWith(6, 6, factors);
        EXPECT_EQ(Air(6, 6), c.published);
        EXPECT_EQ(mSimulator->mnAirSum, c.air);
    }
    WL::spTrafficSim = nullptr;
}

TEST_F(PollutionVisitTest, ZonedCellsShareTheTractsGarbageAndNoCellPassesTheMost)
{
    // No outlet takes garbage: the abduction outlet, the only one present,
    // has no room.
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0x09135479, uint32(0));
    mSimulator->ReadSimulatorTunableValues();
    mCity.mZones.mZones[{2, 2}] = 1;
    // 8000 units over four cells make 2000 each, also for the three cells that have no zone.
    SetTractSource(Simulator::kGarbageSource, 2, 2, 8000);
    // 31000 + 2000 is 33000, which is 233 more than a cell can hold.
    mSimulator->SetGarbageValue(2, 3, 31000);
    mSimulator->Visit(2, 2);
    EXPECT_EQ(mSimulator->mnZonedTracts, 1u);
    EXPECT_EQ(Garbage(2, 2), 2000);
    // The third cell overflows into the supply; the fourth, finding the
    // supply above the landfills' capacity, takes the excess back.
    EXPECT_EQ(Garbage(2, 3), 32767);
    EXPECT_EQ(Garbage(3, 3), 2000 + 233);
    EXPECT_EQ(mSimulator->GetGarbageSupply(), 0);
    // The cells add up to 39000, the 31000 already there plus the 8000 produced, so the overflow
    // loses nothing.
    EXPECT_EQ(mSimulator->GetTotalGarbageUncollected(), 2000u + 2000u + 32767u + 2233u);
}

TEST_F(PollutionCycleTest, ACityOf64CellsEndsItsFirstCycleOnTheSixteenthDay)
{
    // 64 cells a side make 32 x 32 = 1024 tracts, and 1024 / 15 rounds down to 68.
    EXPECT_EQ(mSimulator->mnTractsPerDay, 68u);
    // With no air source behind it this value falls when the tract is visited, which makes the air
    // count as changed.
    mSimulator->SetAirValue(0, 0, 10);
    int day = 0;
    // The bound of 40 days ends the loop if no message ever comes.
    while (mServer.mPosted.empty() && day < 40)
    {
        ++day;
        mSimulator->DoDailySimulation();
    }
    // Fifteen days cover 15 x 68 = 1020 tracts, so the last 4 need a sixteenth.
    EXPECT_EQ(day, 16);
    // Every visit of a zoned tract rewrites its garbage cells.
    const std::vector<uint32> expected = {Simulator::kMessageAirChanged, Simulator::kMessageGarbageChanged,
                                          Simulator::kMessageCommoditySupplyChanged};
    EXPECT_EQ(mServer.mPosted, expected);
    EXPECT_EQ(mServer.mData1.back(), 8u);
    // The flag is cleared with the message, so the next cycle reports its own changes.
    EXPECT_FALSE(mSimulator->mbAirChanged);
}

TEST_F(SmallCityPollutionTest, ACityOfFewerThanFifteenTractsNeverEndsACycle)
{
    // 16 / 15 rounds down to 1, the smallest share that still makes progress.
    EXPECT_EQ(mSimulator->mnTractsPerDay, 1u);
    // Must come before the second simulator is initialised, and matches the grid size it is given.
    mCity.mCellCountX = 5; // 3 x 4 tracts
    cTestPollutionSimulator* small = new cTestPollutionSimulator();
    small->AddRef();
    small->MakeGrids(5, 7);
    ASSERT_TRUE(small->Init());
    // 12 / 15 rounds down to 0, so no tract is visited however many days pass.
    EXPECT_EQ(small->mnTractsPerDay, 0u);
    for (int day = 0; day < 60; ++day)
        small->DoDailySimulation();
    EXPECT_TRUE(mServer.mPosted.empty());
    small->Release();
}

TEST_F(PollutionCycleTest, TheEndOfACycleAveragesOverTheZonedTractsAndRecordsHistory)
{
    // The history queue must exist before a cycle can record into it.
    EXPECT_EQ(mHistory.mQueueLengths[Simulator::kHistoryRadiationAndAir], 2u);
    // The averages divide by the zoned tracts: 1000 / 10 = 100 for air. Radiation enters the
    // history as a percentage, 3 x 100 / 10 = 30, added to the average air. In the second case
    // 50000000 x 100 is 5000000000, too large for 32 bits, though the quotient of 5000000 fits.
    // With no zoned tracts the averages and the combined value are 0 instead of a division by
    // zero.
    struct Case
    {
        uint32 zoned;
        int32 air, water, radiation;
        uint32 garbage;
        uint32 averageAir, averageWater, averageGarbage;
        int32 radiationAndAir;
    };
    const Case cases[] = {
        {10, 1000, 500, 3, 70000, 100, 50, 7000, 30 + 100},
        // The radiation share passes 32 bits before its division.
        {1000, 0, 0, 50000000, 0, 0, 0, 0, 5000000},
        {0, 1000, 500, 3, 70000, 0, 0, 0, 0},
    };
    for (const Case& test : cases)
    {
        mSimulator->mnZonedTracts = test.zoned;
        mSimulator->mnAirSum = test.air;
        mSimulator->mnWaterSumAfterTreatment = test.water;
        mSimulator->mnRadiationSum = test.radiation;
        mSimulator->mnTotalGarbageUncollected = test.garbage;
        mSimulator->EndOfCycle();
        EXPECT_EQ(mSimulator->GetAverageAirValue(), test.averageAir);
        EXPECT_EQ(mSimulator->GetAverageWaterValue(), test.averageWater);
        EXPECT_EQ(mSimulator->GetAverageGarbageValue(), test.averageGarbage);
        // Depends on the total and not on the average, so garbage is still reported when no tract
        // is zoned.
        EXPECT_TRUE(mSimulator->IsGarbageUncollected() == (test.garbage != 0));
        EXPECT_EQ(mHistory.mRecorded[Simulator::kHistoryRadiationAndAir], test.radiationAndAir) << test.zoned;
        // The plain sum is recorded undivided, and so keeps its 3 even without zoned tracts.
        EXPECT_EQ(mHistory.mRecorded[Simulator::kHistoryRadiationSum], test.radiation);
        // The sums start again from 0, or the next cycle would average over two.
        EXPECT_EQ(mSimulator->mnZonedTracts, 0u);
        EXPECT_EQ(mSimulator->mnAirSum, 0);
    }
}
