/*
 * Carries a scripted dialog from creation to destruction as its window procedure. ShowDialog
 * builds the window and attaches this object, DoModalWin runs it with the game paused and finishes
 * with EndDialog, and in between DoWinProcMessage passes control notifications to
 * HandleControlMessage. ShowDialog has to come first, since DoModalWin returns at once without a
 * window. EndDialog clears both mpWindow and mbDisplayed, so a control's handler may call it and
 * the call after the run then does nothing.
 */
#include "VQMUI/Dialogs/cVQMModalDialogWinProc.h"

#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"

namespace
{
constexpr int32 kDefaultWidth = 640;
constexpr int32 kDefaultHeight = 480;
constexpr uint64 kModalResult = 1;
} // namespace

cVQMModalDialogWinProc::cVQMModalDialogWinProc(bool& displayed, uint32 layoutInstance, uint32 windowID)
    : mbDisplayed(displayed), mLayoutInstance(layoutInstance), mWindowID(windowID)
{
}

cVQMModalDialogWinProc::~cVQMModalDialogWinProc() = default;

bool cVQMModalDialogWinProc::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBWinProc::kIID)
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cVQMModalDialogWinProc::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQMModalDialogWinProc::Release()
{
    // The count is not lowered before Shutdown. From 1, a reference taken and given back during
    // it, like self in EndDialog, goes to 2 and back to 1 and does not delete the object a second
    // time.
    if (mRefCount < 2)
    {
        Shutdown();
        mpWindow = nullptr;
        delete this;
        return 0;
    }
    return uint32(--mRefCount);
}

cIHBWin* cVQMModalDialogWinProc::GetWindow() const
{
    return mpWindow ? mpWindow->AsIHBWin() : nullptr;
}

bool cVQMModalDialogWinProc::ShowDialog(uint32 type)
{
    // True means the dialog was already up. A newly built one gets false just as a failed build
    // does, so mbDisplayed, not the result, tells whether it shows.
    if (mbDisplayed)
        return true;
    if (type != 0 || !BuildWindow())
        return false;
    mbDisplayed = true;
    mpWindow->SetWinProc(this);
    PrepareDialog();
    return false;
}

bool cVQMModalDialogWinProc::BuildWindow()
{
    mpWindow = nullptr;
    if (!VQMCreateWindowFromScript(mLayoutInstance, nullptr, mWindowID, cIHBWinGen::kIID,
                                   mpWindow.AsPPVoidParam()) ||
        !mpWindow)
        return false;
    cIHBWin* window = mpWindow->AsIHBWin();
    cIHBWin* parent = window->GetParentWin();
    // A window that fills its parent but has none gets 640 by 480.
    if (FillsParent())
        window->SetArea(0, 0, parent ? parent->GetW() : kDefaultWidth,
                        parent ? parent->GetH() : kDefaultHeight);
    return true;
}

bool cVQMModalDialogWinProc::DoModalWin()
{
    cIHBWin* window = GetWindow();
    cIHBWinMgr* manager = window ? window->GetWindowManager() : nullptr;
    if (!manager)
        return true;
    cVQMAutoGamePause pause(false, false, true, true);
    cJXAutoRefCount<cIHBWin> focus(manager->HBGetFocus());
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(window, true);
    manager->HBSetFocus(window);
    manager->DoModalWin(window);
    // A control may have closed the dialog meanwhile.
    if (locations && GetWindow())
        locations->SaveWindowLocation(GetWindow());
    // The window that had the focus may have been shut down during the run; the reference keeps it
    // readable, and its flag tells.
    if (focus && focus->GetFlag(cIHBWin::Initialized))
        manager->HBSetFocus(focus);
    EndDialog();
    return true;
}

void cVQMModalDialogWinProc::EndDialog()
{
    if (!mbDisplayed)
        return;
    // SetWinProc(nullptr) can give up the last outside reference, and mbDisplayed is still written
    // after it, so self holds the object until the end.
    cJXAutoRefCount<cVQMModalDialogWinProc> self(this);
    if (cIHBWin* window = GetWindow())
    {
        if (window->GetFlag(cIHBWin::Modal))
            VQMEndModalRun(window, kModalResult);
        // The window holds the procedure: let go of each other first.
        mpWindow->SetWinProc(nullptr);
        // mpWindow is let go only after this call, so the window stays valid while it is being
        // destroyed.
        if (cIHBWinMgr* manager = window->GetWindowManager())
            manager->DestroyWindow(window);
        mpWindow = nullptr;
    }
    mbDisplayed = false;
}

bool cVQMModalDialogWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    if (!window || window != GetWindow() || !window->IsVisible() || message.mType != cHBMessage::Command)
        return false;
    // Other commands for this window are consumed without effect.
    if (uint32(message.mData1) != cHBMessage::kStandardNotification)
        return true;
    const uint32 id = uint32(message.mData2);
    // The handler may end the dialog, so the window is not used after it.
    if (IsDialogControl(id))
        HandleControlMessage(id);
    return true;
}

cIHBWin* cVQMModalDialogWinProc::FindControl(uint32 id) const
{
    cIHBWin* window = GetWindow();
    return window ? window->GetChildWindowFromIDRecursive(id) : nullptr;
}

cJXAutoRefCount<cIHBWinBtn> cVQMModalDialogWinProc::FindButton(uint32 id) const
{
    cJXAutoRefCount<cIHBWinBtn> button;
    // The button stays null when the control is missing or is of another kind.
    if (cIHBWin* control = FindControl(id))
        control->QueryInterface(cIHBWinBtn::kIID, button.AsPPVoidParam());
    return button;
}

void cVQMModalDialogWinProc::ShowControl(uint32 id, bool show) const
{
    cIHBWin* control = FindControl(id);
    if (control && show)
        control->ShowWindow();
    else if (control)
        control->HideWindow();
}

void cVQMModalDialogWinProc::Notify(uint32 id) const
{
    // Makes the control report to the dialog's window, whose procedure is this object, so that
    // DoWinProcMessage hears of it.
    if (cIHBWin* control = FindControl(id))
        control->SetNotificationTarget(GetWindow());
}
