#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

class cIHBBuffer;

// Fills the ellipse inside left .. right, top .. bottom (all inclusive)
// with a native colour.
void FillEllipse(cIHBBuffer* buffer, int left, int top, int right, int bottom, uint32 color);
