/*
 * Runs the modal tax dialog, where a tax type has a spinner holding tenths of a percent and a text
 * edit showing the same rate as a decimal. DisplayTaxesWindow copies the simulator's rates into
 * the controls and keeps them for a cancel. Typed text goes to the spinner when its field loses
 * focus, and a spinner change writes the rate to the simulator and recomputes the incomes. Changes
 * thus take effect while the dialog is open, so cancelling has to write the saved rates back.
 * RemoveTaxesWindow ends the modal state and the pause made at opening.
 */
#include "HBFrame/HBWin/Controls/cIHBWinSpinner.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageManager.h"
#include "HBFrame/Jaxell/Text/cIHBLanguageUtility.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Utility/VQMMoney.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/cVQMBudgetUIWinProc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace
{
using namespace nVQMBudgetLook;
constexpr uint32 kModalEnd = 15;

// Tenths of a percent, rounded, held within int so that any rate the player
// types converts safely.
int32 ToTenths(double percent)
{
    // Halves round away from zero: 7.25 gives 72.5 and then 73. The clamp comes before the cast
    // because converting a double outside the int32 range is undefined.
    const double tenths = std::round(percent * 10.0);
    return int32(std::clamp(tenths, double(std::numeric_limits<int32>::min()),
                            double(std::numeric_limits<int32>::max())));
}

// The whole text as a finite decimal number; empty text reads as 0.
bool ReadRate(std::string_view text, double& out)
{
    if (text.empty())
    {
        out = 0.0;
        return true;
    }
    // std::from_chars does not accept a leading plus, so one is dropped here. A lone "+" leaves
    // nothing to parse and fails below instead of reading as 0.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing characters, so "7x" fails although 7 was parsed. The finite
    // check rejects "inf" and "nan", which from_chars accepts. On failure out is left untouched.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}
} // namespace

void cVQMBudgetUIWinProc::PrintPercentageString(int32 whole, int32 tenths, cIHBString& out)
{
    // The point stays in use when no language manager or utility is there to supply a separator.
    cJXString separator(".");
    if (cIHBLanguageManager* languages = JX::LM())
        if (cIHBLanguageUtility* utility = languages->GetLanguageUtility(0))
            utility->GetDecimalSeparator(separator);
    out.Sprintf("%d%s%d", int(whole), separator.ToChar(), int(tenths));
}

void cVQMBudgetUIWinProc::WriteTaxField(uint32 type, int32 tenths)
{
    cJXAutoRefCount<cIHBWinTextEdit> edit =
        nVQMBudgetControls::Find<cIHBWinTextEdit>(TaxesDialog(), kTaxEdits + type);
    if (!edit)
        return;
    cJXString text;
    // The tenths are split into whole part and last digit: 75 becomes 7 and 5.
    PrintPercentageString(tenths / 10, tenths % 10, text);
    edit->SetText(text, false);
    edit->ScrollToStart();
}

void cVQMBudgetUIWinProc::DisplayTaxesWindow()
{
    cIHBWin* dialog = TaxesDialog();
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!dialog || !budget)
        return;
    for (uint32 type = 0; type < kTaxTypes; ++type)
    {
        cJXAutoRefCount<cIHBWinSpinner> spinner =
            nVQMBudgetControls::Find<cIHBWinSpinner>(dialog, kTaxSpinners + type);
        // A type without a spinner is marked invalid, which keeps CancelTaxesWindow from writing
        // back a rate that was not saved at this opening.
        mSavedTaxRateValid[type] = bool(spinner);
        if (!spinner)
            continue;
        const int32 tenths = ToTenths(double(budget->GetTaxRate(int(type))));
        // Kept in tenths, the spinner's unit, so a cancel restores the rounded rate: 7.5 percent
        // is stored as 75.
        mSavedTaxRates[type] = float(tenths);
        spinner->SetValue(tenths);
        if (cJXAutoRefCount<cIHBWinTextEdit> edit =
                nVQMBudgetControls::Find<cIHBWinTextEdit>(dialog, kTaxEdits + type))
        {
            WriteTaxField(type, tenths);
            edit->SetFlag(cIHBWinTextEdit::kFlagNotifyOnLostFocus | cIHBWinTextEdit::kFlagNotifyOnReturn);
        }
    }
    SetTaxes();
    dialog->SetFlag(cIHBWin::Visible, true);
    dialog->SetFlag(cIHBWin::Raisable, true);
    dialog->PullToFront();
    dialog->SetFlag(cIHBWin::Raisable, false);
    // mbTaxesPaused records that the dialog holds a hidden pause, so a second one is not added
    // while the first is held; RemoveTaxesWindow resumes just once.
    if (WL::spSimulator && !mbTaxesPaused)
    {
        WL::spSimulator->HiddenPause();
        mbTaxesPaused = true;
    }
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->RestoreWindowLocation(dialog, true);
    if (cIHBWinMgr* manager = JX::WM())
        manager->DoModalWin(dialog);
    // CancelTaxesWindow and RemoveTaxesWindow both clear Visible, so a dialog still visible here
    // left its modal state some other way. It is treated as cancelled: the rates go back first,
    // then the pause ends and the balance sheet is updated.
    if (dialog->GetFlag(cIHBWin::Visible))
    {
        CancelTaxesWindow();
        RemoveTaxesWindow();
    }
    FocusCityView();
    if (WL::spWinLocationSaver)
        WL::spWinLocationSaver->SaveWindowLocation(dialog);
}

void cVQMBudgetUIWinProc::SetTaxes()
{
    cIVQMBudgetSimulator* budget = BudgetSimulator();
    if (!budget)
        return;
    const int64 multiplier = mPeriod == 1 ? kYearMonths : 1;
    int64 sums[3] = {0, 0, 0};
    for (uint32 type = 0; type < kTaxTypes; ++type)
    {
        const int64 amount = VQMMultiplyMoney(budget->GetTaxIncome(int(type)), multiplier);
        SetFormattedAmountInTextControl(kTaxIncomes + type, amount);
        // Types 0 to 2 add to the first group, 3 to 7 to the second and the rest to the third.
        // These bounds must agree with the order of the tax types and of the group controls.
        const uint32 group = type < 3 ? 0 : type < 8 ? 1 : 2;
        sums[group] = VQMAddMoney(sums[group], amount);
    }
    for (uint32 group = 0; group < 3; ++group)
        SetFormattedAmountInTextControl(kTaxGroupIncomes + group, sums[group]);
}

void cVQMBudgetUIWinProc::TaxSpinnerChanged(uint32 spinnerID, int32 value)
{
    BudgetSimulator();
    if (spinnerID < kTaxSpinners || spinnerID >= kTaxSpinners + kTaxTypes || !TaxesDialog())
        return;
    const uint32 type = spinnerID - kTaxSpinners;
    WriteTaxField(type, value);
    // A spinner value of 85 is set as a rate of 8.5. This comes before SetTaxes so that the
    // incomes are read after the change.
    if (cIVQMBudgetSimulator* budget = BudgetSimulator())
        budget->SetTaxRate(int(type), float(value) / 10.0f);
    SetTaxes();
}

namespace
{
// The tax type of one of the dialog's own edits; none for any other window.
bool TaxTypeOf(cIHBWin* dialog, uint64 edit, uint32& type)
{
    if (!dialog || !edit)
        return false;
    // The out parameter doubles as the loop counter, so type has a meaning only when the result is
    // true; after a failed search it equals kTaxTypes.
    for (type = 0; type < cVQMBudgetUIWinProc::kTaxTypes; ++type)
    {
        cJXAutoRefCount<cIHBWinTextEdit> field =
            nVQMBudgetControls::Find<cIHBWinTextEdit>(dialog, cVQMBudgetUIWinProc::kTaxEdits + type);
        if (field && uint64(uintptr_t(field.operator->())) == edit)
            return true;
    }
    return false;
}
} // namespace

// Moves the focus to the next type's edit with its text selected, wrapping from the last type to
// the first. The typed rate is not read here; TaxFieldLostFocus does that.
void cVQMBudgetUIWinProc::TaxFieldReturn(uint64 edit)
{
    cIHBWin* dialog = TaxesDialog();
    uint32 type = 0;
    if (!TaxTypeOf(dialog, edit, type))
        return;
    cJXAutoRefCount<cIHBWinTextEdit> next =
        nVQMBudgetControls::Find<cIHBWinTextEdit>(dialog, kTaxEdits + (type + 1) % kTaxTypes);
    if (!next)
        return;
    next->SetSelection(0, next->GetTextLength());
    next->ScrollToStart();
    if (cIHBWinMgr* manager = JX::WM())
        manager->HBSetFocus(next->AsIHBWin());
}

void cVQMBudgetUIWinProc::TaxFieldLostFocus(uint64 edit)
{
    cIHBWin* dialog = TaxesDialog();
    uint32 type = 0;
    if (!TaxTypeOf(dialog, edit, type))
        return;
    cJXAutoRefCount<cIHBWinSpinner> spinner =
        nVQMBudgetControls::Find<cIHBWinSpinner>(dialog, kTaxSpinners + type);
    cJXAutoRefCount<cIHBWinTextEdit> field =
        nVQMBudgetControls::Find<cIHBWinTextEdit>(dialog, kTaxEdits + type);
    if (!spinner || !field)
        return;
    cJXString text;
    field->GetText(text);
    text.Trim();
    double rate = 0.0;
    if (!ReadRate(std::string_view(text.ToChar(), text.Strlen()), rate))
    {
        // Text that does not parse falls back to the simulator's current rate, or to 0 without a
        // simulator.
        cIVQMBudgetSimulator* budget = BudgetSimulator();
        rate = budget ? double(budget->GetTaxRate(int(type))) : 0.0;
    }
    spinner->SetValue(ToTenths(rate));
    // The field is rewritten from the spinner and not from the parsed number, so it shows the
    // value the spinner ended up with.
    WriteTaxField(type, spinner->GetValue());
}

// Only the types whose spinner was there at opening have a saved rate.
void cVQMBudgetUIWinProc::CancelTaxesWindow()
{
    if (cIVQMBudgetSimulator* budget = BudgetSimulator())
        for (uint32 type = 0; type < kTaxTypes; ++type)
            if (mSavedTaxRateValid[type])
                budget->SetTaxRate(int(type), mSavedTaxRates[type] / 10.0f);
    if (cIHBWin* dialog = TaxesDialog())
    {
        dialog->SetFlag(cIHBWin::Visible, false);
        if (cIHBWinMgr* manager = JX::WM())
            manager->HBWinMsgPost(kModalEnd, uint64(uintptr_t(dialog)), 0);
    }
}

void cVQMBudgetUIWinProc::RemoveTaxesWindow()
{
    if (cIHBWin* dialog = TaxesDialog())
    {
        dialog->SetFlag(cIHBWin::Visible, false);
        if (cIHBWinMgr* manager = JX::WM())
            manager->HBWinMsgPost(kModalEnd, uint64(uintptr_t(dialog)), 0);
    }
    // Only the pause the dialog's opening made is ended.
    if (mbTaxesPaused)
    {
        // The flag is cleared before resuming and a further call finds it false, so one pause is
        // matched by one resume at most.
        mbTaxesPaused = false;
        if (WL::spSimulator)
            WL::spSimulator->HiddenResume();
    }
    UpdateBalanceSheetInfo();
}
