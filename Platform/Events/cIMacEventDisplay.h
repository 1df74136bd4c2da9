#pragma once
#include "HBFrame/Jaxell/JXTypes.h"

// What the event translator asks of the display: its mode, the factors from
// window to game pixels, and whether a game point (x in the upper 16 bits,
// y in the lower) lies on it.
class cIMacEventDisplay
{
public:
    virtual ~cIMacEventDisplay() = default;
    virtual bool IsWindowMode() = 0;
    virtual void GetDisplayScale(float* x, float* y) = 0;
    virtual bool PtInDisplay(uint32 point) = 0;
};
