#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWinCtrlMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32 kDefaultScrollBarThickness = 16;
constexpr int kHorizontalBar = 1;
constexpr int kVerticalBar = 2;
constexpr int64 kIndexEnd = INT32_MAX;

int32 ToInt32(int64 value)
{
    return int32(std::clamp<int64>(value, INT32_MIN, INT32_MAX));
}

int16 ToInt16(int64 value)
{
    return int16(std::clamp<int64>(value, 0, INT16_MAX));
}

// A search of a matrix by 32-bit index as the size runs take it.
cHBWinGridSizeRuns::tFind Finder(std::function<bool(int64, int32&)> find)
{
    return [find](int64 from, int64& index)
    {
        int32 found = 0;
        const bool any = find(from, found);
        index = found;
        return any;
    };
}
} // namespace

// ---------------------------------------------------------------------------
// Sizes

int64 cHBWinGrid::ColumnSize(int64 col)
{
    const CellFormatExtra* entry = FindFormatEntry(mColumnAxis, ToInt32(col));
    if (entry && entry->mnSize != -1)
        return entry->mnSize;
    if (entry && entry->mnCachedSize != -1)
        return entry->mnCachedSize;
    return std::max(mColumnAxis.mnDefaultSize, 0);
}

int64 cHBWinGrid::RowSize(int64 index)
{
    const int32 row = ToInt32(index);
    CellFormatExtra* entry = FindFormatEntry(mRowAxis, row);
    if (entry && entry->mnSize != -1)
        return entry->mnSize;
    if (entry && entry->mnCachedSize != -1)
        return entry->mnCachedSize;
    int32 minCol = 0, maxCol = 0;
    if (!entry && (row == INT32_MIN || !mCells.GetMinMaxUsedColForRow(row, minCol, maxCol)))
        return std::max(mRowAxis.mnDefaultSize, 0);
    return MeasureRow(row, entry ? *entry : FormatEntry(mRowAxis, row));
}

int64 cHBWinGrid::MeasureRow(int32 row, CellFormatExtra& entry)
{
    int64 height = mRowAxis.mnLimit > 0 ? mnCellAreaHeight / mRowAxis.mnLimit : mRowAxis.mnDefaultSize;
    int32 col = 0;
    for (int64 from = INT32_MIN; mCells.NextUsedColInRow(row, from, col); from = int64(col) + 1)
        if (const CellData* cell = FindCell(col, row))
            height = std::max(height, MeasureCell(*cell));
    entry.mnCachedSize = ToInt16(height);
    return entry.mnCachedSize;
}

int64 cHBWinGrid::MeasureCell(const CellData& cell)
{
    int64 content = mRowAxis.mnDefaultSize;
    if (cell.mnType == kCellWindow)
        content = static_cast<cIHBWin*>(cell.mpContent)->GetH();
    else if (cell.mnType == kCellBitmap)
        content = static_cast<cIHBBuffer*>(cell.mpContent)->Height();
    else if (cell.mnType == kCellText)
    {
        const cJXString& text = *static_cast<const cJXString*>(cell.mpContent);
        CellFormat format;
        GetCellFormat(cell.mnCol, cell.mnRow, format);
        const int height =
            format.mpFont && text.Strlen() ? format.mpFont->CharHeight(text.Data(), text.Strlen()) : 0;
        if (height > 0)
        {
            const uint32 width = uint32(std::clamp<int64>(ColumnSize(cell.mnCol), 0, INT32_MAX));
            const int64 lines = IsFlagSet(kOneLineRows | kTextOverflows)
                                    ? 1
                                    : std::max<uint32>(1, format.mpFont->CalculateNumberOfLines(
                                                              text.Data(), text.Strlen(), width));
            content = int64(height) * lines;
        }
    }
    return content + mCellGutters.top + mCellGutters.bottom;
}

void cHBWinGrid::DropCachedSizes(Axis& axis, int64 first, int64 count)
{
    const int64 end = std::min(first + count, kIndexEnd + 1);
    tFormats& formats = axis.mFormats;
    int32 found = 0;
    for (int64 at = first; at < end; at = int64(found) + 1)
    {
        const bool more =
            axis.mbColumns ? formats.NextUsedColInRow(0, at, found) : formats.NextUsedRow(at, found);
        if (!more || found >= end)
            break;
        if (CellFormatExtra* entry = FindFormatEntry(axis, found))
            entry->mnCachedSize = -1;
    }
}

cHBWinGridSizeRuns cHBWinGrid::Runs(Axis& axis)
{
    if (axis.mbColumns)
        return cHBWinGridSizeRuns(
            Finder([this](int64 from, int32& col)
                   { return mColumnAxis.mFormats.NextUsedColInRow(0, from, col); }),
            Finder([this](int64 from, int32& col)
                   { return mColumnAxis.mFormats.PreviousUsedColInRow(0, from, col); }),
            [this](int64 index) { return ColumnSize(index); }, mColumnAxis.mnDefaultSize);
    // Rows with cells are measured, so they count as sized on their own.
    return cHBWinGridSizeRuns(
        [this](int64 from, int64& index)
        {
            int32 entry = 0, cell = 0;
            const bool hasEntry = mRowAxis.mFormats.NextUsedRow(from, entry);
            const bool hasCell = mCells.NextUsedRow(from, cell);
            index = hasEntry && hasCell ? std::min(entry, cell) : (hasEntry ? entry : cell);
            return hasEntry || hasCell;
        },
        [this](int64 from, int64& index)
        {
            int32 entry = 0, cell = 0;
            const bool hasEntry = mRowAxis.mFormats.PreviousUsedRow(from, entry);
            const bool hasCell = mCells.PreviousUsedRow(from, cell);
            index = hasEntry && hasCell ? std::max(entry, cell) : (hasEntry ? entry : cell);
            return hasEntry || hasCell;
        },
        [this](int64 index) { return RowSize(index); }, mRowAxis.mnDefaultSize);
}

bool cHBWinGrid::SetAxisSize(Axis& axis, int32 first, int32 count, int32 size)
{
    ForEachFormatEntry(axis, first, count, [size](CellFormatExtra& entry) { entry.mnSize = ToInt16(size); });
    return true;
}

bool cHBWinGrid::SetColumnWidth(int32 first, int32 count, int32 width)
{
    return SetAxisSize(mColumnAxis, first, count, width);
}

bool cHBWinGrid::SetRowHeight(int32 first, int32 count, int32 height)
{
    return SetAxisSize(mRowAxis, first, count, height);
}

int32 cHBWinGrid::GetColumnWidth(int32 first, int32 count)
{
    return count <= 0 ? 0 : ToInt32(AxisSum(mColumnAxis, first, int64(first) + count));
}

int32 cHBWinGrid::GetRowHeight(int32 first, int32 count)
{
    return count <= 0 ? 0 : ToInt32(AxisSum(mRowAxis, first, int64(first) + count));
}

// ---------------------------------------------------------------------------
// Limits and ranges

bool cHBWinGrid::SetCellLimits(int32 columns, int32 rows)
{
    mColumnAxis.mnLimit = columns;
    mRowAxis.mnLimit = rows;
    return true;
}

void cHBWinGrid::GetCellLimits(int32& columns, int32& rows)
{
    columns = mColumnAxis.mnLimit;
    rows = mRowAxis.mnLimit;
}

bool cHBWinGrid::IsCellWithinBounds(int32 col, int32 row)
{
    return IsColumnWithinBounds(col) && IsRowWithinBounds(row);
}

bool cHBWinGrid::GetCellUsedRange(cJXRect& range)
{
    int32 row = 0, top = 0, bottom = 0;
    if (!mCells.GetMinMaxUsedRow(top, bottom))
    {
        range = {};
        return false;
    }
    range = {mCells.GetMinUsedCol(row), top, mCells.GetMaxUsedCol(row), bottom};
    return true;
}

bool cHBWinGrid::GetCellVisibleRange(cJXRect& range)
{
    range = {mColumnAxis.mnFirstVisible, mRowAxis.mnFirstVisible,
             ToInt32(int64(mColumnAxis.mnFirstVisible) + int64(mColumnAxis.mfVisible)),
             ToInt32(int64(mRowAxis.mnFirstVisible) + int64(mRowAxis.mfVisible))};
    return true;
}

void cHBWinGrid::GetFirstVisibleCell(int32& col, int32& row)
{
    col = mColumnAxis.mnFirstVisible;
    row = mRowAxis.mnFirstVisible;
}

bool cHBWinGrid::SetFirstVisibleCell(int32 col, int32 row)
{
    if (col == mColumnAxis.mnFirstVisible && row == mRowAxis.mnFirstVisible)
        return true;
    mColumnAxis.mnFirstVisible = col;
    mRowAxis.mnFirstVisible = row;
    MarkForRecalc();
    RequestRepaint();
    return true;
}

void cHBWinGrid::GetVisibleColumnAndRowCount(float& columns, float& rows)
{
    columns = mColumnAxis.mfVisible;
    rows = mRowAxis.mfVisible;
}

bool cHBWinGrid::IsCellVisible(int32 col, int32 row)
{
    auto within = [](const Axis& axis, int32 index)
    { return index >= axis.mnFirstVisible && double(index) < double(axis.mnFirstVisible) + axis.mfVisible; };
    return within(mColumnAxis, col) && within(mRowAxis, row);
}

int64 cHBWinGrid::UsedCount(const Axis& axis)
{
    int32 row = 0, first = 0, last = tCells::kNone;
    if (axis.mbColumns)
        last = mCells.GetMaxUsedCol(row);
    else
        mCells.GetMinMaxUsedRow(first, last);
    return last == tCells::kNone ? 0 : int64(last) + 1;
}

int64 cHBWinGrid::SpecialEnd(Axis& axis)
{
    int32 row = 0, first = 0, last = tFormats::kNone;
    if (axis.mbColumns)
        last = axis.mFormats.GetMaxUsedCol(row);
    else
        axis.mFormats.GetMinMaxUsedRow(first, last);
    return std::max(UsedEnd(axis), last == tFormats::kNone ? 0 : int64(last) + 1);
}

bool cHBWinGrid::IsUnlimited(const Axis& axis)
{
    return IsFlagSet(axis.mnUnboundedFlag) && axis.mnLimit <= 0;
}

int64 cHBWinGrid::WalkEnd(Axis& axis)
{
    int64 end = axis.mnLimit > 0 ? axis.mnLimit : kIndexEnd;
    if (!IsFlagSet(axis.mnUnboundedFlag))
        end = std::min(end, UsedEnd(axis));
    else if (axis.mnLimit <= 0 && axis.mnDefaultSize <= 0)
        end = SpecialEnd(axis); // empty columns of no size would never fill the area
    return end;
}

int64 cHBWinGrid::Bound(const Axis& axis)
{
    return IsFlagSet(axis.mnUnboundedFlag) && axis.mnLimit > 0 ? axis.mnLimit : UsedEnd(axis);
}

// ---------------------------------------------------------------------------
// Geometry

void cHBWinGrid::UpdateAreaSizes()
{
    cJXRect area;
    GetGridArea(area);
    mnGridAreaWidth = area.Width();
    mnGridAreaHeight = area.Height();
    GetCellArea(area);
    mnCellAreaWidth = area.Width();
    mnCellAreaHeight = area.Height();
}

int64 cHBWinGrid::AreaSize(const Axis& axis) const
{
    return axis.mbColumns ? mnCellAreaWidth : mnCellAreaHeight;
}

bool cHBWinGrid::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const bool done = cHBWin::SetArea(left, top, right, bottom);
    if (GetFlag(Initialized))
    {
        UpdateAreaSizes();
        MarkForRecalc();
        RequestRepaint();
    }
    return done;
}

bool cHBWinGrid::GetGridArea(cJXRect& area)
{
    area = {mGutters.left, mGutters.top, GetW() - mGutters.right, GetH() - mGutters.bottom};
    return true;
}

bool cHBWinGrid::GetCellArea(cJXRect& area)
{
    GetGridArea(area);
    if (IsFlagSet(kColumnHeadings))
        area.top += mnColumnHeadingHeight;
    if (IsFlagSet(kRowHeadings))
        area.left += mnRowHeadingWidth;
    if (mpVerticalScrollBar)
        area.right -= ScrollBarThickness(mRowAxis);
    if (mpHorizontalScrollBar)
        area.bottom -= ScrollBarThickness(mColumnAxis);
    return true;
}

bool cHBWinGrid::GetCellRect(int32 col, int32 row, cJXRect& rect)
{
    cJXRect area;
    GetCellArea(area);
    auto offset = [this](Axis& axis, int32 index)
    {
        const int64 to = std::max(index, 0), from = std::max(axis.mnFirstVisible, 0);
        return to >= from ? AxisSum(axis, from, to) : -AxisSum(axis, to, from);
    };
    const int64 left = area.left + offset(mColumnAxis, col);
    const int64 top = area.top + offset(mRowAxis, row);
    rect = {ToInt32(left), ToInt32(top), ToInt32(left + ColumnSize(col)), ToInt32(top + RowSize(row))};
    return true;
}

std::vector<cHBWinGridSizeRuns::Placed> cHBWinGrid::DrawnItems(Axis& axis)
{
    int64 end = int64(axis.mnFirstVisible) + int64(std::ceil(axis.mfVisible));
    if (!IsFlagSet(axis.mnUnboundedFlag))
        end = std::min(end, UsedEnd(axis));
    return Runs(axis).Place(axis.mnFirstVisible, end, AreaSize(axis));
}

// ---------------------------------------------------------------------------
// Recalculation

bool cHBWinGrid::RecalculateAll()
{
    // Shared by every grid: a grid inside another grid's cell nests at most
    // two runs deep.
    static int nAlreadyHere = 0;
    if (nAlreadyHere > 1)
        return true;
    ++nAlreadyHere;
    if (mnPauseCount <= 0 && GetFlag(Initialized))
    {
        UpdateAreaSizes();
        for (Axis* axis : {&mColumnAxis, &mRowAxis})
            axis->mfVisible = Runs(*axis).Fit(axis->mnFirstVisible, WalkEnd(*axis), AreaSize(*axis));
        const bool hadVertical = mpVerticalScrollBar, hadHorizontal = mpHorizontalScrollBar;
        CheckScrollBars();
        if (hadVertical != bool(mpVerticalScrollBar) || hadHorizontal != bool(mpHorizontalScrollBar))
            RecalculateAll();
        if (nAlreadyHere == 1)
            PlaceAllCellWindows();
    }
    mbNeedsRecalc = false;
    --nAlreadyHere;
    return true;
}

// ---------------------------------------------------------------------------
// Scroll bars: the vertical one scrolls rows, the horizontal one columns.

cJXAutoRefCount<cIHBWinScrollbar>& cHBWinGrid::ScrollBar(const Axis& axis)
{
    return axis.mbColumns ? mpHorizontalScrollBar : mpVerticalScrollBar;
}

int32 cHBWinGrid::ScrollBarThickness(const Axis& axis)
{
    cIHBWinScrollbar* bar = ScrollBar(axis);
    if (!bar)
        return 0;
    const int32 size = axis.mbColumns ? bar->AsIHBWin()->GetH() : bar->AsIHBWin()->GetW();
    return size > 0 ? size : kDefaultScrollBarThickness;
}

bool cHBWinGrid::NeedsScrollBar(Axis& axis)
{
    if (IsUnlimited(axis))
        return true;
    const int64 count = IsFlagSet(axis.mnUnboundedFlag) ? axis.mnLimit : UsedCount(axis);
    return double(count) > double(axis.mfVisible);
}

void cHBWinGrid::CheckScrollBars()
{
    for (Axis* axis : {&mRowAxis, &mColumnAxis})
    {
        const uint32 flag = axis->mbColumns ? kHorizontalScrollBar : kVerticalScrollBar;
        if (!IsFlagSet(flag))
            continue;
        const bool needed = NeedsScrollBar(*axis);
        if (needed && !ScrollBar(*axis))
            AddScrollBar(*axis);
        else if (!needed && ScrollBar(*axis))
            RemoveScrollBar(*axis);
    }
    for (Axis* axis : {&mRowAxis, &mColumnAxis})
        if (ScrollBar(*axis))
            SetScrollBarValues(*axis);
    PlaceScrollBars();
}

bool cHBWinGrid::AddScrollBar(Axis& axis)
{
    cIHBWinCtrlMgr* controls = JX::WCM();
    const uint32 flag = axis.mbColumns ? kHorizontalScrollBar : kVerticalScrollBar;
    cIHBWinScrollbar* made =
        controls ? controls->CreateScrollbar(axis.mbColumns ? kHorizontalScrollBarID : kVerticalScrollBarID,
                                             axis.mbColumns ? kHorizontalBar : kVerticalBar, 0, 100, 0)
                 : nullptr;
    if (!made)
    {
        mnGridFlags &= ~flag;
        return false;
    }
    cJXAutoRefCount<cIHBWinScrollbar> bar(made);
    made->Release();
    cIHBBuffer* image = axis.mbColumns ? mpHorizontalScrollImage : mpVerticalScrollImage;
    const cJXRect& source = axis.mbColumns ? mHorizontalScrollImageRect : mVerticalScrollImageRect;
    if (image)
        bar->ImageSetup(source.IsEmpty() ? image->GetBufferArea() : source, image, 0);
    cIHBWin* focus = GetFocus();
    if (!ChildAdd(bar->AsIHBWin()))
    {
        mnGridFlags &= ~flag;
        return false;
    }
    if (focus && focus != GetFocus())
        SetFocusTo(focus);
    ScrollBar(axis) = bar;
    MarkForRecalc();
    return true;
}

void cHBWinGrid::RemoveScrollBar(Axis& axis)
{
    cJXAutoRefCount<cIHBWinScrollbar> gone = ScrollBar(axis);
    if (!gone)
        return;
    ScrollBar(axis) = nullptr;
    if (ChildExists(gone->AsIHBWin()))
        ChildDelete(gone->AsIHBWin());
    MarkForRecalc();
}

void cHBWinGrid::SetScrollBarValues(Axis& axis)
{
    cIHBWinScrollbar* bar = ScrollBar(axis);
    const int32 visible = WholeVisible(axis);
    if (axis.mfVisible <= 0)
        return;
    if (IsUnlimited(axis))
    {
        bar->SetMinMax(0, visible);
        bar->SetLineAndPageCount(INT32_MAX, INT32_MAX);
    }
    else
    {
        const int64 count = IsFlagSet(axis.mnUnboundedFlag) ? axis.mnLimit : UsedCount(axis);
        const int32 maximum = ToInt32(std::max<int64>(0, count - visible));
        bar->SetMinMax(0, maximum);
        bar->SetLineAndPageCount(
            uint32(maximum), uint32(std::clamp<double>(double(count) / axis.mfVisible + 1, 0, INT32_MAX)));
    }
    bar->SetValue(axis.mnFirstVisible);
}

void cHBWinGrid::PlaceScrollBars()
{
    const int32 outline = IsFlagSet(kOutlineWindow) ? 1 : 0;
    const int32 verticalWidth = ScrollBarThickness(mRowAxis);
    const int32 horizontalHeight = ScrollBarThickness(mColumnAxis);
    if (mpVerticalScrollBar)
    {
        const int32 top = IsFlagSet(kColumnHeadings) ? mGutters.top + mnColumnHeadingHeight + outline : 0;
        mpVerticalScrollBar->AsIHBWin()->SetArea(GetW() - verticalWidth, top, GetW(),
                                                 GetH() - horizontalHeight);
    }
    if (mpHorizontalScrollBar)
    {
        const int32 left = IsFlagSet(kRowHeadings) ? mGutters.left + mnRowHeadingWidth + 1 + outline : 0;
        mpHorizontalScrollBar->AsIHBWin()->SetArea(left, GetH() - horizontalHeight, GetW() - verticalWidth,
                                                   GetH());
    }
}
