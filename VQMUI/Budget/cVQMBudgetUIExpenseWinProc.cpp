/*
 * Lets the player try out department funding and applies it on leaving. The attach message loads
 * the rows from the simulator, a slider notice then recomputes one row and the totals within the
 * dialog, and either of the two handled buttons writes the changed rows back before the window
 * ends. Expense totals therefore come from the dialog's own rows, while income and funds are read
 * from the simulator. mbFilling separates the dialog's own slider writes from the player's.
 */
#include "VQMUI/Budget/cVQMBudgetUIExpenseWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinSlider.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQMLib/Utility/VQMEnactedOrdinanceAmounts.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Utility/VQMPercentage.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"

namespace
{
constexpr int64 kExpenseYearMonths = 12;
} // namespace

cVQMBudgetUIExpenseWinProc::cVQMBudgetUIExpenseWinProc()
{
    // Called in this constructor, not the base's, because the attach message goes through the
    // virtual DoWinProcMessage, which reaches this class only once its base is built.
    BuildAndAttach(kLayoutInstance);
}

bool cVQMBudgetUIExpenseWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (!IsDialogWindow(window))
        return false;
    if (message.mType == cIHBWinProc::kAttached)
    {
        InitDialog();
        return false;
    }
    if (message.mType != cHBMessage::Command)
        return false;
    if (message.mData1 == kSliderChanged)
    {
        if (!mbFilling)
            SetInfoPerSlider(uint32(message.mData2));
        return false;
    }
    if (message.mData1 != cHBMessage::kStandardNotification ||
        (message.mData2 != kIncomeButton && message.mData2 != kSaveButton))
        return false;
    DoCommand(uint32(message.mData2));
    return true;
}

void cVQMBudgetUIExpenseWinProc::DoCommand(uint32 id)
{
    if (id == kIncomeButton)
        SendSwitch(kShowIncomeDialog);
    SaveChanges();
    // Comes last: it may release the final reference to this object, so nothing after it, here or
    // in DoWinProcMessage, reads a member.
    EndDialog();
}

void cVQMBudgetUIExpenseWinProc::InitDialog()
{
    // Has to come first, as Department() below reads the pointer this sets.
    TakeBudgetSimulator();
    // The amounts the treasury's monthly expense holds.
    mOrdinanceExpense = VQMEnactedOrdinanceAmounts(WL::spOrdinanceSim).expense;
    for (uint32 row = 0; row < mRows.size(); ++row)
    {
        mRows[row] = {};
        if (cIVQMDepartmentBudget* department = Department(row))
        {
            // A fraction of 0.5 shows as 50 percent, and an ideal funding of 1,001 then costs 500
            // a month. A row without a department stays at zero.
            const double fraction = double(department->GetFundingPercentage().GetFraction());
            mRows[row].fundingPercentage = nVQMBudgetControls::TruncatedInt(fraction * 100.0);
            mRows[row].monthlyAmount =
                nVQMBudgetControls::TruncatedInt64(double(department->GetIdealMonthlyFunding()) * fraction);
        }
        DisplayDepartmentInfo(row);
    }
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    SetFormattedAmountInTextControl(0x246, budget ? budget->GetTotalFunds() : 0);
    const int64 income = budget ? budget->GetTotalMonthlyIncome() : 0;
    SetFormattedAmountInTextControl(0x240, income);
    SetFormattedAmountInTextControl(0x241, VQMMultiplyMoney(income, kExpenseYearMonths));
    SetFormattedAmountInTextControl(0x229, mOrdinanceExpense);
    SetFormattedAmountInTextControl(0x230, kExpenseYearMonths * mOrdinanceExpense);
    RecalculateTotals();
    EnableButton(kOwnButton, false);
}

cIVQMDepartmentBudget* cVQMBudgetUIExpenseWinProc::Department(uint32 row) const
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    return budget ? budget->GetDepartmentBudget(sDepartmentInfo[row].departmentID) : nullptr;
}

void cVQMBudgetUIExpenseWinProc::DisplayDepartmentInfo(uint32 row)
{
    cIHBWinGen* dialog = GetDialogWindow();
    if (cJXAutoRefCount<cIHBWinSlider> slider = nVQMBudgetControls::FindChild<cIHBWinSlider>(
            dialog ? dialog->AsIHBWin() : nullptr, sDepartmentInfo[row].sliderID))
    {
        // SetValue may send the slider's change notice; with the flag set DoWinProcMessage drops
        // it, so displaying a row does not mark it as changed.
        mbFilling = true;
        slider->SetValue(mRows[row].fundingPercentage);
        mbFilling = false;
    }
    ShowRowAmounts(row);
    RecalculateTotals();
}

void cVQMBudgetUIExpenseWinProc::ShowRowAmounts(uint32 row)
{
    SetFormattedAmountInTextControl(sDepartmentInfo[row].monthlyTextID, mRows[row].monthlyAmount);
    SetFormattedAmountInTextControl(sDepartmentInfo[row].yearlyTextID,
                                    kExpenseYearMonths * mRows[row].monthlyAmount);
}

void cVQMBudgetUIExpenseWinProc::SetInfoPerSlider(uint32 sliderID)
{
    for (uint32 row = 0; row < mRows.size(); ++row)
    {
        if (sDepartmentInfo[row].sliderID != sliderID)
            continue;
        cIVQMDepartmentBudget* department = Department(row);
        cIHBWinGen* dialog = GetDialogWindow();
        cJXAutoRefCount<cIHBWinSlider> slider =
            nVQMBudgetControls::FindChild<cIHBWinSlider>(dialog ? dialog->AsIHBWin() : nullptr, sliderID);
        // Without both there is nothing to compute from, and the row keeps its earlier state.
        if (!department || !slider)
            return;
        const int32 value = slider->GetValue();
        mRows[row].changed = true;
        mRows[row].fundingPercentage = value;
        // Multiplied before the division, with the whole percentage from the slider: 1,250 at 33
        // percent is 41,250 / 100, so 412.
        mRows[row].monthlyAmount = department->GetIdealMonthlyFunding() * value / 100;
        ShowRowAmounts(row);
        RecalculateTotals();
        return;
    }
}

int64 cVQMBudgetUIExpenseWinProc::GetTotalMonthlyExpense() const
{
    int64 total = mOrdinanceExpense;
    for (const cRowState& row : mRows)
        total += row.monthlyAmount;
    return total;
}

// The year's totals are twelve of the live monthly ones, as every yearly
// amount of the dialog is; the treasury keeps its own stored totals.
void cVQMBudgetUIExpenseWinProc::RecalculateTotals()
{
    const int64 monthly = GetTotalMonthlyExpense();
    SetFormattedAmountInTextControl(0x242, monthly);
    SetFormattedAmountInTextControl(0x243, VQMMultiplyMoney(monthly, kExpenseYearMonths));
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    // The expense side is the dialog's live sum, so the net moves with a slider before anything is
    // saved. Income of 5,000 less 4,200 gives 800, or 9,600 a year, and with funds of 10,000 the
    // last text shows 19,600.
    const int64 net = budget ? VQMSubtractMoney(budget->GetTotalMonthlyIncome(), monthly) : 0;
    const int64 yearly = VQMMultiplyMoney(net, kExpenseYearMonths);
    SetFormattedAmountInTextControl(0x244, net);
    SetFormattedAmountInTextControl(0x245, yearly);
    SetFormattedAmountInTextControl(0x247, budget ? VQMAddMoney(yearly, budget->GetTotalFunds()) : 0);
}

void cVQMBudgetUIExpenseWinProc::SaveChanges()
{
    // Untouched rows are skipped because they hold a truncated percentage: writing 72 back over a
    // stored 72.5 percent would change the funding. A changed row at 75 is saved as the fraction
    // 0.75.
    for (uint32 row = 0; row < mRows.size(); ++row)
        if (cIVQMDepartmentBudget* department = mRows[row].changed ? Department(row) : nullptr)
            department->SetFundingPercentage(VQMPercentage(float(mRows[row].fundingPercentage) * 0.01f), 0);
}
