#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A header cell of a table row.
class cHTMLTH : public cHTMLContainerElement
{
public:
    cHTMLTH() : cHTMLContainerElement(kHTMLObjectTH) {}
};
