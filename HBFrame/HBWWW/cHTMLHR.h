#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"

// A horizontal rule, engraved when it is 2 pixels high or more.
class cHTMLHR : public cHTMLElement
{
public:
    // No side of the rule is larger, so its rectangle never overflows.
    static constexpr uint32 kMaxSide = 32767;

    cHTMLHR() : cHTMLElement(kHTMLObjectHR) {}

    bool Layout(cHTMLDrawContext& context) override;
    bool Draw(cHTMLDrawContext& context) override;

    uint32 mnAlignment = 3;
    uint32 mnSize = 1;
    uint32 mnWidth = 100;
    bool mbWidthIsPercentage = true;

private:
    // The width in pixels between the context's margins.
    int32 PixelWidth(const cHTMLDrawContext& context);
};
