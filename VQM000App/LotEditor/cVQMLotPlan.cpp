/*
 * Converts between metres on the lot, pixels on the canvas and cell coordinates, and tells what a
 * canvas point hits. Pixels does the conversion for grid lines, edges and object rectangles alike,
 * so what is drawn and what is hit agree to the pixel. ScaleFor is meant to be asked first, since
 * its result is the scale the constructor takes. The plan does not change after construction, so a
 * new lot size or canvas size needs a new plan.
 */
#include "VQM000App/LotEditor/cVQMLotPlan.h"

#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Far beyond any canvas, near enough to zero that sums of a few stay in int32.
constexpr float kPixelLimit = 1.0e6f;
// The smallest canvas side the scale is figured for.
constexpr int32 kMinimumCanvasPixels = 8;
// Below this many metres per pixel a lot would span beyond the pixel limit.
constexpr float kMinimumScale = 1.0e-3f;

// Clamps rather than wraps: 130 becomes 127, where a plain cast to int8 would give -126.
int8 CellCoordinate(int64 value)
{
    return int8(std::clamp<int64>(value, -128, 127));
}
} // namespace

// A NaN or infinite scale becomes 1, and zero or a negative one is raised to 0.001, so Pixels can
// divide by mScale without a check.
cVQMLotPlan::cVQMLotPlan(uint32 width, uint32 depth, float scale)
    : mWidth(std::max<uint32>(width, 1)), mDepth(std::max<uint32>(depth, 1)),
      mScale(std::isfinite(scale) ? std::max(scale, kMinimumScale) : 1.0f)
{
}

float cVQMLotPlan::ScaleFor(uint32 width, uint32 depth, int32 canvasWidth, int32 canvasHeight)
{
    // With at least 8 canvas pixels less the 7 of the frame, the divisor is never below 1.
    const float usableWidth = float(std::max(canvasWidth, kMinimumCanvasPixels) - kFramePixels);
    const float usableHeight = float(std::max(canvasHeight, kMinimumCanvasPixels) - kFramePixels);
    const float metresWide = kCellMetres * float(std::max<uint32>(width, 1));
    const float metresDeep = kCellMetres * float(std::max<uint32>(depth, 1));
    // The larger ratio wins so that both sides fit. For 4 by 2 cells on a 135 by 135 canvas, 64 /
    // 128 = 0.5 beats 32 / 128 = 0.25.
    return std::max(metresWide / usableWidth, metresDeep / usableHeight);
}

int32 cVQMLotPlan::Pixels(float metres) const
{
    const float pixels = metres / mScale;
    if (!std::isfinite(pixels))
        return pixels < 0 ? int32(-kPixelLimit) : int32(kPixelLimit);
    // The clamp comes before the cast because converting a float beyond int32's range is
    // undefined. The cast cuts towards zero.
    return int32(std::clamp(pixels, -kPixelLimit, kPixelLimit));
}

cJXRect cVQMLotPlan::ObjectRect(const cVQMLotConfigurationObject& object) const
{
    return {Pixels(object.mMin[0]), Pixels(object.mMin[1]), Pixels(object.mMax[0]), Pixels(object.mMax[1])};
}

bool cVQMLotPlan::ObjectContains(const cVQMLotConfigurationObject& object, int32 x, int32 y) const
{
    const cJXRect rect = ObjectRect(object);
    return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

bool cVQMLotPlan::NearVerticalLine(int32 x, int32 y, uint32& line) const
{
    if (y > Bottom())
        return false;
    for (uint32 i = 0; i <= mWidth; ++i)
        if (std::abs(x - GridX(i)) <= kLineSlack)
        {
            line = i;
            return true;
        }
    return false;
}

bool cVQMLotPlan::NearHorizontalLine(int32 x, int32 y, uint32& line) const
{
    if (x > Right())
        return false;
    for (uint32 j = 0; j <= mDepth; ++j)
        if (std::abs(y - GridZ(j)) <= kLineSlack)
        {
            line = j;
            return true;
        }
    return false;
}

cVQMLotPlan::HitCode cVQMLotPlan::HitWithoutObjects(int32 x, int32 y) const
{
    // Grid lines are tested first and reach 3 pixels past the right edge, so beside the lot the
    // strip answers only from 4 to 6 pixels out.
    uint32 line = 0;
    if (NearVerticalLine(x, y, line) || NearHorizontalLine(x, y, line))
        return kHitFenceLine;
    const int32 right = Right();
    const int32 bottom = Bottom();
    const bool rightStrip = x >= right && x <= right + kStripPixels && y >= 0 && y <= bottom + kStripPixels;
    const bool bottomStrip = y >= bottom && y <= bottom + kStripPixels && x >= 0 && x <= right + kStripPixels;
    if (rightStrip || bottomStrip)
        return kHitFoundationStrip;
    if (x >= 0 && x <= right && y >= 0 && y <= bottom)
        return kHitLot;
    return kHitNothing;
}

bool cVQMLotPlan::FenceSegmentAt(int32 x, int32 y, cIVQMLotConfiguration::FenceSegment& segment) const
{
    uint32 line = 0;
    if (NearVerticalLine(x, y, line))
    {
        // Turns pixels back into metres and then into a cell: at 0.5 metres per pixel, y = 40 is
        // 20 m, so row 1, and the segment runs from 1 to 2 along the line.
        const int64 row = int64(mScale * float(y) / kCellMetres);
        segment = {CellCoordinate(line), CellCoordinate(row), CellCoordinate(line), CellCoordinate(row + 1)};
        return true;
    }
    if (NearHorizontalLine(x, y, line))
    {
        const int64 column = int64(mScale * float(x) / kCellMetres);
        segment = {CellCoordinate(column), CellCoordinate(line), CellCoordinate(column + 1),
                   CellCoordinate(line)};
        return true;
    }
    return false;
}
