#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The largest image the program makes pixels for, whether a buffer is asked
// for by code or an image file states its own size.
constexpr uint32 kMaxImageSide = 16384;
constexpr uint64 kMaxImagePixels = uint64(1) << 26;

constexpr bool IsImageSizeAllowed(uint32 width, uint32 height)
{
    return width <= kMaxImageSide && height <= kMaxImageSide && uint64(width) * height <= kMaxImagePixels;
}
