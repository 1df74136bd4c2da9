#pragma once
#include "HBFrame/HBWin/Controls/cIHBWinToolTipMgr.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMUI/Callout/cIVQMWinCalloutBox.h"

#include <memory>

class cIHBMessageServer;
class cIHBString;
class cJXCallbackTimer;

// The tool tips of the game's windows: the tip of the window the pointer
// rests on, shown in a call-out box at the cursor once the pointer has
// rested 750 ms. A tip text "head|tail" shows its head as one line, or, with
// the expanded tips on, the head as title and the tail as its explanation.
class cVQMToolTipManager : public cIHBWinToolTipMgr
{
public:
    static constexpr uint32 kTimerPeriod = 750;
    // Posted on message server 1 by the timer.
    static constexpr uint32 kTipTimerExpired = 0xCA56DD76;
    static constexpr uint32 kTextFontStyle = 0xA85F1A83;
    static constexpr uint32 kTitleFontStyle = 0xE9C86C9D;
    static constexpr uint32 kBackgroundGroup = 0x46A006B0;
    static constexpr uint32 kLargeBackground = 0x14416190;
    static constexpr uint32 kSmallBackground = 0x14416192;
    // Tips naming the rating board are shown without waiting.
    static constexpr const char* kImmediateMarker = "ESRB";

    cVQMToolTipManager();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // At a count of 1 or less the manager is destroyed.
    uint32 Release() override;
    bool DoMessage(cHBMessage& message) override;
    // The font and gutters belong to the window system's plain tips.
    bool Init(cIHBFont* font, int8 hGutter, int8 vGutter) override;
    bool Shutdown() override;

    bool IsTipPending() const { return mbTipPending; }

protected:
    virtual ~cVQMToolTipManager();

private:
    // On the timer thread: only posts, the box moves on the main thread.
    static void TipTimerCallback(void* manager);
    void PostTipTimerExpired();
    bool Subscribe(bool on);
    void MakeCalloutBox();
    void RemoveCalloutBox();

    bool StartTip(uint64 tipInfo);
    void SetTipText(const cIHBString& text);
    bool HideTip();
    bool FollowCursor();

    uint32 mRefCount = 0;
    bool mbInitialized = false;
    bool mbTipPending = false;
    cJXAutoRefCount<cIVQMWinCalloutBox> mpCalloutBox;
    cWLBuffer mLargeBackground;
    cWLBuffer mSmallBackground;
    std::unique_ptr<cJXCallbackTimer> mpTimer;
    // Held from Init to Shutdown; the timer thread posts to it.
    cJXAutoRefCount<cIHBMessageServer> mpServer;
};
