// The rules of the block elements: paragraphs, preformatted text,
// divisions, quotations, headings and rules, and the shape every element
// rule shares.
#include "HBFrame/HBWWW/cHTMLBlockQuote.h"
#include "HBFrame/HBWWW/cHTMLDIV.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLHR.h"
#include "HBFrame/HBWWW/cHTMLHeading.h"
#include "HBFrame/HBWWW/cHTMLP.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/HBWWW/eHTMLToken.h"

#include <iterator>

namespace
{
// Turns block tags into elements of the page tree. A rule starts with its start tag in
// mCurrentToken, reads any attributes before the next token is fetched, and hands its content to
// ParseContent or ParseBlocksAndInline, which call back into the block and inline rules. Both
// loops stop at the first token that does not fit and leave it in mCurrentToken for the end tag
// helpers. Font and alignment are shared document state, so a rule that changes them saves them
// first and restores them after its content.
struct tHeadingFont
{
    uint32 kind;
    uint32 size;
    uint32 style;
};

// H1 to H6.
constexpr tHeadingFont kHeaderFonts[] = {
    {tFontAttributes::kKindHeading, 40, tFontAttributes::kStyleBold},
    {tFontAttributes::kKindHeading, 32, tFontAttributes::kStyleBold},
    {tFontAttributes::kKindHeading, 28, tFontAttributes::kStyleBold},
    {tFontAttributes::kKindHeading, 24, tFontAttributes::kStyleBold},
    {tFontAttributes::kKindHeading, 20, tFontAttributes::kStyleBold},
    {tFontAttributes::kKindHeading, 16, tFontAttributes::kStyleBold},
};
} // namespace

// With skipToEnd the result tells whether the end tag was found, otherwise it is true. The answers
// of the inner rules are not looked at, so a failing child does not end its parent.
bool cHTMLDocument::ParseContent(cHTMLContainerElement& into, const tFirstSet& set, uint32 endToken,
                                 bool skipToEnd)
{
    // The set is recognized by its address: a copy of sFirstINLINE would be read as flow content.
    const bool inlineOnly = &set == &sFirstINLINE;
    for (GetToken(false); IsInSet(set, mCurrentToken); GetToken(false))
    {
        if (inlineOnly)
            ParseINLINE(into);
        else
            ParseFLOW(into);
    }
    if (skipToEnd)
        return ConsumeOrSkipTo(endToken);
    ConsumeOrPushBack(endToken);
    return true;
}

// For end tags that may be left out. When HR follows an open P, the HR token ends the paragraph
// and goes back, so that the caller's next GetToken meets it again.
void cHTMLDocument::ConsumeOrPushBack(uint32 endToken)
{
    if (mCurrentToken != endToken)
        PushBackToken();
}

// The current token is tested first: skipping on from an end tag already reached would look for a
// later one and swallow what lies between.
bool cHTMLDocument::ConsumeOrSkipTo(uint32 endToken)
{
    return mCurrentToken == endToken || SkipUntilToken(endToken);
}

// Ownership passes to the parent on insertion; a childless element is freed here instead.
void cHTMLDocument::InsertUnlessEmpty(std::unique_ptr<cHTMLContainerElement> element,
                                      cHTMLContainerElement& parent)
{
    if (element->GetChildCount() != 0)
        parent.Insert(element.release());
}

bool cHTMLDocument::ParseBlockElement(cHTMLContainerElement& parent)
{
    const uint32 token = mCurrentToken;
    if (IsInSet(sFirstHeading, token))
        return ParseHn(parent);
    if (IsInSet(sFirstList, token))
        return ParseLIST(parent);
    if (token == TagToken("DL"))
        return ParseDL(parent);
    if (token == TagToken("TABLE"))
        return ParseTABLE(parent);
    // From here on the rule's own answer is dropped: the tag counts as handled once its rule has
    // run.
    if (token == TagToken("P"))
        ParseP(parent);
    else if (token == TagToken("PRE"))
        ParsePRE(parent);
    else if (token == TagToken("DIV"))
        ParseDIV(parent);
    else if (token == TagToken("CENTER"))
        ParseDIVActual(parent, TagToken("/CENTER"), cHTMLInlineElement::kOutputCentered);
    else if (token == TagToken("BLOCKQUOTE"))
        ParseBLOCKQUOTE(parent);
    else if (token == TagToken("FORM"))
        ParseFORM(parent);
    else if (token == TagToken("HR"))
        ParseHR(parent);
    else
        return false;
    return true;
}

bool cHTMLDocument::ParseP(cHTMLContainerElement& parent)
{
    auto* paragraph = new cHTMLP;
    // Inserted before its content is read, so a paragraph stays in the tree even when it is empty,
    // unlike a quotation or heading.
    parent.Insert(paragraph);
    ParseContent(*paragraph, sFirstINLINE, TagToken("/P"), false);
    return true;
}

bool cHTMLDocument::ParsePRE(cHTMLContainerElement& parent)
{
    PushFont();
    // The faces stay: PRE inside FONT FACE keeps that face.
    mFont.mnKind = tFontAttributes::kKindFixedWidth;
    mFont.mbPreformatted = true;
    // PRE has no element of its own: the content goes straight into the parent and differs by its
    // font alone. A token outside the inline set drops the rest up to the end tag.
    ParseContent(parent, sFirstINLINE, TagToken("/PRE"), true);
    PopFont();
    return true;
}

bool cHTMLDocument::ParseDIV(cHTMLContainerElement& parent)
{
    // Without ALIGN the division keeps the alignment around it.
    tOutputStyle alignment = mOutputStyle;
    cJXString value;
    if (FindAttribute("ALIGN", value, true))
        alignment = MakeOutputStyle(value);
    return ParseDIVActual(parent, TagToken("/DIV"), alignment);
}

bool cHTMLDocument::ParseDIVActual(cHTMLContainerElement& parent, uint32 endToken, tOutputStyle alignment)
{
    auto* division = new cHTMLDIV;
    parent.Insert(division);
    // Divisions nest through ParseContent, so the outer alignment waits on a stack: CENTER inside
    // a right-aligned DIV saves right, centres its content and then restores right.
    mOutputStyleStack.push_back(mOutputStyle);
    mOutputStyle = alignment;
    ParseContent(*division, sFirstFLOW, endToken, true);
    if (!mOutputStyleStack.empty())
    {
        mOutputStyle = mOutputStyleStack.back();
        mOutputStyleStack.pop_back();
    }
    return true;
}

void cHTMLDocument::ParseBlocksAndInline(cHTMLContainerElement& into, uint32 droppedToken)
{
    for (GetToken(false);; GetToken(false))
    {
        const uint32 token = mCurrentToken;
        // Tested before the sets, so a dropped tag loses its content even if it is a block
        // element. An end tag's number is its start tag's plus one.
        if (token == droppedToken || token == TagToken("SCRIPT"))
            SkipUntilToken(token + 1);
        else if (IsInSet(sFirstBLOCK, token))
            ParseBLOCK(into);
        else if (IsInSet(sFirstINLINE, token))
            ParseINLINE(into);
        else
            return;
    }
}

bool cHTMLDocument::ParseBLOCKQUOTE(cHTMLContainerElement& parent)
{
    auto quote = std::make_unique<cHTMLBlockQuote>();
    ParseBlocksAndInline(*quote, kNoToken);
    ConsumeOrSkipTo(TagToken("/BLOCKQUOTE"));
    InsertUnlessEmpty(std::move(quote), parent);
    return true;
}

bool cHTMLDocument::ParseHn(cHTMLContainerElement& parent)
{
    if (!IsInSet(sFirstHeading, mCurrentToken))
        return false;
    // Kept because ParseContent moves mCurrentToken on, and the end tag is derived from it.
    const uint32 startToken = mCurrentToken;
    // The last branch means H6 only because the check above let nothing but headings through. H3
    // gives level 2, so size 28.
    const uint32 level = startToken == TagToken("H1")   ? 0
                         : startToken == TagToken("H2") ? 1
                         : startToken == TagToken("H3") ? 2
                         : startToken == TagToken("H4") ? 3
                         : startToken == TagToken("H5") ? 4
                                                        : 5;
    auto heading = std::make_unique<cHTMLHeading>();
    PushFont();
    // The heading's style replaces the enclosing one: a heading in italic
    // text is upright. The faces stay.
    const tHeadingFont& font = kHeaderFonts[level];
    mFont.mnKind = font.kind;
    mFont.mnSize = font.size;
    mFont.mnStyle = font.style;
    ParseContent(*heading, sFirstFLOW, startToken + 1, true);
    PopFont();
    InsertUnlessEmpty(std::move(heading), parent);
    return true;
}

bool cHTMLDocument::ParseHR(cHTMLContainerElement& parent)
{
    auto* rule = new cHTMLHR;
    parent.Insert(rule);
    cJXString value;
    if (FindAttribute("ALIGN", value, true))
        rule->mnAlignment = MakeRelativeToTextAlignmentStyle(value);
    if (FindAttribute("SIZE", value, true))
        cHTMLShared::SetPixels(value, rule->mnSize);
    if (FindAttribute("WIDTH", value, true))
    {
        // "50%" and "50 %" are percentages, "50" pixels.
        const uint64 percent = value.Find("%", 0, true);
        rule->mbWidthIsPercentage = percent != cIHBString::kNotFound;
        // Cuts the sign and what follows: in "50%" it is found at 2, which leaves "50". mnWidth
        // then holds 50 either way, and the flag tells percent from pixels.
        if (rule->mbWidthIsPercentage)
            value.Resize(uint32(percent));
        cHTMLShared::SetPixels(value, rule->mnWidth);
    }
    return true;
}
