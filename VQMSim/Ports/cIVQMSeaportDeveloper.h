#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMSim/Ports/cIVQMPortDeveloper.h"

class cIVQMLot;

// The city's seaport developer: its seaports are ports (see
// cIVQMPortDeveloper) taking freight, and it knows which water cells reach
// the sea.
class cIVQMSeaportDeveloper : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA22FE3E;

    // Bits of a cell's sea access: water, and the city edges its water
    // body reaches.
    static constexpr uint8 kSeaAccessWater = 0x80;
    static constexpr uint8 kSeaAccessNorth = 0x01; // z = 0
    static constexpr uint8 kSeaAccessWest = 0x02;  // x = 0
    static constexpr uint8 kSeaAccessEast = 0x04;  // x = W - 1
    static constexpr uint8 kSeaAccessSouth = 0x08; // z = H - 1
    static constexpr uint8 kSeaAccessEdges = 0x0F;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual cIVQMPortDeveloper* AsIVQMPortDeveloper() = 0;
    virtual uint32 GetNumSeaports() = 0;
    // Freight trips and the funded capacity of the lot's seaport, trips at
    // most the capacity; false, both 0, for a lot that is no seaport.
    virtual bool GetSeaportUsageValues(cIVQMLot* lot, uint32& used, uint32& capacity) = 0;
    virtual uint32 GetNumSeaportTrips() = 0;
    // The monthly cost of the lot's seaport as funded; 0 for other lots.
    virtual int64 GetMaintenanceCost(cIVQMLot* lot) = 0;
    // Whether water at the city's edge leads out to sea.
    virtual bool CityHasSea() = 0;
    // The cell's sea-access bits; 0 outside the city.
    virtual uint8 GetCellSeaAccess(int x, int z) = 0;
};
