#pragma once
#include "VQMRes/Editors/cKZStandardTypeEntryView.h"

class cIHBWinGrid;

// An editor of long numeric arrays: a grid of 16 columns showing the whole
// rows of the array (element 16 r + c in column c of row r). Elements of a
// last partial row are not shown and come back unchanged.
class cKZ16ColumnGridEntryView : public cKZStandardTypeEntryView
{
public:
    static constexpr uint32 kCLSID = 0x0A09AC46;
    static constexpr uint32 kGridID = 0xAA09AAF3;
    static constexpr int32 kColumns = 16;

    void GetValue(cIHBVariant& value) override;

protected:
    ~cKZ16ColumnGridEntryView() override = default;
    void BuildControls() override;

private:
    void SetUpGrid(cIHBWinGrid& grid);
    void FillCells(cIHBWinGrid& grid);
    // The number of whole rows the held value fills; 0 for values the grid
    // does not show.
    uint32 RowCount() const;
};
