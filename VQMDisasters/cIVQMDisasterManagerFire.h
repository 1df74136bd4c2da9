#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMDisasterInstanceFire;
class cIVQMDisasterManager;
class cIVQMOccupant;

// The fire disaster's manager: the disaster layer's manager of kDisasterID,
// asked for this interface. Fires it starts run in its one fire instance.
class cIVQMDisasterManagerFire : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x49B43F57;
    static constexpr uint32 kDisasterID = 0x621CDA33;

    virtual cIVQMDisasterManager* AsIVQMDisasterManager() = 0;
    virtual bool IgniteOccupant(cIVQMOccupant* occupant) = 0;
    // With useChance a cell catches fire only when its flammability wins a
    // draw.
    virtual bool IgniteCell(uint32 x, uint32 z, bool useChance, bool force, uint32 family) = 0;
    virtual bool ExtinguishCell(uint32 x, uint32 z, int32 amount) = 0;
    // Burns what stands in the cell down at once.
    virtual bool QuickBurnCell(uint32 x, uint32 z) = 0;
    virtual bool IgniteCellRadius(uint32 x, uint32 z, uint32 burnRadius, uint32 igniteRadius) = 0;
    // Records what caused the fires that follow; the cause in force after.
    virtual uint32 SetCause(uint32 cause) = 0;
    virtual uint32 GetCause() = 0;
    // With a reference for the caller; null while there is none.
    virtual cIVQMDisasterInstanceFire* GetFireInstance() = 0;
};
