/*
 * Opens the budget window on made-up ordinances and checks its rows, totals, scrolling and popups.
 * A test fills `ordinances`, opens the window, works its boxes and buttons by control ID, and
 * reads the captions back from text IDs counted up from SB::kFirstTextID. The window reaches the
 * fake simulator through WL::spOrdinanceSim, which is set for the length of a test. Switching an
 * ordinance is only written down in mSwitches and changes no ordinance, so a window opened again
 * starts from the same state.
 */
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMSim/Ordinances/cIVQMOrdinance.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMUI/tests/BudgetTestBed.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace
{
using SB = cVQMSubBudgetWindow;
// IDs start well above the slot numbers, so an index passed by mistake where an ID belongs finds
// no ordinance.
constexpr uint32 kFirstID = 0x100;
constexpr int32 kBoxSide = 14;

// An ordinance that answers from mMonthly, mName and mChance and gives a constant for the rest.
// Whether it is enacted is kept in mOn, which cBudgetOrdinances::IsOrdinanceOn reads; IsOn here
// answers false whatever mOn holds.
class cBudgetOrdinance : public cUncounted<cIVQMOrdinance>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetID() override { return 0; }
    uint32 GetYearFirstAvailable() override { return 0; }
    int64 GetEnactmentIncome() override { return 0; }
    int64 GetRetracmentIncome() override { return 0; }
    int64 GetMonthlyConstantIncome() override { return 0; }
    float GetMonthlyIncomeFactor() override { return 0.0f; }
    uint32 GetAdvisorID() override { return 0; }
    cIKZPropertyHolder* GetMiscProperties() override { return nullptr; }
    bool IsAvailable() override { return false; }
    bool IsOn() override { return false; }
    bool IsEnabled() override { return false; }
    int64 GetMonthlyAdjustedIncome() override { return 0; }
    bool CheckConditions() override { return false; }
    bool Simulate() override { return false; }
    bool SetAvailable(bool) override { return false; }
    bool SetOn(bool) override { return false; }
    void SetEnabled(bool) override {}
    void ForceAvailable(bool) override {}
    void ForceOn(bool) override {}
    void ForceMonthlyAdjustedIncome(int64) override {}
    const VQMPercentage& GetChanceAvailability() override { return mChance; }
    int64 GetCurrentMonthlyIncome() override { return mMonthly; }
    cJXString GetName() override { return cJXString(mName.c_str()); }
    cJXString GetDescription() override { return cJXString("what it does"); }
    // The sign alone decides the section: 100 is income, -40 is an expense, and 0 counts as an
    // expense too.
    bool IsIncomeOrdinance() override { return mMonthly > 0; }
    int64 mMonthly = 0;
    std::string mName;
    bool mOn = false;
    VQMPercentage mChance;
};

// Available ordinances under ascending IDs; records every switch.
class cBudgetOrdinances : public cUncounted<cIVQMOrdinanceSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool AddOrdinance(cIVQMOrdinance*) override { return false; }
    bool RemoveOrdinance(cIVQMOrdinance*) override { return false; }
    bool IsOrdinanceAvailable(uint32) override { return false; }
    bool IsOrdinanceAvailableButOff(uint32) override { return false; }
    bool SetOrdinanceAvailable(uint32, bool) override { return false; }
    uint32 GetOrdinanceOnCount() override { return 0; }
    // Sets the caller's count to zero and returns that zero, leaving the array unwritten.
    uint32 GetOrdinanceOnArray(uint32*, uint32& count) override { return count = 0; }
    bool IsOrdinanceEnabled(uint32) override { return false; }
    bool SetOrdinanceEnabled(uint32, bool) override { return false; }
    uint32 GetOrdinanceIDArray(uint32*, uint32& count) override { return count = 0; }
    uint32 GetOrdinanceIDByName(const cIHBString&) override { return 0; }
    cIVQMOrdinance* GetOrdinanceByName(const cIHBString&) override { return nullptr; }
    int64 GetOrdinanceMonthlyExpense() override { return 0; }
    int64 GetOrdinanceMonthlyIncome() override { return 0; }
    int32 GetCumulativeOffset(uint32, uint32) override { return 0; }
    float GetCumulativeFactor(uint32, uint32) override { return 1.0f; }
    // The ordinance's place in the order of adding fixes its ID: the first gets 0x100, the second
    // 0x101.
    cBudgetOrdinance& Add(int64 monthly, bool on, std::string name = "ordinance")
    {
        cBudgetOrdinance& made = mOrdinances.emplace_back();
        made.mMonthly = monthly;
        made.mOn = on;
        made.mName = std::move(name);
        return made;
    }
    uint32 GetOrdinanceAvailableCount() override { return uint32(mOrdinances.size()); }
    // On entry count is the room in ids, on return the number written; the result is the full
    // number available. With 12 ordinances and room for 5, it writes 0x100 to 0x104, leaves count
    // at 5 and returns 12.
    uint32 GetOrdinanceAvailableArray(uint32* ids, uint32& count) override
    {
        count = std::min(count, uint32(mOrdinances.size()));
        for (uint32 index = 0; index < count; ++index)
            ids[index] = kFirstID + index;
        return uint32(mOrdinances.size());
    }
    cIVQMOrdinance* GetOrdinanceByID(uint32 id) override
    {
        // The subtraction is unsigned, so one comparison covers both ends: ID 0xFF wraps round to
        // 0xFFFFFFFF and is refused like an ID past the last ordinance.
        return id - kFirstID < mOrdinances.size() ? &mOrdinances[id - kFirstID] : nullptr;
    }
    // The lookup comes first because it bounds the index used after it.
    bool IsOrdinanceOn(uint32 id) override { return GetOrdinanceByID(id) && mOrdinances[id - kFirstID].mOn; }
    // Keeps the request and leaves mOn as it was, so tests compare the list of switches in the
    // order they were asked for. An unknown ID is recorded and answered with true as well.
    bool SetOrdinanceOn(uint32 id, bool on) override
    {
        mSwitches.emplace_back(id, on);
        return true;
    }
    // A deque, because adding at its end leaves references to earlier elements valid; a vector
    // could move them and spoil what Add and GetOrdinanceByID handed out. Clearing it ends them
    // all.
    std::deque<cBudgetOrdinance> mOrdinances;
    std::vector<std::pair<uint32, bool>> mSwitches;
};

struct OrdinanceWindow : BudgetTestBed
{
    void SetUp() override
    {
        BudgetTestBed::SetUp();
        WL::spOrdinanceSim = &ordinances;
        // The tick box's strip: on and off looks of four states.
        AddPicture(0x144161EA, 8 * kBoxSide, kBoxSide);
    }
    void TearDown() override
    {
        // The base is torn down while the simulator pointer is still set, so whatever it closes
        // can still ask for ordinances.
        BudgetTestBed::TearDown();
        WL::spOrdinanceSim = nullptr;
    }
    // The box of the slot ticked or unticked as the player's click leaves it.
    void Tick(SB& dialog, uint32 slot, bool checked)
    {
        cIHBWinBtn* box = nullptr;
        // The lookup hands back a counted reference, which the Release below gives up. A failed
        // ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Window()->GetChildAsRecursive(SB::kOrdinanceBoxBase + slot, cIHBWinBtn::kIID,
                                                  reinterpret_cast<void**>(&box)));
        // Set before Click, so that the dialog already finds the box's new state when it hears of
        // the click.
        box->SetChecked(checked);
        box->Release();
        Click(dialog, SB::kOrdinanceBoxBase + slot);
    }
    static std::string Money(int64 amount)
    {
        cJXString text;
        VQMMakeMoneyString(amount, text);
        return text.ToChar();
    }
    // The player's click on a slot's tick box as the mouse delivers it,
    // down and up through the window manager in the middle of its picture.
    void ClickBoxWithTheMouse(uint32 slot)
    {
        cIHBWin* box = Window()->GetChildWindowFromIDRecursive(SB::kOrdinanceBoxBase + slot);
        ASSERT_NE(box, nullptr);
        // The middle of the 14 pixel box, (7, 7) in its own coordinates, which the next call turns
        // into screen coordinates in place.
        int32 x = kBoxSide / 2, y = kBoxSide / 2;
        box->WindowToScreenCoordinates(x, y);
        for (uint32 type : {cHBMessage::MouseDownL, cHBMessage::MouseUpL})
        {
            cHBMessage click = cHBMessage::Mouse(type, x, y, 0);
            windows->ProcessMouseMessage(click);
        }
        Deliver();
    }
    // The first section's texts: headings, then name and amount per row,
    // then the total row.
    std::string IncomeAmount(uint32 slot)
    {
        // Two headings, then two texts per slot with the amount second: slot 0 reads kFirstTextID
        // + 3, slot 8 reads kFirstTextID + 19. The slot is the row on screen, not the ordinance's
        // index.
        return Caption(Background(), SB::kFirstTextID + 2 + 2 * slot + 1);
    }
    std::string IncomeTotal(uint32 rows)
    {
        // The total row follows the rows, so rows must be the number on screen: 1 gives
        // kFirstTextID + 5, and 12 ordinances shown in nine rows still need 9, which gives
        // kFirstTextID + 21.
        return Caption(Background(), SB::kFirstTextID + 2 + 2 * rows + 1);
    }
    cIHBWin* Background() { return mDialog->GetBackground(); }

    cBudgetOrdinances ordinances;
    // Declared after ordinances and so destroyed before it: the window's reference goes while the
    // fake still exists.
    cJXAutoRefCount<SB> mDialog;
};
} // namespace

TEST_F(OrdinanceWindow, TickingAnIncomeOrdinanceShowsItsAmountInTheTotalButRestoreLeavesItOff)
{
    ordinances.Add(100, false);
    ordinances.Add(-40, true);
    for (uint32 period : {0u, 1u})
    {
        SCOPED_TRACE(period);
        // Period 1 shows a year, so the monthly 100 reads 1200 there and the cost of 40 reads 480.
        const int64 months = period ? 12 : 1;
        mDialog = Open(SB::kOrdinanceKind, period);
        ASSERT_TRUE(mDialog->IsInitialised());
        EXPECT_EQ(IncomeAmount(0), "");
        EXPECT_EQ(IncomeTotal(1), Money(0));
        Tick(*mDialog, 0, true);
        EXPECT_TRUE(mDialog->IsOrdinancePending(0));
        EXPECT_EQ(IncomeAmount(0), Money(100 * months));
        EXPECT_EQ(IncomeTotal(1), Money(100 * months));
        // The expense section follows the income one: its enacted cost shows
        // as a positive amount.
        const uint32 expenseFirst = SB::kFirstTextID + 2 + 2 + 2;
        // With one income row the second section starts at kFirstTextID + 6, after two headings,
        // two row texts and two total texts; its first amount is thus kFirstTextID + 9.
        EXPECT_EQ(Caption(Background(), expenseFirst + 2 + 1), Money(40 * months));
        Click(*mDialog, SB::kRestoreButton);
        // Checked in both rounds on the same list, so a switch made in the first would still fail
        // the second.
        EXPECT_TRUE(ordinances.mSwitches.empty());
        Deliver();
    }
}

TEST_F(OrdinanceWindow, ThePlayersClicksTickAndUntickABoxAndApplyEnactsWhatIsTicked)
{
    ordinances.Add(100, false);
    mDialog = Open(SB::kOrdinanceKind);
    ClickBoxWithTheMouse(0);
    EXPECT_TRUE(mDialog->IsOrdinancePending(0)) << "the click did not tick the box";
    EXPECT_EQ(IncomeTotal(1), Money(100));
    ClickBoxWithTheMouse(0);
    EXPECT_FALSE(mDialog->IsOrdinancePending(0));
    EXPECT_EQ(IncomeTotal(1), Money(0));
    ClickBoxWithTheMouse(0);
    Click(*mDialog, SB::kApplyOrdinancesButton);
    // Three clicks end in one switch: what counts at Apply is the difference from the enacted
    // state, not the clicks on the way.
    const std::vector<std::pair<uint32, bool>> expected = {{kFirstID, true}};
    EXPECT_EQ(ordinances.mSwitches, expected);
}

TEST_F(OrdinanceWindow, ApplyRepealsAnUntickedOrdinanceAndLeavesOneTickedAndUntickedAlone)
{
    ordinances.Add(-40, true);
    ordinances.Add(-10, false);
    ordinances.Add(-25, true);
    mDialog = Open(SB::kOrdinanceKind);
    Tick(*mDialog, 0, false);
    Tick(*mDialog, 1, true);
    Tick(*mDialog, 1, false);
    // There is no income ordinance here, so the expense rows take the first text IDs.
    EXPECT_EQ(Caption(Background(), SB::kFirstTextID + 2 + 1), ""); // the first row's amount, now off
    // Only the third ordinance is left on; its -25 counts as a positive 25 among expenses.
    EXPECT_EQ(mDialog->GetRunningTotal(), 25);
    Click(*mDialog, SB::kApplyOrdinancesButton);
    // The second ordinance ended where it began and the third was never touched, so neither is
    // switched.
    const std::vector<std::pair<uint32, bool>> expected = {{kFirstID, false}};
    EXPECT_EQ(ordinances.mSwitches, expected);
}

TEST_F(OrdinanceWindow, TwelveIncomeOrdinancesShowNineRowsAndTotalThoseOutOfView)
{
    // Amounts run from 10 to 120, and only the last three, 100, 110 and 120, are on. They lie
    // below the nine visible rows, so a total summed over those rows would be 0 instead of 330.
    for (int64 index = 0; index < 12; ++index)
        ordinances.Add(10 * (index + 1), index >= 9);
    mDialog = Open(SB::kOrdinanceKind);
    EXPECT_EQ(mDialog->GetRowCount(false), 12u);
    EXPECT_TRUE(Shown(Window(), SB::kFirstDown));
    EXPECT_FALSE(Shown(Window(), SB::kFirstUp));
    EXPECT_EQ(IncomeTotal(9), Money(100 + 110 + 120));
    Tick(*mDialog, 0, true);
    EXPECT_EQ(IncomeTotal(9), Money(10 + 100 + 110 + 120));

    Click(*mDialog, SB::kFirstDown);
    // One click moves two rows: slot 0 now shows index 2 and slot 8 shows index 10, the enacted
    // 110.
    EXPECT_EQ(mDialog->GetScrollOffset(false), 2u);
    EXPECT_EQ(IncomeAmount(0), ""); // the third ordinance, off
    EXPECT_EQ(IncomeAmount(8), Money(110));
    // The first ordinance's pending state survives scrolling; a tick in view
    // reaches the ordinance shown in the slot.
    Tick(*mDialog, 0, true);
    // IsOrdinancePending takes the ordinance's index, not the slot: ticking slot 0 at offset 2
    // marks ordinance 2.
    EXPECT_TRUE(mDialog->IsOrdinancePending(0));
    EXPECT_TRUE(mDialog->IsOrdinancePending(2));
    EXPECT_EQ(IncomeTotal(9), Money(10 + 30 + 100 + 110 + 120));
}

TEST_F(OrdinanceWindow, NineOrdinancesNeedNoScrollingAndNoneGiveTheEmptyWindow)
{
    for (int index = 0; index < 9; ++index)
        ordinances.Add(-5, false);
    mDialog = Open(SB::kOrdinanceKind);
    // All nine are expenses, so the second section's scroll buttons are the ones to look at.
    for (uint32 id : {SB::kSecondUp, SB::kSecondDown})
        EXPECT_FALSE(Shown(Window(), id));
    EXPECT_EQ(mDialog->GetPopup(), nullptr);

    ordinances.mOrdinances.clear();
    cJXAutoRefCount<SB> empty = Open(SB::kOrdinanceKind);
    ASSERT_TRUE(empty->IsInitialised());
    ASSERT_NE(empty->GetPopup(), nullptr);
    EXPECT_TRUE(empty->GetPopup()->GetChildWindowFromIDRecursive(SB::kEmptyCloseBox));
}

TEST_F(OrdinanceWindow, InformationPopupOfTheLastRowEndsAtTheWindowsBottomAndClosesWithItsBox)
{
    for (int index = 0; index < 9; ++index)
        ordinances.Add(5, false, "row " + std::to_string(index));
    mDialog = Open(SB::kOrdinanceKind);
    Click(*mDialog, SB::kOrdinanceInfoBase + 8);
    cIHBWin* popup = mDialog->GetPopup();
    ASSERT_NE(popup, nullptr);
    // Top and height add up to the window's height, so the popup of the lowest row ends flush with
    // the edge; the next two checks give it a margin of 30 on either side.
    EXPECT_EQ(popup->GetT() + popup->GetH(), Window()->GetH());
    EXPECT_EQ(popup->GetL(), 30);
    EXPECT_EQ(popup->GetW(), Window()->GetW() - 60);
    EXPECT_EQ(Caption(popup, SB::kPopupTitleID), "row 8");

    Click(*mDialog, SB::kOrdinanceInfoBase + 0);
    // Fetched again because the window has one popup at a time and row 0's has taken the place of
    // row 8's.
    popup = mDialog->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Caption(popup, SB::kPopupTitleID), "row 0");
    EXPECT_LT(popup->GetT() + popup->GetH(), Window()->GetH());
    Click(*mDialog, SB::kPopupCloseBox);
    EXPECT_EQ(mDialog->GetPopup(), nullptr);
}
