#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <algorithm>
#include <cmath>

// A colour or alpha of 0 to 1 as a vertex byte, 1 giving 255 and 0.5 giving
// 128; values outside are held at the ends rather than wrapping.
inline uint8 VQMParticleColorByte(float value)
{
    const float n = std::round(std::clamp(value, 0.0f, 1.0f) * 256.0f);
    return uint8(n - std::floor(n / 256.0f));
}
