#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the Direct3D 7 driver library: registers the driver with
// the class registry under its class ID.
class cKGLDX7COMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xBADB6907;

    cKGLDX7COMDirector();

    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cKGLDX7COMDirector* GetKGLDX7COMDllDirector();

// The class registry's creator: a new driver with no references yet.
cIHBUnknown* ZADID_CreatecKGLDriverDX7();
uint32 ZADID_cKGLDriverDX7CLSID();
