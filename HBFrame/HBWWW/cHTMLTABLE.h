#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/HBWWW/tHTMLBackground.h"
#include "HBFrame/HBWWW/tLength.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <algorithm>
#include <map>
#include <vector>

class cHTMLTR;
class cJXString;

// A table: rows of cells laid out side by side like small pages. Columns
// take their natural widths and share what room is left in proportion to
// how much more their cells would like, until no cell overflows.
class cHTMLTABLE : public cHTMLContainerElement
{
public:
    // One column, pixels; the last entry only gives the right edge.
    struct tColumn
    {
        // What the column must have: pixel WIDTHs and cells that came out
        // wider than their column.
        int32 mnMinimum = 0;
        // The widest natural width of its cells, never below the minimum.
        int32 mnMaximum = 0;
        // The minimum when the current sharing pass began.
        int32 mnBase = 0;
        // Page coordinates.
        int32 mnLeft = 0;
        int32 mnStretch = 0;
    };

    cHTMLTABLE() : cHTMLContainerElement(kHTMLObjectTABLE) {}

    void SetBGCOLOR(const cJXString& text) { mBackground.SetBGCOLOR(text); }
    void SetWIDTH(const cJXString& text);

    bool Layout(cHTMLDrawContext& context) override;
    bool Draw(cHTMLDrawContext& context) override;

    const std::vector<tColumn>& GetColumns() const { return mColumns; }
    const std::vector<int32>& GetRowHeights() const { return mRowHeights; }
    const std::vector<int32>& GetRowTops() const { return mRowTops; }

    // A row's cells grow their row and, when they overflow, their column.
    void GrowRow(size_t row, int32 height) { mRowHeights[row] = std::max(mRowHeights[row], height); }
    void GrowColumnMaximum(size_t column, int32 width);
    void GrowColumnMinimum(size_t column, int32 width);
    // The cell box of a column in the row, in page coordinates.
    cJXRect CellBox(size_t row, size_t column) const;

    uint32 mnBORDER = 0;
    tLength mWidth;
    tLength mCellPadding;
    tLength mCellSpacing;
    tHTMLBackground mBackground;
    // The rows, in order; they are children too, and owned as such.
    std::vector<cHTMLTR*> mRows;

private:
    // What sharing the columns found for one shape of the context: the
    // columns, and the rows' heights before the final pass.
    struct tSizes
    {
        std::vector<tColumn> mColumns;
        std::vector<int32> mRowHeights;
    };

    // Measures the cells and shares the columns until none overflows.
    void FindSizes(cHTMLDrawContext& context, size_t columns, int32 left, int32 top);
    // Sizes found earlier in this pass for the same shape, the columns moved
    // to the table's left; false when there are none.
    bool ReuseSizes(uint32 pass, const std::vector<int32>& shape, int32 left);
    // The columns are kept relative to the table's left.
    void KeepSizes(const std::vector<int32>& shape, int32 left);
    void StartLayout(size_t columns);
    // One layout of every row: measuring, placing, or placing for good.
    void LayoutRows(cHTMLDrawContext& context, bool place, bool final);
    // Shares the room beyond the minimums; true when the columns must be
    // shared again because a cell overflowed.
    bool ShareColumns(cHTMLDrawContext& context, int32 left);
    void StackRows(int32 top);

    std::vector<tColumn> mColumns;
    std::vector<int32> mRowHeights;
    std::vector<int32> mRowTops;
    // A table inside a cell is laid out again for every pass over its row,
    // and so every table inside it: the sizes each shape gave, kept for one
    // layout pass, keep that from growing with every level of nesting.
    uint32 mnSizesPass = 0;
    std::map<std::vector<int32>, tSizes> mSizesByShape;
};
