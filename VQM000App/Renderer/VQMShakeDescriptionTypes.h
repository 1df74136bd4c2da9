#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

// How a caller wants the city view shaken; the effects keep their shakes
// in the same form.
struct cVQMShakeDescription
{
    // Which table of offsets a shake walks through.
    enum Table : int32
    {
        kRandomTable = 0,
        kSineTable = 1,
    };

    float mDuration = 0.0f;
    // How long a stopped shake keeps going; 0 ends it at once.
    float mStopTime = 0.0f;
    // Pixels, spread evenly over the duration.
    std::vector<float> mAmplitudeEnvelope;
    // Table steps per second, spread evenly over the duration.
    std::vector<float> mSpeedEnvelope;
    // Divides the horizontal amplitude and multiplies the vertical one.
    float mAspect = 1.0f;
    int32 mTable = kRandomTable;
};
