/*
 * Turns shapes into pairs of words in mSpans, each with the row in the high half and a column in
 * the low half, the second column being exclusive. Begin must come first, since it sets the clip
 * and empties the list; the Add calls then append in call order without merging overlaps. All
 * spans pass through AddRow, which does the final clipping. Curves are cut into short lines that
 * share the integer walk in AddFixedLine with single lines.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawRasterizer.h"

#include "HBFrame/Graphic/HBDraw/DrawCoordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
using nHBDrawCoordinates::Ceil;

// Span pairs carry rows and columns in 16 bits.
constexpr cJXRect kSpanRange{0, 0, 65536, 65536};
// Curve points are clamped closer in than other coordinates, so that the
// forward differences in 30 fractional bits stay inside int64.
constexpr double kCurveLimit = 262144.0;

int64 ToSubPixels(double v, double limit)
{
    return int64(std::floor(std::clamp(v, -limit, limit) * 256 + 0.5));
}

// One end of a line in 1/256 pixel, relative to its pixel.
struct cLineEnd
{
    int64 major, minor;
    // The shift and the masks below both round down, so they agree below zero too: -1 is pixel -1
    // with offset 255.
    int64 Pixel() const { return major >> 8; }
    int64 MajorOffset() const { return major & 255; }
    int64 MinorOffset() const { return minor & 255; }
    // The diamond's corners are the middles of the pixel's edges: offsets (128, 10) sum to 118 and
    // are inside, (10, 10) sum to 236 and are outside.
    bool InDiamond() const { return std::abs(MajorOffset() - 128) + std::abs(MinorOffset() - 128) <= 128; }
    // Before or beyond the pixel's centre, seen in the direction of travel.
    bool BeforeCentre(int64 direction) const { return (MajorOffset() - 128) * direction < 0; }
    bool BeyondCentre(int64 direction) const { return (MajorOffset() - 128) * direction > 0; }
};
} // namespace

void cHBDrawRasterizer::Begin(const cJXRect& clip)
{
    mClip = nHBDrawCoordinates::Intersect(clip, kSpanRange);
    mSpans.clear();
}

// Empty and reversed ranges are dropped here, so callers need not test for them. The clip starts
// at 0 or later, which keeps negative numbers out of the packed words.
void cHBDrawRasterizer::AddRow(int32 row, int32 x0, int32 x1)
{
    x0 = std::max(x0, mClip.left);
    x1 = std::min(x1, mClip.right);
    if (x0 >= x1 || row < mClip.top || row >= mClip.bottom)
        return;
    mSpans.push_back(uint32(row) << 16 | uint32(x0));
    mSpans.push_back(uint32(row) << 16 | uint32(x1));
}

void cHBDrawRasterizer::AddRects(const float* points, int32 count)
{
    for (int32 i = 0; i + 2 <= count; i += 2)
    {
        const float* r = points + 2 * i;
        // A pixel is covered when left <= centre < right: 0.5 to 2.5 gives pixels 0 and 1, and a
        // neighbour starting at 2.5 begins at pixel 2. Corners are not sorted, so a reversed
        // rectangle yields no spans.
        const int32 left = Ceil(r[0] - 0.5), right = Ceil(r[2] - 0.5);
        const int32 top = std::max(mClip.top, Ceil(r[1] - 0.5));
        const int32 bottom = std::min(mClip.bottom, Ceil(r[3] - 0.5));
        for (int32 row = top; row < bottom; ++row)
            AddRow(row, left, right);
    }
}

void cHBDrawRasterizer::AddEllipses(const float* points, int32 count)
{
    for (int32 i = 0; i + 2 <= count; i += 2)
    {
        const double x0 = nHBDrawCoordinates::Clamp(points[2 * i]);
        const double y0 = nHBDrawCoordinates::Clamp(points[2 * i + 1]);
        const double x1 = nHBDrawCoordinates::Clamp(points[2 * i + 2]);
        const double y1 = nHBDrawCoordinates::Clamp(points[2 * i + 3]);
        const double left = std::min(x0, x1), right = std::max(x0, x1);
        const double top = std::min(y0, y1), bottom = std::max(y0, y1);
        const double ry = (bottom - top) / 2;
        // A box of no height would divide by zero below; one of no width gets through but yields
        // empty ranges.
        if (ry * ry <= 0)
            continue;
        const double scale = ((right - left) / 2) / ry;
        // The half pixel taken off lets whole row and column numbers stand for pixel centres. For
        // a box from 0 to 4 both ways, cx and cy are 1.5; row 0 has half = 1.32 and covers columns
        // 1 and 2, row 1 covers 0 to 3.
        const double cy = (top + bottom) / 2 - 0.5, cx = (left + right) / 2 - 0.5;
        const int32 first = std::max(mClip.top, Ceil(top - 0.5));
        const int32 end = std::min(mClip.bottom, Ceil(bottom - 0.5));
        for (int32 row = first; row < end; ++row)
        {
            const double d = ry * ry - (row - cy) * (row - cy);
            if (d <= 0)
                continue;
            const double half = std::sqrt(d) * scale;
            AddRow(row, Ceil(cx - half), Ceil(cx + half));
        }
    }
}

void cHBDrawRasterizer::AddPolygon(const float* points, int32 count)
{
    mSpanList.SetRowWindow(mClip.top, mClip.bottom);
    mSpanList.SetConvexPolygon(points, count);
    for (const cJXSpanList::cSpan& span : mSpanList.Spans())
        AddRow(span.y, span.x0, span.x1);
}

void cHBDrawRasterizer::AddLine(float x0, float y0, float x1, float y1)
{
    const double limit = nHBDrawCoordinates::kLimit;
    AddFixedLine(ToSubPixels(x0, limit), ToSubPixels(y0, limit), ToSubPixels(x1, limit),
                 ToSubPixels(y1, limit));
}

void cHBDrawRasterizer::AddFixedLine(int64 x0, int64 y0, int64 x1, int64 y1)
{
    // No end point lies on a pixel's centre lines or edges.
    x0 |= 1, y0 |= 1, x1 |= 1, y1 |= 1;
    const bool yMajor = std::abs(x1 - x0) < std::abs(y1 - y0);
    cLineEnd start = yMajor ? cLineEnd{y0, x0} : cLineEnd{x0, y0};
    cLineEnd end = yMajor ? cLineEnd{y1, x1} : cLineEnd{x1, y1};
    const int64 travel = end.major >= start.major ? 1 : -1;
    // The offset from the centre is never 0, so at one point and in one direction these two tests
    // are exact opposites. Where a second line goes on from this end along the same axis and
    // direction, one of the two lights the joint, not both. A line whose ends coincide lights
    // nothing.
    const bool startLit = start.InDiamond() || start.BeforeCentre(travel);
    const bool endLit = !end.InDiamond() && end.BeyondCentre(travel);
    // Walk from the smaller major coordinate.
    const bool reversed = travel < 0;
    const cLineEnd& from = reversed ? end : start;
    const cLineEnd& to = reversed ? start : end;
    const bool fromLit = reversed ? endLit : startLit;
    const bool toLit = reversed ? startLit : endLit;

    const int64 D = to.major - from.major;
    const int64 d = std::abs(to.minor - from.minor);
    const int64 s = to.minor >= from.minor ? 1 : -1;
    int64 major = from.Pixel();
    int64 minor = from.minor >> 8;
    const int64 centreMajor = major * 256 + 128, centreMinor = minor * 256 + 128;
    // e is D minus 2 * D times the distance, in pixels along s, from the pixel's centre to the
    // line. While 0 <= e < 2 * D the line is within half a pixel of the centre; a major step costs
    // 2 * d and a minor step gives back 2 * D.
    int64 e = D + (((centreMajor - from.major) * (-2 * d) + s * 2 * D * (centreMinor - from.minor)) >> 8);
    // Steps the walk k pixels along the major axis.
    auto advance = [&](int64 k)
    {
        major += k;
        e -= 2 * d * k;
        if (e < 0 && D > 0)
        {
            // Rounds up to the fewest minor steps that bring e back to 0 or more: D = 10 and e =
            // -38 give 57 / 20 = 2 steps and e = 2.
            const int64 steps = (-e + 2 * D - 1) / (2 * D);
            minor += s * steps;
            e += steps * 2 * D;
        }
    };
    if (!fromLit)
        advance(1);
    // At the first centre the line may already be nearer to a pixel on either side, so e is
    // brought into range both ways. D is 0 when the ends coincide; without that test the second
    // loop would not end.
    while (D > 0 && e < 0)
        e += 2 * D, minor += s;
    while (D > 0 && e >= 2 * D)
        e -= 2 * D, minor -= s;

    const int64 last = to.Pixel() - (toLit ? 0 : 1);
    const cJXRect& c = mClip;
    const int64 majorLow = yMajor ? c.top : c.left, majorHigh = yMajor ? c.bottom : c.right;
    const int64 minorLow = yMajor ? c.left : c.top, minorHigh = yMajor ? c.right : c.bottom;
    if (major < majorLow)
        advance(majorLow - major);
    const int64 stop = std::min(last, majorHigh - 1);
    for (; major <= stop; advance(1))
    {
        if (minor >= minorLow && minor < minorHigh)
        {
            const int32 column = int32(yMajor ? minor : major), row = int32(yMajor ? major : minor);
            AddRow(row, column, column + 1);
        }
        else if ((minor < minorLow && s < 0) || (minor >= minorHigh && s > 0) || d == 0)
            break; // left the clip for good
    }
}

void cHBDrawRasterizer::AddBezier(const float* points)
{
    int64 p[4][2];
    for (int i = 0; i < 4; ++i)
        for (int axis = 0; axis < 2; ++axis)
            p[i][axis] = ToSubPixels(points[2 * i + axis], kCurveLimit);
    int64 a[2], b[2], c[2];
    int64 largest = 0;
    for (int axis = 0; axis < 2; ++axis)
    {
        a[axis] = p[3][axis] - p[0][axis] - 3 * (p[2][axis] - p[1][axis]);
        b[axis] = 3 * (p[0][axis] + p[2][axis]) - 6 * p[1][axis];
        c[axis] = 3 * (p[1][axis] - p[0][axis]);
        // The second derivative changes linearly from 2b at the start to 6a + 2b at the end, so
        // its largest size is found at one of the two.
        largest = std::max({largest, std::abs(2 * b[axis]), std::abs(6 * a[axis] + 2 * b[axis])});
    }
    // Steps: a power of two with 4 n^2 >= largest, from 2 to 1024.
    int shift = 0;
    // For largest = 1000, the values 16, 64 and 256 are too small and 1024 stops the search at
    // shift 4, or 16 steps. At 4 or less a single line is drawn. The limit of 10 keeps 30 - 3 *
    // shift from going negative.
    if (largest > 4)
        for (shift = 1; shift < 10 && (int64(4) << (2 * shift)) < largest; ++shift)
        {
        }
    const int64 n = int64(1) << shift;
    // Forward differences in 30 fractional bits with h = 1 / n: exact, so
    // the last step lands on the end point.
    const int64 h1 = int64(1) << (30 - shift), h2 = int64(1) << (30 - 2 * shift),
                h3 = int64(1) << (30 - 3 * shift);
    int64 value[2], first[2], second[2], third[2];
    for (int axis = 0; axis < 2; ++axis)
    {
        value[axis] = p[0][axis] * (int64(1) << 30) + (int64(1) << 29);
        first[axis] = a[axis] * h3 + b[axis] * h2 + c[axis] * h1;
        second[axis] = 6 * a[axis] * h3 + 2 * b[axis] * h2;
        third[axis] = 6 * a[axis] * h3;
    }
    int64 previous[2] = {value[0] >> 30, value[1] >> 30};
    for (int64 i = 0; i < n; ++i)
    {
        for (int axis = 0; axis < 2; ++axis)
        {
            // The order matters: each difference is added before it is itself advanced. For t^3 in
            // two steps, value goes 0, 1/8, 1 while first goes from 1/8 to 7/8.
            value[axis] += first[axis];
            first[axis] += second[axis];
            second[axis] += third[axis];
        }
        const int64 next[2] = {value[0] >> 30, value[1] >> 30};
        AddFixedLine(previous[0], previous[1], next[0], next[1]);
        previous[0] = next[0], previous[1] = next[1];
    }
}
