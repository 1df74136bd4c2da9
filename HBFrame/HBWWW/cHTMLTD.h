#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/HBWWW/tHTMLBackground.h"
#include "HBFrame/HBWWW/tLength.h"

class cJXString;
struct cJXRect;

// A data cell of a table row, laid out like a small page.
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

    // Measures: lays the cell out on a copy of the context and makes the
    // rectangle that of its content.
    bool Layout(cHTMLDrawContext& context) override;
    // For good, on the copy the row prepared: the rectangle is the box, a
    // column wide and a row high, in screen coordinates.
    void Layout(cHTMLDrawContext& context, const cJXRect& box);
    // The rectangle is made by the layout.
    bool PostLayout() override { return true; }
    // The background over the whole box, then the content.
    bool Draw(cHTMLDrawContext& context) override;
    // A cell with a pixel WIDTH is at least that wide.
    void ExpandDrawRect(const cHTMLDrawContext& context);

    // Its alignment and no-wrap flag are read but change nothing.
    tVerticalAlignment mVAlign = kVAlignNone;
    tLength mWidth;
    tHTMLBackground mBackground;
    bool mbNoWrap = false;

private:
    // The children in order, their last line finished.
    void LayoutContent(cHTMLDrawContext& context);
};
