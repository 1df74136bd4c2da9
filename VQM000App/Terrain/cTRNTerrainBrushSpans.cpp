/*
 * Turns a rotated rectangle in world coordinates into runs of grid vertices and calls a brush
 * function or a test on each one. ComputeRectAroundPt gives the corners, ComputeSpansForRectangle
 * the first and last column per row, and the ApplyBrushAtLocation overloads walk these and return
 * the bounds of the vertices whose function answered true. Rain goes through the same loops with a
 * function borrowed from the water records. Water erosion skips the spans and works on a padded
 * rectangle around the centre.
 */
#include "VQM000App/Terrain/cTRNBrushFootprint.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/Water/cITRNSurfaceWaterRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr double kSpanCellWidth = 16.0;
// More runs of water erosion than one application may ask for: an exemplar
// with a huge strength would stall the game.
constexpr int kMaxWaterErosionRuns = 100;

// trunc(value / 16), kept within low and high, so that no far or undefined
// value is converted.
int SpanIndex(double value, int low, int high)
{
    const double index = std::trunc(value / kSpanCellWidth);
    // Written as a negated test so that NaN, which fails every comparison, also ends at low.
    if (!(index >= double(low)))
        return low;
    return index > double(high) ? high : int(index);
}

void GrowRect(VQMRect<int>& rect, int x, int z)
{
    rect = {std::min(rect.x1, x), std::min(rect.z1, z), std::max(rect.x2, x), std::max(rect.z2, z)};
}
} // namespace

void cTRNTerrain::ComputeRectAroundPt(const cQ3DVector2& centre, float width, float height, float angle,
                                      cQ3DVector2 (&corners)[4])
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The corners go round the outline in order, since the span code takes each consecutive pair
    // as an edge. Centre (100, 200), width 64, height 32 and angle 0 give (68, 184), (68, 216),
    // (132, 216) and (132, 184).
    const cQ3DVector2 offsets[4] = {{-width / 2, -height / 2},
                                    {-width / 2, height / 2},
                                    {width / 2, height / 2},
                                    {width / 2, -height / 2}};
    for (int k = 0; k < 4; ++k)
        corners[k] = {centre.x + offsets[k].x * c - offsets[k].y * s,
                      centre.y + offsets[k].y * c + offsets[k].x * s};
}

void cTRNTerrain::ComputeSpansForRectangle(const cQ3DVector2 (&corners)[4], tBrushSpans& spans) const
{
    // Rows and columns just off the grid stay distinguishable from those on it.
    const int rowLimit = std::min(int(mCellsZ), tBrushSpans::kRows - 1);
    int first = INT_MAX;
    int last = INT_MIN;
    for (const cQ3DVector2& corner : corners)
    {
        first = std::min(first, SpanIndex(corner.y, -1, rowLimit + 1));
        last = std::max(last, SpanIndex(corner.y, -1, rowLimit + 1));
    }
    // A rectangle wholly off the grid leaves no rows: above it, last is -1 and first becomes 0;
    // beyond it, first is rowLimit + 1 and last becomes rowLimit.
    spans.firstRow = std::max(first, 0);
    spans.lastRow = std::min(last, rowLimit);
    for (int row = spans.firstRow; row <= spans.lastRow; ++row)
    {
        const double z = kSpanCellWidth * row;
        int low = INT_MAX;
        int high = INT_MIN;
        for (int k = 1; k <= 4; ++k)
        {
            const cQ3DVector2& a = corners[k - 1];
            const cQ3DVector2& b = corners[k % 4];
            // Each edge includes its lower end but not its upper one. Horizontal edges are thus
            // skipped, which also keeps the division below from dividing by zero.
            if (!((a.y <= z && z < b.y) || (b.y <= z && z < a.y)))
                continue;
            const double x =
                a.x != b.x ? std::trunc((z - a.y) * (double(b.x) - a.x) / (double(b.y) - a.y) + a.x) : a.x;
            const int column = SpanIndex(x, -1, int(mCellsX) + 1);
            low = std::min(low, column);
            high = std::max(high, column);
        }
        // A row line that meets no edge gets the empty run 0 to -1. For corners (68, 184) to (132,
        // 216), rows 11 to 13 are scanned: row 11 lies at z 176 and stays empty, while rows 12 and
        // 13 cross at columns 4 and 8 and run from 4 to 9, one column further to the right.
        spans.start[row] = low == INT_MAX ? 0 : std::max(low, 0);
        spans.end[row] = low == INT_MAX ? -1 : std::min(high + 1, int(mCellsX));
    }
}

bool cTRNTerrain::ComputeBooleanFnForRect(const cQ3DVector2 (&corners)[4], tVertexTest test,
                                          float fraction) const
{
    tBrushSpans spans;
    ComputeSpansForRectangle(corners, spans);
    int visited = 0;
    int passed = 0;
    for (int row = spans.firstRow; row <= spans.lastRow; ++row)
        for (int column = spans.start[row]; column <= spans.end[row]; ++column)
        {
            ++visited;
            passed += (this->*test)(GetVertIndex(column, row)) ? 1 : 0;
        }
    // When no vertex is visited, zero is compared with zero and the answer is true. With fraction
    // 0.5 and nine vertices, five must pass.
    return float(passed) >= fraction * float(visited);
}

VQMRect<int> cTRNTerrain::ApplyBrushAtLocation(tBrushContext& context, float size, float angle, tBrushFn fn)
{
    cQ3DVector2 corners[4];
    ComputeRectAroundPt({kCellWidth * float(context.mEndX), kCellWidth * float(context.mEndZ)}, size, size,
                        angle, corners);
    tBrushSpans spans;
    ComputeSpansForRectangle(corners, spans);
    VQMRect<int> rect = kEmptyRect;
    // Vertices are handled row by row and changes take effect at once, so a function that reads
    // its neighbours sees what earlier calls did.
    for (int row = spans.firstRow; row <= spans.lastRow; ++row)
        for (int column = spans.start[row]; column <= spans.end[row]; ++column)
            if ((this->*fn)(row * int(mVertsX) + column, context))
                GrowRect(rect, column, row);
    return rect;
}

VQMRect<int> cTRNTerrain::ApplyBrushAtLocation(tBrushContext& context, cTRNBrushFootprint& footprint,
                                               float size, float angle, tBrushFn fn)
{
    // The size is the width, and the height follows the texture's proportions: size 64 with 32 by
    // 16 texels gives 2 per texel and a height of 32. The width must not be zero.
    const float metresPerTexel = size / float(footprint.Width());
    cQ3DVector2 corners[4];
    ComputeRectAroundPt({kCellWidth * float(context.mEndX), kCellWidth * float(context.mEndZ)}, size,
                        metresPerTexel * float(footprint.Height()), angle, corners);
    tBrushSpans spans;
    ComputeSpansForRectangle(corners, spans);
    VQMRect<int> rect = kEmptyRect;
    for (int row = spans.firstRow; row <= spans.lastRow; ++row)
        for (int column = spans.start[row]; column <= spans.end[row]; ++column)
            if (footprint.GetTextureValue(column, row, context) &&
                (this->*fn)(row * int(mVertsX) + column, context))
                GrowRect(rect, column, row);
    return rect;
}

VQMRect<int> cTRNTerrain::ApplyRainBrush(tBrushContext& context, float size, float angle)
{
    VQMRect<int> rect = kEmptyRect;
    if (!mpWater)
        return rect;
    // The function is kept only while stamping, because a tBrushFn has to be a member of this
    // class: BrushFnRain forwards to it and answers false once it is cleared.
    mpRainBrushFunction =
        mpWater->Rain(GetVertIndex(context.mEndX, context.mEndZ), context, rect, context.mStrength);
    if (!mpRainBrushFunction)
        return rect;
    cTRNBrushFootprint* footprint = static_cast<cTRNBrushFootprint*>(context.mpFootprint);
    const VQMRect<int> stamped =
        footprint ? ApplyBrushAtLocation(context, *footprint, size, angle, &cTRNTerrain::BrushFnRain)
                  : ApplyBrushAtLocation(context, size, angle, &cTRNTerrain::BrushFnRain);
    mpRainBrushFunction = nullptr;
    rect.UnionRect(rect, stamped);
    return rect;
}

bool cTRNTerrain::BrushFnRain(int vertex, tBrushContext& context)
{
    return mpRainBrushFunction && mpRainBrushFunction(vertex, context);
}

VQMRect<int> cTRNTerrain::ApplyWaterErosionBrush(const tBrushContext& context, float size)
{
    const int widest = int(std::max(mVertsX, mVertsZ));
    // Size is limited as a float before the conversion, so a huge one still fits an int. Size 100
    // over cells 16 wide gives 6, and so a pad of 3.
    const int pad = std::min(int(std::min(size / kCellWidth, float(widest))) / 2, widest);
    VQMRect<int> rect{context.mEndX, context.mEndZ, context.mEndX, context.mEndZ};
    PadRectangle(rect, pad);
    const int steps = int(cTRNTerrainConfig::Get().Tuning().GetNumFlowStepsPerWaterErosionBrushApplication(
        uint32(context.mZoom)));
    // Strength is a number of runs here: 3.7 gives three, while 0.9 or a negative value gives
    // none.
    const int runs = int(std::clamp(std::trunc(context.mStrength), 0.0f, float(kMaxWaterErosionRuns)));
    for (int run = 0; run < runs; ++run)
        DoWaterErosion(rect, steps);
    return rect;
}
