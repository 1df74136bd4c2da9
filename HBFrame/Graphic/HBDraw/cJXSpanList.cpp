/*
 * Turns ellipses and convex polygons into one pixel run per scan line and fills those runs into a
 * buffer. Each shape call empties the span list and builds it anew from the top row down, so a
 * rejected shape leaves an empty list and not the previous one. SetConvexPolygon brings its points
 * into the order SetPolygonSimple expects, and RasterizeSimplePolygon walks the left and right
 * sides together. The row window is read while spans are made, so it has to be set before the
 * shape; Draw clips the finished spans to the buffer.
 */
#include "HBFrame/Graphic/HBDraw/cJXSpanList.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

#include <algorithm>
#include <cmath>

namespace
{
using nHBDrawCoordinates::Clamp;
// Span ends are kept within this range.
constexpr int64 kColumnLimit = int64(1) << 30;
// 16.16 steps and starts: far beyond any edge that spans two scan lines of
// clamped coordinates, and small enough that a walk over 2^21 rows stays
// inside int64.
constexpr double kStepLimit = 1099511627776.0;   // 2^40
constexpr double kStartLimit = 70368744177664.0; // 2^46

// A clamped coordinate rounded up to an integer.
int32 CeilToInt(double v)
{
    return int32(std::ceil(Clamp(v)));
}

int64 FixedRound(double v, double limit)
{
    // Adding a half before the floor rounds to the nearest 1/65536, for negative values too. The
    // clamp comes before the cast because converting an out-of-range double to int64 is undefined.
    return int64(std::floor(std::clamp(v * 65536.0 + 0.5, -limit, limit)));
}
} // namespace

void cJXSpanList::SetRowWindow(int32 top, int32 bottom)
{
    // Spans already made keep the window they were made with. A window whose bottom is not below
    // its top yields no spans.
    mRowTop = top;
    mRowBottom = bottom;
}

void cJXSpanList::SetEllipse(float left, float top, float right, float bottom)
{
    mSpans.clear();
    const float edges[] = {left, top, right, bottom};
    if (!nHBDrawCoordinates::AllFinite(edges, 4))
        return;
    const double l = Clamp(left), t = Clamp(top);
    const double r = Clamp(right), b = Clamp(bottom);
    // The first row whose centre is not above the top edge: top 1.2 gives row 1 (centre 1.5), top
    // 1.6 gives row 2.
    const int32 first = std::max(CeilToInt(t - 0.5), mRowTop);
    // This row is inclusive and can lie just outside the shape: bottom 4 gives row 4, whose centre
    // is at 4.5. The test of r2 below drops it.
    const int32 last = std::min(CeilToInt(b - 0.5), mRowBottom - 1);
    const double centreY = (t + b) / 2 - 0.5;
    const double centreX = (l + r) / 2 - 0.5;
    for (int32 y = first; y <= last; ++y)
    {
        const double dy = y - centreY;
        const double r2 = (b - t) * (b - t) / 4 - dy * dy;
        // Also catches an ellipse of no height, where r2 cannot be positive, before the division
        // by b - t.
        if (r2 <= 0)
            continue;
        const double dx = (r - l) / (b - t) * std::sqrt(r2);
        AddSpan(y, CeilToInt(centreX - dx), CeilToInt(centreX + dx));
    }
}

void cJXSpanList::SetPolygonSimple(const float* points, int count)
{
    mSpans.clear();
    mVertices.clear();
    if (count < 3)
        return;
    if (!nHBDrawCoordinates::AllFinite(points, 2 * int64(count)))
        return;
    int top = 0;
    // With a strict comparison the first of several equally high points wins; the walk steps over
    // the rest of a flat top by itself.
    for (int i = 1; i < count; ++i)
        if (points[2 * i + 1] < points[2 * top + 1])
            top = i;
    for (int k = 0; k < count; ++k)
    {
        const int i = (top + k) % count;
        // Moving the shape by half a pixel puts pixel centres on whole numbers, so line is the
        // first row whose centre is not above the point.
        const double x = Clamp(points[2 * i]) - 0.5;
        const double y = Clamp(points[2 * i + 1]) - 0.5;
        mVertices.push_back({x, y, int32(std::ceil(y))});
    }
    RasterizeSimplePolygon();
}

void cJXSpanList::SetConvexPolygon(const float* points, int count)
{
    // Twice the signed area, positive when the points run clockwise on the
    // screen (y pointing down): the order SetPolygonSimple does not fill.
    double area = 0;
    for (int i = 0; i < count; ++i)
    {
        const int j = (i + 1) % count;
        area += double(points[2 * i]) * points[2 * j + 1] - double(points[2 * j]) * points[2 * i + 1];
    }
    // Written so that a NaN area also goes this way, to be refused by the finite test in
    // SetPolygonSimple. Too few points are refused there as well.
    if (!(area > 0))
        return SetPolygonSimple(points, count);
    mReversed.resize(size_t(2 * count));
    for (int i = 0; i < count; ++i)
    {
        mReversed[size_t(2 * i)] = points[2 * (count - 1 - i)];
        mReversed[size_t(2 * i + 1)] = points[2 * (count - 1 - i) + 1];
    }
    SetPolygonSimple(mReversed.data(), count);
}

void cJXSpanList::cEdge::Start(const cVertex& from, const cVertex& to, int32 line)
{
    // The caller passes an edge whose upper point is on or above line and whose lower point is
    // below it, so the divisor is positive.
    const double slope = (to.x - from.x) / (to.y - from.y);
    step = FixedRound(slope, kStepLimit);
    // Adding 65535 makes x >> 16 a ceiling: 2.25 gives 3, and 3.0 stays 3. A centre exactly on the
    // left side is thus inside, one on the right side outside.
    x = FixedRound((line - from.y) * slope + from.x, kStartLimit) + 65535;
}

void cJXSpanList::RasterizeSimplePolygon()
{
    const int n = int(mVertices.size());
    // The left chain follows the points forwards, the right chain backwards;
    // each holds the index of its current edge's upper point.
    int left = 0, right = 0;
    // No index matches -1, so both edges are started on the first row. After that an edge is
    // restarted when its upper point changes and merely stepped in between.
    int leftEdgeFrom = -1, rightEdgeFrom = -1;
    cEdge leftEdge, rightEdge;
    for (int32 line = std::max(mVertices[0].line, mRowTop); line < mRowBottom; ++line)
    {
        // Passes every point already reached, which skips flat edges and, when the window starts
        // below the top, whole edges above it.
        while (left + 1 < n && mVertices[left + 1].line <= line)
            ++left;
        // The chain has run through its last point, so no point is left below this row and the
        // polygon is finished. The right chain ends likewise at point 1.
        if (left + 1 >= n)
            return;
        while (right != 1 && mVertices[right == 0 ? n - 1 : right - 1].line <= line)
            right = right == 0 ? n - 1 : right - 1;
        if (right == 1)
            return;
        if (left != leftEdgeFrom)
        {
            leftEdge.Start(mVertices[left], mVertices[left + 1], line);
            leftEdgeFrom = left;
        }
        const int rightNext = right == 0 ? n - 1 : right - 1;
        if (right != rightEdgeFrom)
        {
            rightEdge.Start(mVertices[right], mVertices[rightNext], line);
            rightEdgeFrom = right;
        }
        AddSpan(line, leftEdge.x >> 16, rightEdge.x >> 16);
        leftEdge.x += leftEdge.step;
        rightEdge.x += rightEdge.step;
    }
}

void cJXSpanList::AddSpan(int32 y, int64 x0, int64 x1)
{
    // Clamping has to come before the narrowing to int32. Runs that end up empty or reversed are
    // dropped, which is why a polygon in the wrong order draws nothing.
    x0 = std::clamp(x0, -kColumnLimit, kColumnLimit);
    x1 = std::clamp(x1, -kColumnLimit, kColumnLimit);
    if (x0 < x1)
        mSpans.push_back({y, int32(x0), int32(x1)});
}

void cJXSpanList::Draw(cIHBBuffer* buffer, uint32 color) const
{
    const cJXRect& area = buffer->GetBufferArea();
    // The spans are in increasing y, so the rows above the area form one prefix to skip, and the
    // loop below can stop at the first row past the bottom.
    auto span = std::find_if(mSpans.begin(), mSpans.end(), [&](const cSpan& s) { return s.y >= area.top; });
    if (!buffer->Lock(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill))
        return;
    for (; span != mSpans.end() && span->y < area.bottom; ++span)
    {
        const int32 x0 = std::max(span->x0, area.left);
        const int32 x1 = std::min(span->x1, area.right);
        if (x0 < x1)
            buffer->Fill(color, x0, span->y, x1, span->y + 1, nullptr);
    }
    buffer->Unlock(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
}
