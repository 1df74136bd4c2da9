/*
 * Answers geometric questions on plain float arrays: intersections of rays, lines, planes and
 * boxes, distances, bounding boxes, rotations and polygon clipping. The functions keep no state;
 * results go to out arrays that the caller owns, and PickBoundingBox alone updates a context
 * passed to it. Larger operations are built from smaller ones: clipping to a polygon repeats the
 * clip to one edge, which in turn finds its crossings with RaysIntersect2D.
 */
#include "VQMLib/Utility/VQMGeometryUtilities.h"

#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/VQMPickTypes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VQMGeometryUtilities
{
namespace
{
float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Subtract(const float* a, const float* b, float* out)
{
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] - b[i];
}

// origin + t * direction, in n components.
void PointAlong(const float* origin, const float* direction, float t, int n, float* out)
{
    for (int i = 0; i < n; ++i)
        out[i] = origin[i] + t * direction[i];
}

bool IsInsideEdge(const float* v, const float* s, const float* e)
{
    // The sign of a 2D cross product tells the side, and points on the line count as inside. For
    // the edge from (0, 0) to (0, 1), the point (1, 0) gives 1 and is inside, while (-1, 0) gives
    // -1.
    return (v[0] - s[0]) * (e[1] - s[1]) - (v[1] - s[1]) * (e[0] - s[0]) >= 0.0f;
}

// Appends a vertex while there is room.
void Emit(const float* vertex, float* out, int capacity, int& outCount)
{
    if (outCount >= capacity)
        return;
    out[2 * outCount] = vertex[0];
    out[2 * outCount + 1] = vertex[1];
    ++outCount;
}

// Limits each intermediate polygon in ClipPolygonToPolygon2D, whatever capacity the caller passes.
constexpr int kClipWorkVertices = 40;
} // namespace

bool RaysIntersect2D(const float* p, const float* d, const float* q, const float* e, float* out)
{
    // Zero when d and e are parallel. The value scales with the lengths of both vectors, so the
    // tolerance below is not a fixed angle.
    const float det = e[0] * d[1] - e[1] * d[0];
    if (std::fabs(det) < kTolerance)
        return false;
    // With p (0, 0), d (1, 0), q (2, -1) and e (0, 1), det is -1 and t is -2 / -1 = 2, so the
    // lines meet at (2, 0). A negative t is accepted, as these are whole lines.
    const float t = (e[0] * (q[1] - p[1]) - e[1] * (q[0] - p[0])) / det;
    PointAlong(p, d, t, 2, out);
    return true;
}

bool LinesIntersect2D(const float* a1, const float* a2, const float* b1, const float* b2, float* out)
{
    // a1 + s (a2 - a1) = b1 + t (b2 - b1), solved by Cramer's rule.
    const float ax = a2[0] - a1[0], ay = a2[1] - a1[1];
    // Taken from b2 to b1, the reverse of the segment, which moves the t term to the left side of
    // the equation with a plus sign.
    const float bx = b1[0] - b2[0], by = b1[1] - b2[1];
    const float cx = b1[0] - a1[0], cy = b1[1] - a1[1];
    const float det = by * ax - ay * bx;
    if (std::fabs(det) < kTolerance)
        return false;
    const float s = (cx * by - bx * cy) / det;
    const float t = (ax * cy - cx * ay) / det;
    if (s < 0.0f || s > 1.0f || t < 0.0f || t > 1.0f)
        return false;
    if (out)
    {
        const float along[2] = {ax, ay};
        PointAlong(a1, along, s, 2, out);
    }
    return true;
}

bool RayIntersectsBoundingBox(const float* origin, const float* direction, const float* boxMin,
                              const float* boxMax, float* out)
{
    // Per axis, the box plane facing the origin, if the origin is outside it.
    bool inside = true;
    bool facing[3] = {};
    float plane[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        if (origin[i] < boxMin[i] || origin[i] > boxMax[i])
        {
            plane[i] = origin[i] < boxMin[i] ? boxMin[i] : boxMax[i];
            facing[i] = true;
            inside = false;
        }
    }
    if (inside)
    {
        if (out)
            std::memcpy(out, origin, 3 * sizeof(float));
        return true;
    }
    float distance[3];
    // -1 marks an axis that offers no plane to hit: the origin is already between its two planes,
    // or the ray runs parallel to them.
    for (int i = 0; i < 3; ++i)
        distance[i] = facing[i] && direction[i] != 0.0f ? (plane[i] - origin[i]) / direction[i] : -1.0f;
    // The ray is within the box only after it has passed every facing plane, so the farthest one
    // is where it can enter. For the box 0 to 1, origin (-2, -1, 0.5) and direction (1, 1, 0), the
    // distances are 2, 1 and -1; x wins and the hit is (0, 1, 0.5).
    int axis = 0;
    for (int i = 1; i < 3; ++i)
        if (distance[axis] < distance[i])
            axis = i;
    // The chosen plane lies behind the origin, or no axis offered one.
    if (distance[axis] < 0.0f)
        return false;
    float hit[3];
    for (int i = 0; i < 3; ++i)
    {
        if (i == axis)
        {
            // Copied, not computed, so that rounding cannot put the hit slightly off the box's
            // face.
            hit[i] = plane[i];
            continue;
        }
        hit[i] = origin[i] + distance[axis] * direction[i];
        if (hit[i] < boxMin[i] || hit[i] > boxMax[i])
            return false;
    }
    if (out)
        std::memcpy(out, hit, sizeof hit);
    return true;
}

bool RayIntersectsTriangle(const float* origin, const float* direction, const float* v0, const float* v1,
                           const float* v2, float* out)
{
    return nQ3D::RayIntersectsTriangle(origin, direction, v0, v1, v2, out);
}

bool RayIntersectsPlane(const float* origin, const float* direction, const float* plane, float* out)
{
    const float denominator = Dot(plane, direction);
    const float numerator = Dot(plane, origin) + plane[3];
    // The direction runs parallel to the plane, so dividing would be meaningless. A miss still
    // writes zeros to out.
    if (std::fabs(denominator) < kTolerance)
    {
        const bool inPlane = std::fabs(numerator) < kTolerance;
        if (out)
            for (int i = 0; i < 3; ++i)
                out[i] = inPlane ? origin[i] : 0.0f;
        return inPlane;
    }
    // For the plane y = 2, stored as (0, 1, 0, -2), origin (0, 5, 0) and direction (0, -1, 0), the
    // numerator is 3 and the denominator -1, so t is 3 and the hit is (0, 2, 0). A negative t also
    // counts, which includes planes behind the origin.
    if (out)
        PointAlong(origin, direction, -numerator / denominator, 3, out);
    return true;
}

void TriangleToPlaneEquation(const float* p1, const float* p2, const float* p3, float* plane)
{
    const float x1 = p1[0], y1 = p1[1], z1 = p1[2];
    const float x2 = p2[0], y2 = p2[1], z2 = p2[2];
    const float x3 = p3[0], y3 = p3[1], z3 = p3[2];
    // The first three values are (p2 - p1) x (p3 - p1) written out, so the order of the points
    // decides which way the normal faces. The points (0, 0, 0), (0, 0, 1) and (1, 0, 0) give a
    // normal along +y.
    plane[0] = y1 * (z2 - z3) + y2 * (z3 - z1) + y3 * (z1 - z2);
    plane[1] = z1 * (x2 - x3) + z2 * (x3 - x1) + z3 * (x1 - x2);
    plane[2] = x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2);
    plane[3] = -(x1 * (y2 * z3 - y3 * z2) + x2 * (y3 * z1 - y1 * z3) + x3 * (y1 * z2 - y2 * z1));
}

void PointAndVectorToPlaneEquation(const float* point, const float* normal, float* plane)
{
    std::memcpy(plane, normal, 3 * sizeof(float));
    // Chosen so that the point itself satisfies the equation: normal (0, 1, 0) through a point at
    // y = 2 gives -2.
    plane[3] = -Dot(normal, point);
}

float PointDistanceToRay(const float* point, const float* origin, const float* direction)
{
    float toPoint[3], closest[3];
    Subtract(point, origin, toPoint);
    // Dividing by the squared length lets the direction have any length except zero.
    const float t = Dot(direction, toPoint) / Dot(direction, direction);
    PointAlong(origin, direction, t, 3, closest);
    return LengthOfLine(point, closest);
}

float PointDistanceToRectangle(const float* point, const float* minimum, const float* maximum)
{
    // The gap along one axis, or 0 between the two sides. With sides at 0 and 4, a point at 7
    // gives max(-7, 0, 3) = 3; a gap of 4 on the other axis then makes the distance 5.
    const float dx = std::max({minimum[0] - point[0], 0.0f, point[0] - maximum[0]});
    const float dz = std::max({minimum[1] - point[1], 0.0f, point[1] - maximum[1]});
    return std::sqrt(dx * dx + dz * dz);
}

float PointRelativeToRay2D(const float* point, const float* origin, const float* direction)
{
    // Positive on the same side that IsInsideEdge treats as inside, for an edge running along the
    // direction.
    return direction[1] * (point[0] - origin[0]) - direction[0] * (point[1] - origin[1]);
}

bool PointInRectangle2D(const float* point, const float* minimum, const float* maximum)
{
    // Half-open on both axes, so a point on the border shared by two adjacent rectangles belongs
    // to just one of them.
    return minimum[0] <= point[0] && point[0] < maximum[0] && minimum[1] <= point[1] && point[1] < maximum[1];
}

namespace
{
void BoundingBoxOf(const float* vertices, int count, int n, float* minimum, float* maximum)
{
    // The first vertex seeds both corners, which is why an empty array is not allowed. n is both
    // the number of components and the stride between vertices.
    std::memcpy(minimum, vertices, n * sizeof(float));
    std::memcpy(maximum, vertices, n * sizeof(float));
    for (int v = 1; v < count; ++v)
        for (int i = 0; i < n; ++i)
        {
            minimum[i] = std::min(minimum[i], vertices[v * n + i]);
            maximum[i] = std::max(maximum[i], vertices[v * n + i]);
        }
}
} // namespace

void GetBoundingBoxOfVertices(const float* vertices, int count, float* minimum, float* maximum)
{
    BoundingBoxOf(vertices, count, 3, minimum, maximum);
}

void GetBoundingBoxOfVertices2D(const float* vertices, int count, float* minimum, float* maximum)
{
    BoundingBoxOf(vertices, count, 2, minimum, maximum);
}

bool BoundingBoxesIntersect(const float* min1, const float* max1, const float* min2, const float* max2,
                            float* outMin, float* outMax)
{
    bool overlap = true;
    for (int i = 0; i < 3; ++i)
    {
        // The loop does not stop at the first separated axis, because the out corners are filled
        // for all three. For boxes that are apart the result is inverted: 0 to 1 against 3 to 4
        // gives minimum 3 and maximum 1.
        overlap = overlap && min1[i] < max2[i] && min2[i] < max1[i];
        if (outMin)
            outMin[i] = std::max(min1[i], min2[i]);
        if (outMax)
            outMax[i] = std::min(max1[i], max2[i]);
    }
    return overlap;
}

void GetNormalToTriangle(const float* p0, const float* p1, const float* p2, float* out)
{
    float a[3], b[3];
    Subtract(p2, p1, a);
    Subtract(p0, p1, b);
    CrossProduct(a, b, out);
}

void CrossProduct(const float* a, const float* b, float* out)
{
    // All three are computed before out is written, so out may be the same array as a or b.
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

float GetAreaOfTriangle(const float* p0, const float* p1, const float* p2)
{
    float normal[3];
    GetNormalToTriangle(p2, p1, p0, normal);
    // The length of the cross product, left unhalved: legs of 3 and 4 at a right angle give 12.
    return std::sqrt(Dot(normal, normal));
}

bool PickBoundingBox(cVQMPickContext* context, const float* boxMin, const float* boxMax)
{
    float hit[3];
    if (!RayIntersectsBoundingBox(context->mOrigin, context->mDirection, boxMin, boxMax, hit))
        return false;
    // Measured as a real length, so boxes compare correctly whatever the length of the direction.
    // Calls that share a context leave the smallest distance in it, and a miss changes nothing.
    const float distance = LengthOfLine(context->mOrigin, hit);
    if (distance > context->mNearestDistance)
        return false;
    context->mNearestDistance = distance;
    return true;
}

float LengthOfLine(const float* a, const float* b)
{
    return std::sqrt(LengthOfLineSquared(a, b));
}

float LengthOfLineSquared(const float* a, const float* b)
{
    float d[3];
    Subtract(a, b, d);
    return Dot(d, d);
}

float LengthOfLine2D(const float* a, const float* b)
{
    return std::sqrt(LengthOfLineSquared2D(a, b));
}

float LengthOfLineSquared2D(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dz = a[1] - b[1];
    return dx * dx + dz * dz;
}

void ScaleVector2D(float* vector, float length)
{
    const float current = std::sqrt(vector[0] * vector[0] + vector[1] * vector[1]);
    // Also keeps the divisions below away from zero.
    if (current <= kTolerance)
        return;
    vector[0] *= length / current;
    vector[1] *= length / current;
}

void GetVectorForEdge(float* out, int edge)
{
    static constexpr float kEdges[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    out[1] = 0.0f;
    // The remainder keeps the sign of edge: 5 gives 1, but -1 stays -1 and would index before the
    // table.
    const int which = edge % 4;
    if (which < 0)
        return;
    out[0] = kEdges[which][0];
    out[2] = kEdges[which][1];
}

void RotatePoint(const float* centre, const float* point, float angle, int axis, float* out)
{
    // The two components in the plane of rotation, in order.
    const int first = axis == 0 ? 1 : 0;
    const int second = axis == 0 || axis == 1 ? 2 : 1;
    const float c = std::cos(angle), s = std::sin(angle);
    // Both offsets are taken before out is written, so out may be the point itself. A positive
    // angle turns the first component towards the second: a quarter turn about the origin takes
    // (1, 0) to (0, 1).
    const float d1 = point[first] - centre[first], d2 = point[second] - centre[second];
    out[first] = d1 * c - d2 * s + centre[first];
    out[second] = d2 * c + d1 * s + centre[second];
}

void RotatePoint2D(const float* centre, const float* point, float angle, float* out)
{
    const float c = std::cos(angle), s = std::sin(angle);
    const float d1 = point[0] - centre[0], d2 = point[1] - centre[1];
    out[0] = d1 * c - d2 * s + centre[0];
    out[1] = d2 * c + d1 * s + centre[1];
}

void ClipPolygonToEdge2D(const float* s, const float* e, const float* polygon, int count, float* out,
                         int capacity, int& outCount)
{
    outCount = 0;
    if (count < 1)
        return;
    const float edge[2] = {e[0] - s[0], e[1] - s[1]};
    // Starting from the last vertex makes the closing side of the polygon the first one tested.
    const float* previous = polygon + 2 * (count - 1);
    for (int i = 0; i < count; ++i)
    {
        const float* vertex = polygon + 2 * i;
        const bool inside = IsInsideEdge(vertex, s, e);
        // This side crosses the edge, and the crossing goes out before the vertex to keep the
        // order. Clipping (-1, 0), (1, 0), (1, 1) to the edge from (0, 0) to (0, 1) gives (0,
        // 0.5), (0, 0), (1, 0), (1, 1).
        if (inside != IsInsideEdge(previous, s, e))
        {
            const float along[2] = {vertex[0] - previous[0], vertex[1] - previous[1]};
            float crossing[2];
            // Nearly parallel to the edge, the crossing is lost in rounding.
            if (RaysIntersect2D(previous, along, s, edge, crossing))
                Emit(crossing, out, capacity, outCount);
        }
        if (inside)
            Emit(vertex, out, capacity, outCount);
        previous = vertex;
    }
}

void ClipPolygonToPolygon2D(const float* polygon, int count, const float* clip, int clipCount, float* out,
                            int capacity, int& outCount)
{
    outCount = std::max(count, 0);
    // The whole input is copied before capacity is applied, and polygon and out must not overlap.
    std::memcpy(out, polygon, 2 * sizeof(float) * outCount);
    float work[2 * kClipWorkVertices];
    for (int i = 0; i < clipCount; ++i)
    {
        // For i = 0 this wraps to the last clip vertex, so the closing edge is clipped first; with
        // 4 vertices, (0 + 4 - 1) % 4 = 3.
        const float* start = clip + 2 * ((i + clipCount - 1) % clipCount);
        int workCount = 0;
        // Each step reads out while it writes, so the result goes to work and is copied back to
        // become the input of the next edge.
        ClipPolygonToEdge2D(start, clip + 2 * i, out, outCount, work, kClipWorkVertices, workCount);
        outCount = std::min(workCount, capacity);
        std::memcpy(out, work, 2 * sizeof(float) * outCount);
    }
}
} // namespace VQMGeometryUtilities
