#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"

class cIHBWinGen;

// What the income and expense dialogs share: the window built from the
// dialog's layout, amounts written into its texts, the switch to the other
// dialog and the ending that takes window and procedure away together.
// Controls are looked up among the dialog window's direct children only.
class cVQMBudgetUIDialogWinProc
    : public cJXAddedFaces<cVQMBudgetUIDialogWinProc, cJXUnknown, cIHBWinProc, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kDialogWindow = 0x10000000;
    static constexpr uint32 kSwitchMessage = 0x29222F02;
    static constexpr uint32 kShowExpenseDialog = 0x892230F2;
    static constexpr uint32 kShowIncomeDialog = 0xC92230EE;

    bool DoMessage(cIHBMessage2* message) override;

    // Null when the layout was missing.
    cIHBWinGen* GetDialogWindow() const { return mpDialogWindow; }
    // Asks the budget simulator, synchronously, to open a dialog: the
    // expense or the income one.
    static void SendSwitch(uint32 which);

protected:
    cVQMBudgetUIDialogWinProc() = default;
    ~cVQMBudgetUIDialogWinProc() override;

    // Builds the layout (under the main window when there is one, so the
    // player sees it) and attaches this procedure; the attach notice then
    // fills the dialog.
    void BuildAndAttach(uint32 layoutInstance);
    bool IsDialogWindow(cIHBWin* window) const;
    cIVQMBudgetSimulator* BudgetSimulator() const { return mpBudgetSimulator; }
    void TakeBudgetSimulator();

    void SetFormattedAmountInTextControl(uint32 id, int64 amount);
    void EnableButton(uint32 id, bool enabled);
    void EndDialog();

private:
    cJXAutoRefCount<cIHBWinGen> mpDialogWindow;
    cJXAutoRefCount<cIVQMBudgetSimulator> mpBudgetSimulator;
};
