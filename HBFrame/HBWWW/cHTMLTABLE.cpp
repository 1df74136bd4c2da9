#include "HBFrame/HBWWW/cHTMLTABLE.h"

#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/HBWWW/cHTMLTR.h"

#include <algorithm>
#include <vector>

namespace
{
// Columns and rows add up in 64 bits and are kept within this, so that no
// page coordinate overflows however many of them a page has.
constexpr int64 kHTMLTableMaxCoordinate = cHTMLDrawContext::kNoEnd;

int32 ClampedCoordinate(int64 value)
{
    return int32(std::clamp<int64>(value, -kHTMLTableMaxCoordinate, kHTMLTableMaxCoordinate));
}
} // namespace

void cHTMLTABLE::SetWIDTH(const cJXString& text)
{
    cHTMLShared::SetLength(text, mWidth);
}

void cHTMLTABLE::GrowColumnMaximum(size_t column, int32 width)
{
    tColumn& entry = mColumns[column];
    entry.mnMaximum = std::max({entry.mnMaximum, width, entry.mnMinimum});
}

void cHTMLTABLE::GrowColumnMinimum(size_t column, int32 width)
{
    tColumn& entry = mColumns[column];
    entry.mnMinimum = std::max(entry.mnMinimum, width);
    entry.mnMaximum = std::max(entry.mnMaximum, entry.mnMinimum);
}

cJXRect cHTMLTABLE::CellBox(size_t row, size_t column) const
{
    return {mColumns[column].mnLeft, mRowTops[row], mColumns[column + 1].mnLeft, mRowTops[row + 1]};
}

void cHTMLTABLE::StartLayout(size_t columns)
{
    mRowHeights.assign(mRows.size(), 0);
    mRowTops.assign(mRows.size() + 1, 0);
    mColumns.assign(columns + 1, tColumn{});
}

void cHTMLTABLE::LayoutRows(cHTMLDrawContext& context, bool place, bool final)
{
    for (size_t row = 0; row < mRows.size(); ++row)
    {
        if (final)
            context.mnCurrentDrawY = mRowTops[row] - context.mrVisibleArea.top + context.mrPaintArea.top;
        mRows[row]->Layout(context, *this, row, place, final);
    }
}

bool cHTMLTABLE::ShareColumns(cHTMLDrawContext& context, int32 left)
{
    const size_t columns = mColumns.size() - 1;
    int64 totalMinimum = 0;
    int64 totalStretch = 0;
    for (size_t column = 0; column < columns; ++column)
    {
        tColumn& entry = mColumns[column];
        entry.mnBase = entry.mnMinimum;
        entry.mnStretch = entry.mnMaximum - entry.mnMinimum;
        totalMinimum += entry.mnMinimum;
        totalStretch += entry.mnStretch;
    }
    const int64 available = int64(context.mnRightMargin) - context.mnLeftMargin;
    int64 extra = std::clamp<int64>(available - totalMinimum, 0, kHTMLTableMaxCoordinate);
    int64 remainingStretch = totalStretch;
    int64 x = left;
    for (size_t column = 0; column < columns; ++column)
    {
        tColumn& entry = mColumns[column];
        int64 share = 0;
        if (entry.mnStretch != 0)
        {
            // Rounded up, so the last column with stretch takes what is left.
            share = (entry.mnStretch * extra + remainingStretch - 1) / remainingStretch;
            remainingStretch -= entry.mnStretch;
            extra -= share;
        }
        entry.mnLeft = ClampedCoordinate(x);
        x += entry.mnMinimum + share;
    }
    mColumns[columns].mnLeft = ClampedCoordinate(x);
    return totalStretch != 0 && available >= totalMinimum;
}

void cHTMLTABLE::StackRows(int32 top)
{
    int64 y = top;
    for (size_t row = 0; row < mRows.size(); ++row)
    {
        mRowTops[row] = ClampedCoordinate(y);
        y += mRowHeights[row];
    }
    mRowTops[mRows.size()] = ClampedCoordinate(y);
}

bool cHTMLTABLE::Layout(cHTMLDrawContext& context)
{
    context.RenderLineElements(true);
    size_t columns = 0;
    for (const cHTMLTR* row : mRows)
        columns = std::max(columns, row->mCells.size());
    const int32 left = context.mnCurrentDrawX + context.mrVisibleArea.left - context.mrPaintArea.left;
    const int32 top = context.mnCurrentDrawY + context.mrVisibleArea.top - context.mrPaintArea.top;
    std::vector<int32> shape;
    const bool keep = context.GetLayoutShape(shape);
    if (!keep || !ReuseSizes(context.mnLayoutPass, shape, left))
    {
        FindSizes(context, columns, left, top);
        if (keep)
            KeepSizes(shape, left);
    }
    StackRows(top);
    LayoutRows(context, true, true);
    context.mnCurrentDrawY = mRowTops.back() - context.mrVisibleArea.top + context.mrPaintArea.top;
    Place({mColumns.front().mnLeft, mRowTops.front(), mColumns.back().mnLeft, mRowTops.back()});
    return true;
}

bool cHTMLTABLE::ReuseSizes(uint32 pass, const std::vector<int32>& shape, int32 left)
{
    if (pass != mnSizesPass)
    {
        mSizesByShape.clear();
        mnSizesPass = pass;
    }
    const auto found = mSizesByShape.find(shape);
    if (found == mSizesByShape.end())
        return false;
    mColumns = found->second.mColumns;
    for (tColumn& column : mColumns)
        column.mnLeft = ClampedCoordinate(int64(column.mnLeft) + left);
    mRowHeights = found->second.mRowHeights;
    mRowTops.assign(mRows.size() + 1, 0);
    return true;
}

void cHTMLTABLE::KeepSizes(const std::vector<int32>& shape, int32 left)
{
    tSizes& sizes = mSizesByShape[shape];
    sizes.mColumns = mColumns;
    for (tColumn& column : sizes.mColumns)
        column.mnLeft -= left;
    sizes.mRowHeights = mRowHeights;
}

void cHTMLTABLE::FindSizes(cHTMLDrawContext& context, size_t columns, int32 left, int32 top)
{
    StartLayout(columns);
    LayoutRows(context, false, false);
    bool heightsFinal = false;
    for (;;)
    {
        const bool shareable = ShareColumns(context, left);
        StackRows(top);
        if (!shareable)
            break;
        // Heights measured afresh in every placing pass: after the last one
        // they are those of the final columns.
        std::fill(mRowHeights.begin(), mRowHeights.end(), 0);
        LayoutRows(context, true, false);
        // A cell wider than its column raised the column's minimum: share
        // again with the new minimums.
        heightsFinal = std::none_of(mColumns.begin(), mColumns.end() - 1,
                                    [](const tColumn& entry) { return entry.mnMinimum > entry.mnBase; });
        if (heightsFinal)
            break;
    }
    // The rows' heights with the final columns. Every placing pass lays out
    // every table inside again, so none is spent where the last one did
    // the same.
    if (!heightsFinal)
    {
        std::fill(mRowHeights.begin(), mRowHeights.end(), 0);
        LayoutRows(context, true, false);
    }
}

bool cHTMLTABLE::Draw(cHTMLDrawContext& context)
{
    DrawLaidOut(context);
    return true;
}
