#include "VQM000App/CityView/CityLink/cVQMViewCityLink.h"

#include "HBFrame/HBWin/Window/cHBWin.h"
#include "VQM000App/CityView/CursorTexts/cVQMViewCursorTexts.h"
#include "VQM000App/CityView/Panel/cVQMViewPanel.h"
#include "VQM000App/CityView/Scroller/cVQMViewScroller.h"
#include "VQM000App/CityView/SituationTools/cVQMViewInputControlCitySituations.h"
#include "VQM000App/CityView/Status/cVQMViewStatus.h"
#include "VQM000App/CityView/ToolStack/cVQMViewToolStack.h"
#include "VQM000App/CityView/Window/cIVQMViewHost.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DCamera.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Panel/VQMIndicatorBars.h"
#include "VQM000App/Models/cVQMAnimationTickManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cVQM3DRender.h"
#include "VQM000App/Renderer/cVQMCameraControl.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMUI/Screens/cVQMTipOfTheDayWinProc.h"

namespace
{
constexpr uint32 kModelMakerClassID = cVQMModelMaker::kCLSID;
const cQ3DVector3 kInitialViewTarget{512.0f, 0.0f, 512.0f};

// A view component from the class registry, else made directly.
template <class tClass, class tInterface>
cJXAutoRefCount<tInterface> MakeViewComponent(uint32 classID, uint32 iid)
{
    cJXAutoRefCount<tInterface> component;
    cIHBCOM* registry = ZADID();
    if (!registry || !registry->GetClassObject(classID, iid, component.AsPPVoidParam()) || !component)
        component = new tClass;
    return component;
}
} // namespace

bool cVQMViewCityLink::DoPreCityInit()
{
    mbCityInitialising = true;
    const int32 width = mHost.Window().GetW();
    const int32 height = mHost.Window().GetH();
    if (!mpCamera)
    {
        mpCamera = MakeViewComponent<cQ3DCamera, cQ3DCamera>(cQ3DCamera::kCLSID, cQ3DCamera::kIID);
        mpCamera->Init();
    }
    // A city read from a file brings its camera control and renderer; they
    // still need this window's camera, size and graphics before they can
    // draw or follow a zoom.
    if (!mpCameraControl)
        mpCameraControl = MakeViewComponent<cVQMCameraControl, cVQMCameraControl>(cVQMCameraControl::kCLSID,
                                                                                  cVQMCameraControl::kIID);
    mpCameraControl->SetViewportSize(width, height);
    mpCameraControl->Init(kInitialViewTarget, mpCamera);
    if (!mpViewFilter)
        mpViewFilter = cJXAutoRefCount<cIVQMOccupantFilter>(MakeRealisticFilter());
    SetUpRenderer(width, height);
    AddBackgroundImageToRenderer();
    SetProgressCaption();
    UpdateProgressMessage();
    if (!mpAnimationTickManager)
    {
        mpAnimationTickManager = MakeViewComponent<cVQMAnimationTickManager, cIVQMAnimationTickManager>(
            cVQMAnimationTickManager::kCLSID, cIVQMAnimationTickManager::kIID);
        mpAnimationTickManager->Init();
    }
    UpdateProgressMessage();
    if (!mpModelMaker)
        mpModelMaker =
            MakeViewComponent<cVQMModelMaker, cVQMModelMaker>(kModelMakerClassID, cVQMModelMaker::kIID);
    WL::OnView3DInit();
    // The model maker takes the renderer and the view filter through the
    // view's published pointers.
    mpModelMaker->Init();
    UpdateProgressMessage();
    mHost.Scroller().ReadTunableValues();
    mHost.Panel().AddGUI();
    UpdateProgressMessage();
    return true;
}

cJXAutoRefCount<cVQMRealisticOccupantFilter> cVQMViewCityLink::MakeRealisticFilter()
{
    cJXAutoRefCount<cVQMRealisticOccupantFilter> filter(new cVQMRealisticOccupantFilter);
    filter->SetKeepInactiveLotTextures(true);
    filter->SetKeepGroup5001(true);
    filter->SetKeepAllProps(true);
    return filter;
}

void cVQMViewCityLink::SetUpRenderer(int32 width, int32 height)
{
    if (!mpRenderer)
        mpRenderer =
            MakeViewComponent<cVQM3DRender, cIVQM3DRender>(cVQM3DRender::kCLSID, cIVQM3DRender::kIID);
    cJXAutoRefCount<cIHBGraphicSystem2> graphics;
    cIHBGraphicSystem* system = WL::spGS;
    // Without a graphics system the renderer is kept uninitialised: nothing
    // can be drawn, and the rest of the city still comes up.
    if (!system || !system->QueryInterface(cIHBGraphicSystem2::kIID, graphics.AsPPVoidParam()))
        return;
    mpRenderer->SetGraphicSystem(graphics);
    mpRenderer->SetViewportSize(unsigned(width), unsigned(height));
    mpRenderer->SetGDriver(graphics->GetGDriver());
    mpRenderer->SetCamera(mpCamera);
    mpRenderer->SetCameraControl(mpCameraControl);
    mpRenderer->Init();
}

bool cVQMViewCityLink::DoPostCityInit()
{
    UpdateProgressMessage();
    mHost.Window().SendToBack();
    mHost.Window().SetFlag(cIHBWin::Raisable, false);
    mHost.Scroller().SetZoomLimits(0, 5);
    if (cVQMCameraControl* control = CameraControl())
    {
        if (mbNewCity)
            AimAtTheNewGround(*control);
        control->SendViewChangeMessage();
    }
    mbViewLive = true;
    if (!mpSimulator)
        mpSimulator = WL::spSimulator;
    cIVQMCity* city = WL::spCity;
    if (cVQMCameraControl* control = CameraControl(); control && city)
        control->SetCitySize(city->SizeX(), city->SizeZ());
    if (cIVQM24HourClock* clock = WL::sp24HourClock)
    {
        clock->EnableDayNightTransitionNotifications(true);
        ApplySavedDayNightMode(*clock);
        mHost.Status().Update24HourClock(clock->GetHour(), clock->GetMinute());
    }
    mHost.Status().ShowCityStatus();
    mHost.Panel().UpdateDayNightButtons();
    if (city && city->GetEstablished())
        DoCityEstablished();
    else
        DoCityObliterated();
    VQMConfigureDemandBars(mHost.Window().GetMainWindow(), mHost.Panel().GetControlPanel());
    VQMConfigureTrendBars(mHost.Window().GetMainWindow());
    mbCityInitialising = false;
    AddCitySituationsControl();
    mHost.Window().SetFocus();
    OfferTipOfTheDay();
    UpdateProgressMessage();
    ReleaseProgressScreen();
    // The next city is new unless a record is loaded for it.
    mbNewCity = true;
    return true;
}

// A new city's first view looks at its ground, however high its flat land
// was raised; a view already aimed elsewhere keeps its aim.
void cVQMViewCityLink::AimAtTheNewGround(cVQMCameraControl& control)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    cQ3DVector3 target;
    control.GetViewTargetPosition(target);
    if (!terrain || !(target == kInitialViewTarget))
        return;
    target.y = terrain->GetAltitude(target.x, target.z);
    control.SetViewTargetPosition(target);
}

// Once per run, when the game's data has tips and the player has not
// turned them off in the tip window.
void cVQMViewCityLink::OfferTipOfTheDay()
{
    if (!cVQMTipOfTheDayWinProc::HasBeenShownAlready() && cVQMTipOfTheDayWinProc::IsShownAtStart() &&
        cVQMTipOfTheDayWinProc::EntriesPresent())
        cVQMTipOfTheDayWinProc::DoModelessWin(nullptr);
}

void cVQMViewCityLink::DoCityEstablished()
{
    mHost.Panel().ShowEstablishmentOnPanel(true);
    mHost.CursorTexts().ClearPlayerMessage();
    if (mHost.ToolStack().Current())
        mHost.ToolStack().RemoveCurrent(false);
    mHost.Status().UpdateBudget();
    UpdateCityName();
}

void cVQMViewCityLink::DoCityObliterated()
{
    mHost.Panel().ShowEstablishmentOnPanel(false);
}

// The player's last choice of day and night; a stored mode the clock does
// not know is left alone.
void cVQMViewCityLink::ApplySavedDayNightMode(cIVQM24HourClock& clock)
{
    cIVQMApp* app = WL::spVQM;
    const VQMPreferences* preferences = app ? app->GetPreferences() : nullptr;
    if (preferences && preferences->mDayNightMode <= uint8(cIVQM24HourClock::kVisualTimeMidnight))
        clock.SetVisualTimeMode(cIVQM24HourClock::EVisualTimeMode(preferences->mDayNightMode));
}

void cVQMViewCityLink::UpdateCityName()
{
    cJXString name;
    if (cIVQMCity* city = WL::spCity)
        city->GetCityName(name);
    mCityName = name;
}

// Lives until the city closes, which removes every persistent control.
void cVQMViewCityLink::AddCitySituationsControl()
{
    cJXAutoRefCount<cVQMViewInputControlCitySituations> control(new cVQMViewInputControlCitySituations);
    mHost.ToolStack().AddPersistent(control);
}
