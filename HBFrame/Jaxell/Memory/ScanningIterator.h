#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"

// Walks an inclusive cell rectangle row by row, a step at a time. A reset
// starts at (0, 0), so the rectangle is expected to begin there; one that
// does not hold (0, 0) is finished at once. The fields are public because
// saved simulators store every one of them.
class ScanningIterator
{
public:
    enum : int8
    {
        kNotStarted = 0,
        kRunning = 1,
        kFinished = 2,
    };

    ScanningIterator() { Reset(); }
    explicit ScanningIterator(const cJXRect& rect, uint32 step = 1) : mStep(step), mRect(rect) { Reset(); }

    void Reset();
    // The current cell on the first call, then each following one; false
    // once past the last row.
    bool Next(int32& x, int32& z);

    int8 mState = kNotStarted;
    int32 mX = 0;
    int32 mZ = 0;
    uint32 mStep = 1;
    cJXRect mRect;
};
