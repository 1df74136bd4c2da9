#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// An image map.
class cHTMLMAP : public cHTMLContainerElement
{
public:
    cHTMLMAP() : cHTMLContainerElement(kHTMLObjectMAP) {}
};
