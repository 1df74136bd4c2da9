#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMDisasterManager;

// One running disaster, the object of the disaster begun and ended
// messages. Its manager's list owns it from its Init to its Shutdown.
class cIVQMDisasterInstance : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x22223BA4;

    enum ePhase : uint32
    {
        // Made, its disaster not announced yet.
        kPhaseNotBegun = 0,
        // Between the layer's begin and end.
        kPhaseActive = 1,
        // A volcano building up or cooling: neither active nor ended.
        kPhaseDormant = 2,
        kPhaseEnded = 3,
    };

    virtual bool Shutdown() = 0;
    // The manager of its kind; not counted.
    virtual cIVQMDisasterManager* GetManager() = 0;
    // Its type (riot, fire, volcano, ...).
    virtual uint32 GetID() = 0;
    // Its own cell, when it has one.
    virtual bool GetLocation(int32& x, int32& z) = 0;
    virtual ePhase GetPhase() = 0;
};
