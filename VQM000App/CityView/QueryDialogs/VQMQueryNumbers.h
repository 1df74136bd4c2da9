#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cmath>
#include <limits>

// Figures of the query dialogs: a simulator's float turned into a whole
// number truncates toward zero, saturates at the type's ends and reads NaN
// as 0, so that no figure is undefined.
template <class Integer> Integer VQMQueryTruncate(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr auto low = double(std::numeric_limits<Integer>::lowest());
    constexpr auto high = double(std::numeric_limits<Integer>::max());
    if (value <= low)
        return std::numeric_limits<Integer>::lowest();
    if (value >= high)
        return std::numeric_limits<Integer>::max();
    return Integer(value);
}

// U x 100 / K in 64 bits, 0 for K = 0.
inline uint32 VQMQueryPercent(uint32 used, uint32 capacity)
{
    return capacity == 0 ? 0 : uint32(uint64(used) * 100 / capacity);
}
