#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"

// Whether two pictures have the same size and the same pixel values; false
// when either is missing.
inline bool SamePixels(cIHBBuffer* a, cIHBBuffer* b)
{
    if (!a || !b || a->Width() != b->Width() || a->Height() != b->Height())
        return false;
    for (uint32 y = 0; y < a->Height(); ++y)
        for (uint32 x = 0; x < a->Width(); ++x)
            if (a->GetPixel(x, y) != b->GetPixel(x, y))
                return false;
    return true;
}
