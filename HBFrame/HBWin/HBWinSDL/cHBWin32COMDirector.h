#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The platform half of the window library's classes: the window manager.
class cHBWin32COMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x041740BA;

    cHBWin32COMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBWin32COMDirector* GetHBWin32COMDllDirector();
