#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

// The YUV forms of shape records. A source pixel is 4 bytes blue, green,
// red, alpha, fetched by position.
using ShapePixelAt = std::function<const uint8*(uint32 x, uint32 y)>;

// YUY2 (4:2:2): per pixel pair of a row 4 bytes Y0, Cb, Y1, Cr; a last odd
// pixel pairs with itself. Rows of rowBytes bytes.
void argb32toyuy2(const ShapePixelAt& pixel, uint32 width, uint32 height, uint8* out, uint32 rowBytes);

// Planar 4:2:0: the Y plane, then the Cb and Cr planes of (width + 1) / 2 x
// (height + 1) / 2 bytes, each chroma sample weighted by its pixels' luma.
// Returns the bytes written.
uint32 rgbtoyum(const ShapePixelAt& pixel, uint32 width, uint32 height, uint8* out);
uint32 YUV420Bytes(uint32 width, uint32 height);

// Swizzles the three planes of a 4:2:0 image in place; false (and nothing
// changed) when a plane cannot be swizzled.
bool DoYUVSwizzle(uint8* planes, uint32 width, uint32 height);
