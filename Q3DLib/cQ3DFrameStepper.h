#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cmath>

// How every animated instance steps through its frames: the play mode, the
// direction and the automatic frame rate with its accumulator of fractional
// frames. Rates are frames per millisecond of elapsed time.
struct cQ3DFrameStepper
{
    enum : uint8
    {
        kPlayOnce = 1,
        kBounce = 2,
        kLoop = 3,
    };
    static constexpr int kNoFrame = -1;

    // The frame one step on from current among count frames, or kNoFrame
    // when none is to be shown; turns or stops the direction at either end.
    int NextFrame(int current, int count);

    // Adds the elapsed time's frames; when one or more are due, steps once
    // through step() (which calls NextFrame) and gives 2, else 0. Frames are
    // never skipped.
    template <class tStep> int AutoUpdate(float elapsed, tStep step)
    {
        // A stopped animation never steps again.
        if (mRate == 0.0f || mDirection == 0)
            return 0;
        mAccumulator += float(mDirection) * mRate * elapsed;
        const float due = std::fabs(mAccumulator);
        if (!(due >= 1.0f))
            return 0;
        step();
        if (due < 2.0f)
            mAccumulator -= float(mDirection);
        else
            mAccumulator = 1.0f;
        return 2;
    }

    float mRate = 0.0f;
    float mAccumulator = 0.0f;
    uint8 mPlayMode = kLoop;
    int8 mDirection = 1;

private:
    // At either end: the frame the play mode shows, or kNoFrame.
    int FrameAtEnd(int current, int count);
};
