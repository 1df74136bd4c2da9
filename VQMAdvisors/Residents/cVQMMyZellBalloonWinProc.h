#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"

#include <vector>

class cIHBBuffer;
class cIHBWinGen;
class cIVQMMyZell;
class cIVQMMyZellBalloonAdvice;

// The speech balloon above one resident's head in the city view: a window
// of its own that follows the resident on screen, fades in with the next
// balloon the resident has to say, stays, fades out and waits before the
// next one. It ticks itself through message server 2 from Init until
// Shutdown.
class cVQMMyZellBalloonWinProc : public cJXUnknown, public cIHBWinProc, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kWindowID = 0x4C30E4FA;
    static constexpr uint32 kMsgTick = 0xCB7CB509;
    // Pixels between the balloon's bottom and the resident's screen point.
    static constexpr int32 kLiftAboveResident = 8;

    enum eState : int32
    {
        kFadingIn = 1,
        kFadingOut = 2,
        kShown = 3,
        kHidden = 4,
        kDisabled = 5,
    };

    // Holds a reference on the resident until Shutdown.
    explicit cVQMMyZellBalloonWinProc(cIVQMMyZell* resident);
    cVQMMyZellBalloonWinProc(const cVQMMyZellBalloonWinProc&) = delete;
    cVQMMyZellBalloonWinProc& operator=(const cVQMMyZellBalloonWinProc&) = delete;
    ~cVQMMyZellBalloonWinProc() override;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;
    // Answers the tick only.
    bool DoMessage(cIHBMessage2* message) override;

    // Milliseconds. The fade duration reaches the window when it is made.
    virtual void SetHiddenDuration(int32 milliseconds);
    virtual void SetShownDuration(int32 milliseconds);
    virtual void SetFadeDuration(int32 milliseconds);

    // Makes the window on the first call; every call restarts the timer and
    // the ticking.
    bool Init();
    bool Shutdown();

    // One tick's work: enabling, placement and the timed states.
    void tick();
    // Follows the resident's screen point, or goes off screen at (-W, -H).
    void update_position();
    // Lets the current balloon go and takes the resident's next one; true
    // when there is a picture to show.
    bool set_new_balloon();

    eState GetState() const { return mState; }
    bool IsInitialised() const { return mbInitialised; }
    bool IsSoundPlaying() const { return mbSoundPlaying; }
    // Not counted; null before Init and after Shutdown.
    cIHBWinGen* GetWindow() const { return mpWindow; }
    cIVQMMyZellBalloonAdvice* GetCurrentAdvice() const { return mpCurrentAdvice; }
    // The one value that marks this resident's balloon sounds.
    uint32 GetSoundHandle() const { return mSoundHandle; }

private:
    bool create_window();
    void post_tick(cIHBMessage2* message);
    // False while the resident is inactive: the balloon is then disabled.
    bool update_enabled();
    void update_state();
    void go_to(eState state);
    void take_pictures(cIVQMMyZellBalloonAdvice* advice);
    void release_current();
    void grow_window();
    void on_paint();
    void start_sound();
    void stop_sound(bool flag);

    eState mState = kDisabled;
    cJXAutoRefCount<cIVQMMyZellBalloonAdvice> mpCurrentAdvice;
    cJXAutoRefCount<cIVQMMyZell> mpResident;
    cJXAutoRefCount<cIHBWinGen> mpWindow;
    std::vector<cJXAutoRefCount<cIHBBuffer>> mIcons;
    bool mbPaintPending = false;
    cJXTimer mTimer{cJXTimer::kMilliseconds};
    int32 mFadeDuration = 300;
    int32 mShownDuration = 2500;
    int32 mHiddenDuration = 300;
    bool mbInitialised = false;
    bool mbSoundPlaying = false;
    bool mbShutDown = false;
    uint32 mSoundHandle;
};
