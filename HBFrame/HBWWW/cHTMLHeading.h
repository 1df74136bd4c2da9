#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// A heading, H1 to H6.
class cHTMLHeading : public cHTMLContainerElement
{
public:
    cHTMLHeading() : cHTMLContainerElement(kHTMLObjectHeading) {}
};
