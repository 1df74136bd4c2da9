/*
 * Adds a small and a large state to the picture view. A double click leads from HBOnMouseDownL to
 * SetSizeInOut, which sets fitting, alignment and area for the new state and then tells the
 * notification target.
 */
#include "VQMUI/Snapshots/cWinBMPViewGVExtra.h"

#include "HBFrame/Jaxell/System/cJXKeyboard.h"

cWinBMPViewGVExtra::cWinBMPViewGVExtra() : mDoubleClickTimer(cJXTimer::kMilliseconds) {}

cWinBMPViewGVExtra::cWinBMPViewGVExtra(cIHBWinMgr* manager, cIHBKeyboard* keyboard)
    : cWinBMPView(manager, keyboard), mDoubleClickTimer(cJXTimer::kMilliseconds)
{
}

bool cWinBMPViewGVExtra::Init()
{
    cWinBMPView::Init();
    SetWinBMPFlag(BMPNoFill, true);
    SetSizeInOut(true);
    return true;
}

// Scroll Lock held shows large pictures at their own size in the large state.
bool cWinBMPViewGVExtra::FitInState(bool small) const
{
    if (small)
        return mbFitAtSmallSize;
    return mbFitAtSmallSize && !cJXKeyboard::IsToggleKeySetStatic(kScrollLockKey);
}

bool cWinBMPViewGVExtra::SetSizeInOut(bool small)
{
    if (small == mbSmall)
        return true;
    mbSmall = small;
    PullToFront();
    // This acts on the next file loaded; the picture on show is not resampled by the switch.
    SetShouldFitImageInView(FitInState(small));
    SetAlignment(kCentered);
    EnableZooming(false);
    EnableScrolling(false);
    SetArea(small ? mSmallArea : mLargeArea);
    // Sent last, so the target finds the new state and area in place.
    if (cIHBWin* target = GetNotificationTarget())
        SendMsg(target, kStateChangedMessage, GetID(), small ? 1 : 0, 0);
    return true;
}

void cWinBMPViewGVExtra::SetShouldFitImageAtSizeIn(bool fit)
{
    mbFitAtSmallSize = fit;
    SetShouldFitImageInView(FitInState(mbSmall));
}

bool cWinBMPViewGVExtra::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    if (mDoubleClickTimer.IsTimerRunning() && mDoubleClickTimer.GetElapsedTime() < kDoubleClickMs)
    {
        // Stopped so that a third quick click begins a new pair. With clicks at 0, 600 and 900 ms,
        // the second comes too late and restarts the timer, and the third switches.
        mDoubleClickTimer.Stop();
        SetSizeInOut(!mbSmall);
        return true;
    }
    mDoubleClickTimer.Restart();
    return cWinBMPView::HBOnMouseDownL(x, y, modifiers);
}
