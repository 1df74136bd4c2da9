#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The screen's pixel format as the graphics system settles it from the
// driver's video mode.
struct cHBGPixelFormatDesc
{
    static constexpr uint32 kDepthMask = 0x3F;
    static constexpr uint32 kNotPaletted = 0x40 | 0x100;
    static constexpr uint32 kHasAlpha = 0x80;

    // Bits 0 to 5 the bit depth, then kNotPaletted and kHasAlpha.
    uint32 flags = 0x40;
    uint32 alphaMask = 0;
    uint32 redMask = 0;
    uint32 greenMask = 0;
    uint32 blueMask = 0;
    uint32 extra[3] = {};

    uint32 Depth() const { return flags & kDepthMask; }
};
