#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// The description of a term of a definition list.
class cHTMLDD : public cHTMLContainerElement
{
public:
    cHTMLDD() : cHTMLContainerElement(kHTMLObjectDD) {}
};
