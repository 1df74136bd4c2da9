#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <limits>

// Truncated toward zero; beyond 64 bits the result saturates and NaN gives 0,
// so that converting a simulation value is never undefined.
inline int64 VQMTruncateToInt64(double value)
{
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (!(value == value))
        return 0;
    if (value >= kLimit)
        return std::numeric_limits<int64>::max();
    if (value < -kLimit)
        return std::numeric_limits<int64>::min();
    return int64(value);
}
