#pragma once
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

// Text that blinks: shown for the second half of every second.
class cHTMLBLINK : public cHTMLContainerElement
{
public:
    cHTMLBLINK() : cHTMLContainerElement(kHTMLObjectBLINK) {}

    bool Draw(cHTMLDrawContext& context) override;

    // Whether the text shows at a time of the monotonic clock.
    static bool IsShownAt(uint64 milliseconds) { return milliseconds % 1000 > 500; }
    // Milliseconds of the monotonic wall clock: an idle game still blinks.
    static uint64 Now();
};
