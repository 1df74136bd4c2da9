/*
 * Exercises a neighbour deal through its flags and the status messages they cause, activation and
 * cancelling, amount and cost, cloning, and the saved record. NewTestDeal gives a deal exactly the
 * wanted flags. Status codes are read from the fixture's message server, which is cleared after
 * set-up so that only the step under test is counted. The record tests write a filled deal to
 * bytes, change or shorten them, and read them into another deal.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Time/cHBDate.h"
#include "VQMSim/Neighbors/cVQMNeighborDeal.h"
#include "VQMSim/tests/Neighbors/NeighborsFixture.h"

#include <vector>

namespace
{
using Deal = cIVQMNeighborDeal;

cJXAutoRefCount<cVQMNeighborDeal> NewTestDeal(uint32 type, uint32 flags)
{
    cJXAutoRefCount<cVQMNeighborDeal> deal(new cVQMNeighborDeal());
    deal->SetType(type);
    // A new deal already carries 0x81, so all bits are cleared first. Otherwise proposed and
    // not-live would mix with the wanted flags.
    deal->SetFlags(~0u, false);
    deal->SetFlags(flags, true);
    return deal;
}

// Takes the getter as a member pointer, so one helper reads the start, expiration and suspension
// dates and turns each into a day number that can be compared.
uint32 TestDealDay(void (cIVQMNeighborDeal::*get)(cIHBDate&) const, const cIVQMNeighborDeal& deal)
{
    cHBDate date;
    (deal.*get)(date);
    return date.DayNumber();
}

// A deal with every field set to a value of its own.
cJXAutoRefCount<cVQMNeighborDeal> FullTestDeal()
{
    auto deal = NewTestDeal(Deal::kSellWater, Deal::kActive | Deal::kNotLive);
    deal->SetRegionCellOnOtherSideOfConnection(-3, 12);
    deal->SetRegionCellOnCitySideOfConnection(10, 10);
    deal->SetAmountUsed(17);
    deal->SetIncAmount(5);
    deal->SetIncAmount2(6);
    deal->SetLastAmount(7);
    deal->SetLastIncAmount(8);
    deal->SetStartDate(cHBDate(2450000));
    deal->SetExpirationDate(cHBDate(2451095));
    deal->SetCurrentDate(cHBDate(2450500));
    deal->SetSuspensionDate(cHBDate(2450400));
    return deal;
}
} // namespace

class NeighborDealTest : public NeighborsTest
{
protected:
    void ClearMessages()
    {
        mServer.mPosted.clear();
        mServer.mSent.clear();
    }
    std::vector<uint64> StatusCodes() const
    {
        // Codes of sent messages come before those of posted ones, whatever the order in which
        // they were issued, so the result shows no timing between the two.
        std::vector<uint64> codes;
        for (const auto& message : mServer.mSent)
            if (message->GetType() == cVQMNeighborDeal::kMsgStatus)
                codes.push_back(message->GetData1());
        for (cIHBMessage2Standard* message : Posted(cVQMNeighborDeal::kMsgStatus))
            codes.push_back(message->GetData1());
        return codes;
    }
};

TEST_F(NeighborDealTest, AFreshDealIsANotLiveProposalAnsweringItsInterfaces)
{
    cJXAutoRefCount<cVQMNeighborDeal> deal(new cVQMNeighborDeal());
    EXPECT_EQ(deal->GetFlags(), 0x81u);
    void* face = nullptr;
    for (uint32 iid : {cIHBUnknown::kIID, cIVQMNeighborDeal::kIID, cIHBSerializable::kIID})
    {
        EXPECT_TRUE(deal->QueryInterface(iid, &face)) << iid;
        static_cast<cIHBUnknown*>(face)->Release();
    }
    EXPECT_FALSE(deal->QueryInterface(cIVQMNeighborConnection::kIID, &face));
    EXPECT_EQ(deal->GetHBCLSID(), 0x2A134F42u);
}

TEST_F(NeighborDealTest, SuspensionKeepsProblemFlagsOutAndOnlyLiveDealsReport)
{
    auto suspended = NewTestDeal(Deal::kBuyPower, Deal::kActive | Deal::kSuspended);
    ClearMessages();
    // While the deal is suspended the problem flags are filtered out of the request, but
    // renewal-due is not one of them and gets through. The whole call yields a single status
    // message with code 0.
    suspended->SetFlags(Deal::kProblemFlags | Deal::kRenewalDue, true);
    EXPECT_EQ(suspended->GetFlags(), Deal::kActive | Deal::kSuspended | Deal::kRenewalDue);
    EXPECT_EQ(StatusCodes(), std::vector<uint64>({0}));

    auto proposal = NewTestDeal(Deal::kBuyPower, Deal::kProposed | Deal::kNotLive);
    ClearMessages();
    // Both calls change a flag, yet neither reports, because the not-live flag is set.
    proposal->SetFlags(Deal::kCancelled, true);
    proposal->SetFlags(Deal::kCancelled, false);
    EXPECT_TRUE(StatusCodes().empty()) << "a deal outside the list is silent";
    EXPECT_TRUE(suspended->CheckFlagsAnd(Deal::kActive | Deal::kSuspended));
    EXPECT_FALSE(suspended->CheckFlagsAnd(Deal::kActive | Deal::kProposed));
    EXPECT_TRUE(suspended->CheckFlagsOr(Deal::kProposed | Deal::kSuspended));
}

TEST_F(NeighborDealTest, OnlyAProposalWithoutProblemActivatesAndCancellingClearsTheAmount)
{
    struct Case
    {
        uint32 flags;
        bool activates;
    };
    // An earlier cancellation does not stop a proposal and is wiped when it activates, whereas a
    // payer problem blocks it. A deal that is already active answers false.
    for (const Case& c : {Case{Deal::kProposed, true}, Case{Deal::kProposed | Deal::kCancelled, true},
                          Case{Deal::kProposed | Deal::kPayerCannotPay, false}, Case{Deal::kActive, false}})
    {
        auto deal = NewTestDeal(Deal::kSellPower, c.flags);
        EXPECT_EQ(deal->Activate(), c.activates) << c.flags;
        if (c.activates)
        {
            EXPECT_EQ(deal->GetFlags(), Deal::kActive);
        }
    }
    mSimulator->Init();
    auto deal = NewTestDeal(Deal::kSellPower, Deal::kActive);
    deal->SetAmount(40);
    // Afterwards the cancelled flag stands alone, with active gone, and the amount of 40 has
    // dropped to 0.
    deal->Cancel();
    EXPECT_EQ(deal->GetFlags(), Deal::kCancelled);
    EXPECT_EQ(deal->GetAmount(), 0);
}

TEST_F(NeighborDealTest, AmountAndCostStayWhileSuspendedOrRecoveringAndAPricedDealCostsAtLeastOne)
{
    mSimulator->Init();
    auto deal = NewTestDeal(Deal::kBuyWater, Deal::kActive);
    ClearMessages();
    // Even an amount of 0 gets a price on an active deal, and the cost is lifted from the 0 of a
    // new deal to the minimum of 1.
    deal->SetAmount(0);
    EXPECT_EQ(deal->GetCost(), 1);
    EXPECT_EQ(StatusCodes(), std::vector<uint64>({0, 0})) << "sent for the amount, posted for the cost";
    for (uint32 held : {Deal::kSuspended, Deal::kRecovering})
    {
        auto kept = NewTestDeal(Deal::kBuyWater, Deal::kActive | held);
        // The 25 is refused, and the cost stays 0 rather than rising to 1, so pricing is skipped
        // along with the amount.
        kept->SetAmount(25);
        EXPECT_EQ(kept->GetAmount(), 0);
        EXPECT_EQ(kept->GetCost(), 0);
    }
}

TEST_F(NeighborDealTest, ACloneIsSeenFromTheCurrentCityAndCancelledWithoutBothCities)
{
    AddCity(12, 10, 1, 1, 2);
    auto deal = NewTestDeal(Deal::kBuyGarbageDisposal, Deal::kActive);
    // The deal is set down from the neighbour's side: 12, 10 is the added city and 11, 10 a tile
    // of the home city. The clone made with true swaps the two cells, turns buying into selling
    // and gains the not-live flag.
    deal->SetRegionCellOnCitySideOfConnection(12, 10);
    deal->SetRegionCellOnOtherSideOfConnection(11, 10);
    deal->SetIncAmount2(4);
    cJXAutoRefCount<cIVQMNeighborDeal> mirrored;
    ASSERT_TRUE(deal->Clone(reinterpret_cast<cIVQMNeighborDeal**>(mirrored.AsPPVoidParam()), true));
    int32 x = 0, z = 0;
    mirrored->GetRegionCellOnCitySideOfConnection(x, z);
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(11, 10));
    EXPECT_EQ(mirrored->GetType(), Deal::kSellGarbageDisposal);
    EXPECT_EQ(mirrored->GetFlags(), Deal::kActive | Deal::kNotLive);
    EXPECT_EQ(mirrored->GetIncAmount2(), 0) << "inc amount 2 is not copied";

    // No city lies at 30, 30, so one party is missing. Clone still succeeds, but the copy carries
    // the cancelled flag. With false as the last argument the type is not turned round.
    deal->SetRegionCellOnOtherSideOfConnection(30, 30);
    cJXAutoRefCount<cIVQMNeighborDeal> orphan;
    ASSERT_TRUE(deal->Clone(reinterpret_cast<cIVQMNeighborDeal**>(orphan.AsPPVoidParam()), false));
    EXPECT_EQ(orphan->GetFlags(), Deal::kActive | Deal::kCancelled);
    EXPECT_EQ(orphan->GetType(), Deal::kBuyGarbageDisposal);
}

TEST_F(NeighborDealTest, TheRecordKeepsTheSavedFieldsAndEveryVersionUpToTheCurrentReads)
{
    const auto saved = FullTestDeal();
    cJXMemOStream out;
    ASSERT_TRUE(saved->Write(out));
    std::vector<uint8> bytes = out.GetBytes();

    auto loaded = NewTestDeal(0, 0);
    // The saved deal has 6 here, so finding 1 after the read shows that the field was neither
    // stored nor reset.
    loaded->SetIncAmount2(1);
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded->Read(in));
    EXPECT_EQ(loaded->GetType(), Deal::kSellWater);
    EXPECT_EQ(loaded->GetFlags(), Deal::kActive | Deal::kNotLive);
    EXPECT_EQ(loaded->GetAmountUsed(), 17);
    EXPECT_EQ(loaded->GetIncAmount(), 5);
    EXPECT_EQ(loaded->GetIncAmount2(), 1) << "not saved";
    EXPECT_EQ(loaded->GetLastAmount(), 7);
    EXPECT_EQ(loaded->GetLastIncAmount(), 0) << "not saved";
    EXPECT_EQ(TestDealDay(&cIVQMNeighborDeal::GetExpirationDate, *loaded), 2451095u);
    EXPECT_EQ(TestDealDay(&cIVQMNeighborDeal::GetSuspensionDate, *loaded), 2450400u);
    // Writing the loaded deal must give identical bytes, although its inc amount 2 is 1 and the
    // saved one's is 6: unsaved fields leave no trace in the record.
    cJXMemOStream again;
    ASSERT_TRUE(loaded->Write(again));
    EXPECT_EQ(again.GetBytes(), bytes);

    // Version 4: the same fields without the suspension date, the second
    // amount-used value differing from the first.
    std::vector<uint8> old(bytes.begin(), bytes.end() - 4);
    old[0] = 4;
    // Comes to offset 50. The low byte is stored first, so changing this one byte turns 17 into
    // 23, and the second value is the one that ends up in the deal.
    const size_t secondAmountUsed = 2 + 4 * 5 + 8 + 4 * 5;
    old[secondAmountUsed] = 23;
    auto fromOld = NewTestDeal(0, 0);
    // A version 4 record holds no suspension date, so day 77 has to survive the read.
    fromOld->SetSuspensionDate(cHBDate(77));
    cJXMemIStream oldIn(old.data(), old.size());
    ASSERT_TRUE(fromOld->Read(oldIn));
    EXPECT_EQ(fromOld->GetAmountUsed(), 23);
    EXPECT_EQ(TestDealDay(&cIVQMNeighborDeal::GetSuspensionDate, *fromOld), 77u);
    EXPECT_EQ(TestDealDay(&cIVQMNeighborDeal::GetStartDate, *fromOld), 2450000u);
}

TEST_F(NeighborDealTest, ALaterVersionOrABrokenRecordLeavesTheDealAsItWas)
{
    cJXMemOStream out;
    ASSERT_TRUE(FullTestDeal()->Write(out));
    std::vector<uint8> later = out.GetBytes();
    later[0] = 6;
    // The cut falls inside the last field, the four-byte suspension date, after every other field
    // could be read. For the deal to stay as it was, nothing may be stored in it until the whole
    // record has been read.
    const std::vector<uint8> cut(out.GetBytes().begin(), out.GetBytes().end() - 2);
    for (const std::vector<uint8>& bytes : {later, cut})
    {
        auto deal = NewTestDeal(Deal::kBuyPower, Deal::kProposed);
        cJXMemIStream in(bytes.data(), bytes.size());
        EXPECT_FALSE(deal->Read(in)) << bytes.size();
        // The record holds a water sale with 17 used, so the old type, flags and 0 show that no
        // part of it was taken over.
        EXPECT_EQ(deal->GetType(), Deal::kBuyPower);
        EXPECT_EQ(deal->GetFlags(), Deal::kProposed);
        EXPECT_EQ(deal->GetAmountUsed(), 0);
    }
}
