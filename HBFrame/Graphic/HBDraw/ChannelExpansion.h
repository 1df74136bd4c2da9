#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Widening a colour channel of a packed pixel to 8 bits by repeating its top
// bits below it, so that the smallest value stays 0 and the largest 255.
// Bits above the channel's width are ignored.
constexpr uint8 ExpandChannel4To8(uint32 channel)
{
    return uint8((channel & 0xF) * 17);
}

constexpr uint8 ExpandChannel5To8(uint32 channel)
{
    return uint8((channel & 0x1F) * 33 >> 2);
}

constexpr uint8 ExpandChannel6To8(uint32 channel)
{
    return uint8((channel & 0x3F) * 65 >> 4);
}
