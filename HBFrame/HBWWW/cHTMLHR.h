#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"

// A horizontal rule.
class cHTMLHR : public cHTMLElement
{
public:
    cHTMLHR() : cHTMLElement(kHTMLObjectHR) {}

    uint32 mnAlignment = 3;
    uint32 mnSize = 1;
    uint32 mnWidth = 100;
    bool mbWidthIsPercentage = true;
};
