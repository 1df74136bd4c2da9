#include "HBFrame/HBWin/Controls/cHBWinBtn.h"
#include "HBFrame/HBWin/Controls/cHBWinSlider.h"
#include "HBFrame/HBWin/Controls/cHBWinSpinner.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cHBWinGen.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/tests/Lua/NullUIScripts.h"
#include "VQMUI/Budget/cVQMBudgetUIExpenseWinProc.h"
#include "VQMUI/Budget/cVQMBudgetUIIncomeWinProc.h"
#include "VQMUI/tests/BudgetTestBed.h"

namespace
{
using Income = cVQMBudgetUIIncomeWinProc;
using Expense = cVQMBudgetUIExpenseWinProc;

// Both dialogs' layouts: a window 0x10000000 with buttons, spinners of 0 to
// 20 percent or sliders of 0 to 150, and texts for every amount.
class cBudgetDialogLayouts : public cNullUIScripts
{
public:
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        *out = nullptr;
        if (id != Income::kDialogWindow || !parent)
            return false;
        cJXAutoRefCount<cHBWinGen> dialog(new cHBWinGen);
        dialog->SetID(id);
        dialog->SetArea(0, 0, 400, 300);
        parent->ChildAdd(dialog);
        for (uint32 button : {0x101u, 0x102u, 0x107u, 0x111u})
            Add(dialog, new cHBWinBtn, button);
        if (key.instance == Income::kLayoutInstance)
        {
            for (uint32 spinner : Income::kSpinners)
            {
                cJXAutoRefCount<cHBWinSpinner> control(new cHBWinSpinner);
                control->SetMinMax(0, 20);
                Add(dialog, control, spinner);
            }
            for (uint32 text = 0x15; text <= 0x39; ++text)
                Add(dialog, new cHBWinText, text);
        }
        else if (key.instance == Expense::kLayoutInstance)
        {
            for (const Expense::cUIDepartmentInfo& row : Expense::sDepartmentInfo)
            {
                cJXAutoRefCount<cHBWinSlider> slider(new cHBWinSlider);
                slider->SetMinimumValue(0);
                slider->SetMaximumValue(150);
                Add(dialog, slider, row.sliderID);
            }
            for (uint32 text = 0x215; text <= 0x247; ++text)
                Add(dialog, new cHBWinText, text);
        }
        else
        {
            parent->ChildRemove(dialog);
            return false;
        }
        return dialog->QueryInterface(iid, out);
    }

private:
    static void Add(cIHBWin* parent, cIHBWin* child, uint32 id)
    {
        cJXAutoRefCount<cIHBWin> held(child);
        child->SetID(id);
        parent->ChildAdd(child);
    }
};

struct BudgetDialogs : BudgetTestBed
{
    void SetUp() override
    {
        BudgetTestBed::SetUp();
        ASSERT_TRUE(framework.Start(layouts));
        WL::spWinVQMAppWin = main;
    }
    void TearDown() override
    {
        for (cIHBWin* window = Dialog(); window; window = Dialog())
            main->ChildDeleteAbsolute(window);
        Deliver();
        WL::spWinVQMAppWin = nullptr;
        BudgetTestBed::TearDown();
    }
    cIHBWin* Dialog() { return main->GetChildWindowFromID(Income::kDialogWindow); }
    std::string Money(int64 amount)
    {
        cJXString text;
        VQMMakeMoneyString(amount, text);
        return text.ToChar();
    }
    std::string Text(uint32 id) { return Caption(Dialog(), id); }
    template <class tControl> tControl* Control(uint32 id)
    {
        tControl* control = nullptr;
        if (Dialog() && Dialog()->GetChildAs(id, tControl::kIID, reinterpret_cast<void**>(&control)))
            control->Release(); // the dialog keeps it
        return control;
    }
    void Click(cVQMBudgetUIDialogWinProc& dialog, uint32 id)
    {
        cHBMessage message{cHBMessage::Command, cHBMessage::kStandardNotification, id, 0};
        EXPECT_TRUE(dialog.DoWinProcMessage(Dialog(), message));
        Deliver();
    }

    cJXAutoRefCount<cNullUIScripts> layouts{new cBudgetDialogLayouts};
};
} // namespace

// The treasury's estimate of a tax type: the type's weighted value at its
// rate and the tax scale.
class cScaledTaxBudget : public cFakeBudget
{
public:
    static constexpr float kTaxScale = 1000.0f;
    int64 GetTaxIncome(int type) override
    {
        return type >= 0 && type < 12
                   ? int64(float(mAssessed[size_t(type)]) * (mTaxRates[size_t(type)] * kTaxScale) / 1200.0f)
                   : 0;
    }
};

// Each row shows what the treasury estimates for its type, as the taxes
// dialog does, on opening and after its spinner moved: the weighted value
// times the rate alone would leave out the tax scale.
TEST_F(BudgetDialogs, IncomeRowsShowTheTreasurysTaxAndSpinnersSetWholePercents)
{
    cScaledTaxBudget scaled;
    city.mpBudget = &scaled;
    scaled.mTaxRates[1] = 9.0f;
    scaled.mTaxRates[4] = 7.5f;
    scaled.mTaxRates[10] = 5.0f;
    scaled.mAssessed[1] = 12000;
    scaled.mAssessed[4] = 6000;
    scaled.mAssessed[10] = 2400;
    cJXAutoRefCount<Income> dialog(new Income);
    ASSERT_NE(dialog->GetDialogWindow(), nullptr);
    EXPECT_FALSE(Dialog()->GetChildWindowFromID(Income::kOwnButton)->IsEnabled());

    EXPECT_EQ(Control<cIHBWinSpinner>(0x501)->GetValue(), 9);
    EXPECT_EQ(Control<cIHBWinSpinner>(0x502)->GetValue(), 7);
    EXPECT_FLOAT_EQ(scaled.mTaxRates[4], 7.5f) << "opening the dialog writes no rate";
    const std::string opened[2] = {Text(0x15), Text(0x16)};
    EXPECT_EQ(opened[0], Money(90000));
    EXPECT_EQ(opened[1], Money(12 * 90000));
    EXPECT_EQ(Text(0x17), Money(37500));
    EXPECT_EQ(Text(0x19), Money(10000));
    EXPECT_EQ(Text(0x32), Money(137500));
    EXPECT_EQ(Text(0x33), Money(12 * 137500));

    Control<cIHBWinSpinner>(0x501)->SetValue(10);
    EXPECT_EQ(Text(0x15), Money(100000));
    Control<cIHBWinSpinner>(0x501)->SetValue(9);
    EXPECT_EQ(Text(0x15), opened[0]);
    EXPECT_EQ(Text(0x16), opened[1]);

    Control<cIHBWinSpinner>(0x502)->SetValue(8);
    EXPECT_FLOAT_EQ(scaled.mTaxRates[4], 8.0f);
    EXPECT_EQ(Text(0x17), Money(40000));
    EXPECT_EQ(Text(0x32), Money(140000));
    EXPECT_EQ(scaled.mTotalsStored, 0) << "the simulator keeps its own totals";

    Click(*dialog, Income::kCloseButton);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(dialog->GetDialogWindow(), nullptr);
    city.mpBudget = &budget;
}

// Nothing stores the treasury's yearly totals: the dialogs' years are twelve
// of its live months.
TEST_F(BudgetDialogs, YearlyTotalsAreTwelveOfTheLiveMonths)
{
    budget.mFunds = 5000;
    budget.mIncome = 300;
    budget.mExpense = 120;
    {
        cJXAutoRefCount<Income> income(new Income);
        EXPECT_EQ(Text(0x34), Money(120));
        EXPECT_EQ(Text(0x35), Money(12 * 120));
        EXPECT_EQ(Text(0x36), Money(180));
        EXPECT_EQ(Text(0x37), Money(12 * 180));
        EXPECT_EQ(Text(0x39), Money(5000 + 12 * 180));
        Click(*income, Income::kCloseButton);
    }
    cFakeDepartment& police = budget.AddDepartment(1, 0xA2963983);
    police.mIdeal = 50;
    cJXAutoRefCount<Expense> expense(new Expense);
    EXPECT_EQ(Text(0x241), Money(12 * 300));
    EXPECT_EQ(Text(0x245), Money(12 * (300 - 50)));
    EXPECT_EQ(Text(0x247), Money(5000 + 12 * (300 - 50)));
    Click(*expense, Expense::kSaveButton);
}

TEST_F(BudgetDialogs, ExpenseSliderChangesApplyWhenSavedEitherWay)
{
    for (uint32 button : {Expense::kSaveButton, Expense::kIncomeButton})
    {
        SCOPED_TRACE(button);
        budget.mDepartments.clear();
        budget.mInGroup.clear();
        cFakeDepartment& police = budget.AddDepartment(1, 0xA2963983);
        police.mIdeal = 1000;
        police.mFunding = VQMPercentage(0.8f);
        cFakeDepartment& power = budget.AddDepartment(1, 0x8910BC8A);
        cJXAutoRefCount<Expense> dialog(new Expense);
        ASSERT_NE(dialog->GetDialogWindow(), nullptr);
        EXPECT_EQ(Control<cIHBWinSlider>(0x303)->GetValue(), 80);
        EXPECT_EQ(Text(0x219), Money(800));
        EXPECT_EQ(Text(0x220), Money(9600));
        EXPECT_EQ(police.mFundingChanges, 0);

        Control<cIHBWinSlider>(0x303)->SetValue(55);
        EXPECT_EQ(Text(0x219), Money(550));
        EXPECT_EQ(Text(0x242), Money(550 + 100));
        EXPECT_EQ(police.mFundingChanges, 0) << "nothing is saved before the button";

        Click(*dialog, button);
        EXPECT_FLOAT_EQ(police.mFunding.GetFraction(), 0.55f);
        EXPECT_EQ(power.mFundingChanges, 0) << "an untouched row is left alone";
        EXPECT_EQ(budget.mTotalsStored, 0);
        EXPECT_EQ(Dialog(), nullptr);
    }
}
