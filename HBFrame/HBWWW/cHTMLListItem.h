#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// One item of a list.
class cHTMLListItem : public cHTMLContainerElement
{
public:
    cHTMLListItem() : cHTMLContainerElement(kHTMLObjectListItem) {}
};
