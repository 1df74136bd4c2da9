#pragma once
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

// A term of a definition list.
class cHTMLDT : public cHTMLBlockElement
{
public:
    cHTMLDT() : cHTMLBlockElement(kHTMLObjectDT, kPlainBlock) {}
};
