#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The platform half of the graphics library's classes: the graphics system
// and the canvas.
class cHBGraphicWin32COMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x446B928F;

    cHBGraphicWin32COMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBGraphicWin32COMDirector* GetHBGraphicWin32COMDllDirector();
