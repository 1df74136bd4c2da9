#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A quoted block.
class cHTMLBlockQuote : public cHTMLContainerElement
{
public:
    cHTMLBlockQuote() : cHTMLContainerElement(kHTMLObjectBlockQuote) {}
};
