/*
 * Moves a signpost's bouncing child at each paint: kAttached notes the start time and finds the
 * child, kPaintFirst places it by the time elapsed, and kDetaching lets it go. SetClock belongs
 * before kAttached, since both readings must come from the same clock.
 */
#include "VQM000App/Region/cVQMRegionSignpostAnimatorWinProc.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Time/cJXTime.h"

#include <cmath>

cVQMRegionSignpostAnimatorWinProc::cVQMRegionSignpostAnimatorWinProc()
    : mClock([] { return cJXTime::GetMillisecondSystemTime(); })
{
}

bool cVQMRegionSignpostAnimatorWinProc::QueryInterface(uint32 iid, void** out)
{
    if (!out || (iid != cIHBUnknown::kIID && iid != cIHBWinProc::kIID))
        return false;
    *out = static_cast<cIHBWinProc*>(this);
    AddRef();
    return true;
}

uint32 cVQMRegionSignpostAnimatorWinProc::Release()
{
    // Testing before decrementing keeps the unsigned count from wrapping when Release comes on a
    // count of 0.
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMRegionSignpostAnimatorWinProc::DoWinProcMessage(cIHBWin* window, cHBMessage& message)
{
    switch (message.mType)
    {
    case kAttached:
        mStartMs = mClock();
        mpBouncing = window ? window->GetChildWindowFromIDRecursive(kBouncingWindowID) : nullptr;
        return true;
    case kDetaching:
        mpBouncing = nullptr;
        return true;
    case kPaintFirst:
        Bounce();
        return false;
    default:
        return false;
    }
}

int32 cVQMRegionSignpostAnimatorWinProc::BounceOffset(uint32 t, int32 room)
{
    // With room 40, t = 0 gives 40 (the bottom), t = 125 has a sine of about 0.5 and gives 20, and
    // t = 375 gives 0.
    const double bounce = std::fabs(std::sin(double(t % kPeriodMs) / kPeriodMs * 6.28318));
    return int32(room * (1.0 - bounce));
}

void cVQMRegionSignpostAnimatorWinProc::Bounce()
{
    cIHBWin* parent = mpBouncing ? mpBouncing->GetParentWin() : nullptr;
    if (!parent)
        return;
    const int32 room = parent->GetArea().Height() - mpBouncing->GetArea().Height();
    // The unsigned difference stays right when the clock wraps past zero.
    mpBouncing->HBWinMoveTo(0, BounceOffset(mClock() - mStartMs, room));
}
