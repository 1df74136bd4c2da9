#pragma once
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

// A heading, H1 to H6.
class cHTMLHeading : public cHTMLBlockElement
{
public:
    cHTMLHeading() : cHTMLBlockElement(kHTMLObjectHeading, kPlainBlock) {}
};
