#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <array>
#include <list>
#include <memory>

class cIHBString;
class cIHBWinGen;
class cIVQMAdvice;
class cIVQMWinAdviceList;
class cJXCallbackTimer;

// The advisors' current advice as news along the panel: a strip of three
// lines that flips to the next headline every three seconds with a short
// scroll upwards, and a pane that lists every queued advice with its text.
// The queue runs from the highest priority down, the newest first among
// equals; once an advice of priority 60 or more is current only those of 59
// or more make the strip. The flip timer's callback runs on the timer
// thread and only posts the flip message, which the ticker receives through
// its subscription; the timer keeps no reference to the ticker, whose
// counts change on the main thread alone.
class cVQMNewsTickerWinProc
    : public cJXAddedFaces<cVQMNewsTickerWinProc, cJXUnknown, cIHBMessageTarget2, cIHBWinProc>
{
public:
    static constexpr uint32 kStrip = 0xCA2AEDC0;
    static constexpr uint32 kFlipperList = 0xAA12F33C;
    static constexpr uint32 kViewport = 0xCA2AEEC0;
    static constexpr uint32 kPane = 0xAA231508;
    static constexpr uint32 kBodyList = 0x6A231531;
    static constexpr uint32 kPaneButtons[2] = {0xCA2AEDCC, 0xCA2AEDCD};
    static constexpr uint32 kClosePaneButton = 0x4A231510;
    static constexpr uint32 kAdviceActivated = 0x8A09FA64;
    static constexpr uint32 kAdviceDeactivated = 0x8A09FA65;
    static constexpr uint32 kAdvisorChanged = 0x8A09FA67;
    static constexpr uint32 kAdviceClosed = 0xCA09FA6C;
    static constexpr uint32 kFlipTick = 0x0A344006;
    static constexpr uint32 kTickerFont = 0xAA0F4AB4;
    static constexpr uint32 kFlipPeriod = 3000;
    static constexpr uint32 kScrollPeriod = 40;
    static constexpr int32 kCurrentFlag = 2;
    static constexpr int32 kOpenFlag = 0x20;
    static constexpr int32 kKeptOutFlag = 0x2000;
    static constexpr int32 kUrgentPriority = 60;
    static constexpr int32 kUrgentThreshold = 59;
    static constexpr uint32 kJapaneseLanguage = 15;
    static constexpr int32 kFallbackLineHeight = 16;

    cVQMNewsTickerWinProc();

    bool DoMessage(cIHBMessage2* message) override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    bool Init(cIHBWinGen* window);
    bool Shutdown();
    void ShowTicker();
    void HideTicker();
    void RegisterMessageNotification(bool on);
    void AddMessage(cIVQMAdvice* advice);
    void RemoveMessage(cIVQMAdvice* advice);
    void RemoveInactive();
    void updateBodyTextCtrl();
    void DoFlipperMessage();
    // Posts the flip message for the ticker, naming it by its address; the
    // timer thread's only work.
    static void NewsTickCallback(void* ticker);

    // The advice in a strip line (0 to 2), null when the line is empty.
    cIVQMAdvice* GetLine(uint32 line) const { return mLines[line]; }
    bool GetScrolled() const { return mScrolled != 0; }
    int32 GetScrollOffset() const { return mScrollOffset; }
    size_t GetQueueLength() const { return mQueue.size(); }
    bool IsPaneOpen() const { return mbPaneOpen; }
    // The timer's period now, 0 while it is stopped.
    uint32 GetTimerPeriod() const;

private:
    ~cVQMNewsTickerWinProc() override;

    void DoFlipStep();
    cIVQMAdvice* NextAdvice(int32 threshold, bool& onlyShownLine);
    int32 Threshold() const;
    static bool Qualifies(cIVQMAdvice* advice, int32 threshold);
    void DisplayNewsFlipperLine(cIVQMAdvice* advice);
    void PlaceFlipper(int32 rise);
    void SetTimerPeriod(uint32 period);
    void AttachToPane(cIHBWin* parent);
    bool DoPaneMessage(const cHBMessage& message);
    cIHBWin* Pane() const;
    void ShowPane(bool shown);
    void ClosePane();
    void TogglePane();
    void DropAdvisorsAdvice(cIHBUnknown* carried);

    bool mbInitialised = false;
    bool mbSubscribed = false;
    std::unique_ptr<cJXCallbackTimer> mpTimer;
    uint32 mTimerPeriod = 0;
    cJXAutoRefCount<cIVQMWinAdviceList> mpBodyList;
    cJXAutoRefCount<cIVQMWinAdviceList> mpFlipperList;
    std::list<cJXAutoRefCount<cIVQMAdvice>> mQueue;
    cJXAutoRefCount<cIHBWinGen> mpWindow;
    // The pane, which the ticker serves as its procedure too.
    cJXAutoRefCount<cIHBWinGen> mpPane;
    bool mbPaneOpen = false;
    std::array<cJXAutoRefCount<cIVQMAdvice>, 3> mLines;
    int32 mScrollOffset = 0;
    cJXRect mFlipperHome;
    int32 mLineCount = 0;
    int32 mScrolled = 0;
    int32 mRebuild = 1;
    int32 mLineHeight = 1;
};
