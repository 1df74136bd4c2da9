#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// One area of an image map.
class cHTMLAREA : public cHTMLContainerElement
{
public:
    cHTMLAREA() : cHTMLContainerElement(kHTMLObjectAREA) {}
};
