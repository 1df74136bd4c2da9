/*
 * Sets its children off with 12 pixels above and below and a left margin 20 pixels further in.
 */
#pragma once
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

// A quoted block.
class cHTMLBlockQuote : public cHTMLBlockElement
{
public:
    cHTMLBlockQuote() : cHTMLBlockElement(kHTMLObjectBlockQuote, kQuotation) {}
};
