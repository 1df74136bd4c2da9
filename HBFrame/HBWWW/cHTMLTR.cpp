#include "HBFrame/HBWWW/cHTMLTR.h"

#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/cHTMLTABLE.h"
#include "HBFrame/HBWWW/cHTMLTD.h"

void cHTMLTR::Layout(cHTMLDrawContext& context, cHTMLTABLE& table, size_t row, bool place, bool final)
{
    if (place)
        PlaceCells(context, table, row, final);
    else
        MeasureCells(context, table, row);
}

void cHTMLTR::MeasureCells(cHTMLDrawContext& context, cHTMLTABLE& table, size_t row)
{
    for (size_t column = 0; column < mCells.size(); ++column)
    {
        cHTMLTD& cell = *mCells[column];
        // Each cell on its own copy: nothing it does reaches the table.
        cHTMLDrawContext copy = context;
        const bool pixelWidth = cell.mWidth.mUnit == tLength::kPixels;
        if (pixelWidth)
        {
            const int32 pageLeft = context.mrPaintArea.left - context.mrVisibleArea.left;
            copy.ChangeLeftMargin(pageLeft, cHTMLDrawContext::kNoEnd);
            copy.ChangeRightMargin(pageLeft + int32(cell.mWidth.mnValue), cHTMLDrawContext::kNoEnd);
            copy.mnCurrentDrawX = pageLeft;
        }
        cell.Layout(copy);
        table.GrowRow(row, cell.GetRect().Height());
        table.GrowColumnMaximum(column, cell.GetRect().Width());
        if (pixelWidth)
            table.GrowColumnMinimum(column, cell.GetRect().Width());
    }
}

void cHTMLTR::PlaceCells(cHTMLDrawContext& context, cHTMLTABLE& table, size_t row, bool final)
{
    ClearDrawRect();
    for (size_t column = 0; column < mCells.size(); ++column)
    {
        cHTMLTD& cell = *mCells[column];
        cJXRect box;
        context.DocumentRectToScreenRect(table.CellBox(row, column), box);
        cHTMLDrawContext copy = context;
        copy.ChangeLeftMargin(box.left, cHTMLDrawContext::kNoEnd);
        copy.ChangeRightMargin(box.right, cHTMLDrawContext::kNoEnd);
        copy.mnCurrentDrawX = box.left;
        copy.mnCurrentDrawY = box.top;
        if (final)
            cell.Layout(copy, box);
        else
            cell.Layout(copy);
        table.GrowRow(row, cell.GetRect().Height());
        if (cell.GetRect().Width() > box.Width())
            table.GrowColumnMinimum(column, cell.GetRect().Width());
        AddDrawRect(cell.GetRect());
    }
    SetPlaced(true);
}
