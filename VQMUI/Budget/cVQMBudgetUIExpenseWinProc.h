#pragma once
#include "VQMUI/Budget/cVQMBudgetUIDialogWinProc.h"

#include <array>

class cIVQMDepartmentBudget;

// The expense dialog: the funding of seven departments on sliders, what
// they cost per month and year, and the balance. Funding changes are kept
// until the player saves (or switches to the income dialog); the totals are
// shown, never stored, since the simulator keeps its own of every
// department. Main thread only.
class cVQMBudgetUIExpenseWinProc : public cVQMBudgetUIDialogWinProc
{
public:
    static constexpr uint32 kLayoutInstance = 0x691A0FB4;
    static constexpr uint32 kOwnButton = 0x101;
    static constexpr uint32 kIncomeButton = 0x102;
    static constexpr uint32 kSaveButton = 0x111;
    static constexpr uint32 kSliderChanged = 0x887113A3;

    // The fixed part of a department row.
    struct cUIDepartmentInfo
    {
        uint32 departmentID;
        uint32 sliderID;
        uint32 monthlyTextID;
        uint32 yearlyTextID;
    };
    // The texts' IDs run on in decimal-looking steps: 0x219 is followed by
    // 0x220.
    static constexpr cUIDepartmentInfo sDepartmentInfo[7] = {
        {0x09188F4C, 0x301, 0x215, 0x216}, {0x09188F42, 0x302, 0x217, 0x218},
        {0xA2963983, 0x303, 0x219, 0x220}, {0x28F55A9F, 0x304, 0x221, 0x222},
        {0x8910BC8A, 0x305, 0x223, 0x224}, {0xC921CEEA, 0x306, 0x225, 0x226},
        {0xC921CEEB, 0x307, 0x227, 0x228}};

    // Builds the dialog and attaches itself; no window without the layout.
    cVQMBudgetUIExpenseWinProc();

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    int64 GetTotalMonthlyExpense() const;

private:
    // What the player set on a row since the dialog opened.
    struct cRowState
    {
        int32 fundingPercentage = 0;
        int64 monthlyAmount = 0;
        bool changed = false;
    };

    void InitDialog();
    cIVQMDepartmentBudget* Department(uint32 row) const;
    void DisplayDepartmentInfo(uint32 row);
    void ShowRowAmounts(uint32 row);
    void SetInfoPerSlider(uint32 sliderID);
    void RecalculateTotals();
    void SaveChanges();
    void DoCommand(uint32 id);

    int64 mOrdinanceExpense = 0;
    std::array<cRowState, 7> mRows{};
    // Set while the dialog writes its own sliders.
    bool mbFilling = false;
};
