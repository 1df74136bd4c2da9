/*
 * Checks how the demand simulator counts the city's lots and turns the count into changes of
 * supply and demand. A month message starts the census, idle messages carry it through counting
 * and recording, and only the difference from the previous census is added to the demands. The
 * same lot at (2, 3) is reconfigured by the tests, while fakes for growth, residents, history,
 * ordinances and clock supply the remaining input. The later tests cover what is recorded from the
 * count and the tax and economy modifiers computed beside it.
 */
#include "VQMLib/tests/Utility/FakeRegion.h"
#include "VQMLib/tests/Utility/NullVQMApp.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Demand/DemandSimulatorFixture.h"

#include <tuple>

namespace
{
// Interval messages share one base number, and the kind of interval is added to it.
constexpr uint32 kMsgIdle = cVQMSimulator::kIntervalMessage + cVQMSimulator::kIntervalIdle;
constexpr uint32 kHome = 0xB0001;
constexpr uint32 kCensusSlice = 50;
} // namespace

// A city whose one lot, at (2, 3), holds a building of the test's purpose.
class DemandCensusTest : public DemandSimulatorTest
{
protected:
    void SetUp() override
    {
        DemandSimulatorTest::SetUp();
        WL::spResidentialSim = &mResidents;
    }
    // Sets up the one lot and the desirability of its tract. Calling it again overwrites the same
    // lot. A purpose and wealth without a developer type get no desirability at all, which some
    // cases below rely on.
    cDemandLot& LotOf(int32 purpose, int32 wealth, uint16 capacity, int16 desirability)
    {
        mGrowth.mProfiles[kHome].mPurpose = purpose;
        const uint32 type = mGrowth.GetDeveloperType(purpose, wealth);
        if (type)
            mGrowth.Developer(type, kCells, kCells).mpDesirability->SetTractValue(2, 3, desirability);
        cDemandLot& lot = mLots.mLots[{2, 3}];
        lot.mBuildingType = kHome;
        lot.mWealth = wealth;
        lot.mCapacity = capacity;
        return lot;
    }
    // From the month's change to the recorded census.
    void TakeCensus()
    {
        Send(cVQMSimulator::kMsgNewMonth);
        Send(kMsgIdle, {0, 0, kCensusSlice});
        ASSERT_EQ(mSimulator->GetCensusPhase(), Sim::kCensusRecord);
        Send(kMsgIdle, {0, 0, kCensusSlice});
        ASSERT_EQ(mSimulator->GetCensusPhase(), Sim::kCensusDone);
    }
    cDemandResidents mResidents;
};

// Desirability 50 fills half the capacity of 100, so 50 residents are counted under 0x1021. A
// workforce of 0.6 makes 30 of them workers, under 0x2123, whose last two digits are wealth 2 and
// education level 3.
TEST_F(DemandCensusTest, AHomeCountsItsResidentsAndWorkersByWealthAndEducation)
{
    DemandOf(0x1021, 1);
    DemandOf(0x2123, 1);
    LotOf(1, 2, 100, 50);
    mResidents.mWorkforce = 0.6f;
    mResidents.mEQ = 120.0f;
    mSimulator->Init();

    Send(kMsgIdle, {0, 0, kCensusSlice});
    EXPECT_EQ(mSimulator->GetCensusPhase(), Sim::kCensusDone) << "a new city waits for the month";
    EXPECT_EQ(Of(0x1021).QueryNewSupply(), 0.0f);
    TakeCensus();
    EXPECT_FLOAT_EQ(Of(0x1021).QueryNewSupply(), 50.0f);
    EXPECT_FLOAT_EQ(Of(0x2123).QueryNewSupply(), 30.0f) << "education level 3, six in ten working";
    EXPECT_FLOAT_EQ(mSimulator->GetOldCensus().at(0x1021), 50.0f);
    // History reads committed values, and at this point the 50 are still pending.
    EXPECT_EQ(mHistory.mRecorded.at(0xEA5E948A), 0) << "the census's own supply is committed later";

    // Nothing commits the pending supply between the two censuses, so a census that added its full
    // count again would show 100 here.
    TakeCensus();
    EXPECT_FLOAT_EQ(Of(0x1021).QueryNewSupply(), 50.0f) << "an unchanged census adds nothing";
}

// The missing residential simulator leaves no workforce share or education to ask for, so all ten
// residents are counted as workers at level 1. They appear as pending demand, not supply, because
// of the demand's region use.
TEST_F(DemandCensusTest, WithoutResidentsEveryoneWorksAtTheFirstEducationLevel)
{
    WL::spResidentialSim = nullptr;
    DemandOf(0x2111, 2);
    LotOf(1, 1, 10, 100);
    mSimulator->Init();
    TakeCensus();
    EXPECT_FLOAT_EQ(Of(0x2111).QueryNewDemand(), 10.0f) << "region use 2 feeds the demand";
}

// The count is the capacity times the desirability in percent, held between 0 and 100: 25 gives 10
// of 40, 300 gives all 40, and -20 gives none. Purposes 4 and 9 do not count toward 0x3111, and
// purpose 3 with wealth 1 counts nothing although its demand exists.
TEST_F(DemandCensusTest, LotsCountByPurposeAndDesirability)
{
    // purpose, wealth, desirability, census key, expected count of 40.
    const std::tuple<int32, int32, int16, uint32, float> cases[] = {
        {2, 1, 25, 0x3111, 10.0f}, {3, 3, 100, 0x3331, 40.0f}, {5, 0, 300, 0x4101, 40.0f},
        {8, 0, -20, 0x4401, 0.0f}, {4, 1, 100, 0x3111, 0.0f},  {9, 1, 100, 0x3111, 0.0f},
        {3, 1, 100, 0x3311, 0.0f}};
    for (const auto& [purpose, wealth, desirability, key, expected] : cases)
    {
        SCOPED_TRACE(testing::Message() << "purpose " << purpose << " key " << std::hex << key);
        // Each row needs a new simulator and no developers, since a previous census or
        // desirability would otherwise change the difference being measured.
        Drop(mSimulator);
        mSimulator = New();
        mGrowth.mDevelopers.clear();
        DemandOf(key, 1);
        LotOf(purpose, wealth, 40, desirability);
        mSimulator->Init();
        TakeCensus();
        EXPECT_FLOAT_EQ(Of(key).QueryNewSupply(), expected);
    }
}

// A count that finds no demand must not be stored as already delivered. The old census stays at 0
// for the key, so once the demand is added the next census hands over the full 100.
TEST_F(DemandCensusTest, AKeyWithoutItsDemandWaitsForIt)
{
    LotOf(1, 2, 100, 100);
    mSimulator->Init();
    TakeCensus();
    EXPECT_EQ(mSimulator->GetOldCensus().at(0x1021), 0.0f);

    cJXAutoRefCount<cVQMDemand> late(new cVQMDemand());
    late->SetId(0x1021);
    late->SetRegionUse(cIVQMDemand::kRegionUseSupply);
    mSimulator->AddDemandToSimulator(late);
    TakeCensus();
    EXPECT_FLOAT_EQ(late->QueryNewSupply(), 100.0f) << "the whole difference";
    EXPECT_EQ(mSimulator->GetJobsBySensus(0x1021), 0);
}

// A new city starts with the census done, but a loaded one starts at the beginning of the count.
// One day message then runs the whole count, with no idle slices, and the links commit the result,
// so it shows in the committed supply and not just as pending.
TEST_F(DemandCensusTest, ALoadedCityCountsOnItsFirstDay)
{
    DemandOf(0x1021, 1);
    LotOf(1, 2, 100, 100);
    mSimulator->Init();
    Save(*mSimulator);
    Sim* loaded = New();
    ASSERT_TRUE(Load(*loaded));
    // After the swap the fixture works on the loaded simulator, and the local pointer holds the
    // old one, which is dropped.
    std::swap(loaded, mSimulator);
    Drop(loaded);
    mSimulator->Init();
    EXPECT_EQ(mSimulator->GetCensusPhase(), Sim::kCensusStart);
    Send(cVQMSimulator::kMsgNewDay);
    EXPECT_FLOAT_EQ(Of(0x1021).QuerySupplyValue(), 100.0f) << "counted and committed by the day's links";
}

// Jobs come through links: half of 200 makes 100 and 30 percent of 100 makes 30. The recorded 370
// equals the demand of 500 less those 130 jobs.
TEST_F(DemandCensusTest, TheCensusRecordsPopulationJobsAndAverageSalary)
{
    DemandOf(0x1001, 1, 1234);
    cKZPropertyHelp::SetPropertyValue(&DemandOf(0x3111, 1, 200), Sim::kLinkSupplyToDemand,
                                      std::vector<uint32>{0x2010, 50});
    cKZPropertyHelp::SetPropertyValue(&DemandOf(0x4101, 1, 100), Sim::kLinkSupplyToDemand,
                                      std::vector<uint32>{0x2020, 30});
    cKZPropertyHelp::SetPropertyValue(&Demand(0x2000), Sim::kPropInitialDemand, int32(500));
    DemandOf(0x2111, 1, 10);
    DemandOf(0x2134, 1, 30);
    // The table holds four education levels for each of three wealths. Ten workers of 0x2111 use
    // the first entry, 40, and thirty of 0x2134 the last, 80, so the average is (400 + 2400) / 40
    // = 70.
    cKZPropertyHelp::SetPropertyValue(&Tuning(), Sim::kPropSalaries,
                                      std::vector<uint32>{40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80});
    mSimulator->Init();
    TakeCensus();
    const std::pair<uint32, int32> expected[] = {{0x2A4E2003, 1234}, {0x8A5E950E, 100}, {0x0A4E2056, 100},
                                                 {0x2A5E95A1, 30},   {0x4A4E206B, 30},  {0x6A931184, 500},
                                                 {0x8A931172, 370},  {0x8A63F30C, 70}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(mHistory.mRecorded[key], value) << std::hex << key;
}

// The modifier is the curve's value at rate over neutral rate, plus the ordinance factor less one.
// A history of 90 means 9 percent, which against a neutral 9 gives 1, where the curve yields 0.2;
// a factor of 1.5 adds 0.5. Without the curve only the ordinance part is left.
TEST_F(DemandCensusTest, TaxModifiersComeFromTheRateHistoryAndTheOrdinances)
{
    // neutral rate, rate history (tenths of a percent), ordinance factor,
    // tax-effect curve present, tax modifier.
    const std::tuple<float, float, float, bool, float> cases[] = {
        {9.0f, 90.0f, 1.0f, true, 0.2f},
        {0.05f, 1.0f, 1.0f, true, 0.2f}, // the neutral rate is at least 0.1
        {9.0f, 90.0f, 1.5f, true, 0.7f},
        {9.0f, 90.0f, 1.5f, false, 0.5f},
    };
    for (const auto& [neutral, history, ordinance, curve, expected] : cases)
    {
        SCOPED_TRACE(testing::Message() << neutral << " " << history << " " << ordinance << " " << curve);
        Drop(mSimulator);
        mSimulator = New();
        Demand(kResidential);
        cKZPropertyHolder& tuning = Tuning();
        // Both ends of the curve have the same height, so the neutral rate does not depend on
        // where the curve is read.
        cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropNeutralTaxRateCurve,
                                          std::vector<float>{0, neutral, 1000000, neutral});
        if (curve)
            cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropTaxEffectCurve,
                                              std::vector<float>{0, 0, 1, 0.2f, 2, 0.4f});
        else
            tuning.RemoveProperty(Sim::kPropTaxEffectCurve, false);
        mHistory.mHighest[0xAABAAA9F] = history;
        mOrdinances.mFactors[0x2A651010] = ordinance;
        mClock.mDateNumber = 1000;
        mSimulator->Init();
        mSimulator->UpdateTaxAndEconomyModifiers();
        EXPECT_NEAR(Of(kResidential).GetTaxModifier(), expected, 1e-5f);
        EXPECT_EQ(Of(kResidential).GetEconomyModifier(), 0.0f);
    }
}

// The nation lists its economy by developer type, so demand 0x24100 takes the value stored for
// 0x4100. With no offsets tuned, that value must come through unchanged.
TEST_F(DemandCensusTest, TheNationsEconomyComesBeforeTheOffsets)
{
    Demand(kResidential);
    Demand(0x24100);
    cFakeNation nation;
    nation.mEconomy = {{0x1010, 0.25f}, {0x4100, -0.5f}};
    cNullVQMApp app;
    app.mpNation = &nation;
    WL::spVQM = &app;
    mSimulator->Init();
    mSimulator->UpdateTaxAndEconomyModifiers();
    // The application is a local object, so the global pointer is cleared before it goes out of
    // scope.
    WL::spVQM = nullptr;
    EXPECT_EQ(Of(kResidential).GetEconomyModifier(), 0.25f);
    EXPECT_EQ(Of(0x24100).GetEconomyModifier(), -0.5f) << "no industry offset in the tuning";
}
