#include "VQM000App/Renderer/VQMMoveRepairBoxes.h"

#include <algorithm>

namespace
{
// Boxes closer than this are repaired as one.
constexpr float kApartGap = 0.0001f;

// Only the x extent tells whether a box was ever placed.
bool IsUnplaced(const cQ3DBoundingBox& box)
{
    return box.minimum.x > box.maximum.x;
}

bool AreApart(const cQ3DBoundingBox& a, const cQ3DBoundingBox& b)
{
    for (int axis = 0; axis < 3; ++axis)
        if (a.minimum[axis] - b.maximum[axis] >= kApartGap || b.minimum[axis] - a.maximum[axis] >= kApartGap)
            return true;
    return false;
}

cQ3DBoundingBox Union(const cQ3DBoundingBox& a, const cQ3DBoundingBox& b)
{
    cQ3DBoundingBox both;
    for (int axis = 0; axis < 3; ++axis)
    {
        both.minimum[axis] = std::min(a.minimum[axis], b.minimum[axis]);
        both.maximum[axis] = std::max(a.maximum[axis], b.maximum[axis]);
    }
    return both;
}
} // namespace

int VQMMoveRepairBoxes(const cQ3DBoundingBox& oldBox, const cQ3DBoundingBox& newBox, cQ3DBoundingBox out[2])
{
    if (IsUnplaced(oldBox))
    {
        out[0] = newBox;
        return 1;
    }
    // A model that lost its place leaves only its old area to repair.
    if (IsUnplaced(newBox))
    {
        out[0] = oldBox;
        return 1;
    }
    if (AreApart(oldBox, newBox))
    {
        out[0] = oldBox;
        out[1] = newBox;
        return 2;
    }
    out[0] = Union(oldBox, newBox);
    return 1;
}
