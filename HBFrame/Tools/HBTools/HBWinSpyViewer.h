#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBWin;
class cIHBWinGrid;

// What a message log and a properties sheet share: a marked, sizeable
// general window around one grid.
namespace HBWinSpyViewer
{
constexpr uint32 kGridFlags = 0x66;

// Marks the window, captions it with the inspected window's address in the
// format, makes it paint its frame and be sizeable, and adds a grid without
// gutters; null grid when none can be made.
cJXAutoRefCount<cIHBWinGrid> SetUp(cIHBWin* window, const char* captionFormat, cIHBWin* inspected);
// Writes a plain text cell.
void SetText(cIHBWinGrid* grid, int32 column, int32 row, const char* text);
// The grid takes the new user rectangle.
void FitGrid(cIHBWinGrid* grid, const void* userArea);
} // namespace HBWinSpyViewer
