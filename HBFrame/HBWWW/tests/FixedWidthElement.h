#pragma once
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/cHTMLInlineElement.h"

#include <vector>

// An inline element of one unbreakable width: it fits whole or not at all,
// and notes where each line placed it.
class cFixedWidthElement : public cHTMLInlineElement
{
public:
    cFixedWidthElement(int32 width, int32 height, tOutputStyle style = kOutputLeft)
        : cHTMLInlineElement(kHTMLObjectTextSegment), mnWidth(width), mnHeight(height), mStyle(style)
    {
    }

    tOutputStyle OutputStyle() override { return mStyle; }
    void GetHeight(int32& ascent, int32& height) override
    {
        ascent = mnHeight * 3 / 4;
        height = mnHeight;
    }
    bool CalculateWidthThatFitsInLine(int32 available, int32& width, bool force) override
    {
        const bool fits = mnWidth <= available;
        width = mnLastWidth = fits || force ? mnWidth : 0;
        return !fits;
    }
    // Places what the last measure let onto the line.
    bool RenderOneLine(cHTMLDrawContext& context) override
    {
        if (mnLastWidth == 0)
            return false;
        mPlaces.push_back({context.mnCurrentDrawX, context.mnCurrentDrawY});
        context.mnCurrentDrawX += mnWidth;
        return mbFinishes;
    }
    bool SkipWhiteSpaces() override { return false; }

    bool Layout(cHTMLDrawContext&) override { return true; }
    bool PostLayout() override { return true; }
    bool Draw(cHTMLDrawContext&) override { return true; }
    int32 Pick(cHTMLElement*&, int32, int32) override { return kPickMissed; }
    bool OnMouseDownL(cHTMLDrawContext&) override { return false; }
    bool OnMouseUpL(cHTMLDrawContext&) override { return false; }

    struct tPlace
    {
        int32 x;
        int32 y;
        bool operator==(const tPlace&) const = default;
    };

    int32 mnWidth;
    int32 mnHeight;
    tOutputStyle mStyle;
    // False: an element that never reports itself done.
    bool mbFinishes = true;
    std::vector<tPlace> mPlaces;
    int32 mnLastWidth = 0;
};
