/*
 * Draws a line graph: each series is a row of values spread evenly along the category axis, joined
 * by segments and marked with symbol glyphs. DrawGraphData draws the lines first and the symbols
 * over them. Both find a value's place from its index with GetCenterOfDataPoint and from its size
 * with ValueToPixel, and swap the two coordinates when the graph isn't vertical. Series 0 alone
 * sets the number of categories, so the spacing of the data, ticks and names depends on it.
 */
#include "HBFrame/HBWin/Graphs/cHBLineGraph.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"

#include <algorithm>
#include <cmath>
#include <limits>

using HBGraphDrawing::RectOf;
using HBGraphDrawing::ToPixels;

cHBLineGraph::cHBLineGraph()
{
    // Only the value axis has ticks, drawn across the plot.
    mbMajorTickUsage = {false, true};
    mbMajorTickGridUsage = {false, true};
}

cHBLineGraph::~cHBLineGraph()
{
    Hold<cIHBFont>(mpSymbolFont, nullptr);
    cHBGraph::Shutdown();
}

bool cHBLineGraph::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBLineGraph::kIID)
        return cHBGraph::QueryInterface(iid, out);
    *out = static_cast<cIHBLineGraph*>(this);
    AddRef();
    return true;
}

bool cHBLineGraph::Shutdown()
{
    Hold<cIHBFont>(mpSymbolFont, nullptr);
    return cHBGraph::Shutdown();
}

bool cHBLineGraph::LoadDefaultFonts()
{
    // A font set earlier stays. If none can be acquired the lines are still drawn, only without
    // symbols. kGraphNoColor keeps the symbol colour as it was.
    if (!mpSymbolFont)
        if (auto font = HBWinTakeOver(HBGraphDrawing::AcquireFont("windings", "dingbats", 12)))
            SetSymbolFont(font, kGraphNoColor);
    return cHBGraph::LoadDefaultFonts();
}

void cHBLineGraph::SetSymbolFont(cIHBFont* font, uint32 color)
{
    Hold(mpSymbolFont, font);
    if (color != kGraphNoColor)
        mSymbolColor = color;
}

// ---------------------------------------------------------------------------
// Series settings

void cHBLineGraph::SetSymbolUse(Usage symbols, Usage lines, uint32 series)
{
    // As in the setters below, kLast changes the records of all series and an index without a
    // record changes nothing. Any value but kUsageOff switches its part on.
    mSeries.ChangeRecords(series,
                          [&](LineGraphSeriesInfo& info)
                          {
                              info.mbUseSymbol = symbols != kUsageOff;
                              info.mbUseLine = lines != kUsageOff;
                          });
}

void cHBLineGraph::SetSymbolCharacter(char character, uint32 series)
{
    mSeries.ChangeRecords(series, [&](LineGraphSeriesInfo& info) { info.mSymbolCharacter = character; });
}

void cHBLineGraph::SetSymbolSize(uint32 size, uint32 series)
{
    mSeries.ChangeRecords(series, [&](LineGraphSeriesInfo& info) { info.mnSymbolSize = size; });
}

void cHBLineGraph::SetSeriesColor(uint32 color, uint32 series)
{
    mSeries.ChangeRecords(series, [&](LineGraphSeriesInfo& info) { info.mColor = color; });
}

void cHBLineGraph::SetSeriesName(const cJXString& name, uint32 series)
{
    mSeries.ChangeRecords(series, [&](LineGraphSeriesInfo& info) { info.mName = name; });
}

// ---------------------------------------------------------------------------
// Range and positions

float cHBLineGraph::GetHighestAxisValue(Axis)
{
    // With no finite value in any series this start value is the result, and it lies below what
    // GetLowestAxisValue then returns. NaN and infinities are skipped, since a single one would
    // spoil the range of the whole axis.
    float highest = std::numeric_limits<float>::lowest();
    for (const auto& values : mSeries.Data())
        for (float value : values)
            if (std::isfinite(value))
                highest = std::max(highest, value);
    return highest;
}

float cHBLineGraph::GetLowestAxisValue(Axis)
{
    float lowest = std::numeric_limits<float>::max();
    for (const auto& values : mSeries.Data())
        for (float value : values)
            if (std::isfinite(value))
                lowest = std::min(lowest, value);
    return lowest;
}

int cHBLineGraph::GetCenterOfDataPoint(uint32 category)
{
    // n values span n - 1 steps, so the first and last lie on the plot's edges. With five values
    // and a plot 400 wide, category 2 is 400 * 2 / 4 = 200 pixels from the left. Counting at least
    // two values keeps the divisor from being 0; a single value lands on the starting edge.
    const double divisions = double(std::max<size_t>(mSeries.FirstCount(), 2) - 1);
    const cJXRect& plot = mGraphArea;
    if (mOrientation == kOrientationVertical)
        return ClampToInt32(int64(plot.left) + ToPixels(double(plot.Width()) * category / divisions));
    return ClampToInt32(int64(plot.bottom) - ToPixels(double(plot.Height()) * category / divisions));
}

// ---------------------------------------------------------------------------
// Data

bool cHBLineGraph::DrawLine(cIHBBuffer* buffer, int x1, int y1, int x2, int y2, int color, uint32 thickness)
{
    return cHBGraph::DrawLine(buffer, x1, y1, x2, y2, color, thickness);
}

void cHBLineGraph::DrawLine(cIHBBuffer* buffer, cJXRect& rect, uint32 series)
{
    // The rect carries two end points, not an area: left and top are the first, right and bottom
    // the second, so right may be smaller than left. The call goes through the virtual
    // seven-argument DrawLine, so a subclass's version draws each segment.
    if (const LineGraphSeriesInfo* info = mSeries.Record(series))
        DrawLine(buffer, rect.left, rect.top, rect.right, rect.bottom, int(info->mColor), info->mnLineWidth);
}

void cHBLineGraph::DrawSymbol(cIHBBuffer* buffer, cJXPoint& point, uint32 series)
{
    const LineGraphSeriesInfo* info = mSeries.Record(series);
    if (info && mpSymbolFont)
        HBGraphDrawing::DrawSymbolGlyph(mpSymbolFont, buffer, point.x, point.y, info->mSymbolCharacter,
                                        info->mColor);
}

void cHBLineGraph::DrawGraphData(cIHBBuffer* buffer)
{
    // An empty series 0 leaves no categories to place values on, so nothing is drawn even if other
    // series hold values.
    if (mSeries.FirstCount() == 0)
        return;
    HBGraphDrawing::Step(buffer, 0x8004, [&] { DrawSeriesLines(buffer); });
    // The glyphs need the font's lock on this buffer. If it fails they are left out, and the
    // unlock runs only after a lock that worked.
    if (mpSymbolFont && mpSymbolFont->LockSurfaceForFontUse(buffer))
    {
        DrawSeriesSymbols(buffer);
        mpSymbolFont->UnlockSurfaceForFontUse(buffer);
    }
}

void cHBLineGraph::DrawSeriesLines(cIHBBuffer* buffer)
{
    const Axis axis = ValueAxis();
    for (uint32 series = 0; series < mSeries.Count(); ++series)
    {
        const LineGraphSeriesInfo* info = mSeries.Record(series);
        const std::vector<float>& values = mSeries.Values(series);
        if (!info || !info->mbUseLine)
            continue;
        // Written as j + 1 < size because size - 1 would wrap around for an empty series.
        for (size_t j = 0; j + 1 < values.size(); ++j)
        {
            // A value that isn't finite breaks the line on both sides: 1, 2, NaN, 4, 5 gives the
            // segments 1-2 and 4-5 with a gap between.
            if (!std::isfinite(values[j]) || !std::isfinite(values[j + 1]))
                continue;
            const int32 c0 = GetCenterOfDataPoint(uint32(j));
            const int32 c1 = GetCenterOfDataPoint(uint32(j + 1));
            const int32 p0 = ValueToPixel(axis, values[j], true);
            const int32 p1 = ValueToPixel(axis, values[j + 1], true);
            cJXRect segment =
                mOrientation == kOrientationVertical ? cJXRect{c0, p0, c1, p1} : cJXRect{p0, c0, p1, c1};
            DrawLine(buffer, segment, series);
        }
    }
}

void cHBLineGraph::DrawSeriesSymbols(cIHBBuffer* buffer)
{
    const Axis axis = ValueAxis();
    for (uint32 series = 0; series < mSeries.Count(); ++series)
    {
        const LineGraphSeriesInfo* info = mSeries.Record(series);
        const std::vector<float>& values = mSeries.Values(series);
        if (!info || !info->mbUseSymbol)
            continue;
        for (size_t j = 0; j < values.size(); ++j)
        {
            // Only the value itself counts here, so a value between two gaps still shows as a
            // symbol though no line reaches it.
            if (!std::isfinite(values[j]))
                continue;
            const int32 category = GetCenterOfDataPoint(uint32(j));
            const int32 value = ValueToPixel(axis, values[j], true);
            cJXPoint point =
                mOrientation == kOrientationVertical ? cJXPoint{category, value} : cJXPoint{value, category};
            DrawSymbol(buffer, point, series);
        }
    }
}

// ---------------------------------------------------------------------------
// Ticks and names

void cHBLineGraph::DrawTicks(cIHBBuffer* buffer, uint32 axes)
{
    DrawTicksBesideCategories(buffer, axes, mOrientation, mSeries.Count() > 0);
}

void cHBLineGraph::DrawCategoryTicks(cIHBBuffer* buffer)
{
    const bool vertical = mOrientation == kOrientationVertical;
    const Axis axis = vertical ? kAxisX : kAxisY;
    const size_t count = mSeries.FirstCount();
    for (size_t i = 0; i < count; ++i)
    {
        const int32 centre = GetCenterOfDataPoint(uint32(i));
        // Minor ticks mark the categories, the first and last on the
        // plot's edges; major ticks separate them.
        if (mbMinorTickUsage[axis])
        {
            const int32 first = vertical ? mGraphArea.left : mGraphArea.top;
            const int32 last = vertical ? mGraphArea.right : mGraphArea.bottom;
            DrawAxisTick(buffer, axis, i == 0 ? first : i + 1 == count ? last : centre, false);
        }
        // The tick lies halfway between two neighbours, so n categories get n - 1 of them: centres
        // 100 and 200 give 150. The sum is formed in 64 bits because two large coordinates could
        // overflow 32.
        if (mbMajorTickUsage[axis] && i + 1 < count)
            DrawAxisTick(buffer, axis,
                         ClampToInt32((int64(centre) + GetCenterOfDataPoint(uint32(i + 1))) / 2), true);
    }
}

void cHBLineGraph::DrawTickText(cIHBBuffer* buffer, uint32 axes)
{
    DrawTickTextBesideCategories(buffer, axes, mOrientation);
}

void cHBLineGraph::DrawCategoryNames(cIHBBuffer* buffer, Axis axis)
{
    const cJXRect& plot = mGraphArea;
    auto boxOf = [&](const CategoryName& name)
    {
        const int64 centre = GetCenterOfDataPoint(name.index);
        const int64 width = name.width, height = name.height, length = name.tickLength;
        int64 left, top, right, bottom;
        if (axis == kAxisX)
        {
            // Kept inside the plot's width: from its left edge at the
            // first category, up to its right edge at the last.
            left = centre - width / 2 - 1, right = centre - width / 2 + width + 1;
            top = plot.bottom + length, bottom = top + height;
            // A name 40 wide centred on 50, with the plot starting at 50, moves from 29..71 to
            // 50..92.
            if (centre - width / 2 <= plot.left)
                left = plot.left, right = left + width + 2;
            // Runs after the left-edge test and so wins: a name wider than the plot ends at the
            // right edge and sticks out on the left.
            if (right > plot.right)
                left -= right - plot.right, right = plot.right;
        }
        else
        {
            left = plot.left - length - width, right = plot.left - length;
            top = centre - height / 2, bottom = top + height + 2;
            // The same for the vertical axis: first down to the top edge, then up from the bottom
            // edge, which has the last word.
            if (top < plot.top)
                top = plot.top, bottom = top + height + 2;
            if (bottom > plot.bottom)
                top -= bottom - plot.bottom, bottom = plot.bottom;
        }
        return RectOf(left, top, right, bottom);
    };
    DrawCategoryNameBoxes(buffer, axis, mCategoryNames.Names(), mSeries.FirstCount(), mSeries.Count() > 0,
                          boxOf);
}
