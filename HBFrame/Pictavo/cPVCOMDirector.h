#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the image codec library: registers the image factory and
// its reader and writer with the class registry.
class cPVCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x43CAC0B9;

    cPVCOMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cPVCOMDirector* GetPictavoCOMDllDirector();
