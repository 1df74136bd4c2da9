#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;

// Colours below are native values of the buffer unless given as channels.

// A one-pixel frame lit from the top left (raised) or the bottom right
// (sunken) around a colour, optionally filled with it. False when a lock,
// the fill or a line failed.
bool DrawRaisedRect(cIHBBuffer* buffer, const cJXRect& rect, uint8 red, uint8 green, uint8 blue, bool raised,
                    bool fill);

// The rectangle's four sides drawn inward with lines of the thickness.
bool DrawRectangleOutline(cIHBBuffer* buffer, const cJXRect& rect, uint32 color, uint32 thickness);

// Fills the ellipse inside left .. right, top .. bottom (all inclusive).
void FillEllipse(cIHBBuffer* buffer, int left, int top, int right, int bottom, uint32 color);

// Fills a triangle whose second point runs down its left side from the
// topmost one; given the other way round it draws nothing.
void DrawTriangle(cIHBBuffer* buffer, float x0, float y0, float x1, float y1, float x2, float y2,
                  uint32 color);
