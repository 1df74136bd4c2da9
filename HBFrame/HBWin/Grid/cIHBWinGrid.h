#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBDrawContext;
class cIHBFont;
class cIHBMessageTarget;
class cIHBString;
class cIHBWin;

// The grid control: a window showing a sparse table of cells (texts, images
// or child windows) with layered formats, headings, grid lines, scroll bars
// and a selection. It also serves as list box and drop-down list. Notices go
// to the window's notification target as window messages whose type is the
// notice code (kNotice...).
class cIHBWinGrid : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xDAA6B9BE;
    static constexpr uint32 kCLSID = 0xDAA6B9BF;

    enum CursorHitTestResult : int32
    {
        kHitNothing = 0,
        kHitOutside = 1,
        kHitRowHeading = 2,
        kHitColumnHeading = 3,
        kHitCorner = 4,
        kHitCell = 5,
    };

    // The grid's flag word.
    static constexpr uint32 kFocusRepaints = 0x1;
    static constexpr uint32 kHorizontalScrollBar = 0x2;
    static constexpr uint32 kVerticalScrollBar = 0x4;
    static constexpr uint32 kColumnHeadings = 0x8;
    static constexpr uint32 kRowHeadings = 0x10;
    static constexpr uint32 kVerticalLines = 0x20;
    static constexpr uint32 kHorizontalLines = 0x40;
    static constexpr uint32 kInsertToggle = 0x80;
    static constexpr uint32 kFillBackground = 0x100;
    static constexpr uint32 kOutlineWindow = 0x200;
    static constexpr uint32 kOutlineCells = 0x400;
    static constexpr uint32 kOneLineRows = 0x800;
    static constexpr uint32 kListboxOwnerFlag = 0x1000;
    static constexpr uint32 kColumnRangeFixed = 0x2000;
    static constexpr uint32 kRowRangeFixed = 0x4000;
    static constexpr uint32 kUnboundedColumns = 0x8000;
    static constexpr uint32 kUnboundedRows = 0x10000;
    static constexpr uint32 kTextOverflows = 0x20000;
    static constexpr uint32 kDropDown = 0x40000;
    static constexpr uint32 kTextBackgroundBox = 0x80000;
    static constexpr uint32 kNumberedHeadings = 0x100000;

    // Notices to the owner (data 1 is the grid).
    static constexpr uint32 kNoticeCellChanged = 0x9A1552D2;
    static constexpr uint32 kNoticeClick = 0x9A1552D3;
    static constexpr uint32 kNoticeDoubleClick = 0x9A1552D4;
    static constexpr uint32 kNoticeKey = 0x9A1552D5;
    static constexpr uint32 kNoticeHover = 0x9A1552D6;
    static constexpr uint32 kNoticePressOutside = 0x9A1552D7;
    // Owner-draw messages; the target answers false when it drew the item.
    static constexpr uint32 kOwnerDrawVerticalLine = 0xFA785CB0;
    static constexpr uint32 kOwnerDrawHorizontalLine = 0xFA785CB1;
    static constexpr uint32 kOwnerDrawCell = 0xFA785CB2;

    // A column or row given as this to the content setters means the next
    // free one.
    static constexpr int32 kAppend = 0x7FFFFFFF;
    // In formats: the colour is not set (inherited); as a grid-line colour:
    // no line.
    static constexpr uint32 kUnsetColor = 0x40000000;

    enum ShiftMode : int32
    {
        kShiftNone = 1,
        kShiftLeft = 2,
        kShiftUp = 3,
        kShiftRight = 4,
        kShiftDown = 5,
    };
    enum CellType : int32
    {
        kCellEmpty = 0,
        kCellWindow = 1,
        kCellText = 2,
        kCellBitmap = 4,
    };

    struct CellCoordinates
    {
        int32 column = 0;
        int32 row = 0;
        bool operator==(const CellCoordinates&) const = default;
    };
    // What a press or a hover hit, as the notices hand it out.
    struct CellHit
    {
        int32 result = kHitNothing;
        int32 column = -1;
        int32 row = -1;
        bool operator==(const CellHit&) const = default;
    };

    // One record for cell, column, row, default and heading formats; an
    // unset field is inherited. Colours are native values.
    struct CellFormat
    {
        static constexpr int kColorCount = 6;
        cIHBFont* mpFont = nullptr; // referenced by whoever keeps the record
        uint32 mnTextColor = kUnsetColor;
        uint32 mnBackColor = kUnsetColor;
        uint32 mnDisabledTextColor = kUnsetColor;
        uint32 mnDisabledBackColor = kUnsetColor;
        uint32 mnSelectedTextColor = kUnsetColor;
        uint32 mnSelectedBackColor = kUnsetColor;
        uint8 mnWrap = 0xFF;
        uint8 mnHorzAlign = 0;
        uint8 mnVertAlign = 0;
        uint8 mnBorderStyle = 0;
        uint32 mnBorderColor = kUnsetColor;

        // Colour index 0 to 5 in the order above; the caller checks it.
        uint32& Color(int index) { return (&mnTextColor)[index]; }
        uint32 Color(int index) const { return (&mnTextColor)[index]; }
        static bool IsColorIndex(int index) { return index >= 0 && index < kColorCount; }
    };
    struct CellFormatExtra
    {
        CellFormat mFormat;
        int16 mnSize = -1;
        int16 mnCachedSize = -1;
    };
    struct CellData
    {
        int32 mnType = kCellEmpty;
        int32 mnCol = 0;
        int32 mnRow = 0;
        // The window or the bitmap (one reference each), or the text (a
        // cJXString owned by the cell).
        void* mpContent = nullptr;
        CellFormat* mpFormat = nullptr;
        void* mpExtra = nullptr;
        // The extra datum is a counted object the cell holds a reference to.
        bool mbExtraIsObject = false;
        // Window cells: 1 fits the window to the cell's width, 2 to its height.
        uint32 mnFlags = 0;
    };
    struct OwnerDrawInfo
    {
        cIHBWinGrid* mpGrid = nullptr;
        int32 mnCol = -1;
        int32 mnRow = -1;
        const cJXRect* mpRect = nullptr;
        const cJXRect* mpClip = nullptr;
        const cJXRect* mpCellArea = nullptr;
        cIHBBuffer* mpBuffer = nullptr;
        cIHBDrawContext* mpDrawContext = nullptr;
        const CellFormat* mpFormat = nullptr;
        const CellData* mpCell = nullptr;
        bool mbSelected = false;
        bool mbEnabled = false;
    };
    using tSortCompare = int (*)(const CellData*, const CellData*);

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool Refresh() = 0;
    virtual bool SetArea(int32 left, int32 top, int32 right, int32 bottom) = 0;
    virtual bool GetGridArea(cJXRect& area) = 0;
    virtual bool GetCellArea(cJXRect& area) = 0;
    virtual void SetFlag(uint32 bits) = 0;
    virtual void SetFlags(uint32 flags) = 0;
    virtual void ClearFlag(uint32 bits) = 0;
    virtual bool IsFlagSet(uint32 bits) = 0;
    virtual uint32 GetFlags() = 0;
    // The grid holds a reference to the font.
    virtual void SetDefaultFont(cIHBFont* font) = 0;
    virtual cIHBFont* GetDefaultFont() = 0;
    // Colour index 0 to 5: text, background, disabled text and background,
    // selected text and background.
    virtual bool SetDefaultFontColor(uint32 colour, int32 index) = 0;
    virtual bool GetDefaultFontColor(uint32& colour, int32 index) = 0;
    virtual bool SetDefaultFontColorByColumns(uint32 colour, int32 index, int32 first, int32 count) = 0;
    virtual bool SetDefaultFontColorByRows(uint32 colour, int32 index, int32 first, int32 count) = 0;
    virtual bool SetDefaultTextWrapping(bool oneLine) = 0;
    virtual bool GetDefaultTextWrapping() = 0;
    virtual void GetGutters(int32& left, int32& top, int32& right, int32& bottom) = 0;
    virtual bool SetGutters(int32 left, int32 top, int32 right, int32 bottom) = 0;
    virtual void GetCellGutters(int32& left, int32& top, int32& right, int32& bottom) = 0;
    virtual bool SetCellGutters(int32 left, int32 top, int32 right, int32 bottom) = 0;
    virtual void SetOutlineUse(bool on, uint32 colour) = 0;
    virtual uint32 GetOutlineColor() = 0;
    virtual void PauseRecalculations(bool pause) = 0;
    virtual bool ActLikeAListbox(int32 columns, int32 maxSelected, bool ownerFlag) = 0;
    virtual bool ScrollCellsVertically(int32 count) = 0;
    virtual bool ScrollCellsHorizontally(int32 count) = 0;
    virtual bool ScrollPagesVertically(int32 count) = 0;
    virtual bool ScrollPagesHorizontally(int32 count) = 0;
    virtual bool ScrollToColumn(int32 col) = 0;
    virtual bool ScrollToRow(int32 row) = 0;
    virtual bool ScrollToCell(int32 col, int32 row) = 0;
    // mode 0: entries are whole columns, 1: whole rows, else single cells.
    virtual void GetSelectionRules(int32& mode, int32& maxSelected) = 0;
    virtual void SetSelectionRules(int32 mode, int32 maxSelected) = 0;
    virtual int32 GetSelectionCount() = 0;
    virtual bool GetSelection(int32& col, int32& row) = 0;
    // count: in, the room in out (null: none); out, the entries copied.
    virtual bool GetSelection(CellCoordinates* out, int32& count) = 0;
    virtual bool SetSelection(int32 col, int32 row) = 0;
    virtual bool AddCellToSelection(int32 col, int32 row, bool select) = 0;
    virtual bool GetCellIsSelected(int32 col, int32 row) = 0;
    virtual bool ClearSelection() = 0;
    virtual void EnableFixedRanges(bool columns, bool rows) = 0;
    // -1 or 0: no limit.
    virtual bool SetCellLimits(int32 columns, int32 rows) = 0;
    virtual void GetCellLimits(int32& columns, int32& rows) = 0;
    virtual bool GetCellUsedRange(cJXRect& range) = 0;
    virtual bool GetCellVisibleRange(cJXRect& range) = 0;
    virtual bool IsColumnWithinBounds(int32 col) = 0;
    virtual bool IsRowWithinBounds(int32 row) = 0;
    virtual bool IsCellWithinBounds(int32 col, int32 row) = 0;
    virtual bool GetMostRecentlyAddedCell(int32& col, int32& row) = 0;
    virtual bool SetBackgroundColor(uint32 native) = 0;
    virtual bool SetBackgroundBitmap(cIHBBuffer* bitmap) = 0;
    // Native colours; kUnsetColor draws no line.
    virtual bool SetGridColors(uint32 vertical, uint32 horizontal) = 0;
    virtual void GetGridColors(uint32& vertical, uint32& horizontal) = 0;
    virtual void SetDefaultTextAlignment(int32 align) = 0;
    virtual bool SetDefaultTextAlignmentByColumns(int32 first, int32 count, int32 align) = 0;
    virtual bool SetDefaultTextAlignmentByRows(int32 first, int32 count, int32 align) = 0;
    virtual int32 GetDefaultTextAlignment() = 0;
    virtual void SetDefaultColumnWidth(int32 width) = 0;
    virtual bool SetColumnWidth(int32 first, int32 count, int32 width) = 0;
    virtual void SetDefaultRowHeight(int32 height) = 0;
    virtual bool SetRowHeight(int32 first, int32 count, int32 height) = 0;
    virtual int32 GetDefaultColumnWidth() = 0;
    virtual int32 GetDefaultRowHeight() = 0;
    virtual int32 GetColumnWidth(int32 first, int32 count) = 0;
    virtual int32 GetRowHeight(int32 first, int32 count) = 0;
    // -1: the whole strip.
    virtual bool GetColumnHeaderArea(int32 col, cJXRect& area) = 0;
    virtual bool GetRowHeaderArea(int32 row, cJXRect& area) = 0;
    virtual void EnableHeaders(bool columns, bool rows) = 0;
    virtual void GetHeaderSizes(int32& columnHeadingHeight, int32& rowHeadingWidth) = 0;
    virtual bool SetHeaderSizes(int32 columnHeadingHeight, int32 rowHeadingWidth) = 0;
    virtual void SetHeadingFormat(const CellFormat& format) = 0;
    virtual bool GetColumnHeading(int32 col, cIHBString& text) = 0;
    virtual bool SetColumnHeading(int32 col, const cIHBString& text) = 0;
    virtual bool GetRowHeading(int32 row, cIHBString& text) = 0;
    virtual bool SetRowHeading(int32 row, const cIHBString& text) = 0;
    virtual void ClearAllRowHeadings() = 0;
    virtual void ClearAllColumnHeadings() = 0;
    // The resolved format; its font is not referenced for the caller.
    virtual bool GetCellFormat(int32 col, int32 row, CellFormat& format) = 0;
    // col -1: the row's format; row -1: the column's; both: the default.
    virtual bool SetCellFormat(int32 col, int32 row, const CellFormat& format) = 0;
    virtual bool ClearCellFormat(int32 col, int32 row) = 0;
    virtual bool GetColCellFormatExtra(int32 col, CellFormatExtra*& extra) = 0;
    virtual bool GetRowCellFormatExtra(int32 row, CellFormatExtra*& extra) = 0;
    virtual bool GetColRowCellFormatExtra(int32 col, int32 row, CellFormatExtra*& extra) = 0;
    virtual bool SetCellFont(int32 col, int32 row, cIHBFont* font) = 0;
    virtual bool SetCellColors(int32 col, int32 row, int32 index, uint32 colour) = 0;
    virtual bool SetCellWrapping(int32 col, int32 row, int32 wrap) = 0;
    virtual bool SetCellAlignment(int32 col, int32 row, int32 horz, int32 vert) = 0;
    virtual bool SetCellBorder(int32 col, int32 row, int32 style, uint32 colour) = 0;
    virtual bool GetCellType(int32 col, int32 row, int32& type) = 0;
    virtual bool ClearCell(int32 col, int32 row) = 0;
    virtual bool ClearCellRect(int32 col, int32 row, int32 cols, int32 rows) = 0;
    virtual bool ClearAllCells() = 0;
    virtual bool DeleteCell(int32 col, int32 row, int32 cols, int32 rows) = 0;
    virtual bool DeleteColumns(int32 first, int32 count, int32 mode) = 0;
    virtual bool DeleteRows(int32 first, int32 count, int32 mode) = 0;
    virtual bool CopyColumns(int32 from, int32 to, int32 count, bool move) = 0;
    virtual bool CopyRows(int32 from, int32 to, int32 count, bool move) = 0;
    virtual bool IsCellVisible(int32 col, int32 row) = 0;
    virtual bool MakeCellVisible(int32 col, int32 row) = 0;
    virtual bool GetCellRect(int32 col, int32 row, cJXRect& rect) = 0;
    virtual void GetFirstVisibleCell(int32& col, int32& row) = 0;
    virtual bool SetFirstVisibleCell(int32 col, int32 row) = 0;
    virtual void GetVisibleColumnAndRowCount(float& columns, float& rows) = 0;
    // In window coordinates; true unless the result is kHitNothing.
    virtual bool DoCursorHitTest(int32 x, int32 y, CursorHitTestResult& result, CellCoordinates& cell) = 0;
    virtual bool GetCellTextValue(int32 col, int32 row, cIHBString& text) = 0;
    // length 0 or 0xFFFFFFFF: up to the first zero byte. shift: ShiftMode
    // (0 counts as none).
    virtual bool SetCellTextValue(int32 col, int32 row, const char* text, uint32 length, int32 shift,
                                  bool editable) = 0;
    // Lent: no reference for the caller.
    virtual bool GetCellBitmap(int32 col, int32 row, cIHBBuffer*& bitmap) = 0;
    virtual bool SetCellBitmap(int32 col, int32 row, cIHBBuffer* bitmap, int32 shift) = 0;
    virtual bool GetCellWindow(int32 col, int32 row, cIHBWin*& window) = 0;
    virtual bool SetCellWindow(int32 col, int32 row, cIHBWin* window, bool fitWidth, bool fitHeight,
                               int32 shift) = 0;
    // By window, or (window null) by window ID.
    virtual bool IsWindowACellWindow(cIHBWin* window, uint32 id, int32* col, int32* row) = 0;
    virtual bool ResizeColumnToFitCellWindows(int32 first, int32 count) = 0;
    // Raw data are never released or queried by the grid.
    virtual bool SetCellExtraData(int32 col, int32 row, void* data) = 0;
    virtual void* GetCellExtraData(int32 col, int32 row) = 0;
    virtual bool SetColumnExtraData(int32 col, void* data) = 0;
    virtual void* GetColumnExtraData(int32 col) = 0;
    virtual bool SetRowExtraData(int32 row, void* data) = 0;
    virtual void* GetRowExtraData(int32 row) = 0;
    virtual void SetExtraData(void* data) = 0;
    virtual void* GetExtraData() = 0;
    virtual bool GetCellExtraDataObject(int32 col, int32 row, uint32 iid, void** out) = 0;
    virtual bool SetCellExtraDataObject(int32 col, int32 row, cIHBUnknown* object) = 0;
    virtual bool GetExtraDataObject(uint32 iid, void** out) = 0;
    virtual bool SetExtraDataObject(cIHBUnknown* object) = 0;
    // direction 0 ascending; compare null: case-blind text order.
    virtual bool SortColumn(int32 col, int32 direction, bool allColumns, tSortCompare compare) = 0;
    virtual bool SortRow(int32 row, int32 direction, bool allRows, tSortCompare compare) = 0;
    // A count of 2147483647 has no upper bound.
    virtual bool FindCellText(const char* text, uint32 length, int32 firstCol, int32 colCount, int32 firstRow,
                              int32 rowCount, int32& col, int32& row, bool whole) = 0;
    virtual bool SetOwnerDrawNotification(cIHBMessageTarget* target) = 0;
    virtual bool GetBufferToDrawTo(cIHBBuffer*& buffer, cJXRect& area) = 0;
    virtual void SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& source) = 0;
    virtual void SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& source) = 0;
    virtual bool SetSoundID(int32 index, uint32 soundID) = 0;
    // Shows the grid as a drop-down list that holds the mouse.
    virtual bool MakeDropDown() = 0;

protected:
    virtual ~cIHBWinGrid() = default;
};
