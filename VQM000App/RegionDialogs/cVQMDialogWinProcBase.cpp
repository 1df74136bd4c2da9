/*
 * Builds a dialog window from a layout script, runs it modally and hands its result back to the
 * caller. Display creates and places the window, then installs this object as its procedure;
 * during the run the window's messages reach DoWinProcMessage, which turns them into the virtual
 * attach, detach and button hooks. A hook ends the run through EndModalRun, and that value comes
 * out of DoModalWin in Display. The window pointer is set on attach and cleared on detach, so the
 * control helpers answer null outside that span.
 */
#include "VQM000App/RegionDialogs/cVQMDialogWinProcBase.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Properties/cIKZStringDetokenizer.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"

namespace RegionDialogBase
{
constexpr uint32 kFocusGained = 17;
} // namespace RegionDialogBase

cVQMDialogWinProcBase::cVQMDialogWinProcBase(uint32 layoutInstance, uint32 windowID, uint32 focusID)
    : mLayoutInstance(layoutInstance), mWindowID(windowID), mFocusID(focusID)
{
}

bool cVQMDialogWinProcBase::QueryInterface(uint32 iid, void** out)
{
    if (!out || (iid != cIHBWinProc::kIID && iid != cIHBUnknown::kIID))
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cVQMDialogWinProcBase::Release()
{
    // The count starts at 0, so a new object has no owner until its first AddRef. Both 0 and 1
    // lead to deletion, which also keeps the unsigned count from wrapping below zero.
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMDialogWinProcBase::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    switch (message.mType)
    {
    case cIHBWinProc::kAttached:
        // Stored before the hook runs, because attach overrides find their controls through it.
        // Detaching goes the other way round, hook first and then the clearing, so that overrides
        // can still reach the window.
        mpWindow = window;
        HBOnAttach();
        return true;
    case cIHBWinProc::kDetaching:
        HBOnDetach();
        mpWindow = nullptr;
        return true;
    case cHBMessage::Command:
        // The control's ID travels in mData2. The hook's answer is dropped, and the message is
        // reported as not handled either way.
        if (message.CommandID() == cHBMessage::kStandardNotification)
            HBOnButtonActivate(uint32(message.mData2));
        return false;
    case RegionDialogBase::kFocusGained:
        // Once, as the dialog opens: the manager focuses it before it runs.
        if (mpWindow && !mpWindow->GetFlag(cIHBWin::Modal) && mFocusID != 0)
            if (cIHBWin* control = GetControl(mFocusID))
                if (cIHBWinMgr* manager = mpWindow->GetWindowManager())
                    manager->HBSetFocus(control);
        return false;
    default:
        return false;
    }
}

int64 cVQMDialogWinProcBase::Display(cIHBWin* parent)
{
    // Keeps the object alive until Display returns, even if the window gives up its own reference
    // first. An object nobody else holds is deleted on return, so a caller that wants to read a
    // dialog's answer afterwards must hold a reference of its own.
    const cJXAutoRefCount<cVQMDialogWinProcBase> self(this);
    cJXAutoRefCount<cIHBWin> dialog;
    cIHBWinMgr* manager = parent ? parent->GetWindowManager() : nullptr;
    if (!manager ||
        !VQMCreateWindowFromScript(cHBPersistResourceKey(0, kLayoutGroup, mLayoutInstance), parent, mWindowID,
                                   cIHBWin::kIID, dialog.AsPPVoidParam()) ||
        !dialog)
        return kFailed;
    int64 result = kFailed;
    cJXAutoRefCount<cIHBWinGen> general;
    // A window without this interface is not run; the result stays kFailed and the window is still
    // destroyed below.
    if (dialog->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()) && general)
    {
        // Centred over the parent and a third of the way down, as the
        // game's other dialogs open, unless the player moved it before.
        dialog->HBWinMoveTo((parent->GetW() - dialog->GetW()) / 2, (parent->GetH() - dialog->GetH()) / 3);
        general->SetWinProc(this);
        // Restoring comes after the centred move so that a stored place wins over it. Without a
        // saver the dialog stays centred and nothing is stored.
        cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
        if (locations)
            locations->RestoreWindowLocation(dialog, true);
        manager->HBSetFocus(manager->GetMainWindow());
        // Returns when the run has ended. Results pass through EndModalRun as uint64, so a -1
        // leaves as all ones and the cast here makes it -1 again.
        result = int64(manager->DoModalWin(dialog));
        if (locations)
            locations->SaveWindowLocation(dialog);
    }
    manager->DestroyWindow(dialog);
    return result;
}

bool cVQMDialogWinProcBase::HBOnButtonActivate(uint32 controlID)
{
    // Overrides handle their own buttons first and pass the rest here; false means the ID is
    // neither OK nor Cancel.
    if (controlID == kCancelButton)
        HBOnCancel();
    else if (controlID == kOKButton)
        HBOnOK();
    else
        return false;
    return true;
}

void cVQMDialogWinProcBase::HBOnCancel()
{
    EndModalRun(0);
}

void cVQMDialogWinProcBase::HBOnOK()
{
    EndModalRun(1);
}

void cVQMDialogWinProcBase::EndModalRun(int64 result)
{
    if (mpWindow)
        VQMEndModalRun(mpWindow, uint64(result));
}

cIHBWin* cVQMDialogWinProcBase::GetControl(uint32 controlID)
{
    // ID 0 stands for no control, as it does for mFocusID.
    return mpWindow && controlID != 0 ? mpWindow->GetChildWindowFromIDRecursive(controlID) : nullptr;
}

cIHBWinBtn* cVQMDialogWinProcBase::GetBtnControl(uint32 controlID)
{
    cIHBWin* control = GetControl(controlID);
    cIHBWinBtn* button = nullptr;
    // The reference gained by the query is given back at once, so the caller gets a borrowed
    // pointer: it must not release it, nor keep it beyond the life of the control.
    if (control && control->QueryInterface(cIHBWinBtn::kIID, reinterpret_cast<void**>(&button)) && button)
        button->Release();
    return button;
}

void cVQMDialogWinProcBase::TranslateTokensInCaption(uint32 controlID)
{
    cIHBWin* control = GetControl(controlID);
    cIVQMApp* app = WL::spVQM;
    cIKZStringDetokenizer* detokenizer = app ? app->GetStringDetokenizer() : nullptr;
    if (!control || !detokenizer)
        return;
    const cJXString caption(control->GetCaption());
    cJXString translated;
    if (detokenizer->Detokenize(caption, translated))
        control->SetCaption(translated);
}
