#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"

// The border scanner's position over an inclusive cell rectangle: a state,
// a reserved byte, the current cell and a step. Saved simulators store every
// field.
class BoundaryIterator
{
public:
    BoundaryIterator() = default;
    explicit BoundaryIterator(const cJXRect& rect) : mRect(rect) { Reset(); }

    // Back to the rectangle's first corner, not started.
    void Reset();

    int8 mState = 0;
    int8 mReserved = 0;
    int32 mX = 0;
    int32 mZ = 0;
    int32 mStep = 1;
    cJXRect mRect;
};
