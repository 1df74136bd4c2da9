#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;
class cIHBDrawContext;

// Drawing helpers for the building blocks of the user interface. Colours
// given to buffers are native values of the destination buffer. A destination
// buffer that is a draw context seen as a buffer is drawn through its context.

// Frames the destination rectangle with the 3 x 3 grid of equal cells whose
// top-left cell is the corner cell: corners copied, edges (and the centre
// when asked) tiled. True.
bool JXDrawBltEdge(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& cornerCell,
                   const cJXRect& destinationRect, bool drawCentre);

// The same through a draw context, in the source's shade colour (white
// without one), which stays the drawing colour.
void JXDrawBltEdge(cIHBDrawContext* context, cIHBBuffer* source, const cJXRect& cornerCell,
                   const cJXRect& destinationRect, bool drawCentre);

// Repeats the source rectangle over the destination rectangle, the pattern
// moved right and down by the offsets. The source rectangle is cut to the
// source buffer first; false when nothing of it is left, or for a single
// pixel source whose pixel lies outside the source buffer.
bool JXDrawBltTiled(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& sourceRect,
                    const cJXRect& destinationRect, int32 offsetX, int32 offsetY, const cJXRect* clip);

// Scales the source rectangle onto the destination rectangle, nearest pixel,
// no colour key. False for an empty rectangle or a source rectangle reaching
// outside the source buffer.
bool JXDrawBltStretch(cIHBBuffer* destination, cIHBBuffer* source, const cJXRect& sourceRect,
                      const cJXRect& destinationRect, const cJXRect* clip);

// A circle of diameter right - left whose top is top (bottom is not used);
// filled when the thickness reaches the radius, else a ring that thick. False
// for right < left, a thickness of 0 or positions beyond +-4096. The caller
// locks the buffer for writing.
bool JXDrawDrawCircle(cIHBBuffer* buffer, int32 left, int32 top, int32 right, int32 bottom, uint32 color,
                      uint32 thickness);

// Fills the 4-connected region of pixels equal to the seed pixel (for 32-bit
// pixels, equal in their low 24 bits). False for pixels other than 8, 16, 24
// or 32 bits. The caller locks the buffer for writing.
bool JXDrawFloodFill(cIHBBuffer* buffer, int32 x, int32 y, uint32 color);

// Fills the rectangle with the colour 0xRRGGBB and outlines it lit on top and
// left and shaded on bottom and right when raised, the other way round when
// sunken. The last flag has no effect.
void JXDrawRaisedRect(cIHBDrawContext* context, const cJXRect& rect, uint32 rgb, bool raised, bool unused);
void JXDrawRaisedRect(cIHBDrawContext* context, const cJXRect& rect, uint8 red, uint8 green, uint8 blue,
                      bool raised, bool unused);

// One-pixel lines inside the rectangle (right and bottom exclusive): top and
// left in the first colour, bottom and right in the second (0xAARRGGBB). The
// drawing colour is left at the second.
void JXDraw3DRectangleOutline(cIHBDrawContext* context, const cJXRect& rect, uint32 topLeftColor,
                              uint32 bottomRightColor);

// Bars of the thickness inside the rectangle, right and bottom included, in
// the colour 0xAARRGGBB, which stays the drawing colour; the line thickness
// is restored.
void JXDrawRectangleOutline(cIHBDrawContext* context, const cJXRect& rect, uint32 color, uint32 thickness);
