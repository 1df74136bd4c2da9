#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBFont;
class cIHBString;
class cIHBWin;

// The grid control: a window showing a table of cells with a selection.
// Only what the game's list menus use is declared so far.
class cIHBWinGrid : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xDAA6B9BE;

    enum CursorHitTestResult : int32
    {
        kHitCell = 5,
    };
    // A vertical scroll bar may be shown.
    static constexpr uint32 kVerticalScrollBar = 0x4;
    // Rows given as this are appended.
    static constexpr int32 kAppendRow = 0x7FFFFFFF;

    struct CellCoordinates
    {
        int32 column = 0;
        int32 row = 0;
    };

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool Refresh() = 0;
    virtual void SetFlag(uint32 bits) = 0;
    virtual void ClearFlag(uint32 bits) = 0;
    // The grid holds a reference to the font.
    virtual void SetDefaultFont(cIHBFont* font) = 0;
    // The text colour of a cell state, 0 to 5.
    virtual bool SetDefaultFontColor(uint32 colour, int32 state) = 0;
    virtual void SetGutters(int32 left, int32 top, int32 right, int32 bottom) = 0;
    virtual void ActLikeAListbox(int32 columns, int32 selectable, bool multiple) = 0;
    virtual bool SetSelection(int32 column, int32 row) = 0;
    virtual bool AddCellToSelection(int32 column, int32 row, bool notify) = 0;
    virtual bool SetCellLimits(int32 columns, int32 rows) = 0;
    virtual void SetColumnWidth(int32 first, int32 count, int32 width) = 0;
    virtual void SetRowHeight(int32 first, int32 count, int32 height) = 0;
    // result is a CursorHitTestResult; cell the cell under the point.
    virtual bool DoCursorHitTest(int32 x, int32 y, int32& result, CellCoordinates& cell) = 0;
    virtual bool SetCellTextValue(int32 column, int32 row, const char* text, uint32 length, int32 count,
                                  bool editable) = 0;
    // Shows the grid as a drop-down list that holds the mouse.
    virtual bool MakeDropDown() = 0;
};
