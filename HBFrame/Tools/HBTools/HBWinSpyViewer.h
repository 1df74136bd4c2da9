#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBWin;
class cIHBWinGrid;

// What the spy's windows share: the spy, its message logs and properties
// sheets are sizeable general windows that paint their own frame; a log and
// a sheet are marked windows around one grid.
namespace HBWinSpyViewer
{
constexpr uint32 kGridFlags = 0x66;

// A general window paints its raised background and frame and can be sized
// by its borders.
void PaintFrameAndSize(cIHBWin* window);

// Marks the window, captions it with the inspected window's address in the
// format, makes it paint its frame and be sizeable, and adds a grid without
// gutters; null grid when none can be made.
cJXAutoRefCount<cIHBWinGrid> SetUp(cIHBWin* window, const char* captionFormat, cIHBWin* inspected);
// Writes a plain text cell.
void SetText(cIHBWinGrid* grid, int32 column, int32 row, const char* text);
// The grid takes the new user rectangle.
void FitGrid(cIHBWinGrid* grid, const void* userArea);
} // namespace HBWinSpyViewer
