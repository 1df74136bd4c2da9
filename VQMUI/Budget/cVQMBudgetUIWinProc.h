#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMUI/Budget/cVQMSubBudgetWindow.h"

#include <array>
#include <vector>

class cIHBString;
class cIHBWin;
class cIHBWinGen;

// The mayor's budget panel of the city view: a balance sheet of funds,
// income and expenses, compact or broken down by source, per month or per
// year; the taxes dialog; and for every other row the sub-budget dialog of
// that row. All money is read and changed through the budget simulator; the
// panel keeps none of its own. Budget changes only mark the sheet, which is
// drawn again at most once per animation tick. Main thread only.
class cVQMBudgetUIWinProc
    : public cJXAddedFaces<cVQMBudgetUIWinProc, cJXUnknown, cIHBWinProc, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kLayoutInstance = 0xCBC3C2B9;
    static constexpr uint32 kCompactPanel = 0xAA3AC000;
    static constexpr uint32 kExpandedPanel = 0xAA3AC001;
    static constexpr uint32 kTaxesDialog = 0xAA3AC002;
    static constexpr uint32 kLoanDialog = 0xCA4C332D;
    static constexpr uint32 kRowButtons = 0xAA3AC400;
    static constexpr uint32 kOtherRowButtons = 0xAA3AC500;
    static constexpr uint32 kExpandButton = 0x4A8879CB;
    static constexpr uint32 kCollapseButton = 0x4A8879DB;
    static constexpr uint32 kMonthlyButtons[2] = {0x4A8879CC, 0x4A8879DC};
    static constexpr uint32 kYearlyButtons[2] = {0x4A8879CD, 0x4A8879DD};
    static constexpr uint32 kCloseButtons[2] = {0x6A5BB0FB, 0x4A5BB1B5};
    // One on each panel: they open the income dialog, which leads on to the
    // expense dialog.
    static constexpr uint32 kIncomeDialogButtons[2] = {0x4A8879CE, 0x4A8879DE};
    static constexpr uint32 kTaxAccept = 0xAA4C353B;
    static constexpr uint32 kTaxCancel = 0xCA4C352F;
    static constexpr uint32 kTaxEdits = 0x100;
    static constexpr uint32 kTaxSpinners = 0x200;
    static constexpr uint32 kTaxIncomes = 0x300;
    static constexpr uint32 kTaxGroupIncomes = 0x500;
    static constexpr uint32 kExpandCommand = 0xAA3AC40E;
    static constexpr uint32 kCollapseCommand = 0xAA3AC40F;
    static constexpr uint32 kFundingChanged = 0x08DAC3E7;
    static constexpr uint32 kAmountsChanged = 0x08DAC3E8;
    static constexpr uint32 kAnimationTick = 0x86AD10EE;
    static constexpr uint32 kTickPriority = 192;
    // The loan dialog's controls.
    static constexpr uint32 kLoanPaymentCaption = 0x0A4C34BE;
    static constexpr uint32 kLoanTermTexts = 0x4A4C33AD;
    static constexpr uint32 kLoanAmountTexts = 0x8A4C33D0;
    static constexpr uint32 kLoanBalanceTexts = 0x0A4C3405;
    static constexpr uint32 kLoanPaymentTexts = 0xCA4C3426;
    static constexpr uint32 kLoanTotalPayments = 0x6A4C3494;
    static constexpr uint32 kLoanBorrowingLimit = 0xEA4C34A6;
    static constexpr uint32 kLoanTotalBorrowed = 0xCA4C349D;
    static constexpr uint32 kLoanNewTerm = 0x0A4C34DB;
    static constexpr uint32 kLoanSpinner = 0x8A4C34D4;
    static constexpr uint32 kLoanSelectedAmount = 0x0A4C3409;
    static constexpr uint32 kLoanSelectedPayment = 0xCA4C34E2;
    static constexpr uint32 kLoanTake = 0xAA4C33E6;
    static constexpr uint32 kLoanUp = 0x2A4C33A6;
    static constexpr uint32 kLoanDown = 0xAA4C339C;
    static constexpr uint32 kLoanClose = 0x0A4C3354;
    // The text, among the budget's texts, said in the selected payment's
    // place when the treasury turns a bond down.
    static constexpr uint32 kLoanRefusedText = 0x0D4C2001;
    static constexpr uint32 kLoanRows = 4;
    static constexpr uint32 kTaxTypes = 12;
    static constexpr uint32 kValueCount = 37;

    // Builds the layout under the city view's window and attaches itself.
    explicit cVQMBudgetUIWinProc(cIHBWin* cityView);

    void Init();
    void Shutdown();
    virtual void ShowWindow();
    virtual void HideWindow();
    virtual void Update();
    virtual bool IsVisible();
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    void RegisterMessageNotification(bool on);
    void DoSubBudgetWindow(uint32 kind);
    void SetFormattedAmountInTextControl(uint32 controlID, int64 amount);
    static void PrintPercentageString(int32 whole, int32 tenths, cIHBString& out);
    void CalculateValues();
    void UpdateBalanceSheetInfo();
    void SetTaxes();
    void DisplayTaxesWindow();
    void CancelTaxesWindow();
    void RemoveTaxesWindow();
    void EndDialog();
    // The loan dialog: the running bonds four rows at a time, the amount
    // spinner and the take-loan button.
    void DisplayLoanWindow();
    void UpdateLoanDisplay();
    // Issues the loans taken in the dialog; false when the simulator refused
    // one of them.
    bool TakePendingLoans();
    void RemoveLoanWindow();
    uint32 GetLoanFirstRow() const { return mLoanFirstRow; }
    const std::vector<cIVQMBudgetSimulator::LoanInfo>& GetLoans() const { return mLoans; }

    // The window of the compact panel, which carries this procedure.
    cIHBWin* GetBudgetWindow() const;
    bool IsExpanded() const { return mbExpanded; }
    uint32 GetPeriod() const { return mPeriod; }
    bool IsDirty() const { return mbDirty; }
    bool IsRegistered() const { return mbRegistered; }
    int64 GetValue(uint32 number) const
    {
        return number >= 1 && number <= kValueCount ? mValues[number - 1] : 0;
    }

private:
    ~cVQMBudgetUIWinProc() override;

    cIVQMBudgetSimulator* BudgetSimulator();
    cIHBWin* Root() const;
    cIHBWin* TaxesDialog() const;
    void InitBalanceSheet();
    void SetNotificationTargets();
    void DoCommand(uint32 id);
    bool DoRowButton(uint32 index);
    void SetPeriod(uint32 period);
    void SetColour(uint32 controlID, uint32 colour);
    void DrawBreakdown(bool yearly);
    int64 YearEndBalance();
    void TaxSpinnerChanged(uint32 spinnerID, int32 value);
    // The edit as its notice names it: compared with the dialog's own edits,
    // never used as a pointer.
    void TaxFieldReturn(uint64 edit);
    void TaxFieldLostFocus(uint64 edit);
    void WriteTaxField(uint32 type, int32 tenths);
    void FocusCityView();
    cIHBWin* LoanDialog() const;
    void TakeLoan();
    void ScrollLoans(bool down);
    void LoanSpinnerChanged(int32 value);
    void SetLoanSpinner(cIVQMBudgetSimulator* budget, int64 value);
    void FillLoanRows();
    void ShowSelectedPayment();

    cJXAutoRefCount<cIHBWinGen> mpBudgetWindow;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSim;
    cJXAutoRefCount<cVQMSubBudgetWindow> mpSubBudgetWindow;
    std::vector<cIVQMBudgetSimulator::LoanInfo> mLoans;
    std::array<int64, kValueCount> mValues{};
    std::array<float, kTaxTypes> mSavedTaxRates{};
    // Which tax types had their spinner when the taxes dialog last opened:
    // only those have a saved rate to go back to.
    std::array<bool, kTaxTypes> mSavedTaxRateValid{};
    bool mbExpanded = false;
    uint32 mPeriod = 0;
    bool mbRegistered = false;
    bool mbVisible = false;
    bool mbDirty = false;
    bool mbTaxesPaused = false;
    bool mbLoanPaused = false;
    uint32 mLoanFirstRow = 0;
    uint32 mExistingLoans = 0;
    int64 mPendingLoanTotal = 0;
    int64 mSelectedLoanAmount = 0;
    cIHBWin* mpCityView = nullptr;
};
