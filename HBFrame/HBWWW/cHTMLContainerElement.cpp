/*
 * Passes each step of a page's life down to the owned children. Layout clears this element's
 * rectangle and places the children, and PostLayout rebuilds the rectangle bottom-up from theirs.
 * It therefore has to follow Layout before Pick can rely on the rectangle.
 */
#include "HBFrame/HBWWW/cHTMLContainerElement.h"

#include "HBFrame/HBWWW/cHTMLDrawContext.h"

// Takes ownership of child, so the caller must not delete it; null adds nothing.
void cHTMLContainerElement::Insert(cHTMLElement* child)
{
    if (child)
        mChildren.emplace_back(child);
}

bool cHTMLContainerElement::Layout(cHTMLDrawContext& context)
{
    LayoutChildren(context);
    return true;
}

void cHTMLContainerElement::LayoutChildren(cHTMLDrawContext& context)
{
    // The rectangle is rebuilt from the children by PostLayout.
    ClearDrawRect();
    for (const std::unique_ptr<cHTMLElement>& child : mChildren)
        child->Layout(context);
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
    // An element with no placed child counts as placed too, so that DrawLaidOut need not lay it
    // out again.
    SetPlaced(true);
    return true;
}

bool cHTMLContainerElement::Draw(cHTMLDrawContext& context)
{
    DrawContainer(context);
    return true;
}

void cHTMLContainerElement::DrawContainer(cHTMLDrawContext& context)
{
    // A child without a rectangle yet may still have to lay itself out.
    for (const std::unique_ptr<cHTMLElement>& child : mChildren)
        if (!child->HasDrawRect() || context.IsObjectVisible(child->GetRect(), false))
            child->Draw(context);
}

void cHTMLContainerElement::DrawLaidOut(cHTMLDrawContext& context)
{
    if (!IsPlaced())
        Layout(context);
    DrawContainer(context);
}

int32 cHTMLContainerElement::Pick(cHTMLElement*& hit, int32 x, int32 y)
{
    if (!Contains(x, y))
        return kPickMissed;
    // Children are tried in page order, and the first that does not miss ends the search.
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
    // A point inside the rectangle but on none of the children, such as a gap between two of them,
    // is a miss.
    return kPickMissed;
}

void cHTMLContainerElement::SetLinkColor(uint32 colour)
{
    for (const std::unique_ptr<cHTMLElement>& child : mChildren)
        child->SetLinkColor(colour);
}
