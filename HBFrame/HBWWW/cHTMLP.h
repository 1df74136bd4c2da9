#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A paragraph.
class cHTMLP : public cHTMLContainerElement
{
public:
    cHTMLP() : cHTMLContainerElement(kHTMLObjectP) {}
};
