#pragma once
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

// A paragraph.
class cHTMLP : public cHTMLBlockElement
{
public:
    cHTMLP() : cHTMLBlockElement(kHTMLObjectP, kParagraph) {}
};
