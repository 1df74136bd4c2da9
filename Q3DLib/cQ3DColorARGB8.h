#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// An 8-bit colour, stored red, green, blue, alpha.
struct cQ3DColorARGB8
{
    uint8 r = 0;
    uint8 g = 0;
    uint8 b = 0;
    uint8 a = 0;

    constexpr bool operator==(const cQ3DColorARGB8&) const = default;
};
