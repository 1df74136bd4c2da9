/*
 * Runs the game's top window, which shows one full-screen child at a time. Panels register makers
 * in a table shared by the whole process; CreateScreen and ReplaceScreen get a window from it
 * through MakeWindow, and AddScreen makes that window current, adds it as a child and gives it the
 * focus. Init already makes the splash screen, so its maker has to be registered before then.
 * Shutdown gives up what Init subscribed to and does nothing on a window that is not initialised.
 * Window messages and message-server messages come in through separate DoMessage overloads.
 */
#include "VQM000App/App/cWinVQMApp.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Graphic/cIHBGraphicSystem2.h"
#include "HBFrame/HBWin/Controls/cIHBWinText.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Input/cIHBWinKeyAcceleratorRes.h"
#include "HBFrame/HBWin/Input/cJXWinKeyAccelerator.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBCheatCodeManager.h"
#include "HBFrame/Halberd/cIHBCommandServer.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Tools/HBTools/cIHBRealtimeDebugDisplay.h"
#include "Platform/Tools/MacPreferences.h"
#include "VQM000App/App/VQMKeyAccelerators.h"
#include "VQM000App/App/cVQMApp.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/CityView/Window/cVQMView3DWin.h"
#include "VQMLib/Utility/VQMAppLog.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMUI/Screens/cVQMProgressScreen.h"

#include <cstdio>

namespace
{
const cHBPersistResourceKey kGlobalAcceleratorsKey{0xA2E3D533, 0x6A231EAA, 0x6A9362F1};
// Light grey on the black of an empty window.
constexpr uint32 kNoticeTextColour = 0xFFD0D0D0;
// A text window's alignment: vertically middle, horizontally centred.
constexpr unsigned kCentredInTheMiddle = 4;
// Indexed by eWindowKind, so the names keep the enumeration's order, with one for each kind before
// kWindowKindCount.
constexpr const char* kWindowKindNames[] = {"splash screen", "region screen", "city view",
                                            "cheat-code dialog"};

// The flags have one slot more than the makers: 0 to 3 are the window kinds, and kWindowKindCount,
// 4, is the time display.
struct WindowMakers
{
    cWinVQMApp::tWindowCreator creators[cWinVQMApp::kWindowKindCount] = {};
    cWinVQMApp::tTimeDisplayOpener timeDisplay = nullptr;
    bool reported[cWinVQMApp::kWindowKindCount + 1] = {};
};

WindowMakers& GameWindowMakers()
{
    // Built on first use, so a maker can be registered from a static initialiser in another file
    // whatever the initialisation order.
    static WindowMakers makers;
    return makers;
}

// Each missing maker is reported once per process.
void ReportMissingMaker(int kind, const char* name)
{
    bool& reported = GameWindowMakers().reported[kind];
    if (!reported)
        VQMAppLogNote("Nothing makes this window", cJXString(name));
    reported = true;
}

// Takes over the reference the maker handed out.
cJXAutoRefCount<cIHBWin> AdoptedWindow(cIHBWin* window)
{
    // The pointer is written straight into the holder, so the maker's one reference becomes the
    // holder's; null gives an empty holder.
    cJXAutoRefCount<cIHBWin> held;
    *held.AsPPVoidParam() = window;
    return held;
}

cIHBMessageServer2* GameWindowMessageServer2()
{
    return WL::spMS2 ? WL::spMS2 : JX::MS2();
}
} // namespace

void cWinVQMApp::SetWindowCreator(eWindowKind kind, tWindowCreator creator)
{
    // A kind out of range is ignored. Registering null withdraws a maker, and MakeWindow then acts
    // as if there had been none.
    if (kind >= 0 && kind < kWindowKindCount)
        GameWindowMakers().creators[kind] = creator;
}

void cWinVQMApp::SetTimeDisplayOpener(tTimeDisplayOpener opener)
{
    GameWindowMakers().timeDisplay = opener;
}

cIHBWin* cWinVQMApp::MakeWindow(eWindowKind kind)
{
    // A registered maker has the last word: if it returns null, nothing is logged and the city
    // view's fallback below is not tried.
    if (tWindowCreator creator = GameWindowMakers().creators[kind])
        return creator();
    // The city view is the application's own window.
    if (kind == kCityView)
        return VQMNewView3DWin();
    ReportMissingMaker(kind, kWindowKindNames[kind]);
    return nullptr;
}

bool cWinVQMApp::OpenTimeDisplay()
{
    if (tTimeDisplayOpener opener = GameWindowMakers().timeDisplay)
        return opener();
    ReportMissingMaker(kWindowKindCount, "time display");
    return false;
}

cWinVQMApp::cWinVQMApp(cVQMApp* app) : mpApp(app) {}

cWinVQMApp::cWinVQMApp(cVQMApp* app, cIHBWinMgr* manager)
    : cHBWin(manager, manager ? manager->GetKeyboard() : nullptr), mpApp(app)
{
}

cWinVQMApp::~cWinVQMApp()
{
    // Shutdown lets go of the current screen only when it is the city view, so any other screen is
    // released by the second call.
    Shutdown();
    ReleaseCurrentScreen();
}

bool cWinVQMApp::QueryInterface(uint32 iid, void** out)
{
    // The interface is a separate base, so the cast adjusts the pointer; the caller gets a
    // reference of its own.
    if (iid != cIHBMessageTarget2::kIID)
        return cHBWin::QueryInterface(iid, out);
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

uint32 cWinVQMApp::AddRef()
{
    return cHBWin::AddRef();
}

uint32 cWinVQMApp::Release()
{
    return cHBWin::Release();
}

bool cWinVQMApp::Init()
{
    if (GetFlag(Initialized))
        return true;
    cHBWin::Init();
    SetCaption(cJXString("WinVQMApp"));
    SetID(kWindowID);
    SetFlag(Raisable, false);
    if (cIHBWin* main = GetMainWindow())
        SetArea(0, 0, main->GetW(), main->GetH());
    SetUpAccelerators();
    mbShowFPS = MacPreferences::GetBoolean("show-fps", false);
    if (mbShowFPS)
        SetUpFPSLine();
    mFrameTimer.Start();
    // The result is not checked: Init goes on and succeeds without a splash screen.
    CreateSplashScreen();
    mpGraphicSystem = WL::spGS;
    if (mpGraphicSystem)
        mpGraphicSystem->QueryInterface(cIHBGraphicSystem2::kIID, mpGraphicSystem2.AsPPVoidParam());
    SubscribeToNotifications(true);
    const VQMPreferences* preferences = WL::spPreferences;
    if (preferences && preferences->mApp.mTimeDisplayOption)
        OpenTimeDisplay();
    return true;
}

void cWinVQMApp::SetUpAccelerators()
{
    mpAccelerators = VQMLoadKeyAccelerator(kGlobalAcceleratorsKey);
}

void cWinVQMApp::SetUpFPSLine()
{
    // The line is registered by the address of mFPSText, which HBPaint rewrites; Shutdown removes
    // it by the same address before the display is let go.
    mpDebugDisplay = JX::RDD();
    if (mpDebugDisplay)
        mpDebugDisplay->AddLine(&mFPSText);
    else
        VQMAppLogNote("No real-time debug display for the frame rate", cJXString("show-fps"));
}

void cWinVQMApp::SubscribeToNotifications(bool subscribe)
{
    if (subscribe)
    {
        mpMessageServer2 = GameWindowMessageServer2();
        mpCheatCodeManager = WL::spCCM;
    }
    if (mpMessageServer2)
    {
        if (subscribe)
            mpMessageServer2->AddNotification(this, kCheatCodeDialogRequest);
        else
            mpMessageServer2->RemoveNotification(this, kCheatCodeDialogRequest);
    }
    // The two services are handled apart, so a missing message server does not keep the cheat code
    // from being registered.
    if (!mpCheatCodeManager)
        return;
    if (subscribe)
    {
        mpCheatCodeManager->AddNotification(this, 0);
        mpCheatCodeManager->RegisterCheatCode(kShowTimeCheat, cJXString(kShowTimeCheatText));
        return;
    }
    mpCheatCodeManager->RemoveNotification(this, 0);
    mpCheatCodeManager->UnregisterCheatCode(kShowTimeCheat);
}

bool cWinVQMApp::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    if (mpAccelerators)
        mpAccelerators->Shutdown();
    mpAccelerators = nullptr;
    // Unsubscribing goes through the two held services, so it has to come before they are cleared.
    SubscribeToNotifications(false);
    mpCheatCodeManager = nullptr;
    mpMessageServer2 = nullptr;
    if (mpView3D)
    {
        mpView3D->AsIHBWin()->Shutdown();
        mpView3D = nullptr;
        mpCurrentScreen = nullptr;
    }
    mpGraphicSystem2 = nullptr;
    mpGraphicSystem = nullptr;
    if (mpDebugDisplay)
        mpDebugDisplay->RemoveLine(&mFPSText);
    mpDebugDisplay = nullptr;
    return cHBWin::Shutdown();
}

void cWinVQMApp::ReleaseCurrentScreen()
{
    mpView3D = nullptr;
    mpCurrentScreen = nullptr;
}

bool cWinVQMApp::CreateSplashScreen()
{
    return CreateScreen(kSplashScreen);
}

bool cWinVQMApp::CreateRegionScreen()
{
    if (!CreateScreen(kRegionScreen))
        return false;
    sReadyToHearMusic = true;
    return true;
}

bool cWinVQMApp::CreateCityScreen()
{
    return CreateScreen(kCityView);
}

bool cWinVQMApp::ReplaceWithRegionScreen()
{
    if (!ReplaceScreen(kRegionScreen))
        return false;
    sReadyToHearMusic = true;
    return true;
}

bool cWinVQMApp::CreateScreen(eWindowKind kind)
{
    // Tested before MakeWindow, so a refused call leaves no window to dispose of.
    if (mpCurrentScreen)
        return false;
    return AddScreen(kind, AdoptedWindow(MakeWindow(kind)));
}

bool cWinVQMApp::ReplaceScreen(eWindowKind kind)
{
    // The old and new screens exist side by side for a moment. If adding the new one then fails,
    // the old one is already gone and the window is left without a screen.
    cJXAutoRefCount<cIHBWin> screen = AdoptedWindow(MakeWindow(kind));
    if (!screen)
        return false;
    DestroyCurrentScreen();
    return AddScreen(kind, screen);
}

bool cWinVQMApp::AddScreen(eWindowKind kind, const cJXAutoRefCount<cIHBWin>& screen)
{
    RemoveNotice();
    if (!screen)
        return false;
    if (kind == kCityView)
    {
        cJXAutoRefCount<cIVQMView3DWin> view;
        if (!screen->QueryInterface(cIVQMView3DWin::kIID, view.AsPPVoidParam()))
            return false;
        // A plain pointer without a reference of its own: the local holder's ends with this block,
        // and mpCurrentScreen keeps the view alive. The two are therefore cleared together.
        mpView3D = view;
    }
    // Set before ChildAdd, so View3D already answers while the city view starts; a failed start
    // takes both pointers back.
    mpCurrentScreen = screen;
    // Adding starts the screen; one that cannot start is not kept.
    if (!ChildAdd(screen))
    {
        ReleaseCurrentScreen();
        return false;
    }
    screen->ShowWindow();
    return SetFocusTo(screen);
}

bool cWinVQMApp::ShowNotice(const cJXString& text)
{
    // A new notice replaces the old one, which is gone even if the new label cannot be made.
    RemoveNotice();
    cIHBWinCtrlMgr* controls = JX::WCM();
    cJXAutoRefCount<cIHBWinText> label;
    if (controls)
        label = HBWinTakeOver(controls->CreateLabel(0, text));
    if (!label || !ChildAdd(label->AsIHBWin()))
        return false;
    label->SetWinTextFlag(cIHBWinText::TextMultiLine, false);
    label->SetBackgroundOpaque(false);
    label->SetTextColor(cIHBWinText::TextColor, cJXColor(kNoticeTextColour));
    // Across the whole window, the text in its middle both ways.
    label->SetAlignment(kCentredInTheMiddle);
    cIHBWin* window = label->AsIHBWin();
    window->SetArea(0, 0, GetW(), GetH());
    window->ShowWindow();
    mpNotice = window;
    return true;
}

void cWinVQMApp::RemoveNotice()
{
    if (!mpNotice)
        return;
    ChildDelete(mpNotice);
    mpNotice = nullptr;
}

bool cWinVQMApp::DestroyCurrentScreen()
{
    if (!mpCurrentScreen)
        return false;
    // The child is deleted while mpCurrentScreen still holds it; clearing the pointers first would
    // leave nothing to pass.
    ChildDelete(mpCurrentScreen);
    ReleaseCurrentScreen();
    return true;
}

cIVQMView3DWin* cWinVQMApp::View3D()
{
    return mpView3D;
}

uint32 cWinVQMApp::GetProgressFrameCount() const
{
    return cVQMProgressScreen::GetFramesPresented();
}

uint32 cWinVQMApp::GetProgressMiddleColour() const
{
    return cVQMProgressScreen::GetMiddleOfLastFrame();
}

bool cWinVQMApp::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case cHBMessage::KeyUnhandled:
        return DoUnhandledKey(message);
    case cIHBCheatCodeManager::kCheatCodeEnteredMessage:
        if (uint32(message.mData1) == kShowTimeCheat)
        {
            OpenTimeDisplay();
            return true;
        }
        break;
    case cHBMessage::AppActivate:
    {
        if (mpApp)
            mpApp->GainLoseFocus(message.mData1 != 0);
        // Listeners on the message server get the same type and data as the window message. The
        // break afterwards lets cHBWin handle the activation too.
        cJXAutoRefCount<cJXMessage2Standard> notice(new cJXMessage2Standard);
        notice->SetType(cHBMessage::AppActivate);
        notice->SetData1(message.mData1);
        if (cIHBMessageServer2* server = GameWindowMessageServer2())
            server->MessageSend(notice);
        break;
    }
    }
    return cHBWin::DoMessage(message);
}

// A key no window took: a global accelerator runs its command.
bool cWinVQMApp::DoUnhandledKey(const cHBMessage& notice)
{
    // The notice wraps the key message that went unhandled: mData2 is its type and mData3 its
    // address, so the key is read from there and not from the notice.
    const uint32 innerType = uint32(notice.mData2);
    const auto* key = reinterpret_cast<const cHBMessage*>(uintptr_t(notice.mData3));
    if ((innerType != cHBMessage::KeyDown && innerType != cHBMessage::KeyUp) || !key || !mpAccelerators)
        return false;
    uint32 command = 0;
    if (!mpAccelerators->TestForAccelerator(key->KeyCode(), key->KeyFlags(), innerType == cHBMessage::KeyDown,
                                            command))
        return false;
    // A matching key counts as handled even when there is no command server to run its command.
    if (cIHBCommandServer* server = WL::spCommandServer)
        server->ExecuteCommand(command, nullptr, nullptr);
    return true;
}

bool cWinVQMApp::DoMessage(cIHBMessage2* message)
{
    if (message && message->GetType() == kCheatCodeDialogRequest)
        ProcessCommand(kCheatCodeDialogRequest);
    return true;
}

bool cWinVQMApp::ProcessCommand(uint32 command)
{
    if (command != kCheatCodeDialogRequest)
        return false;
    cJXAutoRefCount<cIHBWin> dialog = AdoptedWindow(MakeWindow(kCheatCodeDialog));
    cIHBWinMgr* manager = GetWindowManager();
    if (!dialog || !manager)
        return false;
    // The modal call returns once the dialog has ended; the local reference keeps the dialog valid
    // until DestroyWindow has been called.
    manager->DoModalWin(dialog);
    manager->DestroyWindow(dialog);
    return false;
}

bool cWinVQMApp::HBPaint()
{
    ++mFrameCount;
    unsigned long long elapsed = 0;
    // The timer counts microseconds, so 20000 between two paints gives 1000000 / 20000 = 50 frames
    // a second. The first paint measures from the timer's start in Init.
    mFrameTimer.GetElapsedTime(elapsed);
    // Two paints within the timer's resolution keep the last rate rather
    // than show an infinite one.
    if (elapsed > 0)
        mFrameRate = 1000000.0f / float(elapsed);
    mFrameTimer.Restart();
    if (mbShowFPS)
    {
        char text[64];
        // Below 1.0 means that more than a second passed between paints: 2000000 microseconds give
        // 0.5 and show this text instead of a number.
        if (mFrameRate < 1.0f)
            std::snprintf(text, sizeof text, "We'll be right back...");
        else
            std::snprintf(text, sizeof text, "FPS: %4.1f", double(mFrameRate));
        mFPSText = cJXString(text);
    }
    return true;
}

bool cWinVQMApp::HBOnKeyDown(uint32, uint32)
{
    return false;
}

bool cWinVQMApp::HBOnKeyUp(uint32, uint32)
{
    return false;
}

bool cWinVQMApp::HBOnCommand(uint32, uint64)
{
    return true;
}
