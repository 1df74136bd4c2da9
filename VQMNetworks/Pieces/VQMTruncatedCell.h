#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cmath>

// A cell coordinate truncated towards zero from a position in cells. Loaded
// positions may be anything: a value out of range saturates and NaN gives 0,
// rather than an undefined conversion.
inline int32 VQMTruncatedCell(float cells)
{
    constexpr float kLargestCell = 2147483520.0f; // the largest float below 2^31
    if (std::isnan(cells))
        return 0;
    return int32(std::trunc(std::fmax(-kLargestCell, std::fmin(cells, kLargestCell))));
}
