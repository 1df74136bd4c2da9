/*
 * Builds a grid control that acts as a one-column drop-down list and turns the player's input on
 * it into the result of a modal run. CreateMenuGrid makes and fills the grid, then attaches a
 * filter object to it. From then on DoMessage passes key presses and left button releases to their
 * handlers and lets other messages through. Both handlers finish through EndWith, which ends the
 * run on the grid's own window.
 */
#include "VQMLib/Windows/cVQMWinGridPopupStringListMenu.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Windows/VQMGameWindows.h"

namespace
{
constexpr uint32 kEscapeKey = 27;
constexpr int64 kNoChoice = -1;

void SetMenuLook(cIHBWinGrid& grid, uint32 id)
{
    cIHBWin* window = grid.AsIHBWin();
    window->PrivateBuffer(true);
    window->SetID(id);
    window->SetFillColor(214, 219, 255);
    const uint32 text = window->MakeFillColor(94, 107, 172);
    const uint32 selectedText = window->MakeFillColor(214, 219, 255);
    for (int32 state : {0, 5})
        grid.SetDefaultFontColor(text, state);
    for (int32 state : {1, 4})
        grid.SetDefaultFontColor(selectedText, state);
    grid.SetGutters(3, 3, 3, 3);
    grid.ActLikeAListbox(1, 1, false);
    grid.SetFlag(cIHBWinGrid::kColumnRangeFixed | cIHBWinGrid::kRowRangeFixed);
    grid.ClearFlag(cIHBWinGrid::kHorizontalScrollBar | cIHBWinGrid::kVerticalScrollBar);
}
} // namespace

cJXAutoRefCount<cIHBWinGrid>
cVQMWinGridPopupStringListMenu::CreateMenuGrid(const std::vector<cJXString>& items, cIHBFont* font, uint32 id)
{
    cJXAutoRefCount<cIHBWinGrid> grid;
    cIHBCOM* registry = ZADID();
    if (!registry ||
        !registry->GetClassObject(cIHBWinGrid::kCLSID, cIHBWinGrid::kIID, grid.AsPPVoidParam()) || !grid)
        return {};
    SetMenuLook(*grid, id);
    grid->SetDefaultFont(font);
    grid->SetCellLimits(1, int32(items.size()));
    grid->MakeDropDown();
    for (const cJXString& item : items)
        grid->SetCellTextValue(0, cIHBWinGrid::kAppend, item.Data(), item.Strlen(), 1, false);
    // The local reference keeps the new filter alive until the grid has it. The filter holds only
    // a plain pointer back, as a counted one would make the two keep each other alive.
    cJXAutoRefCount<cIHBWinMessageFilter> menu(new cVQMWinGridPopupStringListMenu(grid));
    grid->AsIHBWin()->AddMessageFilter(menu);
    return grid;
}

bool cVQMWinGridPopupStringListMenu::DoMessage(cIHBWin*, cHBMessage& message)
{
    switch (message.mType)
    {
    case cHBMessage::KeyDown:
        return HBOnKeyDown(message.KeyCode(), message.KeyFlags());
    case cHBMessage::MouseUpL:
        return HBOnMouseUpL(message.MouseX(), message.MouseY(), message.Modifiers());
    default:
        return false;
    }
}

bool cVQMWinGridPopupStringListMenu::HBOnKeyDown(uint32 key, uint32)
{
    if (key == kEscapeKey)
        EndWith(kNoChoice);
    return true;
}

bool cVQMWinGridPopupStringListMenu::HBOnMouseUpL(int32 x, int32 y, uint32)
{
    if (!mpGrid->AsIHBWin()->IsPointInWindowWindowCoordinates(x, y))
    {
        EndWith(kNoChoice);
        return true;
    }
    // A release inside the window that hits no cell ends nothing, so the menu stays open.
    cIHBWinGrid::CursorHitTestResult hit = cIHBWinGrid::kHitNothing;
    cIHBWinGrid::CellCoordinates cell;
    if (mpGrid->DoCursorHitTest(x, y, hit, cell) && hit == cIHBWinGrid::kHitCell)
    {
        mpGrid->AddCellToSelection(cell.column, cell.row, true);
        EndWith(cell.row);
    }
    return true;
}

void cVQMWinGridPopupStringListMenu::EndWith(int64 result)
{
    // The cast turns -1 into 0xFFFFFFFFFFFFFFFF, so whoever takes the run's result has to read it
    // as signed to see -1.
    VQMEndModalRun(mpGrid->AsIHBWin(), uint64(result));
}
