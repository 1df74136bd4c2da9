#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBDrawContext;

// Draws a control's shapes and image pieces through its draw context when
// it has one, else straight into its target buffer. Colours are packed
// 0xRRGGBB and drawn opaque; rectangles are in the coordinates of whatever
// is drawn to. Without either target nothing is drawn.
class cHBWinPainter
{
public:
    cHBWinPainter(cIHBDrawContext* context, cIHBBuffer* target) : mpContext(context), mpTarget(target) {}

    void Fill(uint32 rgb, const cJXRect& rect);
    void Line(uint32 rgb, int32 x0, int32 y0, int32 x1, int32 y1);
    // Copies the source rectangle with its top-left corner at (x, y).
    void Blt(cIHBBuffer* image, const cJXRect& source, int32 x, int32 y);
    void BltTiled(cIHBBuffer* image, const cJXRect& source, const cJXRect& destination);

private:
    uint32 NativeColor(uint32 rgb) const;

    cIHBDrawContext* mpContext;
    cIHBBuffer* mpTarget;
};
