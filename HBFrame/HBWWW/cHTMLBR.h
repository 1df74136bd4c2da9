#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"

// A line break.
class cHTMLBR : public cHTMLElement
{
public:
    cHTMLBR() : cHTMLElement(kHTMLObjectBR) {}
};
