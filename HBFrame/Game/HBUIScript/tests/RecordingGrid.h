/*
 * Wraps the real grid so that a test can see which values reached its setters. An override writes
 * its note first and then forwards the unchanged arguments to cHBWinGrid, so the grid behaves as
 * usual and calls it makes to itself from within a setter are noted after the outer one. The notes
 * gather in mCalls of cCallNotes, where Called looks for an exact text and CallsOf for a prefix.
 */
#pragma once
#include "HBFrame/Game/HBUIScript/tests/RecordingControls.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"

#include <string>

// The real grid, noting the setters the layout tests look at; pointers are
// noted as whether they were given, a cell's text on a line of its own.
class cRecordingWinGrid : public cHBWinGrid, public cCallNotes
{
public:
    void SetFlag(uint32 bits) override
    {
        Note("SetFlag", bits);
        cHBWinGrid::SetFlag(bits);
    }
    void ClearFlag(uint32 bits) override
    {
        Note("ClearFlag", bits);
        cHBWinGrid::ClearFlag(bits);
    }
    void EnableHeaders(bool columns, bool rows) override
    {
        // Bools are noted as 1 or 0, so column headings without row headings read
        // "EnableHeaders(1,0)".
        Note("EnableHeaders", columns, rows);
        cHBWinGrid::EnableHeaders(columns, rows);
    }
    void SetDefaultFont(cIHBFont* font) override
    {
        Note("SetDefaultFont", font != nullptr);
        cHBWinGrid::SetDefaultFont(font);
    }
    bool SetDefaultTextWrapping(bool oneLine) override
    {
        Note("SetDefaultTextWrapping", oneLine);
        return cHBWinGrid::SetDefaultTextWrapping(oneLine);
    }
    bool SetGutters(int32 left, int32 top, int32 right, int32 bottom) override
    {
        Note("SetGutters", left, top, right, bottom);
        return cHBWinGrid::SetGutters(left, top, right, bottom);
    }
    void SetSelectionRules(int32 mode, int32 maxSelected) override
    {
        Note("SetSelectionRules", mode, maxSelected);
        cHBWinGrid::SetSelectionRules(mode, maxSelected);
    }
    void SetOutlineUse(bool on, uint32 colour) override
    {
        // The colour appears in decimal, so a test looking for 0xFFFF0000 has to search for
        // 4294901760.
        Note("SetOutlineUse", on, colour);
        cHBWinGrid::SetOutlineUse(on, colour);
    }
    void SetDefaultColumnWidth(int32 width) override
    {
        Note("SetDefaultColumnWidth", width);
        cHBWinGrid::SetDefaultColumnWidth(width);
    }
    void SetDefaultRowHeight(int32 height) override
    {
        Note("SetDefaultRowHeight", height);
        cHBWinGrid::SetDefaultRowHeight(height);
    }
    bool SetHeaderSizes(int32 columnHeadingHeight, int32 rowHeadingWidth) override
    {
        Note("SetHeaderSizes", columnHeadingHeight, rowHeadingWidth);
        return cHBWinGrid::SetHeaderSizes(columnHeadingHeight, rowHeadingWidth);
    }
    bool SetGridColors(uint32 vertical, uint32 horizontal) override
    {
        Note("SetGridColors", vertical, horizontal);
        return cHBWinGrid::SetGridColors(vertical, horizontal);
    }
    bool SetColumnWidth(int32 first, int32 count, int32 width) override
    {
        // The arguments are a first column, a count and a width, so one note can cover several
        // columns.
        Note("SetColumnWidth", first, count, width);
        return cHBWinGrid::SetColumnWidth(first, count, width);
    }
    bool SetRowHeight(int32 first, int32 count, int32 height) override
    {
        Note("SetRowHeight", first, count, height);
        return cHBWinGrid::SetRowHeight(first, count, height);
    }
    bool SetCellTextValue(int32 col, int32 row, const char* text, uint32 length, int32 shift,
                          bool editable) override
    {
        // One call leaves two entries, the position and flags first and the text right after, for
        // example "SetCellTextValue(1,2,0,1)" and then "text:Low". A test that counts or indexes
        // mCalls has to allow for both.
        Note("SetCellTextValue", col, row, shift, editable);
        // The length decides how much is copied, so the text needs no terminating zero but must
        // have at least that many characters.
        mCalls.push_back("text:" + std::string(text, length));
        return cHBWinGrid::SetCellTextValue(col, row, text, length, shift, editable);
    }
    bool SetCellBitmap(int32 col, int32 row, cIHBBuffer* bitmap, int32 shift) override
    {
        // A bitmap that was not found shows up as 0 in third place, while the call itself is still
        // noted.
        Note("SetCellBitmap", col, row, bitmap != nullptr, shift);
        return cHBWinGrid::SetCellBitmap(col, row, bitmap, shift);
    }
    bool SetCellFormat(int32 col, int32 row, const CellFormat& format) override
    {
        // The font is reduced to 1 or 0, because a pointer value would differ from run to run. The
        // order of the values is part of what tests compare, so a new field belongs at the end,
        // and even then the expected texts change.
        Note("SetCellFormat", col, row, format.mpFont != nullptr, format.mnTextColor, format.mnBackColor,
             format.mnWrap, format.mnHorzAlign, format.mnVertAlign, format.mnBorderStyle,
             format.mnBorderColor);
        return cHBWinGrid::SetCellFormat(col, row, format);
    }
};
