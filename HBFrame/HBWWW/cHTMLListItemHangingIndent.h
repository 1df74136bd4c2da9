#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// The marker of a list item, hanging left of its text.
class cHTMLListItemHangingIndent : public cHTMLContainerElement
{
public:
    cHTMLListItemHangingIndent() : cHTMLContainerElement(kHTMLObjectListItem) {}
};
