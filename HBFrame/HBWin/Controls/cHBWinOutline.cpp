/*
 * Paints a window as a rectangle or a polygon, with an optional fill and one or two edge colours.
 * SetShapePoly stores the points and their bounds, may resize the window, and then has
 * BuildScanlines list where the edges cross each row; HBPaint fills between those crossings. The
 * table is cut to the window's height, so SetArea builds it again. The kPolygon flag decides which
 * shape is painted and reported, whether or not points are stored.
 */
#include "HBFrame/HBWin/Controls/cHBWinOutline.h"

#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Controls/HBWinPassOn.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Window/cHBWinSurface.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kOutlineDarkColorID = int(0xA8963FAD);
constexpr int kOutlineLightColorID = 0x08963FAF;
constexpr int kOutlineFillColorID = 0x68963F6F;

} // namespace

cHBWinOutline::cHBWinOutline()
{
    // Without a control manager the outline colours keep their member defaults, black for dark and
    // white for light.
    if (cIHBWinCtrlMgr* controls = JX::WCM())
        for (int which : {kColorFill, kColorDark, kColorLight})
        {
            const int id = which == kColorFill   ? kOutlineFillColorID
                           : which == kColorDark ? kOutlineDarkColorID
                                                 : kOutlineLightColorID;
            uint8 red = 0, green = 0, blue = 0;
            controls->DefaultColor(id, red, green, blue);
            cHBWinOutline::SetColor(which, red, green, blue);
        }
}

cHBWinOutline::~cHBWinOutline()
{
    cHBWin::Shutdown();
}

// ---------------------------------------------------------------------------
// Colours

void cHBWinOutline::SetColor(int which, uint8 red, uint8 green, uint8 blue)
{
    // Packed as 0xFFRRGGBB: red 0x12, green 0x34, blue 0x56 become 0xFF123456. The fill colour is
    // kept by the base window instead, and an unknown selector changes nothing.
    const uint32 packed = 0xFF000000u | (uint32(red) << 16) | (uint32(green) << 8) | blue;
    if (which == kColorFill)
        cHBWin::SetFillColor(red, green, blue);
    else if (which == kColorDark)
        mnDarkColor = packed;
    else if (which == kColorLight)
        mnLightColor = packed;
}

void cHBWinOutline::GetColor(int which, uint8& red, uint8& green, uint8& blue)
{
    if (which == kColorFill)
    {
        cHBWin::GetFillColor(red, green, blue);
        return;
    }
    // An unknown selector leaves the caller's three values as they were.
    if (which != kColorDark && which != kColorLight)
        return;
    const uint32 packed = which == kColorDark ? mnDarkColor : mnLightColor;
    red = uint8(packed >> 16);
    green = uint8(packed >> 8);
    blue = uint8(packed);
}

void cHBWinOutline::SetColorFromNative(int which, uint32 native)
{
    uint8 red = 0, green = 0, blue = 0;
    cIHBGraphicSystem* graphics = JX::GS();
    // With no graphics system, or when the conversion fails, the old colour stays.
    if (graphics && graphics->ConvertNativeValueToRGB(native, red, green, blue))
        SetColor(which, red, green, blue);
}

uint32 cHBWinOutline::NativeColor(uint32 packed)
{
    // Gives 0 when there is no graphics system to convert with.
    cIHBGraphicSystem* graphics = JX::GS();
    return graphics
               ? graphics->ConvertRGBValueToNative(uint8(packed >> 16), uint8(packed >> 8), uint8(packed))
               : 0;
}

void cHBWinOutline::SetDarkOutlineColor(uint32 native)
{
    SetColorFromNative(kColorDark, native);
}

void cHBWinOutline::SetLightOutlineColor(uint32 native)
{
    SetColorFromNative(kColorLight, native);
}

uint32 cHBWinOutline::GetDarkOutlineColor()
{
    return NativeColor(mnDarkColor);
}

uint32 cHBWinOutline::GetLightOutlineColor()
{
    return NativeColor(mnLightColor);
}

// ---------------------------------------------------------------------------
// Shape

bool cHBWinOutline::SetShapePoly(int count, cJXPoint* points, bool resize, bool exact)
{
    // Refused input leaves the previous polygon, flags and bounds untouched.
    if (count <= 0 || !points)
        return false;
    mnPolyCount = count;
    // Switches painting and GetShapePoly to the polygon. SetFlags replaces the whole word, so a
    // caller must include this bit there to keep the polygon showing.
    mnFlags |= kPolygon;
    // The bounds start inside out, so the first point sets all four sides.
    mrVertexBounds = {std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max(),
                      std::numeric_limits<int32>::min(), std::numeric_limits<int32>::min()};
    size_t first = 0;
    for (size_t i = 0; i < size_t(count); ++i)
    {
        const cJXPoint& point = points[i];
        mrVertexBounds = {std::min(mrVertexBounds.left, point.x), std::min(mrVertexBounds.top, point.y),
                          std::max(mrVertexBounds.right, point.x), std::max(mrVertexBounds.bottom, point.y)};
        const cJXPoint& best = points[first];
        if (point.y < best.y || (point.y == best.y && point.x < best.x))
            first = i;
    }
    // Rotates the list without changing the order round the polygon. Points (5,9), (2,1), (8,1)
    // are stored as (2,1), (8,1), (5,9), and the edges stay the same.
    mpPolyPoints.assign(points + first, points + count);
    mpPolyPoints.insert(mpPolyPoints.end(), points, points + first);
    // Resizing comes before the final build because the crossings are kept only for rows within
    // the window's height.
    if (resize)
        ResizeToFitVertexBounds(exact);
    // Cleared even without a resize, since BuildScanlines returns at once while the flag is set
    // and the old crossings would stay in use.
    mbScanlinesBuilt = false;
    BuildScanlines();
    InvalidateSelfAndParents();
    return true;
}

// The fitted size stays within the parent's, or within the largest extent
// without a parent: the polygon beyond is cut off, as anything outside a
// window is.
void cHBWinOutline::ResizeToFitVertexBounds(bool exact)
{
    int32 widest = kLargestExtent;
    int32 tallest = kLargestExtent;
    if (cIHBWin* parent = GetParentWin())
    {
        widest = std::min(widest, parent->GetW());
        tallest = std::min(tallest, parent->GetH());
    }
    // The size runs from the window's origin to the far side of the bounds, not across the bounds:
    // a polygon from x 10 to x 50 gives a width of 50.
    int32 width = std::min(mrVertexBounds.right, widest);
    int32 height = std::min(mrVertexBounds.bottom, tallest);
    // Unless an exact fit is asked for, the window may grow but not shrink.
    if (!exact)
    {
        width = std::max(width, GetW());
        height = std::max(height, GetH());
    }
    // A polygon lying wholly at negative coordinates would give a negative size, so it is held at
    // 0.
    SetSize(std::max(width, 0), std::max(height, 0));
}

int cHBWinOutline::GetPolyCount() const
{
    // A rectangle counts as 4 points, matching the corners GetShapePoly writes. Callers size their
    // array by this number, as GetShapePoly does no bounds check.
    return (mnFlags & kPolygon) ? mnPolyCount : 4;
}

bool cHBWinOutline::GetShapePoly(cJXPoint* points) const
{
    if (mnFlags & kPolygon)
    {
        std::copy(mpPolyPoints.begin(), mpPolyPoints.end(), points);
        return true;
    }
    const cJXRect& area = GetDrawArea();
    // The corners run down the left side, along the bottom and up the right side, the direction in
    // which PaintPolygon's colour rule gives the same shading as PaintRectangle.
    points[0] = {area.left, area.top};
    points[1] = {area.left, area.bottom};
    points[2] = {area.right, area.bottom};
    points[3] = {area.right, area.top};
    return true;
}

bool cHBWinOutline::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const bool result = cHBWin::SetArea(left, top, right, bottom);
    // A new height changes which rows are kept, so the table is marked stale before the build,
    // which would otherwise return early.
    mbScanlinesBuilt = false;
    BuildScanlines();
    return result;
}

const std::vector<int32>& cHBWinOutline::Crossings(int32 row) const
{
    static const std::vector<int32> sNone;
    // Subtracted in 64 bits so that an extreme row cannot overflow. Rows above or below the kept
    // range get the shared empty list.
    const int64 index = int64(row) - mnScanlineTop;
    return mbScanlinesBuilt && index >= 0 && index < int64(mScanlines.size()) ? mScanlines[size_t(index)]
                                                                              : sNone;
}

void cHBWinOutline::BuildScanlines()
{
    const int32 height = GetH();
    // At height 0 the flag stays false, so a later SetArea with a real height still builds the
    // table.
    if (mbScanlinesBuilt || height == 0)
        return;
    mScanlines.clear();
    if (mpPolyPoints.empty())
    {
        // With no points the empty table counts as finished.
        mbScanlinesBuilt = true;
        return;
    }
    // Only the rows between the polygon's top and bottom can be crossed, and
    // only those within the largest extent are kept.
    const int32 firstRow = std::max(mrVertexBounds.top, 0);
    const int32 endRow =
        ClampToInt32(std::min<int64>({int64(mrVertexBounds.bottom) + 1, height, int64(kLargestExtent)}));
    // Index 0 of the table stands for this row. For a polygon over rows 5 to 20 in a window 12
    // high, rows 5 to 11 are kept, which makes 7 entries.
    mnScanlineTop = firstRow;
    if (endRow > firstRow)
        mScanlines.resize(size_t(int64(endRow) - firstRow));
    for (size_t edge = 0; edge < mpPolyPoints.size() && endRow > firstRow; ++edge)
        AddEdgeCrossings(edge, firstRow, endRow);
    // Crossings arrive in edge order, while the fill pairs neighbours from left to right, so each
    // row has to be sorted.
    for (std::vector<int32>& row : mScanlines)
        std::sort(row.begin(), row.end());
    mbScanlinesBuilt = true;
}

void cHBWinOutline::AddEdgeCrossings(size_t edge, int32 firstRow, int32 endRow)
{
    const size_t count = mpPolyPoints.size();
    const cJXPoint& from = mpPolyPoints[edge];
    const cJXPoint& to = mpPolyPoints[(edge + 1) % count];
    auto add = [&](int64 row, int64 x) { mScanlines[size_t(row - firstRow)].push_back(ClampToInt32(x)); };
    // Takes no part in the slope formula below, which would divide by zero here. In the square
    // (0,0), (0,10), (10,10), (10,0) the bottom edge adds 0 to row 10 and the next edge adds its
    // start, 10, so the fill gets the pair 0 and 10.
    if (from.y == to.y)
    {
        // A horizontal edge counts once where the polygon turns back on it.
        const int32 before = mpPolyPoints[(edge + count - 1) % count].y;
        const int32 after = mpPolyPoints[(edge + 2) % count].y;
        if (from.y >= firstRow && from.y < endRow &&
            ((before < from.y && after < from.y) || (before > from.y && after > from.y)))
            add(from.y, std::min(from.x, to.x));
        return;
    }
    // The end point is counted as the start of the next edge.
    const int64 low = std::max<int64>(std::min(from.y, to.y), firstRow);
    const int64 high = std::min<int64>(std::max(from.y, to.y), int64(endRow) - 1);
    for (int64 row = low; row <= high; ++row)
    {
        if (row == to.y)
            continue;
        if (row == from.y)
            add(row, from.x);
        else
            add(row, from.x + (row - from.y) * (int64(to.x) - from.x) / (int64(to.y) - from.y));
    }
}

// ---------------------------------------------------------------------------
// Messages and painting

bool cHBWinOutline::DoMessage(cHBMessage& message)
{
    // Messages are not handled here; the result is whatever passing them to the parent gives.
    return HBWinPassOn::ToParent(*this, message);
}

void cHBWinOutline::EdgeColors(uint32& first, uint32& second) const
{
    const uint32 dark = mnDarkColor & 0xFFFFFF;
    const uint32 light = mnLightColor & 0xFFFFFF;
    // The first colour goes to the top and left, the second to the bottom and right. Raised gives
    // light then dark, sunken gives dark then light and wins if both flags are set, and neither
    // gives dark twice.
    first = (mnFlags & kOutlineRaised) && !(mnFlags & kOutlineSunken) ? light : dark;
    second = (mnFlags & kOutlineSunken) ? light : dark;
}

bool cHBWinOutline::HBPaint()
{
    cHBWinSurface surface(*this, GetDrawArea());
    const cJXRect& area = surface.Area();
    // Having nothing to draw on, or an empty area, still counts as painted.
    if (!surface.CanDraw() || area.right == area.left || area.bottom == area.top)
        return true;
    if (mnFlags & kPolygon)
        PaintPolygon(surface);
    else
        PaintRectangle(surface);
    return true;
}

void cHBWinOutline::PaintPolygon(cHBWinSurface& surface)
{
    const cJXRect& area = surface.Area();
    const int64 left = area.left;
    const int64 top = area.top;
    // Fewer than three points enclose nothing, and without a finished table there are no crossings
    // to fill between.
    if ((mnFlags & kFill) && mnPolyCount >= 3 && mbScanlinesBuilt)
    {
        const uint32 fill = GetFillColorRGB() & 0xFFFFFF;
        for (int32 row = 0; row < area.Height(); ++row)
        {
            const std::vector<int32>& crossings = Crossings(row);
            // Each pair of crossings is one filled span. A last one without a partner is skipped,
            // as at the tip of the triangle (5,0), (0,10), (10,10), where row 0 holds just the 5.
            for (size_t i = 0; i + 1 < crossings.size(); i += 2)
                if (crossings[i] != crossings[i + 1])
                    surface.Line(ClampToInt32(left + crossings[i]), ClampToInt32(top + row),
                                 ClampToInt32(left + crossings[i + 1]), ClampToInt32(top + row), fill);
        }
    }
    // With none of the outline flags set, only the fill is drawn.
    if (!(mnFlags & (kOutlineDark | kOutlineSunken | kOutlineRaised)))
        return;
    uint32 first = 0, second = 0;
    EdgeColors(first, second);
    for (size_t i = 0; i < mpPolyPoints.size(); ++i)
    {
        const cJXPoint& from = mpPolyPoints[i];
        const cJXPoint& to = mpPolyPoints[(i + 1) % mpPolyPoints.size()];
        // An edge that runs down, or level to the left, takes the first colour. With the points
        // listed down the left side first, that picks the left and top edges.
        const bool firstColor = to.y > from.y || (to.y == from.y && to.x < from.x);
        surface.Line(ClampToInt32(left + from.x), ClampToInt32(top + from.y), ClampToInt32(left + to.x),
                     ClampToInt32(top + to.y), firstColor ? first : second);
    }
}

void cHBWinOutline::PaintRectangle(cHBWinSurface& surface)
{
    const cJXRect& area = surface.Area();
    if (mnFlags & kFill)
        surface.Fill(area, GetFillColorRGB() & 0xFFFFFF);
    uint32 first = 0, second = 0;
    EdgeColors(first, second);
    // The area's right and bottom lie one past the last pixel, so the edge lines are drawn one
    // pixel inside them.
    const int32 right = area.right - 1;
    const int32 bottom = area.bottom - 1;
    surface.Line(area.left, area.top, right, area.top, first);
    surface.Line(area.left, area.top, area.left, bottom, first);
    surface.Line(right, area.top, right, bottom, second);
    surface.Line(area.left, bottom, right, bottom, second);
}
