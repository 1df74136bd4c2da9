/*
 * Answers the commands and links of the tutorial's panel and of its exit dialog. DoWinProcMessage
 * accepts messages for the panel window; the dialog's buttons are set to notify the panel, so
 * their commands arrive by the same path. OnCommand then closes the dialog, opens it, or follows
 * the link attached to a control. The dialog is created at the first request and kept in
 * mpExitDialog for later ones.
 */
#include "HBFrame/HBWWW/cIHBWinHTML.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/TextEdit/cIHBWinTextEdit.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMAdvisors/UI/cVQMTutorialUIWinProc.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Links/cVQMHTMLLinkHandler.h"

#include <strings.h>

namespace nTutorialWindowPanel
{
constexpr int32 kExitDialogX = 50;
constexpr int32 kExitDialogY = 120;
constexpr int kEditorFlagToClear = 1;
} // namespace nTutorialWindowPanel

using namespace nTutorialWindowPanel;

bool cVQMTutorialUIWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    cIHBWin* panel = PanelWindow();
    // Messages for other windows are turned down here, and the handlers below can rely on the
    // panel being there.
    if (!panel || window != panel)
        return false;
    // A command may end the tutorial, which lets go of this procedure.
    cJXAutoRefCount<cVQMTutorialUIWinProc> self(this);
    switch (message.mType)
    {
    case cHBMessage::Command:
        return OnCommand(message);
    case cIHBWinHTML::kHTMLMsgLinkJump:
    {
        // For a link jump, mData2 carries the address of the link's string, which is read during
        // this call and not kept.
        const auto* link = reinterpret_cast<const cIHBString*>(message.mData2);
        return link ? OnLink(*link) : false;
    }
    case cIHBWinProc::kAttached:
        // The exit button has to notify the panel, or its command would not reach OnCommand.
        if (cIHBWin* exit = panel->GetChildWindowFromIDRecursive(kExitButton))
            exit->SetNotificationTarget(panel);
        return false;
    default:
        return false;
    }
}

bool cVQMTutorialUIWinProc::OnCommand(const cHBMessage& message)
{
    // OnExitDialogCommand uses the current task without a test of its own and depends on this one.
    if (uint32(message.mData1) != cHBMessage::kStandardNotification || !GetCurrentTask())
        return false;
    const auto control = uint32(message.mData2);
    // The dialog's buttons are sorted out first; otherwise they would be looked up as panel
    // controls with links.
    if (control == kExitToRegion || control == kExitLeave || control == kExitCancel)
        return OnExitDialogCommand(control);
    if (control == kExitButton)
        exit_to_region();
    else
        FollowControlLink(control);
    return true;
}

bool cVQMTutorialUIWinProc::OnExitDialogCommand(uint32 control)
{
    // The dialog closes for each of its three buttons, and cancelling does no more than that. It
    // is hidden, not released, so exit_to_region can show it again.
    if (mpExitDialog)
    {
        if (cIHBWinMgr* manager = mpExitDialog->GetWindowManager())
            manager->HBWinMsgPost(cHBMessage::DlgEnd,
                                  reinterpret_cast<uint64>(static_cast<cIHBWin*>(mpExitDialog)), 1);
        mpExitDialog->HideWindow();
    }
    if (control == kExitLeave)
        finish_tutorial(mbLastTask);
    else if (control == kExitToRegion)
    {
        // The order matters for listeners: the task has ended before the finished message goes
        // out, and the simulator is paused before the region view is requested.
        GetCurrentTask()->EndTask();
        if (cIHBMessageServer2* server = WL::spMS2)
        {
            cJXAutoRefCount<cJXMessage2Standard> finished(new cJXMessage2Standard);
            finished->SetType(kMsgTutorialFinished);
            // Zero reports that the player left on the last task, one that tasks remained.
            finished->SetData1(mbLastTask ? 0 : 1);
            server->MessageSend(finished);
        }
        if (cIVQMSimulator* simulator = WL::spSimulator)
            simulator->Pause();
        if (cIVQMApp* app = WL::spVQM)
            app->RequestGoToRegionView(false);
    }
    return true;
}

// A panel control that a page made a link follows its address.
void cVQMTutorialUIWinProc::FollowControlLink(uint32 control)
{
    cIHBWin* window = PanelWindow()->GetChildWindowFromIDRecursive(control);
    cJXAutoRefCount<cIHBVariant> parameter;
    // A control without a link parameter, or a panel without a page view, makes the command do
    // nothing.
    if (!window || !mpHTMLView ||
        !window->GetParam(kLinkParameter, reinterpret_cast<cIHBVariant**>(parameter.AsPPVoidParam())) ||
        !parameter)
        return;
    cJXString link;
    if (parameter->GetValString(link))
        mpHTMLView->DoLinkJump(link);
}

// The next-task link moves on; other links go to the game's link handler.
// True lets the page view follow the link itself.
bool cVQMTutorialUIWinProc::OnLink(const cIHBString& link)
{
    // Letter case is ignored in this comparison.
    if (strcasecmp(link.ToChar(), kNextTaskLink) == 0)
    {
        moveToNext();
        return false;
    }
    // The result is inverted: a link that DoURL handled gives false, so the page view does not
    // follow it as well.
    return !cVQMHTMLLinkHandler::DoURL(link, nullptr);
}

void cVQMTutorialUIWinProc::exit_to_region()
{
    cIHBWin* panel = PanelWindow();
    if (!panel)
        return;
    // A failed creation leaves the pointer null, so the next exit command tries again.
    if (!mpExitDialog && !VQMCreateWindowFromScript(kExitDialogLayout, panel, kExitDialogID, cIHBWin::kIID,
                                                    mpExitDialog.AsPPVoidParam()))
        mpExitDialog = nullptr;
    if (!mpExitDialog)
        return;
    mpExitDialog->PullToFront();
    mpExitDialog->HBWinMoveTo(kExitDialogX, kExitDialogY);
    mpExitDialog->SetNotificationTarget(panel);
    // Each button gets the panel as its target, since DoWinProcMessage ignores messages addressed
    // to another window.
    for (const uint32 button : {kExitToRegion, kExitLeave, kExitCancel})
        if (cIHBWin* control = mpExitDialog->GetChildWindowFromIDRecursive(button))
            control->SetNotificationTarget(panel);
    for (const uint32 field : kExitTextFields)
    {
        cJXAutoRefCount<cIHBWinTextEdit> text;
        if (mpExitDialog->GetChildAsRecursive(field, cIHBWinTextEdit::kIID, text.AsPPVoidParam()) && text)
            text->ClearFlag(kEditorFlagToClear);
    }
    mpExitDialog->ShowWindow();
    // The dialog is placed, wired and shown before it turns modal; the DlgEnd message in
    // OnExitDialogCommand ends that state.
    if (cIHBWinMgr* manager = mpExitDialog->GetWindowManager())
        manager->DoModalWin(mpExitDialog);
}
