#pragma once

// Geometric questions about positions in the city, in single precision.
// Points and vectors are arrays of 3 floats (x, y, z), or of 2 floats for the
// 2D functions, which name their components first and second. Polygons are
// arrays of 2D vertices, 2 floats each. Values closer than kTolerance count
// as equal; optional out pointers may be null.
struct cVQMPickContext;

namespace VQMGeometryUtilities
{
inline constexpr float kTolerance = 0.01f;

// Whole lines through p along d and through q along e.
bool RaysIntersect2D(const float* p, const float* d, const float* q, const float* e, float* out);
// Segments a1-a2 and b1-b2, their ends included.
bool LinesIntersect2D(const float* a1, const float* a2, const float* b1, const float* b2, float* out);
// An origin inside the box hits at the origin.
bool RayIntersectsBoundingBox(const float* origin, const float* direction, const float* boxMin,
                              const float* boxMax, float* out);
// The pick context's ray against the box: a hit no farther than the
// context's nearest distance becomes the nearest.
bool PickBoundingBox(cVQMPickContext* context, const float* boxMin, const float* boxMax);
// The whole line through the origin, in both directions.
bool RayIntersectsTriangle(const float* origin, const float* direction, const float* v0, const float* v1,
                           const float* v2, float* out);
// plane is (a, b, c, d) of ax + by + cz + d = 0. A line lying in the plane
// hits at the origin.
bool RayIntersectsPlane(const float* origin, const float* direction, const float* plane, float* out);
// Not normalised.
void TriangleToPlaneEquation(const float* p1, const float* p2, const float* p3, float* plane);
void PointAndVectorToPlaneEquation(const float* point, const float* normal, float* plane);

// To the infinite line through the origin.
float PointDistanceToRay(const float* point, const float* origin, const float* direction);
// 2D; 0 inside or on an edge.
float PointDistanceToRectangle(const float* point, const float* minimum, const float* maximum);
// 2D; the side of the line the point lies on, 0 on it.
float PointRelativeToRay2D(const float* point, const float* origin, const float* direction);
// 2D; the maximum corner is outside.
bool PointInRectangle2D(const float* point, const float* minimum, const float* maximum);

// count must be at least 1.
void GetBoundingBoxOfVertices(const float* vertices, int count, float* minimum, float* maximum);
void GetBoundingBoxOfVertices2D(const float* vertices, int count, float* minimum, float* maximum);
// Boxes that only touch do not intersect. outMin and outMax receive the
// overlap either way when given.
bool BoundingBoxesIntersect(const float* min1, const float* max1, const float* min2, const float* max2,
                            float* outMin, float* outMax);

// (p2 - p1) x (p0 - p1), not normalised.
void GetNormalToTriangle(const float* p0, const float* p1, const float* p2, float* out);
void CrossProduct(const float* a, const float* b, float* out);
// Twice the triangle's area: callers only weigh triangles against each other.
float GetAreaOfTriangle(const float* p0, const float* p1, const float* p2);
float LengthOfLine(const float* a, const float* b);
float LengthOfLineSquared(const float* a, const float* b);
float LengthOfLine2D(const float* a, const float* b);
float LengthOfLineSquared2D(const float* a, const float* b);
// Vectors shorter than the tolerance are left as they are.
void ScaleVector2D(float* vector, float length);

// The outward unit vector on the ground of city edge 0 to 3 (0 faces -z, 1
// faces +x, 2 +z, 3 -x); edges past 3 wrap. For a negative edge only y is
// written.
void GetVectorForEdge(float* out, int edge);

// Turns the point about the centre in the plane of the two other axes
// (axis 0 is x, 1 is y, anything else z); out's axis component is not written.
void RotatePoint(const float* centre, const float* point, float angle, int axis, float* out);
void RotatePoint2D(const float* centre, const float* point, float angle, float* out);

// One clipping step: keeps the part of the polygon on the inside of the edge
// from s to e (to its right when the second axis points up). Vertices beyond
// the capacity are dropped.
void ClipPolygonToEdge2D(const float* s, const float* e, const float* polygon, int count, float* out,
                         int capacity, int& outCount);
// Clips by every edge of a convex clip polygon whose interior lies on the
// inside of each edge. out must hold the input polygon.
void ClipPolygonToPolygon2D(const float* polygon, int count, const float* clip, int clipCount, float* out,
                            int capacity, int& outCount);
} // namespace VQMGeometryUtilities
