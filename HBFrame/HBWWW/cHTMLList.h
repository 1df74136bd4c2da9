#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// An unordered (UL) or ordered (OL) list.
class cHTMLList : public cHTMLContainerElement
{
public:
    // depth: how many lists of the same kind were open when it began.
    cHTMLList(bool ordered, uint32 depth)
        : cHTMLContainerElement(ordered ? kHTMLObjectOL : kHTMLObjectUL), mnDepth(depth)
    {
    }

    uint32 GetDepth() const { return mnDepth; }

private:
    uint32 mnDepth;
};
