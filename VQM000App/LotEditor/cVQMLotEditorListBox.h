#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <string>
#include <vector>

class cIHBWinGrid;

// The two-column list boxes of the lot editor's dialogs: an ID or number in
// the first column, what it stands for in the second, and up to 32 rows
// selected.
class cVQMLotEditorListBox
{
public:
    static constexpr int32 kColumns = 2;
    static constexpr int32 kMaxSelected = 32;

    // A list box with nothing selected.
    static void Prepare(cIHBWinGrid& grid);
    static void SetRow(cIHBWinGrid& grid, int32 row, const std::string& first, const char* second,
                       bool selected);
    // The selected rows, at most kMaxSelected, in the grid's order.
    static std::vector<int32> SelectedRows(cIHBWinGrid& grid);
    // The non-zero IDs read as hexadecimal from the first column of the
    // selected rows.
    static std::vector<uint32> SelectedIDs(cIHBWinGrid& grid);
    // An ID as the first column shows it.
    static std::string HexID(uint32 id);
};
