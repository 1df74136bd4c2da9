#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMDisasterInstance;

// The one volcano of the city, from its eruption to the end of its lava.
class cIVQMDisasterInstanceVolcano : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x29B5AB88;

    enum eState : uint32
    {
        kStateCreated = 0,
        kStateStarted = 1,
        // The eruption effect plays; the lava is made.
        kStateErupting = 3,
        kStateLavaFlowing = 5,
        // The eruption effect has finished.
        kStateEruptionOver = 7,
        kStateEnding = 8,
    };

    virtual cIVQMDisasterInstance* AsIVQMDisasterInstance() = 0;
    virtual const cIVQMDisasterInstance* AsIVQMDisasterInstance() const = 0;
    // The crater, in whole metres of world position.
    virtual void SetLocation(int32 x, int32 z) = 0;
    // Metres of lava on city cell (x, z).
    virtual float GetLavaHeightByCityCell(int x, int z) = 0;
    virtual eState GetState() = 0;
    // False, doing nothing, when the state is unchanged.
    virtual bool SetState(eState state) = 0;
};
