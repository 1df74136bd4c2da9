#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// Text that blinks.
class cHTMLBLINK : public cHTMLContainerElement
{
public:
    cHTMLBLINK() : cHTMLContainerElement(kHTMLObjectBLINK) {}
};
