#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIHBBuffer;

// Blends an icon onto the legend map, centred on (x, y) and turned by
// rotation quarter turns counter-clockwise (callers pass minus the view's
// rotation, so the icon stands upright on the turned map). Both buffers are
// 32-bit A, R, G, B; the icon's alpha weighs each pixel, and the part past
// the map's edges is cut off.
void VQMMapViewRotatedAlphaBlt(cIHBBuffer* destination, cIHBBuffer* source, int32 x, int32 y, int32 rotation);
