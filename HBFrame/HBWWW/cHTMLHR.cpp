#include "HBFrame/HBWWW/cHTMLHR.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"

#include <algorithm>

namespace
{
constexpr int32 kRuleInset = 5;
constexpr int32 kRuleMargins = 10;
constexpr uint32 kMaxPercent = 100;
constexpr uint8 kLightGrey = 160;
constexpr uint8 kDarkGrey = 64;
constexpr auto kRuleLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | 0x0004);
} // namespace

int32 cHTMLHR::PixelWidth(const cHTMLDrawContext& context)
{
    mnWidth = std::min(mnWidth, kMaxSide);
    if (!mbWidthIsPercentage)
        return int32(mnWidth);
    mnWidth = std::min(mnWidth, kMaxPercent);
    const int64 room = int64(context.mnRightMargin) - kRuleMargins - context.mnLeftMargin;
    return int32(int64(mnWidth) * room / 100);
}

bool cHTMLHR::Layout(cHTMLDrawContext& context)
{
    context.RenderLineElements(true);
    mnSize = std::clamp<uint32>(mnSize, 1, kMaxSide);
    const int32 width = PixelWidth(context);
    const int32 left = context.mnCurrentDrawX + kRuleInset;
    const int32 top = context.mnCurrentDrawY + kRuleInset;
    cJXRect document;
    context.ScreenRectToDocumentRect({left, top, left + width, top + int32(mnSize)}, document);
    Place(document);
    context.IncrementCurrentDrawY(int32(mnSize) + kRuleMargins);
    return true;
}

bool cHTMLHR::Draw(cHTMLDrawContext& context)
{
    if (!IsPlaced())
        Layout(context);
    cIHBBuffer* buffer = context.mpBuffer;
    if (!buffer || !buffer->Lock(kRuleLock))
        return true;
    const int32 light = int32(buffer->ConvertRGBValueToNative(kLightGrey, kLightGrey, kLightGrey));
    const int32 dark = int32(buffer->ConvertRGBValueToNative(kDarkGrey, kDarkGrey, kDarkGrey));
    cJXRect r;
    context.DocumentRectToScreenRect(GetRect(), r);
    buffer->DrawLine(r.left, r.top, r.right, r.top, dark, 1);
    if (mnSize >= 2)
    {
        buffer->DrawLine(r.left, r.top, r.left, r.bottom, dark, 1);
        buffer->DrawLine(r.left, r.bottom, r.right, r.bottom, light, 1);
        buffer->DrawLine(r.right, r.top, r.right, r.bottom, light, 1);
    }
    buffer->Unlock(kRuleLock);
    return true;
}
