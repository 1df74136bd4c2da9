#include "HBFrame/HBWWW/cHTMLBODY.h"

#include "HBFrame/HBWWW/cHTMLShared.h"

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
