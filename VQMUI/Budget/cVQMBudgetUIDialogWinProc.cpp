/*
 * Runs the common life of a budget dialog. BuildAndAttach creates the window from a layout and
 * installs this object as its procedure, derived classes then fill the controls through the
 * helpers, and EndDialog takes the window down and drops both references. The window pointer may
 * stay null after a failed build, so the helpers test it before they touch a control.
 */
#include "VQMUI/Budget/cVQMBudgetUIDialogWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

cVQMBudgetUIDialogWinProc::~cVQMBudgetUIDialogWinProc() = default;

bool cVQMBudgetUIDialogWinProc::DoMessage(cIHBMessage2*)
{
    return true;
}

void cVQMBudgetUIDialogWinProc::BuildAndAttach(uint32 layoutInstance)
{
    VQMCreateWindowFromScript(layoutInstance, WL::spWinVQMAppWin, kDialogWindow, cIHBWinGen::kIID,
                              mpDialogWindow.AsPPVoidParam());
    if (mpDialogWindow)
        mpDialogWindow->SetWinProc(this);
}

bool cVQMBudgetUIDialogWinProc::IsDialogWindow(cIHBWin* window) const
{
    return window && mpDialogWindow && window == mpDialogWindow->AsIHBWin();
}

void cVQMBudgetUIDialogWinProc::TakeBudgetSimulator()
{
    // Without a city the pointer is null, and the dialogs then show 0 for the funds and the net.
    mpBudgetSimulator = WL::spCity ? WL::spCity->GetBudgetSimulator() : nullptr;
}

void cVQMBudgetUIDialogWinProc::SetFormattedAmountInTextControl(uint32 id, int64 amount)
{
    cJXAutoRefCount<cIHBWinText> text;
    // An ID not found among the children is passed over, so a layout may leave a text out.
    if (!mpDialogWindow ||
        !mpDialogWindow->AsIHBWin()->GetChildAs(id, cIHBWinText::kIID, text.AsPPVoidParam()))
        return;
    cJXString caption;
    VQMMakeMoneyString(amount, caption);
    text->SetCaption(caption);
}

void cVQMBudgetUIDialogWinProc::EnableButton(uint32 id, bool enabled)
{
    if (cIHBWin* button = mpDialogWindow ? mpDialogWindow->AsIHBWin()->GetChildWindowFromID(id) : nullptr)
        button->SetFlag(cIHBWin::Enabled, enabled);
}

void cVQMBudgetUIDialogWinProc::SendSwitch(uint32 which)
{
    if (!WL::spMS2)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kSwitchMessage);
    message->SetData1(which);
    WL::spMS2->MessageSend(message);
}

void cVQMBudgetUIDialogWinProc::EndDialog()
{
    // Taking the window down gives up its hold on this object, which may be the last one; this
    // reference keeps the members below usable until the function returns.
    cJXAutoRefCount<cVQMBudgetUIDialogWinProc> self(this);
    if (mpDialogWindow)
    {
        cIHBWin* window = mpDialogWindow->AsIHBWin();
        if (cIHBWinMgr* manager = window->GetWindowManager())
            manager->DestroyWindow(window);
        else
            mpDialogWindow->SetWinProc(nullptr); // never shown: only the hold on this procedure goes
    }
    mpBudgetSimulator = nullptr;
    mpDialogWindow = nullptr;
}
