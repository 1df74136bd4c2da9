/*
 * Skips a frame only when three tests pass; otherwise it restamps mLastFrame.
 */
#include "VQM000App/App/cVQMQuietFrames.h"

bool cVQMQuietFrames::MaySkipFrame(bool viewAtRest, tClock::time_point now)
{
    if (viewAtRest && now - mLastInput >= kInputGrace && now - mLastFrame < kRestPeriod)
        return true;
    mLastFrame = now;
    return false;
}
