/*
 * These tests check the neighbour deal window and the arithmetic behind its combo boxes. The
 * DealAmounts tests call ListChoices and ChosenAmount directly with ordinary and extreme numbers;
 * the others open the real dialog on a simulator that hands out the test's own deals. The window
 * finds the deals through WL::spNeighborsSim, shows them in rows below headings, and changes them
 * when an entry is chosen. Since it works on the same deal objects the test holds, amounts and
 * flags can be read back directly. Closing the dialog is part of most tests, because deals that
 * were never taken end only then.
 */
#include "HBFrame/HBWin/Controls/cIHBWinCombo.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/tests/Utility/NullVQMNeighborsSimulator.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/VQMDealAmounts.h"
#include "VQMUI/tests/BudgetTestBed.h"

#include <deque>
#include <string>
#include <vector>

namespace nDealWindowTest
{
using SB = cVQMSubBudgetWindow;
using tDeal = cIVQMNeighborDeal;
using namespace nVQMDealAmounts;

// A deal that keeps every value and follows the flag rules the window
// relies on: an end cancels and empties it, only a proposal without a
// problem becomes active, a fixed amount does not change. It costs its
// amount.
class cWindowDeal : public cUncounted<tDeal>
{
public:
    // The city is a plain pointer, so someone else has to keep it alive; the simulator's mCities
    // does.
    cWindowDeal(uint32 type, cIVQMRegionalCity* city) : mType(type), mpCity(city) {}
    void SetRegionCellOnCitySideOfConnection(int32, int32) override {}
    void GetRegionCellOnCitySideOfConnection(int32& x, int32& z) const override { x = z = 0; }
    void SetRegionCellOnOtherSideOfConnection(int32, int32) override {}
    void GetRegionCellOnOtherSideOfConnection(int32& x, int32& z) const override { x = z = 0; }
    cIVQMRegionalCity* GetCityOnOtherSideOfConnection() const override { return mpCity; }
    uint32 GetType() const override { return mType; }
    void SetType(uint32 type) override { mType = type; }
    int32 GetAmount() const override { return mAmount; }
    // Either bit of 0x300 makes the amount fixed, and a new one is then dropped without any sign
    // to the caller. Cancel and Add write mAmount directly and are not held back by it.
    void SetAmount(int32 amount) override
    {
        if (!(mFlags & 0x300))
            mAmount = amount;
    }
    int32 GetLastAmount() const override { return mLast; }
    void SetLastAmount(int32 amount) override { mLast = amount; }
    int32 GetLastIncAmount() const override { return mLastInc; }
    void SetLastIncAmount(int32 amount) override { mLastInc = amount; }
    int32 GetIncAmount() const override { return mInc; }
    void SetIncAmount(int32 amount) override { mInc = amount; }
    int32 GetIncAmount2() const override { return mInc2; }
    void SetIncAmount2(int32 amount) override { mInc2 = amount; }
    int32 GetAmountUsed() const override { return 0; }
    void SetAmountUsed(int32) override {}
    int64 GetCost() const override { return mAmount; }
    void UpdateCost() override {}
    void GetStartDate(cIHBDate&) const override {}
    void SetStartDate(const cIHBDate&) override {}
    void GetExpirationDate(cIHBDate&) const override {}
    void SetExpirationDate(const cIHBDate&) override {}
    void GetCurrentDate(cIHBDate&) const override {}
    void SetCurrentDate(const cIHBDate&) override {}
    void GetSuspensionDate(cIHBDate&) const override {}
    void SetSuspensionDate(const cIHBDate&) override {}
    void Copy(const tDeal&) override {}
    void UpdateState() override {}
    void Cancel() override
    {
        // The proposed bit is left as it was, so a cancelled deal is open to a new start only if
        // that bit is set separately through SetFlags.
        mFlags = (mFlags | kCancelled) & ~kActive;
        mAmount = 0;
    }
    // A refusal leaves the flags untouched. Success clears both the proposed and the cancelled
    // bit, so a deal that was ended and proposed again comes back as purely active.
    bool Activate() override
    {
        if (!(mFlags & kProposed) || (mFlags & kProblemFlags))
            return false;
        mFlags = (mFlags | kActive) & ~(kProposed | kCancelled);
        return true;
    }
    uint32 GetFlags() const override { return mFlags; }
    bool SetFlags(uint32 bits, bool on) override
    {
        mFlags = on ? (mFlags | bits) : (mFlags & ~bits);
        return true;
    }
    bool CheckFlagsAnd(uint32 bits) const override { return (mFlags & bits) == bits; }
    bool CheckFlagsOr(uint32 bits) const override { return (mFlags & bits) != 0; }
    bool Clone(tDeal**, bool) const override { return false; }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != kIID)
            return false;
        *out = static_cast<tDeal*>(this);
        return true;
    }

    uint32 mType;
    cIVQMRegionalCity* mpCity;
    int32 mAmount = 0;
    int32 mLast = 0;
    int32 mLastInc = 0;
    int32 mInc = 0;
    int32 mInc2 = 0;
    uint32 mFlags = 0;
};

// The test's deals with one largest amount for all, and what the window
// asked of the simulator.
class cDealsSimulator : public cUncounted<cNullVQMNeighborsSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // Counts the call and returns an empty list. The deals in a test are thus exactly those it
    // added, which the window gets from FindDeals.
    bool ProposeDeals(tDealList& deals, bool) override
    {
        ++mnProposals;
        deals.clear();
        return true;
    }
    void SetUIDisableFlag(bool disabled) override { mbDisabled = disabled; }
    // Gives out pointers to the deals in mDeals, not copies, in the order in which they were
    // added; that order decides which slot a deal gets within its type.
    void FindDeals(uint32 type, tDealList& deals) override
    {
        deals.clear();
        for (cWindowDeal& deal : mDeals)
            if (deal.mType == type)
                deals.emplace_back(&deal);
    }
    void MarkDealsDirty() override { ++mnDirtyMarks; }
    double GetDealMaxAmount(uint32, cIVQMRegionalCity*) override { return mMaximum; }
    int64 GetTotalMonthlyNeighborDealIncome() override { return Total(false); }
    int64 GetTotalMonthlyNeighborDealExpense() override { return Total(true); }

    // Adds a deal with its own city and fills the fields directly, so that a test can begin in any
    // state, even one Activate would refuse. Deals with the same serial belong to the same
    // neighbour. The reference returned stays good while more deals are added.
    cWindowDeal& Add(uint32 type, int32 amount, int32 inc, uint32 flags, uint32 serial = 7)
    {
        cJXAutoRefCount<cTestRegionalCity> city(new cTestRegionalCity());
        city->SetCitySerialNumber(serial);
        mCities.emplace_back(city);
        cWindowDeal& deal = mDeals.emplace_back(type, city.operator->());
        deal.mAmount = amount;
        deal.mInc = inc;
        deal.mFlags = flags;
        return deal;
    }
    // Sums the cost of active deals on one side only, buying as expense and selling as income. An
    // offer or an ended deal adds nothing, which is why the totals fall as soon as a deal is
    // ended.
    int64 Total(bool buying)
    {
        int64 total = 0;
        for (cWindowDeal& deal : mDeals)
            if (tDeal::IsBuyingType(deal.mType) == buying && (deal.mFlags & tDeal::kActive))
                total += deal.GetCost();
        return total;
    }

    // A deque, because emplace_back leaves its existing elements where they are. In a vector,
    // growth would move them and break the references the tests hold and the pointers handed to
    // the window.
    std::deque<cWindowDeal> mDeals;
    // Holds a reference to each deal's city, since the deal itself holds none.
    std::vector<cJXAutoRefCount<cTestRegionalCity>> mCities;
    double mMaximum = 20000;
    int mnProposals = 0;
    int mnDirtyMarks = 0;
    bool mbDisabled = false;
};

// Flattens a list for comparison. Entries that are not amounts, such as no deal or ending the
// deal, become -1.
std::vector<int32> Amounts(const tChoices& choices)
{
    std::vector<int32> amounts;
    for (const tEntry& entry : choices.entries)
        amounts.push_back(entry.kind == tEntryKind::kAmount ? entry.amount : -1);
    return amounts;
}

// Both ends are included: Range(100, 1000, 100) gives ten values, from 100 to 1000.
std::vector<int32> Range(int32 first, int32 last, int32 step)
{
    std::vector<int32> values;
    for (int32 value = first; value <= last; value += step)
        values.push_back(value);
    return values;
}

struct NeighborDealWindow : BudgetTestBed
{
    void SetUp() override
    {
        BudgetTestBed::SetUp();
        // Must be in place before a test opens the dialog, which looks for its deals there.
        WL::spNeighborsSim = &deals;
        for (uint32 image : {0x140155B8u, 0x140155B9u})
            AddPicture(image, 300, 20);
    }
    void TearDown() override
    {
        // The test bed is taken down first, while the simulator can still be reached, and only
        // then is the pointer cleared.
        BudgetTestBed::TearDown();
        WL::spNeighborsSim = nullptr;
    }
    cJXAutoRefCount<cIHBWinCombo> Combo(uint32 slot)
    {
        return nVQMBudgetControls::Find<cIHBWinCombo>(Window(), SB::kComboBase + slot);
    }
    // Counts by asking for one string after the other until the combo box has none at that index.
    int EntryCount(uint32 slot)
    {
        cJXString text;
        int count = 0;
        while (Combo(slot)->GetStringFromIndex(count, text))
            ++count;
        return count;
    }
    // The player's choice: the combo box tells the dialog at once.
    void Choose(uint32 slot, int index) { Combo(slot)->SetSelection(index, true); }
    std::string Amount(uint32 textID) { return Caption(mDialog->GetBackground(), textID); }
    // Expected amounts go through the money formatter, so the tests do not depend on how money is
    // written.
    static std::string Money(int64 amount)
    {
        cJXString text;
        VQMMakeMoneyString(amount, text);
        return text.ToChar();
    }

    cDealsSimulator deals;
    // Declared after the simulator and so released before it, as members are destroyed in reverse
    // order; the dialog never outlives the deals it shows.
    cJXAutoRefCount<SB> mDialog;
};

TEST(DealAmounts, ListsTheStepsUpToTheLargestAmountAndSwitchesToTenthsForLongLists)
{
    // A proposal: tenths of the largest amount, or the commodity's smallest
    // step when that is larger.
    tDealSteps proposal{0, 0, 0, false};
    // A tenth of 1000 is 100, more than the smallest step of 50, so the step is 100 and the list
    // has ten amounts after the entry for no deal. The step is written back into the deal, where
    // ChosenAmount later finds it.
    tChoices choices = ListChoices(proposal, 1000, 50, kNotActive);
    std::vector<int32> expected = {-1};
    for (int32 value : Range(100, 1000, 100))
        expected.push_back(value);
    EXPECT_EQ(Amounts(choices), expected);
    EXPECT_EQ(choices.entries[0].kind, tEntryKind::kNoDeal);
    EXPECT_EQ(choices.selection, 0);
    EXPECT_EQ(proposal.incAmount, 100);
    tDealSteps coarse{0, 0, 0, false};
    // Here the smallest step of 250 is larger than the tenth: 250, 500, 750 and 1000 with the
    // entry for no deal make 5.
    EXPECT_EQ(ListChoices(coarse, 1000, 250, kNotActive).entries.size(), 5u);

    // An active deal: its own steps up to its amount, then tenths.
    tDealSteps active{300, 100, 0, false};
    // The first part runs by the deal's own step of 100 up to its 300, the second by a tenth of
    // 20000. The present amount is the third step, hence selection 3, and the second step is
    // stored in incAmount2.
    choices = ListChoices(active, 20000, 0, kActive);
    expected = {-1, 100, 200, 300};
    for (int32 value : Range(2000, 20000, 2000))
        expected.push_back(value);
    EXPECT_EQ(Amounts(choices), expected);
    EXPECT_EQ(choices.entries[0].kind, tEntryKind::kEndDeal);
    EXPECT_EQ(choices.selection, 3);
    EXPECT_EQ(active.incAmount2, 2000);

    // Index 0 ends the deal, 1 to 3 are 100 to 300, 4 is 2000 and 5 is 4000. Choosing from the
    // second part makes its step the deal's own, so the next list has a single run of tenths with
    // 4000 at index 2. ChosenAmount relies on the steps ListChoices stored just before.
    active.amount = ChosenAmount(active, 5);
    EXPECT_EQ(active.amount, 4000);
    EXPECT_EQ(active.incAmount, 2000);
    choices = ListChoices(active, 20000, 0, kActive);
    expected = {-1};
    for (int32 value : Range(2000, 20000, 2000))
        expected.push_back(value);
    EXPECT_EQ(Amounts(choices), expected);
    EXPECT_EQ(choices.selection, 2);
    EXPECT_EQ(ChosenAmount(active, 3), 6000);
}

TEST(DealAmounts, FixedBlockedAndDegenerateDealsGiveShortListsWithoutDividingByZero)
{
    // The fields are amount, step, second step and whether the amount is fixed. A fixed deal can
    // only be kept at 700 or ended, whatever the largest amount is.
    tDealSteps fixed{700, 100, 0, true};
    tChoices choices = ListChoices(fixed, 20000, 0, kActive);
    EXPECT_EQ(Amounts(choices), (std::vector<int32>{-1, 700}));
    EXPECT_EQ(choices.selection, 1);

    tDealSteps blocked{0, 0, 0, false};
    choices = ListChoices(blocked, 20000, 0, kBlocked);
    ASSERT_EQ(choices.entries.size(), 1u);
    EXPECT_EQ(choices.entries[0].kind, tEntryKind::kUnchangeable);
    EXPECT_FALSE(choices.enabled);

    // An amount equal to its step and a largest amount below 10: nothing to
    // choose between.
    tDealSteps small{5, 5, 0, false};
    choices = ListChoices(small, 9, 0, kActive);
    EXPECT_FALSE(choices.enabled);

    struct Case
    {
        tDealSteps deal;
        int64 maximum;
        int32 smallest;
        tRowState state;
    };
    // Extreme inputs: a tenth of 5 rounds to 0, which would divide by zero as a step; two billion
    // in steps of 1 would make an endless list; and negative amounts, steps and limits must still
    // give a selection of 0 or more.
    const Case cases[] = {
        {{0, 0, 0, false}, 5, 0, kNotActive},
        {{0, 0, 0, false}, 0, 0, kActive},
        {{2000000000, 1, 0, false}, 2147483647, 0, kActive},
        {{-50, -7, 3, false}, -3, -9, kActive},
        {{0, 1, 0, false}, 2147483647, 1, kActive},
        {{0, 0, 0, true}, 100, 0, kActive},
    };
    for (const Case& one : cases)
    {
        tDealSteps deal = one.deal;
        choices = ListChoices(deal, one.maximum, one.smallest, one.state);
        EXPECT_LE(choices.entries.size(), kMostEntries);
        EXPECT_GE(choices.selection, 0);
        // The indices run past the end of most of these lists on purpose. Each call works on a
        // copy because ChosenAmount may change the steps; what it returns does not matter here,
        // only that it returns.
        for (int32 index = 1; index < 20; ++index)
        {
            tDealSteps chosen = deal;
            ChosenAmount(chosen, index);
        }
    }
    // Without a first step no index can be turned into an amount, so the answer is 0, even when
    // there is a second step as in the next case.
    tDealSteps noSteps{300, 0, 0, false};
    EXPECT_EQ(ChosenAmount(noSteps, 4), 0);
    tDealSteps secondOnly{300, 0, 2000, false};
    EXPECT_EQ(ChosenAmount(secondOnly, 4), 0);
    // In steps of 1, the entry with index 2147483647 is exactly the deal's amount and the largest
    // int32. One more in a 32 bit sum would overflow.
    tDealSteps huge{2147483647, 1, 2147483647, false};
    EXPECT_EQ(ChosenAmount(huge, 2147483647), 2147483647);
}

TEST_F(NeighborDealWindow, OpeningProposesLocksTheDealPassAndListsIncomeBeforeCost)
{
    cWindowDeal& sale = deals.Add(tDeal::kSellPower, 300, 100, tDeal::kActive);
    cWindowDeal& offer = deals.Add(tDeal::kBuyWater, 0, 0, tDeal::kProposed, 8);
    mDialog = Open(SB::kNeighborDealKind, 1);
    ASSERT_TRUE(mDialog->IsInitialised());
    EXPECT_EQ(deals.mnProposals, 1);
    EXPECT_TRUE(deals.mbDisabled);
    EXPECT_EQ(mDialog->GetRowCount(false), 2u);
    EXPECT_EQ(mDialog->GetRowCount(true), 2u);
    // On opening, the present amount and step are saved as the last ones; restoring the deals
    // later relies on these copies.
    EXPECT_EQ(sale.mLast, 300);
    EXPECT_EQ(sale.mLastInc, 100);
    // Slot 0 is the power heading, slot 1 the sale, slot 2 the water
    // heading of the second section, slot 3 the offer.
    EXPECT_FALSE(Shown(Window(), SB::kComboBase + 0));
    // The sale has 14 entries: ending it, its own 100, 200 and 300, and ten tenths of 20000. The
    // offer has no steps of its own and so only 11.
    EXPECT_EQ(EntryCount(1), 14);
    EXPECT_EQ(Combo(1)->GetSelection(), 3);
    EXPECT_EQ(EntryCount(3), 11);
    EXPECT_EQ(Combo(3)->GetSelection(), 0);
    // Monthly amounts in the yearly dialog too: heading, row and total.
    const uint32 heading = SB::kFirstTextID + 2;
    // Each slot has three texts in a row and the third is its amount, so a slot's amount has the
    // ID kFirstTextID + 2 + 3 * slot + 2. The section's total follows after the texts of its two
    // rows.
    EXPECT_EQ(Amount(heading + 2), Money(300));
    EXPECT_EQ(Amount(heading + 3 + 2), Money(300));
    EXPECT_EQ(Amount(SB::kFirstTextID + 2 + 3 * 2 + 1), Money(300));

    // Kept with 103: the offer was never taken and ends with the dialog.
    Click(*mDialog, SB::kKeepButton);
    mDialog->DestroySubBudgetWindow();
    EXPECT_TRUE(offer.mFlags & tDeal::kCancelled);
    EXPECT_TRUE(sale.mFlags & tDeal::kActive);
    // Closing must undo the lock taken on opening, or the deal pass would stay off, and it marks
    // the deals dirty once.
    EXPECT_FALSE(deals.mbDisabled);
    EXPECT_EQ(deals.mnDirtyMarks, 1);
}

TEST_F(NeighborDealWindow, EndingADealShowsNothingAndRestoreBringsBackOnlyWhatWasActive)
{
    cWindowDeal& sale = deals.Add(tDeal::kSellPower, 300, 100, tDeal::kActive);
    cWindowDeal& offer = deals.Add(tDeal::kSellPower, 0, 0, tDeal::kProposed, 8);
    // Ended in an earlier session: its last amount must not revive it.
    cWindowDeal& old = deals.Add(tDeal::kSellPower, 0, 0, tDeal::kCancelled | tDeal::kProposed, 9);
    // Restoring must go by whether a deal was active when the window opened and not by a last
    // amount above zero.
    old.mLast = 500;
    mDialog = Open(SB::kNeighborDealKind);
    const uint32 headingAmount = SB::kFirstTextID + 2 + 2;
    const uint32 saleAmount = headingAmount + 3;

    // Entry 0 ends the sale. Besides the cancelled bit it now has the proposed bit, which it did
    // not have before; the window sets that so the player can start the deal again.
    Choose(1, 0);
    EXPECT_EQ(sale.mFlags & (tDeal::kActive | tDeal::kCancelled | tDeal::kProposed),
              tDeal::kCancelled | tDeal::kProposed);
    EXPECT_EQ(Amount(saleAmount), Money(0));
    EXPECT_EQ(Amount(headingAmount), Money(0));
    EXPECT_EQ(Combo(1)->GetSelection(), 0);

    Choose(2, 2); // the offer starts at 4000, its second entry
    EXPECT_TRUE(offer.mFlags & tDeal::kActive);
    EXPECT_EQ(offer.mAmount, 4000);
    // The heading sums its section's active deals: nothing from the ended sale and 4000 from the
    // offer.
    EXPECT_EQ(Amount(headingAmount), Money(4000));

    Click(*mDialog, SB::kRestoreDealsButton);
    mDialog->DestroySubBudgetWindow();
    // The sale returns with the amount and step it had on opening, while the offer, started only
    // in this session, is ended again.
    EXPECT_TRUE(sale.mFlags & tDeal::kActive);
    EXPECT_EQ(sale.mAmount, 300);
    EXPECT_EQ(sale.mInc, 100);
    EXPECT_FALSE(offer.mFlags & tDeal::kActive);
    EXPECT_FALSE(old.mFlags & tDeal::kActive);
}

TEST_F(NeighborDealWindow, AStartedProposalKeptWithTheKeepButtonStaysActive)
{
    cWindowDeal& offer = deals.Add(tDeal::kBuyGarbageDisposal, 0, 0, tDeal::kProposed);
    // Tenths of 1000 are 100, so the third entry chosen below starts the offer at 300.
    deals.mMaximum = 1000;
    mDialog = Open(SB::kNeighborDealKind);
    Choose(1, 3);
    EXPECT_EQ(offer.mAmount, 300);
    Click(*mDialog, SB::kKeepButton);
    mDialog->DestroySubBudgetWindow();
    // Closing ends only proposals nobody took; this one lost its proposed bit when it became
    // active.
    EXPECT_TRUE(offer.mFlags & tDeal::kActive);
    EXPECT_FALSE(offer.mFlags & tDeal::kCancelled);
}

TEST_F(NeighborDealWindow, ANeighbourWithAnActiveDealOfTheOppositeTypeCannotTakeAnother)
{
    // Both deals have serial 5 and so the same neighbour, who cannot sell power to the city and
    // buy it from the city at once.
    deals.Add(tDeal::kBuyPower, 200, 100, tDeal::kActive, 5);
    cWindowDeal& offer = deals.Add(tDeal::kSellPower, 0, 0, tDeal::kProposed, 5);
    mDialog = Open(SB::kNeighborDealKind);
    // The sale is the first section's deal row.
    EXPECT_EQ(EntryCount(1), 1);
    EXPECT_FALSE(Combo(1)->AsIHBWin()->GetFlag(cIHBWin::Enabled));
    // Choosing in the blocked row must not reach the deal, so its flags stay exactly as they were
    // added.
    Choose(1, 0);
    EXPECT_EQ(offer.mFlags, tDeal::kProposed);
}

TEST_F(NeighborDealWindow, TenRowsScrollByTwoAndClearTheLastSlot)
{
    // Nine sales of 100 to 900 and their heading make ten rows, one more than there are slots, so
    // the button for scrolling down appears.
    for (uint32 serial = 1; serial <= 9; ++serial)
        deals.Add(tDeal::kSellWater, int32(100 * serial), 100, tDeal::kActive, serial);
    mDialog = Open(SB::kNeighborDealKind);
    EXPECT_EQ(mDialog->GetRowCount(false), 10u);
    EXPECT_TRUE(Shown(Window(), SB::kFirstDown));
    const auto rowAmount = [&](uint32 slot) { return Amount(SB::kFirstTextID + 2 + 3 * slot + 2); };
    EXPECT_EQ(rowAmount(1), Money(100));

    Click(*mDialog, SB::kFirstDown);
    // Moving by two rows puts the second sale in slot 0 and the ninth, 900, in slot 7. Nothing is
    // left for slot 8, whose text and combo box must be cleared and not keep the old row.
    EXPECT_EQ(rowAmount(0), Money(200)); // the heading scrolled away
    EXPECT_EQ(rowAmount(7), Money(900));
    EXPECT_EQ(rowAmount(8), "");
    EXPECT_FALSE(Shown(Window(), SB::kComboBase + 8));
    EXPECT_TRUE(Shown(Window(), SB::kComboBase + 0));
    // Choices in view reach the deal shown in the slot.
    Choose(0, 1);
    // Slot 0 now stands for the second sale, whose first entry is its step of 100, so it falls
    // from 200 to 100. A slot still tied to its row from before the scroll would have missed it.
    EXPECT_EQ(deals.mDeals[1].mAmount, 100);

    Click(*mDialog, SB::kFirstUp);
    // Back at the top the heading is in slot 0 again and shows the lowered sum, 4500 - 100 = 4400.
    EXPECT_EQ(rowAmount(0), Money(deals.Total(false)));
    EXPECT_TRUE(Shown(Window(), SB::kComboBase + 8));
}

TEST_F(NeighborDealWindow, NoDealsShowTheEmptyWindowAndStillFreeTheDealPass)
{
    mDialog = Open(SB::kNeighborDealKind);
    ASSERT_TRUE(mDialog->IsInitialised());
    ASSERT_NE(mDialog->GetPopup(), nullptr);
    // The deal pass is locked even when there is nothing to show, so closing the empty window has
    // to unlock it too.
    EXPECT_TRUE(deals.mbDisabled);
    mDialog->DestroySubBudgetWindow();
    EXPECT_FALSE(deals.mbDisabled);
}
} // namespace nDealWindowTest
