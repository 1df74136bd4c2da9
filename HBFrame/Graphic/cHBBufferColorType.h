#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A pixel buffer's pixel format: the type and the bits per pixel. Only the
// pairs BytesPerPixel knows make pixel memory.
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

    // The one rule for a pixel's size: bits / 8 for a pair a buffer can hold,
    // 0 for any other. 888 is 32 bits, or 24 packed low byte first. The
    // screen types take any bits until they are resolved to the screen's
    // format; a resolution that leaves them keeps the bits it gives.
    constexpr uint32 BytesPerPixel() const
    {
        switch (type)
        {
        case kColorTypeScreen:
            return bitsPerPixel % 8 == 0 && bitsPerPixel >= 8 && bitsPerPixel <= 32 ? bitsPerPixel / 8 : 0;
        case kColorType8Bit:
            return bitsPerPixel == 8 ? 1 : 0;
        case kColorTypeScreen16:
        case kColorType555:
        case kColorType565:
        case kColorType1555:
        case kColorType4444:
            return bitsPerPixel == 16 ? 2 : 0;
        case kColorType888:
            return bitsPerPixel == 32 || bitsPerPixel == 24 ? bitsPerPixel / 8 : 0;
        case kColorType8888:
            return bitsPerPixel == 32 ? 4 : 0;
        default:
            return 0;
        }
    }

    // What a buffer's Init takes: a pair with a pixel size, or a screen type,
    // which is resolved before pixel memory is made.
    constexpr bool IsAcceptedByInit() const
    {
        return type == kColorTypeScreen || type == kColorTypeScreen16 || BytesPerPixel() != 0;
    }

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
