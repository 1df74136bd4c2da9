/*
 * Computes triangle normals, random directions, bases around a direction, transformed boxes and
 * ray hits. The functions keep no state between calls: they write their outputs and, for random
 * directions, advance the caller's generator. The forms that turn a direction onto an axis build
 * the opposite basis first and transpose it.
 */
#include "Q3DLib/Q3DGeometry.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DTransform.h"

#include <algorithm>
#include <cmath>

namespace
{
// As a squared length this refuses draws shorter than 0.01, where the division by the length would
// magnify rounding errors or fail at zero.
constexpr float kMinimumSquaredLength = 1e-4f;
// Below this the ray runs along the triangle's plane.
constexpr float kParallelTolerance = 0.01f;

float RandomComponent(cJXRandom& random)
{
    return float(random.RandomDoubleRangeUniform(-1.0, 1.0));
}

bool IsUsableDraw(float squaredLength)
{
    return squaredLength <= 1.0f && squaredLength >= kMinimumSquaredLength;
}

float HorizontalLength(const cQ3DVector3& d)
{
    return std::sqrt(d.x * d.x + d.z * d.z);
}

cQ3DVector3 Load(const float* p)
{
    return {p[0], p[1], p[2]};
}
} // namespace

namespace nQ3D
{
// Newell's method: each edge adds its share to the three components. For (0, 0, 0), (1, 0, 0), (0,
// 1, 0) only the second edge counts, giving (0, 0, 1) for an area of 0.5. out is cleared before
// the corners are read, so it must not be one of them.
void TriangleDoubleAreaNormal(const cQ3DVector3& a, const cQ3DVector3& b, const cQ3DVector3& c,
                              cQ3DVector3& out)
{
    const cQ3DVector3* corners[3] = {&a, &b, &c};
    out = {};
    for (int i = 0; i < 3; ++i)
    {
        const cQ3DVector3& p = *corners[i];
        const cQ3DVector3& q = *corners[(i + 1) % 3];
        out.x += (p.y - q.y) * (p.z + q.z);
        out.y += (p.z - q.z) * (p.x + q.x);
        out.z += (p.x - q.x) * (p.y + q.y);
    }
}

// Redrawing, rather than normalising any point of the square, keeps its corners from being
// favoured. The number of values taken from the generator therefore varies between calls.
cQ3DVector2 RandomDirection2(cJXRandom& random)
{
    cQ3DVector2 v;
    do
    {
        v.x = RandomComponent(random);
        v.y = RandomComponent(random);
    } while (!IsUsableDraw(v.dot(v)));
    return v / std::sqrt(v.dot(v));
}

cQ3DVector3 RandomDirection3(cJXRandom& random)
{
    cQ3DVector3 v;
    do
    {
        v.x = RandomComponent(random);
        v.y = RandomComponent(random);
        v.z = RandomComponent(random);
    } while (!IsUsableDraw(v.dot(v)));
    return v * (1.0f / std::sqrt(v.dot(v)));
}

void AlignZToDirWithYUp(const cQ3DVector3& d, cQ3DMatrix3& out)
{
    const float h = HorizontalLength(d);
    // The negated test sends a NaN length to the fallback as well as a vertical d, for which h is
    // 0.
    if (!(h > 0.0f))
    {
        out = cQ3DMatrix3::FromColumns({0, 0, 1}, {1, 0, 0}, d);
        return;
    }
    // This is up × d at unit length, so x stays horizontal. With a unit d of (1, 0, 0), x is (0,
    // 0, -1) and y is (0, 1, 0).
    const cQ3DVector3 x{d.z / h, 0, -d.x / h};
    out = cQ3DMatrix3::FromColumns(x, d.cross(x), d);
}

void AlignXToDirWithYUp(const cQ3DVector3& d, cQ3DMatrix3& out)
{
    const float h = HorizontalLength(d);
    if (!(h > 0.0f))
    {
        out = cQ3DMatrix3::FromColumns(d, {0, 0, 1}, {1, 0, 0});
        return;
    }
    const cQ3DVector3 z{-d.z / h, 0, d.x / h};
    out = cQ3DMatrix3::FromColumns(d, z.cross(d), z);
}

void AlignYToDir(const cQ3DVector3& d, cQ3DMatrix3& out)
{
    // The first perpendicular is built from y and the larger of x and z, so its length is never
    // zero for a nonzero d. d = (0, 1, 0) takes the second branch and gives the identity.
    if (std::fabs(d.x) > std::fabs(d.z))
    {
        const cQ3DVector3 x = cQ3DVector3{d.y, -d.x, 0} * (1.0f / std::sqrt(d.x * d.x + d.y * d.y));
        out = cQ3DMatrix3::FromColumns(x, d, x.cross(d));
        return;
    }
    const cQ3DVector3 z = cQ3DVector3{0, -d.z, d.y} * (1.0f / std::sqrt(d.y * d.y + d.z * d.z));
    out = cQ3DMatrix3::FromColumns(d.cross(z), d, z);
}

void AlignDirToZWithYUp(const cQ3DVector3& d, cQ3DMatrix3& out)
{
    AlignZToDirWithYUp(d, out);
    out = out.Transposed();
}

void AlignDirToXWithYUp(const cQ3DVector3& d, cQ3DMatrix3& out)
{
    AlignXToDirWithYUp(d, out);
    out = out.Transposed();
}

void MakeBoxCorners(const cQ3DBoundingBox& box, cQ3DVector3 out[8])
{
    for (int k = 0; k < 8; ++k)
        out[k] = {(k & 1) ? box.maximum.x : box.minimum.x, (k & 2) ? box.maximum.y : box.minimum.y,
                  (k & 4) ? box.maximum.z : box.minimum.z};
}

void TransformBoundingBox(const cQ3DTransform* transform, cQ3DBoundingBox& box)
{
    if (box.IsEmpty())
        return;
    // Both corners are copied out because the loop overwrites the box. Each output axis then sums
    // the smaller and larger product per input axis, which spares transforming eight corners: a
    // factor of -1 on the range 0 to 2 adds -2 to the minimum and 0 to the maximum.
    const cQ3DVector3 low = box.minimum * transform->scale;
    const cQ3DVector3 high = box.maximum * transform->scale;
    for (int i = 0; i < 3; ++i)
    {
        box.minimum[i] = box.maximum[i] = transform->translation[i];
        for (int j = 0; j < 3; ++j)
        {
            const float a = transform->rotation[i][j] * low[j];
            const float b = transform->rotation[i][j] * high[j];
            box.minimum[i] += std::min(a, b);
            box.maximum[i] += std::max(a, b);
        }
    }
}

bool RayIntersectsTriangle(const float* origin, const float* direction, const float* v0, const float* v1,
                           const float* v2, float* out)
{
    // Barycentric coordinates u, v of the hit by Cramer's rule.
    const cQ3DVector3 start = Load(origin), along = Load(direction), corner = Load(v0);
    const cQ3DVector3 edge1 = Load(v1) - corner, edge2 = Load(v2) - corner;
    const cQ3DVector3 p = along.cross(edge2);
    // The sign of det tells which side the ray meets, and the absolute value accepts both. It also
    // grows with the direction's length and the triangle's size, so the tolerance is not a pure
    // angle.
    const float det = edge1.dot(p);
    if (std::fabs(det) < kParallelTolerance)
        return false;
    const float inverse = 1.0f / det;
    const cQ3DVector3 toOrigin = start - corner;
    const float u = toOrigin.dot(p) * inverse;
    if (u < 0.0f || u > 1.0f)
        return false;
    const cQ3DVector3 q = toOrigin.cross(edge1);
    const float v = along.dot(q) * inverse;
    if (v < 0.0f || u + v > 1.0f)
        return false;
    // Written only on a hit, so a miss leaves the caller's floats as they were.
    if (out)
    {
        const cQ3DVector3 hit = start + along * (edge2.dot(q) * inverse);
        for (int i = 0; i < 3; ++i)
            out[i] = hit[i];
    }
    return true;
}
} // namespace nQ3D
