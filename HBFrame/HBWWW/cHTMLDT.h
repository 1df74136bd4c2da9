#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A term of a definition list.
class cHTMLDT : public cHTMLContainerElement
{
public:
    cHTMLDT() : cHTMLContainerElement(kHTMLObjectDT) {}
};
