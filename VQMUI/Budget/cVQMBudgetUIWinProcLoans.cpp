/*
 * Runs the loan dialog as one modal session over the budget simulator. DisplayLoanWindow resets
 * the session's state, loads the running bonds into mLoans and enters the modal loop;
 * UpdateLoanDisplay then refreshes spinner, rows and scroll buttons from that state. A loan being
 * taken is appended to mLoans past mExistingLoans and counted in mPendingLoanTotal until
 * TakePendingLoans has put it to the simulator. RemoveLoanWindow ends the session, dropping the
 * list and undoing the hidden pause.
 */
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMLoadString.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMBudgetUIWinProc.h"

#include <algorithm>
#include <limits>

namespace nVQMLoanDialog
{
constexpr uint32 kMonthlyPaymentCaption = 0x8A569BD2;
constexpr uint32 kYearlyPaymentCaption = 0x4A569CE4;
constexpr uint32 kTermFormat = 0xEA569D4B;
constexpr uint32 kLoanModalEnd = 15;
// The spinner works in int, so amounts are capped here before SetLoanSpinner casts them down from
// int64.
constexpr int64 kSpinnerMaximum = std::numeric_limits<int32>::max();

// Period 1 is the yearly view; any other value counts as a single month.
int64 Multiplier(uint32 period)
{
    return period == 1 ? nVQMBudgetLook::kYearMonths : 1;
}

void SetText(cIHBWin* root, uint32 id, const cIHBString& text)
{
    nsHBWinUtils::SetWindowCaption(root, id, text);
}

// The amount as whole bond increments, of at least one: the treasury lends
// no other amount, so the dialog offers no other.
int64 WholeIncrements(int64 amount, int64 increment)
{
    // With an increment of 100, 250 becomes 200 and 60 is raised to 100. An increment of zero or
    // less returns the amount untouched, which also avoids dividing by zero.
    return increment > 0 ? std::max(amount / increment, int64(1)) * increment : amount;
}

void TermText(int64 years, int64 months, cIHBString& out)
{
    cJXString format;
    VQMLoadString(format, nVQMBudgetLook::kBudgetTexts, kTermFormat, nullptr);
    nVQMBudgetControls::FormatIntegers(format, {years, months}, out);
}
} // namespace nVQMLoanDialog

namespace nLD = nVQMLoanDialog;

// Looked up afresh on each call; null when the layout or the dialog is absent, so callers must
// test it.
cIHBWin* cVQMBudgetUIWinProc::LoanDialog() const
{
    cIHBWin* root = Root();
    return root ? root->GetChildWindowFromIDRecursive(kLoanDialog) : nullptr;
}

void cVQMBudgetUIWinProc::DisplayLoanWindow()
{
    cIHBWin* dialog = LoanDialog();
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!dialog || !budget)
        return;
    mLoanFirstRow = 0;
    mPendingLoanTotal = 0;
    mSelectedLoanAmount = budget->GetBondIncrement();
    cJXString caption;
    VQMLoadString(caption, nVQMBudgetLook::kBudgetTexts,
                  mPeriod == 1 ? nLD::kYearlyPaymentCaption : nLD::kMonthlyPaymentCaption, nullptr);
    nLD::SetText(Root(), kLoanPaymentCaption, caption);
    SetFormattedAmountInTextControl(kLoanBorrowingLimit, budget->GetCurrentBorrowingLimit());
    const int64 months = budget->GetLoanTimeInMonths();
    cJXString term;
    // 125 months, for example, are shown as 10 years and 5 months.
    nLD::TermText(months / 12, months % 12, term);
    nLD::SetText(Root(), kLoanNewTerm, term);
    // Must come before UpdateLoanDisplay, which counts and draws mLoans. Entries below
    // mExistingLoans are already issued; those from it onwards are still to be issued.
    budget->GetAllLoans(mLoans);
    mExistingLoans = uint32(mLoans.size());
    UpdateLoanDisplay();

    dialog->SetFlag(cIHBWin::Visible, true);
    // Raisable is on only around PullToFront, so the dialog comes forward now but does not keep
    // the flag.
    dialog->SetFlag(cIHBWin::Raisable, true);
    dialog->PullToFront();
    dialog->SetFlag(cIHBWin::Raisable, false);
    if (cIHBWin* parent = dialog->GetParentWin())
        dialog->HBWinMoveTo((parent->GetW() - dialog->GetW()) / 2, (parent->GetH() - dialog->GetH()) / 2);
    // mbLoanPaused pairs this pause with exactly one HiddenResume in RemoveLoanWindow.
    if (WL::spSimulator && !mbLoanPaused)
    {
        WL::spSimulator->HiddenPause();
        mbLoanPaused = true;
    }
    // Follows the centring, so that a restored location can replace the centred one.
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->RestoreWindowLocation(dialog, true);
    if (cIHBWinMgr* manager = JX::WM())
        manager->DoModalWin(dialog);
    // A dialog closed through RemoveLoanWindow is hidden by now and already cleaned up. One still
    // visible, as when there is no window manager, has yet to release its pause and list.
    if (dialog->GetFlag(cIHBWin::Visible))
        RemoveLoanWindow();
    FocusCityView();
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->SaveWindowLocation(dialog);
}

// The room left, the single-bond limit and the number of bonds allowed
// hold after every change; without room for one increment the spinner is
// pinned at 0 and no loan can be taken. The spinner steps by whole
// increments from one to the largest whole number of them that fits.
void cVQMBudgetUIWinProc::SetLoanSpinner(cIVQMBudgetSimulator* budget, int64 value)
{
    const int64 increment = budget->GetBondIncrement();
    const int64 room = VQMSubtractMoney(
        VQMSubtractMoney(budget->GetCurrentBorrowingLimit(), budget->GetTotalBorrowed()), mPendingLoanTotal);
    // With a limit of 1000, 350 borrowed, nothing pending and an increment of 100, the room is 650
    // and the largest offer 600, provided the single-bond limit allows it. A negative room ends
    // below one increment and closes the spinner.
    const int64 fits = std::min({room, budget->GetCurrentBondLimit(), nLD::kSpinnerMaximum});
    const int64 largest = increment > 0 ? fits / increment * increment : fits;
    const bool open = increment > 0 && largest >= increment &&
                      int64(mLoans.size()) < budget->GetCurrentMaxOutstandingBondsLimit();
    if (cIHBWin* take = Root() ? Root()->GetChildWindowFromIDRecursive(kLoanTake) : nullptr)
        take->SetFlag(cIHBWin::Enabled, open);
    cJXAutoRefCount<cIHBWinSpinner> spinner = nVQMBudgetControls::Find<cIHBWinSpinner>(Root(), kLoanSpinner);
    if (!open)
    {
        // Zero also makes TakeLoan return at once, whatever the state of its button.
        mSelectedLoanAmount = 0;
        if (spinner)
        {
            spinner->SetMinMax(0, 0);
            spinner->SetValue(0);
        }
        return;
    }
    // The clamp needs increment <= largest, which the test for open has ensured. It also lifts a 0
    // left from a closed spinner to one increment once there is room again.
    mSelectedLoanAmount = nLD::WholeIncrements(std::clamp(value, increment, largest), increment);
    if (spinner)
    {
        spinner->SetMinMax(int(increment), int(largest));
        spinner->SetStepSize(int(increment));
        spinner->SetValue(int(mSelectedLoanAmount));
    }
}

void cVQMBudgetUIWinProc::UpdateLoanDisplay()
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget)
        return;
    // Goes first because it may change mSelectedLoanAmount, which ShowSelectedPayment prints.
    SetLoanSpinner(budget, mSelectedLoanAmount);
    SetFormattedAmountInTextControl(kLoanTotalBorrowed,
                                    VQMAddMoney(budget->GetTotalBorrowed(), mPendingLoanTotal));
    FillLoanRows();
    ShowSelectedPayment();
    const uint32 count = uint32(mLoans.size());
    nVQMBudgetControls::SetVisible(Root(), kLoanUp, mLoanFirstRow != 0);
    // The count is tested first because the subtraction is unsigned: 3 - 4 would wrap to a huge
    // number and show the button.
    nVQMBudgetControls::SetVisible(Root(), kLoanDown, count > kLoanRows && mLoanFirstRow < count - kLoanRows);
}

void cVQMBudgetUIWinProc::FillLoanRows()
{
    const int64 multiplier = nLD::Multiplier(mPeriod);
    const cJXString empty;
    const uint32 columns[4] = {kLoanTermTexts, kLoanAmountTexts, kLoanBalanceTexts, kLoanPaymentTexts};
    // Blanks all rows first, so that a shorter list leaves no old text behind. The controls of a
    // column have consecutive ids, one per row.
    for (uint32 column : columns)
        for (uint32 row = 0; row < kLoanRows; ++row)
            nLD::SetText(Root(), column + row, empty);
    int64 total = 0;
    uint32 filled = 0;
    for (uint32 index = 0; index < mLoans.size(); ++index)
    {
        const cIVQMBudgetSimulator::LoanInfo& loan = mLoans[index];
        const int64 payment = VQMMultiplyMoney(loan.monthlyPayment, multiplier);
        // Added before rows are skipped, so the total covers every loan, including those scrolled
        // out of view. With six loans and first row 2, loans 2 to 5 fill the rows but all six are
        // summed.
        total = VQMAddMoney(total, payment);
        if (index < mLoanFirstRow || filled >= kLoanRows)
            continue;
        cJXString term;
        nLD::TermText(loan.yearsRemaining, loan.monthsRemaining, term);
        nLD::SetText(Root(), kLoanTermTexts + filled, term);
        SetFormattedAmountInTextControl(kLoanAmountTexts + filled, loan.principal);
        SetFormattedAmountInTextControl(kLoanBalanceTexts + filled, loan.balance);
        SetFormattedAmountInTextControl(kLoanPaymentTexts + filled, payment);
        ++filled;
    }
    SetFormattedAmountInTextControl(kLoanTotalPayments, total);
}

// The payment of the selected amount over the dialog's period: twelve
// monthly payments a year, at opening as after the spinner moved.
void cVQMBudgetUIWinProc::ShowSelectedPayment()
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget)
        return;
    cJXString amount;
    amount.Sprintf("%lld", static_cast<long long>(mSelectedLoanAmount));
    nLD::SetText(Root(), kLoanSelectedAmount, amount);
    SetFormattedAmountInTextControl(
        kLoanSelectedPayment,
        VQMMultiplyMoney(budget->GetMonthlyPaymentForLoan(mSelectedLoanAmount), nLD::Multiplier(mPeriod)));
}

// A value between increments (a layout's own step, a key) is taken down to
// whole increments, and the spinner shows what will be lent.
void cVQMBudgetUIWinProc::LoanSpinnerChanged(int32 value)
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    // Zero must bypass WholeIncrements, which would raise it to one increment and undo the pinned
    // spinner.
    mSelectedLoanAmount =
        budget && value > 0 ? nLD::WholeIncrements(value, budget->GetBondIncrement()) : value;
    // Written back only when rounding changed the value; a value that is already whole leaves the
    // spinner alone.
    if (mSelectedLoanAmount != value)
        if (cJXAutoRefCount<cIHBWinSpinner> spinner =
                nVQMBudgetControls::Find<cIHBWinSpinner>(Root(), kLoanSpinner))
            spinner->SetValue(int(mSelectedLoanAmount));
    ShowSelectedPayment();
}

void cVQMBudgetUIWinProc::ScrollLoans(bool down)
{
    const uint32 count = uint32(mLoans.size());
    // The first row starts at 0 and moves by twos, so it stays even and stepping back cannot wrap
    // below 0. Seven loans scroll through 0, 2 and 4, the last leaving one row empty.
    if (down && count > kLoanRows && mLoanFirstRow < count - kLoanRows)
        mLoanFirstRow += 2;
    else if (!down && mLoanFirstRow != 0)
        mLoanFirstRow -= 2;
    UpdateLoanDisplay();
}

// A bond the simulator turns down is not shown as taken: the list comes
// back from the simulator and the dialog stays open, saying so.
void cVQMBudgetUIWinProc::TakeLoan()
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget || mSelectedLoanAmount <= 0)
        return;
    const int64 amount = mSelectedLoanAmount;
    const int64 months = budget->GetLoanTimeInMonths();
    cIVQMBudgetSimulator::LoanInfo loan;
    loan.monthsRemaining = int32(months % 12);
    loan.yearsRemaining = int32(months / 12);
    loan.principal = loan.balance = amount;
    // Whole division drops any remainder: a full cost of 12,100 over 120 months gives 100. Zero
    // months gives a payment of 0 instead of a division by zero.
    loan.monthlyPayment = months > 0 ? budget->GetFullCostOfLoan(amount) / months : 0;
    mLoans.push_back(loan);
    mPendingLoanTotal = VQMAddMoney(mPendingLoanTotal, amount);
    if (TakePendingLoans())
    {
        RemoveLoanWindow();
        return;
    }
    // Cleared before the refresh, or the refused amount would still reduce the room and swell the
    // total borrowed.
    mPendingLoanTotal = 0;
    budget->GetAllLoans(mLoans);
    mExistingLoans = uint32(mLoans.size());
    UpdateLoanDisplay();
    cJXString refused;
    VQMLoadString(refused, nVQMBudgetLook::kBudgetTexts, kLoanRefusedText, nullptr);
    // Must follow UpdateLoanDisplay, which writes the payment into this same control and would
    // overwrite the message.
    nLD::SetText(Root(), kLoanSelectedPayment, refused);
}

bool cVQMBudgetUIWinProc::TakePendingLoans()
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget)
        return false;
    bool issued = true;
    // IssueBond stands left of &&, so a refusal does not keep later loans from being tried; one
    // refusal still makes the result false.
    for (size_t index = mExistingLoans; index < mLoans.size(); ++index)
        issued = budget->IssueBond(mLoans[index].principal) && issued;
    // Counts refused entries as handled too, so a second call issues nothing twice.
    mExistingLoans = uint32(mLoans.size());
    return issued;
}

void cVQMBudgetUIWinProc::RemoveLoanWindow()
{
    if (cIHBWin* dialog = LoanDialog())
    {
        dialog->SetFlag(cIHBWin::Visible, false);
        // Posted after hiding, so DisplayLoanWindow finds the dialog invisible and does not clean
        // up again.
        if (cIHBWinMgr* manager = JX::WM())
            manager->HBWinMsgPost(nLD::kLoanModalEnd, uint64(uintptr_t(dialog)), 0);
    }
    mLoans.clear();
    mPendingLoanTotal = 0;
    // Outside the dialog test, so the simulator is resumed even if the window can no longer be
    // found.
    if (mbLoanPaused)
    {
        mbLoanPaused = false;
        if (WL::spSimulator)
            WL::spSimulator->HiddenResume();
    }
    UpdateBalanceSheetInfo();
}
