#pragma once
#include "VQMUI/Budget/cVQMBudgetUIDialogWinProc.h"

#include <array>

class cIHBWinSpinner;

// The income dialog: the rates of three tax types in whole percent, with
// spinners that write each rate at once, the income those rates bring (the
// treasury's estimate of each type) and the balance. It shows the totals
// without storing them: the simulator keeps its own income totals, of every
// tax type. Main thread only.
class cVQMBudgetUIIncomeWinProc : public cVQMBudgetUIDialogWinProc
{
public:
    static constexpr uint32 kLayoutInstance = 0xE91A0FA3;
    static constexpr uint32 kExpenseButton = 0x101;
    static constexpr uint32 kOwnButton = 0x102;
    static constexpr uint32 kCloseButton = 0x107;
    static constexpr uint32 kSpinners[3] = {0x501, 0x502, 0x503};
    static constexpr int kTaxTypes[3] = {1, 4, 10};

    // Builds the dialog and attaches itself; no window without the layout.
    cVQMBudgetUIIncomeWinProc();

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    int64 GetRowMonthlyAmount(uint32 row) const { return mRows[row].monthly; }
    int64 GetRowYearlyAmount(uint32 row) const { return mRows[row].yearly; }

private:
    struct Amounts
    {
        int64 monthly = 0;
        int64 yearly = 0;
    };
    static constexpr uint32 kRowTexts[3][2] = {{0x15, 0x16}, {0x17, 0x18}, {0x19, 0x20}};

    void InitDialog();
    void SetInfoPerTaxType(int type);
    void SetInfoPerSpinner(uint32 spinnerID);
    cJXAutoRefCount<cIHBWinSpinner> Spinner(uint32 row);
    void ShowTaxIncome(uint32 row);
    void ShowRow(uint32 row, Amounts amounts);
    void RecalculateTotals();
    void DoCommand(uint32 id);

    Amounts mOrdinance;
    std::array<Amounts, 3> mRows{};
    // Set while the dialog writes its own spinners, whose notices must not
    // write the shown (truncated) rate back.
    bool mbFilling = false;
};
