/*
 * Turns a path's points into triangles. DrawArrowhead pulls an end of the path back, so it has to
 * run before RibbonVertices, which builds the strip from the edge points of SidePoints, with
 * MiterOffset supplying the inner joints. Offsets are horizontal, so the ribbon is level across
 * its width while its height follows the points. The ribbon code needs at least two points, which
 * DrawPath checks.
 */
#include "HBFrame/Graphic/GDTypes.h"
#include "VQM000App/Overlays/cVQMPathView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPathDoubledBackLimit = 0.0001f;
constexpr float kPathArrowMaxLength = 4.5f;
constexpr float kPathArrowHalfBase = 2.0f;

// The unit left normal, (dz, 0, -dx), of the horizontal direction from a to b.
cQ3DVector3 PathLeftNormal(const cQ3DVector3& a, const cQ3DVector3& b)
{
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    return length > 0.0f ? cQ3DVector3{dz / length, 0.0f, -dx / length} : cQ3DVector3{};
}

cQ3DVector3 PathUnitDirection(const cQ3DVector3& from, const cQ3DVector3& to)
{
    cQ3DVector3 direction = to - from;
    direction.Normalize();
    return direction;
}
} // namespace

void cVQMPathView::DrawArrowhead(VQMDrawContext* context, cQ3DVector3& end, const cQ3DVector3& neighbor,
                                 uint32 color) const
{
    const cQ3DVector3 along = neighbor - end;
    const float length = along.GetLength();
    // Leaves at least one half-width of segment for the ribbon. At half-width 2, a segment of 20
    // gives an arrow of 9, one of 5 gives 3, and one of 3 would give 1, less than the half-width,
    // so none is drawn.
    const float arrow = std::min(length - mThickness, kPathArrowMaxLength * mThickness);
    if (mThickness > arrow)
        return;
    const cQ3DVector3 base = end + along * (arrow / length);
    const cQ3DVector3 side = PathLeftNormal(end, neighbor) * (kPathArrowHalfBase * mThickness);
    const cQ3DVector3 corners[3] = {end, base + side, base - side};
    cVertex triangle[3];
    for (int i = 0; i < 3; ++i)
        triangle[i] = {corners[i].x, corners[i].y, corners[i].z, color, 0.0f, 0.0f};
    context->DrawPrims(kGDPrimTriangles, kGDVertexFormatV3F_C4UB_T2F, 3, triangle);
    end = base;
}

cQ3DVector3 cVQMPathView::MiterOffset(const cQ3DVector3& a, const cQ3DVector3& b, const cQ3DVector3& c) const
{
    const cQ3DVector3 n1 = PathLeftNormal(a, b);
    const cQ3DVector3 n2 = PathLeftNormal(b, c);
    const float mx = (n1.x + n2.x) / 2.0f;
    const float mz = (n1.z + n2.z) / 2.0f;
    // The mean of two unit normals has the length of the half turn's cosine, and q is its square,
    // so dividing by q keeps both edges one half-width from the centre line. For a right angle
    // with normals (1, 0) and (0, 1), the mean is (0.5, 0.5), q is 0.5, and half-width 2 gives (2,
    // 2).
    const float q = mx * mx + mz * mz;
    // A path turning back on itself has no mitre: the turn keeps a unit
    // half-width whatever the thickness.
    if (q < kPathDoubledBackLimit)
        return n2;
    return {mx * mThickness / q, 0.0f, mz * mThickness / q};
}

std::vector<cQ3DVector3> cVQMPathView::SidePoints(const std::vector<cQ3DVector3>& points) const
{
    const size_t n = points.size();
    std::vector<cQ3DVector3> sides;
    sides.reserve(2 * n);
    for (size_t i = 0; i < n; ++i)
    {
        cQ3DVector3 offset;
        if (i == 0)
            offset = PathLeftNormal(points[0], points[1]) * mThickness;
        else if (i == n - 1)
            offset = PathLeftNormal(points[n - 2], points[n - 1]) * mThickness;
        else
            offset = MiterOffset(points[i - 1], points[i], points[i + 1]);
        // Left before right for each point; RibbonVertices relies on this when it indexes by 2 * i
        // + side.
        sides.push_back(points[i] + offset);
        sides.push_back(points[i] - offset);
    }
    return sides;
}

std::vector<cVQMPathView::cVertex> cVQMPathView::RibbonVertices(const std::vector<cQ3DVector3>& points,
                                                                uint32 color, float rate) const
{
    const std::vector<cQ3DVector3> sides = SidePoints(points);
    const size_t n = points.size();
    std::vector<cVertex> vertices;
    vertices.reserve(sides.size());
    float walked = 0.0f;
    for (size_t i = 0; i < n; ++i)
    {
        // The last point measures from the second-last, along the last
        // segment.
        const size_t from = std::min(i, n - 2);
        const cQ3DVector3 direction = PathUnitDirection(points[from], points[from + 1]);
        for (size_t side = 0; side < 2; ++side)
        {
            const cQ3DVector3& edge = sides[2 * i + side];
            // Measured at the edge point, not the centre, because a mitred corner lies ahead of or
            // behind its joint.
            const float u = rate * (walked + (edge - points[from]).dot(direction));
            vertices.push_back({edge.x, edge.y, edge.z, color, u, float(side)});
        }
        // Stops at the second-last point, as the last one adds its own segment by projection:
        // segments of 10 and 5 end at 10 + 5.
        if (i < n - 2)
            walked += (points[i + 1] - points[i]).GetLength();
    }
    return vertices;
}
