#include "HBFrame/HBWWW/cHTMLTD.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"

namespace
{
constexpr auto kCellFillLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill);
} // namespace

void cHTMLTD::LayoutContent(cHTMLDrawContext& context)
{
    LayoutChildren(context);
    context.RenderLineElements(true);
    PostLayoutContainer();
}

bool cHTMLTD::Layout(cHTMLDrawContext& context)
{
    cHTMLDrawContext copy = context;
    LayoutContent(copy);
    // Nothing but the content: a rectangle left from an earlier layout goes.
    Place({});
    ClearDrawRect();
    for (size_t index = 0; index < GetChildCount(); ++index)
        if (GetChild(index)->IsPlaced())
            AddDrawRect(GetChild(index)->GetRect());
    ExpandDrawRect(copy);
    SetPlaced(true);
    return true;
}

void cHTMLTD::Layout(cHTMLDrawContext& context, const cJXRect& box)
{
    LayoutContent(context);
    cJXRect rect;
    context.ScreenRectToDocumentRect(box, rect);
    Place(rect);
    ExpandDrawRect(context);
}

void cHTMLTD::ExpandDrawRect(const cHTMLDrawContext& context)
{
    if (mWidth.mUnit != tLength::kPixels)
        return;
    if (!HasDrawRect())
    {
        cJXRect dot;
        context.ScreenRectToDocumentRect({context.mnCurrentDrawX, context.mnCurrentDrawY,
                                          context.mnCurrentDrawX + 1, context.mnCurrentDrawY + 1},
                                         dot);
        Place(dot);
    }
    const cJXRect& rect = GetRect();
    if (uint32(rect.Width()) < mWidth.mnValue)
        Place({rect.left, rect.top, rect.left + int32(mWidth.mnValue), rect.bottom});
}

bool cHTMLTD::Draw(cHTMLDrawContext& context)
{
    cJXRect box;
    context.DocumentRectToScreenRect(GetRect(), box);
    cIHBBuffer* buffer = context.mpBuffer;
    if (mBackground.mbHasColor && buffer && buffer->Lock(kCellFillLock))
    {
        buffer->Fill(mBackground.mnColor, box, nullptr);
        buffer->Unlock(kCellFillLock);
    }
    cHTMLDrawContext copy = context;
    copy.ChangeLeftMargin(box.left, cHTMLDrawContext::kNoEnd);
    copy.ChangeRightMargin(box.right, cHTMLDrawContext::kNoEnd);
    DrawContainer(copy);
    copy.RenderLineElements(true);
    return true;
}
