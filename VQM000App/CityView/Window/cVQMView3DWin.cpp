/*
 * Builds, starts and stops the city view's window and passes interface calls on to the
 * collaborators that do the work. The constructor fills the subscription list and registers the
 * view in WL; Init subscribes, registers the commands and loads the keys. Shutdown takes this down
 * again, with the tools and editors going before the renderer and camera components. Both test the
 * window's Initialized flag first.
 */
#include "VQM000App/CityView/Window/cVQMView3DWin.h"

#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQM000App/App/VQMKeyAccelerators.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Views/cIVQMViewManager.h"

namespace
{
const cHBPersistResourceKey kView3DAcceleratorsKey{0xA2E3D533, 0x6A231EAA, 0x6A9362EF};
} // namespace

cVQMView3DWin::cVQMView3DWin()
{
    // These two calls only fill the list. Nothing is subscribed until Init hands the list to
    // WL::spMS2.
    mCity.EnterCityMessageSubscriptions(mSubscriptions);
    mCommands.EnterCommandSubscriptions(mSubscriptions);
    WL::OnView3DCreate(this);
}

cVQMView3DWin::~cVQMView3DWin()
{
    // Inside a destructor the call reaches this class's own Shutdown, and the collaborators it
    // uses are still alive, since members are destroyed after this body.
    Shutdown();
    // A view that was never started still registered itself when made.
    if (WL::spView3D == this)
        WL::OnView3DShutdown();
}

cIHBWin* VQMNewView3DWin()
{
    cIHBWin* window = new cVQMView3DWin;
    window->AddRef();
    return window;
}

bool cVQMView3DWin::QueryInterface(uint32 iid, void** out)
{
    // Each cast picks the base subobject before the pointer becomes a void pointer. With several
    // bases their addresses can differ, and a caller given the wrong one would call through the
    // wrong table.
    switch (iid)
    {
    case cIHBUnknown::kIID:
    case cIVQMView3DWin::kIID:
        *out = static_cast<cIVQMView3DWin*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    case cIHBWinMessageFilter::kIID:
        *out = static_cast<cIHBWinMessageFilter*>(this);
        break;
    default:
        return cHBWin::QueryInterface(iid, out);
    }
    // Only the ids answered above get here; the default case has returned and leaves the counting
    // to cHBWin.
    AddRef();
    return true;
}

// Overrides the interfaces' AddRef as well, so references taken through any of them land in the
// one count cHBWin keeps.
uint32 cVQMView3DWin::AddRef()
{
    return cHBWin::AddRef();
}

uint32 cVQMView3DWin::Release()
{
    return cHBWin::Release();
}

bool cVQMView3DWin::Init()
{
    // A repeated Init answers with the stored result and does not subscribe or register a second
    // time.
    if (GetFlag(Initialized))
        return mbWindowInitialised;
    mSubscriptions.AddAllNotifications(this, WL::spMS2);
    mCommands.RegisterCommands(true);
    mCommands.RegisterCheats(true);
    mbWindowInitialised = cHBWin::Init();
    SetCaption(cJXString("cVQMView3DWin"));
    SetID(kWindowID);
    // The view covers the main window from its top left corner; with no main window it keeps the
    // area it has.
    if (cIHBWin* main = GetMainWindow())
        SetArea(0, 0, main->GetW(), main->GetH());
    ShowCursorOf(nullptr);
    mCity.SetViewLive(false);
    mFrameTimer.Start();
    mpKeyAccelerator = VQMLoadKeyAccelerator(kView3DAcceleratorsKey);
    mCity.CreateProgressScreen(false);
    mCoverageHelper.Init();
    return mbWindowInitialised;
}

bool cVQMView3DWin::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    mCity.SetViewLive(false);
    mCommands.RegisterCheats(false);
    // Both lot editors close unsaved while the view under them is still whole.
    mLotEditorHost.Shutdown();
    mNetworkLotEditorHost.Shutdown();
    // Tools leave before TakeDownViewComponents, so one that uses the camera or renderer as it
    // ends still finds them.
    mToolStack.RemoveAll(true);
    mToolStack.RemoveAllPersistent();
    mpKeyAccelerator = nullptr;
    AddWinAnimationRecorder(false);
    mCommands.RegisterCommands(false);
    // Unsubscribed before the components go, so that no city message is handled by a
    // half-dismantled view.
    mSubscriptions.RemoveAllNotifications(this, WL::spMS2);
    mCoverageHelper.Shutdown();
    WL::OnView3DShutdown();
    mCity.TakeDownViewComponents();
    mCity.ClearDeferredMessages();
    mPanel.RemoveGUI();
    mCity.ReleaseProgressScreen();
    mbWindowInitialised = false;
    return cHBWin::Shutdown();
}

void cVQMView3DWin::SetViewComponents(cQ3DCamera* camera, cVQMCameraControl* cameraControl,
                                      cIVQM3DRender* renderer, cIVQMAnimationTickManager* tickManager)
{
    mCity.SetViewComponents(camera, cameraControl, renderer, tickManager);
}

// Replaces the table Init loaded. Null turns accelerators off, since RunAccelerator then matches
// nothing.
bool cVQMView3DWin::SetKeyAccelerator(cIHBWinKeyAccelerator* accelerator)
{
    mpKeyAccelerator = accelerator;
    return true;
}

void cVQMView3DWin::ShowCursorOf(cIVQMViewInputControl* tool)
{
    if (tool)
    {
        if (cIHBCursor* cursor = tool->GetCursor())
            SetCursor(cursor, true);
        // A tool without a cursor of its own leaves the present cursor in place; the default is
        // only for a null tool.
        return;
    }
    cIHBCursorManager* cursors = GetCursorManager();
    if (cIHBCursor* cursor = cursors ? cursors->GetCursor(kDefaultCursorID) : nullptr)
        SetCursor(cursor, true);
}

cIVQMViewManager* cVQMView3DWin::GetViewManager()
{
    cJXAutoRefCount<cIVQMViewManager> manager;
    cIHBWin* window = mPanel.GetDataViewWindow();
    // Null is a normal answer: there may be no data view window, or it may not offer this
    // interface.
    if (!window || !window->QueryInterface(cIVQMViewManager::kIID, manager.AsPPVoidParam()))
        return nullptr;
    // The window holds the manager alive; the caller gets no reference.
    return manager;
}

bool cVQMView3DWin::ProcessCommand(uint32 command, cIHBCommandParameterSet& in, cIHBCommandParameterSet& out)
{
    return mCommands.ProcessCommand(command, in, out);
}

bool cVQMView3DWin::SetZoomAndRotation(int zoom, int rotation)
{
    return mScroller.SetZoomAndRotation(zoom, rotation);
}

bool cVQMView3DWin::SetCurrentViewInputControl(cIVQMViewInputControl* control, int operation)
{
    return mToolStack.SetCurrent(control, operation);
}

bool cVQMView3DWin::AddPersistentViewInputControl(cIVQMViewInputControl* control)
{
    return mToolStack.AddPersistent(control);
}

bool cVQMView3DWin::RemovePersistentViewInputControl(cIVQMViewInputControl* control)
{
    return mToolStack.RemovePersistent(control);
}

void cVQMView3DWin::SetCursorText(uint32 key, uint32 priority, const cIHBString* title,
                                  const cIHBString* text, CursorTextIcon icon)
{
    mCursorTexts.SetCursorText(key, priority, title, text, icon);
}

void cVQMView3DWin::SetCostIndicator(uint32 cost, uint32 required)
{
    mCursorTexts.SetCostIndicator(cost, required);
}

bool cVQMView3DWin::GetGlobalEffectTriggerState(uint32 trigger)
{
    return mCity.GetGlobalEffectTriggerState(trigger);
}

void cVQMView3DWin::SetCursorTextPosition3D(const cQ3DVector3& point)
{
    mCursorTexts.SetCursorTextPosition3D(point);
}

bool cVQMView3DWin::ShowMissionStatusPanel(uint32 layoutInstance)
{
    return mPanel.ShowMissionStatusPanel(layoutInstance);
}

bool cVQMView3DWin::ProcessCheatCode(uint32 cheatID, const cIHBString& commandLine)
{
    return mCommands.ProcessCheatCode(cheatID, commandLine);
}

bool cVQMView3DWin::InvokeCatalogItemCommand(uint32 category, uint32 item, bool fromMenu)
{
    return mCommands.InvokeCatalogItemCommand(category, item, fromMenu);
}
