#pragma once
#include <algorithm>

// Two corners, (x1, z1) and (x2, z2). Rectangles of cells include both
// corners: they cover x2 - x1 + 1 columns and z2 - z1 + 1 rows.
template <class T> struct VQMRect
{
    T x1{};
    T z1{};
    T x2{};
    T z2{};

    bool operator==(const VQMRect&) const = default;

    // The smallest rectangle holding both.
    void UnionRect(const VQMRect& a, const VQMRect& b)
    {
        *this = {std::min(a.x1, b.x1), std::min(a.z1, b.z1), std::max(a.x2, b.x2), std::max(a.z2, b.z2)};
    }

    // Rectangles that only touch still overlap in their shared edge. Without
    // an overlap this becomes all zeros.
    bool IntersectRect(const VQMRect& a, const VQMRect& b)
    {
        if (a.x2 < b.x1 || b.x2 < a.x1 || a.z2 < b.z1 || b.z2 < a.z1)
        {
            *this = {};
            return false;
        }
        *this = {std::max(a.x1, b.x1), std::max(a.z1, b.z1), std::min(a.x2, b.x2), std::min(a.z2, b.z2)};
        return true;
    }
};
