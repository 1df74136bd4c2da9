#pragma once
#include "HBFrame/Graphic/HBDraw/cBlitter.h"
#include "HBFrame/Graphic/cHBBufferColorType.h"

// The rectangle copies between the six 16- and 32-bit formats, indexed
// [destination][source][keyed] in the order 555, 565, 1555, 4444, 888, 8888.
constexpr uint32 kTexConvFormats = 6;
extern const nHBDrawSoftRender::tBltRect (&gTexConvVector)[kTexConvFormats][kTexConvFormats][2];

// The row or column of a colour type: types 5 to 9 are 1 to 5, any other 0.
uint32 TexConvIndex(const cHBBufferColorType& type);
// Null when either colour type lies outside 4 to 9: the 8-bit alpha format
// and the screen placeholders have no rectangle copy.
nHBDrawSoftRender::tBltRect GetPixelBlitter(cHBBufferColorType& destination, cHBBufferColorType& source);
nHBDrawSoftRender::tBltRect GetPixelBlitterColorKey(cHBBufferColorType& destination,
                                                    cHBBufferColorType& source);
