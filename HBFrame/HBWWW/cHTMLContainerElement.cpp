#include "HBFrame/HBWWW/cHTMLContainerElement.h"

void cHTMLContainerElement::Insert(cHTMLElement* child)
{
    if (child)
        mChildren.emplace_back(child);
}

bool cHTMLContainerElement::Layout(cHTMLDrawContext& context)
{
    // The rectangle is rebuilt from the children by PostLayout.
    ClearDrawRect();
    for (const std::unique_ptr<cHTMLElement>& child : mChildren)
        child->Layout(context);
    return true;
}

bool cHTMLContainerElement::PostLayout()
{
    return PostLayoutContainer();
}

bool cHTMLContainerElement::PostLayoutContainer()
{
    for (const std::unique_ptr<cHTMLElement>& child : mChildren)
    {
        child->PostLayout();
        if (child->IsPlaced())
            AddDrawRect(child->GetRect());
    }
    SetPlaced(true);
    return true;
}

bool cHTMLContainerElement::Draw(cHTMLDrawContext& context)
{
    for (const std::unique_ptr<cHTMLElement>& child : mChildren)
        child->Draw(context);
    return true;
}

int32 cHTMLContainerElement::Pick(cHTMLElement*& hit, int32 x, int32 y)
{
    if (!Contains(x, y))
        return kPickMissed;
    for (const std::unique_ptr<cHTMLElement>& child : mChildren)
        switch (child->Pick(hit, x, y))
        {
        case kPickHit:
            return kPickHit;
        case kPickInside:
            // The nearest selectable element around the point answers.
            return PickSelf(hit);
        default:
            break;
        }
    return kPickMissed;
}

void cHTMLContainerElement::SetLinkColor(uint32 colour)
{
    for (const std::unique_ptr<cHTMLElement>& child : mChildren)
        child->SetLinkColor(colour);
}
