// The rules of the inline elements: font styles, phrases, links, spans,
// blinking text and line breaks, and the tags whose content is dropped.
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLAnchor.h"
#include "HBFrame/HBWWW/cHTMLBLINK.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLBR.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLSPAN.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/HBWWW/cIHBWWWSystem.h"
#include "HBFrame/HBWWW/eHTMLToken.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace
{
// The size entry of normal text; FONT SIZE "+n" and "-n" count from it.
constexpr uintptr_t kHTMLNormalSizeEntry = 3;
// The last index into a table of kFontSizeCount entries; FontSizeFromIndex limits its results to
// it.
constexpr uintptr_t kHTMLLargestSizeEntry = cHTMLDocument::kFontSizeCount - 1;
// BIG and SMALL: absolute entries, not steps from the current size.
constexpr uint32 kHTMLBigSizeEntry = 4;
constexpr uint32 kHTMLSmallSizeEntry = 2;
// What a SPAN's font size outside 1 to 255 becomes.
constexpr uint32 kHTMLSpanFallbackSize = 14;
constexpr uint32 kHTMLSpanLargestSize = 255;

// Without a graphics system the colour is 0, so that parsing can go on.
uint32 NativeRGB(long red, long green, long blue)
{
    cIHBGraphicSystem* graphics = JX::GS();
    return graphics ? graphics->ConvertRGBValueToNative(uint8(red), uint8(green), uint8(blue)) : 0;
}
} // namespace

// Font styles and phrases add no element: they change mFont and let their content go into the same
// parent. Links, spans and blinking text have containers of their own, which are inserted after
// their end tag is found. False means that no set holds the token or that the chosen rule failed.
bool cHTMLDocument::ParseInlineElement(cHTMLContainerElement& parent)
{
    const uint32 token = mCurrentToken;
    if (IsInSet(sFirstFONTSTYLE, token))
        return ParseFONTSTYLE(parent);
    if (IsInSet(sFirstPHRASE, token))
        return ParsePHRASE(parent);
    if (IsInSet(sFirstSPECIAL, token))
        return ParseSPECIAL(parent);
    if (IsInSet(sFirstFORMCTRL, token))
        return ParseFORMCTRL(parent);
    return false;
}

bool cHTMLDocument::ParseBR(cHTMLContainerElement& parent)
{
    parent.Insert(new cHTMLBR);
    return true;
}

// Turns the text of SIZE into an entry of mFontSizeTable and returns the size stored there. A sign
// makes the number a step from the normal entry, not from the size of the surrounding text.
uint32 cHTMLDocument::FontSizeFromIndex(const cJXString& text) const
{
    const char* digits = text.ToChar();
    uintptr_t index = 0;
    if (digits[0] == '+')
    {
        const uintptr_t steps = JXConvertToUintPtrA(digits + 1);
        // Compares the steps with the room left before adding, so a huge number cannot overflow.
        // "+1" gives entry 3 + 1 = 4.
        index = steps >= kHTMLLargestSizeEntry - kHTMLNormalSizeEntry ? kHTMLLargestSizeEntry
                                                                      : kHTMLNormalSizeEntry + steps;
    }
    else if (digits[0] == '-')
    {
        const uintptr_t steps = JXConvertToUintPtrA(digits + 1);
        // The index is unsigned and would wrap below zero, so three steps or more give entry 0.
        // "-2" gives 3 - 2 = 1.
        index = steps >= kHTMLNormalSizeEntry ? 0 : kHTMLNormalSizeEntry - steps;
    }
    else
        index = std::min(JXConvertToUintPtrA(digits), kHTMLLargestSizeEntry);
    return mFontSizeTable[index];
}

// Works on mFont as the caller's PushFont left it, so an attribute that is absent keeps the
// surrounding value.
void cHTMLDocument::ApplyFONTAttributes()
{
    cJXString value;
    if (FindAttribute("SIZE", value, true))
        mFont.mnSize = FontSizeFromIndex(value);
    if (FindAttribute("COLOR", value, true))
    {
        mFont.mnColor = cHTMLShared::NativeColor(value);
        // Its own colour: the text keeps it when the link around it changes.
        mFont.mbLinkText = false;
    }
    if (FindAttribute("FACE", value, true))
    {
        mFont.msFace = value;
        // A named face clears the kind, the reverse of TT, which empties the face and sets a kind.
        mFont.mnKind = 0;
    }
}

bool cHTMLDocument::ParseFONTSTYLE(cHTMLContainerElement& parent)
{
    // Kept for the end tag, since reading the content replaces mCurrentToken.
    const uint32 token = mCurrentToken;
    PushFont();
    if (token == TagToken("TT"))
    {
        mFont.msFace.Resize(0);
        mFont.mnKind = tFontAttributes::kKindTeletype;
    }
    else if (token == TagToken("I"))
        mFont.mnStyle |= tFontAttributes::kStyleItalic;
    else if (token == TagToken("B"))
        mFont.mnStyle |= tFontAttributes::kStyleBold;
    else if (token == TagToken("U"))
        mFont.mnStyle |= tFontAttributes::kStyleUnderline;
    else if (token == TagToken("STRIKE"))
        mFont.mnStyle |= tFontAttributes::kStyleStrikeThrough;
    else if (token == TagToken("BIG"))
        mFont.mnSize = mFontSizeTable[kHTMLBigSizeEntry];
    else if (token == TagToken("SMALL"))
        mFont.mnSize = mFontSizeTable[kHTMLSmallSizeEntry];
    else if (token == TagToken("FONT"))
        ApplyFONTAttributes();
    // A stray tag inside drops the content up to the end tag.
    const bool found = ParseContent(parent, sFirstFLOW, token + 1, true);
    // Restored before the result is returned, so a missing end tag cannot leave the changed font
    // behind.
    PopFont();
    return found;
}

// Unlike the font styles this takes inline content only, and it answers true even when the end tag
// is missing. A phrase tag not named below keeps the surrounding font.
bool cHTMLDocument::ParsePHRASE(cHTMLContainerElement& parent)
{
    const uint32 token = mCurrentToken;
    PushFont();
    if (token == TagToken("EM") || token == TagToken("DFN") || token == TagToken("CITE"))
        mFont.mnStyle |= tFontAttributes::kStyleItalic;
    else if (token == TagToken("STRONG"))
        mFont.mnStyle |= tFontAttributes::kStyleBold;
    else if (token == TagToken("CODE") || token == TagToken("SAMP") || token == TagToken("KBD") ||
             token == TagToken("VAR"))
    {
        mFont.msFace.Resize(0);
        mFont.mnKind = tFontAttributes::kKindTeletype;
    }
    ParseContent(parent, sFirstINLINE, token + 1, true);
    PopFont();
    return true;
}

bool cHTMLDocument::ParseSPECIAL(cHTMLContainerElement& parent)
{
    const uint32 token = mCurrentToken;
    if (token == TagToken("A"))
        return ParseA(parent);
    if (token == TagToken("IMG"))
        return ParseIMG(parent);
    if (token == TagToken("MAP"))
        return ParseMAP(parent);
    if (token == TagToken("BR"))
        return ParseBR(parent);
    if (token == TagToken("SPAN"))
        return ParseSPAN(parent);
    if (token == TagToken("BLINK"))
        return ParseBLINK(parent);
    // OBJECT, SCRIPT, Q, SUB, SUP and BDO: their content is dropped.
    return SkipUntilToken(token + 1);
}

bool cHTMLDocument::ParseA(cHTMLContainerElement& parent)
{
    // Held here until the end tag is found; without one the link is freed together with its place
    // in the page.
    auto anchor = std::make_unique<cHTMLAnchor>();
    cJXString value;
    const bool hasHREF = FindAttribute("HREF", value, true);
    bool visited = false;
    if (hasHREF)
    {
        anchor->SetHREF(value);
        // Visited addresses are looked up in absolute form, so without a base URL, or without a
        // web system, a link counts as unvisited.
        if (mpBaseURL)
        {
            const cJXString absolute = Resolved(value);
            anchor->SetHREFAbsolute(absolute);
            visited = mpWWWSystem && mpWWWSystem->IsVisitedURL(absolute);
        }
    }
    if (FindAttribute("NAME", value, true))
    {
        anchor->SetNAME(value);
        // In the order the names are read; the list forgets the anchor
        // again when it is dropped (KeepAnchorsInTree).
        AddAnchor(anchor.get());
    }
    PushFont();
    // Set for an anchor with only a NAME as well; the link colour and underline need an HREF.
    mFont.mbLinkText = true;
    if (hasHREF)
    {
        // The colours of the page's body come first, and the shared defaults serve while there is
        // no body.
        if (visited)
            mFont.mnColor = mpBody ? mpBody->GetVisitedLinkColor() : sVisitedLinkColor.load();
        else
            mFont.mnColor = mpBody ? mpBody->GetLinkColor() : sUnvisitedLinkColor.load();
        mFont.mnStyle |= tFontAttributes::kStyleUnderline;
    }
    const bool found = ParseContent(*anchor, sFirstFLOW, TagToken("/A"), true);
    PopFont();
    if (!found)
        return false;
    parent.Insert(anchor.release());
    return true;
}

// Both strings are taken by value because they are trimmed and lowered in place. A property or
// colour form that is not recognized leaves the font as it was.
void cHTMLDocument::ApplySPANDeclaration(cJXString property, cJXString value)
{
    for (cJXString* text : {&property, &value})
    {
        text->Trim();
        text->MakeLower();
    }
    const std::string_view name = HTMLView(property);
    const char* text = value.ToChar();
    if (name == "color")
    {
        unsigned long rgb = 0;
        long red = 0, green = 0, blue = 0;
        // "#ff8000" is read as one number and split by shifts into red 255, green 128 and blue 0.
        if (std::sscanf(text, "#%lx", &rgb) == 1)
            mFont.mnColor = NativeRGB(long(rgb >> 16 & 0xFF), long(rgb >> 8 & 0xFF), long(rgb & 0xFF));
        else if (std::sscanf(text, "rgb(%ld,%ld,%ld)", &red, &green, &blue) == 3)
            mFont.mnColor = NativeRGB(red, green, blue);
    }
    else if (name == "text-decoration")
    {
        // Clears the underline bit and no other, which lets a span inside a link lose the
        // underline that ParseA set.
        if (HTMLView(value) == "none")
            mFont.mnStyle &= ~tFontAttributes::kStyleUnderline;
        else if (HTMLView(value) == "underline")
            mFont.mnStyle |= tFontAttributes::kStyleUnderline;
        else if (HTMLView(value) == "line-through")
            mFont.mnStyle |= tFontAttributes::kStyleStrikeThrough;
    }
    else if (name == "font-family")
    {
        mFont.msFace = value;
        mFont.mnKind = 0;
    }
    else if (name == "font-size")
    {
        const std::string_view view = HTMLView(value);
        // A size without px or pt is not read, and the surrounding one stays.
        if (view.find("px") != std::string_view::npos || view.find("pt") != std::string_view::npos)
            mFont.mnSize = uint32(std::atoi(text));
        // Checked after the conversion: "12px" gives 12, while "300px" gives 300 and falls back to
        // 14. A negative number turns into a huge unsigned one and falls back as well.
        if (mFont.mnSize < 1 || mFont.mnSize > kHTMLSpanLargestSize)
            mFont.mnSize = kHTMLSpanFallbackSize;
    }
}

void cHTMLDocument::ApplySPANStyle(const cJXString& style)
{
    // "property: value; property: value", up to the last ":".
    const std::string_view text = HTMLView(style);
    size_t start = 0;
    for (;;)
    {
        // In "color:red;font-size:12px" the colon is at 5 and the semicolon at 9, so the name is
        // the 5 characters from 0, the value the 9 - 5 - 1 = 3 from 6, and the next round starts
        // at 10.
        const size_t colon = text.find(':', start);
        if (colon == std::string_view::npos)
            return;
        const size_t semicolon = text.find(';', colon + 1);
        const size_t valueEnd = semicolon == std::string_view::npos ? text.size() : semicolon;
        ApplySPANDeclaration(style.Mid(start, colon - start), style.Mid(colon + 1, valueEnd - colon - 1));
        // A last declaration may end with or without a semicolon; both end the loop.
        if (semicolon == std::string_view::npos || semicolon + 1 >= text.size())
            return;
        start = semicolon + 1;
    }
}

bool cHTMLDocument::ParseSPAN(cHTMLContainerElement& parent)
{
    auto span = std::make_unique<cHTMLSPAN>();
    // Pushed before STYLE is applied, because the declarations write straight into mFont. The
    // span's content takes its look from there.
    PushFont();
    cJXString value;
    if (FindAttribute("STYLE", value, true))
        ApplySPANStyle(value);
    const bool found = ParseContent(*span, sFirstFLOW, TagToken("/SPAN"), true);
    PopFont();
    if (!found)
        return false;
    parent.Insert(span.release());
    return true;
}

bool cHTMLDocument::ParseBLINK(cHTMLContainerElement& parent)
{
    auto blink = std::make_unique<cHTMLBLINK>();
    // Set even when the element is dropped: the window repaints anyway.
    mbBlinkingPresent = true;
    // No font is changed here, so there is nothing to restore on failure.
    if (!ParseContent(*blink, sFirstFLOW, TagToken("/BLINK"), true))
        return false;
    parent.Insert(blink.release());
    return true;
}

// Drops from mAnchors the anchors that did not end up below the body, such as a named link whose
// end tag was missing. Until this has run the list may hold pointers to freed elements.
void cHTMLDocument::KeepAnchorsInTree()
{
    std::unordered_set<const cHTMLElement*> inTree;
    // Containers still to be visited. Keeping them in a vector instead of recursing means that
    // deep nesting does not use up the call stack.
    std::vector<const cHTMLContainerElement*> open;
    // Without a body nothing is collected, and the list of anchors ends up empty.
    if (mpBody)
        open.push_back(mpBody.get());
    while (!open.empty())
    {
        const cHTMLContainerElement* container = open.back();
        open.pop_back();
        // Containers alone are recorded, which is enough because an anchor is itself a container.
        inTree.insert(container);
        for (size_t index = 0; index < container->GetChildCount(); ++index)
        {
            const cHTMLElement* child = container->GetChild(index);
            if (child->IsContainer())
                open.push_back(static_cast<const cHTMLContainerElement*>(child));
        }
    }
    // Anchors are looked up by address and not read through, as some may be gone already. Those
    // that remain keep their order.
    std::erase_if(mAnchors, [&](const cHTMLAnchor* anchor) { return inTree.count(anchor) == 0; });
}
