#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBDrawContext;
class cIHBWin;

// What a passive control paints on during HBPaint: the window's draw
// context when its target buffer has one, else the target buffer itself.
// Colours are packed 0x00RRGGBB and always drawn opaque: with alpha 0 they
// would vanish under alpha blending, and in a buffer keyed on a colour that
// colour is drawn one step off so that it does not vanish either.
class cHBWinSurface
{
public:
    // drawArea: the window's rectangle in its target buffer.
    cHBWinSurface(cIHBWin& window, const cJXRect& drawArea);

    static constexpr uint32 Opaque(uint32 packedRGB) { return packedRGB | 0xFF000000u; }

    // The window's area in the coordinates the calls below take.
    const cJXRect& Area() const { return mArea; }
    bool CanDraw() const { return mpContext || mpBuffer; }

    void Fill(const cJXRect& rect, uint32 packedRGB);
    void Line(int32 x0, int32 y0, int32 x1, int32 y1, uint32 packedRGB);
    // One pixel wide, just inside the rectangle.
    void Outline(const cJXRect& rect, uint32 packedRGB);
    // One pixel wide, just inside the rectangle: the top and left sides in
    // one colour, the bottom and right sides in the other.
    void Outline3D(const cJXRect& rect, uint32 topLeftRGB, uint32 bottomRightRGB);
    // Filled with the colour inside a frame lit from the top left (raised)
    // or the bottom right (sunken).
    void RaisedRect(const cJXRect& rect, uint32 packedRGB, bool raised);
    // Unscaled: the destination's top-left corner is used. Through a draw
    // context a buffer with a shade colour is modulated by it.
    void Blt(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destination);
    // Scaled to fill the destination.
    void BltStretched(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destination);
    // The nine-part frame: corners of the corner cell's size copied, edges
    // and centre tiled.
    void BltEdge(cIHBBuffer* source, const cJXRect& cornerCell, const cJXRect& destination);

private:
    void BltThroughContext(cIHBBuffer* source, const cJXRect& sourceRect, const cJXRect& destination);
    uint32 Native(uint32 packedRGB);
    uint32 AwayFromKey(uint32 packedRGB);
    // Opaque, and away from the key: what a draw context is given.
    uint32 Drawn(uint32 packedRGB);

    cIHBWin& mWindow;
    cIHBDrawContext* mpContext;
    cIHBBuffer* mpBuffer;
    cJXRect mArea;
};
