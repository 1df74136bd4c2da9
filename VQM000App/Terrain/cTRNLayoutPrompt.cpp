/*
 * Runs a scripted window modally while this object filters its messages. RunModal creates the
 * window, lets the subclass prepare it and blocks; DoMessage ends the run with the ID of a closing
 * button, which becomes the result AfterRun receives.
 */
#include "VQM000App/Terrain/cTRNLayoutPrompt.h"

#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"

namespace
{
constexpr uint32 kPromptLayoutGroup = 0x96A006B0;
} // namespace

cTRNLayoutPrompt::cTRNLayoutPrompt(uint32 layoutInstance, uint32 windowID)
    : mLayoutInstance(layoutInstance), mWindowID(windowID)
{
}

bool cTRNLayoutPrompt::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBWinMessageFilter::kIID)
        return false;
    *out = static_cast<cIHBWinMessageFilter*>(this);
    AddRef();
    return true;
}

uint32 cTRNLayoutPrompt::AddRef()
{
    return ++mRefCount;
}

// A count of 0 or 1 deletes the object, so nothing may touch it after a Release that returns 0.
uint32 cTRNLayoutPrompt::Release()
{
    if (mRefCount < 2)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cTRNLayoutPrompt::DoMessage(cIHBWin* window, cHBMessage& message)
{
    if (message.mType != cHBMessage::Command || message.CommandID() != cHBMessage::kStandardNotification ||
        !window || window->GetID() != mWindowID)
        return false;
    // A control reports its own ID with the command.
    const uint32 control = uint32(message.mData2);
    // Controls the subclass does not own pass on unhandled; owned ones are consumed even when they
    // do not close the window.
    if (!OwnsControl(control))
        return false;
    if (ClosesWith(control))
        VQMEndModalRun(window, control);
    return true;
}

// On false no window was run and result is untouched.
bool cTRNLayoutPrompt::RunModal(uint64& result)
{
    cIHBWinMgr* manager = JX::WM();
    cIHBWin* main = WL::spWinVQMAppWin;
    // Taken before the window is created, so that the earlier focus can be given back at the end.
    const cJXAutoRefCount<cIHBWin> focus(manager ? manager->HBGetFocus() : nullptr);
    cJXAutoRefCount<cIHBWin> window;
    if (!manager || !main ||
        !VQMCreateWindowFromScript(cHBPersistResourceKey(0, kPromptLayoutGroup, mLayoutInstance), main,
                                   mWindowID, cIHBWin::kIID, window.AsPPVoidParam()) ||
        !window)
        return false;
    window->AddMessageFilter(this);
    // The layout's own window procedure would answer the buttons first.
    cJXAutoRefCount<cIHBWinGen> general;
    if (window->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()))
        general->SetWinProc(nullptr);
    BeforeRun(*window);
    // Centred across the game and a third of the way down, as its other
    // dialogs open, unless the player moved it before.
    window->HBWinMoveTo((main->GetW() - window->GetW()) / 2, (main->GetH() - window->GetH()) / 3);
    // Restored after the default move, so that a saved place wins.
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(window, true);
    result = manager->DoModalWin(window);
    if (locations)
        locations->SaveWindowLocation(window);
    // Must come before DestroyWindow, as subclasses read their controls here.
    AfterRun(*window, result);
    manager->DestroyWindow(window);
    // The reference keeps the object alive, but its window may have gone during the run.
    if (focus && manager->IsWindowValid(focus))
        manager->HBSetFocus(focus);
    return true;
}
