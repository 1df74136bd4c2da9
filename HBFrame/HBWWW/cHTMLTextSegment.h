#pragma once
#include "HBFrame/HBWWW/cHTMLInlineElement.h"
#include "HBFrame/HBWWW/tFontAttributes.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

class cHTMLDocument;
class cIHBFont;

// A run of text in one font, colour and alignment, its character
// references decoded. It flows over as many lines as it needs and keeps
// one piece per line.
class cHTMLTextSegment : public cHTMLInlineElement
{
public:
    // The part of the text placed on one line.
    struct tRenderAreaInfo
    {
        // Document coordinates; trailing spaces are outside.
        cJXRect mRect;
        uint32 mnStart = 0;
        uint32 mnLength = 0;
    };

    cHTMLTextSegment(cHTMLDocument* document, const cJXString& text, const tFontAttributes& font,
                     tOutputStyle style);
    ~cHTMLTextSegment() override;

    const cJXString& GetText() const { return msText; }
    const tFontAttributes& GetFont() const { return mFont; }
    uint32 GetColor() const { return mnColor; }
    cIHBFont* GetRenderFont() const { return mpFont; }
    const std::vector<tRenderAreaInfo>& GetRenderAreas() const { return mRenderAreas; }

    // Replaces "&name;", "&#n;" and "&#xh;" with their characters.
    static cJXString DecodeReferences(cHTMLDocument* document, const cJXString& text);
    // Preformatted: CR LF and lone CR become LF. Otherwise every run of
    // white space becomes one space.
    static cJXString FixTextSegmentWhitespace(const cJXString& text, bool preformatted);
    // The first face of the list the font system has, else the document's
    // default face of the kind, else any font of the kind. One reference
    // for the caller; null without a font system.
    static cIHBFont* GetFont(cHTMLDocument* document, const tFontAttributes& font);

    // Link text takes the colour of its link.
    void SetLinkColor(uint32 colour) override;
    bool Layout(cHTMLDrawContext& context) override;
    bool Draw(cHTMLDrawContext& context) override;

    tOutputStyle OutputStyle() override { return mStyle; }
    void GetHeight(int32& ascent, int32& height) override;
    bool CalculateWidthThatFitsInLine(int32 available, int32& width, bool force) override;
    bool RenderOneLine(cHTMLDrawContext& context) override;
    bool SkipWhiteSpaces() override;

private:
    uint32 Remaining() const { return msText.Strlen() - mnPosition; }
    const char* Rest() const { return msText.Data() + mnPosition; }
    // Whole words within width; the chunk and its width.
    uint32 FitWords(int32 width, int32& used);
    // Part of a word, widening until at least one character fits.
    uint32 FitForced(int32 width, int32& used);
    // The chunk without the spaces it ends with.
    uint32 VisibleLength() const;

    cJXString msText;
    tFontAttributes mFont;
    cIHBFont* mpFont = nullptr;
    uint32 mnColor;
    tOutputStyle mStyle;
    uint32 mnPosition = 0;
    uint32 mnChunkLength = 0;
    std::vector<tRenderAreaInfo> mRenderAreas;
};
