/*
 * Builds a dialog from its layout, runs it modally with the game paused and returns the ID of the
 * control that ended it. Notification, confirmation and scripted dialogs all go through RunDialog
 * and differ only in layout, window ID and the prepare step that fills in captions. cDialogRun
 * attaches a cVQMGenericDialogWinProc for the length of the run, and that procedure turns a
 * control's notification into the modal result. mShowing lists the layouts now running, for
 * IsScriptedDialogShowing.
 */
#include "VQMUI/Dialogs/cVQMGameDialogs.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/HBWin/Window/nsHBWinUtils.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"
#include "VQMUI/Dialogs/cVQMGenericDialogWinProc.h"

#include <algorithm>
#include <optional>

namespace
{
// A general window takes the procedure as its own; any other kind of
// dialog window takes it as a filter, so that its controls still close it.
class cDialogRun
{
public:
    explicit cDialogRun(cIHBWin& dialog) : mDialog(dialog), mpProcedure(new cVQMGenericDialogWinProc)
    {
        if (dialog.QueryInterface(cIHBWinGen::kIID, mpGeneral.AsPPVoidParam()))
            mpGeneral->SetWinProc(mpProcedure);
        else
            dialog.AddMessageFilter(mpProcedure);
    }
    ~cDialogRun()
    {
        if (mpGeneral)
            mpGeneral->SetWinProc(nullptr);
        else
            mDialog.RemoveMessageFilter(mpProcedure);
        // Gives up the creator's reference, the one the count started with, once the dialog has
        // been told to let go of the procedure.
        static_cast<cIHBWinProc*>(mpProcedure)->Release();
    }
    // A copy would detach and release the same procedure a second time.
    cDialogRun(const cDialogRun&) = delete;
    cDialogRun& operator=(const cDialogRun&) = delete;

private:
    cIHBWin& mDialog;
    cVQMGenericDialogWinProc* mpProcedure;
    cJXAutoRefCount<cIHBWinGen> mpGeneral;
};

void SetChildCaption(cIHBWin& dialog, uint32 id, const cIHBString* text)
{
    // A null text leaves the caption from the layout, so a confirmation asked without yesText or
    // noText keeps its own labels.
    if (cIHBWin* child = text ? dialog.GetChildWindowFromIDRecursive(id) : nullptr)
        child->SetCaption(*text);
}

// The button that goes on (OK, yes) takes the keys, so that Return presses
// it; the window manager leaves the focus inside a dialog that runs.
void FocusGoOnButton(cIHBWin& dialog)
{
    cIHBWinMgr* manager = JX::WM();
    if (cIHBWin* button =
            manager ? dialog.GetChildWindowFromIDRecursive(cVQMGameDialogs::kYesButton) : nullptr)
        manager->HBSetFocus(button);
}
} // namespace

// Centred across the main window and a third of the way down, where the
// player last left it, with the focus given back afterwards.
template <class tPrepare>
uint32 cVQMGameDialogs::RunDialog(uint32 layoutInstance, uint32 windowID, tPrepare prepare)
{
    cIHBWinMgr* manager = JX::WM();
    cIHBWin* main = manager ? manager->GetMainWindow() : nullptr;
    if (!main)
        return 0;
    // The reference keeps the object alive, but its window may be destroyed while the dialog runs,
    // so IsWindowValid is asked before the focus goes back.
    const cJXAutoRefCount<cIHBWin> focus(manager->HBGetFocus());
    cJXAutoRefCount<cIHBWin> dialog;
    if (!VQMCreateWindowFromScript(layoutInstance, main, windowID, cIHBWin::kIID, dialog.AsPPVoidParam()) ||
        !dialog)
        return 0;
    cVQMAutoGamePause pause(false, false, true, true);
    dialog->PullToFront();
    // With a main window of 1024 by 768 and a dialog of 400 by 300 this gives x 312 and y 156. A
    // saved location restored below takes its place.
    dialog->HBWinMoveTo((main->GetW() - dialog->GetW()) / 2, (main->GetH() - dialog->GetH()) / 3);
    // The controls must report to the dialog itself, since that is where the procedure listens.
    nsHBWinUtils::SetWindowNotificationTargetRecursive(dialog, dialog);
    std::optional<cDialogRun> run(std::in_place, *dialog);
    prepare(*dialog);
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(dialog, true);
    // A dialog may open another during its run, even of the same layout. Each run adds one entry
    // and removes one, so the layout counts as showing until the last of them has ended.
    mShowing.push_back(layoutInstance);
    const uint64 result = manager->DoModalWin(dialog);
    mShowing.erase(std::find(mShowing.begin(), mShowing.end(), layoutInstance));
    if (locations)
        locations->SaveWindowLocation(dialog);
    // Detaching the procedure calls into the window, so it comes before DestroyWindow.
    run.reset();
    manager->DestroyWindow(dialog);
    if (focus && manager->IsWindowValid(focus))
        manager->HBSetFocus(focus);
    return uint32(result);
}

void cVQMGameDialogs::GenericNotificationDialog(const cIHBString& title, const cIHBString& text)
{
    RunDialog(kNotificationLayout, kNotificationID,
              [&](cIHBWin& dialog)
              {
                  SetChildCaption(dialog, kNotificationTitle, &title);
                  SetChildCaption(dialog, kNotificationText, &text);
                  FocusGoOnButton(dialog);
              });
}

bool cVQMGameDialogs::GenericConfirmationDialog(const cIHBString& title, const cIHBString& text,
                                                const cIHBString* yesText, const cIHBString* noText)
{
    // The no button, a layout that could not be built (0) and any other closing control all come
    // out as false.
    return RunDialog(kConfirmationLayout, kConfirmationID,
                     [&](cIHBWin& dialog)
                     {
                         SetChildCaption(dialog, kConfirmationTitle, &title);
                         SetChildCaption(dialog, kConfirmationText, &text);
                         SetChildCaption(dialog, kYesButton, yesText);
                         SetChildCaption(dialog, kNoButton, noText);
                         FocusGoOnButton(dialog);
                     }) == kYesButton;
}

uint32 cVQMGameDialogs::DoScriptedModalDialog(uint32 layoutInstance, uint32 windowID)
{
    return RunDialog(layoutInstance, windowID, [](cIHBWin&) {});
}

bool cVQMGameDialogs::IsScriptedDialogShowing(uint32 layoutInstance)
{
    return std::ranges::find(mShowing, layoutInstance) != mShowing.end();
}
