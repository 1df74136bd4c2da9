/*
 * Keeps the state a city view tool needs: its reference count, cursor, window, and links to the
 * view and window manager. Init takes those links and Shutdown drops them, so view queries answer
 * false outside that span, while capture calls fall back to the framework's window manager. A
 * cursor chosen before Init, by pointer or by ID, is put on the window when Init runs, which needs
 * the window to be set by then.
 */
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursor.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr uint32 kPlaySoundEvent = 1;
} // namespace

cVQMViewInputControl::cVQMViewInputControl() = default;

cVQMViewInputControl::~cVQMViewInputControl() = default;

bool cVQMViewInputControl::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQMViewInputControl::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIVQMViewInputControl*>(this);
    AddRef();
    return true;
}

uint32 cVQMViewInputControl::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMViewInputControl::Release()
{
    // The last release leaves the count at 1, so an AddRef and Release pair during Shutdown goes
    // to 2 and back without destroying the tool twice.
    if (mRefCount < 2)
    {
        FinalRelease();
        return 0;
    }
    return --mRefCount;
}

void cVQMViewInputControl::FinalRelease()
{
    // Runs before the delete because a virtual call from this destructor would no longer reach a
    // derived tool's Shutdown.
    Shutdown();
    delete this;
}

bool cVQMViewInputControl::Init()
{
    if (mbInitialized)
        return true;
    // A cursor object set beforehand wins over the cursor ID.
    if (mpCursor)
        ShowCursorOnWindow();
    else if (mCursorID != 0)
        LoadCursor();
    mpView3D = WL::spView3D;
    mpWinMgr = JX::WM();
    mbInitialized = true;
    return true;
}

bool cVQMViewInputControl::Shutdown()
{
    if (mbInitialized)
    {
        mpWinMgr = nullptr;
        mpView3D = nullptr;
        // The cursor ID stays, so a later Init can load the cursor again.
        mpCursor = nullptr;
        mbInitialized = false;
    }
    return true;
}

void cVQMViewInputControl::LoadCursor()
{
    cIHBWinMgr* manager = JX::WM();
    cIHBCursorManager* cursors = manager ? manager->GetCursorManager() : nullptr;
    if (cIHBCursor* cursor = cursors ? cursors->GetCursor(mCursorID) : nullptr)
    {
        // Assigned and shown directly: Init has not set mbInitialized yet, so SetCursor would hold
        // the cursor without showing it.
        mpCursor = cursor;
        ShowCursorOnWindow();
    }
}

void cVQMViewInputControl::ShowCursorOnWindow()
{
    if (mpWindow)
        mpWindow->SetCursor(mpCursor, true);
}

bool cVQMViewInputControl::SetCursor(cIHBCursor* cursor)
{
    if (cursor == mpCursor)
        return true;
    mpCursor = cursor;
    // A null cursor clears the held one but leaves the window's cursor as it is.
    if (cursor && mbInitialized)
        ShowCursorOnWindow();
    return true;
}

bool cVQMViewInputControl::SetCursor(uint32 cursorID)
{
    cIHBWinMgr* manager = WindowManager();
    cIHBCursorManager* cursors = manager ? manager->GetCursorManager() : nullptr;
    cIHBCursor* cursor = cursors ? cursors->GetCursor(cursorID) : nullptr;
    if (!cursor)
        return false;
    // Stored only after the lookup succeeds, so a failed call changes neither the ID nor the
    // cursor.
    mCursorID = cursorID;
    return SetCursor(cursor);
}

cIHBWinMgr* cVQMViewInputControl::WindowManager()
{
    return mpWinMgr ? static_cast<cIHBWinMgr*>(mpWinMgr) : JX::WM();
}

bool cVQMViewInputControl::AmCapturing()
{
    cIHBWinMgr* manager = WindowManager();
    return mpWindow && manager && manager->HBGetCapture() == mpWindow;
}

bool cVQMViewInputControl::SetCapture()
{
    cIHBWinMgr* manager = WindowManager();
    return mpWindow && manager && manager->HBSetCapture(mpWindow);
}

bool cVQMViewInputControl::ReleaseCapture()
{
    cIHBWinMgr* manager = WindowManager();
    return mpWindow && manager && manager->HBReleaseCapture(mpWindow);
}

bool cVQMViewInputControl::IsOnTop()
{
    return mpView3D && mpView3D->GetCurrentViewInputControl() == this;
}

bool cVQMViewInputControl::IsKeyToBePassed(uint32, uint32) const
{
    // Both arguments are ignored; a tool that returns the negation from OnKeyDown reports the key
    // as unhandled, and it goes on to the next control.
    return true;
}

void cVQMViewInputControl::EndInput()
{
    if (mpView3D)
        mpView3D->RemoveCurrentViewInputControl(false);
}

void cVQMViewInputControl::PlayResultSound(int32 soundID)
{
    if (soundID != 0 && WL::spSS)
        WL::spSS->PostEvent(kPlaySoundEvent, uint32(soundID), 0, 0, 0);
}
