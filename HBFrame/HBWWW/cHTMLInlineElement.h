#pragma once
#include "HBFrame/HBWWW/cHTMLElement.h"

// An element that flows in lines: text segments and images. The layout
// context asks these when it fills a line.
class cHTMLInlineElement : public cHTMLElement
{
public:
    enum tOutputStyle : int32
    {
        kOutputLeft = 0,
        kOutputCentered = 1,
        kOutputRight = 2,
    };

    using cHTMLElement::cHTMLElement;

    virtual tOutputStyle OutputStyle() = 0;
    virtual void GetHeight(int32& ascent, int32& height) = 0;
    // How much of what is left fits into available pixels; true when not all
    // of it does. With force at least something is placed.
    virtual bool CalculateWidthThatFitsInLine(int32 available, int32& width, bool force) = 0;
    // Places the part that fits and moves the drawing position past it; true
    // when nothing is left.
    virtual bool RenderOneLine(cHTMLDrawContext& context) = 0;
    // Drops leading spaces; true when nothing is left.
    virtual bool SkipWhiteSpaces() = 0;
};
