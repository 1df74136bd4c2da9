/*
 * Fills a grid with a script, one line a row with its number beside it, and looks after the grid's
 * scrolling, font and colours. The functions keep no state between calls: they work on the grid
 * passed in and ask for the font and graphic systems anew, doing without them when there are none.
 */
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"

#include "HBFrame/Graphic/cIHBFont.h"
#include "HBFrame/Graphic/cIHBFontSys.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Text/cJXTextLineIterator.h"

#include <algorithm>
#include <cstdio>

namespace nHBLuaScriptGrid
{
namespace
{
constexpr const char* kFixedPitchFace = "Courier LD";
constexpr uint32 kFixedPitchSize = 12;
constexpr int kFixedPitchAntialiasing = 1;
// Rows kept in view beyond a line brought into view.
constexpr int32 kVisibleContext = 12;

bool IsLineEnding(char c)
{
    return c == '\r' || c == '\n';
}
} // namespace

void SetText(cIHBWinGrid& grid, int32 column, int32 row, const char* text)
{
    grid.SetCellTextValue(column, row, text, uint32(-1), 0, false);
}

uint32 ReadScriptDataIntoGrid(cIHBWinGrid& grid, const cIHBString& text)
{
    // Needed because an empty line writes no source cell, so old text would stay there.
    grid.ClearAllCells();
    // The iterator is given this copy's address, so the copy must outlive it.
    const cJXString source(text);
    cJXTextLineIterator lines(&source);
    cJXString line;
    uint32 row = 0;
    for (; lines.GetNextLine(line); ++row)
    {
        // "x\r\n" shrinks from 3 to 1.
        uint32 length = line.Strlen();
        while (length > 0 && IsLineEnding(line.Data()[length - 1]))
            --length;
        // A zero length would read up to the first zero byte instead.
        if (length > 0)
            grid.SetCellTextValue(kSourceColumn, int32(row), line.Data(), length, 0, false);
        // Room for the ten digits of the largest uint32 and the terminating zero.
        char number[16];
        std::snprintf(number, sizeof number, "%u", row + 1);
        SetText(grid, kLineNumberColumn, int32(row), number);
    }
    return row;
}

void MakeLineVisible(cIHBWinGrid& grid, int32 row)
{
    cJXRect used;
    cJXRect visible;
    if (!grid.GetCellUsedRange(used) || !grid.GetCellVisibleRange(visible))
        return;
    // With the context of 12, row 3 above the view aims at 0, and row 50 below it aims at 55 if
    // that is the last used row. The sum is made in 64 bits so that a huge row can't overflow.
    int32 aim = row;
    if (row < visible.top)
        aim = std::max(row - kVisibleContext, 0);
    else if (row > visible.bottom)
        aim = int32(std::min<int64>(int64(row) + kVisibleContext, used.bottom));
    if (!grid.IsCellVisible(kLineNumberColumn, aim))
        grid.MakeCellVisible(kLineNumberColumn, aim);
}

void SetFixedPitchFont(cIHBWinGrid& grid)
{
    cIHBFontSys* fonts = JX::FO();
    cIHBFont* font =
        fonts ? fonts->FontAcquire(cJXString(kFixedPitchFace), 0, kFixedPitchSize, 0, false) : nullptr;
    if (!font)
        return;
    font->SetAntialiasing(kFixedPitchAntialiasing);
    // The grid keeps a reference of its own.
    grid.SetDefaultFont(font);
    font->Release();
}

uint32 NativeColour(uint8 red, uint8 green, uint8 blue)
{
    cIHBGraphicSystem* graphics = JX::GS();
    // Without a graphic system the colour is packed with red highest: 0, 136, 255 becomes
    // 0x0088FF.
    return graphics ? graphics->ConvertRGBValueToNative(red, green, blue)
                    : uint32(red) << 16 | uint32(green) << 8 | blue;
}

uint32 ExecutingLineColour()
{
    return NativeColour(0, 136, 255);
}

uint32 UnmarkedColour()
{
    return NativeColour(255, 255, 255);
}
} // namespace nHBLuaScriptGrid
