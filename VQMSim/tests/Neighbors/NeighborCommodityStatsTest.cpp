#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"
#include "VQMSim/tests/Landfill/NullVQMLandfillDeveloper.h"
#include "VQMSim/tests/Neighbors/NeighborsFixture.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"

namespace
{
class cStatsBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    int64 GetTotalFunds() override { return 5000; }
    int64 GetTotalMonthlyIncome() override { return 700; }
};

class cStatsPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    int32 GetMonthlyProduction() override { return 300; }
    int32 GetMonthlyRequirement() override { return 200; }
};

class cStatsPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetWaterProductionCapacity() override { return 150; }
    uint32 GetWaterDemand() override { return 100; }
};

class cStatsPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    uint32 GetMonthlyIncineratorCapacity() override { return 10; }
    uint32 GetMonthlyWasteToEnergyCapacity() override { return 5; }
    int64 GetGarbageRecycledPrevMonth() override { return 3; }
    uint32 GetGarbageAbductedPrevMonth() override { return 2; }
    int64 GetGarbageProducedPrevMonth() override { return 40; }
};

// Landfills of 700 units with 100 used.
class cStatsLandfill : public cUncounted<cNullVQMLandfillDeveloper>
{
public:
    void GetLandfillUsage(uint32& used, uint32& capacity) override
    {
        // Leaves 700 - 100 = 600 units free. Over the 60 months of a five-year term that makes 10
        // a month, the landfill's share of the 30 produced in the first test.
        used = 100;
        capacity = 700;
    }
};

} // namespace

// The home city with its utilities, landfills, budget and history, and an
// established neighbour to the east.
class NeighborCommodityStatsTest : public NeighborsTest
{
protected:
    void SetUp() override
    {
        NeighborsTest::SetUp();
        // mStats, mSimulator and the global pointer must all name this one object. The base SetUp
        // has already run, so these assignments replace what it put there.
        mStats = new cNeighborsDealsSimulator();
        mSimulator = mStats;
        WL::spNeighborsSim = mStats;
        mCity.mpBudget = &mBudget;
        mCity.mpPower = &mPower;
        mCity.mpPlumbing = &mPlumbing;
        mCity.mpPollution = &mPollution;
        mCity.mpLandfill = &mLandfill;
        mCity.mpHistory = &mHistory;
        mEast = AddCity(12, 10, 1, 1, 2);
        mEast->mBudget = 1000000;
        // x 128 is the first cell past the home city's east side, as -1 is past its west side, so
        // this road leads to mEast.
        mSimulator->CreateConnection(cVQMNeighborsSimulator::kRoad, 128, 5, false);
        ASSERT_TRUE(mSimulator->Init());
        // Assigned after Init, so whatever Init leaves in mpTuning gives way to the exemplar that
        // the tests edit.
        mStats->mpTuning = &mTuning;
    }

    cNeighborsDealsSimulator* mStats = nullptr;
    cTestRegionalCity* mEast = nullptr;
    cFakeExemplar mTuning;
    cStatsBudget mBudget;
    cStatsPower mPower;
    cStatsPlumbing mPlumbing;
    cStatsPollution mPollution;
    cStatsLandfill mLandfill;
    cRecordingHistory mHistory;
};

TEST_F(NeighborCommodityStatsTest, TheStatisticsGoIntoTheHomeSummaryAndItsHistory)
{
    mSimulator->UpdateCommodityStats(&mCity);
    EXPECT_EQ(mHome->mBudget, 5000);
    EXPECT_EQ(mHome->mIncome, 700);
    EXPECT_EQ(mHome->GetProduced(1), 300.0);
    EXPECT_EQ(mHome->GetDemanded(1), 200.0);
    EXPECT_EQ(mHome->GetProduced(2), 150.0);
    EXPECT_EQ(mHome->GetDemanded(2), 100.0);
    // 600 units of landfill left over a five-year horizon, then the
    // incinerators, waste to energy, recycling and abductions.
    EXPECT_FLOAT_EQ(float(mHome->GetProduced(3)), 10.0f + 10 + 5 + 3 + 2);
    EXPECT_EQ(mHome->GetDemanded(3), 40.0);
    for (uint32 commodity : {1u, 2u, 3u})
        EXPECT_FLOAT_EQ(float(mHome->GetCostPerUnit(commodity)), 0.00001f) << "no department pays";
    // The same garbage totals, 30 and 40, reach the history as well. For the two keys after them
    // only the presence of an entry is checked, not its value.
    EXPECT_EQ(mHistory.mRecorded.at(0x4B54F333), 30);
    EXPECT_EQ(mHistory.mRecorded.at(0xEB54F32E), 40);
    EXPECT_EQ(mHistory.mRecorded.count(0xAA11F837), 1u);
    EXPECT_EQ(mHistory.mRecorded.count(0xCA14EBC6), 1u);

    // Another city's statistics are not this simulator's to write.
    mHome->SetProduced(1, 0);
    // The 0 written just before is a marker: had this call stored the power figures again, 300
    // would be back.
    mSimulator->UpdateCommodityStats(nullptr);
    EXPECT_EQ(mHome->GetProduced(1), 0.0);
}

TEST_F(NeighborCommodityStatsTest, AHorizonOfNoMonthsLeavesTheLandfillOut)
{
    // A term of zero months gives nothing to spread the 600 free units over, so their share drops
    // out and 10 + 5 + 3 + 2 = 20 remains.
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cVQMNeighborsSimulator::kPropLongestTerm, 0.0f);
    mSimulator->UpdateCommodityStats(&mCity);
    EXPECT_FLOAT_EQ(float(mHome->GetProduced(3)), 10.0f + 5 + 3 + 2);
}

TEST_F(NeighborCommodityStatsTest, AGarbageSellerWithinTheLandfillIsNotOverCapacityWithoutATunedHorizon)
{
    cJXAutoRefCount<cJXMessage2Standard> enable(new cJXMessage2Standard());
    enable->SetType(cVQMNeighborsSimulator::kMsgRegionalConnectionsCreated);
    mSimulator->DoMessage(enable);
    cJXAutoRefCount<cVQMNeighborDeal> deal(new cVQMNeighborDeal());
    deal->SetType(cIVQMNeighborDeal::kSellGarbageDisposal);
    deal->SetRegionCellOnCitySideOfConnection(10, 10);
    deal->SetRegionCellOnOtherSideOfConnection(12, 10);
    deal->SetAmount(100);
    // Lies 1000 days past the city's clock, so the deal does not run out during the test.
    deal->SetExpirationDate(cHBDate(mCity.mClock.mDateNumber + 1000));
    // A new deal is a proposal and not live. Here proposed is swapped for active by hand, without
    // Activate, and the last check finds active alone, so the not-live flag must have gone by then
    // too.
    deal->SetFlags(cIVQMNeighborDeal::kProposed, false);
    deal->SetFlags(cIVQMNeighborDeal::kActive, true);
    mSimulator->AddDeal(deal);
    // The home city sells, so the 100 counts as its export of commodity 3 as soon as the deal is
    // added.
    ASSERT_EQ(mHome->GetExported(3), 100.0);
    // The 100 sold stays below the 600 units free in the landfill, and no longest term was put
    // into mTuning, so no problem flag may join the active one.
    mStats->SimulateDeals();
    EXPECT_EQ(deal->GetFlags(), cIVQMNeighborDeal::kActive);
}
