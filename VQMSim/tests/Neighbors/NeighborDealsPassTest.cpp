/*
 * Runs the neighbour deal pass of cVQMNeighborsSimulator against fake cities, a fake clock and a
 * fake message server. The fixture joins the home city to an east city by road; tests then add
 * deals with chosen flags or have the simulator propose them, set the day by hand and run the
 * pass. What they read back is the flags, the dates and the status codes the pass sent. A deal's
 * state lives in its flag word, so comparing the whole word also catches a flag left over.
 */
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"
#include "VQMSim/tests/Neighbors/NeighborsFixture.h"

#include <algorithm>
#include <vector>

namespace
{
using Deal = cIVQMNeighborDeal;
using DealsSim = cVQMNeighborsSimulator;
constexpr uint32 kDealsToday = 2460000;

uint32 DealDayOf(void (cIVQMNeighborDeal::*get)(cIHBDate&) const, const cIVQMNeighborDeal& deal)
{
    cHBDate date;
    (deal.*get)(date);
    return date.DayNumber();
}
} // namespace

// The home city with an established neighbour east of it, joined by a road,
// deals enabled and the tuning the test gives.
class NeighborDealsTest : public NeighborsTest
{
protected:
    void SetUp() override
    {
        // The base makes the globals, the home city and a plain simulator first; the next lines
        // swap in the subclass that exposes the tuning and the pass, and point the global at it
        // again.
        NeighborsTest::SetUp();
        mDeals = new cNeighborsDealsSimulator();
        mSimulator = mDeals;
        WL::spNeighborsSim = mDeals;
        mCity.mClock.mDateNumber = kDealsToday;
        mEast = AddCity(12, 10, 1, 1, 2);
        mHome->mBudget = mEast->mBudget = 1000000;
        // Cell 128 is one past the last column of the home city: 128 / 64 = 2 tiles on from tile
        // 10 gives tile 12, where the east city lies.
        mSimulator->CreateConnection(DealsSim::kRoad, 128, 5, false);
        ASSERT_TRUE(mSimulator->Init());
        // Set after Init, so that whatever Init leaves in this pointer gives way to the test's
        // exemplar.
        mDeals->mpTuning = &mTuning;
        Message(DealsSim::kMsgRegionalConnectionsCreated);
        mServer.mPosted.clear();
        mServer.mSent.clear();
    }
    void Message(uint32 type, uint64 data1 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData1(data1);
        mSimulator->DoMessage(message);
    }
    void Tune(uint32 id, float value) { cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, id, value); }
    void TuneDouble(uint32 id, double value)
    {
        cJXVariant variant;
        variant.SetValFloat64(value);
        mTuning.mProperties.AddProperty(id, &variant, false);
    }
    // A live deal in the list, active unless told, made with the east city.
    cIVQMNeighborDeal* AddLiveDeal(uint32 type, uint32 flags = Deal::kActive, int32 amount = 0)
    {
        cJXAutoRefCount<cVQMNeighborDeal> deal(new cVQMNeighborDeal());
        deal->SetType(type);
        deal->SetRegionCellOnCitySideOfConnection(10, 10);
        deal->SetRegionCellOnOtherSideOfConnection(12, 10);
        deal->SetAmount(amount);
        deal->SetExpirationDate(cHBDate(kDealsToday + 1000));
        // Clears the flags a new deal may start with, except kNotLive, which is left as it stands,
        // before the caller's flags go on.
        deal->SetFlags(~Deal::kNotLive, false);
        deal->SetFlags(flags, true);
        mSimulator->AddDeal(deal);
        mServer.mPosted.clear();
        mServer.mSent.clear();
        // The local reference ends here; the one the simulator's list holds keeps the pointer
        // valid until the deal is ended.
        return deal;
    }
    void PassOn(uint32 day)
    {
        mCity.mClock.mDateNumber = day;
        mDeals->SimulateDeals();
    }
    std::vector<uint64> DealStatuses() const
    {
        // Sent messages come first, whatever their type, and posted ones after, so the result
        // tells which codes occurred but not in what order.
        std::vector<uint64> codes;
        for (const auto& message : mServer.mSent)
            codes.push_back(message->GetData1());
        for (cIHBMessage2Standard* message : Posted(DealsSim::kMsgCommoditySupplyChanged))
            codes.push_back(message->GetData1());
        return codes;
    }
    bool Reported(uint64 code) const
    {
        // Kept in one vector because DealStatuses builds a new one on each call, and begin and end
        // must belong to the same vector.
        const std::vector<uint64> codes = DealStatuses();
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
    size_t DealCount()
    {
        DealsSim::tDealList deals;
        mSimulator->FindDealsAll(deals);
        return deals.size();
    }

    cNeighborsDealsSimulator* mDeals = nullptr;
    cTestRegionalCity* mEast = nullptr;
    // The simulator points at this member; TearDown drops mSimulator before the fixture's members
    // are destroyed.
    cFakeExemplar mTuning;
};

TEST_F(NeighborDealsTest, AProposalWithoutCommitLeavesTheListAloneAndStaysSilent)
{
    mEast->SetProduced(3, 1000);
    mHome->SetDemanded(3, 500);
    DealsSim::tDealList proposed;
    ASSERT_TRUE(mSimulator->ProposeDeals(proposed, false));
    ASSERT_FALSE(proposed.empty());
    for (cIVQMNeighborDeal* deal : proposed)
    {
        EXPECT_EQ(deal->GetFlags(), Deal::kProposed | Deal::kNotLive);
        EXPECT_EQ(DealDayOf(&cIVQMNeighborDeal::GetStartDate, *deal), kDealsToday);
        // Unsigned, so an expiry before today would wrap to a huge number and fail the upper bound
        // below.
        const uint32 term = DealDayOf(&cIVQMNeighborDeal::GetExpirationDate, *deal) - kDealsToday;
        EXPECT_TRUE(term % 365 == 0 && term >= 365 && term <= 5 * 365) << term;
        EXPECT_EQ(deal->GetCityOnOtherSideOfConnection(), mEast);
    }
    EXPECT_EQ(DealCount(), 0u);
    EXPECT_TRUE(DealStatuses().empty());

    // Committing puts the proposals in the list and takes off kNotLive; kProposed stays until a
    // pass activates the deal.
    ASSERT_TRUE(mSimulator->ProposeDeals(proposed, true));
    EXPECT_EQ(DealCount(), proposed.size());
    EXPECT_EQ(proposed.front()->GetFlags(), Deal::kProposed);
    EXPECT_FALSE(mHome->mLocalDeals.empty()) << "the summaries hear of committed deals";
}

TEST_F(NeighborDealsTest, OnlyGarbageDisposalTravelsByRoadAndAPowerSellerNeedsItsOwnLiveLine)
{
    cIVQMNeighborDeal* deal = nullptr;
    EXPECT_FALSE(mSimulator->ProposeDeal(Deal::kSellPower, mEast, deal));
    ASSERT_TRUE(mSimulator->ProposeDeal(Deal::kSellGarbageDisposal, mEast, deal));
    int32 x = 0, z = 0;
    deal->GetRegionCellOnCitySideOfConnection(x, z);
    // The tile is the home city's corner, although the road leaves from its eastern tile, 11.
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(10, 10));
    // ProposeDeal hands the caller a reference through a raw pointer, so it is given back here.
    deal->Release();

    mSimulator->CreateConnection(DealsSim::kPowerLine, 128, 9, false);
    EXPECT_NE(mSimulator->FindConnectionSuitableForDeal(Deal::kSellPower, mEast), nullptr);
    EXPECT_EQ(mSimulator->FindConnectionSuitableForDeal(Deal::kBuyPower, mEast), nullptr)
        << "a buyer needs the neighbour's end, which no summary keeps yet";
    mSimulator->FindConnection(DealsSim::kPowerLine, 128, 9)->SetIsActive(0);
    EXPECT_EQ(mSimulator->FindConnectionSuitableForDeal(Deal::kSellPower, mEast), nullptr);
}

TEST_F(NeighborDealsTest, AProblemSuspendsAnActiveDealWhichRecoversAndClearsAfterItsDays)
{
    Tune(DealsSim::kPropSuspensionDays, 30.0f);
    Tune(DealsSim::kPropRecoveryDays, 60.0f);
    cIVQMNeighborDeal* deal = AddLiveDeal(Deal::kSellGarbageDisposal);
    deal->SetFlags(Deal::kPayerCannotPay, true);
    PassOn(kDealsToday);
    EXPECT_EQ(deal->GetFlags(), Deal::kActive | Deal::kSuspended);
    EXPECT_EQ(DealDayOf(&cIVQMNeighborDeal::GetSuspensionDate, *deal), kDealsToday);
    struct Step
    {
        uint32 day;
        uint32 flags;
    };
    // Suspension runs 30 days from day 0 and recovery 60 more, ending on day 30 + 60 = 90. The
    // steps sit on both sides of each limit and share one deal, so their days must rise.
    for (const Step& step :
         {Step{29, Deal::kActive | Deal::kSuspended}, Step{30, Deal::kActive | Deal::kRecovering},
          Step{89, Deal::kActive | Deal::kRecovering}, Step{90, Deal::kActive}})
    {
        PassOn(kDealsToday + step.day);
        EXPECT_EQ(deal->GetFlags(), step.flags) << step.day;
    }
    EXPECT_EQ(DealCount(), 1u);
}

TEST_F(NeighborDealsTest, AProblemWhileRecoveringEndsTheDealWithItsCode)
{
    struct Case
    {
        uint32 problem;
        uint64 code;
    };
    for (const Case& c : {Case{Deal::kNoConnection, 3}, Case{Deal::kPayerCannotPay, 4},
                          Case{Deal::kOverCapacity, 5}, Case{Deal::kCancelled, 2}})
    {
        cIVQMNeighborDeal* deal = AddLiveDeal(Deal::kSellGarbageDisposal, Deal::kActive | Deal::kRecovering);
        deal->SetFlags(c.problem, true);
        mServer.mPosted.clear();
        mServer.mSent.clear();
        // Ending the deal takes it out of the list, so the deal pointer is not used after this
        // call.
        PassOn(kDealsToday);
        EXPECT_EQ(DealCount(), 0u) << c.code;
        EXPECT_TRUE(Reported(c.code)) << c.code;
    }
}

TEST_F(NeighborDealsTest, AnExpiredDealIsRenewedForItsOldTermWhenThePayerCanPay)
{
    cIVQMNeighborDeal* deal = AddLiveDeal(Deal::kSellGarbageDisposal);
    const uint32 start = kDealsToday - 3 * 365;
    deal->SetStartDate(cHBDate(start));
    deal->SetExpirationDate(cHBDate(kDealsToday));
    PassOn(kDealsToday);
    // Expiry only marks the deal in the first pass, with code 6. The next pass renews it, with
    // code 7, and the new term of 3 * 365 = 1095 days starts on the day of that pass, not at the
    // old expiry.
    EXPECT_TRUE(deal->CheckFlagsAnd(Deal::kRenewalDue));
    EXPECT_EQ(Posted(DealsSim::kMsgCommoditySupplyChanged).back()->GetData1(), 6u);
    PassOn(kDealsToday + 31);
    EXPECT_EQ(deal->GetFlags(), Deal::kActive);
    EXPECT_EQ(DealDayOf(&cIVQMNeighborDeal::GetStartDate, *deal), kDealsToday + 31);
    EXPECT_EQ(DealDayOf(&cIVQMNeighborDeal::GetExpirationDate, *deal), kDealsToday + 31 + 3 * 365);
    EXPECT_EQ(Posted(DealsSim::kMsgCommoditySupplyChanged).back()->GetData1(), 7u);

    // A payer without the money is flagged instead, and suspended.
    mEast->mBudget = 0;
    // Marked by hand, as the renewed deal still has three years to run. The east city is the payer
    // because the home city sells.
    deal->SetFlags(Deal::kRenewalDue, true);
    PassOn(kDealsToday + 62);
    EXPECT_TRUE(deal->CheckFlagsAnd(Deal::kPayerCannotPay));
    // The flag raised in one pass is acted on in the next, so the suspension shows only now.
    PassOn(kDealsToday + 93);
    EXPECT_TRUE(deal->CheckFlagsAnd(Deal::kSuspended));
}

TEST_F(NeighborDealsTest, AProposalIsActivatedAtTheNextPassUnlessItHasAProblem)
{
    cIVQMNeighborDeal* clean = AddLiveDeal(Deal::kSellGarbageDisposal, Deal::kProposed);
    cIVQMNeighborDeal* unpaid = AddLiveDeal(Deal::kBuyGarbageDisposal, Deal::kProposed);
    // The home city pays when it buys, so a negative budget stops only the second deal; the east
    // city still has its million to pay for the first.
    mHome->mBudget = -1;
    PassOn(kDealsToday + 3);
    EXPECT_EQ(clean->GetFlags(), Deal::kActive);
    EXPECT_EQ(DealDayOf(&cIVQMNeighborDeal::GetCurrentDate, *clean), kDealsToday + 3);
    EXPECT_TRUE(Reported(1));
    EXPECT_EQ(unpaid->GetFlags(), Deal::kProposed | Deal::kSuspended) << "a problem suspends a proposal too";
    EXPECT_EQ(DealCount(), 2u);
}

TEST_F(NeighborDealsTest, ExportsBeyondTheLandfillThresholdFlagSellersInTurnUntilTheyFit)
{
    // The home city's figures come from its active deals: it imports 15,
    // which is all it can take, and exports 120.
    AddLiveDeal(Deal::kBuyGarbageDisposal, Deal::kActive, 15);
    // Sellers are flagged in list order: exports of 60 + 50 + 10 = 120 fall to 60 without the
    // first and to 10 without the second, where the flagging stops. Adding them in another order
    // would change the result.
    cIVQMNeighborDeal* first = AddLiveDeal(Deal::kSellGarbageDisposal, Deal::kActive, 60);
    cIVQMNeighborDeal* second = AddLiveDeal(Deal::kSellGarbageDisposal, Deal::kActive, 50);
    cIVQMNeighborDeal* third = AddLiveDeal(Deal::kSellGarbageDisposal, Deal::kActive, 10);
    PassOn(kDealsToday);
    EXPECT_TRUE(first->CheckFlagsAnd(Deal::kSuspended));
    EXPECT_TRUE(second->CheckFlagsAnd(Deal::kSuspended));
    EXPECT_EQ(third->GetFlags(), Deal::kActive);
}

TEST_F(NeighborDealsTest, TotalsCountOnlyActiveDealsWithoutAProblem)
{
    // The seller's unit cost sets the price, so the cities differ: 2 applies when the home city
    // buys and 3 when it sells.
    mEast->SetCostPerUnit(3, 2.0);
    mHome->SetCostPerUnit(3, 3.0);
    AddLiveDeal(Deal::kBuyGarbageDisposal, Deal::kActive, 10);
    AddLiveDeal(Deal::kSellGarbageDisposal, Deal::kActive, 5);
    // The last three deals must not count, and their amounts would show: with the proposal the
    // expense would be 4 * 17 = 68 instead of 40, with the unconnected sale the income 6 * 14 = 84
    // instead of 30.
    AddLiveDeal(Deal::kBuyGarbageDisposal, Deal::kProposed, 7);
    AddLiveDeal(Deal::kSellGarbageDisposal, Deal::kActive | Deal::kNoConnection, 9);
    AddLiveDeal(Deal::kBuyGarbageDisposal, Deal::kActive | Deal::kCancelled, 9);
    // Both price factors default to 1: the price is twice the seller's unit cost.
    EXPECT_EQ(mSimulator->GetTotalMonthlyNeighborDealExpense(), 2 * 2 * 10);
    EXPECT_EQ(mSimulator->GetTotalMonthlyNeighborDealIncome(), 2 * 3 * 5);
}

TEST_F(NeighborDealsTest, PricesStayBetweenTheFactorsAndTheMaximumIsTheSmallerOfNeedAndSurplus)
{
    // The factors bound the unit price between cost * (1 + 0) and cost * (1 + 1), which is 2 to 4
    // for a cost of 2.
    TuneDouble(DealsSim::kPropLowPriceFactor, 0.0);
    TuneDouble(DealsSim::kPropHighPriceFactor, 1.0);
    mEast->SetCostPerUnit(3, 2.0);
    mEast->SetProduced(3, 100);
    mEast->SetDemanded(3, 20);
    mHome->SetProduced(3, 10);
    mHome->SetDemanded(3, 50);
    EXPECT_EQ(mSimulator->GetDealCost(Deal::kBuyGarbageDisposal, 0.0, mEast), 0.0);
    for (double amount : {1.0, 30.0, 500.0})
    {
        const double cost = mSimulator->GetDealCost(Deal::kBuyGarbageDisposal, amount, mEast);
        EXPECT_GE(cost, 2.0 * amount) << amount;
        EXPECT_LE(cost, 4.0 * amount) << amount;
    }
    // The home city lacks 50 - 10 = 40 and the east city can spare 100 - 20 = 80, so the need
    // decides. Once the east city uses 90 itself, only 10 is left and the surplus decides.
    EXPECT_DOUBLE_EQ(mSimulator->GetDealMaxAmount(Deal::kBuyGarbageDisposal, mEast), 40.0);
    mEast->SetDemanded(3, 90);
    EXPECT_DOUBLE_EQ(mSimulator->GetDealMaxAmount(Deal::kBuyGarbageDisposal, mEast), 10.0);
    EXPECT_DOUBLE_EQ(mSimulator->GetDealMaxAmount(Deal::kBuyGarbageDisposal, nullptr), 0.0);
}

TEST_F(NeighborDealsTest, InitRebuildsTheDealsTheNeighboursHoldSeenFromThisCityInItsCalendar)
{
    cJXAutoRefCount<cVQMNeighborDeal> theirs(new cVQMNeighborDeal());
    theirs->SetType(Deal::kSellGarbageDisposal);
    theirs->SetRegionCellOnCitySideOfConnection(12, 10);
    theirs->SetRegionCellOnOtherSideOfConnection(11, 10);
    theirs->SetFlags(Deal::kProposed | Deal::kNotLive, false);
    theirs->SetFlags(Deal::kActive, true);
    // The neighbour's calendar stands 10 days behind the home clock, so its dates move on by 10:
    // the start goes from -100 to -90 and the expiry from +200 to +210.
    theirs->SetCurrentDate(cHBDate(kDealsToday - 10));
    theirs->SetStartDate(cHBDate(kDealsToday - 100));
    theirs->SetExpirationDate(cHBDate(kDealsToday + 200));
    mEast->mWaitingDeals.emplace_back(theirs);
    // SetUp already ran Init, and a second Init without a Shutdown between does nothing, so the
    // waiting deal would not be read.
    ASSERT_TRUE(mSimulator->Shutdown());
    ASSERT_TRUE(mSimulator->Init());

    DealsSim::tDealList deals;
    mSimulator->FindDealsAll(deals);
    ASSERT_EQ(deals.size(), 1u);
    cIVQMNeighborDeal* mine = deals.front();
    EXPECT_EQ(mine->GetType(), Deal::kBuyGarbageDisposal);
    EXPECT_EQ(mine->GetFlags(), Deal::kActive);
    EXPECT_EQ(mine->GetCityOnOtherSideOfConnection(), mEast);
    EXPECT_EQ(DealDayOf(&cIVQMNeighborDeal::GetStartDate, *mine), kDealsToday - 90);
    EXPECT_EQ(DealDayOf(&cIVQMNeighborDeal::GetExpirationDate, *mine), kDealsToday + 210);
    EXPECT_EQ(DealDayOf(&cIVQMNeighborDeal::GetCurrentDate, *mine), kDealsToday);
}

TEST_F(NeighborDealsTest, StatusMessagesRunThePassAndADisabledInterfaceLeavesTheDealsAlone)
{
    cIVQMNeighborDeal* deal = AddLiveDeal(Deal::kSellGarbageDisposal, Deal::kProposed);
    // The disabled case comes first, because the pass turns the proposal into an active deal and
    // the same deal serves both cases.
    mSimulator->SetUIDisableFlag(true);
    Message(DealsSim::kMsgCommoditySupplyChanged, 1);
    EXPECT_EQ(deal->GetFlags(), Deal::kProposed);
    mSimulator->SetUIDisableFlag(false);
    Message(DealsSim::kMsgCommoditySupplyChanged, 1);
    EXPECT_EQ(deal->GetFlags(), Deal::kActive);
}

TEST_F(NeighborDealsTest, APriceBeyondSixtyFourBitsStopsAtTheLargestCost)
{
    mEast->SetCostPerUnit(3, 1e300);
    // The price would be about 2e303, and converting a double that large to int64 is undefined in
    // C++. The cost stops at 9.2e18 instead, just under the int64 limit of about 9.22e18.
    EXPECT_EQ(AddLiveDeal(Deal::kBuyGarbageDisposal, Deal::kActive, 1000)->GetCost(), int64(9.2e18));
}
