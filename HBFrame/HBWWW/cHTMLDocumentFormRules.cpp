// The rules of forms and their controls, images and image maps. Forms are
// plain containers here: nothing can be typed or sent.
#include "HBFrame/HBWWW/HTMLText.h"
#include "HBFrame/HBWWW/cHTMLAREA.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLFORM.h"
#include "HBFrame/HBWWW/cHTMLIMG.h"
#include "HBFrame/HBWWW/cHTMLINPUT.h"
#include "HBFrame/HBWWW/cHTMLMAP.h"
#include "HBFrame/HBWWW/cHTMLOPTION.h"
#include "HBFrame/HBWWW/cHTMLSELECT.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/HBWWW/eHTMLToken.h"

#include <iterator>

// Builds the elements for forms, selection lists, images and image maps. Forms, lists and maps are
// held by a unique_ptr while their content is read, and reach the parent only if something usable
// was found; otherwise they are freed on return. Images go into the tree at once and are then
// handed to RequestImage, which may fill them later. The rules share mCurrentToken, so each loop
// leaves the token that ended it for the end tag check.
bool cHTMLDocument::ParseFORM(cHTMLContainerElement& parent)
{
    auto form = std::make_unique<cHTMLFORM>();
    // No form inside a form: the inner one goes with its content.
    ParseBlocksAndInline(*form, TagToken("FORM"));
    ConsumeOrSkipTo(TagToken("/FORM"));
    InsertUnlessEmpty(std::move(form), parent);
    return true;
}

bool cHTMLDocument::ParseFORMCTRL(cHTMLContainerElement& parent)
{
    const uint32 token = mCurrentToken;
    if (token == TagToken("INPUT"))
        return ParseINPUT(parent);
    if (token == TagToken("SELECT"))
        return ParseSELECT(parent);
    // TEXTAREA, LABEL and BUTTON: their content is dropped.
    return SkipUntilToken(token + 1);
}

bool cHTMLDocument::ParseINPUT(cHTMLContainerElement& parent)
{
    // INPUT has no content and no end tag, so no further token is read.
    parent.Insert(new cHTMLINPUT);
    return true;
}

bool cHTMLDocument::ParseSELECT(cHTMLContainerElement& parent)
{
    auto select = std::make_unique<cHTMLSELECT>();
    // Ends at the first token that starts neither an option nor a group. A group is skipped whole,
    // its options included.
    for (GetToken(true);; GetToken(true))
    {
        if (mCurrentToken == TagToken("OPTION"))
            ParseOPTION(*select);
        else if (mCurrentToken == TagToken("OPTGROUP"))
            SkipUntilToken(TagToken("/OPTGROUP"));
        else
            break;
    }
    // Without an end tag the list is dropped and the rule fails; a list that is closed but has no
    // options is left out too, yet counts as handled.
    if (!ConsumeOrSkipTo(TagToken("/SELECT")))
        return false;
    InsertUnlessEmpty(std::move(select), parent);
    return true;
}

bool cHTMLDocument::ParseOPTION(cHTMLSELECT& select)
{
    // One run of text and nothing else.
    GetToken(false);
    // Noted now, because the next GetToken replaces the current token.
    const bool text = mCurrentToken == kHTMLTokenText;
    if (text)
    {
        auto* option = new cHTMLOPTION;
        InsertTextSegment(msText, *option);
        select.Insert(option);
        GetToken(false);
    }
    // Reached with or without text: an end tag is used up, while the start of the next OPTION goes
    // back for the loop in ParseSELECT.
    ConsumeOrPushBack(TagToken("/OPTION"));
    return text;
}

bool cHTMLDocument::ParseIMG(cHTMLContainerElement& parent)
{
    cJXString source;
    if (!FindAttribute("SRC", source, true))
        return false;
    auto* image = new cHTMLIMG(mOutputStyle);
    const cJXString address = mpBaseURL ? Resolved(source) : cJXString();
    cJXString value;
    if (FindAttribute("ALT", value, true))
        image->mALT = value;
    if (FindAttribute("WIDTH", value, true))
        cHTMLShared::SetPixels(value, image->mnWidth);
    if (FindAttribute("HEIGHT", value, true))
        cHTMLShared::SetPixels(value, image->mnHeight);
    if (FindAttribute("ALIGN", value, true))
        image->mAlignment = cHTMLIMG::tAlignment(MakeRelativeToTextAlignmentStyle(value));
    // Inserted before the request, so the element already has its place in the tree if the bitmap
    // comes at once.
    parent.Insert(image);
    // The bitmap may arrive during this call, or once its load ends.
    RequestImage(image, address);
    return true;
}

bool cHTMLDocument::ParseMAP(cHTMLContainerElement& parent)
{
    auto map = std::make_unique<cHTMLMAP>();
    cJXString value;
    if (FindAttribute("NAME", value, true))
        map->mName = value;
    GetToken(false);
    // The first token decides the form of the map. A list of areas succeeds at once; with block
    // content the last block's answer counts, and no block at all leaves false.
    bool success = false;
    if (mCurrentToken == TagToken("AREA"))
    {
        for (; mCurrentToken == TagToken("AREA"); GetToken(false))
            ParseAREA(*map);
        success = true;
    }
    else
        for (; IsInSet(sFirstBLOCK, mCurrentToken); GetToken(false))
            success = ParseBLOCK(*map);
    // Done on failure too, so that the rest of the map is not read as page content.
    ConsumeOrSkipTo(TagToken("/MAP"));
    // An empty map answers false: directly in the body it ends the page.
    if (!success)
        return false;
    parent.Insert(map.release());
    return true;
}

bool cHTMLDocument::ParseAREA(cHTMLMAP& map)
{
    // The order must match the enum from kShapeDefault on, as the index is added to it: "rect"
    // becomes "RECT", index 1, and so kShapeDefault + 1. An unknown name leaves kShapeNone.
    constexpr const char* kShapeNames[] = {"DEFAULT", "RECT", "CIRCLE", "POLY"};
    cHTMLAREA::tShape shape = cHTMLAREA::kShapeNone;
    cJXString value;
    if (FindAttribute("SHAPE", value, true))
    {
        value.MakeUpper();
        for (uint32 index = 0; index < std::size(kShapeNames); ++index)
            if (HTMLView(value) == kShapeNames[index])
                shape = cHTMLAREA::tShape(cHTMLAREA::kShapeDefault + index);
    }
    map.Insert(new cHTMLAREA(shape));
    return true;
}
