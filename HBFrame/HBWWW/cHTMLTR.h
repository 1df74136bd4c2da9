#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/HBWWW/tHTMLBackground.h"

#include <vector>

class cHTMLTABLE;
class cHTMLTD;
class cJXString;

// A table row. Only its table lays it out, a cell at a time.
class cHTMLTR : public cHTMLContainerElement
{
public:
    cHTMLTR() : cHTMLContainerElement(kHTMLObjectTR) {}

    void SetBGCOLOR(const cJXString& text) { mBackground.SetBGCOLOR(text); }

    // The table does this row's layout.
    bool Layout(cHTMLDrawContext&) override { return true; }
    // Row number row of table: measured at the cells' natural widths, or
    // with place, in the table's columns; with final, for good.
    void Layout(cHTMLDrawContext& context, cHTMLTABLE& table, size_t row, bool place, bool final);

    // The data cells, in order; they are children too, and owned as such.
    std::vector<cHTMLTD*> mCells;
    tHTMLBackground mBackground;

private:
    void MeasureCells(cHTMLDrawContext& context, cHTMLTABLE& table, size_t row);
    void PlaceCells(cHTMLDrawContext& context, cHTMLTABLE& table, size_t row, bool final);
};
