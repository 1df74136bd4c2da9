#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/HBWWW/tHTMLBackground.h"
#include "HBFrame/HBWWW/tLength.h"

class cJXString;

// A data cell of a table row.
class cHTMLTD : public cHTMLContainerElement
{
public:
    enum tVerticalAlignment : uint32
    {
        kVAlignNone = 0,
        kVAlignTop = 1,
        kVAlignMiddle = 2,
        kVAlignBottom = 3,
        kVAlignBaseline = 4,
    };

    cHTMLTD() : cHTMLContainerElement(kHTMLObjectTD) {}

    void SetBGCOLOR(const cJXString& text) { mBackground.SetBGCOLOR(text); }
    // "NOWRAP", whatever its value.
    void SetNOWRAP() { mbNoWrap = true; }

    tVerticalAlignment mVAlign = kVAlignNone;
    tLength mWidth;
    tHTMLBackground mBackground;
    bool mbNoWrap = false;
};
