/*
 * Edits tax rates directly in the budget simulator and shows what they bring in. On attach it
 * takes the simulator and fills three tax rows, the ordinance row and the totals; after that a
 * spinner notice writes one rate, reads the new estimate back and redraws the totals. Since a rate
 * takes effect at once, both handled buttons just end the dialog, one of them after asking for the
 * expense dialog. The tables of spinners, tax types and row texts share one row index.
 */
#include "VQMUI/Budget/cVQMBudgetUIIncomeWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "VQMLib/Utility/VQMEnactedOrdinanceAmounts.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"

namespace
{
constexpr int64 kIncomeYearMonths = 12;

// The row of a tax type or of a spinner; 3 when there is none.
template <class tValue, size_t tCount> uint32 IncomeRowOf(const tValue (&table)[tCount], tValue value)
{
    for (uint32 row = 0; row < tCount; ++row)
        if (table[row] == value)
            return row;
    // The table's length marks a miss, so callers compare the row with 3 before they index with
    // it.
    return uint32(tCount);
}
} // namespace

cVQMBudgetUIIncomeWinProc::cVQMBudgetUIIncomeWinProc()
{
    BuildAndAttach(kLayoutInstance);
}

bool cVQMBudgetUIIncomeWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (!IsDialogWindow(window))
        return false;
    switch (message.mType)
    {
    case cIHBWinProc::kAttached:
        EnableButton(kOwnButton, false);
        // Must precede InitDialog, which reads rates and totals through this pointer.
        TakeBudgetSimulator();
        InitDialog();
        return false;
    case cIHBWinSpinner::ValueChanged:
        if (!mbFilling)
            SetInfoPerSpinner(uint32(message.mData1));
        return false;
    case cHBMessage::Command:
        if (message.mData1 != cHBMessage::kStandardNotification)
            return false;
        if (message.mData2 != kExpenseButton && message.mData2 != kCloseButton)
            return false;
        DoCommand(uint32(message.mData2));
        return true;
    default:
        return false;
    }
}

void cVQMBudgetUIIncomeWinProc::DoCommand(uint32 id)
{
    if (id == kExpenseButton)
        SendSwitch(kShowExpenseDialog);
    // Last, since it may give up the final reference to this object; the caller then just returns.
    EndDialog();
}

void cVQMBudgetUIIncomeWinProc::InitDialog()
{
    // Cleared before the loop because SetInfoPerTaxType already sums the rows and the ordinance
    // amounts.
    mOrdinance = {};
    mRows = {};
    for (int type : kTaxTypes)
        SetInfoPerTaxType(type);
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    SetFormattedAmountInTextControl(0x38, budget ? budget->GetTotalFunds() : 0);
    const int64 expense = budget ? budget->GetTotalMonthlyExpense() : 0;
    SetFormattedAmountInTextControl(0x34, expense);
    SetFormattedAmountInTextControl(0x35, VQMMultiplyMoney(expense, kIncomeYearMonths));
    // Without the ordinance simulator these amounts count as 0 in the totals and their two texts
    // are left as they are.
    if (WL::spOrdinanceSim)
    {
        // The amounts the treasury's monthly income holds.
        mOrdinance.monthly = VQMEnactedOrdinanceAmounts(WL::spOrdinanceSim).income;
        mOrdinance.yearly = VQMMultiplyMoney(mOrdinance.monthly, kIncomeYearMonths);
        SetFormattedAmountInTextControl(0x21, mOrdinance.monthly);
        SetFormattedAmountInTextControl(0x22, mOrdinance.yearly);
    }
    RecalculateTotals();
}

void cVQMBudgetUIIncomeWinProc::SetInfoPerTaxType(int type)
{
    const uint32 row = IncomeRowOf(kTaxTypes, type);
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (row >= 3 || !budget)
        return;
    if (cJXAutoRefCount<cIHBWinSpinner> spinner = Spinner(row))
    {
        mbFilling = true;
        // A stored rate of 9.5 appears as 9, and stays 9.5 as long as the player leaves the
        // spinner alone.
        spinner->SetValue(nVQMBudgetControls::TruncatedInt(double(budget->GetTaxRate(type))));
        mbFilling = false;
    }
    ShowTaxIncome(row);
    RecalculateTotals();
}

void cVQMBudgetUIIncomeWinProc::SetInfoPerSpinner(uint32 spinnerID)
{
    const uint32 row = IncomeRowOf(kSpinners, spinnerID);
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (row >= 3 || !budget)
        return;
    cJXAutoRefCount<cIHBWinSpinner> spinner = Spinner(row);
    if (!spinner)
        return;
    // The rate goes in first: ShowTaxIncome asks the simulator for its estimate, which would
    // otherwise still be for the old rate.
    budget->SetTaxRate(kTaxTypes[row], float(spinner->GetValue()));
    ShowTaxIncome(row);
    RecalculateTotals();
}

// The treasury's own estimate of the type's tax, as the taxes dialog and the
// budget sheet show it: a weighted value times the rate alone would leave
// out the tax scale the treasury applies.
void cVQMBudgetUIIncomeWinProc::ShowTaxIncome(uint32 row)
{
    // Needs a simulator; both callers return early when there is none.
    const int64 monthly = BudgetSimulator()->GetTaxIncome(kTaxTypes[row]);
    ShowRow(row, {monthly, VQMMultiplyMoney(monthly, kIncomeYearMonths)});
}

cJXAutoRefCount<cIHBWinSpinner> cVQMBudgetUIIncomeWinProc::Spinner(uint32 row)
{
    cIHBWinGen* dialog = GetDialogWindow();
    return nVQMBudgetControls::FindChild<cIHBWinSpinner>(dialog ? dialog->AsIHBWin() : nullptr,
                                                         kSpinners[row]);
}

void cVQMBudgetUIIncomeWinProc::ShowRow(uint32 row, Amounts amounts)
{
    mRows[row] = amounts;
    SetFormattedAmountInTextControl(kRowTexts[row][0], amounts.monthly);
    SetFormattedAmountInTextControl(kRowTexts[row][1], amounts.yearly);
}

// The year's totals are twelve of the live monthly ones, as every yearly
// amount of the dialog is; the treasury keeps its own stored totals.
void cVQMBudgetUIIncomeWinProc::RecalculateTotals()
{
    int64 monthly = mOrdinance.monthly;
    for (const Amounts& row : mRows)
        monthly = VQMAddMoney(monthly, row.monthly);
    SetFormattedAmountInTextControl(0x32, monthly);
    SetFormattedAmountInTextControl(0x33, VQMMultiplyMoney(monthly, kIncomeYearMonths));
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    // Taken from the simulator's totals, not from the sum above, which holds just three tax types
    // and the ordinances. The net shown need not equal the shown income less the shown expense.
    const int64 net =
        budget ? VQMSubtractMoney(budget->GetTotalMonthlyIncome(), budget->GetTotalMonthlyExpense()) : 0;
    const int64 yearly = VQMMultiplyMoney(net, kIncomeYearMonths);
    SetFormattedAmountInTextControl(0x36, net);
    SetFormattedAmountInTextControl(0x37, yearly);
    SetFormattedAmountInTextControl(0x39, budget ? VQMAddMoney(yearly, budget->GetTotalFunds()) : 0);
}
