#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A rectangle of signed coordinates; right and bottom are exclusive, so the
// width is right minus left.
struct cJXRect
{
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

    constexpr bool operator==(const cJXRect&) const = default;

    constexpr int32 Width() const { return right - left; }
    constexpr int32 Height() const { return bottom - top; }
    constexpr bool Contains(int32 x, int32 y) const
    {
        return x >= left && x < right && y >= top && y < bottom;
    }
};
