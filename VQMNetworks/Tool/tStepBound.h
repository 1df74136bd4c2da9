#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>

// While a drag is split into steps: the range of across positions one dragged
// step covers; empty at first.
struct tStepBound
{
    int32 mLow = 100000;
    int32 mHigh = -100000;

    void Widen(int32 position)
    {
        mLow = std::min(mLow, position);
        mHigh = std::max(mHigh, position);
    }
    bool IsSingleCell() const { return mLow == mHigh; }
    void AddLanes(int32 lanes)
    {
        if (lanes < 0)
            mLow += lanes;
        else
            mHigh += lanes;
    }
};
