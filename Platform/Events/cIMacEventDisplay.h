#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// What the event translator asks of the display: its mode, where a window
// pixel is in game pixels now, and whether a game point (x in the upper 16
// bits, y in the lower) lies on it.
class cIMacEventDisplay
{
public:
    virtual ~cIMacEventDisplay() = default;
    virtual bool IsWindowMode() = 0;
    virtual void WindowToGame(int32& x, int32& y) = 0;
    virtual bool PtInDisplay(uint32 point) = 0;
};
