/*
 * Hosts the framework's file browser in a small fixed-size window and runs that window modally
 * over the main window. RunModally attaches the window, then blocks in the window manager until
 * DoMessage or HBOnKeyDown ends the run through EndModalRun with a result. mInitialDirectory
 * carries the folder both ways: Init seeds the browser from it, and KeepCurrentDirectory copies
 * the browser's folder back before the browser is let go. Derived kinds take part through
 * SetUpBrowser during Init and IsChoiceMade on OK or a double click.
 */
#include "VQMUI/Dialogs/cVQMWinBrowserDialog.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Controls/cIHBWinBtn.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cIWLWinLocationSaver.h"
#include "VQMLib/Windows/cVQMAutoGamePause.h"

namespace BrowserDialog
{
// Left, top, right, bottom: 404 wide and 268 high, so the margin of 8 leaves the browser the area
// from 8,8 to 396,260.
constexpr cJXRect kArea{20, 20, 424, 288};
constexpr int32 kBrowserMargin = 8;
constexpr uint32 kGutter = 4;
constexpr uint8 kFillRed = 25, kFillGreen = 3, kFillBlue = 220;
constexpr uint32 kEscape = 27;
constexpr auto kFillLock = cIHBBuffer::eLockFlags(0x8001);

// Stays null when the framework or its class registry is missing; Init then reports failure.
cJXAutoRefCount<cIHBWinFileBrowser> MakeBrowser()
{
    cJXAutoRefCount<cIHBWinFileBrowser> browser;
    cIHBFrameWork* framework = JXGetFramework();
    cIHBCOM* registry = framework ? framework->GetCOMObject() : nullptr;
    if (registry)
        registry->GetClassObject(cIHBWinFileBrowser::kCLSID, cIHBWinFileBrowser::kIID,
                                 browser.AsPPVoidParam());
    return browser;
}
} // namespace BrowserDialog

cVQMWinBrowserDialog::cVQMWinBrowserDialog(uint32 id)
{
    SetID(id);
}

cVQMWinBrowserDialog::~cVQMWinBrowserDialog()
{
    // Inside a destructor this runs the Shutdown of this class, not a derived override, so the
    // browser is let go even if nobody shut the window down.
    Shutdown();
}

bool cVQMWinBrowserDialog::Init()
{
    // A repeated call must not build a second browser over the first.
    if (GetFlag(Initialized))
        return true;
    cHBWin::Init();
    SetArea(BrowserDialog::kArea);
    PrivateBuffer(true);
    SetFillColor(BrowserDialog::kFillRed, BrowserDialog::kFillGreen, BrowserDialog::kFillBlue);
    mpBrowser = BrowserDialog::MakeBrowser();
    if (!mpBrowser)
        return false;
    cIHBWin* browser = mpBrowser->AsIHBWin();
    browser->SetID(kBrowserID);
    mpBrowser->SetGutters(BrowserDialog::kGutter, BrowserDialog::kGutter, BrowserDialog::kGutter);
    SetUpBrowser(*mpBrowser);
    mpBrowser->SetDefaultDirectoryLocation(mInitialDirectory);
    // Button and double click notices from the browser now arrive in DoMessage.
    browser->SetNotificationTarget(this);
    ChildAdd(browser);
    // The browser lays itself out when it starts: its place comes after.
    browser->SetArea(cJXRect{BrowserDialog::kBrowserMargin, BrowserDialog::kBrowserMargin,
                             GetW() - BrowserDialog::kBrowserMargin, GetH() - BrowserDialog::kBrowserMargin});
    return true;
}

// The folder the player ended in stays readable after the browser goes.
bool cVQMWinBrowserDialog::Shutdown()
{
    if (mpBrowser)
    {
        // Has to come before the pointer is cleared, because the folder is read from the browser.
        KeepCurrentDirectory();
        mpBrowser = nullptr;
    }
    return cHBWin::Shutdown();
}

void cVQMWinBrowserDialog::KeepCurrentDirectory()
{
    cJXString current;
    // Without a browser, or when it reports no folder, the last known folder is kept.
    if (mpBrowser && mpBrowser->GetCurrentDirectoryLocation(current))
        mInitialDirectory = current;
}

void cVQMWinBrowserDialog::EndModalRun(uint64 result)
{
    VQMEndModalRun(this, result);
}

bool cVQMWinBrowserDialog::DoMessage(cHBMessage& message)
{
    if (message.mType == cIHBWinFileBrowser::kNoticeDoubleClick)
    {
        if (mpBrowser && IsChoiceMade(true))
            EndModalRun(kChosen);
        // Consumed even when the double click made no choice; the run just goes on.
        return true;
    }
    const bool activated =
        message.mType == cHBMessage::Command && message.CommandID() == cIHBWinBtn::BtnNotifyActivated;
    const uint32 control = uint32(message.mData2);
    // An OK that IsChoiceMade turns down falls through to the base class and leaves the window
    // open.
    if (activated && control == cIHBWinFileBrowser::kOKButton && mpBrowser && IsChoiceMade(false))
    {
        EndModalRun(kChosen);
        return true;
    }
    if (activated && control == cIHBWinFileBrowser::kCancelButton && mpBrowser)
    {
        EndModalRun(kCancelled);
        return true;
    }
    return cHBWin::DoMessage(message);
}

bool cVQMWinBrowserDialog::HBOnKeyDown(uint32 key, uint32 flags)
{
    if (key != BrowserDialog::kEscape)
        return cHBWin::HBOnKeyDown(key, flags);
    EndModalRun(kCancelled);
    return true;
}

bool cVQMWinBrowserDialog::HBPaint()
{
    cIHBBuffer* buffer = GetBufferToDrawTo();
    if (!buffer || !buffer->Lock(BrowserDialog::kFillLock))
        return true;
    buffer->Fill(GetFillColor(), cJXRect{0, 0, GetW(), GetH()}, nullptr);
    buffer->Unlock(BrowserDialog::kFillLock);
    return true;
}

bool cVQMWinBrowserDialog::GetSelection(cIHBWinFileBrowser::Selection& selection)
{
    return mpBrowser && mpBrowser->GetSelection(selection);
}

void cVQMWinBrowserDialog::GetInitialDirectory(cJXString& out)
{
    KeepCurrentDirectory();
    out = mInitialDirectory;
}

void cVQMWinBrowserDialog::SetInitialDirectory(const cJXString& directory)
{
    // Stored as well as passed on: before Init there is no browser yet, and Init reads this value.
    mInitialDirectory = directory;
    if (mpBrowser)
        mpBrowser->SetCurrentDirectoryLocation(directory);
}

uint64 cVQMWinBrowserDialog::RunModally(cVQMWinBrowserDialog* window,
                                        const std::function<void(cVQMWinBrowserDialog&)>& read)
{
    // Keeps the window alive through the modal run, so that it can still be handed to read.
    const cJXAutoRefCount<cVQMWinBrowserDialog> kept(window);
    cIHBWinMgr* manager = JX::WM();
    cIHBWin* main = manager ? manager->GetMainWindow() : nullptr;
    if (!main || !window)
        return kCancelled;
    // Remembered before the run, which can move the focus.
    const cJXAutoRefCount<cIHBWin> focus(manager->HBGetFocus());
    window->SetFlag(PBuff, true);
    window->SetFlag(Moveable, true);
    // A window whose Init got no browser has no child of this ID; it is taken off again instead of
    // being run.
    if (!main->ChildAdd(window) || !window->GetChildWindowFromID(kBrowserID))
    {
        main->ChildDelete(window);
        return kCancelled;
    }
    // In scope until the function returns, so it also covers read and the destruction of the
    // window.
    const cVQMAutoGamePause pause(false, false, true, true);
    // In a 1024 by 768 main window the 404 by 268 dialog lands at 310,250. Centring comes first so
    // that a saved location can still replace it.
    window->HBWinMoveTo((main->GetW() - window->GetW()) / 2, (main->GetH() - window->GetH()) / 2);
    cIWLWinLocationSaver* locations = WL::spWinLocationSaver;
    if (locations)
        locations->RestoreWindowLocation(window, true);
    const uint64 result = manager->DoModalWin(window);
    if (locations)
        locations->SaveWindowLocation(window);
    // Must precede DestroyWindow, since the selection is gone once the browser is. It also runs
    // after a cancel, so callers have to check the result.
    read(*window);
    manager->DestroyWindow(window);
    // The reference keeps the object alive, but its window may have been closed during the run.
    if (focus && manager->IsWindowValid(focus))
        manager->HBSetFocus(focus);
    return result;
}
