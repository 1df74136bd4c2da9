#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/HBWWW/tHTMLBackground.h"
#include "HBFrame/HBWWW/tLength.h"

#include <vector>

class cHTMLTR;
class cJXString;

// A table.
class cHTMLTABLE : public cHTMLContainerElement
{
public:
    cHTMLTABLE() : cHTMLContainerElement(kHTMLObjectTABLE) {}

    void SetBGCOLOR(const cJXString& text) { mBackground.SetBGCOLOR(text); }
    void SetWIDTH(const cJXString& text);

    uint32 mnBORDER = 0;
    tLength mWidth;
    tLength mCellPadding;
    tLength mCellSpacing;
    tHTMLBackground mBackground;
    // The rows, in order; they are children too, and owned as such.
    std::vector<cHTMLTR*> mRows;
    // Waits for: table layout (the column table, row heights and tops) (`tRenderAreaInfo`)
};
