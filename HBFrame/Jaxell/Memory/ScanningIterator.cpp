#include "HBFrame/Jaxell/Memory/ScanningIterator.h"

#include <algorithm>
#include <cstdint>

void ScanningIterator::Reset()
{
    mX = mZ = 0;
    mState = mRect.ContainsCell(0, 0) ? kNotStarted : kFinished;
}

bool ScanningIterator::Next(int32& x, int32& z)
{
    if (mState == kNotStarted)
        mState = kRunning;
    else if (mState == kRunning)
    {
        // A saved step of 0 would never finish; sums are 64-bit so that a
        // large one cannot wrap.
        const int64 step = std::max<uint32>(mStep, 1);
        if (mX + step <= mRect.right)
            mX = int32(mX + step);
        else
        {
            const int64 z = mZ + step;
            mX = mRect.left;
            mZ = int32(std::min<int64>(z, INT32_MAX));
            if (z > mRect.bottom)
                mState = kFinished;
        }
    }
    // A damaged saved position ends the walk rather than leave the rectangle.
    if (mState == kRunning && !mRect.ContainsCell(mX, mZ))
        mState = kFinished;
    if (mState != kRunning)
        return false;
    x = mX;
    z = mZ;
    return true;
}
