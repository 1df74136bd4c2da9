#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

class cIHBCOM;

// The framework module's director and the root of the director tree: every
// module's director is attached to it. It registers no classes of its own.
class cZADIDDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0xA3CAD79A;

    // Starts with the framework's registry, so the framework must exist first.
    cZADIDDirector();

    uint32 GetDirectorID() const override;
    // Takes the process's framework; false while there is none.
    virtual bool InitializeFrameWork();
};

// The root director, built on first use.
cJXCOMDllDirector* JXGetCOMDllDirector();

// The process's class registry, as the root director knows it.
cIHBCOM* ZADID();
