/*
 * Draws a pie graph: slice values become shares of a full turn, shown on a flat disk or on a 3-D
 * body built from two mask pictures. Values and settings records are separate lists matched by
 * index. Both views walk the slices with a running start share, draw borders, flood-fill between
 * them and add the percentages last. All angles are measured on mDiskRect, which DrawFlat works
 * out from the plot and the 3-D view takes from the measured disk mask, so it has to be set before
 * any edge or text point is asked for.
 */
#include "HBFrame/HBWin/Graphs/cHBPieGraph.h"

#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"
#include "HBFrame/HBWin/Window/HBWinTakeOver.h"
#include "HBFrame/HBWin/Window/SaturationMaskBlt.h"

#include <algorithm>
#include <cmath>

using HBGraphDrawing::Step;
using HBGraphDrawing::ToPixels;

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kQuarterTurn = 1.5707964f;

// Adds in 64 bits and clamps, so a rect near the limits of int32 stops there instead of wrapping
// round.
cJXRect Moved(const cJXRect& rect, int32 dx, int32 dy)
{
    return {ClampToInt32(int64(rect.left) + dx), ClampToInt32(int64(rect.top) + dy),
            ClampToInt32(int64(rect.right) + dx), ClampToInt32(int64(rect.bottom) + dy)};
}
} // namespace

cHBPieGraph::cHBPieGraph()
{
    mbDrawAxes = false;
    mbMajorTickUsage = {false, false};
    mbMinorTickUsage = {false, false};
    mbMajorTickGridUsage = {false, false};
    mbMinorTickGridUsage = {false, false};
    mbAxisTickTextDrawing = {false, false};
}

cHBPieGraph::~cHBPieGraph()
{
    cHBPieGraph::Shutdown();
}

bool cHBPieGraph::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBPieGraph::kIID)
        return cHBGraph::QueryInterface(iid, out);
    *out = static_cast<cIHBPieGraph*>(this);
    AddRef();
    return true;
}

bool cHBPieGraph::Shutdown()
{
    Hold<cIHBBuffer>(mpShadingMask, nullptr);
    Hold<cIHBBuffer>(mpDiskMask, nullptr);
    Hold<cIHBFont>(mpPercentageTextFont, nullptr);
    return cHBGraph::Shutdown();
}

bool cHBPieGraph::LoadDefaultFonts()
{
    // A font set earlier is kept. Without any font the slices are still drawn, only without their
    // percentages.
    if (!mpPercentageTextFont)
        if (auto font = HBWinTakeOver(HBGraphDrawing::AcquireFont("arial", "helvetica", 12)))
            SetPercentageTextFont(font, kGraphNoColor);
    return cHBGraph::LoadDefaultFonts();
}

// ---------------------------------------------------------------------------
// Settings

void cHBPieGraph::SetPercentageTextFont(cIHBFont* font, uint32 color)
{
    Hold(mpPercentageTextFont, font);
    if (color != kGraphNoColor)
        mPercentageTextColor = color;
}

void cHBPieGraph::SetMinPercentageToDisplay(float share)
{
    if (share < 0.0f)
        share = 0.0f;
    // Takes a share or a percentage: 0.05 stays, 5 becomes 0.05 and 250 ends at 1 through the cap
    // below. Exactly 1 counts as a share, so it means 100%, not 1%.
    if (share > 1.0f)
        share /= 100.0f;
    mfMinPercentageToDisplay = std::min(share, 1.0f);
}

void cHBPieGraph::SetGraphArea(const cJXRect& area)
{
    cHBGraph::SetGraphArea(area);
    // The measured bounds are relative to the mask, so the disk has to be placed anew whenever the
    // plot moves.
    mDiskRect = Moved(mDiskMaskBounds, mGraphArea.left, mGraphArea.top);
}

void cHBPieGraph::Set3DViewMaskBuffers(cIHBBuffer* shading, cIHBBuffer* disk)
{
    // Both masks are stored before measuring because the depth is found from the two together. The
    // view turns 3-D only when both are given; passing null doesn't turn it back to flat.
    Hold(mpShadingMask, shading);
    Hold(mpDiskMask, disk);
    if (mpShadingMask && mpDiskMask)
        mViewType = kViewType3D;
    if (mpDiskMask)
        MeasureDiskMask();
}

void cHBPieGraph::MeasureDiskMask()
{
    constexpr auto kLockMask = cIHBBuffer::eLockFlags(0x8080);
    // Without the lock no pixel is read, and the bounds, disk and depth found earlier stay in
    // force.
    if (!mpDiskMask->Lock(kLockMask))
        return;
    const uint32 width = mpDiskMask->Width();
    const uint32 height = mpDiskMask->Height();
    const uint32 key = mpDiskMask->GetPixel(0, 0);
    // Starts inside out, so the first pixel that differs from the corner pixel replaces all four
    // sides. If left is unchanged after the scan, there was no such pixel.
    cJXRect bounds{0x7FFFFFFF, 0x7FFFFFFF, int32(0x80000000), int32(0x80000000)};
    for (uint32 y = 0; y < height; ++y)
        for (uint32 x = 0; x < width; ++x)
            if (mpDiskMask->GetPixel(x, y) != key)
                bounds = {std::min(bounds.left, int32(x)), std::min(bounds.top, int32(y)),
                          std::max(bounds.right, int32(x)), std::max(bounds.bottom, int32(y))};
    if (bounds.left == 0x7FFFFFFF)
    {
        mDiskRect = {0, 0, int32(width), int32(height)};
        mnDepth = 0;
    }
    else
    {
        // The scan finds the last disk pixel, while the rect ends one past it: columns 3 to 10
        // give left 3 and right 11.
        mDiskMaskBounds = {bounds.left, bounds.top, bounds.right + 1, bounds.bottom + 1};
        mDiskRect = Moved(mDiskMaskBounds, mGraphArea.left, mGraphArea.top);
        // The rows of the shading mask below the disk are the body's side: a height of 120 and a
        // disk ending at 100 give a depth of 20.
        mnDepth = mpShadingMask ? int32(mpShadingMask->Height()) - mDiskMaskBounds.bottom : 0;
    }
    mpDiskMask->Unlock(kLockMask);
}

// ---------------------------------------------------------------------------
// Slices

template <class tChange> void cHBPieGraph::ChangeRecords(uint32 index, tChange change)
{
    if (index == kLast)
        for (PieGraphSeriesInfo& info : mSeriesInfo)
            change(info);
    else if (index < mSeriesInfo.size())
        change(mSeriesInfo[index]);
}

void cHBPieGraph::SetSeriesCount(uint32 count)
{
    mSliceValues.resize(count, 0.0f);
    mSeriesInfo.resize(count);
    // Only a record with a name keeps its settings; one without goes back to the defaults,
    // whatever colour it had.
    for (PieGraphSeriesInfo& info : mSeriesInfo)
        if (info.mName.Strlen() == 0)
            info = PieGraphSeriesInfo{};
}

void cHBPieGraph::InsertSeries(uint32 index)
{
    if (index == kLast)
    {
        // A new slice counts 1 and so takes space from the others at once: next to a single slice
        // of 3 it gets a quarter. Slices added by SetSeriesCount start at 0 instead.
        mSliceValues.push_back(1.0f);
        mSeriesInfo.emplace_back();
    }
    else if (index < mSliceValues.size())
    {
        mSliceValues.insert(mSliceValues.begin() + index, 1.0f);
        mSeriesInfo.insert(mSeriesInfo.begin() + std::min<size_t>(index, mSeriesInfo.size()),
                           PieGraphSeriesInfo{});
    }
}

void cHBPieGraph::RemoveSeries(uint32 index)
{
    if (index == kLast && !mSliceValues.empty())
        index = uint32(mSliceValues.size() - 1);
    if (index >= mSliceValues.size())
        return;
    const bool last = index + 1 == mSliceValues.size();
    mSliceValues.erase(mSliceValues.begin() + index);
    if (last && !mSeriesInfo.empty())
        mSeriesInfo.pop_back();
    else if (index < mSeriesInfo.size())
        mSeriesInfo.erase(mSeriesInfo.begin() + index);
}

void cHBPieGraph::RemoveAllSeries()
{
    for (size_t count = mSliceValues.size(); count > 0; --count)
        RemoveSeries(kLast);
}

void cHBPieGraph::SetSeriesColor(uint32 color, uint32 index, uint32 textColor)
{
    ChangeRecords(index,
                  [&](PieGraphSeriesInfo& info)
                  {
                      info.mColor = color;
                      info.mTextColor = textColor;
                  });
}

void cHBPieGraph::SetSeriesName(const cJXString& name, uint32 index)
{
    ChangeRecords(index, [&](PieGraphSeriesInfo& info) { info.mName = name; });
}

void cHBPieGraph::SetSeriesInfo(PieGraphSeriesInfo& info, uint32 index)
{
    if (index < mSeriesInfo.size())
        mSeriesInfo[index] = info;
}

void cHBPieGraph::InsertSeriesInfo(PieGraphSeriesInfo& info, uint32 index)
{
    if (index == kLast)
        mSeriesInfo.push_back(info);
    else if (index < mSeriesInfo.size())
        mSeriesInfo.insert(mSeriesInfo.begin() + index, info);
}

void cHBPieGraph::RemoveSeriesInfo(uint32 index)
{
    if (index == kLast && !mSeriesInfo.empty())
        index = uint32(mSeriesInfo.size() - 1);
    if (index < mSeriesInfo.size())
        mSeriesInfo.erase(mSeriesInfo.begin() + index);
}

bool cHBPieGraph::ResolveSlice(uint32& index) const
{
    // kLast names a slice only when there is exactly one; with none or several the callers leave
    // the data alone.
    if (index == kLast)
    {
        if (mSliceValues.size() != 1)
            return false;
        index = 0;
    }
    return index < mSliceValues.size();
}

void cHBPieGraph::InsertData(float value, uint32 index)
{
    // A given index replaces that slice's value and inserts nothing; only kLast adds a slice.
    if (index != kLast)
    {
        SetData(value, index);
        return;
    }
    const uint32 count = uint32(mSliceValues.size());
    // Called only when a record is missing, because with spare records at the end SetSeriesCount
    // would cut them off. The resize below adds the value when this step is skipped.
    if (mSeriesInfo.size() < size_t(count) + 1)
        SetSeriesCount(count + 1);
    mSliceValues.resize(size_t(count) + 1);
    SetData(value, count);
}

void cHBPieGraph::RemoveData(uint32 index)
{
    // The record stays, so each slice after the removed one takes on the record one place earlier.
    // RemoveSeries takes out both.
    if (ResolveSlice(index))
        mSliceValues.erase(mSliceValues.begin() + index);
}

void cHBPieGraph::SetData(float value, uint32 index)
{
    if (ResolveSlice(index))
        mSliceValues[index] = value;
}

// ---------------------------------------------------------------------------
// Geometry

void cHBPieGraph::MakeNormalizedDataArray(std::vector<float>& values, std::vector<float>& shares)
{
    // Values that are not finite count as empty slices.
    auto magnitude = [](float value) { return std::isfinite(value) ? std::fabs(value) : 0.0f; };
    float sum = 0.0f;
    for (float value : values)
        sum += magnitude(value);
    if (!std::isfinite(sum))
        sum = 0.0f;
    // The floor avoids dividing by zero: if all values are 0, all shares are 0. Only the size of a
    // value counts, so 1 and -3 give 0.25 and 0.75.
    const float total = std::max(sum, 0.0001f);
    // Shares are appended, so the caller passes an empty list. Looping over a copy keeps the loop
    // valid even if both arguments are the same list.
    for (float value : std::vector<float>(values))
        shares.push_back(magnitude(value) / total);
}

void cHBPieGraph::GetLineFromCenterOfDiskToEdge(float share, cJXPoint& center, cJXPoint& edge)
{
    const cJXRect& disk = mDiskRect;
    center = {ClampToInt32((int64(disk.left) + disk.right) / 2),
              ClampToInt32((int64(disk.top) + disk.bottom) / 2)};
    // Slices run anticlockwise from the top. On a disk from 0 to 200 both ways, share 0 gives the
    // edge (100, 0), 0.25 gives (0, 100) and 0.5 gives (100, 200); y is subtracted because it
    // grows downwards.
    const float angle = share * kTwoPi + kQuarterTurn;
    const float width = float(int64(disk.right) - disk.left);
    const float height = float(int64(disk.bottom) - disk.top);
    if (mViewType == kViewTypeFlat)
        edge = {ClampToInt32(center.x + int64(ToPixels(width * std::cos(angle) * 0.5f))),
                ClampToInt32(center.y - int64(ToPixels(height * std::sin(angle) * 0.5f)))};
    else if (mViewType == kViewType3D)
        edge = {
            ClampToInt32(center.x + int64(ToPixels(width * std::cos(angle) * 0.5f))),
            ClampToInt32(center.y - int64(ToPixels((height / width) * (std::sin(angle) * width * 0.5f))))};
}

void cHBPieGraph::GetPositionForPercentageText(float start, float end, cJXPoint& point)
{
    cJXPoint center, edge = {};
    GetLineFromCenterOfDiskToEdge((start + end) * 0.5f, center, edge);
    // Thin slices get their text further out, where they are wider: a share of 0.3 uses 60% of the
    // radius, 0.05 uses 80%.
    const float reach = end - start > 0.1f ? 0.6f : 0.8f;
    point = {ClampToInt32(center.x + int64(ToPixels(float(int64(edge.x) - center.x) * reach))),
             ClampToInt32(center.y + int64(ToPixels(float(int64(edge.y) - center.y) * reach)))};
}

bool cHBPieGraph::GetPositionForPercentageText(uint32 slice, cJXPoint& point)
{
    if (slice >= mSliceValues.size())
        return false;
    std::vector<float> shares;
    MakeNormalizedDataArray(mSliceValues, shares);
    float start = 0.0f;
    for (uint32 i = 0; i < slice; ++i)
        start += shares[i];
    GetPositionForPercentageText(start, start + shares[slice], point);
    return true;
}

cJXPoint cHBPieGraph::EdgePoint(float share)
{
    cJXPoint center, edge = {};
    GetLineFromCenterOfDiskToEdge(share, center, edge);
    return edge;
}

// ---------------------------------------------------------------------------
// Drawing

void cHBPieGraph::DrawGraphData(cIHBBuffer* buffer)
{
    if (mViewType == kViewTypeFlat)
        DrawFlat(buffer);
    else if (mViewType == kViewType3D && mpShadingMask && mpDiskMask)
        Draw3D(buffer);
}

void cHBPieGraph::DrawSliceBorders(cIHBBuffer* buffer, float start, float end, bool last,
                                   const cJXPoint& first, uint32 color, int32 depth)
{
    Step(buffer, 0x8004,
         [&]
         {
             cJXPoint center, edge;
             for (int side = 0; side < 2; ++side)
             {
                 GetLineFromCenterOfDiskToEdge(side == 0 ? start : end, center, edge);
                 // Summed shares can miss 1 by rounding. Ending on the point where the first slice
                 // began closes the ring; a gap there would let a flood fill run into the next
                 // slice.
                 if (side == 1 && last)
                     edge = first;
                 DrawLine(buffer, center.x, center.y, edge.x, edge.y, int(color), 1);
                 // The 3-D body's side below the top face.
                 if (depth >= 0 && edge.y > center.y)
                     DrawLine(buffer, edge.x, edge.y, edge.x, ClampToInt32(int64(edge.y) + depth), int(color),
                              1);
             }
         });
}

void cHBPieGraph::FillSlice(cIHBBuffer* buffer, float start, float end, bool last, const cJXPoint& first,
                            uint32 color)
{
    cJXPoint text;
    GetPositionForPercentageText(start, end, text);
    const cJXPoint edge = last ? first : EdgePoint(end);
    // The fill starts where the text would go. If that point falls on the slice's edge point, the
    // slice is too small to hold a starting pixel and stays unfilled.
    if (!(text == edge))
        Step(buffer, 0x8400, [&] { JXDrawFloodFill(buffer, text.x, text.y, color); });
}

void cHBPieGraph::DrawPercentage(cIHBBuffer* buffer, float start, float share, uint32 slice)
{
    cJXString text;
    // A share of 0.256 with one decimal place prints as 25.6%.
    text.Sprintf("%.*f%%", int(mnPercentageTextDecimalPlaces), double(share * 100.0f));
    cJXPoint at;
    GetPositionForPercentageText(start, start + share, at);
    // The callers make sure of a font and of a record for this slice; neither is tested here.
    cIHBFont* font = mpPercentageTextFont;
    const int32 height = font->CharHeight(nullptr, 0);
    uint32 visible = 0;
    const int32 width = int32(font->GetStringVisibleWidth(text.Data(), text.Strlen(), visible));
    font->DrawTextLine(buffer, ClampToInt32(int64(at.x) - width / 2), ClampToInt32(int64(at.y) - height / 2),
                       text.Data(), visible, FontColor(mSeriesInfo[slice].mTextColor), kFontOwnColor, nullptr,
                       nullptr);
}

void cHBPieGraph::DrawFlat(cIHBBuffer* buffer)
{
    const cJXRect& plot = mGraphArea;
    cJXRect disk{ClampToInt32(int64(plot.left) + 1), ClampToInt32(int64(plot.top) + 1),
                 ClampToInt32(int64(plot.right) - 1), ClampToInt32(int64(plot.bottom) - 1)};
    const int64 width = int64(disk.right) - disk.left;
    const int64 height = int64(disk.bottom) - disk.top;
    // The longer side is cut so the disk is round, keeping its top left corner: a 200 by 100 plot,
    // less one pixel all round, gives 98 by 98 at the left.
    if (width > height)
        disk.right = ClampToInt32(disk.left + height);
    else if (height > width)
        disk.bottom = ClampToInt32(disk.top + width);
    mDiskRect = disk;

    std::vector<float> shares;
    MakeNormalizedDataArray(mSliceValues, shares);
    Step(buffer, 0x8100,
         [&] { FillEllipse(buffer, disk.left, disk.top, disk.right, disk.bottom, kDiskColor); });
    const cJXPoint first = EdgePoint(0.0f);
    float start = 0.0f;
    for (size_t i = 0; i < shares.size(); ++i)
    {
        const bool last = i + 1 == shares.size();
        if (i < mSeriesInfo.size())
        {
            // The border goes first, in the slice's own colour, to enclose the area for the fill.
            DrawSliceBorders(buffer, start, start + shares[i], last, first, mSeriesInfo[i].mColor, -1);
            FillSlice(buffer, start, start + shares[i], last, first, mSeriesInfo[i].mColor);
        }
        // Stands outside the test so that a slice without a record still takes up its angle.
        start += shares[i];
    }
    Step(buffer, 0x8200,
         [&] { JXDrawDrawCircle(buffer, disk.left, disk.top, disk.right, disk.bottom, 0, 1); });
    // A second round after all the fills, so the final borders and the text lie on top of them.
    start = 0.0f;
    for (size_t i = 0; i < shares.size(); ++i)
    {
        if (i < mSeriesInfo.size())
        {
            DrawSliceBorders(buffer, start, start + shares[i], i + 1 == shares.size(), first, 0, -1);
            if (mpPercentageTextFont && shares[i] >= mfMinPercentageToDisplay)
                DrawPercentage(buffer, start, shares[i], uint32(i));
        }
        start += shares[i];
    }
}

void cHBPieGraph::Draw3D(cIHBBuffer* buffer)
{
    // A disk reaching below the shading mask gives a negative depth; as 0 the loop still draws the
    // top face.
    const int32 depth = std::max(mnDepth, 0);
    const cJXRect maskArea = mpDiskMask->GetBufferArea();
    Step(buffer, 0x8010,
         [&]
         {
             // The top face stacked into a solid body.
             cJXRect body = mDiskRect;
             // One copy for the face and one per row of depth, each a pixel lower: a depth of 20
             // draws 21.
             for (int32 row = 0; row <= depth; ++row, body = Moved(body, 0, 1))
                 Blt(mpDiskMask, buffer, maskArea, body);
         });
    std::vector<float> shares;
    MakeNormalizedDataArray(mSliceValues, shares);
    const cJXPoint first = EdgePoint(0.0f);
    float start = 0.0f;
    for (size_t i = 0; i < shares.size(); ++i)
    {
        const bool last = i + 1 == shares.size();
        if (i < mSeriesInfo.size())
        {
            DrawSliceBorders(buffer, start, start + shares[i], last, first, mSeriesInfo[i].mColor, depth);
            FillSlice(buffer, start, start + shares[i], last, first, mSeriesInfo[i].mColor);
        }
        start += shares[i];
    }
    // The shading goes over the coloured slices but comes before the text, which it therefore
    // doesn't change.
    SaturationMaskBlt(buffer, mpShadingMask, mpShadingMask->GetBufferArea(),
                      {mGraphArea.left, mGraphArea.top}, nullptr);
    start = 0.0f;
    for (size_t i = 0; i < shares.size(); ++i)
    {
        if (mpPercentageTextFont && i < mSeriesInfo.size())
            DrawPercentage(buffer, start, shares[i], uint32(i));
        start += shares[i];
    }
}
