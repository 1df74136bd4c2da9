#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"

// A form input.
class cHTMLINPUT : public cHTMLElement
{
public:
    cHTMLINPUT() : cHTMLElement(kHTMLObjectINPUT) {}
};
