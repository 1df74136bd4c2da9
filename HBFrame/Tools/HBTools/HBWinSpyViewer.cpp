/*
 * Turns a window into a frame around one grid, then fills and sizes that grid. SetUp comes first:
 * it marks and captions the window, switches its painting on through PaintFrameAndSize and adds
 * the grid as a child. SetText and FitGrid then work on the returned grid and do nothing when it
 * is null, so a caller can pass a failed result straight on.
 */
#include "HBFrame/Tools/HBTools/HBWinSpyViewer.h"

#include "HBFrame/HBWin/Dialogs/cIHBWinGen.h"
#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/HBWinSpyMake.h"
#include "HBFrame/Tools/HBTools/HBWinSpyText.h"

namespace HBWinSpyViewer
{
void PaintFrameAndSize(cIHBWin* window)
{
    cJXAutoRefCount<cIHBWinGen> general;
    // A window that does not answer this interface keeps its flags, and SetUp carries on with it.
    if (!window->QueryInterface(cIHBWinGen::kIID, general.AsPPVoidParam()) || !general)
        return;
    general->SetWinGenFlag(cIHBWinGen::kNoBackground, false);
    general->SetWinGenFlag(cIHBWinGen::kNoFrame, false);
    general->SetWinGenFlag(cIHBWinGen::kPaintsNothing, false);
    general->SetWinGenFlag(cIHBWinGen::kSizable, true);
}

cJXAutoRefCount<cIHBWinGrid> SetUp(cIHBWin* window, const char* captionFormat, cIHBWin* inspected)
{
    HBWinSpyText::Mark(window);
    cJXString caption;
    caption.Sprintf(captionFormat, static_cast<void*>(inspected));
    window->SetCaption(caption);
    window->SetFlag(cIHBWin::PBuff, false);
    PaintFrameAndSize(window);
    cJXAutoRefCount<cIHBWinGrid> grid = HBWinSpyMake<cIHBWinGrid>(cIHBWinGrid::kCLSID);
    if (!grid)
        return grid;
    window->ChildAdd(grid->AsIHBWin());
    grid->SetFlags(kGridFlags);
    grid->SetGutters(0, 0, 0, 0);
    return grid;
}

void SetText(cIHBWinGrid* grid, int32 column, int32 row, const char* text)
{
    if (grid)
        grid->SetCellTextValue(column, row, text, 0, cIHBWinGrid::kShiftNone, false);
}

void FitGrid(cIHBWinGrid* grid, const void* userArea)
{
    if (!grid || !userArea)
        return;
    // The pointer arrives untyped from a window message, so it must point at a cJXRect.
    const cJXRect& area = *static_cast<const cJXRect*>(userArea);
    grid->SetArea(area.left, area.top, area.right, area.bottom);
}
} // namespace HBWinSpyViewer
