#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBString;
class cIHBWinGrid;

// How the debugger windows lay scripts and lists into their grids.
namespace nHBLuaScriptGrid
{
// A script's grid: the line number, the breakpoint mark and the source.
constexpr int32 kLineNumberColumn = 0;
constexpr int32 kMarkColumn = 1;
constexpr int32 kSourceColumn = 2;
// The format colour that marks rows: the cell background.
constexpr int32 kCellBackground = 1;
// The last row a clear of a whole column reaches.
constexpr int32 kLastRow = 0x7FFFFFFF;

// The text one line a row: row r shows line r + 1, its number in the first
// column and its text without the line ending in the last. Returns the rows
// laid.
uint32 ReadScriptDataIntoGrid(cIHBWinGrid& grid, const cIHBString& text);
// Scrolls so that the row shows, a dozen rows beyond it for context.
void MakeLineVisible(cIHBWinGrid& grid, int32 row);
// The fixed-pitch font every debugger grid but the console's uses.
void SetFixedPitchFont(cIHBWinGrid& grid);
// The graphic system's value of the colour; the colour as it stands without
// one.
uint32 NativeColour(uint8 red, uint8 green, uint8 blue);
// The executing line's mark, and no mark.
uint32 ExecutingLineColour();
uint32 UnmarkedColour();
void SetText(cIHBWinGrid& grid, int32 column, int32 row, const char* text);
} // namespace nHBLuaScriptGrid
