/*
 * Routes each shape or image piece to one of two outputs that want colours in different forms. The
 * draw context is given the packed colour with its alpha byte filled, set just before the shape is
 * drawn; the buffer is given a native pixel value made by NativeColor. Coordinates pass through
 * unchanged on both routes.
 */
#include "HBFrame/HBWin/Window/cHBWinPainter.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"

namespace
{
constexpr uint32 kPainterOpaque = 0xFF000000;
}

// Uses mpTarget untested, so call it just where mpTarget is known to be set. 0x336699 is split
// into 0x33, 0x66 and 0x99.
uint32 cHBWinPainter::NativeColor(uint32 rgb) const
{
    return mpTarget->ConvertRGBValueToNative(uint8(rgb >> 16), uint8(rgb >> 8), uint8(rgb));
}

void cHBWinPainter::Fill(uint32 rgb, const cJXRect& rect)
{
    if (mpContext)
    {
        mpContext->SetColor(kPainterOpaque | rgb);
        mpContext->Fill(rect);
    }
    else if (mpTarget)
        mpTarget->Fill(NativeColor(rgb), rect, nullptr);
}

void cHBWinPainter::Line(uint32 rgb, int32 x0, int32 y0, int32 x1, int32 y1)
{
    if (mpContext)
    {
        mpContext->SetColor(kPainterOpaque | rgb);
        mpContext->Line(x0, y0, x1, y1);
    }
    else if (mpTarget)
        mpTarget->DrawLine(x0, y0, x1, y1, int32(NativeColor(rgb)), 1);
}

void cHBWinPainter::Blt(cIHBBuffer* image, const cJXRect& source, int32 x, int32 y)
{
    const cJXRect destination{x, y, x + source.Width(), y + source.Height()};
    if (mpContext)
        mpContext->Blt(image, source, destination);
    else if (mpTarget)
        mpTarget->Blt(image, source, destination, nullptr);
}

void cHBWinPainter::BltTiled(cIHBBuffer* image, const cJXRect& source, const cJXRect& destination)
{
    // An empty source has no width or height to tile by.
    if (destination.IsEmpty() || source.IsEmpty())
        return;
    if (mpContext)
        mpContext->BltTiled(image, source, destination, 0, 0);
    else if (mpTarget)
        JXDrawBltTiled(mpTarget, image, source, destination, 0, 0, nullptr);
}
