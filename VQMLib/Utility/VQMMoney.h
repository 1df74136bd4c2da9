#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <limits>

// Sums of Crendals that stop at the ends of the int64 range instead of
// wrapping, since saved amounts may be anything.
inline int64 VQMAddMoney(int64 a, int64 b)
{
    int64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int64>::max() : std::numeric_limits<int64>::min();
}

inline int64 VQMSubtractMoney(int64 a, int64 b)
{
    int64 difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? std::numeric_limits<int64>::max() : std::numeric_limits<int64>::min();
}

inline int64 VQMMultiplyMoney(int64 amount, int64 factor)
{
    int64 product = 0;
    if (!__builtin_mul_overflow(amount, factor, &product))
        return product;
    return (amount < 0) == (factor < 0) ? std::numeric_limits<int64>::max()
                                        : std::numeric_limits<int64>::min();
}
