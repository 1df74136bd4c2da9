#pragma once
#include "Q3DLib/cQ3DVector3.h"

// An axis-aligned box between its minimum and maximum corners.
struct cQ3DBoundingBox
{
    cQ3DVector3 minimum;
    cQ3DVector3 maximum;

    // The box of nothing: its minimum lies above its maximum.
    static constexpr cQ3DBoundingBox Empty() { return {{1, 1, 1}, {0, 0, 0}}; }
    constexpr bool IsEmpty() const
    {
        return minimum.x > maximum.x || minimum.y > maximum.y || minimum.z > maximum.z;
    }
    // Widens the box to hold point; the first point of an empty box sets both
    // corners.
    constexpr void Extend(const cQ3DVector3& point)
    {
        if (IsEmpty())
        {
            minimum = maximum = point;
            return;
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            if (point[axis] < minimum[axis])
                minimum[axis] = point[axis];
            if (point[axis] > maximum[axis])
                maximum[axis] = point[axis];
        }
    }

    constexpr bool operator==(const cQ3DBoundingBox&) const = default;
};
