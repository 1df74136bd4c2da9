#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBufferSurfaceDesc.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

// How the software engine places a blit source for the stretched and tiled
// blitters: 16.16 steps and starts from a float position and scale, tile
// phases from an origin, and the tile's surface cut to its image.
namespace nHBDrawSoftRender
{
// Source pixels per destination pixel in 16.16: floor(65536 / scale + 0.5).
int32 StretchStep(float scale);
// The 16.16 position of destination pixel 0's centre in the source, for a
// source whose edge lies at position: (step >> 1) - floor(step * position + 0.5).
int32 StretchStart(int32 step, float position);
// The tile column (or row) of destination pixel 0 when tile pixel 0 lies at
// origin: the non-negative remainder of -origin modulo size (size >= 1).
uint32 TilePhase(int32 origin, uint32 size);
// The tile rectangle of an image, cut to the image, as a surface of its
// own. False, and nothing to draw, when nothing of the tile is left.
bool TileSurface(const cHBBufferSurfaceDesc& image, const cJXRect& tile, cHBBufferSurfaceDesc& out);
} // namespace nHBDrawSoftRender
