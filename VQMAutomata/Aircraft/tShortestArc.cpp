/*
 * Builds the quaternion that turns one unit direction onto another and reads it back as a matrix
 * or an angle. Between takes the dot product as the cosine, so both directions must already have
 * unit length.
 */
#include "VQMAutomata/Aircraft/tShortestArc.h"

#include <algorithm>
#include <cmath>

tShortestArc tShortestArc::Between(const cQ3DVector3& from, const cQ3DVector3& to)
{
    const float cosine = from.dot(to);
    if (cosine >= kParallel)
        return {};
    if (cosine <= -kParallel)
    {
        // Any axis across the direction does: the vertical one for a level
        // direction, otherwise one across the vertical plane through it.
        cQ3DVector3 axis{0.0f, 1.0f, 0.0f};
        if (std::fabs(from.y) > 1.0f - kParallel)
        {
            axis = std::fabs(from.y) < kParallel ? from.cross(axis) : cQ3DVector3{1.0f, 0.0f, 0.0f};
            axis.Normalize();
        }
        return {0.0f, axis};
    }
    // These parts are the half-angle quaternion up to scale: a quarter turn has cosine 0, so w and
    // the length of v are both 1, normalised to 0.7071, which Angle reads as pi / 2.
    return tShortestArc{1.0f + cosine, from.cross(to)}.Normalized();
}

tShortestArc tShortestArc::Normalized() const
{
    const float length = std::sqrt(Dot(*this));
    return length > 0.0f ? *this * (1.0f / length) : tShortestArc{};
}

cQ3DMatrix3 tShortestArc::ToMatrix() const
{
    const float x = v.x, y = v.y, z = v.z;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

float tShortestArc::Angle() const
{
    return 2.0f * std::acos(std::clamp(w, -1.0f, 1.0f));
}
