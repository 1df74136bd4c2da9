#include "VQMLib/Windows/cVQMWinGameDelay.h"

#include "VQMLib/Windows/VQMGameWindows.h"

cVQMWinGameDelay::cVQMWinGameDelay(DelayType type, uint32 value)
    : mType(type), mValue(value), mCountdown(value)
{
}

bool cVQMWinGameDelay::Init()
{
    if (GetFlag(Initialized))
        return true;
    if (!cHBWin::Init())
        return false;
    mTimer.Start();
    CountDown();
    return true;
}

bool cVQMWinGameDelay::HBPaint()
{
    if (mType == kRepaints)
        CountDown();
    else if (mTimer.GetElapsedTime() >= mValue)
        End();
    return true;
}

void cVQMWinGameDelay::CountDown()
{
    if (mCountdown > 0 && --mCountdown == 0)
        End();
}

void cVQMWinGameDelay::End()
{
    // A second end for a run that is over would be kept for a later one.
    if (mbEnded)
        return;
    mbEnded = true;
    VQMEndModalRun(this, 0);
}
