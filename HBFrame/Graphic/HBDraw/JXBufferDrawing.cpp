/*
 * Draws frames, outlines, ellipses and triangles into a buffer. Frames and outlines become
 * DrawLine calls, while ellipses and triangles pass through a local cJXSpanList limited to the
 * buffer's rows. DrawRaisedRect and FillEllipse lock the buffer and unlock it with the same flags;
 * DrawRectangleOutline and DrawTriangle take no lock here.
 */
#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cJXSpanList.h"

#include <algorithm>

namespace
{
constexpr auto kFillLock = cIHBBuffer::kLockWrite | cIHBBuffer::kLockEllipseFill;
// The frame's lines name their own locking party.
constexpr auto kFrameLock = cIHBBuffer::eLockFlags(cIHBBuffer::kLockWrite | 0x0004);
// How far the frame's light and dark sides stray from the base colour.
constexpr int kFrameShade = 56;

uint32 ShadedColor(cIHBBuffer* buffer, uint8 red, uint8 green, uint8 blue, int shade)
{
    // The sum is an int and is clamped before it narrows to a byte: 230 + 56 = 286 becomes 255,
    // and 20 - 56 becomes 0, where a bare cast would wrap.
    auto channel = [shade](uint8 value) { return uint8(std::clamp(value + shade, 0, 255)); };
    return buffer->ConvertRGBValueToNative(channel(red), channel(green), channel(blue));
}

bool FillRect(cIHBBuffer* buffer, const cJXRect& rect, uint32 color)
{
    if (!buffer->Lock(kFillLock))
        return false;
    const bool filled = buffer->Fill(color, rect, nullptr);
    buffer->Unlock(kFillLock);
    return filled;
}
} // namespace

bool DrawRaisedRect(cIHBBuffer* buffer, const cJXRect& rect, uint8 red, uint8 green, uint8 blue, bool raised,
                    bool fill)
{
    // A sunken frame negates the shade, so light then holds the darker colour and the line calls
    // need no second case.
    const int shade = raised ? kFrameShade : -kFrameShade;
    const int32 light = int32(ShadedColor(buffer, red, green, blue, shade));
    const int32 dark = int32(ShadedColor(buffer, red, green, blue, -shade));
    bool result = true;
    // The fill goes first because it covers the frame's pixels too, and FillRect gives up its own
    // lock before the frame takes another.
    if (fill)
        result = FillRect(buffer, rect, buffer->ConvertRGBValueToNative(red, green, blue));
    if (!buffer->Lock(kFrameLock))
        return result;
    const int32 right = rect.right - 1;
    const int32 bottom = rect.bottom - 1;
    // Every side is drawn even after one fails, so the frame stays whole
    // where it can.
    result &= buffer->DrawLine(rect.left, rect.top, right, rect.top, light, 1);
    result &= buffer->DrawLine(rect.left, rect.top, rect.left, bottom, light, 1);
    result &= buffer->DrawLine(right, rect.top, right, bottom, dark, 1);
    result &= buffer->DrawLine(rect.left, bottom, right, bottom, dark, 1);
    buffer->Unlock(kFrameLock);
    return result;
}

bool DrawRectangleOutline(cIHBBuffer* buffer, const cJXRect& rect, uint32 color, uint32 thickness)
{
    const int32 ink = int32(color);
    // Edges at the ends of the int32 range stay there rather than wrap.
    auto inward = [](int32 edge, int64 by)
    { return int32(std::clamp<int64>(edge - by, INT32_MIN, INT32_MAX)); };
    const int32 right = inward(rect.right, 1);
    const int32 bottom = inward(rect.bottom, 1);
    const int32 insetBottom = inward(rect.bottom, thickness);
    // With rect.right 100 and thickness 3 this is 97, which leaves columns 97 to 99 inside the
    // exclusive edge.
    const int32 insetRight = inward(rect.right, thickness);
    // The first line that fails stops the rest, unlike in DrawRaisedRect.
    return buffer->DrawLine(rect.left, rect.top, right, rect.top, ink, thickness) &&
           buffer->DrawLine(rect.left, insetBottom, right, insetBottom, ink, thickness) &&
           buffer->DrawLine(insetRight, rect.top, insetRight, bottom, ink, thickness) &&
           buffer->DrawLine(rect.left, rect.top, rect.left, bottom, ink, thickness);
}

// The inclusive right and bottom edges grow by one for the span list: 0 to 9 becomes 0 to 10, ten
// pixels wide. A failed lock draws nothing and is not reported.
void FillEllipse(cIHBBuffer* buffer, int left, int top, int right, int bottom, uint32 color)
{
    if (!buffer->Lock(kFillLock))
        return;
    const cJXRect& area = buffer->GetBufferArea();
    cJXSpanList spans;
    spans.SetRowWindow(area.top, area.bottom);
    // Float sums: an inclusive edge at the top of the int range still works.
    spans.SetEllipse(float(left), float(top), float(right) + 1.0f, float(bottom) + 1.0f);
    spans.Draw(buffer, color);
    buffer->Unlock(kFillLock);
}

void DrawTriangle(cIHBBuffer* buffer, float x0, float y0, float x1, float y1, float x2, float y2,
                  uint32 color)
{
    const float points[] = {x0, y0, x1, y1, x2, y2};
    const cJXRect& area = buffer->GetBufferArea();
    cJXSpanList spans;
    spans.SetRowWindow(area.top, area.bottom);
    // The 3 counts points, not the six floats.
    spans.SetPolygonSimple(points, 3);
    spans.Draw(buffer, color);
}
