#pragma once
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <memory>

class cIHBGraphicSystem;
class cIHBGraphicSystem2;

// The first full-screen window: a black screen with the start picture in its
// middle. Three seconds after its first paint, or at once on a click, it asks
// for the region screen. Keys pressed on it go to its parent.
class cVQMWinSplashScreen : public cHBWin, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kIID = 0xAA38326E;
    static constexpr uint32 kLayoutInstance = 0x8AA9AA14;
    static constexpr uint32 kPictureWindowID = 0xAAA9C9D9;
    static constexpr uint32 kTransitionMessage = 0x09DC338F;
    static constexpr uint32 kTransitionDelayMs = 3000;
    static constexpr uint32 kKeyDownMessage = 5;

    cVQMWinSplashScreen();
    // The window maker the game window registers: one reference for the caller.
    static cIHBWin* Make();

    // Counts by hand: its identity and count build on its base cHBWin.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool Init() override;
    bool Shutdown() override;
    bool HBPaint() override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    using cHBWin::DoMessage;
    bool DoMessage(cIHBMessage2* message) override;

    // Where a picture of that size starts on a screen of this one: centred,
    // or at 0 where it does not fit by 2 pixels or more.
    static int32 PictureOrigin(int32 screen, int32 picture);
    cJXCallbackTimer* GetTransitionTimer() const { return mpTimer.get(); }

protected:
    ~cVQMWinSplashScreen() override;

private:
    bool SetupScriptWindow();
    void ClearToBlack();
    // Runs on the timer thread: it only posts the transition, naming the
    // splash by its address, which the splash receives through its
    // subscription on the main thread. The timer keeps no reference to the
    // splash, whose counts change on the main thread alone.
    static void TransitionTimerCallback(void* splash);
    void Subscribe(bool on);

    cJXAutoRefCount<cIHBGraphicSystem> mpGraphicSystem;
    cJXAutoRefCount<cIHBGraphicSystem2> mpGraphicSystem2;
    std::unique_ptr<cJXCallbackTimer> mpTimer;
    bool mbTimerStarted = false;
    bool mbSubscribed = false;
    int32 mPaintRepeat = 0;
};
