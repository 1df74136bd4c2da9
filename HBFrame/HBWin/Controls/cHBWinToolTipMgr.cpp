#include "HBFrame/HBWin/Controls/cHBWinToolTipMgr.h"

#include "HBFrame/HBWin/Controls/cHBWinToolTip.h"
#include "HBFrame/HBWin/Controls/tHBTipInfo.h"
#include "HBFrame/HBWin/Window/HBWinCallbackTimers.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Halberd/cIHBMessageServer.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

namespace
{
constexpr uint32 kTipManagerMessages[] = {
    cIHBWinToolTipMgr::kTimerTick,  cIHBWinToolTipMgr::kTipStart,     cIHBWinToolTipMgr::kTipUpdate,
    cIHBWinToolTipMgr::kTipHide,    cIHBWinToolTipMgr::kTipTextColor, cIHBWinToolTipMgr::kTipBackgroundColor,
    cIHBWinToolTipMgr::kTipHideAny,
};

cIHBWin* MainWindow()
{
    cIHBWinMgr* windows = JX::WM();
    return windows ? windows->GetMainWindow() : nullptr;
}
} // namespace

cHBWinToolTipMgr::cHBWinToolTipMgr() : mpTimer(HBWinCallbackTimers::Make()) {}

cHBWinToolTipMgr::~cHBWinToolTipMgr()
{
    if (mbInitialized)
        Shutdown();
    mpTimer->Stop();
}

bool cHBWinToolTipMgr::Init(cIHBFont* font, int8 hGutter, int8 vGutter)
{
    if (mbInitialized)
        return true;
    // Without a window manager and its main window tips are never shown.
    if (!MainWindow())
        return true;
    Subscribe(true);
    if (!MakeTipWindow(font, hGutter, vGutter))
    {
        Shutdown();
        return false;
    }
    mpTimer->SetPeriod(kTimerPeriod);
    mpTimer->SetResolution(kTimerPeriod);
    mpTimer->SetCallbackFunction(TimerCallback, this);
    mbInitialized = true;
    return true;
}

bool cHBWinToolTipMgr::Shutdown()
{
    mpTimer->Stop();
    Subscribe(false);
    if (cIHBWin* main = MainWindow())
        if (cIHBWin* tip = main->GetChildWindowFromID(cIHBWinToolTip::kWindowID))
            main->ChildDelete(tip);
    mbInitialized = false;
    return true;
}

bool cHBWinToolTipMgr::Subscribe(bool on)
{
    cIHBMessageServer* server = JX::MS();
    if (!server)
        return false;
    HBSetNotifications(*server, this, kTipManagerMessages, on);
    return true;
}

bool cHBWinToolTipMgr::MakeTipWindow(cIHBFont* font, int8 hGutter, int8 vGutter)
{
    cJXAutoRefCount<cHBWinToolTip> tip(new cHBWinToolTip);
    tip->SetFont(font, hGutter, vGutter);
    tip->SetID(cIHBWinToolTip::kWindowID);
    tip->HideWindow();
    return MainWindow()->ChildAdd(tip->AsIHBWin());
}

cJXAutoRefCount<cIHBWinToolTip> cHBWinToolTipMgr::FindTip()
{
    cJXAutoRefCount<cIHBWinToolTip> tip;
    cIHBWin* main = MainWindow();
    cIHBWinMgr* windows = JX::WM();
    if (!main || !main->GetChildAs(cIHBWinToolTip::kWindowID, cIHBWinToolTip::kIID, tip.AsPPVoidParam()))
        return nullptr;
    if (!windows->IsWindowValid(tip->AsIHBWin()))
        return nullptr;
    return tip;
}

void cHBWinToolTipMgr::PostToTip(uint32 type, uint64 param)
{
    cIHBWinMgr* windows = JX::WM();
    cJXAutoRefCount<cIHBWinToolTip> tip = FindTip();
    if (windows && tip)
        windows->PostMessageToTarget(tip->AsIHBWin(), type, param, 0, 0);
}

// On the timer thread: only post, the tick is handled on the main thread.
void cHBWinToolTipMgr::TimerCallback(void*)
{
    if (cIHBMessageServer* server = JX::MS())
        server->MessagePost(cHBMessage{kTimerTick, 0, 0, 0}, false);
}

bool cHBWinToolTipMgr::DoMessage(cHBMessage& message)
{
    switch (message.mType)
    {
    case kTipStart:
        return StartTip(message.mData1);
    case kTipUpdate:
        return UpdateTip(message.mData1);
    case kTipHide:
        Hide(uint32(message.mData1));
        return true;
    case kTipTextColor:
        ChangeColor(message.mData1, cIHBWinToolTip::kSetTextColor, message.mData2);
        return true;
    case kTipBackgroundColor:
        ChangeColor(message.mData1, cIHBWinToolTip::kSetBackgroundColor, message.mData2);
        return true;
    case kTipHideAny:
        Hide(kAnyTip);
        return true;
    case kTimerTick:
        return Tick();
    default:
        return false;
    }
}

bool cHBWinToolTipMgr::StartTip(uint64 param)
{
    auto* info = reinterpret_cast<tHBTipInfo*>(param);
    cJXAutoRefCount<cIHBWinToolTip> tip = info && JX::WM() ? FindTip() : nullptr;
    if (!tip)
        return false;
    Hide(mCurrentTipID);
    tip->CopyTipInfo(*info);
    info->tipID = mCurrentTipID = ++mLastTipID;
    if (info->flags & tHBTipInfo::kShowAtOnce)
    {
        PostToTip(cIHBWinToolTip::kShow, 0);
        mbShown = true;
    }
    if (info->flags & tHBTipInfo::kKeepShown)
    {
        if (!mbShown)
            PostToTip(cIHBWinToolTip::kShow, 0);
        mbShown = true;
        mpTimer->Stop();
        return true;
    }
    mTickCount = 0;
    mShowAfterTicks = 1;
    mHideAfterTicks = 3;
    mpTimer->Stop();
    mpTimer->StartPeriodic(kTimerPeriod, nullptr);
    return true;
}

bool cHBWinToolTipMgr::UpdateTip(uint64 param)
{
    auto* info = reinterpret_cast<tHBTipInfo*>(param);
    if (!mbShown || !info)
        return true;
    if (cJXAutoRefCount<cIHBWinToolTip> tip = FindTip())
        tip->CopyTipInfo(*info);
    PostToTip(cIHBWinToolTip::kShow, 0);
    mCurrentTipID = info->tipID;
    return true;
}

void cHBWinToolTipMgr::ChangeColor(uint64 tipID, uint32 type, uint64 colour)
{
    if (tipID == mCurrentTipID)
        PostToTip(type, colour);
}

bool cHBWinToolTipMgr::Tick()
{
    cIHBMessageServer* server = JX::MS();
    // A tick posted before its tip was hidden finds no tip and must not
    // bring the hidden one back.
    if (!server || mCurrentTipID == kNoTip)
        return server != nullptr;
    ++mTickCount;
    if (mbShown && mTickCount >= mHideAfterTicks)
    {
        const uint32 hidden = mCurrentTipID;
        Hide(hidden);
        server->MessagePost(cHBMessage{kTipHidden, hidden, 0, 0}, false);
    }
    else if (!mbShown && mTickCount >= mShowAfterTicks)
    {
        PostToTip(cIHBWinToolTip::kShow, 0);
        mbShown = true;
        server->MessagePost(cHBMessage{kTipShown, mCurrentTipID, 0, 0}, false);
    }
    return true;
}

void cHBWinToolTipMgr::Hide(uint32 tipID)
{
    if (tipID != kAnyTip && tipID != mCurrentTipID)
        return;
    mCurrentTipID = kNoTip;
    mpTimer->Stop();
    mbShown = false;
    PostToTip(cIHBWinToolTip::kHide, 0);
}
