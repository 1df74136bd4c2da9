#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLImageRequester.h"
#include "HBFrame/HBWWW/cHTMLInlineElement.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXString.h"

#include <optional>

// An image in a line of text, or floated to a margin.
class cHTMLIMG : public cHTMLInlineElement, public cHTMLImageRequester
{
public:
    enum tAlignment : uint32
    {
        kFloatLeft = 0,
        kFloatRight = 1,
        kAlignTop = 2,
        kAlignMiddle = 3,
        kAlignBottom = 4,
    };

    explicit cHTMLIMG(tOutputStyle style = kOutputLeft) : cHTMLInlineElement(kHTMLObjectIMG), mStyle(style) {}

    // A size the page did not give comes from the image; true when that
    // changed the size.
    bool SetBitmap(cIHBBuffer* bitmap) override;

    // Waits for: inline flow (measuring, placing and drawing images) (`tRenderAreaInfo`)
    tOutputStyle OutputStyle() override { return mStyle; }
    void GetHeight(int32& ascent, int32& height) override { ascent = height = 0; }
    bool CalculateWidthThatFitsInLine(int32, int32& width, bool) override;
    bool RenderOneLine(cHTMLDrawContext&) override { return true; }
    bool SkipWhiteSpaces() override { return false; }

    cJXAutoRefCount<cIHBBuffer> mpBitmap;
    std::optional<cJXString> mALT;
    // 0 when the page gives none.
    uint32 mnWidth = 0;
    uint32 mnHeight = 0;
    tAlignment mAlignment = kAlignBottom;

private:
    tOutputStyle mStyle;
};
