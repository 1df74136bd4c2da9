#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A colour packed into one 32-bit value, 0xAARRGGBB; what the bytes mean
// (with alpha or without) is the user's. Never converted from a number
// silently, so it cannot be mistaken for a native pixel value.
struct cJXColor
{
    uint32 value = 0;

    constexpr cJXColor() = default;
    constexpr explicit cJXColor(uint32 packed) : value(packed) {}

    constexpr bool operator==(const cJXColor&) const = default;
};
