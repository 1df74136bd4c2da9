#include "HBFrame/HBWWW/cHTMLIMG.h"

#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr auto kImageLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | cIHBBuffer::kLockBlitTarget);
} // namespace

bool cHTMLIMG::SetBitmap(cIHBBuffer* bitmap)
{
    mpBitmap = bitmap;
    if (!bitmap)
        return false;
    bool changed = false;
    if (mnWidth == 0)
        changed |= (mnWidth = bitmap->Width()) != 0;
    if (mnHeight == 0)
        changed |= (mnHeight = bitmap->Height()) != 0;
    return changed;
}

cJXRect cHTMLIMG::PlaceFloat(cHTMLDrawContext& context, int32 left)
{
    const cJXRect screen{left, context.mnCurrentDrawY, left + BoxWidth(),
                         context.mnCurrentDrawY + BoxHeight()};
    cJXRect document;
    context.ScreenRectToDocumentRect(screen, document);
    Place(document);
    return screen;
}

bool cHTMLIMG::Layout(cHTMLDrawContext& context)
{
    ClearDrawRect();
    SetPlaced(false);
    if (BoxWidth() == 0 || BoxHeight() == 0)
    {
        SetPlaced(true);
        return true;
    }
    switch (mAlignment)
    {
    case kFloatRight:
    {
        context.RenderLineElements(true);
        const int32 left = std::max(context.mnRightMargin - BoxWidth(), context.mnLeftMargin);
        const cJXRect box = PlaceFloat(context, left);
        context.ChangeRightMargin(box.left, box.bottom);
        break;
    }
    case kFloatLeft:
    {
        context.RenderLineElements(true);
        const cJXRect box = PlaceFloat(context, context.mnLeftMargin);
        context.mnCurrentDrawX = box.right;
        context.ChangeLeftMargin(box.right, box.bottom);
        break;
    }
    default:
        context.AttachInlineElement(this);
        break;
    }
    return true;
}

void cHTMLIMG::GetHeight(int32& ascent, int32& height)
{
    height = BoxHeight();
    if (mAlignment == kAlignTop)
        ascent = 0;
    else if (mAlignment == kAlignMiddle)
        ascent = height / 2;
    else
        ascent = height;
}

bool cHTMLIMG::CalculateWidthThatFitsInLine(int32 available, int32& width, bool force)
{
    mbFitsLine = BoxWidth() <= available || force;
    width = mbFitsLine ? BoxWidth() : 0;
    return mbFitsLine ? BoxWidth() == available : true;
}

bool cHTMLIMG::RenderOneLine(cHTMLDrawContext& context)
{
    // Not measured onto this line: it waits for the next one.
    if (!std::exchange(mbFitsLine, false))
        return false;
    const int32 height = BoxHeight();
    int32 top = context.mnCurrentDrawY + context.mnLineAscent - height;
    if (mAlignment == kAlignTop)
        top = context.mnCurrentDrawY;
    else if (mAlignment == kAlignMiddle)
        top = context.mnCurrentDrawY + context.mnLineAscent - height / 2;
    const int32 left = context.mnCurrentDrawX;
    cJXRect document;
    context.ScreenRectToDocumentRect({left, top, left + BoxWidth(), top + height}, document);
    Place(document);
    context.mnCurrentDrawX += BoxWidth();
    return true;
}

bool cHTMLIMG::Draw(cHTMLDrawContext& context)
{
    if (!IsPlaced())
        Layout(context);
    if (!HasDrawRect() || !context.IsObjectVisible(GetRect(), false))
        return true;
    cJXRect screen;
    context.DocumentRectToScreenRect(GetRect(), screen);
    DrawGivenScreenRect(screen, context);
    return true;
}

void cHTMLIMG::DrawGivenScreenRect(const cJXRect& screen, cHTMLDrawContext& context)
{
    cIHBBuffer* buffer = context.mpBuffer;
    if (!buffer || !buffer->Lock(kImageLock))
        return;
    cJXRect clip = context.mrPaintArea;
    if (!mpBitmap)
        buffer->Fill(context.mnFillColor, screen, &clip);
    else if (mpBitmap->Width() == uint32(screen.Width()) && mpBitmap->Height() == uint32(screen.Height()))
        buffer->Blt(mpBitmap, mpBitmap->GetBufferArea(), screen, &clip);
    else
        JXDrawBltStretch(buffer, mpBitmap, mpBitmap->GetBufferArea(), screen, &clip);
    buffer->Unlock(kImageLock);
}
