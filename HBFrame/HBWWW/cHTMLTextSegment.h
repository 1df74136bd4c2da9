#pragma once
#include "HBFrame/HBWWW/cHTMLInlineElement.h"
#include "HBFrame/HBWWW/tFontAttributes.h"
#include "HBFrame/Jaxell/cJXString.h"

class cHTMLDocument;

// A run of text in one font, colour and alignment, its character
// references decoded.
class cHTMLTextSegment : public cHTMLInlineElement
{
public:
    cHTMLTextSegment(cHTMLDocument* document, const cJXString& text, const tFontAttributes& font,
                     tOutputStyle style);

    const cJXString& GetText() const { return msText; }
    const tFontAttributes& GetFont() const { return mFont; }
    uint32 GetColor() const { return mnColor; }

    // Replaces "&name;", "&#n;" and "&#xh;" with their characters.
    static cJXString DecodeReferences(cHTMLDocument* document, const cJXString& text);

    // Link text takes the colour of its link.
    void SetLinkColor(uint32 colour) override;
    // Waits for: inline flow (measuring, placing and drawing text) (`tRenderAreaInfo`)
    tOutputStyle OutputStyle() override { return mStyle; }
    void GetHeight(int32& ascent, int32& height) override { ascent = height = 0; }
    bool CalculateWidthThatFitsInLine(int32, int32& width, bool) override;
    bool RenderOneLine(cHTMLDrawContext&) override { return true; }
    bool SkipWhiteSpaces() override { return true; }

private:
    cJXString msText;
    tFontAttributes mFont;
    uint32 mnColor;
    tOutputStyle mStyle;
};
