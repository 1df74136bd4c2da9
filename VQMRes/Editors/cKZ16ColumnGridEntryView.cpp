/*
 * Shows a numeric array as a grid of text cells, 16 to a row, and parses the cells back into the
 * array. BuildControls creates the grid, styles it and fills it from mValue, the value the editor
 * holds. GetValue later finds the grid again by its window ID, writes the parsed cells into mValue
 * and copies that out. Filling and reading both take their extent from RowCount and number the
 * elements row by row, so the two must keep the same order.
 */
#include "VQMRes/Editors/cKZ16ColumnGridEntryView.h"

#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMRes/Editors/KZVariantElements.h"

namespace
{
constexpr int32 kGridMargin = 5;
constexpr int32 kBottomMargin = 23;
constexpr uint32 kGridFlags = 8 | 0x10 | 1;

// Integers of at most 32 bits and 32-bit floats pass, which is why FillCells can cast what
// ReadInteger returns to int32 or uint32 without losing bits.
bool IsShownElementType(uint16 type)
{
    return type == tagJXVariant::kUint8 || type == tagJXVariant::kUint16 || type == tagJXVariant::kUint32 ||
           type == tagJXVariant::kSint8 || type == tagJXVariant::kSint16 || type == tagJXVariant::kSint32 ||
           type == tagJXVariant::kFloat32;
}

cJXString Number(int32 value)
{
    cJXString text;
    text.Sprintf("%d", value);
    return text;
}
} // namespace

uint32 cKZ16ColumnGridEntryView::RowCount() const
{
    if (!KZVariantElements::IsNumericArray(mValue) ||
        !IsShownElementType(KZVariantElements::ElementTypeOf(mValue)))
        return 0;
    // The division rounds down: 35 elements give 2 rows, and elements 32 to 34 get no cell.
    return mValue.GetCount() / kColumns;
}

void cKZ16ColumnGridEntryView::BuildControls()
{
    cJXAutoRefCount<cHBWinGrid> grid(new cHBWinGrid);
    grid->cHBWin::SetID(kGridID);
    grid->SetArea(kGridMargin, kGridMargin, GetW() - kGridMargin, GetH() - kBottomMargin);
    ChildAdd(grid);
    SetUpGrid(*grid);
    FillCells(*grid);
}

void cKZ16ColumnGridEntryView::SetUpGrid(cIHBWinGrid& grid)
{
    grid.SetFlag(kGridFlags);
    grid.SetDefaultFontColor(mTextColor, 0);
    grid.SetDefaultFontColor(mWhite, 1);
    grid.SetGridColors(mTextColor, mTextColor);
    grid.SetBackgroundColor(MakeFillColor(224, 224, 224));
    const int32 rowHeight = grid.GetDefaultRowHeight();
    grid.SetHeaderSizes(rowHeight, rowHeight);
    grid.SetColumnWidth(0, kColumns, 2 * rowHeight);
    grid.SetSelectionRules(2, 1);
}

void cKZ16ColumnGridEntryView::FillCells(cIHBWinGrid& grid)
{
    for (int32 column = 0; column < kColumns; ++column)
        grid.SetColumnHeading(column, Number(column));
    const uint32 rows = RowCount();
    const uint16 type = KZVariantElements::ElementTypeOf(mValue);
    for (uint32 row = 0; row < rows; ++row)
    {
        grid.SetRowHeading(int32(row), Number(int32(row)));
        for (uint32 column = 0; column < uint32(kColumns); ++column)
        {
            // Row 2, column 3 is element 35; GetValue undoes this with index % 16 and index / 16.
            const uint32 index = row * kColumns + column;
            cJXString text;
            // Unsigned types need their own format: a uint32 of 4000000000 would show as
            // -294967296 through %d.
            if (type == tagJXVariant::kFloat32)
                text.Sprintf("%.3g", KZVariantElements::ReadFloat(mValue, index));
            else if (KZVariantElements::IsSignedElementType(type))
                text.Sprintf("%d", int32(KZVariantElements::ReadInteger(mValue, index)));
            else
                text.Sprintf("%u", uint32(KZVariantElements::ReadInteger(mValue, index)));
            grid.SetCellTextValue(int32(column), int32(row), text.ToChar(), 0, 1, true);
        }
    }
}

void cKZ16ColumnGridEntryView::GetValue(cIHBVariant& value)
{
    cJXAutoRefCount<cIHBWinGrid> grid;
    const uint32 rows = RowCount();
    const uint16 type = KZVariantElements::ElementTypeOf(mValue);
    // With no whole row, or no grid to be found, the loop is skipped and mValue goes out as it was
    // held.
    if (rows > 0 && GetChildAs(kGridID, cIHBWinGrid::kIID, grid.AsPPVoidParam()))
        for (uint32 index = 0; index < rows * kColumns; ++index)
        {
            cJXString text;
            // When the grid yields no text for a cell, its element keeps the held value instead of
            // being parsed from an empty string.
            if (!grid->GetCellTextValue(int32(index % kColumns), int32(index / kColumns), text))
                continue;
            if (type == tagJXVariant::kFloat32)
                KZVariantElements::WriteFloat(mValue, index, JXAtofEnglishA(text.ToChar()));
            else if (KZVariantElements::IsSignedElementType(type))
                KZVariantElements::WriteInteger(mValue, index, JXAtoi64A(text.ToChar()));
            else
                KZVariantElements::WriteInteger(mValue, index, int64(JXConvertToUintPtrA(text.ToChar())));
        }
    value.CopyFrom(mValue);
}
