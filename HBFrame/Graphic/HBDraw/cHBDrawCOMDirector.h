#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the 2D drawing library: registers its classes with the
// class registry and, when started, adds the draw system to the framework's
// services.
class cHBDrawCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x0B2EA939;

    cHBDrawCOMDirector();

    // True also when the draw system could not be made.
    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBDrawCOMDirector* GetHBDrawCOMDllDirector();
