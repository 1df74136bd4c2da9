#pragma once
#include "HBFrame/Halberd/cJXCOMDllDirector.h"

// The director of the graphics library: registers its classes with the class
// registry and, when started, adds the graphics system and then the canvas
// to the framework's services.
class cHBGraphicCOMDirector : public cJXCOMDllDirector
{
public:
    static constexpr uint32 kDirectorID = 0x246B917A;

    cHBGraphicCOMDirector();

    // True also when a service could not be made.
    bool OnStart(cIHBCOM* registry) override;
    uint32 GetDirectorID() const override { return kDirectorID; }
};

// The one director, made on first use.
cHBGraphicCOMDirector* GetHBGraphicCOMDllDirector();
