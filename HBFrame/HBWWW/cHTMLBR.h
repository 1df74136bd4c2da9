#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"

// A line break.
class cHTMLBR : public cHTMLElement
{
public:
    cHTMLBR() : cHTMLElement(kHTMLObjectBR) {}

    // Ends the line in progress; a second break in a row finds none.
    bool Layout(cHTMLDrawContext& context) override;
    bool Draw(cHTMLDrawContext& context) override;
};
