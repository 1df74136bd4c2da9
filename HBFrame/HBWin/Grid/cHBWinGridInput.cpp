#include "HBFrame/HBWin/Controls/cIHBWinScrollbar.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Input/HBWinKeyCodes.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Halberd/cHBMessage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kScrollBarChanged = 0x887113A3;
constexpr uint32 kModifierKeys = cHBMessage::kShift | cHBMessage::kControl | cHBMessage::kAlt;
constexpr int32 kEdgeSound = 2;
constexpr int32 kPageCells = 4;
constexpr int32 kWheelStep = -100;
} // namespace

void cHBWinGrid::RequestRepaint()
{
    if (mbPaintPending)
        return;
    mbPaintPending = true;
    InvalidateSelfAndParents();
}

bool cHBWinGrid::Notify(uint32 type, uint64 data2)
{
    return SendMsg(GetNotificationTarget(), type, uint64(static_cast<cIHBWinGrid*>(this)), data2, 0);
}

// ---------------------------------------------------------------------------
// Scrolling

bool cHBWinGrid::SetFirstVisible(Axis& axis, int64 index)
{
    const int32 first = int32(std::clamp<int64>(index, INT32_MIN, INT32_MAX));
    if (first == axis.mnFirstVisible)
        return false;
    axis.mnFirstVisible = first;
    MarkForRecalc();
    RequestRepaint();
    return true;
}

bool cHBWinGrid::ScrollCells(Axis& axis, int32 count)
{
    int64 first = int64(axis.mnFirstVisible) + count;
    if (IsUnlimited(axis))
        first = std::max<int64>(first, 0);
    else
    {
        const int64 bound = Bound(axis);
        first = std::max<int64>(std::min(first, bound - 1), 0);
        first = Runs(axis).BackFill(first, bound, AreaSize(axis));
    }
    SetFirstVisible(axis, first);
    return true;
}

bool cHBWinGrid::ScrollPagesVertically(int32 count)
{
    return ScrollCellsVertically(int32(std::clamp<int64>(int64(count) * kPageCells, INT32_MIN, INT32_MAX)));
}

bool cHBWinGrid::ScrollPagesHorizontally(int32 count)
{
    return ScrollCellsHorizontally(int32(std::clamp<int64>(int64(count) * kPageCells, INT32_MIN, INT32_MAX)));
}

bool cHBWinGrid::ScrollTo(Axis& axis, int32 index)
{
    if (index == axis.mnFirstVisible)
        return true;
    if (axis.mnLimit > 0 || !IsFlagSet(axis.mnUnboundedFlag))
    {
        const int64 bound = IsFlagSet(axis.mnUnboundedFlag) ? axis.mnLimit : UsedEnd(axis);
        index = int32(std::min<int64>(index, bound - 1));
    }
    axis.mnFirstVisible = index;
    RequestRepaint();
    return true;
}

bool cHBWinGrid::ScrollToCell(int32 col, int32 row)
{
    ScrollToColumn(col);
    ScrollToRow(row);
    return true;
}

bool cHBWinGrid::MakeCellVisible(int32 col, int32 row)
{
    if (mbNeedsRecalc)
        RecalculateAll();
    if (!IsCellVisible(col, row))
    {
        ScrollCellsVertically(
            int32(std::clamp<int64>(int64(row) - mRowAxis.mnFirstVisible, INT32_MIN, INT32_MAX)));
        if (!IsCellVisible(col, row))
            ScrollCellsHorizontally(
                int32(std::clamp<int64>(int64(col) - mColumnAxis.mnFirstVisible, INT32_MIN, INT32_MAX)));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Selection

void cHBWinGrid::GetSelectionRules(int32& mode, int32& maxSelected)
{
    mode = mnSelectionMode;
    maxSelected = mnMaxSelected;
}

void cHBWinGrid::SetSelectionRules(int32 mode, int32 maxSelected)
{
    mnSelectionMode = mode;
    mnMaxSelected = maxSelected;
    mSelection.clear();
}

bool cHBWinGrid::GetSelection(int32& col, int32& row)
{
    if (mSelection.empty())
        return false;
    col = mSelection.front().column;
    row = mSelection.front().row;
    return true;
}

bool cHBWinGrid::GetSelection(CellCoordinates* out, int32& count)
{
    count = std::clamp(count, 0, int32(mSelection.size()));
    if (out)
        std::copy_n(mSelection.begin(), count, out);
    return true;
}

bool cHBWinGrid::EntryMatches(const CellCoordinates& entry, int32 col, int32 row) const
{
    if (mnSelectionMode == 0)
        return entry.column == col;
    if (mnSelectionMode == 1)
        return entry.row == row;
    return entry.column == col && entry.row == row;
}

bool cHBWinGrid::GetCellIsSelected(int32 col, int32 row)
{
    return std::any_of(mSelection.begin(), mSelection.end(),
                       [&](const CellCoordinates& entry) { return EntryMatches(entry, col, row); });
}

bool cHBWinGrid::AddCellToSelection(int32 col, int32 row, bool select)
{
    bool changed = false;
    if (select != GetCellIsSelected(col, row))
    {
        if (select && int64(mSelection.size()) < mnMaxSelected)
        {
            mSelection.push_back({col, row});
            changed = true;
        }
        else if (!select)
            changed = std::erase_if(mSelection, [&](const CellCoordinates& entry)
                                    { return EntryMatches(entry, col, row); }) > 0;
    }
    RequestRepaint();
    return changed;
}

bool cHBWinGrid::SetSelection(int32 col, int32 row)
{
    if (mnMaxSelected < 1 || (mSelection.size() == 1 && GetCellIsSelected(col, row)))
        return false;
    mSelection.assign(1, {col, row});
    RequestRepaint();
    return true;
}

bool cHBWinGrid::ClearSelection()
{
    if (mSelection.empty())
        return true;
    mSelection.clear();
    RequestRepaint();
    return true;
}

// ---------------------------------------------------------------------------
// Point test

int32 cHBWinGrid::HitColumnOrRow(Axis& axis, int32 position, int32 origin)
{
    const int64 end = int64(axis.mnFirstVisible) + int64(std::ceil(axis.mfVisible));
    for (const cHBWinGridSizeRuns::Placed& item : Runs(axis).Place(axis.mnFirstVisible, end, INT64_MAX))
        if (origin + item.offset + item.size > position)
            return int32(item.index);
    return 0;
}

bool cHBWinGrid::DoCursorHitTest(int32 x, int32 y, CursorHitTestResult& result, CellCoordinates& cell)
{
    cell = {0, 0};
    cJXRect grid, cells;
    GetGridArea(grid);
    GetCellArea(cells);
    auto inside = [x, y](const cJXRect& r)
    { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
    if (!inside(grid))
        result = kHitOutside;
    else if (inside(cells))
        result = kHitCell;
    else if (IsFlagSet(kColumnHeadings) && IsFlagSet(kRowHeadings))
    {
        const bool onColumns = y >= mGutters.top && y < mGutters.top + mnColumnHeadingHeight;
        const bool onRows = x >= mGutters.left && x < mGutters.left + mnRowHeadingWidth;
        result = onColumns && onRows
                     ? kHitCorner
                     : (onColumns ? kHitColumnHeading : (onRows ? kHitRowHeading : kHitNothing));
    }
    else
        result = kHitNothing;
    if (result == kHitCell || result == kHitColumnHeading || result == kHitRowHeading)
    {
        cell.column = result == kHitRowHeading ? 0 : HitColumnOrRow(mColumnAxis, x, cells.left);
        cell.row = result == kHitColumnHeading ? 0 : HitColumnOrRow(mRowAxis, y, cells.top);
    }
    return result != kHitNothing;
}

// ---------------------------------------------------------------------------
// Messages and keys

bool cHBWinGrid::DoMessage(cHBMessage& message)
{
    if (message.mType == cHBMessage::Command && message.CommandID() == kScrollBarChanged)
        for (Axis* axis : {&mColumnAxis, &mRowAxis})
            if (cIHBWinScrollbar* bar = ScrollBar(*axis);
                bar && message.mData2 == (axis->mbColumns ? kHorizontalScrollBarID : kVerticalScrollBarID))
                SetFirstVisible(*axis, bar->GetValue());
    return cHBWin::DoMessage(message);
}

bool cHBWinGrid::HBOnKeyDown(uint32 key, uint32 modifiers)
{
    if (!IsEnabled())
        return false;
    const bool horizontal = (modifiers & cHBMessage::kAlt) != 0;
    Axis& paged = horizontal ? mColumnAxis : mRowAxis;
    switch (key)
    {
    case kKeyEscape:
        SendMsg(GetNotificationTarget(), cHBMessage::KeyDown, kKeyEscape, modifiers, 0);
        break;
    case kKeyPageUp:
    case kKeyPageDown:
        ScrollCells(paged, (key == kKeyPageUp ? -1 : 1) * WholeVisible(paged));
        break;
    case kKeyEnd:
        for (Axis* axis : {&mColumnAxis, &mRowAxis})
        {
            const int64 last =
                !IsFlagSet(axis->mnUnboundedFlag)
                    ? UsedEnd(*axis) - 1
                    : (axis->mnLimit > 0 ? int64(axis->mnLimit) - 1 : int64(axis->mnFirstVisible));
            ScrollTo(*axis, int32(last));
        }
        break;
    case kKeyHome:
        ScrollToCell(0, 0);
        break;
    case kKeyLeft:
    case kKeyUp:
    case kKeyRight:
    case kKeyDown:
        HandleArrowKey(key, modifiers);
        break;
    case kKeyInsert:
        SetFlags(mnGridFlags ^ kInsertToggle);
        break;
    default:
        break;
    }
    Notify(kNoticeKey, key);
    return true;
}

bool cHBWinGrid::HBOnKeyUp(uint32 key, uint32 modifiers)
{
    if (key == kKeyEscape)
        SendMsg(GetNotificationTarget(), cHBMessage::KeyUp, kKeyEscape, modifiers, 0);
    return true;
}

// Moves the index one step; false (after the edge sound) when it cannot.
bool cHBWinGrid::StepCell(Axis& axis, int32& index, bool forward)
{
    if (!forward)
    {
        if (index <= 0)
        {
            PlaySoundA(kEdgeSound);
            return false;
        }
        --index;
        return true;
    }
    if (IsUnlimited(axis))
    {
        index = int32(std::min<int64>(int64(index) + 1, INT32_MAX));
        return true;
    }
    const int64 last = (IsFlagSet(axis.mnUnboundedFlag) ? int64(axis.mnLimit) : UsedEnd(axis)) - 1;
    if (index < last)
        ++index;
    else if (IsFlagSet(axis.mnUnboundedFlag))
    {
        PlaySoundA(kEdgeSound);
        return false;
    }
    return true;
}

bool cHBWinGrid::HandleArrowKey(uint32 key, uint32 modifiers)
{
    // With nothing selected the first arrow key selects the first cell.
    CellCoordinates cell{0, 0};
    if (!mSelection.empty())
    {
        cell = mSelection.front();
        const bool columns = key == kKeyLeft || key == kKeyRight;
        if (!StepCell(columns ? mColumnAxis : mRowAxis, columns ? cell.column : cell.row,
                      key == kKeyRight || key == kKeyDown))
            return false;
    }
    if (!(modifiers & cHBMessage::kShift))
        mSelection.clear();
    Notify(kNoticeCellChanged, uint64(&cell));
    AddCellToSelection(cell.column, cell.row, true);
    ScrollIntoView(key, cell);
    for (Axis* axis : {&mColumnAxis, &mRowAxis})
        if (ScrollBar(*axis))
            SetScrollBarValues(*axis);
    MarkForRecalc();
    RequestRepaint();
    return true;
}

void cHBWinGrid::ScrollIntoView(uint32 key, const CellCoordinates& cell)
{
    const bool columns = key == kKeyLeft || key == kKeyRight;
    Axis& axis = columns ? mColumnAxis : mRowAxis;
    const int32 index = columns ? cell.column : cell.row;
    if ((key == kKeyLeft || key == kKeyUp) && index < axis.mnFirstVisible)
        axis.mnFirstVisible = index;
    else if ((key == kKeyRight || key == kKeyDown) &&
             double(index) >= axis.mnFirstVisible + double(axis.mfVisible))
        axis.mnFirstVisible =
            int32(std::clamp<double>(double(index) - axis.mfVisible + 1, INT32_MIN, INT32_MAX));
}

// ---------------------------------------------------------------------------
// Mouse

bool cHBWinGrid::IsDropDownActive()
{
    return IsFlagSet(kDropDown) && HBAmCapturing();
}

void cHBWinGrid::SelectLine(Axis& axis, int32 index)
{
    ClearSelection();
    std::set<int32> used;
    ForEachUsedCellIn(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                      [&](int32 c, int32 r) { used.insert(axis.mbColumns ? r : c); });
    for (int32 other : used)
        AddCellToSelection(axis.mbColumns ? index : other, axis.mbColumns ? other : index, true);
}

void cHBWinGrid::SelectRectangleTo(const CellCoordinates& cell)
{
    if (mSelection.empty())
    {
        mSelection.push_back(cell);
        return;
    }
    const CellCoordinates anchor = mSelection.front();
    const int64 left = std::min(anchor.column, cell.column), right = std::max(anchor.column, cell.column);
    const int64 top = std::min(anchor.row, cell.row), bottom = std::max(anchor.row, cell.row);
    for (int64 row = top; row <= bottom && int64(mSelection.size()) < mnMaxSelected; ++row)
        for (int64 col = left; col <= right && int64(mSelection.size()) < mnMaxSelected; ++col)
            AddCellToSelection(int32(col), int32(row), true);
}

void cHBWinGrid::SelectOnPress(CursorHitTestResult result, const CellCoordinates& cell, uint32 modifiers)
{
    if (result == kHitColumnHeading)
        SelectLine(mColumnAxis, cell.column);
    else if (result == kHitRowHeading)
        SelectLine(mRowAxis, cell.row);
    if (result != kHitCell)
        return;
    switch (modifiers & kModifierKeys)
    {
    case 0:
        mSelection.clear();
        AddCellToSelection(cell.column, cell.row, true);
        break;
    case cHBMessage::kControl:
        AddCellToSelection(cell.column, cell.row, !GetCellIsSelected(cell.column, cell.row));
        break;
    case cHBMessage::kShift:
        SelectRectangleTo(cell);
        break;
    default:
        break;
    }
}

bool cHBWinGrid::HBOnMouseDownL(int32 x, int32 y, uint32 modifiers)
{
    if (IsDropDownActive())
        return DropDownMouse(cHBMessage::MouseDownL, x, y, modifiers);
    if (!IsEnabled())
        return false;
    const bool doubleClick =
        mClickTimer.IsTimerRunning() && mClickTimer.GetElapsedTime() <= uint32(kDoubleClickMilliseconds);
    if (doubleClick)
        mClickTimer.Reset();
    else
        mClickTimer.Restart();
    CursorHitTestResult result = kHitNothing;
    CellCoordinates cell;
    DoCursorHitTest(x, y, result, cell);
    SelectOnPress(result, cell, modifiers);
    const CellHit hit{result, cell.column, cell.row};
    if (hit == mLastClick)
    {
        if (doubleClick)
        {
            Notify(kNoticeDoubleClick, uint64(&mLastClick));
            return true;
        }
        Notify(kNoticeClick, uint64(&mLastClick));
        return true;
    }
    mLastClick = hit;
    Notify(kNoticeClick, uint64(&mLastClick));
    Notify(kNoticeCellChanged, uint64(&cell));
    RequestRepaint();
    return true;
}

bool cHBWinGrid::HBOnMouseUpL(int32 x, int32 y, uint32 modifiers)
{
    if (IsDropDownActive())
        return DropDownMouse(cHBMessage::MouseUpL, x, y, modifiers);
    return cHBWin::HBOnMouseUpL(x, y, modifiers);
}

bool cHBWinGrid::HBOnMouseMove(int32 x, int32 y, uint32 modifiers)
{
    if (IsDropDownActive())
        return DropDownMouse(cHBMessage::MouseMove, x, y, modifiers);
    CursorHitTestResult result = kHitNothing;
    CellCoordinates cell;
    if (DoCursorHitTest(x, y, result, cell))
    {
        CellHit hit{result, cell.column, cell.row};
        const bool counts = result == kHitCell || result == kHitColumnHeading || result == kHitRowHeading;
        if (counts && !(hit == mLastHover))
            Notify(kNoticeHover, uint64(&hit));
        mLastHover = hit;
    }
    return cHBWin::HBOnMouseMove(x, y, modifiers);
}

bool cHBWinGrid::HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta)
{
    ScrollCellsVertically(delta / kWheelStep);
    return cHBWin::HBOnMouseWheel(x, y, modifiers, delta);
}

bool cHBWinGrid::HBOnSetFocus(cIHBWin* lostFrom)
{
    if (IsFlagSet(kFocusRepaints))
        RequestRepaint();
    return cHBWin::HBOnSetFocus(lostFrom);
}

bool cHBWinGrid::HBOnKillFocus(cIHBWin* gainedBy)
{
    if (IsFlagSet(kFocusRepaints))
        RequestRepaint();
    return cHBWin::HBOnKillFocus(gainedBy);
}

// While the grid holds the capture as a drop-down list: presses outside
// tell the owner, its scroll bars get their points, the selection follows
// the mouse and a release reports the cell.
bool cHBWinGrid::DropDownMouse(uint32 type, int32 x, int32 y, uint32 modifiers)
{
    if (!IsPointInWindowWindowCoordinates(x, y))
    {
        if (type == cHBMessage::MouseDownL)
            Notify(kNoticePressOutside, 0);
        return true;
    }
    if (ForwardToScrollBar(type, x, y, modifiers))
        return true;
    CursorHitTestResult result = kHitNothing;
    CellCoordinates cell;
    if (type == cHBMessage::MouseMove)
    {
        DoCursorHitTest(x, y, result, cell);
        const CellHit hit{kHitCell, cell.column, cell.row};
        if (result == kHitCell && !(hit == mLastClick))
        {
            mSelection.clear();
            AddCellToSelection(cell.column, cell.row, true);
            mLastClick = hit;
        }
    }
    else if (type == cHBMessage::MouseUpL && DoCursorHitTest(x, y, result, cell))
    {
        mLastClick = {result, cell.column, cell.row};
        Notify(kNoticeClick, uint64(&mLastClick));
    }
    return true;
}

bool cHBWinGrid::ForwardToScrollBar(uint32 type, int32 x, int32 y, uint32 modifiers)
{
    for (cIHBWinScrollbar* bar : {static_cast<cIHBWinScrollbar*>(mpVerticalScrollBar),
                                  static_cast<cIHBWinScrollbar*>(mpHorizontalScrollBar)})
    {
        if (!bar)
            continue;
        cIHBWin* window = bar->AsIHBWin();
        const int32 barX = x - window->GetL(), barY = y - window->GetT();
        if (barX < 0 || barY < 0 || barX >= window->GetW() || barY >= window->GetH())
            continue;
        cJXAutoRefCount<cIHBWin> keep(window);
        cIHBWinMgr* manager = GetWindowManager();
        if (manager)
            manager->HBSetCapture(window);
        cHBMessage message = cHBMessage::Mouse(type, barX, barY, modifiers);
        window->DoMessage(message);
        if (manager)
            manager->HBSetCapture(this);
        return true;
    }
    return false;
}
