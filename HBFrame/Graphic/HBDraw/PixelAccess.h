#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstring>

// One pixel of 1 to 4 bytes in a buffer's own layout: 16- and 32-bit pixels
// in the machine's byte order, 24-bit pixels low byte first. Other sizes
// read 0 and write nothing.
inline uint32 LoadPixel(const uint8* p, uint32 bytes)
{
    switch (bytes)
    {
    case 1:
        return *p;
    case 2:
    {
        uint16 value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    case 3:
        return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16;
    case 4:
    {
        uint32 value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    default:
        return 0;
    }
}

inline void StorePixel(uint8* p, uint32 bytes, uint32 value)
{
    switch (bytes)
    {
    case 1:
        *p = uint8(value);
        break;
    case 2:
    {
        const uint16 pixel = uint16(value);
        std::memcpy(p, &pixel, sizeof pixel);
        break;
    }
    case 3:
        p[0] = uint8(value);
        p[1] = uint8(value >> 8);
        p[2] = uint8(value >> 16);
        break;
    case 4:
        std::memcpy(p, &value, sizeof value);
        break;
    default:
        break;
    }
}

// Copies count pixels between layouts of 3 and 4 bytes (or equal sizes);
// a widened 24-bit pixel gets a top byte of 0.
inline void ConvertPixelRun(uint8* to, uint32 toBytes, const uint8* from, uint32 fromBytes, uint32 count)
{
    for (uint32 i = 0; i < count; ++i)
        StorePixel(to + size_t(i) * toBytes, toBytes, LoadPixel(from + size_t(i) * fromBytes, fromBytes));
}
