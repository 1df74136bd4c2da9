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

    // The bits a colour-key comparison looks at; alpha never takes part.
    static constexpr uint32 ColorKeyMask(uint32 colorType)
    {
        switch (colorType)
        {
        case kColorType555:
        case kColorType1555:
            return 0x7FFF;
        case kColorType565:
            return 0xFFFF;
        case kColorType4444:
            return 0x0FFF;
        case kColorType888:
        case kColorType8888:
            return 0xFFFFFF;
        default:
            return 0xFFFFFFFF;
        }
    }

    eColorType type = kColorTypeScreen16;
    uint32 bitsPerPixel = 16;
};
