#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// A rectangle of four signed edges. Drawing reads it as pixels with right and
// bottom exclusive; the cell iterators read it as inclusive cell bounds, with
// left and right on x and top and bottom on z.
struct cJXRect
{
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

    // Taken in 64 bits: edges further apart than int32 holds give the
    // nearest int32 value instead of overflowing.
    constexpr int32 Width() const { return SpanBetween(left, right); }
    constexpr int32 Height() const { return SpanBetween(top, bottom); }
    // True when it covers no pixel.
    bool IsEmpty() const { return right <= left || bottom <= top; }

    constexpr bool operator==(const cJXRect&) const = default;

    static constexpr int32 SpanBetween(int32 low, int32 high)
    {
        const int64 span = int64(high) - low;
        constexpr int64 kMax = 0x7FFFFFFF;
        return int32(span > kMax ? kMax : span < -kMax - 1 ? -kMax - 1 : span);
    }

    // Inclusive cell bounds: whether the cell lies within them.
    constexpr bool ContainsCell(int64 x, int64 z) const
    {
        return x >= left && x <= right && z >= top && z <= bottom;
    }
    // Cells of the inclusive bounds; 0 when they are empty. Bounds read from
    // a file can span the whole int32 range both ways, whose product does not
    // fit: such a count stops at the largest int64.
    constexpr int64 CellCount() const
    {
        const int64 width = int64(right) - left + 1;
        const int64 height = int64(bottom) - top + 1;
        if (width <= 0 || height <= 0)
            return 0;
        constexpr int64 kLargest = 0x7FFFFFFFFFFFFFFF;
        return width > kLargest / height ? kLargest : width * height;
    }
};
