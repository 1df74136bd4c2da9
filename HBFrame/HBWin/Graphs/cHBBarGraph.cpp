/*
 * Lays out and draws series of values as bars, stacked or side by side, upright or lying, and
 * gives the base graph their value range, hit tests, ticks and names. CalculateBarWidthAndSpacing
 * has to run first, because the bar width and gap it stores are shared by the rest of the
 * geometry. GetLeftOfBar then places a bar along the category axis, Stack finds its ends on the
 * value axis, and BarRect joins the two. DrawAllBars follows the same layout with a running
 * position of its own.
 */
#include "HBFrame/HBWin/Graphs/cHBBarGraph.h"

#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using HBGraphDrawing::RectOf;
using HBGraphDrawing::Step;
using HBGraphDrawing::ToPixels;

// A record with a pattern stands for one reference to it: Hold adds that reference and Drop gives
// it back.
void cHBBarGraph::PatternRecords::Hold(BarGraphSeriesInfo& info)
{
    if (info.mpPattern)
        info.mpPattern->AddRef();
}

void cHBBarGraph::PatternRecords::Drop(BarGraphSeriesInfo& info)
{
    if (info.mpPattern)
        info.mpPattern->Release();
    // Cleared so that a second Drop on the same record releases nothing.
    info.mpPattern = nullptr;
}

cHBBarGraph::cHBBarGraph()
{
    // The category axis draws its own ticks; both axes get labels.
    mbMajorTickUsage = {false, true};
    mbMajorTickGridUsage = {false, true};
    mbAxisTickTextDrawing[kAxisX] = true;
}

cHBBarGraph::~cHBBarGraph()
{
    cHBGraph::Shutdown();
}

// Answers only for the bar graph interface and leaves other IDs to the base class. The reference
// added here belongs to the caller.
bool cHBBarGraph::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBBarGraph::kIID)
        return cHBGraph::QueryInterface(iid, out);
    *out = static_cast<cIHBBarGraph*>(this);
    AddRef();
    return true;
}

bool cHBBarGraph::Shutdown()
{
    mSeries.DropRecordHoldings();
    return cHBGraph::Shutdown();
}

// ---------------------------------------------------------------------------
// Series settings

void cHBBarGraph::SetSeriesName(const cJXString& name, uint32 index)
{
    mSeries.ChangeRecords(index, [&](BarGraphSeriesInfo& info) { info.mName = name; });
}

void cHBBarGraph::SetBarColorUse(Usage outline, Usage fill, uint32 index)
{
    mSeries.ChangeRecords(index,
                          [&](BarGraphSeriesInfo& info)
                          {
                              // Any usage other than kUsageOff switches the part on.
                              info.mbOutline = outline != kUsageOff;
                              info.mbFill = fill != kUsageOff;
                          });
}

void cHBBarGraph::SetBarFillColor(uint32 color, uint32 index)
{
    mSeries.ChangeRecords(index, [&](BarGraphSeriesInfo& info) { info.mFillColor = color; });
}

void cHBBarGraph::SetBarOutlineColor(uint32 color, uint32 index)
{
    mSeries.ChangeRecords(index, [&](BarGraphSeriesInfo& info) { info.mOutlineColor = color; });
}

void cHBBarGraph::SetBarPattern(cIHBBuffer* pattern, uint32 index)
{
    // Unlike the other series settings, this one ignores kLast.
    if (index == kLast)
        return;
    mSeries.ChangeRecords(index, [&](BarGraphSeriesInfo& info) { Hold(info.mpPattern, pattern); });
}

void cHBBarGraph::SetBarWidthPercentage(float share)
{
    // Kept between 0.1 and 1. At 1 the bars of a filled graph take up the whole extent and the
    // gaps shrink to 0.
    mfBarWidthPercentage = share < 0.1f ? 0.1f : share > 1.0f ? 1.0f : share;
}

// ---------------------------------------------------------------------------
// Range

const float* cHBBarGraph::ValueAt(uint32 series, uint32 category) const
{
    // Series may differ in length, so the category is checked against its own series. Null stands
    // for a missing, infinite or NaN value, which lets callers skip all of them with one test. The
    // pointer leads into the series' data and must not be kept across a change to it.
    if (series >= mSeries.Count() || category >= mSeries.Values(series).size())
        return nullptr;
    const float* value = &mSeries.Values(series)[category];
    return std::isfinite(*value) ? value : nullptr;
}

size_t cHBBarGraph::LongestSeries() const
{
    size_t longest = 0;
    for (const auto& values : mSeries.Data())
        longest = std::max(longest, values.size());
    return longest;
}

// Side by side, the highest single value counts; stacked, the highest sum of the positive values
// in one category. For 3, -2 and 4 in one category that is 4 or 7. Without a finite value the
// side-by-side search returns the lowest float.
float cHBBarGraph::GetHighestAxisValue(Axis)
{
    const bool stacked = mBarGraphType == kBarGraphTypeStacked;
    if (stacked && mSeries.Count() == 0)
        return 100.0f;
    float highest = std::numeric_limits<float>::lowest();
    if (!stacked)
    {
        for (const auto& values : mSeries.Data())
            for (float value : values)
                if (std::isfinite(value))
                    highest = std::max(highest, value);
        return highest;
    }
    for (uint32 category = 0; category < LongestSeries(); ++category)
    {
        // Starting from 0 means that a category with only negative values counts as 0, the line
        // its pile hangs from.
        float sum = 0.0f;
        for (uint32 series = 0; series < mSeries.Count(); ++series)
            if (const float* value = ValueAt(series, category); value && *value > 0.0f)
                sum += *value;
        highest = std::max(highest, sum);
    }
    return highest;
}

// The mirror of GetHighestAxisValue: stacked, only negative values are summed, so 3, -2 and -4 in
// one category give -6 instead of -4. A category without negative values counts as 0.
float cHBBarGraph::GetLowestAxisValue(Axis)
{
    const bool stacked = mBarGraphType == kBarGraphTypeStacked;
    if (stacked && mSeries.Count() == 0)
        return 100.0f;
    float lowest = std::numeric_limits<float>::max();
    if (!stacked)
    {
        for (const auto& values : mSeries.Data())
            for (float value : values)
                if (std::isfinite(value))
                    lowest = std::min(lowest, value);
        return lowest;
    }
    for (uint32 category = 0; category < LongestSeries(); ++category)
    {
        float sum = 0.0f;
        for (uint32 series = 0; series < mSeries.Count(); ++series)
            if (const float* value = ValueAt(series, category); value && *value < 0.0f)
                sum += *value;
        lowest = std::min(lowest, sum);
    }
    return lowest;
}

// ---------------------------------------------------------------------------
// Geometry

void cHBBarGraph::CalculateBarWidthAndSpacing()
{
    if (!IsKnownType())
        return;
    // The room along the category axis, which runs down the plot when the bars lie.
    const float extent = float(IsVertical() ? mGraphArea.Width() : mGraphArea.Height());
    // The first series sets the number of categories. When it is empty, one category of the
    // maximum bar width is assumed, which avoids a division by zero.
    const bool empty = mSeries.FirstCount() == 0;
    const float count = empty ? 1.0f : float(mSeries.FirstCount());
    const float series = float(mSeries.Count());
    if (mBarGraphType == kBarGraphTypeStacked)
    {
        mfBarWidth = empty ? float(CalculateMaximumBarWidth()) : extent * mfBarWidthPercentage / count;
        // There is a gap before each category and one after the last, hence count + 1. An extent
        // of 400, a share of 0.5 and 4 categories give bars of 50 and gaps of (400 - 200) / 5 =
        // 40.
        mfBarSpacing = (extent - count * mfBarWidth) / (count + 1.0f);
        return;
    }
    // The category's share is split among the series: with two series in the same example the bars
    // are 25 wide and the gaps stay 40.
    mfBarWidth = empty ? float(CalculateMaximumBarWidth()) : extent * mfBarWidthPercentage / (series * count);
    mfBarSpacing = (extent - count * mfBarWidth * series) / (count + 1.0f);
}

// The width of a bar if there were just one category: a plot 400 wide with a share of 0.5 and two
// series side by side gives 100. A negative width becomes 0 before the cast, which would otherwise
// wrap it to a huge number.
uint32 cHBBarGraph::CalculateMaximumBarWidth()
{
    float width = float(mGraphArea.Width()) * mfBarWidthPercentage;
    if (mBarGraphType == kBarGraphTypeSideBySide && mSeries.Count() > 0)
        width /= float(mSeries.Count());
    return uint32(std::max(ToPixels(width), 0));
}

// On a horizontal graph this is the bar's top edge, counted from the top of the plot. Stacked bars
// of a category share one place, so the series matters only side by side. With a plot left of 10,
// gaps of 40, bars of 25 and two series, category 1 and series 1 give 10 + 2 * 40 + 3 * 25 = 165.
int32 cHBBarGraph::GetLeftOfBar(uint32 category, uint32 series)
{
    if (mSeries.Count() == 0 || !IsKnownType())
        return ToPixels(mfBarSpacing);
    const float origin = float(IsVertical() ? mGraphArea.left : mGraphArea.top);
    float bars = float(category);
    if (mBarGraphType == kBarGraphTypeSideBySide)
        bars = float(category) * float(mSeries.Count()) + float(series);
    return ToPixels(origin + (float(category) + 1.0f) * mfBarSpacing + bars * mfBarWidth);
}

int32 cHBBarGraph::GetRightOfBar(uint32 category, uint32 series)
{
    // The width is added to the left edge after its truncation: left 10 and a width of 12.6 give
    // 22.
    return ToPixels(float(GetLeftOfBar(category, series)) + mfBarWidth);
}

int32 cHBBarGraph::GetCenterOfBar(uint32 category, uint32 series)
{
    return ToPixels(mfBarWidth * 0.5f + float(GetLeftOfBar(category, series)));
}

// Adds one value to its pile and returns the span it covers, first never above second. Positive
// and negative values grow from separate edges, so they don't cancel out. On a vertical graph with
// zero at pixel 200 and one pixel per unit, 30 covers 170 to 200, a further 20 covers 150 to 170,
// and -10 covers 200 to 210.
void cHBBarGraph::Stack(Stacks& stacks, float value, int64& first, int64& second)
{
    // Values grow upwards on a vertical graph, to the right on a horizontal
    // one.
    const int64 length = int64(ValueAmountToPixelAmount(ValueAxis(), value)) * (IsVertical() ? -1 : 1);
    int64& edge = value > 0.0f ? stacks.positive : stacks.negative;
    first = std::min(edge, edge + length);
    second = std::max(edge, edge + length);
    edge += length;
}

// The first pair of edges lies along the category axis and the second along the value axis; the
// orientation decides which pair is horizontal.
cJXRect cHBBarGraph::BarRect(int32 along0, int32 along1, int64 first, int64 second) const
{
    if (IsVertical())
        return {along0, ClampToInt32(first), along1, ClampToInt32(second)};
    return {ClampToInt32(first), along0, ClampToInt32(second), along1};
}

// Needs the current bar width, gap and zero position. A missing value or unknown graph type gives
// false and an empty rectangle.
bool cHBBarGraph::GetRectOfBar(uint32 category, uint32 series, cJXRect& rect)
{
    rect = {};
    const float* value = ValueAt(series, category);
    if (!value || !IsKnownType())
        return false;
    const int32 left = GetLeftOfBar(category, series);
    const int32 right = ToPixels(float(left) + mfBarWidth);
    const int64 zero = mnAxisZeroPosition[ValueAxis()];
    int64 first = zero, second = zero;
    Stacks stacks{zero, zero};
    // A stacked piece starts where the previous one of its sign ended, so the piles are rebuilt
    // from series 0 upwards; first and second keep the edges of the last call.
    if (mBarGraphType == kBarGraphTypeSideBySide)
        Stack(stacks, *value, first, second);
    else
        for (uint32 below = 0; below <= series; ++below)
            if (const float* stacked = ValueAt(below, category); stacked && *stacked != 0.0f)
                Stack(stacks, *stacked, first, second);
    rect = BarRect(left, right, first, second);
    return true;
}

bool cHBBarGraph::GetRectOfBarsInCategory(uint32 category, cJXRect& rect)
{
    rect = {};
    // A category beyond the first series is refused even if another series is longer.
    if (mSeries.Count() == 0 || category >= mSeries.FirstCount())
        return false;
    GetRectOfBar(category, 0, rect);
    for (uint32 series = 1; series < mSeries.Count(); ++series)
    {
        cJXRect bar;
        if (!GetRectOfBar(category, series, bar))
            continue;
        rect = {std::min(rect.left, bar.left), std::min(rect.top, bar.top), std::max(rect.right, bar.right),
                std::max(rect.bottom, bar.bottom)};
    }
    return true;
}

// The first match wins, with series searched in order. All four edges count as inside, so a point
// on the edge shared by two series goes to the lower series index.
bool cHBBarGraph::DoHitTest(cJXPoint& point, uint32& code)
{
    for (uint32 series = 0; series < mSeries.Count(); ++series)
        for (uint32 category = 0; category < mSeries.Values(series).size(); ++category)
        {
            cJXRect bar;
            if (!GetRectOfBar(category, series, bar) || point.x < bar.left || point.x > bar.right ||
                point.y < bar.top || point.y > bar.bottom)
                continue;
            // Room for the three 32-bit words copied below: 0, the series and the category. It has
            // to be allocated before the pointer to it is fetched.
            AllocateHitTestData(12);
            const uint32 words[3] = {0, series, category};
            std::memcpy(GetHitTestResultData(), words, sizeof(words));
            code = kHitBar;
            return true;
        }
    return false;
}

// ---------------------------------------------------------------------------
// Drawing

void cHBBarGraph::CompleteRedraw(cIHBBuffer* buffer)
{
    // Null asks for the graph's own buffer; if there is none either, nothing is drawn.
    if (!buffer)
        buffer = GetBufferToDrawTo();
    if (!buffer)
        return;
    CalculateBarWidthAndSpacing();
    cHBGraph::CompleteRedraw(buffer);
}

void cHBBarGraph::CommitDefaultValues()
{
    cHBGraph::CommitDefaultValues();
    // Again, now that an automatic plot rectangle is known.
    CalculateBarWidthAndSpacing();
}

void cHBBarGraph::DrawAllBars(cIHBBuffer* buffer)
{
    if (mSeries.Count() == 0 || !IsKnownType())
        return;
    const bool sideBySide = mBarGraphType == kBarGraphTypeSideBySide;
    const Axis axis = ValueAxis();
    const int64 zero = mnAxisZeroPosition[axis];
    // Side by side, categories beyond the first series are not drawn; stacked bars go on to the
    // end of the longest series.
    const size_t categories = sideBySide ? mSeries.FirstCount() : LongestSeries();
    // Kept as a float and truncated only for each rectangle, so that lost fractions don't add up
    // across the graph. With a plot left of 10, gaps of 40 and two series of bars 25 wide, the
    // bars start at 50 and 75, and those of the next category at 140 and 165.
    float along = float(IsVertical() ? mGraphArea.left : mGraphArea.top) + mfBarSpacing;
    for (uint32 category = 0; category < categories; ++category)
    {
        // Each category starts both piles afresh at the zero line.
        Stacks stacks{zero, zero};
        for (uint32 series = 0; series < mSeries.Count(); ++series)
        {
            const float* value = ValueAt(series, category);
            if (value && *value != 0.0f)
            {
                int64 first = zero, second = zero;
                if (sideBySide)
                {
                    const int64 end = ValueToPixel(axis, *value, true);
                    // The sign decides on which side of zero the end lies, so the edges are put in
                    // order.
                    first = std::min(zero, end);
                    second = std::max(zero, end);
                }
                else
                    Stack(stacks, *value, first, second);
                cJXRect rect = BarRect(ToPixels(along), ToPixels(along + mfBarWidth), first, second);
                DrawBar(buffer, rect, series, *value > 0.0f ? kBarDirectionPositive : kBarDirectionNegative);
            }
            // Outside the test of the value, so a missing or zero value leaves an empty slot and
            // later series keep their places.
            if (sideBySide)
                along += mfBarWidth;
        }
        // Side by side, the bar widths were already added in the loop; a stacked category adds its
        // single width here.
        along += sideBySide ? mfBarSpacing : mfBarSpacing + mfBarWidth;
    }
}

void cHBBarGraph::DrawBar(cIHBBuffer* buffer, cJXRect& rect, uint32 series, BarDirection)
{
    const BarGraphSeriesInfo* info = mSeries.Record(series);
    if (!info)
        return;
    // A pattern replaces both fill and outline, whatever their switches say.
    if (cIHBBuffer* pattern = info->mpPattern)
    {
        const cJXRect source{0, 0, int32(pattern->Width()), int32(pattern->Height())};
        Step(buffer, 0x8010, [&] { JXDrawBltTiled(buffer, pattern, source, rect, 0, 0, nullptr); });
        return;
    }
    if (info->mbFill)
        Step(buffer, 0x8001, [&] { buffer->Fill(info->mFillColor, rect, nullptr); });
    if (info->mbOutline)
        Step(buffer, 0x8008, [&] { DrawRectangleOutline(buffer, rect, info->mOutlineColor, 1); });
}

// ---------------------------------------------------------------------------
// Ticks and names

void cHBBarGraph::DrawTicks(cIHBBuffer* buffer, uint32 axes)
{
    DrawTicksBesideCategories(buffer, axes, mOrientation, mSeries.Count() > 0);
}

void cHBBarGraph::DrawCategoryTicks(cIHBBuffer* buffer)
{
    const Axis axis = IsVertical() ? kAxisX : kAxisY;
    const bool wide = mBarGraphType == kBarGraphTypeSideBySide && mSeries.Count() > 1;
    const float barsWidth = wide ? float(mSeries.Count()) * mfBarWidth : mfBarWidth;
    // Major ticks separate the categories, minor ticks mark their middles.
    for (uint32 category = 0; category < mSeries.FirstCount(); ++category)
    {
        // With bars from 50 to 100 and gaps of 40, the major tick falls at 30, the middle of the
        // gap before them, and the minor tick at 75.
        const float left = float(GetLeftOfBar(category, 0));
        if (mbMajorTickUsage[axis])
            DrawAxisTick(buffer, axis, ToPixels(left - 0.5f * mfBarSpacing), true);
        if (mbMinorTickUsage[axis])
            DrawAxisTick(buffer, axis, ToPixels(left + 0.5f * barsWidth), false);
    }
}

void cHBBarGraph::DrawTickText(cIHBBuffer* buffer, uint32 axes)
{
    DrawTickTextBesideCategories(buffer, axes, mOrientation);
}

void cHBBarGraph::DrawCategoryNames(cIHBBuffer* buffer, Axis axis)
{
    const cJXRect& plot = mGraphArea;
    // Centred on the bars of the category.
    auto boxOf = [&](const CategoryName& name)
    {
        cJXRect bars;
        GetRectOfBarsInCategory(name.index, bars);
        if (axis == kAxisX)
        {
            // For bars from 50 to 100 and a name 30 wide, the box runs from 59 to 91, one pixel
            // wider than the text on either side.
            const int64 left = bars.left + (int64(bars.right) - bars.left) / 2 - name.width / 2 - 1;
            const int64 top = plot.bottom + name.tickLength;
            return RectOf(left, top, left + name.width + 2, top + name.height);
        }
        // Beside the vertical axis the names end at the tick length left of the plot, so they line
        // up on the right.
        const int64 right = plot.left - name.tickLength;
        const int64 top = bars.top + (int64(bars.bottom) - bars.top) / 2 - name.height / 2;
        return RectOf(right - name.width, top, right, top + name.height + 1);
    };
    DrawCategoryNameBoxes(buffer, axis, mCategoryNames.Names(), mSeries.FirstCount(), mSeries.Count() > 0,
                          boxOf);
}
