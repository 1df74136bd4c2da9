// The graph's automatic values, layout and scaling.
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Graphs/cHBGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

using HBGraphDrawing::RectOf;
using HBGraphDrawing::ToPixels;

namespace
{
// Works out the values, rectangles and pixel positions that the owner left automatic, and converts
// between axis values and pixels. CommitDefaultValues drives it: each field still holding its
// automatic marker is overwritten with a computed value, so later calls leave it alone until the
// marker is put back. The order is ranges, plot area, title, then labels and tick steps, because
// each stage reads the results of those before it. The conversions share the committed range,
// mGraphArea and mnAxisZeroPosition, so the zero position has to be recalculated after the range
// or the plot changes.
constexpr int32 kNoFontReserve = 16;

// Wider ranges need fewer decimals: a range of 100 gives 0, 2.5 gives 1 and 0.05 gives 2. Ranges
// below 0.0001, zero included, stop at 5.
int8 AutomaticDecimalPlaces(float range)
{
    if (range >= 10.0f)
        return 0;
    if (range >= 0.1f)
        return 1;
    if (range >= 0.01f)
        return 2;
    if (range >= 0.001f)
        return 3;
    if (range >= 0.0001f)
        return 4;
    return 5;
}
} // namespace

// ---------------------------------------------------------------------------
// Automatic values

void cHBGraph::CommitDefaultValues()
{
    // Ranges and decimal places come first because the plot's left edge depends on the width of
    // the formatted Y maximum.
    CommitAxisRange(kAxisX);
    CommitAxisRange(kAxisY);
    // Has to run while the title and label rectangles still hold their markers:
    // GetAutomaticGraphAreaRect reserves room only for those that do.
    if (mGraphArea.left == kGraphAutoPosition)
    {
        cJXRect area;
        GetAutomaticGraphAreaRect(area);
        SetGraphArea(area);
    }
    if (mTitleRect.left == kGraphAutoPosition)
        GetAutomaticTitleRect(mTitleRect);
    // Needs the final plot area, since automatic label rectangles and the zero position are placed
    // against its edges.
    CommitAxisSteps(kAxisX);
    CommitAxisSteps(kAxisY);
}

void cHBGraph::CommitAxisRange(Axis axis)
{
    // Remembered before the marker is overwritten: the widening below applies only when both ends
    // are automatic, so a minimum set by the owner never causes it.
    const bool minimumIsNew = mfAxisMinValue[axis] == kGraphAutoValue;
    if (minimumIsNew)
    {
        GetAutomaticAxisMinValue(axis, mfAxisMinValue[axis]);
        // The hooks can be fed by data, and an infinite or NaN end would spoil every scale derived
        // from it.
        if (!std::isfinite(mfAxisMinValue[axis]))
            mfAxisMinValue[axis] = 0.0f;
    }
    if (mfAxisMaxValue[axis] == kGraphAutoValue)
    {
        float& maximum = mfAxisMaxValue[axis];
        GetAutomaticAxisMaxValue(axis, maximum);
        if (!std::isfinite(maximum))
            maximum = 0.0f;
        // Here rather than in the hook, so that no subclass's range can come
        // out empty.
        if (minimumIsNew && maximum == mfAxisMinValue[axis])
            maximum = maximum != 0.0f ? maximum / 0.9f : 1.0f;
    }
    // Uses the finished range, so it must follow both ends. The default 0 to 100 gives no
    // decimals.
    if (mnMajorTickDecimalPlaces[axis] == kGraphAutoDecimalPlaces)
        mnMajorTickDecimalPlaces[axis] = AutomaticDecimalPlaces(mfAxisMaxValue[axis] - mfAxisMinValue[axis]);
}

void cHBGraph::CommitAxisSteps(Axis axis)
{
    if (mLabelRect[axis].left == kGraphAutoPosition)
        GetAutomaticAxisLabelRect(axis, mLabelRect[axis]);
    if (mfMajorTickSpacing[axis] == kGraphAutoValue)
        GetAutomaticAxisMajorTickSpacing(axis, mfMajorTickSpacing[axis]);
    // After the major spacing, because the automatic minor spacing is half of it: a range of 100
    // gives 12.5 and then 6.25.
    if (mfMinorTickSpacing[axis] == kGraphAutoValue)
        GetAutomaticAxisMinorTickSpacing(axis, mfMinorTickSpacing[axis]);
    CalculateAxisZeroPosition(axis);
}

float cHBGraph::GetHighestAxisValue(Axis)
{
    return 90.0f;
}

float cHBGraph::GetLowestAxisValue(Axis)
{
    return 0.0f;
}

// Zero stays in the automatic range: a lowest value of 5 still gives 0, while -90 gives about
// -100, leaving a tenth of that side free.
void cHBGraph::GetAutomaticAxisMinValue(Axis axis, float& value)
{
    const float lowest = GetLowestAxisValue(axis);
    value = lowest < 0.0f ? lowest / 0.9f : 0.0f;
}

// The default highest value of 90 becomes about 100. Values at or below zero give 0, which
// CommitAxisRange widens to 1 if the automatic minimum is 0 too.
void cHBGraph::GetAutomaticAxisMaxValue(Axis axis, float& value)
{
    const float highest = GetHighestAxisValue(axis);
    value = highest > 0.0f ? highest / 0.9f : 0.0f;
}

void cHBGraph::GetAutomaticAxisMajorTickSpacing(Axis axis, float& value)
{
    value = (mfAxisMaxValue[axis] - mfAxisMinValue[axis]) * 0.125f;
}

void cHBGraph::GetAutomaticAxisMinorTickSpacing(Axis axis, float& value)
{
    value = mfMajorTickSpacing[axis] * 0.5f;
}

// ---------------------------------------------------------------------------
// Layout

int64 cHBGraph::TickReserve(Axis axis) const
{
    return mbMajorTickUsage[axis] ? mnMajorTickLength[axis] : 0;
}

// Room across the axis: one line's height for X, a text width for Y. The formatted Y maximum
// stands for all Y labels, so range and decimal places must be committed first.
int64 cHBGraph::TickLabelReserve(Axis axis)
{
    if (!mbAxisTickTextDrawing[axis])
        return 0;
    cIHBFont* font = mpAxisTickFont[axis];
    if (!font)
        return kNoFontReserve;
    if (axis == kAxisX)
        return font->CharHeight(nullptr, 0);
    cJXString label = FormatTickLabel(axis, mfAxisMaxValue[axis]);
    return font->GetStringWidth(label.Data(), label.Strlen());
}

int64 cHBGraph::LabelReserve(Axis axis)
{
    if (mLabelText[axis].Strlen() == 0)
        return 0;
    return mpAxisLabelFont[axis] ? mpAxisLabelFont[axis]->CharHeight(nullptr, 0) : kNoFontReserve;
}

// The bottom edge, mnTitleHeight + 4, is also the top of an automatic plot area, so the two meet
// without overlapping.
void cHBGraph::GetAutomaticTitleRect(cJXRect& rect)
{
    rect = RectOf(4, 4, int64(GetW()) - 4, int64(mnTitleHeight) + 4);
}

// Edges are worked out in 64 bits: tick lengths and fonts are the owner's.
void cHBGraph::GetAutomaticGraphAreaRect(cJXRect& rect)
{
    const int64 width = GetW();
    const int64 height = GetH();
    int64 left = 16, top = 16, bottom = height - 16;
    if (mTitleRect.left == kGraphAutoPosition)
        top = int64(mnTitleHeight) + 4;
    // Stacks ticks, tick labels and axis label up from the window's bottom. With a height of 300,
    // ticks of 5, tick text of 14 and a label of 16, the plot ends at 300 - 4 - 5 - 14 - 16 = 261.
    if (mLabelRect[kAxisX].left == kGraphAutoPosition)
        bottom = height - 4 - TickReserve(kAxisX) - TickLabelReserve(kAxisX) - LabelReserve(kAxisX);
    if (mLabelRect[kAxisY].left == kGraphAutoPosition)
        left = TickReserve(kAxisY) + TickLabelReserve(kAxisY) + LabelReserve(kAxisY) + 4;
    rect = RectOf(left, top, width - 16, bottom);
}

void cHBGraph::GetAutomaticAxisLabelRect(Axis axis, cJXRect& rect)
{
    if (!IsAxis(axis))
        return;
    int64 width = 0;
    int64 height = 0;
    const cJXString& text = mLabelText[axis];
    if (text.Strlen() != 0)
    {
        cIHBFont* font = mpAxisLabelFont[axis];
        width = font ? int64(font->GetStringWidth(text.Data(), text.Strlen())) : mGraphArea.Width();
        height = font ? font->CharHeight(nullptr, 0) : kNoFontReserve;
    }
    const int64 reserve = TickReserve(axis) + TickLabelReserve(axis);
    const cJXRect& plot = mGraphArea;
    if (axis == kAxisX)
    {
        const int64 centre = plot.left + (int64(plot.right) - plot.left) / 2;
        const int64 top = plot.bottom + reserve;
        // The extra 1 makes up for the halves rounding down: a width of 51 gives 25 + 25 + 1 = 51.
        rect = RectOf(centre - width / 2, top, centre + width / 2 + 1, top + height);
        return;
    }
    const int64 right = plot.left - reserve;
    const int64 centre = plot.top + (int64(plot.bottom) - plot.top) / 2;
    // A quarter turn makes the text's width run down the window, so the measured sizes swap before
    // the rectangle is centred on the plot's height.
    const bool turned = mLabelRotation[axis] == kRotation90 || mLabelRotation[axis] == kRotation270;
    if (turned)
        std::swap(width, height);
    rect = RectOf(right - width, centre - height / 2, right, centre + height / 2 + 1);
}

cJXString cHBGraph::FormatTickLabel(Axis axis, float value)
{
    cJXString text;
    // A negative count is raised to 0 because printf treats a negative precision as missing and
    // would print six decimals.
    text.Sprintf("%.*f", int(mnMajorTickDecimalPlaces[axis] < 0 ? 0 : mnMajorTickDecimalPlaces[axis]),
                 double(value));
    return text;
}

int cHBGraph::GetMaxTickLengthForAxis(Axis axis)
{
    if (!IsAxis(axis))
        return 0;
    int length = 0;
    if (mbMajorTickUsage[axis])
        length = std::max(length, mnMajorTickLength[axis]);
    if (mbMinorTickUsage[axis])
        length = std::max(length, mnMinorTickLength[axis]);
    return length;
}

// ---------------------------------------------------------------------------
// Scaling

int32 cHBGraph::PlotExtent(Axis axis) const
{
    return axis == kAxisX ? mGraphArea.Width() : mGraphArea.Height();
}

// Values per pixel: a range of 100 over 200 pixels gives 0.5. An empty plot gives 0 instead of a
// division by zero, and callers that divide by the scale must check for that.
float cHBGraph::AxisScale(Axis axis) const
{
    const int32 extent = PlotExtent(axis);
    return extent != 0 ? (mfAxisMaxValue[axis] - mfAxisMinValue[axis]) / float(extent) : 0.0f;
}

int cHBGraph::ValueAmountToPixelAmount(Axis axis, float amount)
{
    if (!IsAxis(axis))
        return 0;
    const float scale = AxisScale(axis);
    // An empty range or plot has no pixels per value.
    if (scale == 0.0f || !std::isfinite(scale))
        return 0;
    return ToPixels(double(amount / scale));
}

float cHBGraph::PixelAmountToValueAmount(Axis axis, int pixels)
{
    return IsAxis(axis) ? float(pixels) * AxisScale(axis) : 0.0f;
}

// Pixels grow downwards, so Y amounts are subtracted from the zero position. With zero at 250 and
// a scale of 0.5, a Y value of 25 lands at 250 - 50 = 200.
int cHBGraph::ValueToPixel(Axis axis, float value, bool clamp)
{
    if (!IsAxis(axis))
        return 0;
    const int64 amount = ValueAmountToPixelAmount(axis, value);
    const int64 zero = mnAxisZeroPosition[axis];
    int32 pixel = ClampToInt32(axis == kAxisX ? zero + amount : zero - amount);
    if (clamp)
    {
        const int32 low = axis == kAxisX ? mGraphArea.left : mGraphArea.top;
        const int32 high = axis == kAxisX ? mGraphArea.right : mGraphArea.bottom;
        pixel = std::max(std::min(pixel, high), low);
    }
    return pixel;
}

float cHBGraph::PixelToValue(Axis axis, int pixel, bool clamp)
{
    if (!IsAxis(axis))
        return 0.0f;
    const int64 zero = mnAxisZeroPosition[axis];
    const int64 offset = axis == kAxisX ? pixel - zero : zero - pixel;
    float value = float(offset) * AxisScale(axis);
    if (clamp)
        value = std::max(std::min(value, mfAxisMaxValue[axis]), mfAxisMinValue[axis]);
    return value;
}

void cHBGraph::CalculateAxisZeroPosition(Axis axis)
{
    if (!IsAxis(axis))
        return;
    const cJXRect& plot = mGraphArea;
    const bool x = axis == kAxisX;
    // A range that starts or ends at zero takes the plot's edge directly, free of rounding and
    // valid even for an empty plot.
    if (mfAxisMinValue[axis] == 0.0f)
        mnAxisZeroPosition[axis] = x ? plot.left : plot.bottom;
    else if (mfAxisMaxValue[axis] == 0.0f)
        mnAxisZeroPosition[axis] = x ? plot.right : plot.top;
    else
    {
        // Measured back from the maximum's edge. For X from -50 to 100 on a plot from 0 to 300,
        // the maximum is 200 pixels from zero, so zero is at 100. It may lie outside the plot when
        // the range excludes zero.
        const int64 amount = ValueAmountToPixelAmount(axis, mfAxisMaxValue[axis]);
        mnAxisZeroPosition[axis] = ClampToInt32(x ? plot.right - amount : plot.top + amount);
    }
}

// Graph pixels count from the plot's left or top edge, so Y still grows downwards here, unlike
// axis values.
int cHBGraph::WindowPixelToGraphPixel(Axis axis, int pixel)
{
    if (!IsAxis(axis))
        return 0;
    return ClampToInt32(int64(pixel) - (axis == kAxisX ? mGraphArea.left : mGraphArea.top));
}

int cHBGraph::GraphPixelToWindowPixel(Axis axis, int pixel)
{
    if (!IsAxis(axis))
        return 0;
    return ClampToInt32(int64(pixel) + (axis == kAxisX ? mGraphArea.left : mGraphArea.top));
}

// Both ends are tested because float precision shrinks with magnitude: adding 1 to 16777216 gives
// 16777216 again, and a walk would stand still.
bool cHBGraph::CanStepAxis(Axis axis) const
{
    const float minimum = mfAxisMinValue[axis];
    const float maximum = mfAxisMaxValue[axis];
    const float step = mfMajorTickSpacing[axis];
    // A step below a value's precision would never move it.
    return std::isfinite(minimum) && std::isfinite(maximum) && std::isfinite(step) && step > 0.0f &&
           maximum != minimum && minimum + step != minimum && maximum + step != maximum;
}
