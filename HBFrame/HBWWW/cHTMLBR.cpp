/*
 * Ends the line in progress and takes an empty rectangle at the drawing position that follows, in
 * document coordinates; Draw does this only for a break not yet placed.
 */
#include "HBFrame/HBWWW/cHTMLBR.h"

#include "HBFrame/HBWWW/cHTMLDrawContext.h"

bool cHTMLBR::Layout(cHTMLDrawContext& context)
{
    context.RenderLineElements(true);
    const int32 x = context.mnCurrentDrawX;
    const int32 y = context.mnCurrentDrawY;
    cJXRect document;
    context.ScreenRectToDocumentRect({x, y, x, y}, document);
    Place(document);
    return true;
}

bool cHTMLBR::Draw(cHTMLDrawContext& context)
{
    if (!IsPlaced())
        Layout(context);
    return true;
}
