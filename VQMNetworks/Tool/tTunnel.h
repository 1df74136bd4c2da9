#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A tunnel along a drag: its first and last steps and the heights of its two
// portals.
struct tTunnel
{
    float mStartHeight = 0;
    float mEndHeight = 0;
    int32 mFirstStep = 0;
    int32 mLastStep = 0;
};
