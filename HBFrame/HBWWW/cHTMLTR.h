#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/HBWWW/tHTMLBackground.h"

#include <vector>

class cHTMLTD;
class cJXString;

// A table row.
class cHTMLTR : public cHTMLContainerElement
{
public:
    cHTMLTR() : cHTMLContainerElement(kHTMLObjectTR) {}

    void SetBGCOLOR(const cJXString& text) { mBackground.SetBGCOLOR(text); }

    // The data cells, in order; they are children too, and owned as such.
    std::vector<cHTMLTD*> mCells;
    tHTMLBackground mBackground;
};
