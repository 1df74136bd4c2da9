#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the platform's resource classes: the two buffer resource
// factories, the cursor object and the cursor resource factory.
class cHBResourceCOMDirectorW32 : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xA431A334;

    cHBResourceCOMDirectorW32();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use and kept until the process ends.
cHBResourceCOMDirectorW32* GetHBResourceCOMDirectorW32();
