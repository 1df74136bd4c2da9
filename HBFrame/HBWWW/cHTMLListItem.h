#pragma once
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

// One item of a list.
class cHTMLListItem : public cHTMLBlockElement
{
public:
    cHTMLListItem() : cHTMLBlockElement(kHTMLObjectListItem, kListItem) {}
};
