#include "HBFrame/HBWWW/cHTMLElement.h"

#include <algorithm>
#include <memory>

void cHTMLElement::Place(const cJXRect& rect)
{
    mRect = rect;
    mbRectValid = true;
    mbLaidOut = true;
}

void cHTMLElement::AddDrawRect(const cJXRect& rect)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    if (!mbRectValid)
    {
        mRect = rect;
        mbRectValid = true;
        return;
    }
    mRect = {std::min(mRect.left, rect.left), std::min(mRect.top, rect.top),
             std::max(mRect.right, rect.right), std::max(mRect.bottom, rect.bottom)};
}

bool cHTMLElement::Contains(int32 x, int32 y) const
{
    return x >= mRect.left && y >= mRect.top && x < mRect.right && y < mRect.bottom;
}

void cHTMLElement::Insert(cHTMLElement* child)
{
    // A leaf takes no children; what it is given is not kept.
    std::unique_ptr<cHTMLElement> dropped(child);
}

int32 cHTMLElement::Pick(cHTMLElement*& hit, int32 x, int32 y)
{
    return Contains(x, y) ? PickSelf(hit) : kPickMissed;
}

int32 cHTMLElement::PickSelf(cHTMLElement*& hit)
{
    if (!Selectable())
        return kPickInside;
    hit = this;
    return kPickHit;
}
