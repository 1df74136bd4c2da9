/*
 * Draws solid, bevelled and outlined rectangles through a draw context as plain filled bars. Both
 * raised-rectangle forms end in the one that takes separate channels, which fills the area and
 * then hands the lit and shaded colours to the bevel outline. A null context draws nothing. Each
 * call sets the drawing colour before its bars, so the order of colour and fill matters.
 */
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupportRects.h"

#include <algorithm>

namespace
{
constexpr int32 kBevelStep = 56;

uint32 OpaqueColor(int32 red, int32 green, int32 blue)
{
    // The clamp takes signed values because a bevelled channel can leave the byte range: 240 + 56
    // = 296 becomes 255, and 16 - 56 = -40 becomes 0.
    const auto channel = [](int32 value) { return uint32(std::clamp(value, 0, 255)); };
    return 0xFF000000u | channel(red) << 16 | channel(green) << 8 | channel(blue);
}

// Fills with edges worked out in 64 bits, so that no rectangle overflows.
void FillBar(cIHBDrawContext* context, int64 left, int64 top, int64 right, int64 bottom)
{
    context->Fill({ClampToInt32(left), ClampToInt32(top), ClampToInt32(right), ClampToInt32(bottom)});
}
} // namespace

void JXDrawRaisedRect(cIHBDrawContext* context, const cJXRect& rect, uint32 rgb, bool raised, bool unused)
{
    // The narrowing casts keep one channel each, so the top byte of rgb has no effect.
    JXDrawRaisedRect(context, rect, uint8(rgb >> 16), uint8(rgb >> 8), uint8(rgb), raised, unused);
}

void JXDrawRaisedRect(cIHBDrawContext* context, const cJXRect& rect, uint8 red, uint8 green, uint8 blue,
                      bool raised, bool)
{
    if (!context)
        return;
    // A sunken rectangle only negates the step, which swaps the lit and shaded colours below.
    const int32 step = raised ? kBevelStep : -kBevelStep;
    context->SetColor(OpaqueColor(red, green, blue));
    context->Fill(rect);
    JXDraw3DRectangleOutline(context, rect, OpaqueColor(red + step, green + step, blue + step),
                             OpaqueColor(red - step, green - step, blue - step));
}

void JXDraw3DRectangleOutline(cIHBDrawContext* context, const cJXRect& rect, uint32 topLeftColor,
                              uint32 bottomRightColor)
{
    if (!context)
        return;
    const int64 left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    context->SetColor(topLeftColor);
    FillBar(context, left, top, right, top + 1);
    FillBar(context, left, top, left + 1, bottom);
    context->SetColor(bottomRightColor);
    // Starts one pixel in, so the bottom-left corner keeps the first colour; the right bar starts
    // one row down for the same reason.
    FillBar(context, left + 1, bottom - 1, right, bottom);
    FillBar(context, right - 1, top + 1, right, bottom);
}

void JXDrawRectangleOutline(cIHBDrawContext* context, const cJXRect& rect, uint32 color, uint32 thickness)
{
    if (!context)
        return;
    // The edges become exclusive here; widening first keeps the + 1 from overflowing at the
    // largest int32.
    const int64 left = rect.left, top = rect.top, right = int64(rect.right) + 1,
                bottom = int64(rect.bottom) + 1;
    const int64 t = thickness;
    context->PushState();
    context->SetLineThickness(float(thickness));
    context->SetColor(color);
    FillBar(context, left, top, right, top + t);
    FillBar(context, left, top + t, left + t, bottom - t);
    FillBar(context, right - t, top + t, right, bottom - t);
    FillBar(context, left, bottom - t, right, bottom);
    context->PopState();
}
