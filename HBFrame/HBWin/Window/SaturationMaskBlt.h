#pragma once
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;

// Brightens and darkens a 16-bit destination through an 8-bit mask laid
// with its rectangle's top-left at the point: mask values from 132 up blend
// each channel toward white by (m - 128) / 128, values below 125 scale it by
// m / 128, the rest leave it. The rectangle is clipped to the mask, the
// destination and the optional clip; false when nothing is left, or for a
// destination other than 16 bits or a mask other than 8 bits per pixel.
bool SaturationMaskBlt(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                       const cJXPoint& destinationPoint, const cJXRect* clip);

// The same for a rectangle already clipped: false, doing nothing, when it
// does not lie inside the mask and, from the point, inside the destination.
bool SaturationMaskBltNoClip(cIHBBuffer* destination, cIHBBuffer* mask, const cJXRect& maskRect,
                             const cJXPoint& destinationPoint);
