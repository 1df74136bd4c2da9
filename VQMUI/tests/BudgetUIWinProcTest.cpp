#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMBudgetUIWinProc.h"
#include "VQMUI/tests/BudgetTestBed.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using BW = cVQMBudgetUIWinProc;
constexpr uint32 kFundsText = 0xAA3AC100;
constexpr uint32 kFundsCaption = 0xAA3AC107;
constexpr uint32 kBalanceText = 0xAA3AC103;
constexpr uint32 kBalanceCaption = 0xAA3AC104;
constexpr uint32 kIncomeText = 0xAA3AC101;
constexpr uint32 kFireRow = 0xAA3AC125; // expenses of group 0x4A357B40
constexpr uint32 kOtherRow = 0xAA3AC129;

// The budget layout: both panels with their texts, buttons and toggles, and
// the taxes dialog with twelve spinners (0 to 200 tenths), edits and texts.
class cBudgetLayout : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        if (key.instance != BW::kLayoutInstance || !parent)
            return false;
        cJXAutoRefCount<cHBWinGen> compact = Panel(parent, BW::kCompactPanel);
        cJXAutoRefCount<cHBWinGen> expanded = Panel(parent, BW::kExpandedPanel);
        cJXAutoRefCount<cHBWinGen> taxes = Panel(parent, BW::kTaxesDialog);
        for (uint32 text = 0xAA3AC100; text <= 0xAA3AC10D; ++text)
            Add(text <= 0xAA3AC107 ? compact : expanded, new cHBWinText, text);
        for (uint32 text = 0xAA3AC10E; text <= 0xAA3AC12A; ++text)
            Add(expanded, new cHBWinText, text);
        for (uint32 button = 0; button < 16; ++button)
            Add(compact, new cHBWinBtn, BW::kRowButtons + button);
        for (uint32 button : {BW::kExpandButton, BW::kMonthlyButtons[0], BW::kYearlyButtons[0]})
            Add(compact, new cHBWinBtn, button);
        for (uint32 button : {BW::kCollapseButton, BW::kMonthlyButtons[1], BW::kYearlyButtons[1]})
            Add(expanded, new cHBWinBtn, button);
        for (uint32 type = 0; type < BW::kTaxTypes; ++type)
        {
            cJXAutoRefCount<cHBWinSpinner> spinner(new cHBWinSpinner);
            spinner->SetMinMax(0, 200);
            Add(taxes, spinner, BW::kTaxSpinners + type);
            cJXAutoRefCount<cIHBWin> edit;
            if (cIHBCOM* registry = ZADID())
                registry->GetClassObject(cIHBWinTextEdit::kCLSID, cIHBWin::kIID, edit.AsPPVoidParam());
            if (edit)
                Add(taxes, edit, BW::kTaxEdits + type);
            Add(taxes, new cHBWinText, BW::kTaxIncomes + type);
        }
        for (uint32 text = 0; text < 3; ++text)
            Add(taxes, new cHBWinText, BW::kTaxGroupIncomes + text);
        AddLoanDialog(Panel(parent, BW::kLoanDialog));
        return compact->QueryInterface(iid, out);
    }

private:
    static void AddLoanDialog(cIHBWin* loans)
    {
        for (uint32 column :
             {BW::kLoanTermTexts, BW::kLoanAmountTexts, BW::kLoanBalanceTexts, BW::kLoanPaymentTexts})
            for (uint32 row = 0; row < BW::kLoanRows; ++row)
                Add(loans, new cHBWinText, column + row);
        for (uint32 text :
             {BW::kLoanPaymentCaption, BW::kLoanTotalPayments, BW::kLoanBorrowingLimit,
              BW::kLoanTotalBorrowed, BW::kLoanNewTerm, BW::kLoanSelectedAmount, BW::kLoanSelectedPayment})
            Add(loans, new cHBWinText, text);
        for (uint32 button : {BW::kLoanTake, BW::kLoanUp, BW::kLoanDown, BW::kLoanClose})
            Add(loans, new cHBWinBtn, button);
        Add(loans, new cHBWinSpinner, BW::kLoanSpinner);
    }
    static cJXAutoRefCount<cHBWinGen> Panel(cIHBWin* parent, uint32 id)
    {
        cJXAutoRefCount<cHBWinGen> panel(new cHBWinGen);
        panel->SetID(id);
        panel->SetArea(0, 0, 300, 200);
        parent->ChildAdd(panel);
        return panel;
    }
    static void Add(cIHBWin* parent, cIHBWin* child, uint32 id)
    {
        cJXAutoRefCount<cIHBWin> held(child);
        child->SetID(id);
        parent->ChildAdd(child);
    }
};

struct BudgetUIWinProc : BudgetTestBed
{
    void SetUp() override
    {
        BudgetTestBed::SetUp();
        ASSERT_TRUE(framework.Start(layouts));
        panel = new BW(parent);
        ASSERT_NE(panel->GetBudgetWindow(), nullptr);
        panel->Init();
    }
    void TearDown() override
    {
        panel->Shutdown();
        panel = nullptr;
        BudgetTestBed::TearDown();
    }
    cIHBWin* Root() { return parent; }
    uint32 Colour(uint32 id)
    {
        cIHBWinText* text = nullptr;
        if (!parent->GetChildAsRecursive(id, cIHBWinText::kIID, reinterpret_cast<void**>(&text)))
            return 0;
        unsigned colour = 0;
        text->GetTextColor(cIHBWinText::TextColor, colour);
        text->Release();
        return colour & 0xFFFFFF;
    }
    std::string Money(int64 amount)
    {
        cJXString text;
        VQMMakeMoneyString(amount, text);
        return text.ToChar();
    }
    void Command(uint32 id)
    {
        cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, id, 0};
        panel->DoWinProcMessage(panel->GetBudgetWindow(), message);
    }
    void Post(uint32 type)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        panel->DoMessage(message);
    }
    cIHBWinTextEdit* Edit(uint32 type)
    {
        cIHBWinTextEdit* edit = nullptr;
        parent->GetChildAsRecursive(BW::kTaxEdits + type, cIHBWinTextEdit::kIID,
                                    reinterpret_cast<void**>(&edit));
        if (edit)
            edit->Release(); // the dialog keeps it
        return edit;
    }
    // The edit's text typed in, then the focus taken from it.
    void Type(uint32 type, const char* text)
    {
        cIHBWinTextEdit* edit = Edit(type);
        ASSERT_NE(edit, nullptr);
        edit->SetText(cJXString(text), false);
        cHBMessage lost{cIHBWinTextEdit::kNotifyLostFocus, uint64(uintptr_t(edit)), 0, 0};
        panel->DoWinProcMessage(panel->GetBudgetWindow(), lost);
    }

    cJXAutoRefCount<cNullUIScripts> layouts{new cBudgetLayout};
    cJXAutoRefCount<BW> panel;
};
} // namespace

TEST_F(BudgetUIWinProc, AlarmColoursFollowFundsAndBalanceMonthlyAndStayForTheYear)
{
    budget.mFunds = -1;
    budget.mIncome = 10;
    budget.mExpense = 5;
    panel->ShowWindow();
    EXPECT_EQ(Colour(kFundsText), 0x770000u);
    EXPECT_EQ(Colour(kFundsCaption), 0x770000u);
    EXPECT_EQ(Colour(kBalanceText), 0x445566u); // -1 + 10 is not below 5

    budget.mFunds = 2;
    budget.mIncome = 1;
    budget.mExpense = 4;
    panel->UpdateBalanceSheetInfo();
    EXPECT_EQ(Colour(kFundsText), 0x445566u);
    EXPECT_EQ(Colour(kBalanceText), 0x770000u);
    EXPECT_EQ(Colour(kBalanceCaption), 0x770000u);
    const std::string caption = Caption(Root(), kBalanceCaption);

    budget.mFunds = -100;
    Command(BW::kYearlyButtons[0]);
    EXPECT_EQ(panel->GetPeriod(), 1u);
    EXPECT_EQ(Caption(Root(), kIncomeText), Money(12));
    EXPECT_EQ(Colour(kFundsText), 0x445566u); // the year changes no colour
    EXPECT_EQ(Caption(Root(), kBalanceCaption), caption);
}

// The funds already hold the months booked this year: the year's balance
// adds only the months still to come.
TEST_F(BudgetUIWinProc, TheYearsBalanceAddsOnlyTheMonthsStillToCome)
{
    budget.mFunds = 1000;
    budget.mIncome = 100;
    budget.mExpense = 40;
    budget.mYTDIncome = 300;
    budget.mYTDExpenses = 120;
    budget.mMonthsLeft = 9;
    panel->ShowWindow();
    EXPECT_EQ(Caption(Root(), kBalanceText), Money(1000 + 100 - 40));
    Command(BW::kYearlyButtons[0]);
    EXPECT_EQ(Caption(Root(), kIncomeText), Money(300 + 9 * 100));
    EXPECT_EQ(Caption(Root(), kBalanceText), Money(1000 + 9 * (100 - 40)));
}

// Either panel's button asks the treasury, at once, for the income dialog.
TEST_F(BudgetUIWinProc, EachPanelsButtonAsksForTheIncomeDialog)
{
    cFakeMessageServer2 server;
    WL::spMS2 = &server;
    for (uint32 button : BW::kIncomeDialogButtons)
        Command(button);
    WL::spMS2 = nullptr;
    ASSERT_EQ(server.mSent.size(), 2u);
    for (const auto& sent : server.mSent)
    {
        EXPECT_EQ(sent->GetType(), 0x29222F02u);
        EXPECT_EQ(sent->GetData1(), 0xC92230EEu);
    }
}

TEST_F(BudgetUIWinProc, BudgetMessagesWaitForTheTickEvenWhileHidden)
{
    budget.mFunds = 5;
    panel->ShowWindow();
    panel->HideWindow();
    budget.mFunds = 7;
    Post(BW::kAmountsChanged);
    EXPECT_EQ(Caption(Root(), kFundsText), Money(5));
    Post(BW::kAnimationTick);
    EXPECT_EQ(Caption(Root(), kFundsText), Money(7));
    EXPECT_FALSE(panel->IsDirty());
}

TEST_F(BudgetUIWinProc, GroupAmountsTakeTheLaterEntryAndKeepAVanishedGroupsLast)
{
    budget.mGroups = {{0x4A357B40, cJXString("safety"), 300, 0},
                      {0xEA597195, cJXString("first"), 40, 0},
                      {0xEA357ECB, cJXString("second"), 50, 0}};
    Command(BW::kExpandButton);
    EXPECT_EQ(Caption(Root(), kFireRow), Money(300));
    EXPECT_EQ(Caption(Root(), kOtherRow), Money(50));
    budget.mGroups.clear();
    panel->UpdateBalanceSheetInfo();
    EXPECT_EQ(Caption(Root(), kFireRow), Money(300));
    EXPECT_EQ(panel->GetValue(27), 3600);
}

TEST_F(BudgetUIWinProc, TaxFieldsCommitNumbersAndRestoreTheRateOtherwise)
{
    budget.mTaxRates.fill(9.0f);
    panel->DisplayTaxesWindow(); // the test bed's modal run ends at once
    EXPECT_EQ(simulator.mPauses, 0);
    const struct
    {
        const char* typed;
        float rate;
    } cases[] = {{"12.5", 12.5f}, {"  3 ", 3.0f}, {"", 0.0f},    {"7,5", 0.0f},  {"4", 4.0f},
                 {"7x", 4.0f},    {"inf", 4.0f},  {"nan", 4.0f}, {"1e9", 20.0f}, {"-5", 0.0f}};
    for (const auto& entry : cases)
    {
        Type(0, entry.typed);
        EXPECT_FLOAT_EQ(budget.mTaxRates[0], entry.rate) << entry.typed;
    }
}

TEST_F(BudgetUIWinProc, ReturnMovesToTheNextTaxFieldAndTheLastWrapsToTheFirst)
{
    cIHBWin* focused = nullptr;
    windows->modalLoop = [&](cIHBWin*)
    {
        cHBMessage key{cIHBWinTextEdit::kNotifyReturn, uint64(uintptr_t(Edit(11))), 13, 0};
        panel->DoWinProcMessage(panel->GetBudgetWindow(), key);
        focused = windows->HBGetFocus();
        return uint64(0);
    };
    panel->DisplayTaxesWindow();
    ASSERT_NE(Edit(0), nullptr);
    EXPECT_EQ(focused, Edit(0)->AsIHBWin());
}

TEST_F(BudgetUIWinProc, CancellingPutsBackEveryRateToATenthAndEndsThePause)
{
    budget.mTaxRates.fill(7.24f);
    windows->modalLoop = [&](cIHBWin*)
    {
        EXPECT_EQ(simulator.mPauses, 1);
        budget.mTaxRates[3] = 15.0f;
        Command(BW::kTaxCancel);
        return uint64(0);
    };
    panel->DisplayTaxesWindow();
    for (float rate : budget.mTaxRates)
        EXPECT_FLOAT_EQ(rate, 7.2f);
    EXPECT_EQ(simulator.mPauses, 0);
}

TEST_F(BudgetUIWinProc, RowButtonOpensOneSubBudgetDialogAndClosingResumes)
{
    budget.AddDepartment(0x4A357B40, 0x1234).Add(1, cIVQMLineItem::kLineItemTypeFollowsFunding, 10);
    int opened = 0;
    windows->modalLoop = [&](cIHBWin* window)
    {
        ++opened;
        EXPECT_EQ(window->GetID(), cVQMSubBudgetWindow::kDialogID);
        EXPECT_EQ(simulator.mPauses, 1);
        Command(BW::kRowButtons + 6); // a second one is not opened
        return uint64(cVQMSubBudgetWindow::kEndResult);
    };
    Command(BW::kRowButtons + 6);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(simulator.mPauses, 0);
}

namespace
{
struct LoanDialog : BudgetUIWinProc
{
    // Loans of 1000, 2000, ... paying a tenth of their amount a month.
    void AddLoans(int64 count)
    {
        for (int64 index = 1; index <= count; ++index)
            budget.mLoans.push_back({int32(index % 12), 3, 1000 * index, 900 * index, 100 * index});
    }
    // The dialog as it stands during its modal run, checked by what.
    void Open(const std::function<void()>& what)
    {
        windows->modalLoop = [&](cIHBWin*)
        {
            what();
            return uint64(0);
        };
        Command(BW::kRowButtons + 13);
    }
    cIHBWinSpinner* Spinner()
    {
        cIHBWinSpinner* spinner = nullptr;
        parent->GetChildAsRecursive(BW::kLoanSpinner, cIHBWinSpinner::kIID,
                                    reinterpret_cast<void**>(&spinner));
        if (spinner)
            spinner->Release(); // the dialog keeps it
        return spinner;
    }
    bool TakeEnabled()
    {
        return parent->GetChildWindowFromIDRecursive(BW::kLoanTake)->GetFlag(cIHBWin::Enabled);
    }
    std::string Row(uint32 column, uint32 row) { return Caption(Root(), column + row); }
};
} // namespace

TEST_F(LoanDialog, NoLoansLeaveTheRowsEmptyAndOfferTheBondIncrement)
{
    Open(
        [&]
        {
            EXPECT_EQ(simulator.mPauses, 1);
            for (uint32 row = 0; row < BW::kLoanRows; ++row)
                EXPECT_EQ(Row(BW::kLoanAmountTexts, row), "");
            EXPECT_EQ(Caption(Root(), BW::kLoanTotalPayments), Money(0));
            EXPECT_FALSE(Shown(Root(), BW::kLoanUp));
            EXPECT_FALSE(Shown(Root(), BW::kLoanDown));
            int low = 0, high = 0;
            Spinner()->GetMinMax(low, high);
            EXPECT_EQ(low, 500);
            EXPECT_EQ(high, 5000); // the single-bond limit, below the room of 10000
            EXPECT_EQ(Spinner()->GetValue(), 500);
            int step = 0;
            Spinner()->GetStepSize(step);
            EXPECT_EQ(step, 500) << "the layout's step gives way to the treasury's increment";
            EXPECT_TRUE(TakeEnabled());
            // The term format is missing from the test's data: the numbers alone.
            EXPECT_EQ(Caption(Root(), BW::kLoanNewTerm), "10 0");
        });
    EXPECT_EQ(simulator.mPauses, 0);
    EXPECT_FALSE(Shown(Root(), BW::kLoanDialog));
}

TEST_F(LoanDialog, FiveLoansScrollByTwoAndTheYearlyPaymentsAreTwelveMonths)
{
    AddLoans(5);
    Command(BW::kYearlyButtons[0]);
    Open(
        [&]
        {
            EXPECT_TRUE(Shown(Root(), BW::kLoanDown));
            EXPECT_EQ(Row(BW::kLoanPaymentTexts, 0), Money(1200));
            EXPECT_EQ(Caption(Root(), BW::kLoanTotalPayments), Money(12 * 1500));
            EXPECT_EQ(Caption(Root(), BW::kLoanSelectedPayment), Money(12 * (500 * 12 / 10 / 120)));
            Command(BW::kLoanDown);
            EXPECT_EQ(panel->GetLoanFirstRow(), 2u);
            EXPECT_EQ(Row(BW::kLoanAmountTexts, 0), Money(3000));
            EXPECT_EQ(Row(BW::kLoanAmountTexts, 2), Money(5000));
            EXPECT_EQ(Row(BW::kLoanAmountTexts, 3), "");
            EXPECT_FALSE(Shown(Root(), BW::kLoanDown));
            EXPECT_TRUE(Shown(Root(), BW::kLoanUp));
            // The single-bond limit still holds after the update.
            int low = 0, high = 0;
            Spinner()->GetMinMax(low, high);
            EXPECT_EQ(high, 5000);
            Command(BW::kLoanClose);
        });
    EXPECT_EQ(budget.mIssued.size(), 0u);
}

TEST_F(LoanDialog, NoRoomOrTooManyBondsPinTheSpinnerAndDisableTaking)
{
    const struct
    {
        int64 borrowed;
        int64 maxBonds;
        int64 bondLimit;
    } cases[] = {{10000, 10, 5000}, {9800, 10, 5000}, {0, 0, 5000}, {0, 10, 400}};
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.borrowed + entry.maxBonds + entry.bondLimit);
        budget.mBorrowed = entry.borrowed;
        budget.mMaxBonds = entry.maxBonds;
        budget.mBondLimit = entry.bondLimit;
        Open(
            [&]
            {
                EXPECT_EQ(Spinner()->GetValue(), 0);
                EXPECT_FALSE(TakeEnabled());
                Command(BW::kLoanTake);
            });
        EXPECT_TRUE(budget.mIssued.empty());
    }
}

TEST_F(LoanDialog, TakingIssuesTheBondAndClosesButARefusedBondIsNotShownAsTaken)
{
    AddLoans(1);
    Open([&] { Command(BW::kLoanTake); });
    EXPECT_EQ(budget.mIssued, std::vector<int64>{500});
    EXPECT_EQ(budget.mBorrowed, 500);
    EXPECT_FALSE(Shown(Root(), BW::kLoanDialog));
    EXPECT_EQ(simulator.mPauses, 0);

    budget.mAcceptBonds = false;
    pictures->mTexts[{kVQMTextResourceType, 0x6A3FF01C, BW::kLoanRefusedText}] = "No bond this time.";
    Open(
        [&]
        {
            Command(BW::kLoanTake);
            EXPECT_TRUE(Shown(Root(), BW::kLoanDialog));
            EXPECT_EQ(panel->GetLoans().size(), 2u); // as the simulator has them
            EXPECT_EQ(Caption(Root(), BW::kLoanTotalBorrowed), Money(500));
            EXPECT_EQ(Caption(Root(), BW::kLoanSelectedPayment), "No bond this time.");
        });
    EXPECT_EQ(budget.mIssued.size(), 2u);
    EXPECT_EQ(simulator.mPauses, 0);
}

// The treasury lends whole increments only: the dialog offers and takes no
// other amount, whatever step its layout gave the spinner.
TEST_F(LoanDialog, TheSpinnerOffersWholeIncrementsAndTheLoanIsWhatItShows)
{
    budget.mBondIncrement = 1000;
    budget.mBondLimit = 5500;
    Open(
        [&]
        {
            int low = 0, high = 0, step = 0;
            Spinner()->GetMinMax(low, high);
            Spinner()->GetStepSize(step);
            EXPECT_EQ(low, 1000);
            EXPECT_EQ(high, 5000);
            EXPECT_EQ(step, 1000);
            Spinner()->SetValue(1500);
            EXPECT_EQ(Spinner()->GetValue(), 1000);
            EXPECT_EQ(Caption(Root(), BW::kLoanSelectedAmount), "1000");
            Spinner()->SetValue(2999);
            EXPECT_EQ(Caption(Root(), BW::kLoanSelectedAmount), "2000");
            Command(BW::kLoanTake);
        });
    EXPECT_EQ(budget.mIssued, std::vector<int64>{2000});
}

TEST(BudgetTextFormat, IntegersFillOnlyAFormatThatAsksForExactlyThem)
{
    const struct
    {
        const char* format;
        const char* shown;
    } cases[] = {{"%d years, %d months", "2 years, 5 months"},
                 {"%02d:%-3i|", "02:5  |"},
                 {"100%% %d %d", "100% 2 5"},
                 {"%s %d", "2 5"},
                 {"%d", "2 5"},
                 {"%d %d %d", "2 5"},
                 {"%n%d", "2 5"},
                 {"%123456789d %d", "2 5"},
                 {"%", "2 5"}};
    for (const auto& entry : cases)
    {
        cJXString out;
        nVQMBudgetControls::FormatIntegers(cJXString(entry.format), {2, 5}, out);
        EXPECT_STREQ(out.ToChar(), entry.shown) << entry.format;
    }
}
