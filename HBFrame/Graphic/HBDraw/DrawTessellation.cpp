#include "HBFrame/Graphic/HBDraw/DrawTessellation.h"

#include <algorithm>
#include <cmath>

namespace nHBDrawTessellation
{
namespace
{
struct cEllipse
{
    float cx, cy, rx, ry;
    cEllipse(float x0, float y0, float x1, float y1)
        : cx((x0 + x1) / 2), cy((y0 + y1) / 2), rx(std::fabs(x0 - x1) / 2), ry(std::fabs(y0 - y1) / 2)
    {
    }
    // Samples per quarter turn grow with the square root of the radius.
    int32 Granularity() const
    {
        const float radius = std::max(rx, ry);
        return radius > 1 ? int32(std::ceil(std::sqrt(radius))) : 1;
    }
};

void AddPoint(std::vector<float>& out, float x, float y)
{
    out.push_back(x);
    out.push_back(y);
}

void AddQuad(std::vector<float>& out, const float (&corners)[8])
{
    out.insert(out.end(), corners, corners + 8);
}
} // namespace

void AddThickSegment(std::vector<float>& out, const cLineStyle& style, float x0, float y0, float x1, float y1)
{
    const float dx = x1 - x0, dy = y1 - y0;
    if (style.antialiasing)
    {
        const float lengthSquared = dx * dx + dy * dy;
        if (!(lengthSquared > 1e-8f))
            return;
        const float s = style.thickness * 0.5f / std::sqrt(lengthSquared);
        const float nx = dy * s, ny = dx * s;
        AddQuad(out, {x0 + nx, y0 - ny, x0 - nx, y0 + ny, x1 - nx, y1 + ny, x1 + nx, y1 - ny});
        return;
    }
    float h = float(style.roundedThickness) * 0.5f;
    if (std::fabs(dx) >= std::fabs(dy))
    {
        const float e = dx > 0 ? 0.5f : -0.5f;
        if (!(dx > 0))
            h = -h;
        AddQuad(out, {x0 - e, y0 - h, x0 - e, y0 + h, x1 + e, y1 + h, x1 + e, y1 - h});
    }
    else
    {
        const float e = dy > 0 ? 0.5f : -0.5f;
        if (!(dy > 0))
            h = -h;
        AddQuad(out, {x0 + h, y0 - e, x0 - h, y0 - e, x1 - h, y1 + e, x1 + h, y1 + e});
    }
}

void AddPointSquares(std::vector<float>& out, const float* points, int32 count)
{
    for (int32 i = 0; i < count; ++i)
    {
        const float x = points[2 * i], y = points[2 * i + 1];
        AddQuad(out, {x - 0.5f, y - 0.5f, x + 0.5f, y - 0.5f, x + 0.5f, y + 0.5f, x - 0.5f, y + 0.5f});
    }
}

void AddRectQuads(std::vector<float>& out, const float* points, int32 count)
{
    for (int32 i = 0; i + 2 <= count; i += 2)
    {
        const float* r = points + 2 * i;
        AddQuad(out, {r[0], r[1], r[2], r[1], r[2], r[3], r[0], r[3]});
    }
}

void AddQuadTriangles(std::vector<float>& out, const float* points, int32 count)
{
    for (int32 i = 0; i + 4 <= count; i += 4)
    {
        const float* q = points + 2 * i;
        out.insert(out.end(), {q[0], q[1], q[2], q[3], q[4], q[5], q[0], q[1], q[4], q[5], q[6], q[7]});
    }
}

void AddBezierSegments(std::vector<float>& out, const cLineStyle& style, const float* points, int32 count)
{
    for (int32 i = 0; i + 4 <= count; i += 4)
    {
        const float* p = points + 2 * i;
        float previous[2] = {p[0], p[1]};
        for (int step = 1; step <= 16; ++step)
        {
            const float t = float(step) * 0.0625f;
            float next[2];
            for (int axis = 0; axis < 2; ++axis)
            {
                const float p0 = p[axis], p1 = p[2 + axis], p2 = p[4 + axis], p3 = p[6 + axis];
                const float a = p3 - p0 - 3 * (p2 - p1);
                const float b = 3 * (p0 + p2) - 6 * p1;
                const float c = 3 * (p1 - p0);
                next[axis] = ((a * t + b) * t + c) * t + p0;
            }
            AddThickSegment(out, style, previous[0], previous[1], next[0], next[1]);
            previous[0] = next[0], previous[1] = next[1];
        }
    }
}

void AddEllipseCurves(std::vector<float>& out, const float* points, int32 count)
{
    constexpr float k = 0.5522848f;
    for (int32 i = 0; i + 2 <= count; i += 2)
    {
        const cEllipse e(points[2 * i], points[2 * i + 1], points[2 * i + 2], points[2 * i + 3]);
        const float kx = k * e.rx, ky = k * e.ry;
        out.insert(out.end(),
                   {e.cx + e.rx, e.cy,      e.cx + e.rx, e.cy + ky, e.cx + kx,   e.cy + e.ry, e.cx,
                    e.cy + e.ry, e.cx,      e.cy + e.ry, e.cx - kx, e.cy + e.ry, e.cx - e.rx, e.cy + ky,
                    e.cx - e.rx, e.cy,      e.cx - e.rx, e.cy,      e.cx - e.rx, e.cy - ky,   e.cx - kx,
                    e.cy - e.ry, e.cx,      e.cy - e.ry, e.cx,      e.cy - e.ry, e.cx + kx,   e.cy - e.ry,
                    e.cx + e.rx, e.cy - ky, e.cx + e.rx, e.cy});
    }
}

void AddEllipseRing(std::vector<float>& out, float x0, float y0, float x1, float y1)
{
    static constexpr float kDirections[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    const cEllipse e(x0, y0, x1, y1);
    const int32 k = (e.Granularity() + 1) >> 1;
    const int32 n = 8 * k;
    int direction = 0;
    float previousInner[2] = {}, previousOuter[2] = {};
    for (int32 j = 0; j <= n; ++j)
    {
        const float a = float(j) * 6.28318f / float(n);
        const float inner[2] = {e.cx + e.rx * std::cos(a), e.cy + e.ry * std::sin(a)};
        const float* d = kDirections[direction];
        float outer[2] = {inner[0] + d[0], inner[1] + d[1]};
        if (j > 0)
            AddQuad(out, {previousOuter[0], previousOuter[1], previousInner[0], previousInner[1], inner[0],
                          inner[1], outer[0], outer[1]});
        // The diagonals: turn a quarter and close the corner.
        if (j < n && j % (2 * k) == k)
        {
            direction = (direction + 1) % 4;
            const float* turned = kDirections[direction];
            const float newOuter[2] = {inner[0] + turned[0], inner[1] + turned[1]};
            AddQuad(out,
                    {outer[0], outer[1], inner[0], inner[1], inner[0], inner[1], newOuter[0], newOuter[1]});
            outer[0] = newOuter[0], outer[1] = newOuter[1];
        }
        previousInner[0] = inner[0], previousInner[1] = inner[1];
        previousOuter[0] = outer[0], previousOuter[1] = outer[1];
    }
}

void AddEllipsePolygon(std::vector<float>& out, float x0, float y0, float x1, float y1)
{
    const cEllipse e(x0, y0, x1, y1);
    const int32 points = 4 * e.Granularity();
    const float step = float(-6.28318 / double(points));
    for (int32 m = 1; m <= points; ++m)
    {
        const float a = float(m) * step;
        AddPoint(out, e.cx + e.rx * std::cos(a), e.cy + e.ry * std::sin(a));
    }
}

void AddPolygonFan(std::vector<float>& out, const float* points, int32 count)
{
    for (int32 i = 1; i + 1 < count; ++i)
        out.insert(out.end(), {points[0], points[1], points[2 * i], points[2 * i + 1], points[2 * i + 2],
                               points[2 * i + 3]});
}
} // namespace nHBDrawTessellation
