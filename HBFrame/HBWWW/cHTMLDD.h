#pragma once
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

// The description of a term of a definition list.
class cHTMLDD : public cHTMLBlockElement
{
public:
    cHTMLDD() : cHTMLBlockElement(kHTMLObjectDD, kIndented) {}
};
