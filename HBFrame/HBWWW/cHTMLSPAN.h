#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A span of inline content.
class cHTMLSPAN : public cHTMLContainerElement
{
public:
    cHTMLSPAN() : cHTMLContainerElement(kHTMLObjectSPAN) {}
};
