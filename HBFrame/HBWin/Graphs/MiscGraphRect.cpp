/*
 * Draws its rectangle through the static DrawBox, which MiscGraphTextInfo also calls with settings
 * of its own. The frame comes last so that the fill can't cover it where the two overlap.
 */
#include "HBFrame/HBWin/Graphs/MiscGraphRect.h"

#include "HBFrame/Graphic/HBDraw/JXBufferDrawing.h"
#include "HBFrame/HBWin/Graphs/HBGraphDrawing.h"

void MiscGraphRect::DrawSelf(cIHBGraph*, cIHBBuffer* buffer)
{
    DrawBox(buffer, mRect, mbFill, mFillColor, mbOutline, mOutlineColor, mnOutlineThickness);
}

void MiscGraphRect::DrawBox(cIHBBuffer* buffer, const cJXRect& rect, bool fill, uint32 fillColor,
                            bool outline, uint32 outlineColor, uint32 thickness)
{
    if (fill)
        HBGraphDrawing::Step(buffer, 0x8001, [&] { buffer->Fill(fillColor, rect, nullptr); });
    if (outline)
        HBGraphDrawing::Step(buffer, 0x8008,
                             [&] { DrawRectangleOutline(buffer, rect, outlineColor, thickness); });
}
