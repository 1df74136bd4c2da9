#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/CityView/Window/cIVQMGameWindow.h"

class cIHBCheatCodeManager;
class cIHBGraphicSystem;
class cIHBGraphicSystem2;
class cIHBMessageServer2;
class cIHBRealtimeDebugDisplay;
class cIHBWinKeyAccelerator;
class cIVQMView3DWin;
class cVQMApp;

// The top window of the game's own window tree. It covers the main window
// and holds one full-screen screen at a time (splash, region or city view),
// owns the global key accelerators, opens the cheat-code dialog, relays the
// application's focus changes and measures the frame rate. Main thread only.
//
// The screens, the cheat-code dialog and the time display belong to the
// game's panels, which register how they are made; what is not registered
// is not made (logged once).
class cWinVQMApp : public cHBWin, public cIHBMessageTarget2, public cIVQMGameWindow
{
public:
    static constexpr uint32 kWindowID = 0x6104489A;
    // Message-2 type that asks for the cheat-code dialog.
    static constexpr uint32 kCheatCodeDialogRequest = 0x2A9496C9;
    static constexpr uint32 kShowTimeCheat = 0xEA5EDB88;
    static constexpr const char* kShowTimeCheatText = "ShowTime";

    enum eWindowKind
    {
        kSplashScreen,
        kRegionScreen,
        kCityView,
        kCheatCodeDialog,
        kWindowKindCount,
    };
    // Makes a window of one kind with one reference, ready to be added to a
    // parent; null when it cannot. The city view answers cIVQMView3DWin.
    using tWindowCreator = cIHBWin* (*)();
    // Opens the modeless time display; false when it cannot.
    using tTimeDisplayOpener = bool (*)();

    static void SetWindowCreator(eWindowKind kind, tWindowCreator creator);
    static void SetTimeDisplayOpener(tTimeDisplayOpener opener);

    // Set once the region screen has been made: the game's music may start.
    static inline bool sReadyToHearMusic = false;

    // The window manager service's window unless one is given.
    explicit cWinVQMApp(cVQMApp* app = nullptr);
    cWinVQMApp(cVQMApp* app, cIHBWinMgr* manager);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool DoMessage(cHBMessage& message) override;
    bool DoMessage(cIHBMessage2* message) override;

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnCommand(uint32 id, uint64 value) override;

    // Each refuses (false, nothing made) while a screen is current.
    virtual bool CreateSplashScreen();
    virtual bool CreateRegionScreen();
    virtual bool CreateCityScreen();
    // False when there is no current screen.
    virtual bool DestroyCurrentScreen();
    bool ReplaceWithRegionScreen() override;
    // A line of text in the middle of the empty window, until a screen is
    // made; false when the window cannot show it.
    bool ShowNotice(const cJXString& text);
    cIHBWin* AsIHBWin() override { return this; }
    cIVQMView3DWin* View3D() override;

    float GetFrameRate() const override { return mFrameRate; }
    uint32 GetFrameCount() const override { return mFrameCount; }
    uint32 GetProgressFrameCount() const override;
    uint32 GetProgressMiddleColour() const override;
    const cJXString& GetFPSText() const { return mFPSText; }
    bool ProcessCommand(uint32 command);

protected:
    ~cWinVQMApp() override;

private:
    static cIHBWin* MakeWindow(eWindowKind kind);
    static bool OpenTimeDisplay();
    bool CreateScreen(eWindowKind kind);
    // Makes the screen first and lets the current one go only when it was made.
    bool ReplaceScreen(eWindowKind kind);
    bool AddScreen(eWindowKind kind, const cJXAutoRefCount<cIHBWin>& screen);
    bool DoUnhandledKey(const cHBMessage& notice);
    void SetUpAccelerators();
    void SetUpFPSLine();
    void SubscribeToNotifications(bool subscribe);
    void ReleaseCurrentScreen();
    void RemoveNotice();

    cVQMApp* mpApp = nullptr;
    cJXAutoRefCount<cIHBWin> mpCurrentScreen;
    cJXAutoRefCount<cIHBWin> mpNotice;
    cIVQMView3DWin* mpView3D = nullptr;
    cJXAutoRefCount<cIHBGraphicSystem> mpGraphicSystem;
    cJXAutoRefCount<cIHBGraphicSystem2> mpGraphicSystem2;
    cJXAutoRefCount<cIHBRealtimeDebugDisplay> mpDebugDisplay;
    cJXAutoRefCount<cIHBWinKeyAccelerator> mpAccelerators;
    // Kept from Init so that Shutdown leaves the same ones.
    cJXAutoRefCount<cIHBCheatCodeManager> mpCheatCodeManager;
    cJXAutoRefCount<cIHBMessageServer2> mpMessageServer2;
    cJXTimer mFrameTimer{cJXTimer::kMicroseconds};
    float mFrameRate = 1.0f;
    cJXString mFPSText;
    uint32 mFrameCount = 0;
    bool mbShowFPS = false;
};
