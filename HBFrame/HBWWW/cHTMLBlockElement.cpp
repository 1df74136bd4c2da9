/*
 * Lays a block's children out between two line flushes, with its space added before and after.
 */
#include "HBFrame/HBWWW/cHTMLBlockElement.h"

#include "HBFrame/HBWWW/cHTMLDrawContext.h"

bool cHTMLBlockElement::Layout(cHTMLDrawContext& context)
{
    context.RenderLineElements(true);
    if (mFrame.mnSpace > 0)
        context.IncrementCurrentDrawY(mFrame.mnSpace);
    if (mFrame.mbKeepsMargin)
    {
        // With kQuotation on a left margin of 10, the children get a margin of 30.
        context.PushLeftMargin(context.mnLeftMargin + mFrame.mnIndent);
        if (mFrame.mnIndent != 0)
            context.mnCurrentDrawX = context.mnLeftMargin;
    }
    LayoutChildren(context);
    context.RenderLineElements(true);
    // Tests the same flag as the push above, so each push has its pop.
    if (mFrame.mbKeepsMargin)
        context.PopLeftMargin();
    if (mFrame.mnSpace > 0)
        context.IncrementCurrentDrawY(mFrame.mnSpace);
    return true;
}

bool cHTMLBlockElement::Draw(cHTMLDrawContext& context)
{
    DrawLaidOut(context);
    return true;
}
