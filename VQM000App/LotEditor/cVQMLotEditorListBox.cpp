/*
 * Fills grids that act as two-column list boxes and reads their selection back as rows or as
 * hexadecimal IDs. Prepare comes before the SetRow calls, as it clears the selection that they add
 * to.
 */
#include "VQM000App/LotEditor/cVQMLotEditorListBox.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <cstdio>

void cVQMLotEditorListBox::Prepare(cIHBWinGrid& grid)
{
    grid.ActLikeAListbox(kColumns, kMaxSelected, false);
    grid.ClearSelection();
}

void cVQMLotEditorListBox::SetRow(cIHBWinGrid& grid, int32 row, const std::string& first, const char* second,
                                  bool selected)
{
    grid.SetCellTextValue(0, row, first.c_str(), uint32(first.size()), 0, false);
    // A null second text leaves the second column as it is.
    if (second)
        grid.SetCellTextValue(1, row, second, uint32(-1), 0, false);
    if (selected)
        grid.AddCellToSelection(0, row, true);
}

std::vector<int32> cVQMLotEditorListBox::SelectedRows(cIHBWinGrid& grid)
{
    cIHBWinGrid::CellCoordinates cells[kMaxSelected];
    // Goes in as the room in cells and comes back as the number selected; the loop still stops at
    // kMaxSelected to stay inside the array.
    int32 count = kMaxSelected;
    std::vector<int32> rows;
    if (!grid.GetSelection(cells, count))
        return rows;
    for (int32 i = 0; i < count && i < kMaxSelected; ++i)
        rows.push_back(cells[i].row);
    return rows;
}

std::vector<uint32> cVQMLotEditorListBox::SelectedIDs(cIHBWinGrid& grid)
{
    std::vector<uint32> ids;
    for (int32 row : SelectedRows(grid))
    {
        cJXString text;
        if (!grid.GetCellTextValue(0, row, text))
            continue;
        // Text is read as hexadecimal, so "10" gives 16; text that gives 0 is left out.
        if (const uint32 id = JXAtoUint32HexA(text.ToChar()); id != 0)
            ids.push_back(id);
    }
    return ids;
}

std::string cVQMLotEditorListBox::HexID(uint32 id)
{
    // 26 becomes "0x0000001a": ten characters and the terminator fit in 16.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", id);
    return text;
}
