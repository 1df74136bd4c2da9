#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIVQMDisasterInstance;
class cIVQMDisasterManager;

// The city's disasters.
class cIVQMDisasterLayer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x29B02A2C;
    // A disaster's begin and end, with its instance as the object.
    static constexpr uint32 kMsgDisasterBegun = 0xCA1B1E64;
    static constexpr uint32 kMsgDisasterEnded = 0xAA1B2002;

    // What the last disaster cost the city.
    struct tDisasterCost
    {
        int32 damagedBuildings = 0;
        int64 cost = 0;
        // Fractions of the dispatches that reached their target.
        float policeDispatchEffectiveness = 0.0f;
        float fireDispatchEffectiveness = 0.0f;
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // The manager of one disaster type; null when there is none. No
    // reference added.
    virtual cIVQMDisasterManager* GetDisasterManager(uint32 disasterID) = 0;
    // True while any disaster runs.
    virtual bool IsADisasterOngoing() = 0;
    // The cost of the disaster that ended last; null when there is none.
    // Waits for: the disaster layer (`cVQMDisasterLayer`)
    virtual const tDisasterCost* GetDisasterCost() { return nullptr; }
    // The places of the disasters going on, each with its instance (no
    // reference added) and its cell.
    // Waits for: the disaster layer (`cVQMDisasterLayer`)
    virtual uint32 GetDisasterLocationCount() { return 0; }
    // False when the index is out of range.
    // Waits for: the disaster layer (`cVQMDisasterLayer`)
    virtual bool GetDisasterLocationByIndex(uint32, cIVQMDisasterInstance*&, int32&, int32&) { return false; }
};
