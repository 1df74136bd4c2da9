#include "VQMUI/Screens/cVQMWinSplashScreen.h"

#include "HBFrame/Graphic/cIHBGDriver.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/CityView/Window/cIVQMGameWindow.h"
#include "VQMLib/Windows/VQMGameWindows.h"
#include "VQMLib/Windows/WLAccessors.h"

cVQMWinSplashScreen::cVQMWinSplashScreen() : mpTimer(HBWinCallbackTimers::Make())
{
    SetFlag(PBuff, false);
}

cVQMWinSplashScreen::~cVQMWinSplashScreen()
{
    Shutdown();
}

cIHBWin* cVQMWinSplashScreen::Make()
{
    cVQMWinSplashScreen* splash = new cVQMWinSplashScreen;
    splash->AddRef();
    return splash;
}

bool cVQMWinSplashScreen::QueryInterface(uint32 iid, void** out)
{
    if (iid == kIID)
    {
        *out = this;
        AddRef();
        return true;
    }
    if (iid == cIHBMessageTarget2::kIID || iid == cIHBUnknown::kIID)
    {
        *out = static_cast<cIHBMessageTarget2*>(this);
        AddRef();
        return true;
    }
    return cHBWin::QueryInterface(iid, out);
}

uint32 cVQMWinSplashScreen::AddRef()
{
    return cHBWin::AddRef();
}

uint32 cVQMWinSplashScreen::Release()
{
    return cHBWin::Release();
}

bool cVQMWinSplashScreen::Init()
{
    if (GetFlag(Initialized))
        return true;
    cHBWin::Init();
    if (cIHBWin* main = GetMainWindow())
        SetArea(0, 0, main->GetW(), main->GetH());
    SetupScriptWindow();
    mpGraphicSystem = WL::spGS;
    if (mpGraphicSystem)
        mpGraphicSystem->QueryInterface(cIHBGraphicSystem2::kIID, mpGraphicSystem2.AsPPVoidParam());
    if (mpTimer)
        mpTimer->SetCallbackFunction(&TransitionTimerCallback, this);
    Subscribe(true);
    return true;
}

int32 cVQMWinSplashScreen::PictureOrigin(int32 screen, int32 picture)
{
    const int32 difference = screen - picture;
    return difference < -1 ? 0 : difference / 2;
}

bool cVQMWinSplashScreen::SetupScriptWindow()
{
    cJXAutoRefCount<cIHBWin> picture;
    if (!VQMCreateWindowFromScript(kLayoutInstance, this, kPictureWindowID, cIHBWin::kIID,
                                   picture.AsPPVoidParam()) ||
        !picture)
        return false;
    picture->HBWinMoveTo(PictureOrigin(GetW(), picture->GetW()), PictureOrigin(GetH(), picture->GetH()));
    picture->PullToFront();
    picture->SetFlag(Raisable, false);
    return true;
}

bool cVQMWinSplashScreen::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    if (mpTimer && mpTimer->IsRunning())
        mpTimer->Stop();
    // A transition still queued must not reach a splash that is gone.
    Subscribe(false);
    mpGraphicSystem2 = nullptr;
    mpGraphicSystem = nullptr;
    return cHBWin::Shutdown();
}

bool cVQMWinSplashScreen::HBPaint()
{
    if (!mbTimerStarted && mpTimer)
    {
        mbTimerStarted = true;
        mpTimer->StartOneShot(kTransitionDelayMs, nullptr);
    }
    ClearToBlack();
    // The picture is drawn over a cleared screen: every invalidation from
    // outside is painted twice so that both buffers of the display hold it.
    if (mPaintRepeat == 0)
    {
        mPaintRepeat = 1;
        InvalidateSelf();
    }
    else
        mPaintRepeat = 0;
    return true;
}

void cVQMWinSplashScreen::ClearToBlack()
{
    cIHBGDriver* driver = mpGraphicSystem2 ? mpGraphicSystem2->GetGDriver() : nullptr;
    if (!driver)
        return;
    driver->ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    driver->ColorMask(true);
    driver->Clear(cIHBGDriver::kClearColor);
}

void cVQMWinSplashScreen::TransitionTimerCallback(void* splash)
{
    cIHBMessageServer2* server = WL::spMS2;
    if (!server || !splash)
        return;
    // The splash's counts belong to the main thread: the post names it only
    // by its address, and the splash's subscription takes it on the main
    // thread's tick.
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kTransitionMessage);
    message->SetVoid1(splash);
    server->MessagePost(message, false);
}

void cVQMWinSplashScreen::Subscribe(bool on)
{
    if (on == mbSubscribed || !WL::spMS2)
        return;
    if (on)
        WL::spMS2->AddNotification(this, kTransitionMessage);
    else
        WL::spMS2->RemoveNotification(this, kTransitionMessage);
    mbSubscribed = on;
}

bool cVQMWinSplashScreen::HBOnMouseDownL(int32, int32, uint32)
{
    if (mpTimer)
        mpTimer->Stop();
    TransitionTimerCallback(this);
    return false;
}

bool cVQMWinSplashScreen::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    cIHBWin* parent = GetParentWin();
    if (!parent)
        return false;
    SendMsg(parent, kKeyDownMessage, key, modifiers, 0);
    return true;
}

// The region screen takes the splash's place only once it is made; until
// then the splash stays.
bool cVQMWinSplashScreen::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kTransitionMessage)
        return false;
    cJXAutoRefCount<cIHBMessage2Standard> standard;
    message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
    if (!standard || standard->GetVoid1() != static_cast<void*>(this))
        return false;
    if (cIVQMGameWindow* game = WL::spWinVQMApp)
        game->ReplaceWithRegionScreen();
    return true;
}
