#pragma once
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

// An unordered (UL) or ordered (OL) list.
class cHTMLList : public cHTMLBlockElement
{
public:
    // depth: how many lists of the same kind were open when it began.
    cHTMLList(bool ordered, uint32 depth)
        : cHTMLBlockElement(ordered ? kHTMLObjectOL : kHTMLObjectUL, kIndented), mnDepth(depth)
    {
    }

    uint32 GetDepth() const { return mnDepth; }

private:
    uint32 mnDepth;
};
