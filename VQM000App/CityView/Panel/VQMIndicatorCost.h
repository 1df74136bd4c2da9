#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <cstdint>

// Costs are signed 64-bit amounts; the view's cost indicator shows 0 to
// 2^32 - 1, so a refund shows 0 and a huge cost the largest amount.
constexpr uint32 VQMIndicatorCost(int64 cost)
{
    return uint32(std::clamp<int64>(cost, 0, int64(UINT32_MAX)));
}
