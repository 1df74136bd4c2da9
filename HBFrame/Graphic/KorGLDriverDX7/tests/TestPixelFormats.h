/*
 * Builds DirectDraw pixel format records for tests, from a few named formats to any mix of flags,
 * bit count and masks.
 */
#pragma once
#include "Platform/DirectX/DirectDrawTypes.h"

// Pixel format records as a device advertises them.
inline DDPIXELFORMAT MakePixelFormat(DWORD flags, DWORD bits, DWORD red, DWORD green, DWORD blue, DWORD alpha,
                                     DWORD fourCC = 0)
{
    // Starts zeroed, so fields not assigned below stay 0.
    DDPIXELFORMAT format{};
    format.dwSize = sizeof format;
    format.dwFlags = flags;
    format.dwFourCC = fourCC;
    format.dwRGBBitCount = bits;
    format.dwRBitMask = red;
    format.dwGBitMask = green;
    format.dwBBitMask = blue;
    format.dwRGBAlphaBitMask = alpha;
    return format;
}

inline DDPIXELFORMAT MakeFourCCFormat(DWORD code)
{
    // The code alone identifies the format, so bit count and masks are 0.
    return MakePixelFormat(DDPF_FOURCC, 0, 0, 0, 0, 0, code);
}

inline const DDPIXELFORMAT kFormat4444 =
    MakePixelFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0xF00, 0xF0, 0xF, 0xF000);
// Five bits each for red, green and blue, with the top bit, 0x8000, for alpha.
inline const DDPIXELFORMAT kFormat1555 =
    MakePixelFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 16, 0x7C00, 0x3E0, 0x1F, 0x8000);
// Only 24 of the 32 bits carry colour; without the alpha flag and mask the top byte has no
// meaning.
inline const DDPIXELFORMAT kFormat888In32 = MakePixelFormat(DDPF_RGB, 32, 0xFF0000, 0xFF00, 0xFF, 0);
inline const DDPIXELFORMAT kFormat8888 =
    MakePixelFormat(DDPF_RGB | DDPF_ALPHAPIXELS, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
