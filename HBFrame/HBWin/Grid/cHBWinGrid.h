/*
 * Declares a window control that shows cells from a sparse matrix under optional headings. Columns
 * and rows are two instances of one Axis struct, and most paired public methods pass theirs to a
 * shared private method, so a rule changed there changes for both. Mutators record state and call
 * MarkForRecalc or RequestRepaint; RecalculateAll later derives visible counts, scroll bars and
 * cell window positions from it. Cells, format fonts and extra objects are raw pointers that the
 * class frees or releases by hand, while bars, images and the owner-draw target sit in counted
 * holders.
 */
#pragma once
#include "HBFrame/HBWin/Grid/cHBWinGridSizeRuns.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cHBWin.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Memory/cJXSparseMatrix.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

// Only named here; the constructor, destructor and Shutdown, which handle the counted scroll bar
// pointers, sit in a source file that includes the full type.
class cIHBWinScrollbar;
class cHBWinSurface;

// The grid control (see cIHBWinGrid). Layout is lazy: changes mark it as
// needed and the next paint (or a query that needs it) recalculates the
// visible columns and rows, the scroll bars and the cell windows. Column
// and row sizes are cached in their format entries; a row is measured
// only when its cache was dropped.
class cHBWinGrid : public cJXAddedFaces<cHBWinGrid, cHBWin, cIHBWinGrid>
{
public:
    using tCells = cJXSparseMatrix<CellData*>;
    using tFormats = cJXSparseMatrix<CellFormatExtra>;
    static constexpr uint32 kHorizontalScrollBarID = 0x1A7C4510;
    static constexpr uint32 kVerticalScrollBarID = 0x1A7C4511;
    // In the unit of mClickTimer, which the constructor sets up in milliseconds.
    static constexpr int32 kDoubleClickMilliseconds = 499;

    explicit cHBWinGrid(uint32 flags = 0);

    bool Init() override;
    bool Shutdown() override;
    cIHBWin* AsIHBWin() override { return this; }
    bool Refresh() override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override
    {
        // Passes on to the virtual four-value version, so a subclass that overrides that one
        // catches both forms.
        return SetArea(area.left, area.top, area.right, area.bottom);
    }
    bool GetGridArea(cJXRect& area) override;
    bool GetCellArea(cJXRect& area) override;

    void SetFlag(uint32 bits) override;
    void SetFlags(uint32 flags) override;
    void ClearFlag(uint32 bits) override;
    // True if at least one of the given bits is set, not only if all are: flags 0001 asked for
    // 0011 answer true.
    bool IsFlagSet(uint32 bits) override { return (mnGridFlags & bits) != 0; }
    uint32 GetFlags() override { return mnGridFlags; }
    // Despite the shared name this sets a window flag; the one-argument overload sets grid bits.
    uint32 SetFlag(tWinFlag flag, bool on) override;

    void SetDefaultFont(cIHBFont* font) override;
    cIHBFont* GetDefaultFont() override { return mDefaultFormat.mpFont; }
    bool SetDefaultFontColor(uint32 colour, int32 index) override;
    bool GetDefaultFontColor(uint32& colour, int32 index) override;
    bool SetDefaultFontColorByColumns(uint32 colour, int32 index, int32 first, int32 count) override;
    bool SetDefaultFontColorByRows(uint32 colour, int32 index, int32 first, int32 count) override;
    bool SetDefaultTextWrapping(bool oneLine) override;
    // Reports one-line rows, matching the sense of the setter's argument.
    bool GetDefaultTextWrapping() override { return IsFlagSet(kOneLineRows); }
    void GetGutters(int32& left, int32& top, int32& right, int32& bottom) override;
    bool SetGutters(int32 left, int32 top, int32 right, int32 bottom) override;
    void GetCellGutters(int32& left, int32& top, int32& right, int32& bottom) override;
    bool SetCellGutters(int32 left, int32 top, int32 right, int32 bottom) override;
    void SetOutlineUse(bool on, uint32 colour) override;
    uint32 GetOutlineColor() override { return mnOutlineColor; }
    // A counter, so pauses can nest. Each call with true needs one with false; an extra false
    // would take the count below zero and offset the next pause.
    void PauseRecalculations(bool pause) override { mnPauseCount += pause ? 1 : -1; }
    bool ActLikeAListbox(int32 columns, int32 maxSelected, bool ownerFlag) override;

    bool ScrollCellsVertically(int32 count) override { return ScrollCells(mRowAxis, count); }
    bool ScrollCellsHorizontally(int32 count) override { return ScrollCells(mColumnAxis, count); }
    bool ScrollPagesVertically(int32 count) override;
    bool ScrollPagesHorizontally(int32 count) override;
    bool ScrollToColumn(int32 col) override { return ScrollTo(mColumnAxis, col); }
    bool ScrollToRow(int32 row) override { return ScrollTo(mRowAxis, row); }
    bool ScrollToCell(int32 col, int32 row) override;

    void GetSelectionRules(int32& mode, int32& maxSelected) override;
    void SetSelectionRules(int32 mode, int32 maxSelected) override;
    int32 GetSelectionCount() override { return int32(mSelection.size()); }
    bool GetSelection(int32& col, int32& row) override;
    bool GetSelection(CellCoordinates* out, int32& count) override;
    bool SetSelection(int32 col, int32 row) override;
    bool AddCellToSelection(int32 col, int32 row, bool select) override;
    bool GetCellIsSelected(int32 col, int32 row) override;
    bool ClearSelection() override;

    void EnableFixedRanges(bool columns, bool rows) override;
    bool SetCellLimits(int32 columns, int32 rows) override;
    void GetCellLimits(int32& columns, int32& rows) override;
    bool GetCellUsedRange(cJXRect& range) override;
    bool GetCellVisibleRange(cJXRect& range) override;
    // With a limit of 0 or less, negative columns count as within bounds too; see WithinLimit.
    bool IsColumnWithinBounds(int32 col) override { return WithinLimit(col, mColumnAxis.mnLimit); }
    bool IsRowWithinBounds(int32 row) override { return WithinLimit(row, mRowAxis.mnLimit); }
    bool IsCellWithinBounds(int32 col, int32 row) override;
    bool GetMostRecentlyAddedCell(int32& col, int32& row) override;

    bool SetBackgroundColor(uint32 native) override;
    bool SetBackgroundBitmap(cIHBBuffer* bitmap) override;
    bool SetGridColors(uint32 vertical, uint32 horizontal) override;
    void GetGridColors(uint32& vertical, uint32& horizontal) override;
    // A field of its own, apart from mDefaultFormat.mnHorzAlign, which is the value GetCellFormat
    // starts from.
    void SetDefaultTextAlignment(int32 align) override { mnDefaultTextAlignment = align; }
    bool SetDefaultTextAlignmentByColumns(int32 first, int32 count, int32 align) override;
    bool SetDefaultTextAlignmentByRows(int32 first, int32 count, int32 align) override;
    int32 GetDefaultTextAlignment() override { return mnDefaultTextAlignment; }
    // Only stores the number; neither a layout nor a repaint is requested here.
    void SetDefaultColumnWidth(int32 width) override { mColumnAxis.mnDefaultSize = width; }
    bool SetColumnWidth(int32 first, int32 count, int32 width) override;
    void SetDefaultRowHeight(int32 height) override { mRowAxis.mnDefaultSize = height; }
    bool SetRowHeight(int32 first, int32 count, int32 height) override;
    int32 GetDefaultColumnWidth() override { return mColumnAxis.mnDefaultSize; }
    int32 GetDefaultRowHeight() override { return mRowAxis.mnDefaultSize; }
    int32 GetColumnWidth(int32 first, int32 count) override;
    int32 GetRowHeight(int32 first, int32 count) override;

    bool GetColumnHeaderArea(int32 col, cJXRect& area) override;
    bool GetRowHeaderArea(int32 row, cJXRect& area) override;
    void EnableHeaders(bool columns, bool rows) override;
    void GetHeaderSizes(int32& columnHeadingHeight, int32& rowHeadingWidth) override;
    bool SetHeaderSizes(int32 columnHeadingHeight, int32 rowHeadingWidth) override;
    void SetHeadingFormat(const CellFormat& format) override;
    bool GetColumnHeading(int32 col, cIHBString& text) override;
    bool SetColumnHeading(int32 col, const cIHBString& text) override;
    bool GetRowHeading(int32 row, cIHBString& text) override;
    bool SetRowHeading(int32 row, const cIHBString& text) override;
    void ClearAllRowHeadings() override { mRowAxis.mHeadings.clear(); }
    void ClearAllColumnHeadings() override { mColumnAxis.mHeadings.clear(); }

    bool GetCellFormat(int32 col, int32 row, CellFormat& format) override;
    bool SetCellFormat(int32 col, int32 row, const CellFormat& format) override;
    bool ClearCellFormat(int32 col, int32 row) override;
    bool GetColCellFormatExtra(int32 col, CellFormatExtra*& extra) override;
    bool GetRowCellFormatExtra(int32 row, CellFormatExtra*& extra) override;
    // Gives the column's entry if there is one, else the row's; false and a null pointer if
    // neither exists.
    bool GetColRowCellFormatExtra(int32 col, int32 row, CellFormatExtra*& extra) override;
    bool SetCellFont(int32 col, int32 row, cIHBFont* font) override;
    bool SetCellColors(int32 col, int32 row, int32 index, uint32 colour) override;
    bool SetCellWrapping(int32 col, int32 row, int32 wrap) override;
    bool SetCellAlignment(int32 col, int32 row, int32 horz, int32 vert) override;
    bool SetCellBorder(int32 col, int32 row, int32 style, uint32 colour) override;
    bool GetCellType(int32 col, int32 row, int32& type) override;

    bool ClearCell(int32 col, int32 row) override;
    bool ClearCellRect(int32 col, int32 row, int32 cols, int32 rows) override;
    bool ClearAllCells() override;
    // Single cells cannot be deleted with the rest closing up: the call changes nothing and
    // reports false. DeleteColumns and DeleteRows work on whole lines.
    bool DeleteCell(int32, int32, int32, int32) override { return false; }
    bool DeleteColumns(int32 first, int32 count, int32 mode) override;
    bool DeleteRows(int32 first, int32 count, int32 mode) override;
    bool CopyColumns(int32 from, int32 to, int32 count, bool move) override;
    bool CopyRows(int32 from, int32 to, int32 count, bool move) override;

    bool IsCellVisible(int32 col, int32 row) override;
    bool MakeCellVisible(int32 col, int32 row) override;
    bool GetCellRect(int32 col, int32 row, cJXRect& rect) override;
    void GetFirstVisibleCell(int32& col, int32& row) override;
    bool SetFirstVisibleCell(int32 col, int32 row) override;
    void GetVisibleColumnAndRowCount(float& columns, float& rows) override;
    bool DoCursorHitTest(int32 x, int32 y, CursorHitTestResult& result, CellCoordinates& cell) override;

    bool GetCellTextValue(int32 col, int32 row, cIHBString& text) override;
    bool SetCellTextValue(int32 col, int32 row, const char* text, uint32 length, int32 shift,
                          bool editable) override;
    bool GetCellBitmap(int32 col, int32 row, cIHBBuffer*& bitmap) override;
    bool SetCellBitmap(int32 col, int32 row, cIHBBuffer* bitmap, int32 shift) override;
    bool GetCellWindow(int32 col, int32 row, cIHBWin*& window) override;
    bool SetCellWindow(int32 col, int32 row, cIHBWin* window, bool fitWidth, bool fitHeight,
                       int32 shift) override;
    bool IsWindowACellWindow(cIHBWin* window, uint32 id, int32* col, int32* row) override;
    bool ResizeColumnToFitCellWindows(int32 first, int32 count) override;

    bool SetCellExtraData(int32 col, int32 row, void* data) override;
    // Returns the pointer whether it is raw or a counted object, without adding a reference.
    void* GetCellExtraData(int32 col, int32 row) override;
    bool SetColumnExtraData(int32 col, void* data) override;
    // Looking up with [] adds a null entry for a column that had none, so even this read changes
    // the map. There is no bounds check here, unlike in the setter.
    void* GetColumnExtraData(int32 col) override { return mColumnAxis.mExtraData[col]; }
    bool SetRowExtraData(int32 row, void* data) override;
    void* GetRowExtraData(int32 row) override { return mRowAxis.mExtraData[row]; }
    void SetExtraData(void* data) override;
    void* GetExtraData() override { return mpExtraData; }
    bool GetCellExtraDataObject(int32 col, int32 row, uint32 iid, void** out) override;
    bool SetCellExtraDataObject(int32 col, int32 row, cIHBUnknown* object) override;
    bool GetExtraDataObject(uint32 iid, void** out) override;
    bool SetExtraDataObject(cIHBUnknown* object) override;

    bool SortColumn(int32 col, int32 direction, bool allColumns, tSortCompare compare) override;
    bool SortRow(int32 row, int32 direction, bool allRows, tSortCompare compare) override;
    bool FindCellText(const char* text, uint32 length, int32 firstCol, int32 colCount, int32 firstRow,
                      int32 rowCount, int32& col, int32& row, bool whole) override;
    static int DefaultSortFunction(const CellData* a, const CellData* b);

    bool SetOwnerDrawNotification(cIHBMessageTarget* target) override;
    using cHBWin::GetBufferToDrawTo;
    // Without the using declaration above, this overload would hide the base's version that takes
    // no arguments.
    bool GetBufferToDrawTo(cIHBBuffer*& buffer, cJXRect& area) override;
    void SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& source) override;
    void SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& source) override;
    bool SetSoundID(int32 index, uint32 soundID) override;
    bool MakeDropDown() override;

    // The cell matrix itself.
    virtual bool GetMatrixData(tCells*& out);
    virtual bool PlaySoundA(int32 index);

    // Window overrides.
    bool DoMessage(cHBMessage& message) override;
    using cHBWin::SetFillColor;
    // As with GetBufferToDrawTo, the using declaration keeps the base's other overloads callable
    // on a grid.
    void SetFillColor(uint32 native) override;
    bool HBPaint() override;
    bool HBOnCharacter(char character) override { return cHBWin::HBOnCharacter(character); }
    bool HBOnKeyDown(uint32 key, uint32 modifiers) override;
    bool HBOnKeyUp(uint32 key, uint32 modifiers) override;
    bool HBOnSetFocus(cIHBWin* lostFrom) override;
    bool HBOnKillFocus(cIHBWin* gainedBy) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;

    // Runs the layout: visible counts, scroll bars, cell windows.
    bool RecalculateAll();

protected:
    // Protected, so outside code can neither delete a grid directly nor create one on the stack.
    ~cHBWinGrid() override;

private:
    // What columns and rows share: the limit, the scroll position, the
    // sizes, the unbounded flag and where the format entries live.
    struct Axis
    {
        // Decides which coordinate an index takes in mFormats: (index, 0) for columns, (0, index)
        // for rows.
        bool mbColumns;
        // The bit of mnGridFlags that belongs to this axis, kUnboundedColumns or kUnboundedRows.
        uint32 mnUnboundedFlag;
        // With a limit above 0, valid indexes run from 0 to the limit minus 1. Zero or less means
        // no limit.
        int32 mnLimit = -1;
        int32 mnFirstVisible = 0;
        // Can hold a fraction when a line is only partly in view; WholeVisible cuts it to whole
        // lines.
        float mfVisible = 1.0f;
        // Has no default here; the initialisers of mColumnAxis and mRowAxis supply 100 and 20.
        int32 mnDefaultSize;
        // Holds entries only for lines that were given one. Their fonts are counted by hand, and
        // ReleaseFormatFonts lets them go at shutdown.
        tFormats mFormats;
        // Raw pointers owned by the caller; the grid does not release them.
        std::map<int32, void*> mExtraData;
        std::map<int32, cJXString> mHeadings;
    };

    // Formats and sizes (cHBWinGrid.cpp, cHBWinGridLayout.cpp).
    void ApplyDefaultFormatting();
    void ReleaseFormatFonts(tFormats& formats);
    // Never for INT32_MIN.
    CellFormatExtra& FormatEntry(Axis& axis, int32 index);
    // Visits first to first + count - 1 and creates the entries that are missing; a count of 0 or
    // less visits nothing. It counts in 64 bits, so a range past the end stops instead of
    // wrapping: first 2147483646 with count 5 visits 2147483646 and 2147483647 only.
    void ForEachFormatEntry(Axis& axis, int32 first, int32 count,
                            const std::function<void(CellFormatExtra&)>& change);
    // Null when the line has no entry; unlike FormatEntry it creates nothing.
    CellFormatExtra* FindFormatEntry(Axis& axis, int32 index);
    bool SetAxisColor(Axis& axis, uint32 colour, int32 index, int32 first, int32 count);
    bool SetAxisAlignment(Axis& axis, int32 first, int32 count, int32 align);
    bool SetAxisSize(Axis& axis, int32 first, int32 count, int32 size);
    bool SetAxisFormat(Axis& axis, int32 index, const CellFormat& format);
    static void Overlay(CellFormat& into, const CellFormat& over);
    // The slot must be null or hold a counted font. A plain copy of a CellFormat carries the font
    // pointer without a count, which is why the format setters hold the font first and put it back
    // after the copy.
    static void HoldFont(cIHBFont*& slot, cIHBFont* font);
    CellFormat* CellFormatForWriting(int32 col, int32 row);
    bool SetCellFormatField(int32 col, int32 row, void (*set)(CellFormat&, int32, int32, uint32), int32 a,
                            int32 b, uint32 c);
    // Positions and sizes are 64-bit because the index range is so large: 2147483648 columns at
    // the default width of 100 come to 214748364800, far beyond an int32.
    int64 ColumnSize(int64 col);
    int64 RowSize(int64 row);
    int64 MeasureRow(int32 row, CellFormatExtra& entry);
    int64 MeasureCell(const CellData& cell);
    // Makes the next layout measure these lines again. It does not mark the layout as stale, so
    // callers pair it with MarkForRecalc.
    void DropCachedSizes(Axis& axis, int64 first, int64 count);
    cHBWinGridSizeRuns Runs(Axis& axis);
    int64 AxisSum(Axis& axis, int64 first, int64 end) { return Runs(axis).Sum(first, end); }
    int64 AreaSize(const Axis& axis) const;
    // The last used column (row) + 1; 0 (UsedEnd: 1) on an empty grid.
    int64 UsedCount(const Axis& axis);
    int64 UsedEnd(const Axis& axis) { return std::max<int64>(UsedCount(axis), 1); }
    // One past the last column (row) whose size is its own.
    int64 SpecialEnd(Axis& axis);
    // The end of the walks: the limit, the used range or (unbounded) the
    // end of the index range.
    int64 WalkEnd(Axis& axis);
    // Where scrolling and navigation stop: the limit or the used range.
    int64 Bound(const Axis& axis);
    bool IsUnlimited(const Axis& axis);
    void UpdateAreaSizes();
    std::vector<cHBWinGridSizeRuns::Placed> DrawnItems(Axis& axis);

    // Scroll bars.
    void CheckScrollBars();
    bool NeedsScrollBar(Axis& axis);
    bool AddScrollBar(Axis& axis);
    void RemoveScrollBar(Axis& axis);
    void SetScrollBarValues(Axis& axis);
    void PlaceScrollBars();
    // Returns the holder itself by reference, so callers can fill or clear it. The column axis
    // goes with the horizontal bar, the row axis with the vertical one.
    cJXAutoRefCount<cIHBWinScrollbar>& ScrollBar(const Axis& axis);
    int32 ScrollBarThickness(const Axis& axis);

    // Contents (cHBWinGridContents.cpp).
    bool ResolveAppend(int32& col, int32& row);
    // Null where nothing is stored. Read paths use this one so that asking about a cell does not
    // create it.
    CellData* FindCell(int32 col, int32 row);
    CellData* NewCell(int32 col, int32 row);
    // Returns a reference and so must deliver a cell, creating it if there is none. Check the
    // bounds before calling.
    CellData& CellForWriting(int32 col, int32 row);
    void DisposeContent(CellData& cell);
    // Does not touch the matrix: the caller removes the slot itself, as ClearCellFormat and
    // Shutdown do. Otherwise the matrix would keep a dangling pointer.
    void DisposeCell(CellData* cell);
    // Leaves the datum null and unflagged, so a second call does nothing. It releases counted
    // objects only.
    void DisposeExtra(CellData& cell);
    bool StoreContent(int32 col, int32 row, int32 type, void* content, int32 shift, uint32 flags);
    bool MakeRoom(int32 col, int32 row, int32 count, int32 mode);
    void MoveRun(bool columns, int32 line, int64 from, int64 to, int64 by, int64 limit);
    bool CopyCell(int32 srcCol, int32 srcRow, int32 dstCol, int32 dstRow, bool move);
    void CopyCellContents(CellData& target, const CellData& source);
    bool CopyLines(Axis& axis, int32 from, int32 to, int32 count, bool move);
    // The columns (rows) from first to last that hold a cell, an extra
    // datum or a heading.
    std::set<int32> UsedLines(const Axis& axis, int32 first, int64 last);
    void CopyLine(Axis& axis, int32 from, int32 to, bool move);
    bool DeleteLines(Axis& axis, int32 first, int32 count, int32 mode);
    bool SortLine(Axis& axis, int32 line, int32 direction, bool all, tSortCompare compare);
    void AddCellWindow(CellData& cell);
    void RemoveCellWindow(CellData& cell);
    void PlaceCellWindow(const CellData& cell, bool sizeToCell);
    void PlaceAllCellWindows();
    bool ClearCellKeepingSelection(int32 col, int32 row);
    void ForEachUsedCellIn(int64 minCol, int64 maxCol, int64 minRow, int64 maxRow,
                           const std::function<void(int32, int32)>& visit);

    // Painting (cHBWinGridPaint.cpp).
    struct PaintPass;
    // PaintPass is only declared here and so can be handed around by reference without its layout
    // being known.
    void PaintBackground(PaintPass& pass);
    void PaintGridLines(PaintPass& pass);
    void PaintHeadings(PaintPass& pass, Axis& axis);
    void PaintCellBackgrounds(PaintPass& pass);
    void PaintCells(PaintPass& pass);
    void PaintCorner(PaintPass& pass);
    void PaintOutlines(PaintPass& pass);
    void PaintCellBackground(PaintPass& pass, const cJXRect& rect, const cJXRect& clip,
                             const CellFormat& format, bool selected, bool separatePass);
    void PaintCell(PaintPass& pass, OwnerDrawInfo& info);
    void PaintCellText(PaintPass& pass, OwnerDrawInfo& info, const cJXString& text);
    void PaintCellBitmap(PaintPass& pass, OwnerDrawInfo& info, cIHBBuffer* bitmap);
    bool AskOwnerDraw(uint32 type, OwnerDrawInfo& info);

    // Selection, scrolling and input (cHBWinGridInput.cpp).
    bool ScrollCells(Axis& axis, int32 count);
    bool ScrollTo(Axis& axis, int32 index);
    bool SetFirstVisible(Axis& axis, int64 index);
    void RequestRepaint();
    // Sets a mark and nothing more. A change that should show soon needs RequestRepaint as well,
    // since it is the paint that acts on the mark.
    void MarkForRecalc() { mbNeedsRecalc = true; }
    bool EntryMatches(const CellCoordinates& entry, int32 col, int32 row) const;
    bool HandleArrowKey(uint32 key, uint32 modifiers);
    void ScrollIntoView(uint32 key, const CellCoordinates& cell);
    bool StepCell(Axis& axis, int32& index, bool forward);
    void SelectOnPress(CursorHitTestResult result, const CellCoordinates& cell, uint32 modifiers);
    void SelectRectangleTo(const CellCoordinates& cell);
    void SelectLine(Axis& axis, int32 index);
    bool DropDownMouse(uint32 type, int32 x, int32 y, uint32 modifiers);
    bool ForwardToScrollBar(uint32 type, int32 x, int32 y, uint32 modifiers);
    bool IsDropDownActive();
    bool Notify(uint32 type, uint64 data2);
    int32 HitColumnOrRow(Axis& axis, int32 position, int32 origin);

    // The whole columns (rows) visible; the count can be as large as the
    // index range, where columns have no size.
    static int32 WholeVisible(const Axis& axis)
    {
        // Clamped before the cast because converting a float beyond the int32 range is undefined.
        // It is done in double, which holds INT32_MAX exactly where float does not: 3.7 gives 3,
        // and 2147483648 gives 2147483647.
        return int32(std::clamp<double>(axis.mfVisible, INT32_MIN, INT32_MAX));
    }
    // INT32_MIN is never a cell: the matrix keeps it for "none".
    static bool WithinLimit(int32 index, int32 limit)
    {
        // With limit 10 the indexes 0 to 9 pass. With limit -1 or 0, everything but INT32_MIN
        // passes, including -5.
        return limit <= 0 ? index != INT32_MIN : index >= 0 && index < limit;
    }
    // Compares addresses, so it must be given one of the two members. A copy of the column axis
    // would not match and would get the column axis back.
    Axis& OtherAxis(const Axis& axis) { return &axis == &mColumnAxis ? mRowAxis : mColumnAxis; }

    // Change it through SetFlags, which removes scroll bars and takes or releases the mouse
    // capture along with the bits.
    uint32 mnGridFlags;
    // Starts true, so the first paint works out the layout.
    bool mbNeedsRecalc = true;
    int32 mnPauseCount = 0;
    bool mbPaintPending = false;
    // Four margins in the order left, top, right, bottom, not a rectangle on the screen; the cell
    // gutters below are the same.
    cJXRect mGutters{5, 5, 5, 5};
    cJXRect mCellGutters{1, 1, 1, 1};
    int32 mnColumnHeadingHeight = 20;
    int32 mnRowHeadingWidth = 80;
    int32 mnGridAreaWidth = 1;
    int32 mnGridAreaHeight = 1;
    int32 mnCellAreaWidth = 1;
    int32 mnCellAreaHeight = 1;
    // The values are positional and follow the order of Axis's fields, so a field added or moved
    // there must be matched in both initialisers.
    Axis mColumnAxis{true, kUnboundedColumns, -1, 0, 1.0f, 100, {}, {}, {}};
    Axis mRowAxis{false, kUnboundedRows, -1, 0, 1.0f, 20, {}, {}, {}};
    // Zero stands for not chosen until ApplyDefaultFormatting replaces it.
    uint32 mnOutlineColor = 0;
    // Packed RGB, or kUnsetColor for no line; SetGridColors converts native colours before storing
    // them.
    uint32 mnVerticalLineColor = 0xFF000000;
    uint32 mnHorizontalLineColor = 0xFF000000;
    int32 mnVerticalLineWidth = 1;
    int32 mnHorizontalLineWidth = 1;
    CellCoordinates mMostRecentCell{-1, -1};
    cJXAutoRefCount<cIHBBuffer> mpBackgroundBitmap;
    cJXAutoRefCount<cIHBMessageTarget> mpOwnerDraw;
    cJXTimer mClickTimer;
    // 0 until a setter runs, then 1 after a raw pointer setter and 2 after an object setter. It
    // covers cell, column, row and grid data together, so it cannot tell what any one datum is.
    int32 mnExtraDataMode = 0;
    int32 mnSelectionMode = 1;
    int32 mnMaxSelected = INT32_MAX;
    std::vector<CellCoordinates> mSelection;
    int32 mnDefaultTextAlignment = 2;
    // Owns the cells it points to; a cell taken out must also go through DisposeCell.
    tCells mCells;
    // The bottom layer of every cell's format. Its font is a raw pointer counted through HoldFont.
    CellFormat mDefaultFormat;
    // Window cells by window.
    std::map<cIHBWin*, CellCoordinates> mCellWindows;
    CellHit mLastClick;
    CellHit mLastHover;
    void* mpExtraData = nullptr;
    // Tells whether mpExtraData is a counted object. Set the two together, since SetExtraData
    // releases the old pointer on the strength of this flag.
    bool mbExtraDataIsObject = false;
    cJXAutoRefCount<cIHBWinScrollbar> mpVerticalScrollBar;
    cJXAutoRefCount<cIHBWinScrollbar> mpHorizontalScrollBar;
    // Kept apart from the bars, so the images can be set while no bar exists.
    cJXAutoRefCount<cIHBBuffer> mpVerticalScrollImage;
    cJXAutoRefCount<cIHBBuffer> mpHorizontalScrollImage;
    cJXRect mVerticalScrollImageRect;
    cJXRect mHorizontalScrollImageRect;
    std::array<uint32, 3> mSoundIDs{};
    CellFormat mHeadingFormat;
};
