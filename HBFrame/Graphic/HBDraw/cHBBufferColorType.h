#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A pixel buffer's pixel format: the type and the bits per pixel, kept as
// given (callers pass consistent pairs).
struct cHBBufferColorType
{
    enum eColorType : uint32
    {
        // Resolved to the screen's format when pixel memory is created.
        kColorTypeScreen = 1,
        // One byte per pixel: alpha levels and masks.
        kColorType8Bit = 2,
        kColorTypeScreen16 = 3,
        // Bit 15 carries no colour.
        kColorType555 = 4,
        kColorType565 = 5,
        kColorType1555 = 6,
        kColorType4444 = 7,
        // The top byte carries no colour.
        kColorType888 = 8,
        kColorType8888 = 9,
    };

    constexpr cHBBufferColorType() = default;
    constexpr cHBBufferColorType(eColorType colorType, uint32 bits) : type(colorType), bitsPerPixel(bits) {}

    bool operator==(const cHBBufferColorType&) const = default;

    eColorType type = kColorTypeScreen16;
    uint32 bitsPerPixel = 16;
};
