// The rules of bulleted, numbered and definition lists.
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLDD.h"
#include "HBFrame/HBWWW/cHTMLDT.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLIMG.h"
#include "HBFrame/HBWWW/cHTMLList.h"
#include "HBFrame/HBWWW/cHTMLListItem.h"
#include "HBFrame/HBWWW/cHTMLListItemHangingIndent.h"
#include "HBFrame/HBWWW/eHTMLToken.h"

bool cHTMLDocument::ParseLIST(cHTMLContainerElement& parent)
{
    if (mCurrentToken == TagToken("UL"))
        return ParseUL(parent);
    if (mCurrentToken == TagToken("OL"))
        return ParseOL(parent);
    return false;
}

bool cHTMLDocument::ParseUL(cHTMLContainerElement& parent)
{
    return ParseListItems(parent, false);
}

bool cHTMLDocument::ParseOL(cHTMLContainerElement& parent)
{
    return ParseListItems(parent, true);
}

bool cHTMLDocument::ParseListItems(cHTMLContainerElement& parent, bool ordered)
{
    int32& depth = ordered ? mnOLDepth : mnULDepth;
    auto list = std::make_unique<cHTMLList>(ordered, uint32(depth));
    ++depth;
    int32 counter = 1;
    bool going = true;
    for (GetToken(false);; GetToken(false))
    {
        const uint32 token = mCurrentToken;
        if (token == TagToken("LI"))
        {
            ParseLI(*list, ordered ? counter++ : -1);
            going = true;
        }
        else if (IsInSet(sFirstBLOCK, token))
            going = ParseBLOCK(*list);
        else if (IsInSet(sFirstINLINE, token))
            // Text before the first item shows in the list.
            going = ParseINLINE(*list);
        else
            break;
    }
    --depth;
    ConsumeOrSkipTo(TagToken(ordered ? "/OL" : "/UL"));
    // An empty list answers false: directly in the body it ends the page.
    if (!going || list->GetChildCount() == 0)
        return false;
    parent.Insert(list.release());
    return true;
}

cJXString cHTMLDocument::ListNumber(int32 number)
{
    cJXString text;
    text.Sprintf("%3d. ", number);
    return text;
}

bool cHTMLDocument::ParseLI(cHTMLList& list, int32 number)
{
    auto* item = new cHTMLListItem;
    list.Insert(item);
    if (number < 0)
    {
        if (cIHBBuffer* bullet = CreateBullet(kBulletDisc))
        {
            auto* image = new cHTMLIMG(mOutputStyle);
            image->SetBitmap(bullet);
            bullet->Release();
            item->Insert(image);
        }
    }
    else
    {
        cJXString text = ListNumber(number);
        InsertTextSegment(text, *item);
    }
    item->Insert(new cHTMLListItemHangingIndent);
    // The next LI ends this one and is read by the list.
    ParseContent(*item, sFirstFLOW, TagToken("/LI"), false);
    return true;
}

bool cHTMLDocument::ParseDL(cHTMLContainerElement& parent)
{
    auto list = std::make_unique<cHTMLContainerElement>(cHTMLElement::kHTMLObjectDL);
    // Text directly in the list is dropped.
    for (GetToken(true);; GetToken(true))
    {
        const uint32 token = mCurrentToken;
        if (token == TagToken("DD"))
            ParseDD(*list);
        else if (token == TagToken("DT"))
            ParseDT(*list);
        else if (IsInSet(sFirstBLOCK, token))
            ParseBLOCK(*list);
        else
            break;
    }
    if (!ConsumeOrSkipTo(TagToken("/DL")))
        return false;
    InsertUnlessEmpty(std::move(list), parent);
    return true;
}

bool cHTMLDocument::ParseDT(cHTMLContainerElement& parent)
{
    return ParseDefinitionPart(std::make_unique<cHTMLDT>(), parent, TagToken("/DT"));
}

bool cHTMLDocument::ParseDD(cHTMLContainerElement& parent)
{
    return ParseDefinitionPart(std::make_unique<cHTMLDD>(), parent, TagToken("/DD"));
}

bool cHTMLDocument::ParseDefinitionPart(std::unique_ptr<cHTMLContainerElement> part,
                                        cHTMLContainerElement& parent, uint32 endToken)
{
    // Inline content only: a block tag ends the part.
    bool going = true;
    for (GetToken(false); going && IsInSet(sFirstINLINE, mCurrentToken);)
    {
        going = ParseINLINE(*part);
        if (going)
            GetToken(false);
    }
    ConsumeOrPushBack(endToken);
    if (!going)
        return false;
    parent.Insert(part.release());
    return true;
}
