#include "HBFrame/HBWin/Window/cHBWinSurface.h"

#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"
#include "HBFrame/HBWin/Window/HBWinBltColour.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"

#include <initializer_list>

cHBWinSurface::cHBWinSurface(cIHBWin& window, const cJXRect& drawArea)
    : mWindow(window), mpContext(window.GetDrawContext()), mpBuffer(window.GetBufferToDrawTo()),
      // A draw context is already moved to the window; a bare buffer is
      // drawn in its own coordinates.
      mArea(mpContext ? window.GetAreaToDrawTo() : drawArea)
{
}

uint32 cHBWinSurface::Drawn(uint32 packedRGB)
{
    return Opaque(AwayFromKey(packedRGB & 0xFFFFFF));
}

uint32 cHBWinSurface::Native(uint32 packedRGB)
{
    return mWindow.ConvertPackedRGBToNative(packedRGB & 0xFFFFFF);
}

// A keyed buffer drops every pixel of its key when it is presented, so a
// colour that happens to be the key is drawn a step of its blue away (a
// step that 16-bit pixels keep too): the control shows it, not a hole.
uint32 cHBWinSurface::AwayFromKey(uint32 packedRGB)
{
    uint32 key = 0;
    if (!mpBuffer || !mpBuffer->GetTransparentColor(key))
        return packedRGB;
    const uint32 keyRGB = mWindow.ConvertNativeToPackedRGB(key) & 0xFFFFFF;
    for (const uint32 step : {0u, 1u, 8u})
        if ((mWindow.ConvertNativeToPackedRGB(Native(packedRGB ^ step)) & 0xFFFFFF) != keyRGB)
            return packedRGB ^ step;
    return packedRGB;
}

void cHBWinSurface::Fill(const cJXRect& rect, uint32 packedRGB)
{
    if (mpContext)
    {
        mpContext->SetColor(Drawn(packedRGB));
        mpContext->Fill(rect);
    }
    else if (mpBuffer)
    {
        cJXRect clip = mArea;
        mpBuffer->Fill(Native(AwayFromKey(packedRGB)), rect, &clip);
    }
}

void cHBWinSurface::Line(int32 x0, int32 y0, int32 x1, int32 y1, uint32 packedRGB)
{
    if (mpContext)
    {
        mpContext->SetColor(Drawn(packedRGB));
        mpContext->Line(x0, y0, x1, y1);
    }
    else if (mpBuffer)
        mpBuffer->DrawLine(x0, y0, x1, y1, int32(Native(AwayFromKey(packedRGB))), 1);
}

void cHBWinSurface::Outline(const cJXRect& rect, uint32 packedRGB)
{
    const int32 right = rect.right - 1;
    const int32 bottom = rect.bottom - 1;
    if (mpContext)
    {
        // The outline helper takes its right and bottom edges inclusive.
        JXDrawRectangleOutline(mpContext, {rect.left, rect.top, right, bottom}, Drawn(packedRGB), 1);
        return;
    }
    Line(rect.left, rect.top, right, rect.top, packedRGB);
    Line(right, rect.top, right, bottom, packedRGB);
    Line(rect.left, bottom, right, bottom, packedRGB);
    Line(rect.left, rect.top, rect.left, bottom, packedRGB);
}

void cHBWinSurface::Outline3D(const cJXRect& rect, uint32 topLeftRGB, uint32 bottomRightRGB)
{
    if (mpContext)
    {
        JXDraw3DRectangleOutline(mpContext, rect, Drawn(topLeftRGB), Drawn(bottomRightRGB));
        return;
    }
    const int32 right = rect.right - 1;
    const int32 bottom = rect.bottom - 1;
    Line(rect.left, rect.top, right, rect.top, topLeftRGB);
    Line(rect.left, rect.top, rect.left, bottom, topLeftRGB);
    Line(rect.left, bottom, right, bottom, bottomRightRGB);
    Line(right, rect.top, right, bottom, bottomRightRGB);
}

void cHBWinSurface::RaisedRect(const cJXRect& rect, uint32 packedRGB, bool raised)
{
    const uint32 face = AwayFromKey(packedRGB & 0xFFFFFF);
    if (mpContext)
        JXDrawRaisedRect(mpContext, rect, face, raised, true);
    else if (mpBuffer)
        DrawRaisedRect(mpBuffer, rect, uint8(face >> 16), uint8(face >> 8), uint8(face), raised, true);
}

// A buffer with a shade colour is drawn modulated by it, as a draw context
// seen as a buffer draws it; the window's own colour comes back for what
// is drawn next.
void cHBWinSurface::BltThroughContext(cIHBBuffer* source, const cJXRect& sourceRect,
                                      const cJXRect& destination)
{
    uint32 shaded = 0;
    const bool modulated = HBWinShadedBltColour(mWindow, source, shaded);
    if (modulated)
        mpContext->SetColor(shaded);
    mpContext->Blt(source, sourceRect, destination);
    if (modulated)
        mpContext->SetColor(HBWinPaintColour(mWindow));
}

void cHBWinSurface::Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destination)
{
    if (mpContext)
        BltThroughContext(source, sourceRect, destination);
    else if (mpBuffer)
        mpBuffer->Blt(source, sourceRect, destination, &mArea);
}

void cHBWinSurface::BltStretched(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destination)
{
    if (mpContext)
        BltThroughContext(source, sourceRect, destination);
    else if (mpBuffer)
        JXDrawBltStretch(mpBuffer, source, sourceRect, destination, &mArea);
}

void cHBWinSurface::BltEdge(cIHBBuffer* source, const cJXRect& cornerCell, const cJXRect& destination)
{
    if (mpContext)
        JXDrawBltEdge(mpContext, source, cornerCell, destination, true);
    else if (mpBuffer)
        JXDrawBltEdge(mpBuffer, source, cornerCell, destination, true);
}
