#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A rectangle of four signed edges. The cell iterators read it as inclusive
// cell bounds: left and right are x, top and bottom are z.
struct cJXRect
{
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

    constexpr bool operator==(const cJXRect&) const = default;

    constexpr bool Contains(int64 x, int64 z) const
    {
        return x >= left && x <= right && z >= top && z <= bottom;
    }
    // Cells of the inclusive rectangle; 0 when it is empty.
    constexpr int64 CellCount() const
    {
        const int64 width = int64(right) - left + 1;
        const int64 height = int64(bottom) - top + 1;
        return width > 0 && height > 0 ? width * height : 0;
    }
};
