#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQMAdvisors/UI/cVQMAdvisorPopupTracker.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/App/VQMKeyAccelerators.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQMLib/Commands/cIVQMViewInputControl.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Views/cIVQMViewManager.h"

namespace
{
const cHBPersistResourceKey kView3DAcceleratorsKey{0xA2E3D533, 0x6A231EAA, 0x6A9362EF};
} // namespace

cVQMView3DWin::cVQMView3DWin()
{
    EnterCityMessageSubscriptions();
    EnterCommandSubscriptions();
    WL::OnView3DCreate(this);
}

cVQMView3DWin::~cVQMView3DWin()
{
    Shutdown();
    // A view that was never started still registered itself when made.
    if (WL::spView3D == this)
        WL::OnView3DShutdown();
}

cIHBWin* cVQMView3DWin::Create()
{
    cIHBWin* window = new cVQMView3DWin;
    window->AddRef();
    return window;
}

bool cVQMView3DWin::QueryInterface(uint32 iid, void** out)
{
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
    AddRef();
    return true;
}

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
    if (GetFlag(Initialized))
        return mbWindowInitialised;
    mSubscriptions.AddAllNotifications(this, WL::spMS2);
    RegisterCommands(true);
    RegisterCheats(true);
    mbWindowInitialised = cHBWin::Init();
    SetCaption(cJXString("cVQMView3DWin"));
    SetID(kWindowID);
    if (cIHBWin* main = GetMainWindow())
        SetArea(0, 0, main->GetW(), main->GetH());
    ShowDefaultCursor();
    mbViewLive = false;
    mFrameTimer.Start();
    mpKeyAccelerator = VQMLoadKeyAccelerator(kView3DAcceleratorsKey);
    mbPanelKeyCombinationSwitch = true;
    CreateProgressScreen(false);
    mCoverageHelper.Init();
    return mbWindowInitialised;
}

bool cVQMView3DWin::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    mbViewLive = false;
    RegisterCheats(false);
    RemoveAllViewInputControls(true);
    RemoveAllPersistentViewInputControls();
    mpKeyAccelerator = nullptr;
    AddWinAnimationRecorder(false);
    RegisterCommands(false);
    mSubscriptions.RemoveAllNotifications(this, WL::spMS2);
    mCoverageHelper.Shutdown();
    WL::OnView3DShutdown();
    TakeDownViewComponents();
    mDeferredMessages.clear();
    RemoveGUI();
    ReleaseProgressScreen();
    mbWindowInitialised = false;
    return cHBWin::Shutdown();
}

void cVQMView3DWin::TakeDownViewComponents()
{
    if (mpModelMaker)
        mpModelMaker->Shutdown();
    mpModelMaker = nullptr;
    if (mpAnimationTickManager)
        mpAnimationTickManager->Shutdown();
    mpAnimationTickManager = nullptr;
    if (mpRenderer)
        mpRenderer->Shutdown();
    mpRenderer = nullptr;
    mpViewFilter = nullptr;
    mpCameraControl = nullptr;
    mpCamera = nullptr;
}

void cVQMView3DWin::SetViewComponents(cQ3DCamera* camera, cVQMCameraControl* cameraControl,
                                      cIVQM3DRender* renderer, cIVQMAnimationTickManager* tickManager)
{
    mpCamera = camera;
    mpCameraControl = cameraControl;
    mpRenderer = renderer;
    mpAnimationTickManager = tickManager;
}

cVQMCameraControl* cVQMView3DWin::CameraControl()
{
    if (mpCameraControl)
        return mpCameraControl;
    return mpRenderer ? static_cast<cVQMCameraControl*>(mpRenderer->GetCameraControl()) : nullptr;
}

bool cVQMView3DWin::SetKeyAccelerator(cIHBWinKeyAccelerator* accelerator)
{
    mpKeyAccelerator = accelerator;
    return true;
}

void cVQMView3DWin::ShowDefaultCursor()
{
    cIHBCursorManager* cursors = GetCursorManager();
    if (cIHBCursor* cursor = cursors ? cursors->GetCursor(kDefaultCursorID) : nullptr)
        SetCursor(cursor, true);
}

void cVQMView3DWin::ShowControlCursor(cIVQMViewInputControl* control)
{
    if (cIHBCursor* cursor = control->GetCursor())
        SetCursor(cursor, true);
}

cIVQMViewManager* cVQMView3DWin::GetViewManager()
{
    cJXAutoRefCount<cIVQMViewManager> manager;
    if (!mpDataViewWindow ||
        !mpDataViewWindow->QueryInterface(cIVQMViewManager::kIID, manager.AsPPVoidParam()))
        return nullptr;
    // The window holds the manager alive; the caller gets no reference.
    return manager;
}
