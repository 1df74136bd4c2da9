#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

#include <cstddef>

// Expands 8-bit run-length bitmap data into height rows of rowLength bytes
// (zeroed beforehand by the caller), in the stored row order. Decoding ends
// at the end-of-bitmap escape, at a line beyond the last row or at the end
// of the data. False for a run or move past the end of its row and for a
// command cut short by the end of the data.
bool ExpandBitmapRLE8(const uint8* data, size_t length, uint8* pixels, uint32 rowLength, uint32 height);
