#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The platform half of the HTML library's classes; it has none of its own
// here, and stays so that the library's directors keep their shape.
class cHBWWWWin32COMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xA49B0FD1;

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBWWWWin32COMDirector* GetHBWWWWin32COMDllDirector();
