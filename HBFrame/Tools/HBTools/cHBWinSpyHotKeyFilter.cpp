/*
 * Watches key previews for Shift with Pause or Cancel and answers with a spy window under the main
 * window. DoMessage tests the key with IsHotKey and hands over to OpenSpy, which builds a general
 * window driven by a cHBWinProcSpy. While the window manager is modal, the spy goes into a
 * container that paints nothing and runs as a modal window of its own.
 */
#include "HBFrame/Tools/HBTools/cHBWinSpyHotKeyFilter.h"

#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Tools/HBTools/HBWinSpyText.h"
#include "HBFrame/Tools/HBTools/cHBWinProcSpy.h"

#include <cstdint>

namespace
{
cJXAutoRefCount<cIHBWinGen> MakeGeneralWindow()
{
    cJXAutoRefCount<cIHBWinGen> window;
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        controls->CreateCtrl(cHBWinSpyHotKeyFilter::kSpyControlKind, cIHBWinGen::kIID,
                             window.AsPPVoidParam());
    return window;
}
} // namespace

bool cHBWinSpyHotKeyFilter::IsHotKey(const cHBMessage& message)
{
    // mData3 carries the address of the wrapped key message, so a zero is turned away before the
    // cast below.
    if (message.mType != cHBMessage::KeyPreview || message.mData2 != cHBMessage::KeyDown || !message.mData3)
        return false;
    const auto& key = *reinterpret_cast<const cHBMessage*>(uintptr_t(message.mData3));
    const uint32 code = key.KeyCode();
    // Only the Shift bit is tested, so other modifiers held with it do not matter.
    return (key.KeyFlags() & cHBMessage::kShift) && (code == kKeyPause || code == kKeyCancel);
}

bool cHBWinSpyHotKeyFilter::DoMessage(cIHBWin*, cHBMessage& message)
{
    if (!IsHotKey(message))
        return false;
    cIHBWinMgr* windows = JX::WM();
    cIHBWin* main = windows ? windows->GetMainWindow() : nullptr;
    // Without a main window nothing can be opened, yet the key still counts as taken.
    if (!main)
        return true;
    if (cIHBWin* open = main->GetChildWindowFromID(cHBWinProcSpy::kSpyWindowID))
    {
        open->PullToFront();
        windows->HBSetFocus(open);
    }
    OpenSpy(windows, main);
    return true;
}

void cHBWinSpyHotKeyFilter::OpenSpy(cIHBWinMgr* windows, cIHBWin* main)
{
    cJXAutoRefCount<cIHBWinGen> spy = MakeGeneralWindow();
    if (!spy)
        return;
    cJXAutoRefCount<cHBWinProcSpy> procedure(new cHBWinProcSpy(windows->IsModal()));
    spy->SetWinProc(procedure);
    spy->AsIHBWin()->SetID(cHBWinProcSpy::kSpyWindowID);
    if (windows->IsModal())
        RunInModalContainer(windows, main, spy->AsIHBWin());
    else
        main->ChildAdd(spy->AsIHBWin());
}

// OpenSpy's reference keeps the spy alive through this call; the container leaves the main window
// once DoModalWin returns.
void cHBWinSpyHotKeyFilter::RunInModalContainer(cIHBWinMgr* windows, cIHBWin* main, cIHBWin* spy)
{
    cJXAutoRefCount<cIHBWinGen> container = MakeGeneralWindow();
    if (!container)
        return;
    container->SetWinGenFlag(cIHBWinGen::kPaintsNothing, true);
    container->SetWinGenFlag(cIHBWinGen::kNoTitleBar, true);
    cIHBWin* window = container->AsIHBWin();
    window->SetArea(main->GetArea());
    window->SetFlag(cIHBWin::PBuff, false);
    HBWinSpyText::Mark(window);
    window->ChildAdd(spy);
    main->ChildAdd(window);
    windows->DoModalWin(window);
    main->ChildDelete(window);
}
