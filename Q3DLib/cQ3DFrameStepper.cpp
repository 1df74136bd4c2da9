/*
 * Picks the next frame from the play mode and direction, and at either end wraps, turns round or
 * stops.
 */
#include "Q3DLib/cQ3DFrameStepper.h"

int cQ3DFrameStepper::NextFrame(int current, int count)
{
    if (count < 2 || mDirection == 0)
        return kNoFrame;
    if (mDirection > 0 && current + 1 < count)
        return current + 1;
    if (mDirection < 0 && current > 0)
        return current - 1;
    return FrameAtEnd(current, count);
}

int cQ3DFrameStepper::FrameAtEnd(int current, int count)
{
    const bool forward = mDirection > 0;
    if (mPlayMode == kLoop)
        return forward ? 0 : count - 1;
    if (mPlayMode == kBounce)
    {
        // With 5 frames, forward at 4 gives 3 and backward at 0 gives 1.
        mDirection = int8(-mDirection);
        return forward ? current - 1 : 1;
    }
    mDirection = 0;
    mAccumulator = 0.0f;
    return kNoFrame;
}
