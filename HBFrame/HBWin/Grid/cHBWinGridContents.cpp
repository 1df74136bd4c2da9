/*
 * Stores, edits and rearranges the cells of a sparse grid. The records live in mCells, and each
 * owns its text, bitmap reference or child window reference. New content goes through
 * StoreContent, which makes room, releases what the cell held and writes the new value. Column and
 * row operations share one implementation driven by an Axis, and moving lines or closing gaps
 * comes down to CopyCell calls in an order that protects cells still to move. mCellWindows mirrors
 * the window cells, so code that adds, moves or frees one must keep map and record in step.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/TextEdit/cHBWinTextEdit.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string_view>

namespace
{
constexpr uint32 kWholeText = 0xFFFFFFFF;
// Passed as a count to FindCellText, this means up to and including the last possible index.
constexpr int32 kNoBound = INT32_MAX;

// A missing text is empty, whatever length comes with it.
uint32 TextLength(const char* text, uint32 length)
{
    if (!text)
        return 0;
    // A length of 0 also asks for measuring, so "abc" with 0 gives 3. A caller that wants an empty
    // text has to pass an empty string or null, not a zero length.
    return length == 0 || length == kWholeText ? uint32(std::strlen(text)) : length;
}

// Cells along one column (columns true: the line is a column and the index
// a row) or one row.
struct LinePosition
{
    bool column;
    int32 line;
    // MoveRun computes its indices in 64 bits and checks their range before calling, so the
    // narrowing here loses nothing.
    int32 Col(int64 index) const { return column ? line : int32(index); }
    int32 Row(int64 index) const { return column ? int32(index) : line; }
};

// The view borrows the buffer of the cell's string, so it is valid only while that content stays
// in place. The cell must be a kCellText one with content, since neither is checked here.
std::string_view TextOf(const cIHBWinGrid::CellData& cell)
{
    const auto* text = static_cast<const cJXString*>(cell.mpContent);
    return {text->Data(), text->Strlen()};
}
} // namespace

// ---------------------------------------------------------------------------
// Cell records

cIHBWinGrid::CellData* cHBWinGrid::FindCell(int32 col, int32 row)
{
    // The container yields the address of its slot, and the slot holds the pointer to the record.
    // Records are allocated separately, so a pointer returned here stays good when other cells are
    // inserted.
    CellData** cell = nullptr;
    return mCells.GetCellPtr(col, row, &cell) ? *cell : nullptr;
}

// The record repeats its own coordinates, which window cells later use for placement. Code that
// puts a record under another key must therefore update mnCol and mnRow too, as SortLine does. If
// the insertion fails, the record is freed here and the result is null.
cIHBWinGrid::CellData* cHBWinGrid::NewCell(int32 col, int32 row)
{
    auto* cell = new CellData;
    cell->mnCol = col;
    cell->mnRow = row;
    if (!mCells.InsertCell(col, row, cell, nullptr))
    {
        delete cell;
        return nullptr;
    }
    return cell;
}

cIHBWinGrid::CellData& cHBWinGrid::CellForWriting(int32 col, int32 row)
{
    CellData* cell = FindCell(col, row);
    return cell ? *cell : *NewCell(col, row);
}

// Gives up the content according to its type: a window or bitmap loses the cell's reference, a
// text is deleted. Format and extra data survive, so a cell that gets new content keeps its look.
// The cell ends as kCellEmpty, which makes a second call harmless.
void cHBWinGrid::DisposeContent(CellData& cell)
{
    switch (cell.mnType)
    {
    case kCellWindow:
        RemoveCellWindow(cell);
        break;
    case kCellBitmap:
        static_cast<cIHBBuffer*>(cell.mpContent)->Release();
        break;
    case kCellText:
        delete static_cast<cJXString*>(cell.mpContent);
        break;
    default:
        break;
    }
    cell.mpContent = nullptr;
    cell.mnType = kCellEmpty;
    cell.mnFlags = 0;
}

// Frees the whole record, so it must already be out of mCells. The font is let go through HoldFont
// while the format that stores its pointer still exists.
void cHBWinGrid::DisposeCell(CellData* cell)
{
    if (!cell)
        return;
    DisposeContent(*cell);
    if (cell->mpFormat)
        HoldFont(cell->mpFormat->mpFont, nullptr);
    delete cell->mpFormat;
    DisposeExtra(*cell);
    delete cell;
}

// The column (row) of kAppend is the next free one; false when there is no
// next one.
bool cHBWinGrid::ResolveAppend(int32& col, int32& row)
{
    // With both coordinates on kAppend, the cell goes below the last one in the last used column:
    // if column 3 is used down to row 7, the result is (3, 8). In an empty grid the -1 placeholder
    // is incremented to 0, giving (0, 0). The test against INT32_MAX comes before the increment,
    // which would otherwise overflow.
    int32 low = 0, high = 0, unused = 0;
    if (col == kAppend && row == kAppend)
    {
        const int32 last = mCells.GetMaxUsedCol(unused);
        col = last == tCells::kNone ? 0 : last;
        row = mCells.GetMinMaxUsedRowForCol(col, low, high) ? high : -1;
        return row != INT32_MAX && (++row, true);
    }
    if (col == kAppend)
    {
        col = mCells.GetMinMaxUsedColForRow(row, low, high) ? high : -1;
        return col != INT32_MAX && (++col, true);
    }
    if (row == kAppend)
    {
        row = mCells.GetMinMaxUsedRowForCol(col, low, high) ? high : -1;
        return row != INT32_MAX && (++row, true);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Contents

bool cHBWinGrid::StoreContent(int32 col, int32 row, int32 type, void* content, int32 shift, uint32 flags)
{
    // On success the cell takes over the caller's ownership of the content; on false the caller
    // still owns it and must release it. Making room comes before fetching the record, because
    // shifting may take the record at this position elsewhere.
    if (!MakeRoom(col, row, 1, shift == 0 ? kShiftNone : shift))
        return false;
    CellData& cell = CellForWriting(col, row);
    DisposeContent(cell);
    // These fields are written after DisposeContent, which resets them, and before AddCellWindow,
    // which reads the window and the fit flags from the cell.
    cell.mnType = type;
    cell.mpContent = content;
    cell.mnFlags = flags;
    if (type == kCellWindow)
        AddCellWindow(cell);
    DropCachedSizes(mRowAxis, row, 1);
    MarkForRecalc();
    RequestRepaint();
    return true;
}

// An editable text lives in a text edit window placed in the cell, a plain one in a string the
// cell owns. Switching between the two clears the cell first, and that drops its format as well;
// replacing one plain text by another keeps the format.
bool cHBWinGrid::SetCellTextValue(int32 col, int32 row, const char* text, uint32 length, int32 shift,
                                  bool editable)
{
    length = TextLength(text, length);
    cIHBWin* window = nullptr;
    if (editable)
    {
        // A text edit already in the cell is reused and just gets the new text. GetCellWindow
        // leaves window null unless the cell holds one, so a non-null window past this test is of
        // some other kind and has to go before the editor is set.
        cJXAutoRefCount<cIHBWinTextEdit> editor;
        if (GetCellWindow(col, row, window) &&
            window->QueryInterface(cIHBWinTextEdit::kIID, editor.AsPPVoidParam()) && editor)
            return editor->SetText(text ? text : "", length, false);
        if (window)
            ClearCell(col, row);
        cJXAutoRefCount<cHBWinTextEdit> made(new cHBWinTextEdit(cIHBWinTextEdit::kCreationFlags));
        made->SetText(text ? text : "", length, false);
        SetCellWindow(col, row, made->AsIHBWin(), true, true, kShiftNone);
        return true;
    }
    if (GetCellWindow(col, row, window))
        ClearCell(col, row);
    if (!ResolveAppend(col, row))
        return false;
    // A null text or a position out of bounds clears the cell and reports true, because ClearCell
    // does. The bitmap and window setters return false for a position out of bounds.
    if (!IsCellWithinBounds(col, row) || !text)
        return ClearCell(col, row);
    auto* stored = new cJXString;
    stored->FromChar(text, length);
    if (!StoreContent(col, row, kCellText, stored, shift, 0))
    {
        delete stored;
        return false;
    }
    mMostRecentCell = {col, row};
    return true;
}

bool cHBWinGrid::GetCellTextValue(int32 col, int32 row, cIHBString& text)
{
    const CellData* cell = FindCell(col, row);
    if (cell && cell->mnType == kCellText)
    {
        text.Copy(*static_cast<const cJXString*>(cell->mpContent));
        return true;
    }
    // An editable cell keeps its text in the editor, not in the record, so the editor is asked.
    // Callers can thus read both kinds of text cell the same way.
    cJXAutoRefCount<cIHBWinTextEdit> editor;
    cIHBWin* window = nullptr;
    if (GetCellWindow(col, row, window) &&
        window->QueryInterface(cIHBWinTextEdit::kIID, editor.AsPPVoidParam()) && editor)
        return editor->GetText(text);
    return false;
}

bool cHBWinGrid::SetCellBitmap(int32 col, int32 row, cIHBBuffer* bitmap, int32 shift)
{
    if (!ResolveAppend(col, row))
        return false;
    if (!IsCellWithinBounds(col, row))
    {
        ClearCell(col, row);
        return false;
    }
    if (!bitmap)
        return ClearCell(col, row);
    // The new reference is taken before StoreContent releases the old content. Setting the bitmap
    // that the cell already holds therefore cannot destroy it in between.
    bitmap->AddRef();
    if (!StoreContent(col, row, kCellBitmap, bitmap, shift, 0))
    {
        bitmap->Release();
        return false;
    }
    mMostRecentCell = {col, row};
    return true;
}

// The pointer is lent: no reference is added, so a caller that keeps it beyond the cell's life
// must add its own. On false the output is left untouched.
bool cHBWinGrid::GetCellBitmap(int32 col, int32 row, cIHBBuffer*& bitmap)
{
    const CellData* cell = FindCell(col, row);
    if (!cell || cell->mnType != kCellBitmap)
        return false;
    bitmap = static_cast<cIHBBuffer*>(cell->mpContent);
    return true;
}

bool cHBWinGrid::GetCellWindow(int32 col, int32 row, cIHBWin*& window)
{
    const CellData* cell = FindCell(col, row);
    if (!cell || cell->mnType != kCellWindow)
        return false;
    window = static_cast<cIHBWin*>(cell->mpContent);
    return true;
}

bool cHBWinGrid::SetCellWindow(int32 col, int32 row, cIHBWin* window, bool fitWidth, bool fitHeight,
                               int32 shift)
{
    // mCellWindows has one position per window, so a window may sit in one cell only. Setting it
    // again is refused, even for the cell that already holds it.
    if (window && IsWindowACellWindow(window, 0, nullptr, nullptr))
        return false;
    if (!ResolveAppend(col, row))
        return false;
    if (!IsCellWithinBounds(col, row))
    {
        ClearCell(col, row);
        return false;
    }
    if (!window)
        return ClearCell(col, row);
    window->AddRef();
    // Bit 1 of the flags stands for fitting the width and bit 2 for fitting the height;
    // PlaceCellWindow tests the same bits. Both together give 3.
    if (!StoreContent(col, row, kCellWindow, window, shift, (fitWidth ? 1u : 0u) | (fitHeight ? 2u : 0u)))
    {
        window->Release();
        return false;
    }
    mMostRecentCell = {col, row};
    return true;
}

// A non-null window is looked up by pointer and the id is ignored; with a null window the first
// held one with that id is reported. Either output pointer may be null.
bool cHBWinGrid::IsWindowACellWindow(cIHBWin* window, uint32 id, int32* col, int32* row)
{
    for (const auto& [held, at] : mCellWindows)
        if (window ? held == window : held->GetID() == id)
        {
            if (col)
                *col = at.column;
            if (row)
                *row = at.row;
            return true;
        }
    return false;
}

// True means that a record exists, not that it has content: a record emptied by DisposeContent
// still reports kCellEmpty.
bool cHBWinGrid::GetCellType(int32 col, int32 row, int32& type)
{
    const CellData* cell = FindCell(col, row);
    if (cell)
        type = cell->mnType;
    return cell != nullptr;
}

bool cHBWinGrid::GetMostRecentlyAddedCell(int32& col, int32& row)
{
    // Both outputs are written even when the result is false; a column of -1 stands for no cell.
    col = mMostRecentCell.column;
    row = mMostRecentCell.row;
    return col != -1;
}

// ---------------------------------------------------------------------------
// Window cells

void cHBWinGrid::AddCellWindow(CellData& cell)
{
    auto* window = static_cast<cIHBWin*>(cell.mpContent);
    window->SetFlag(Raisable, false);
    ChildAdd(window);
    ChildToBack(window);
    // This entry is what lets RemoveCellWindow find the window and release the cell's reference
    // later.
    mCellWindows[window] = {cell.mnCol, cell.mnRow};
    PlaceCellWindow(cell, true);
}

void cHBWinGrid::RemoveCellWindow(CellData& cell)
{
    auto* window = static_cast<cIHBWin*>(cell.mpContent);
    auto at = mCellWindows.find(window);
    if (at == mCellWindows.end())
        return;
    // The entry goes first, so the window no longer counts as a cell window while it is being
    // taken out of the children. The release comes last because the calls before it still use the
    // window.
    mCellWindows.erase(at);
    if (ChildExists(window))
        ChildRemove(window);
    window->Release();
}

// Does nothing until the grid is initialized. A window outside the visible cells is hidden instead
// of moved, so windows must be placed again whenever the visible range changes.
void cHBWinGrid::PlaceCellWindow(const CellData& cell, bool newlyAdded)
{
    if (!GetFlag(Initialized))
        return;
    auto* window = static_cast<cIHBWin*>(cell.mpContent);
    cJXRect visible;
    GetCellVisibleRange(visible);
    if (cell.mnCol < visible.left || cell.mnCol > visible.right || cell.mnRow < visible.top ||
        cell.mnRow > visible.bottom)
    {
        window->HideWindow();
        return;
    }
    cJXRect rect;
    GetCellRect(cell.mnCol, cell.mnRow, rect);
    // The gutters shrink the cell on all four sides: left 10 and right 110 with gutters of 2 and 3
    // become 12 and 107.
    rect = {rect.left + mCellGutters.left, rect.top + mCellGutters.top, rect.right - mCellGutters.right,
            rect.bottom - mCellGutters.bottom};
    window->ShowWindow();
    window->HBWinMoveTo(rect.left, rect.top);
    if (cell.mnFlags & 1)
        window->SetW(rect.Width());
    if (cell.mnFlags & 2)
        window->SetH(rect.Height());
    // A newly added window is given the whole inner rectangle once, whatever its fit flags; later
    // placements change only the dimensions whose flag is set.
    if (newlyAdded)
        window->SetArea(rect);
}

void cHBWinGrid::PlaceAllCellWindows()
{
    for (const auto& [window, at] : mCellWindows)
        if (const CellData* cell = FindCell(at.column, at.row); cell && cell->mpContent == window)
            PlaceCellWindow(*cell, false);
}

bool cHBWinGrid::ResizeColumnToFitCellWindows(int32 first, int32 count)
{
    // The widest window of each column is found first, so each size entry is compared once with
    // the final value. The sum is taken in 64 bits because first plus count can exceed int32.
    std::map<int32, int32> widest;
    for (const auto& [window, at] : mCellWindows)
        if (at.column >= first && int64(at.column) < int64(first) + count)
            widest[at.column] = std::max(widest[at.column], window->GetW());
    bool changed = false;
    for (const auto& [col, width] : widest)
    {
        CellFormatExtra& entry = FormatEntry(mColumnAxis, col);
        // Columns only grow here, except that -1 marks a size not cached yet and is replaced by
        // any width. The entry is 16 bits wide, so a width of 40000 is stored as 32767.
        if (entry.mnCachedSize == -1 || width > entry.mnCachedSize)
        {
            entry.mnCachedSize = int16(std::min<int32>(width, INT16_MAX));
            changed = true;
        }
    }
    if (changed)
    {
        // Starting at INT32_MIN with a count of 4294967296 covers every possible row index, so no
        // row keeps a cached height from before the columns changed.
        DropCachedSizes(mRowAxis, INT32_MIN, int64(UINT32_MAX) + 1);
        MarkForRecalc();
        RequestRepaint();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Clearing

bool cHBWinGrid::ClearCell(int32 col, int32 row)
{
    // The cell leaves the selection as well, and the result is true even if there was no cell.
    // Loops over many cells use ClearCellKeepingSelection instead and repaint once at the end.
    AddCellToSelection(col, row, false);
    ClearCellKeepingSelection(col, row);
    RequestRepaint();
    return true;
}

bool cHBWinGrid::ClearCellKeepingSelection(int32 col, int32 row)
{
    CellData* cell = nullptr;
    if (!mCells.RemoveCell(col, row, &cell))
        return false;
    // RemoveCell has taken the record out of the container, so no lookup can reach it while its
    // content is being freed.
    DisposeCell(cell);
    DropCachedSizes(mRowAxis, row, 1);
    MarkForRecalc();
    return true;
}

void cHBWinGrid::ForEachUsedCellIn(int64 minCol, int64 maxCol, int64 minRow, int64 maxRow,
                                   const std::function<void(int32, int32)>& visit)
{
    // The bounds arrive in 64 bits so that callers can pass first + count - 1 unchecked:
    // 2147483640 with a count of 100 gives 2147483739 and is cut to INT32_MAX.
    minCol = std::max<int64>(minCol, INT32_MIN);
    minRow = std::max<int64>(minRow, INT32_MIN);
    maxCol = std::min<int64>(maxCol, INT32_MAX);
    maxRow = std::min<int64>(maxRow, INT32_MAX);
    const int32 count =
        mCells.GetCellCountForRange(int32(minCol), int32(maxCol), int32(minRow), int32(maxRow));
    // The coordinates are copied before the first visit, so the callback may remove, move or
    // insert cells without disturbing the walk. It also means that a visited cell may be gone by
    // then if an earlier visit removed it.
    std::vector<tCells::UserCell> cells(size_t(std::max(count, 0)));
    mCells.GetCellRange(int32(minCol), int32(maxCol), int32(minRow), int32(maxRow), cells.data());
    for (const tCells::UserCell& cell : cells)
        visit(cell.mnCol, cell.mnRow);
}

bool cHBWinGrid::ClearCellRect(int32 col, int32 row, int32 cols, int32 rows)
{
    if (cols <= 0 || rows <= 0)
        return true;
    cJXRect used;
    if (!GetCellUsedRange(used))
        return true;
    // Clipping to the used range bounds the work, however large the rectangle is. The right edge
    // is inclusive: column 2 with 3 columns ends at 4.
    const int64 left = std::max<int64>(col, used.left),
                right = std::min<int64>(int64(col) + cols - 1, used.right);
    const int64 top = std::max<int64>(row, used.top),
                bottom = std::min<int64>(int64(row) + rows - 1, used.bottom);
    if (left > right || top > bottom)
        return true;
    std::erase_if(mSelection,
                  [&](const CellCoordinates& entry)
                  {
                      const bool colIn = entry.column >= left && entry.column <= right;
                      const bool rowIn = entry.row >= top && entry.row <= bottom;
                      // In selection mode 0 an entry counts by its column alone and in mode 1 by
                      // its row alone, so touching part of such a line deselects it. In other
                      // modes both coordinates must lie inside.
                      return mnSelectionMode == 0 ? colIn : (mnSelectionMode == 1 ? rowIn : colIn && rowIn);
                  });
    ForEachUsedCellIn(left, right, top, bottom,
                      [this](int32 c, int32 r) { ClearCellKeepingSelection(c, r); });
    RequestRepaint();
    return true;
}

bool cHBWinGrid::ClearAllCells()
{
    ForEachUsedCellIn(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                      [this](int32 c, int32 r) { ClearCellKeepingSelection(c, r); });
    mSelection.clear();
    RequestRepaint();
    return true;
}

// ---------------------------------------------------------------------------
// Making room, copying and moving

// Moves the cells of the line whose index lies in [from, to] by `by`, in an
// order that never overwrites a cell still to move. Cells landing before 0
// or at or past the limit are deleted.
void cHBWinGrid::MoveRun(bool columns, int32 line, int64 from, int64 to, int64 by, int64 limit)
{
    // Here columns means that the index is a column, so the fixed line is a row; LinePosition has
    // it the other way round, hence the negation.
    const LinePosition at{!columns, line};
    std::vector<int32> indices;
    ForEachUsedCellIn(columns ? from : line, columns ? to : line, columns ? line : from, columns ? line : to,
                      [&](int32 c, int32 r) { indices.push_back(columns ? c : r); });
    // Moving indices 3 and 4 by +1 has to take 4 to 5 before 3 to 4, or the cell at 4 would be
    // overwritten. A move towards the front needs the ascending order, which the walk is relied on
    // to deliver.
    if (by > 0)
        std::reverse(indices.begin(), indices.end());
    for (int32 index : indices)
    {
        const int64 target = index + by;
        if (target < 0 || (limit > 0 && target >= limit) || target > INT32_MAX)
            ClearCellKeepingSelection(at.Col(index), at.Row(index));
        else
            CopyCell(at.Col(index), at.Row(index), at.Col(target), at.Row(target), true);
    }
}

bool cHBWinGrid::MakeRoom(int32 col, int32 row, int32 count, int32 mode)
{
    // The range test relies on kShiftNone being the lowest mode and kShiftDown the highest.
    // StoreContent turns a shift of 0 into kShiftNone before it calls.
    if (mode < kShiftNone || mode > kShiftDown)
        return false;
    if (mode == kShiftNone)
    {
        // Without a shift, room is made by emptying the cell in place; its record and format stay.
        if (count > 0)
            if (CellData* cell = FindCell(col, row))
                DisposeContent(*cell);
        return true;
    }
    if (count == 0)
        return true;
    const bool columns = mode == kShiftLeft || mode == kShiftRight;
    const bool backwards = mode == kShiftLeft || mode == kShiftUp;
    const int32 line = columns ? row : col;
    const int64 index = columns ? col : row;
    const int64 limit = columns ? mColumnAxis.mnLimit : mRowAxis.mnLimit;
    // A positive count opens a gap of that size at the index, a negative one closes it. Negating
    // in 64 bits keeps even INT32_MIN representable.
    const int64 size = count > 0 ? count : -int64(count);
    int32 low = 0, high = 0;
    const bool used = columns ? mCells.GetMinMaxUsedColForRow(row, low, high)
                              : mCells.GetMinMaxUsedRowForCol(col, low, high);
    if (!used)
        return true;
    // With index 5 and size 2, opening a gap backwards moves low..6 by -2 and opening it forwards
    // moves 5..high by +2. Closing it moves 7..high by -2 or low..4 by +2. Backward moves pass no
    // limit, since cells can only drop off below 0.
    if (backwards && count > 0)
        MoveRun(columns, line, low, index + size - 1, -size, 0);
    else if (backwards)
        MoveRun(columns, line, index + size, high, -size, 0);
    else if (count > 0)
        MoveRun(columns, line, index, high, size, limit);
    else
        MoveRun(columns, line, low, index - 1, size, limit);
    if (columns)
        DropCachedSizes(mColumnAxis, std::min<int64>(low, index) - size, int64(high) - low + 2 * size + 1);
    else
        DropCachedSizes(mRowAxis, std::min<int64>(low, index) - size, int64(high) - low + 2 * size + 1);
    MarkForRecalc();
    return true;
}

void cHBWinGrid::CopyCellContents(CellData& target, const CellData& source)
{
    // The target is stripped before the source is read, so the two must be different cells;
    // CopyCell returns early when the coordinates match. Its move branch passes an empty source
    // just to get this stripping.
    DisposeContent(target);
    if (target.mpFormat)
        HoldFont(target.mpFormat->mpFont, nullptr);
    delete target.mpFormat;
    target.mpFormat = nullptr;
    DisposeExtra(target);
    // A window can belong to one cell only, so copying a window cell leaves the target empty.
    if (source.mnType == kCellWindow)
        return;
    target.mnType = source.mnType;
    target.mnFlags = source.mnFlags;
    // A bitmap is shared by taking another reference, while a text is duplicated, so each cell can
    // dispose of its content on its own.
    if (source.mnType == kCellBitmap)
        static_cast<cIHBBuffer*>(source.mpContent)->AddRef();
    target.mpContent = source.mnType == kCellText
                           ? new cJXString(*static_cast<const cJXString*>(source.mpContent))
                           : source.mpContent;
    if (source.mpFormat)
    {
        target.mpFormat = new CellFormat(*source.mpFormat);
        // The copied struct carries the source's font pointer without a hold of its own. It is
        // cleared first so that HoldFont does not take it for a font this format already holds.
        target.mpFormat->mpFont = nullptr;
        HoldFont(target.mpFormat->mpFont, source.mpFormat->mpFont);
    }
}

bool cHBWinGrid::CopyCell(int32 srcCol, int32 srcRow, int32 dstCol, int32 dstRow, bool move)
{
    if (!IsCellWithinBounds(srcCol, srcRow))
        return false;
    if (srcCol == dstCol && srcRow == dstRow)
        return true;
    if (!IsCellWithinBounds(dstCol, dstRow))
    {
        // A cell moved out of the grid is lost, while one merely copied there changes nothing.
        if (move)
            ClearCell(srcCol, srcRow);
        return true;
    }
    CellData* source = nullptr;
    // An empty source makes the target empty too; CopyLine depends on this to clear target cells
    // that have no counterpart. A move takes the record out of the container here, so the pointer
    // is then owned by this method.
    if (!(move ? mCells.RemoveCell(srcCol, srcRow, &source) : (source = FindCell(srcCol, srcRow)) != nullptr))
        return ClearCell(dstCol, dstRow);
    CellData& target = CellForWriting(dstCol, dstRow);
    if (!move)
    {
        CopyCellContents(target, *source);
        return true;
    }
    CopyCellContents(target, CellData{});
    // The target was just stripped, so after the swaps the old record holds nothing and deleting
    // it frees only the shell. The coordinates are not swapped, because the target record already
    // has the right ones.
    std::swap(target.mnType, source->mnType);
    std::swap(target.mpContent, source->mpContent);
    std::swap(target.mpFormat, source->mpFormat);
    std::swap(target.mpExtra, source->mpExtra);
    std::swap(target.mbExtraIsObject, source->mbExtraIsObject);
    std::swap(target.mnFlags, source->mnFlags);
    if (target.mnType == kCellWindow)
        mCellWindows[static_cast<cIHBWin*>(target.mpContent)] = {dstCol, dstRow};
    delete source;
    return true;
}

bool cHBWinGrid::CopyColumns(int32 from, int32 to, int32 count, bool move)
{
    return CopyLines(mColumnAxis, from, to, count, move);
}

bool cHBWinGrid::CopyRows(int32 from, int32 to, int32 count, bool move)
{
    return CopyLines(mRowAxis, from, to, count, move);
}

bool cHBWinGrid::CopyLines(Axis& axis, int32 from, int32 to, int32 count, bool move)
{
    if (from == to || count <= 0)
        return true;
    const bool descending = from < to && int64(to) < int64(from) + count;
    // A line that holds nothing copies nothing: only the used ones are
    // walked, so the count costs no more than what the grid holds.
    const std::set<int32> lines = UsedLines(axis, from, int64(from) + count - 1);
    const auto copy = [&](int32 line)
    {
        const int64 target = int64(to) + (int64(line) - from);
        if (target <= INT32_MAX)
            CopyLine(axis, line, int32(target), move);
    };
    if (descending)
        std::for_each(lines.rbegin(), lines.rend(), copy);
    else
        std::for_each(lines.begin(), lines.end(), copy);
    MarkForRecalc();
    return true;
}

std::set<int32> cHBWinGrid::UsedLines(const Axis& axis, int32 first, int64 last)
{
    const bool columns = axis.mbColumns;
    std::set<int32> lines;
    ForEachUsedCellIn(columns ? first : INT32_MIN, columns ? last : INT32_MAX, columns ? INT32_MIN : first,
                      columns ? INT32_MAX : last, [&](int32 c, int32 r) { lines.insert(columns ? c : r); });
    const auto addKeys = [&](const auto& keyed)
    {
        for (auto at = keyed.lower_bound(first); at != keyed.end() && at->first <= last; ++at)
            lines.insert(at->first);
    };
    // A line with no cells but with extra data or a heading still counts as used, so CopyLine
    // carries those along.
    addKeys(axis.mExtraData);
    addKeys(axis.mHeadings);
    return lines;
}

// Copies one column (row) over the span of its used cells; target cells in
// that span where the source has none are cleared.
void cHBWinGrid::CopyLine(Axis& axis, int32 from, int32 to, bool move)
{
    const bool columns = axis.mbColumns;
    int32 low = 0, high = 0;
    const bool used = columns ? mCells.GetMinMaxUsedRowForCol(from, low, high)
                              : mCells.GetMinMaxUsedColForRow(from, low, high);
    if (used)
    {
        // Indices are gathered from both lines: with cells at 1 and 3 in the source and at 2 in
        // the target, the set is 1, 2, 3, and CopyCell clears the target's 2.
        std::set<int32> indices;
        for (int32 line : {from, to})
            ForEachUsedCellIn(columns ? line : low, columns ? line : high, columns ? low : line,
                              columns ? high : line,
                              [&](int32 c, int32 r) { indices.insert(columns ? r : c); });
        DropCachedSizes(OtherAxis(axis), low, int64(high) - low + 1);
        const LinePosition source{columns, from}, target{columns, to};
        for (int32 index : indices)
            CopyCell(source.Col(index), source.Row(index), target.Col(index), target.Row(index), move);
    }
    if (auto at = axis.mExtraData.find(from); at != axis.mExtraData.end())
    {
        axis.mExtraData[to] = at->second;
        // CopyLines has ruled out equal lines; otherwise this would erase the entry just written.
        if (move)
            axis.mExtraData.erase(from);
    }
    if (auto at = axis.mHeadings.find(from); at != axis.mHeadings.end())
    {
        axis.mHeadings[to] = at->second;
        if (move)
            axis.mHeadings.erase(from);
    }
}

// ---------------------------------------------------------------------------
// Deleting

bool cHBWinGrid::DeleteColumns(int32 first, int32 count, int32 mode)
{
    return DeleteLines(mColumnAxis, first, count, mode);
}

bool cHBWinGrid::DeleteRows(int32 first, int32 count, int32 mode)
{
    return DeleteLines(mRowAxis, first, count, mode);
}

bool cHBWinGrid::DeleteLines(Axis& axis, int32 first, int32 count, int32 mode)
{
    if (count < 0)
        return false;
    if (count == 0)
        return true;
    const bool columns = axis.mbColumns;
    const int32 toFront = columns ? kShiftLeft : kShiftUp;
    const int32 toBack = columns ? kShiftRight : kShiftDown;
    // Mode 0 closes the gap towards the front, as the explicit front mode does. A mode that fits
    // neither direction of this axis leaves the cleared lines in place.
    const int32 shift = mode == 0 || mode == toFront ? toFront : (mode == toBack ? toBack : kShiftNone);
    const int64 last = int64(first) + count - 1;
    ForEachUsedCellIn(columns ? first : INT32_MIN, columns ? last : INT32_MAX, columns ? INT32_MIN : first,
                      columns ? INT32_MAX : last,
                      [this](int32 c, int32 r) { ClearCellKeepingSelection(c, r); });
    if (shift == kShiftNone)
        DropCachedSizes(axis, first, 1);
    else
    {
        DropCachedSizes(axis, shift == toFront ? INT32_MIN : 0,
                        shift == toFront ? int64(UINT32_MAX) + 1 : int64(first) + 1);
        // MakeRoom works along a single line, so the gap is closed separately in each crossing
        // line that still has cells. They are gathered beforehand because the moves change mCells.
        std::set<int32> lines;
        ForEachUsedCellIn(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                          [&](int32 c, int32 r) { lines.insert(columns ? r : c); });
        for (int32 line : lines)
            MakeRoom(columns ? first : line, columns ? line : first, -count, shift);
    }
    MarkForRecalc();
    RequestRepaint();
    return true;
}

// ---------------------------------------------------------------------------
// Sorting and finding

// Cells of different types order by type, so that every pair compares one
// way and the sort's order is a strict weak one; texts then by their bytes.
int cHBWinGrid::DefaultSortFunction(const CellData* a, const CellData* b)
{
    if (!a || !b)
        return int(a != nullptr) - int(b != nullptr);
    if (a->mnType != b->mnType)
        return a->mnType < b->mnType ? -1 : 1;
    if (a->mnType != kCellText)
        return 0;
    if (!a->mpContent || !b->mpContent)
        return int(a->mpContent != nullptr) - int(b->mpContent != nullptr);
    const std::string_view left = TextOf(*a), right = TextOf(*b);
    // Only ASCII capitals are folded, so "Abc" and "abc" compare equal. The later cast to uint8
    // puts bytes above 127 after ASCII whether or not char is signed.
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (size_t at = 0; at < left.size() && at < right.size(); ++at)
        if (fold(left[at]) != fold(right[at]))
            return int(uint8(fold(left[at]))) - int(uint8(fold(right[at])));
    // When one text is the beginning of the other, the shorter comes first: "ab" before "abc".
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

bool cHBWinGrid::SortColumn(int32 col, int32 direction, bool allColumns, tSortCompare compare)
{
    return SortLine(mColumnAxis, col, direction, allColumns, compare);
}

bool cHBWinGrid::SortRow(int32 row, int32 direction, bool allRows, tSortCompare compare)
{
    return SortLine(mRowAxis, row, direction, allRows, compare);
}

// Sorts the cells of one column (row) and moves the other cells of their
// rows (columns) along: the sorted ones take indices 0 up, the rest follow.
bool cHBWinGrid::SortLine(Axis& axis, int32 line, int32 direction, bool all, tSortCompare compare)
{
    const bool columns = axis.mbColumns;
    const LinePosition key{columns, line};
    cJXRect before;
    const bool hadCells = GetCellUsedRange(before);
    std::vector<std::pair<int32, const CellData*>> keys;
    ForEachUsedCellIn(key.Col(INT32_MIN), key.Col(INT32_MAX), key.Row(INT32_MIN), key.Row(INT32_MAX),
                      [&](int32 c, int32 r) { keys.emplace_back(columns ? r : c, FindCell(c, r)); });
    tSortCompare order = compare ? compare : &DefaultSortFunction;
    // Descending order swaps the test instead of reversing the result, so equal cells keep their
    // present order in both directions. A custom compare function must be consistent, as
    // std::stable_sort requires.
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const auto& a, const auto& b)
                     {
                         const int result = order(a.second, b.second);
                         return direction == 0 ? result < 0 : result > 0;
                     });
    // Maps each old index to its sorted place: if rows 2, 5 and 9 sort as 9, 2, 5, then 9 becomes
    // 0, 2 becomes 1 and 5 becomes 2. An index missing from the map is numbered from the key count
    // up, here from 3, so it cannot collide with a sorted one.
    std::map<int32, int32> newIndex;
    for (size_t at = 0; at < keys.size(); ++at)
        newIndex[keys[at].first] = int32(at);
    auto renumber = [&](int32 old, int64& next)
    { return newIndex.count(old) ? newIndex[old] : int32(next++); };

    std::set<int32> lines;
    if (all)
        ForEachUsedCellIn(INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX,
                          [&](int32 c, int32 r) { lines.insert(columns ? c : r); });
    else
        lines.insert(line);
    for (int32 each : lines)
    {
        const LinePosition at{columns, each};
        std::vector<std::pair<int32, CellData*>> taken;
        ForEachUsedCellIn(at.Col(INT32_MIN), at.Col(INT32_MAX), at.Row(INT32_MIN), at.Row(INT32_MAX),
                          [&](int32 c, int32 r) { taken.emplace_back(columns ? r : c, nullptr); });
        // The whole line is taken out before anything goes back, since a cell's new index may
        // still be occupied by another cell of the line. The records are reused, so content and
        // format move without copying.
        for (auto& [index, cell] : taken)
            mCells.RemoveCell(at.Col(index), at.Row(index), &cell);
        int64 next = int64(keys.size());
        for (auto& [index, cell] : taken)
        {
            const int32 moved = renumber(index, next);
            cell->mnCol = at.Col(moved);
            cell->mnRow = at.Row(moved);
            mCells.InsertCell(cell->mnCol, cell->mnRow, cell, nullptr);
            if (cell->mnType == kCellWindow)
                mCellWindows[static_cast<cIHBWin*>(cell->mpContent)] = {cell->mnCol, cell->mnRow};
        }
    }
    int64 next = int64(keys.size());
    for (CellCoordinates& entry : mSelection)
        if (lines.count(columns ? entry.column : entry.row))
            (columns ? entry.row : entry.column) = renumber(columns ? entry.row : entry.column, next);

    cJXRect after;
    const bool hasCells = GetCellUsedRange(after);
    if (hadCells || hasCells)
    {
        // Rows used before or after the sort are covered together: 2 to 9 before and 0 to 5 after
        // drop the sizes of rows 0 to 9. If one range is missing, the other stands in for it.
        const int64 top = std::min(hadCells ? before.top : after.top, hasCells ? after.top : before.top);
        const int64 bottom =
            std::max(hadCells ? before.bottom : after.bottom, hasCells ? after.bottom : before.bottom);
        DropCachedSizes(mRowAxis, top, bottom - top + 1);
    }
    MarkForRecalc();
    RequestRepaint();
    return true;
}

bool cHBWinGrid::FindCellText(const char* text, uint32 length, int32 firstCol, int32 colCount, int32 firstRow,
                              int32 rowCount, int32& col, int32& row, bool whole)
{
    if (!text)
        return false;
    const std::string_view wanted(text, TextLength(text, length));
    // The end is exclusive, so no bound becomes INT32_MAX + 1, which only 64 bits can hold, and
    // the last index stays included.
    const int64 endCol = colCount == kNoBound ? int64(INT32_MAX) + 1 : int64(firstCol) + colCount;
    const int64 endRow = rowCount == kNoBound ? int64(INT32_MAX) + 1 : int64(firstRow) + rowCount;
    for (auto at = mCells.begin(); at != mCells.end(); ++at)
    {
        const CellData& cell = *at->mValue;
        // Texts in editor windows are not searched, because those cells are of the window type.
        if (cell.mnType != kCellText || at.Col() < firstCol || at.Col() >= endCol || at.Row() < firstRow ||
            at.Row() >= endRow)
            continue;
        const std::string_view seen = TextOf(cell);
        // The comparison is by exact bytes, unlike the default sort. For a whole match, being
        // found at equal length means being identical. An empty search text is found in any text
        // cell, or with whole set only in empty ones.
        if (seen.find(wanted) != std::string_view::npos && (!whole || seen.size() == wanted.size()))
        {
            col = at.Col();
            row = at.Row();
            return true;
        }
    }
    return false;
}
