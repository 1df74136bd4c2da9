#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A walk over the tracts of a grid, x from low to high within each z and z
// from low to high, that keeps its place between slices of work.
class cVQMLandValueTractWalker
{
public:
    enum State : uint8
    {
        kNotStarted,
        kWalking,
        kFinished
    };

    // Bounds the walk to the tract counts and puts it back at the start.
    void SetBounds(int32 countX, int32 countZ)
    {
        mnMaxX = countX - 1;
        mnMaxZ = countZ - 1;
        Reset();
    }
    void Reset()
    {
        mState = kNotStarted;
        mnX = mnZ = 0;
    }
    // Begins a walk not yet begun; true once every tract was visited.
    bool IsFinished()
    {
        if (mState == kNotStarted)
            mState = mnMaxX < 0 || mnMaxZ < 0 ? kFinished : kWalking;
        return mState == kFinished;
    }
    void Advance()
    {
        if (mState != kWalking || ++mnX <= mnMaxX)
            return;
        mnX = 0;
        if (++mnZ > mnMaxZ)
            mState = kFinished;
    }
    State GetState() const { return mState; }
    int32 X() const { return mnX; }
    int32 Z() const { return mnZ; }

private:
    State mState = kNotStarted;
    int32 mnX = 0;
    int32 mnZ = 0;
    int32 mnMaxX = -1;
    int32 mnMaxZ = -1;
};
