/*
 * Plots series of x-y points as font glyphs, optionally joined by lines, within the frame of
 * cHBGraph. Points and per-series settings live in mSeries. For layout, the range methods scan all
 * points and give both axes one common range, and the automatic plot rectangle is cut to a square.
 * DrawGraphData locks the symbol font on the target buffer, then DrawSeries turns each finite
 * point into pixels and draws it. Without a symbol font no series is drawn, so SetSymbolFont or
 * LoadDefaultFonts must come first.
 */
#include "HBFrame/HBWin/Graphs/cHBScatterGraph.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"

#include <algorithm>
#include <cmath>
#include <limits>

cHBScatterGraph::cHBScatterGraph()
{
    mbAxisTickTextDrawing = {true, true};
}

cHBScatterGraph::~cHBScatterGraph()
{
    // Repeats the steps of Shutdown, so the font is given up even if Shutdown was never called.
    // The type is spelled out because template deduction can't match a bare nullptr to a pointer
    // type.
    Hold<cIHBFont>(mpSymbolFont, nullptr);
    cHBGraph::Shutdown();
}

bool cHBScatterGraph::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBScatterGraph::kIID)
        return cHBGraph::QueryInterface(iid, out);
    *out = static_cast<cIHBScatterGraph*>(this);
    AddRef();
    return true;
}

bool cHBScatterGraph::Shutdown()
{
    Hold<cIHBFont>(mpSymbolFont, nullptr);
    return cHBGraph::Shutdown();
}

bool cHBScatterGraph::LoadDefaultFonts()
{
    // A font set earlier stays. If none can be acquired the pointer stays null, and the result
    // still comes from the base alone.
    if (!mpSymbolFont)
        if (auto font = HBWinTakeOver(HBGraphDrawing::AcquireFont("windings", "dingbats", 12)))
            SetSymbolFont(font, kGraphNoColor);
    return cHBGraph::LoadDefaultFonts();
}

void cHBScatterGraph::SetSymbolFont(cIHBFont* font, uint32 color)
{
    Hold(mpSymbolFont, font);
    if (color != kGraphNoColor)
        mSymbolColor = color;
}

// ---------------------------------------------------------------------------
// Series settings

void cHBScatterGraph::SetSymbolCharacter(char character, uint32 index)
{
    // Each series setter passes a lambda that changes one field and leaves the handling of the
    // index to mSeries, so the index rules are the same for all of them.
    mSeries.ChangeRecords(index, [&](ScatterGraphSeriesInfo& info) { info.mSymbolCharacter = character; });
}

void cHBScatterGraph::SetSymbolSize(uint32 size, uint32 index)
{
    mSeries.ChangeRecords(index, [&](ScatterGraphSeriesInfo& info) { info.mnSymbolSize = size; });
}

void cHBScatterGraph::SetSeriesColor(uint32 color, uint32 index)
{
    mSeries.ChangeRecords(index, [&](ScatterGraphSeriesInfo& info) { info.mColor = color; });
}

void cHBScatterGraph::SetSeriesName(const cJXString& name, uint32 index)
{
    mSeries.ChangeRecords(index, [&](ScatterGraphSeriesInfo& info) { info.mName = name; });
}

void cHBScatterGraph::SetSeriesLineDrawing(bool lines, uint32 index)
{
    mSeries.ChangeRecords(index, [&](ScatterGraphSeriesInfo& info) { info.mbUseLine = lines; });
}

// ---------------------------------------------------------------------------
// Range and layout

float cHBScatterGraph::GetHighestAxisValue(Axis axis)
{
    // lowest() is the most negative float, so all-negative data works: -7 and -3 give -3. With no
    // finite point it is returned as it is, and the max with 0 in GetAutomaticAxisMaxValue
    // discards it.
    float highest = std::numeric_limits<float>::lowest();
    if (!IsAxis(axis))
        return highest;
    // A point counts only if both coordinates are finite, the same test as in DrawSeries, so an
    // undrawn point such as (NaN, 500) doesn't stretch the range.
    for (const auto& points : mSeries.Data())
        for (const cJX2DPointFloat32& point : points)
            if (std::isfinite(point.x) && std::isfinite(point.y))
                highest = std::max(highest, axis == kAxisX ? point.x : point.y);
    return highest;
}

float cHBScatterGraph::GetLowestAxisValue(Axis axis)
{
    float lowest = std::numeric_limits<float>::max();
    if (!IsAxis(axis))
        return lowest;
    for (const auto& points : mSeries.Data())
        for (const cJX2DPointFloat32& point : points)
            if (std::isfinite(point.x) && std::isfinite(point.y))
                lowest = std::min(lowest, axis == kAxisX ? point.x : point.y);
    return lowest;
}

void cHBScatterGraph::GetAutomaticAxisMinValue(Axis, float& value)
{
    // The axis is ignored so that both get the same minimum. Zero is always within the range, and
    // dividing by 0.9 adds a margin: a lowest value of -9 gives -10, while data from 4 upwards
    // gives 0.
    value = std::min({GetLowestAxisValue(kAxisX), GetLowestAxisValue(kAxisY), 0.0f}) / 0.9f;
}

void cHBScatterGraph::GetAutomaticAxisMaxValue(Axis, float& value)
{
    // With x up to 45 and y up to 9, both axes end at 50.
    value = std::max({GetHighestAxisValue(kAxisX), GetHighestAxisValue(kAxisY), 0.0f}) / 0.9f;
}

void cHBScatterGraph::GetAutomaticGraphAreaRect(cJXRect& rect)
{
    cHBGraph::GetAutomaticGraphAreaRect(rect);
    // Taken in 64 bits because the difference of two int32 edges can overflow. The longer side is
    // cut while left and top stay: left 50 and right 450 with a height of 300 give right 350.
    const int64 width = int64(rect.right) - rect.left;
    const int64 height = int64(rect.bottom) - rect.top;
    if (width > height)
        rect.right = ClampToInt32(rect.left + height);
    else if (height > width)
        rect.bottom = ClampToInt32(rect.top + width);
}

// ---------------------------------------------------------------------------
// Drawing

void cHBScatterGraph::DrawGraphData(cIHBBuffer* buffer)
{
    // The lock is tried last, so no early return leaves the surface locked.
    if (mSeries.Count() == 0 || !mpSymbolFont || !mpSymbolFont->LockSurfaceForFontUse(buffer))
        return;
    for (uint32 series = 0; series < mSeries.Count(); ++series)
        DrawSeries(buffer, series);
    mpSymbolFont->UnlockSurfaceForFontUse(buffer);
}

void cHBScatterGraph::DrawSeries(cIHBBuffer* buffer, uint32 series)
{
    const ScatterGraphSeriesInfo* info = mSeries.Record(series);
    if (!info)
        return;
    bool first = true;
    cJXPoint previous;
    for (const cJX2DPointFloat32& value : mSeries.Values(series))
    {
        // A skipped point leaves previous alone, so the line bridges the gap: for A, NaN, C it
        // runs from A to C.
        if (!std::isfinite(value.x) || !std::isfinite(value.y))
            continue;
        cJXPoint point{ValueToPixel(kAxisX, value.x, true), ValueToPixel(kAxisY, value.y, true)};
        // Drawn before the symbol, so that the point's glyph lies over the end of its line.
        if (info->mbUseLine && !first)
            DrawLine(buffer, previous.x, previous.y, point.x, point.y, int(info->mColor), 1);
        DrawSymbol(buffer, point, series);
        previous = point;
        first = false;
    }
}

void cHBScatterGraph::DrawSymbol(cIHBBuffer* buffer, cJXPoint& point, uint32 series)
{
    // Looked up again because DrawSymbol is public and may be given an index that has no record.
    const ScatterGraphSeriesInfo* info = mSeries.Record(series);
    if (info && mpSymbolFont)
        HBGraphDrawing::DrawSymbolGlyph(mpSymbolFont, buffer, point.x, point.y, info->mSymbolCharacter,
                                        info->mColor);
}
