#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>

// Expands 8-bit run-length bitmap data into height rows of rowLength bytes
// (zeroed beforehand by the caller), in the stored row order. Decoding ends
// at the end-of-bitmap escape, at a line beyond the last row or at the end
// of the data once the last row is begun. False for a run or move past the
// end of its row, for a command cut short by the end of the data and for
// data that ends before the last row.
bool ExpandBitmapRLE8(const uint8* data, size_t length, uint8* pixels, uint32 rowLength, uint32 height);

// The most pixel bytes run-length data of this length describes, a run of
// two bytes giving at most 255: an image claiming more is refused before any
// memory is set aside for it.
inline uint64 MostBitmapRLE8Bytes(uint64 length)
{
    return length / 2 * 255;
}
