#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A selection list.
class cHTMLSELECT : public cHTMLContainerElement
{
public:
    cHTMLSELECT() : cHTMLContainerElement(kHTMLObjectSELECT) {}
};
