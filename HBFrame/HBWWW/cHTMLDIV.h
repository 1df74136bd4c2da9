#pragma once
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

// A division: DIV, CENTER and the other aligned blocks.
class cHTMLDIV : public cHTMLBlockElement
{
public:
    cHTMLDIV() : cHTMLBlockElement(kHTMLObjectDIV, kPlainBlock) {}
};
