/*
 * Recolours a link as the mouse button goes down and up: both handlers use one helper, which picks
 * the colour, stores it in the anchor and has the document redrawn.
 */
#include "HBFrame/HBWWW/cHTMLAnchor.h"

#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/cIHTMLDocument.h"

namespace
{
void Recolour(cHTMLAnchor& anchor, cHTMLDrawContext& context, bool pressed)
{
    cIHTMLDocument* document = context.mpDocument;
    if (!document)
        return;
    const cHTMLBODY* body = document->Body();
    uint32 colour = 0;
    // The body's colours take precedence; the document's own serve only while it has no body.
    if (body)
        colour = pressed ? body->GetActiveLinkColor() : body->GetVisitedLinkColor();
    else
        colour = pressed ? document->GetActiveLinkColor() : document->GetVisitedLinkColor();
    anchor.SetLinkColor(colour);
    document->InvalidateVisual();
}
} // namespace

bool cHTMLAnchor::OnMouseDownL(cHTMLDrawContext& context)
{
    Recolour(*this, context, true);
    return true;
}

bool cHTMLAnchor::OnMouseUpL(cHTMLDrawContext& context)
{
    Recolour(*this, context, false);
    return true;
}
