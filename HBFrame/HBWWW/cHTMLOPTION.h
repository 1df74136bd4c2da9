#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// One choice of a selection list.
class cHTMLOPTION : public cHTMLContainerElement
{
public:
    cHTMLOPTION() : cHTMLContainerElement(kHTMLObjectOPTION) {}
};
