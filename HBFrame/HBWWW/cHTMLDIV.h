#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A division: DIV, CENTER and the other aligned blocks.
class cHTMLDIV : public cHTMLContainerElement
{
public:
    cHTMLDIV() : cHTMLContainerElement(kHTMLObjectDIV) {}
};
