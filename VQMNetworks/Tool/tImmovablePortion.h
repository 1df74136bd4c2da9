#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A run of drag steps whose heights are pinned, a bridge or a tunnel, with the
// heights at its two ends; the height solver leaves it where it is.
struct tImmovablePortion
{
    int32 mFirstStep = 0;
    int32 mLastStep = 0;
    float mStartHeight = 0;
    float mEndHeight = 0;
};
