#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// The marker of a list item, hanging left of its text: the item's wrapped
// lines start where the marker ends.
class cHTMLListItemHangingIndent : public cHTMLContainerElement
{
public:
    cHTMLListItemHangingIndent() : cHTMLContainerElement(kHTMLObjectListItem) {}

    bool Layout(cHTMLDrawContext& context) override;
    bool Draw(cHTMLDrawContext&) override { return true; }
};
