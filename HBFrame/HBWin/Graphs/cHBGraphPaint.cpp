// Painting the graph's layers.
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Graphs/DynamicGraphObject.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Graphs/cHBGraph.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <algorithm>
#include <vector>

using HBGraphDrawing::RectOf;
using HBGraphDrawing::Step;

namespace
{
// Paints the graph from back to front into one buffer: backgrounds, axes, ticks, tick labels,
// data, dynamic objects and finally titles. CompleteRedraw fixes that order, and first loads fonts
// and commits automatic values, because the drawing steps read the finished rectangles, spacings
// and zero positions. Ticks and their labels share one walk along the axis, ForEachTickValue, so
// both land on the same values. Graphs with categories on one axis use the helpers that pair
// ordinary ticks on the value axis with category ticks and names on the other. A turned Y label is
// drawn upright off-screen and then copied pixel by pixel.
constexpr uint32 kLockLines = 0x8004;
constexpr uint32 kLockOutline = 0x8008;
constexpr uint32 kLockFill = 0x8001;
constexpr uint32 kLockLabelTarget = 0x8020;
constexpr uint32 kLockLabelSource = 0x8040;

// Where off-screen pixel (column, row) of a label turned by the rotation
// lands, relative to the label rectangle's top-left.
void TurnedPosition(cIHBGraph::GraphRotation rotation, int64 column, int64 row, int64 width, int64 height,
                    int64& x, int64& y)
{
    // Width and height are those of the upright off-screen buffer. For 104 by 24, pixel (0, 0)
    // goes to (0, 103) at 90 degrees, so the text reads upwards; to (103, 23) at 180; and to (23,
    // 0) in the remaining case, reading downwards.
    switch (rotation)
    {
    case cIHBGraph::kRotation90:
        x = row;
        y = width - 1 - column;
        break;
    case cIHBGraph::kRotation180:
        x = width - 1 - column;
        y = height - 1 - row;
        break;
    default:
        x = height - 1 - row;
        y = column;
        break;
    }
}
} // namespace

// A null buffer means the graph's own drawing target; without one, nothing is drawn and no
// automatic value is committed.
void cHBGraph::CompleteRedraw(cIHBBuffer* buffer)
{
    if (!buffer)
        buffer = GetBufferToDrawTo();
    if (!buffer)
        return;
    // Before the commit, because the automatic layout measures these fonts and would otherwise
    // fall back to fixed reserves.
    if (!mbDefaultFontsLoaded)
        LoadDefaultFonts();
    CommitDefaultValues();
    CalculateAxisZeroPosition(kAxisX);
    CalculateAxisZeroPosition(kAxisY);
    DrawBackground(buffer);
    DrawGraphAreaBackground(buffer);
    DrawAxes(buffer);
    DrawTicks(buffer, kAxisSetAll);
    DrawTickText(buffer, kAxisSetAll);
    DrawGraphData(buffer);
    DrawDynamicObjects(buffer);
    // Last, so that data and dynamic objects cannot cover the titles.
    DrawTitles(buffer);
}

bool cHBGraph::LoadDefaultFonts()
{
    auto fill = [](cIHBFont* held, uint32 size, auto install)
    {
        // A font the owner has already set is kept; only empty slots are filled.
        if (held)
            return;
        cJXAutoRefCount<cIHBFont> font =
            HBWinTakeOver(HBGraphDrawing::AcquireFont("arial", "helvetica", size));
        if (font)
            install(static_cast<cIHBFont*>(font));
    };
    fill(mpTitleFont, 24, [this](cIHBFont* font) { SetTitleFont(font, kGraphNoColor); });
    for (Axis axis : {kAxisX, kAxisY})
    {
        fill(mpAxisLabelFont[axis], 16,
             [this, axis](cIHBFont* font) { SetAxisLabelFont(axis, font, kGraphNoColor); });
        fill(mpAxisTickFont[axis], 14,
             [this, axis](cIHBFont* font) { SetAxisTickFont(axis, font, kGraphNoColor); });
    }
    // Set even if a font could not be found, so the search isn't repeated at each redraw. Text
    // whose font is still null is skipped by the drawing methods.
    mbDefaultFontsLoaded = true;
    return true;
}

void cHBGraph::DrawBackground(cIHBBuffer* buffer)
{
    const cJXRect area{0, 0, GetW(), GetH()};
    // A pattern replaces both fill and outline, and is copied from the same coordinates it is
    // drawn to.
    if (mpBackgroundPattern)
    {
        Blt(mpBackgroundPattern, buffer, area, area);
        return;
    }
    if (mbBackgroundFill)
        Fill(buffer, mBackgroundFillColor, area, 0.0f);
    // After the fill, which covers the same rectangle and would paint over the outline.
    if (mbBackgroundOutline)
        Step(buffer, kLockOutline, [&] { DrawRectangleOutline(buffer, area, mBackgroundOutlineColor, 1); });
}

void cHBGraph::DrawGraphAreaBackground(cIHBBuffer* buffer)
{
    const cJXRect& plot = mGraphArea;
    if (mpGraphBackgroundPattern)
    {
        // The source starts at the pattern's own corner, not at the plot's position, so moving the
        // plot moves the picture with it.
        Blt(mpGraphBackgroundPattern, buffer, cJXRect{0, 0, plot.Width(), plot.Height()}, plot);
        return;
    }
    if (mbGraphAreaFill)
        Fill(buffer, mGraphAreaFillColor, plot, 0.0f);
    if (mbGraphAreaOutline)
        Step(buffer, kLockOutline, [&] { DrawRectangleOutline(buffer, plot, mGraphAreaOutlineColor, 1); });
}

void cHBGraph::DrawAxes(cIHBBuffer* buffer)
{
    if (!mbDrawAxes)
        return;
    const cJXRect& plot = mGraphArea;
    // Only the left and bottom edges are drawn, whatever the position of zero.
    DrawLine(buffer, plot.left, plot.top, plot.left, plot.bottom, int(mAxesLineColor), 1);
    DrawLine(buffer, plot.left, plot.bottom, plot.right, plot.bottom, int(mAxesLineColor), 1);
}

// ---------------------------------------------------------------------------
// Ticks and tick labels

template <class tBody> void cHBGraph::ForEachTickValue(Axis axis, float tolerance, tBody body)
{
    // A range or step that cannot be walked draws nothing, and no walk draws
    // more ticks than the plot has pixels along the axis.
    if (!CanStepAxis(axis))
        return;
    const float step = mfMajorTickSpacing[axis];
    // The tolerance is a fraction of a step and keeps rounding from losing the last tick. With 0
    // to 100, a step of 12.5 and 0.01, the limit is 100.125 and nine values are visited, 100 among
    // them.
    const float limit = mfAxisMaxValue[axis] + step * tolerance;
    // One value per pixel plus the closing one: a plot of 200 pixels gets at most 201, however
    // small the step.
    int64 budget = int64(std::max(PlotExtent(axis), 0)) + 1;
    for (float value = mfAxisMinValue[axis]; value <= limit && budget-- > 0;)
    {
        body(value);
        // CanStepAxis tests only the two ends of the range, so the walk also stops if rounding
        // swallows a step on the way.
        const float next = value + step;
        if (next == value)
            break;
        value = next;
    }
}

// Minor ticks are drawn within the walk over the major ones, so switching an axis's major ticks
// off hides its minor ticks as well.
void cHBGraph::DrawTicks(cIHBBuffer* buffer, uint32 axes)
{
    if (!mbMajorTickUsage[kAxisX] && !mbMajorTickUsage[kAxisY])
        return;
    if ((axes & kAxisSetX) && mbMajorTickUsage[kAxisX])
        DrawAxisTicks(buffer, kAxisX);
    if ((axes & kAxisSetY) && mbMajorTickUsage[kAxisY])
        DrawAxisTicks(buffer, kAxisY);
}

void cHBGraph::DrawAxisTicks(cIHBBuffer* buffer, Axis axis)
{
    const float major = mfMajorTickSpacing[axis];
    const float minor = mfMinorTickSpacing[axis];
    // A minor spacing of zero or less would never reach the next major tick, so it counts as no
    // minor ticks.
    const bool minorTicks = mbMinorTickUsage[axis] && std::isfinite(minor) && minor > 0.0f;
    const int64 budget = int64(std::max(PlotExtent(axis), 0)) + 1;
    ForEachTickValue(axis, 0.01f,
                     [&](float value)
                     {
                         DrawAxisTick(buffer, axis, ValueToPixel(axis, value, false), true);
                         if (!minorTicks)
                             return;
                         int64 count = 0;
                         // Starts one minor step on and stops short of the next major tick, so
                         // majors aren't drawn twice: from 25 with spacings 12.5 and 6.25, only
                         // 31.25 is drawn. The count bounds very small spacings.
                         for (float at = value + minor; at < value + major && count++ < budget; at += minor)
                             DrawAxisTick(buffer, axis, ValueToPixel(axis, at, false), false);
                     });
}

// The font test is required here: DrawAxisTickLabels uses the font without checking it.
void cHBGraph::DrawTickText(cIHBBuffer* buffer, uint32 axes)
{
    if ((axes & kAxisSetX) && mbAxisTickTextDrawing[kAxisX] && mpAxisTickFont[kAxisX])
        DrawAxisTickLabels(buffer, kAxisX);
    if ((axes & kAxisSetY) && mbAxisTickTextDrawing[kAxisY] && mpAxisTickFont[kAxisY])
        DrawAxisTickLabels(buffer, kAxisY);
}

void cHBGraph::DrawAxisTickLabels(cIHBBuffer* buffer, Axis axis)
{
    cIHBFont* font = mpAxisTickFont[axis];
    const int64 height = font->CharHeight(nullptr, 0);
    const int32 alignment = mTickTextAlignment[axis];
    const uint32 color = FontColor(mTickTextColor[axis]);
    const cJXRect& plot = mGraphArea;
    auto label = [&](float value)
    {
        cJXString text = FormatTickLabel(axis, value);
        const int64 width = font->GetStringWidth(text.Data(), text.Strlen());
        const int64 at = ValueToPixel(axis, value, false);
        const int64 length = mnMajorTickLength[axis];
        cJXRect rect;
        if (axis == kAxisY)
        {
            // Y labels end 2 pixels left of the tick's outer end and are centred on its height.
            const int64 right = plot.left - 2 - length;
            rect = RectOf(right - width, at - height / 2, right, at + height / 2 + 2);
        }
        else
        {
            const int64 top = plot.bottom + length + 2;
            const int64 bottom = plot.bottom + length + height + 4;
            // Alignment moves the box as well as the text in it. For a tick at 100 and a text 20
            // wide, 0 gives 100 to 122, 1 gives 89 to 111 and other values give 78 to 100.
            if (alignment == 0)
                rect = RectOf(at, top, at + width + 2, bottom);
            else if (alignment == 1)
                rect = RectOf(at - width / 2 - 1, top, at + width / 2 + 1, bottom);
            else
                rect = RectOf(at - width - 2, top, at, bottom);
        }
        font->DrawTextParagraph(buffer, rect, text.Data(), text.Strlen(), alignment, color, kFontOwnColor,
                                nullptr, nullptr);
    };
    // The X labels run a quarter step past the maximum, the Y labels like
    // the ticks.
    ForEachTickValue(axis, axis == kAxisX ? 0.25f : 0.01f, label);
}

// Vertical graphs have values on Y and categories on X, horizontal ones the reverse; other
// orientations draw nothing.
void cHBGraph::DrawTicksBesideCategories(cIHBBuffer* buffer, uint32 axes, GraphOrientation orientation,
                                         bool haveSeries)
{
    if (orientation != kOrientationVertical && orientation != kOrientationHorizontal)
        return;
    const Axis value = orientation == kOrientationVertical ? kAxisY : kAxisX;
    const Axis category = value == kAxisY ? kAxisX : kAxisY;
    // The class name in the call bypasses virtual dispatch, so a subclass can call this helper
    // from its own DrawTicks without being entered again.
    if (axes & AxisSet(value))
        cHBGraph::DrawTicks(buffer, AxisSet(value));
    const bool anyTicks =
        mbMajorTickUsage[0] || mbMajorTickUsage[1] || mbMinorTickUsage[0] || mbMinorTickUsage[1];
    // Category ticks need a series, and a single tick switch on either axis, major or minor, is
    // enough to ask for them.
    if (anyTicks && haveSeries && (axes & AxisSet(category)))
        Step(buffer, kLockLines, [&] { DrawCategoryTicks(buffer); });
}

void cHBGraph::DrawTickTextBesideCategories(cIHBBuffer* buffer, uint32 axes, GraphOrientation orientation)
{
    if (orientation != kOrientationVertical && orientation != kOrientationHorizontal)
        return;
    const Axis value = orientation == kOrientationVertical ? kAxisY : kAxisX;
    const Axis category = value == kAxisY ? kAxisX : kAxisY;
    if ((axes & AxisSet(value)) && mbAxisTickTextDrawing[value])
        cHBGraph::DrawTickText(buffer, AxisSet(value));
    // The tick text switch is tested above for the value axis only; for category names,
    // DrawCategoryNameBoxes tests it.
    if (axes & AxisSet(category))
        DrawCategoryNames(buffer, category);
}

// Measures each name and lets boxOf decide where it goes, so the caller supplies the placement and
// this method the font, colour and skipping rules.
void cHBGraph::DrawCategoryNameBoxes(cIHBBuffer* buffer, Axis axis, const std::vector<cJXString>& names,
                                     size_t count, bool haveSeries,
                                     const std::function<cJXRect(const CategoryName&)>& boxOf)
{
    cIHBFont* font = mpAxisTickFont[axis];
    if (!mbAxisTickTextDrawing[axis] || !haveSeries || !font)
        return;
    CategoryName measures{0, 0, font->CharHeight(nullptr, 0), GetMaxTickLengthForAxis(axis)};
    const uint32 color = FontColor(mTickTextColor[axis]);
    // The shorter of the two counts wins: five categories with three names draw three, and surplus
    // names are ignored.
    for (size_t i = 0; i < std::min(count, names.size()); ++i)
    {
        const cJXString& name = names[i];
        // An emptied name is skipped but keeps its index, so the names after it stay at their own
        // categories.
        if (name.Strlen() == 0)
            continue;
        measures.index = uint32(i);
        measures.width = font->GetStringWidth(name.Data(), name.Strlen());
        font->DrawTextParagraph(buffer, boxOf(measures), name.Data(), name.Strlen(), 1, color, kFontOwnColor,
                                nullptr, nullptr);
    }
}

void cHBGraph::DrawAxisTick(cIHBBuffer* buffer, Axis axis, int32 at, bool major)
{
    const cJXRect& plot = mGraphArea;
    const bool grid = major ? mbMajorTickGridUsage[axis] : mbMinorTickGridUsage[axis];
    const int64 length = major ? mnMajorTickLength[axis] : mnMinorTickLength[axis];
    // A grid line is the tick extended across the plot. With the plot from 20 to 250 and a length
    // of 5, a plain X tick runs from 250 to 255 and a grid tick from 20 to 255.
    if (axis == kAxisX)
        DrawLine(buffer, at, grid ? plot.top : plot.bottom, at, ClampToInt32(plot.bottom + length),
                 int(mTickColor), 1);
    else
        DrawLine(buffer, ClampToInt32(plot.left - length), at, grid ? plot.right : plot.left, at,
                 int(mTickColor), 1);
}

// ---------------------------------------------------------------------------
// Data, objects and titles

void cHBGraph::DrawGraphData(cIHBBuffer*) {}

void cHBGraph::DrawDynamicObjects(cIHBBuffer* buffer)
{
    // Copied: an object may add or remove objects while it draws.
    const std::vector<DynamicGraphObject*> objects(mDynamicObjects.begin(), mDynamicObjects.end());
    // Walks the copy, so an object added during the loop is not drawn in this pass.
    for (DynamicGraphObject* object : objects)
        object->DrawSelf(static_cast<cIHBGraph*>(this), buffer);
}

// Only the Y label can be turned; the X label is drawn upright whatever its rotation says.
void cHBGraph::DrawTitles(cIHBBuffer* buffer)
{
    DrawLabel(buffer, kAxisX);
    if (mLabelRotation[kAxisY] == kRotationNone)
        DrawLabel(buffer, kAxisY);
    else
        DrawRotatedLabel(buffer);
    if (mTitle.Strlen() != 0 && mpTitleFont)
        mpTitleFont->DrawTextParagraph(buffer, mTitleRect, mTitle.Data(), mTitle.Strlen(), mTitleAlignment,
                                       FontColor(mTitleColor), kFontOwnColor, nullptr, nullptr);
}

void cHBGraph::DrawLabel(cIHBBuffer* buffer, Axis axis)
{
    const cJXString& text = mLabelText[axis];
    if (text.Strlen() == 0 || !mpAxisLabelFont[axis])
        return;
    mpAxisLabelFont[axis]->DrawTextParagraph(buffer, mLabelRect[axis], text.Data(), text.Strlen(),
                                             mLabelAlignment[axis], FontColor(mLabelColor[axis]),
                                             kFontOwnColor, nullptr, nullptr);
}

// Draws the text upright into a temporary buffer, then places each visible pixel at its turned
// position. Missing text, font or graphics system, or a buffer that can't be created, leaves the
// label undrawn.
void cHBGraph::DrawRotatedLabel(cIHBBuffer* buffer)
{
    const cJXString& text = mLabelText[kAxisY];
    cIHBFont* font = mpAxisLabelFont[kAxisY];
    cIHBGraphicSystem* graphics = JX::GS();
    if (text.Strlen() == 0 || !font || !graphics)
        return;
    const cJXRect& rect = mLabelRect[kAxisY];
    const GraphRotation rotation = mLabelRotation[kAxisY];
    const bool turned = rotation != kRotation180;
    // The off-screen buffer is never larger than the graph, whatever
    // rectangle the owner gave the label.
    const int64 labelWidth = std::min(rect.Width(), GetW());
    const int64 labelHeight = std::min(rect.Height(), GetH());
    // The buffer holds the text before turning, so a quarter turn swaps the sides: a label of 20
    // by 100 needs 104 by 24, with 4 spare pixels each way.
    const int64 width = (turned ? labelHeight : labelWidth) + 4;
    const int64 height = (turned ? labelWidth : labelHeight) + 4;
    cJXAutoRefCount<cIHBBuffer> offscreen;
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX ||
        !graphics->CreateBuffer(reinterpret_cast<cIHBBuffer**>(offscreen.AsPPVoidParam())) || !offscreen ||
        !offscreen->Init(uint32(width), uint32(height), {cHBBufferColorType::kColorTypeScreen16, 16}))
        return;
    // Fill and transparency must use the same colour: pixels the text leaves untouched are then
    // recognised and skipped in the copy, and the graph behind the label shows through.
    Step(offscreen, kLockFill, [&] { offscreen->Fill(mTransparentColor, nullptr); });
    font->DrawTextParagraph(offscreen, cJXRect{0, 0, int32(width), int32(height)}, text.Data(), text.Strlen(),
                            mLabelAlignment[kAxisY], FontColor(mLabelColor[kAxisY]), kFontOwnColor, nullptr,
                            nullptr);
    offscreen->SetTransparency(mTransparentColor);

    if (!buffer->Lock(cIHBBuffer::eLockFlags(kLockLabelTarget)))
        return;
    // If the source can't be locked, the copy is skipped but the target's lock is still released
    // below.
    if (offscreen->Lock(cIHBBuffer::eLockFlags(kLockLabelSource)))
    {
        const bool sameFormat = offscreen->GetColorType() == buffer->GetColorType();
        const int64 destinationWidth = buffer->Width();
        const int64 destinationHeight = buffer->Height();
        for (int64 row = 0; row < height; ++row)
            for (int64 column = 0; column < width; ++column)
            {
                if (offscreen->IsPixelTransparent(uint32(column), uint32(row)))
                    continue;
                int64 x = 0, y = 0;
                TurnedPosition(rotation, column, row, width, height, x, y);
                x += rect.left;
                y += rect.top;
                // The owner may place the label partly outside the target, so each pixel is
                // clipped. The signed 64-bit test comes before the casts, where a negative
                // position would turn into a huge one.
                if (x < 0 || y < 0 || x >= destinationWidth || y >= destinationHeight)
                    continue;
                uint32 pixel = offscreen->GetPixel(uint32(column), uint32(row));
                uint8 red = 0, green = 0, blue = 0;
                // Native pixel values mean the same only between buffers of one colour type;
                // otherwise the colour goes through RGB.
                if (!sameFormat && offscreen->ConvertNativeValueToRGB(pixel, red, green, blue))
                    pixel = buffer->ConvertRGBValueToNative(red, green, blue);
                buffer->SetPixel(uint32(x), uint32(y), pixel);
            }
        offscreen->Unlock(cIHBBuffer::eLockFlags(kLockLabelSource));
    }
    buffer->Unlock(cIHBBuffer::eLockFlags(kLockLabelTarget));
}
