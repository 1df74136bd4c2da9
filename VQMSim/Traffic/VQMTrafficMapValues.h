#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cmath>

// The byte values of the traffic maps. Floats are clamped before they become
// integers, so that huge, infinite or undefined inputs give defined bytes.
namespace VQMTrafficMapValues
{
// Rounded to the nearest integer (halves to even) within 0 to 255; not a
// number gives 0.
inline uint8 RoundedByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return uint8(std::nearbyint(value));
}

// Truncated toward zero within 0 to 255; not a number gives 0.
inline uint8 TruncatedByte(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return uint8(value);
}

// A road's volume scaled so that its capacity reads 128.
inline uint8 RoadLoad(float volume, float roadInverseCapacity)
{
    return RoundedByte(volume * 128.0f * roadInverseCapacity);
}

inline uint8 AirPollutingTraffic(float volume)
{
    return RoundedByte(volume * 0.1f);
}

// 1 for a cell with traffic that is not slowed, else the slowdown scaled
// for display, never below 1.
inline uint8 Congestion(float inverseSpeedFactor, float displayScale)
{
    if (!(inverseSpeedFactor > 1.0f))
        return 1;
    const uint8 value = RoundedByte((inverseSpeedFactor - 1.0f) * displayScale);
    return value == 0 ? 1 : value;
}

// The tract beside tract along one axis that a cell on the tract's edge also
// loads (cells 4 tract and 4 tract + 3), or -1.
inline int NeighborTract(int cell, int tract, int lastTract)
{
    const int inTract = cell & 3;
    if (inTract == 0 && tract > 0)
        return tract - 1;
    if (inTract == 3 && tract < lastTract)
        return tract + 1;
    return -1;
}

inline float Average(float sum, uint32 count)
{
    return count == 0 ? 0.0f : sum / float(count);
}

// The average freight trip as a share of the trip scale, 255 for one scale.
inline uint8 FreightTripByte(float lengthSum, uint32 count, float tripScale)
{
    if (count == 0)
        return 0;
    return TruncatedByte(Average(lengthSum, count) / tripScale * 255.0f);
}
} // namespace VQMTrafficMapValues
