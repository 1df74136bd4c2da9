#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// A rectangle of pixels; right and bottom are exclusive.
struct cJXRect
{
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;

    int32 Width() const { return right - left; }
    int32 Height() const { return bottom - top; }
    // True when it covers no pixel.
    bool IsEmpty() const { return right <= left || bottom <= top; }

    bool operator==(const cJXRect&) const = default;
};
