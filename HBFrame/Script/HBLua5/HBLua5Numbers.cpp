/*
 * Each conversion first makes the value integral or narrows it, then tests its range, and only
 * then casts, because casting an out-of-range double to an integer is undefined. The signed
 * conversions share one test and one failure value.
 */
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"

#include <cmath>
#include <limits>

namespace nHBLua5Numbers
{
namespace
{
// 2^63 and 2^31 are exact doubles; the ranges below are half open, so every
// value inside converts without overflow.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo31 = 2147483648.0;

int32 Sint32InRange(double integral)
{
    // NaN fails both comparisons, so negating the whole test sends it down the failure path.
    if (!(integral >= -kTwoTo31 && integral < kTwoTo31))
        return kSint32OutOfRange;
    return int32(integral);
}
} // namespace

uint32 TruncateToUint32(double value)
{
    const double integral = std::trunc(value);
    if (!(integral >= -kTwoTo63 && integral < kTwoTo63))
        return 0;
    // Unsigned narrowing keeps the value modulo 2^32, so 4294967297.0 gives 1.
    return uint32(uint64(int64(integral)));
}

int32 TruncateToSint32(double value)
{
    return Sint32InRange(std::trunc(value));
}

float NarrowToFloat(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (value > kLargest)
        return std::numeric_limits<float>::infinity();
    if (value < -kLargest)
        return -std::numeric_limits<float>::infinity();
    return float(value);
}

int32 RoundToSint32ThroughFloat(double value)
{
    return Sint32InRange(std::nearbyint(double(NarrowToFloat(value))));
}
} // namespace nHBLua5Numbers
