#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinToolTipMgr.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

#include <memory>

class cIHBWin;
class cIHBWinToolTip;
class cJXCallbackTimer;

// Times tool tips on a 750 ms callback timer: a timed tip shows on the first
// tick and hides on the third; a kept tip stays until it is hidden. The tip
// window is reached through the main window and told by posted messages.
class cHBWinToolTipMgr : public cJXCountedObject<cHBWinToolTipMgr, eJXLastRelease::kDelete, cIHBWinToolTipMgr>
{
public:
    static constexpr uint32 kTimerPeriod = 750;

    cHBWinToolTipMgr();

    bool DoMessage(cHBMessage& message) override;
    bool Init(cIHBFont* font, int8 hGutter, int8 vGutter) override;
    bool Shutdown() override;

    uint32 GetCurrentTipID() const { return mCurrentTipID; }
    bool IsShown() const { return mbShown; }

protected:
    virtual ~cHBWinToolTipMgr();

private:
    static void TimerCallback(void* manager);
    bool Subscribe(bool on);
    bool MakeTipWindow(cIHBFont* font, int8 hGutter, int8 vGutter);
    // The tip window while it is a valid window, with a reference.
    cJXAutoRefCount<cIHBWinToolTip> FindTip();
    void PostToTip(uint32 type, uint64 param);

    bool StartTip(uint64 param);
    bool UpdateTip(uint64 param);
    void ChangeColor(uint64 tipID, uint32 type, uint64 colour);
    bool Tick();
    void Hide(uint32 tipID);

    bool mbInitialized = false;
    std::unique_ptr<cJXCallbackTimer> mpTimer;
    int mShowAfterTicks = 0;
    int mHideAfterTicks = 0;
    int mTickCount = 0;
    bool mbShown = false;
    uint32 mLastTipID = 0;
    uint32 mCurrentTipID = kNoTip;
};
