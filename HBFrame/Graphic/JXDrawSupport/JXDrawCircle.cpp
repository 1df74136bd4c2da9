#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cBufferPixelLock.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"

#include <vector>

namespace
{
// Positions stay within this distance of the origin, so the per-row tables
// stay small.
constexpr int64 kCircleLimit = 4096;

struct cCirclePoint
{
    int32 x;
    int32 y;
    // Whether y stepped down on the way to this point.
    bool stepped;
};

// The points of one octant of the midpoint circle, from (0, r) on; the last
// one may have x > y.
std::vector<cCirclePoint> MidpointOctant(int32 radius)
{
    std::vector<cCirclePoint> points{{0, radius, false}};
    int32 x = 0, y = radius, decision = 1 - radius;
    while (x < y)
    {
        bool stepped = false;
        if (decision < 0)
            decision += 2 * x + 3;
        else
        {
            decision += 2 * (x - y) + 5;
            --y;
            stepped = true;
        }
        ++x;
        points.push_back({x, y, stepped});
    }
    return points;
}

class cCirclePlotter
{
public:
    cCirclePlotter(cIHBBuffer* buffer, int32 centreX, int32 centreY, uint32 color)
        : mpBuffer(buffer), mCentreX(centreX), mCentreY(centreY), mColor(color)
    {
    }

    // Pixels outside the buffer are skipped.
    void Plot(int32 dx, int32 dy) const
    {
        const int64 x = int64(mCentreX) + dx;
        const int64 y = int64(mCentreY) + dy;
        if (x >= 0 && y >= 0 && x < mpBuffer->Width() && y < mpBuffer->Height())
            mpBuffer->SetPixel(uint32(x), uint32(y), mColor);
    }

    void PlotEightWay(int32 x, int32 y) const
    {
        for (const int32 sx : {x, -x})
            for (const int32 sy : {y, -y})
            {
                Plot(sx, sy);
                Plot(sy, sx);
            }
    }

    // Columns -last..-first and first..last of rows dy and -dy.
    void PlotRowPair(int32 dy, int32 first, int32 last) const
    {
        for (int32 x = first; x <= last; ++x)
            for (const int32 sy : {dy, -dy})
            {
                Plot(x, sy);
                Plot(-x, sy);
            }
    }

private:
    cIHBBuffer* mpBuffer;
    int32 mCentreX;
    int32 mCentreY;
    uint32 mColor;
};

// For each row 0..r, the last column of the ring's outer edge.
std::vector<int32> OuterLimits(int32 radius)
{
    const std::vector<cCirclePoint> points = MidpointOctant(radius);
    std::vector<int32> limits(size_t(radius) + 1, -1);
    std::vector<bool> set(limits.size(), false);
    limits[0] = radius - 1;
    set[0] = true;
    for (size_t i = 1; i < points.size() && points[i].x <= points[i].y; ++i)
    {
        limits[size_t(points[i].x)] = points[i].stepped ? points[i].y : points[i].y - 1;
        set[size_t(points[i].x)] = true;
    }
    // The remaining rows take the first column the outline reaches on them;
    // the points come in rising x.
    for (const cCirclePoint& point : points)
        if (!set[size_t(point.y)])
        {
            limits[size_t(point.y)] = point.x;
            set[size_t(point.y)] = true;
        }
    return limits;
}

// For each row 0..outerRadius, the first column of the ring: the inner
// outline's nearest point on that row, 0 below the inner circle.
std::vector<int32> InnerStarts(int32 innerRadius, int32 outerRadius)
{
    std::vector<int32> starts(size_t(outerRadius) + 1, 0);
    std::vector<bool> reached(starts.size(), false);
    const auto reach = [&](int32 row, int32 column)
    {
        if (!reached[size_t(row)] || column < starts[size_t(row)])
            starts[size_t(row)] = column;
        reached[size_t(row)] = true;
    };
    for (const cCirclePoint& point : MidpointOctant(innerRadius))
    {
        reach(point.y, point.x);
        reach(point.x, point.y);
    }
    return starts;
}

void DrawRing(const cCirclePlotter& plotter, int32 radius, int32 thickness)
{
    const std::vector<int32> outer = OuterLimits(radius);
    const std::vector<int32> inner = InnerStarts(radius - thickness, radius);
    for (int32 dy = 0; dy <= radius; ++dy)
        plotter.PlotRowPair(dy, inner[size_t(dy)], outer[size_t(dy)]);
    plotter.Plot(radius, 0);
    plotter.Plot(-radius, 0);
    plotter.Plot(0, radius);
    plotter.Plot(0, -radius);
}

bool WithinCircleLimit(int64 value)
{
    return value >= -kCircleLimit && value <= kCircleLimit;
}
} // namespace

bool JXDrawDrawCircle(cIHBBuffer* buffer, int32 left, int32 top, int32 right, int32, uint32 color,
                      uint32 thickness)
{
    // The bottom follows from the width, so that the shape is always round.
    const int64 bottom = int64(top) + (int64(right) - left);
    if (!buffer || right < left || !WithinCircleLimit(left) || !WithinCircleLimit(top) ||
        !WithinCircleLimit(right) || !WithinCircleLimit(bottom))
        return false;
    const cBufferPixelLock lock(buffer);
    if (!lock.IsHeld())
        return false;
    const int32 radius = (right - left) / 2;
    if (thickness >= uint32(radius))
    {
        FillEllipse(buffer, left, top, right, int32(bottom), color);
        return true;
    }
    if (thickness == 0)
        return false;
    const cCirclePlotter plotter(buffer, (left + right) / 2, top + radius, color);
    if (thickness == 1)
    {
        for (const cCirclePoint& point : MidpointOctant(radius))
            plotter.PlotEightWay(point.x, point.y);
    }
    else
        DrawRing(plotter, radius, int32(thickness));
    return true;
}
