#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLImageRequester.h"
#include "HBFrame/HBWWW/cHTMLInlineElement.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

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

    // Floats take their margin at once; the others flow in the line.
    bool Layout(cHTMLDrawContext& context) override;
    bool Draw(cHTMLDrawContext& context) override;
    // The image scaled into the box, or the box in the page's background
    // colour while there is no image.
    void DrawGivenScreenRect(const cJXRect& screen, cHTMLDrawContext& context);

    tOutputStyle OutputStyle() override { return mStyle; }
    void GetHeight(int32& ascent, int32& height) override;
    bool CalculateWidthThatFitsInLine(int32 available, int32& width, bool force) override;
    bool RenderOneLine(cHTMLDrawContext& context) override;
    bool SkipWhiteSpaces() override { return false; }

    cJXAutoRefCount<cIHBBuffer> mpBitmap;
    std::optional<cJXString> mALT;
    // 0 when the page gives none.
    uint32 mnWidth = 0;
    uint32 mnHeight = 0;
    tAlignment mAlignment = kAlignBottom;

    // No box side is larger, so no rectangle overflows.
    static constexpr uint32 kMaxSide = 32767;

private:
    int32 BoxWidth() const { return int32(mnWidth < kMaxSide ? mnWidth : kMaxSide); }
    int32 BoxHeight() const { return int32(mnHeight < kMaxSide ? mnHeight : kMaxSide); }
    // Finishes the line and sets the box at left on the current line.
    cJXRect PlaceFloat(cHTMLDrawContext& context, int32 left);

    tOutputStyle mStyle;
    // The last measure let the image onto the line being placed.
    bool mbFitsLine = false;
};
