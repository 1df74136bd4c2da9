/*
 * Runs the root's two passes: Layout places the children from a fresh drawing position, then
 * PostLayout turns the union of their rectangles into the page size.
 */
#include "HBFrame/HBWWW/cHTMLBODY.h"

#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/cHTMLShared.h"

#include <algorithm>

cHTMLBODY::cHTMLBODY(uint32 link, uint32 visitedLink, uint32 activeLink)
    : cHTMLContainerElement(kHTMLObjectBODY), mnLinkColor(link), mnVisitedLinkColor(visitedLink),
      mnActiveLinkColor(activeLink)
{
}

bool cHTMLBODY::SetBitmap(cIHBBuffer* bitmap)
{
    mpBackgroundImage = bitmap;
    return false;
}

bool cHTMLBODY::Layout(cHTMLDrawContext& context)
{
    context.InitForFreshPainting();
    LayoutChildren(context);
    context.RenderLineElements(true);
    return true;
}

bool cHTMLBODY::PostLayout()
{
    PostLayoutContainer();
    // A union that ends at right = -5 gives width 0, as does a page with no rectangle.
    mnWidth = HasDrawRect() ? std::max(GetRect().right, 0) : 0;
    mnHeight = HasDrawRect() ? std::max(GetRect().bottom, 0) : 0;
    return true;
}
