#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <algorithm>
#include <limits>

// Rectangle arithmetic shared by the drawing helpers. Positions are worked out
// in 64 bits and brought back into range, so that no caller's rectangle
// overflows.

inline int32 ClampToInt32(int64 value)
{
    return int32(
        std::clamp<int64>(value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// The part of a that lies in b; empty when they do not meet.
inline cJXRect Intersection(const cJXRect& a, const cJXRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

inline bool Contains(const cJXRect& outer, const cJXRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The pixels of rect that lie in the destination buffer and the clip.
inline cJXRect DrawnArea(cIHBBuffer* destination, const cJXRect& rect, const cJXRect* clip)
{
    const cJXRect area = Intersection(rect, destination->GetBufferArea());
    return clip ? Intersection(area, *clip) : area;
}

// Walks the nine cells of a frame in drawing order: the source holds a 3 x 3
// grid of equal cells starting at the corner cell. Corners are copied
// (tiled false, the target's size being the cell's); edges and, when asked,
// the centre are tiled over what lies between the corners, when that is not
// empty.
template <class tDraw>
void ForEachNineCell(const cJXRect& cornerCell, const cJXRect& rect, bool drawCentre, tDraw draw)
{
    const int64 w = cornerCell.Width();
    const int64 h = cornerCell.Height();
    const auto cell = [&](int64 column, int64 row)
    {
        return cJXRect{ClampToInt32(cornerCell.left + column * w), ClampToInt32(cornerCell.top + row * h),
                       ClampToInt32(cornerCell.right + column * w),
                       ClampToInt32(cornerCell.bottom + row * h)};
    };
    const auto area = [](int64 left, int64 top, int64 right, int64 bottom) {
        return cJXRect{ClampToInt32(left), ClampToInt32(top), ClampToInt32(right), ClampToInt32(bottom)};
    };
    const int64 left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    const bool rowsBetween = bottom - h > top + h;
    const bool columnsBetween = right - w > left + w;

    draw(cell(0, 0), area(left, top, left + w, top + h), false);
    if (columnsBetween)
        draw(cell(1, 0), area(left + w, top, right - w, top + h), true);
    draw(cell(2, 0), area(right - w, top, right, top + h), false);
    if (rowsBetween)
        draw(cell(0, 1), area(left, top + h, left + w, bottom - h), true);
    if (drawCentre && rowsBetween && columnsBetween)
        draw(cell(1, 1), area(left + w, top + h, right - w, bottom - h), true);
    if (rowsBetween)
        draw(cell(2, 1), area(right - w, top + h, right, bottom - h), true);
    draw(cell(0, 2), area(left, bottom - h, left + w, bottom), false);
    if (columnsBetween)
        draw(cell(1, 2), area(left + w, bottom - h, right - w, bottom), true);
    draw(cell(2, 2), area(right - w, bottom - h, right, bottom), false);
}
