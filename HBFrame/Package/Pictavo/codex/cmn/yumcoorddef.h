#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The request handed to the DXT encoders; only its first word is read.
struct yumcoorddef
{
    // 0x100 DXT3, 0x200 DXT5, otherwise DXT1: a low byte of 2 asks for
    // one-bit alpha, bit 0x8 for the second DXT1 stream kind.
    int32 mode = 0;
};

constexpr int32 kDXTModeDXT3 = 0x100;
constexpr int32 kDXTModeDXT5 = 0x200;
constexpr int32 kDXTModeOneBitAlpha = 2;
constexpr int32 kDXTModeSecondKind = 0x8;
