#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

class cIHBBuffer;

// Plain pixel work on the 32-bit ARGB pictures of the region view's city
// thumbnails. Every result holds one reference for the caller.

// A new 32-bit ARGB buffer of the size, cleared to 0; null for an empty size
// or when the pixels cannot be had.
cJXAutoRefCount<cIHBBuffer> VQMMakeARGBImage(uint32 width, uint32 height);
// The rounded mean of four samples of one picture, (a + b + c + d + 2) / 4 for
// red, green and blue each, alpha 0, at the first picture's size; null when
// any of them is missing or is not 32-bit, or their sizes differ.
cJXAutoRefCount<cIHBBuffer> VQMMake4PtAntialiasedImage(cIHBBuffer* a, cIHBBuffer* b, cIHBBuffer* c,
                                                       cIHBBuffer* d);
// The part of the picture inside area (right and bottom exclusive): the
// picture itself when area is all of it, a new one of the same colour type
// otherwise; null when area leaves the picture or is empty.
cJXAutoRefCount<cIHBBuffer> VQMCropImage(cIHBBuffer* image, const cJXRect& area);
// Gives alpha 255 to every pixel whose red, green or blue is at least 4 and
// answers the bounding rectangle of those pixels (empty when none).
cJXRect VQMMarkVisiblePixels(cIHBBuffer* image);
// The row pointer of a locked 32-bit buffer.
uint32* VQMImageRow(cIHBBuffer* image, uint32 row);
