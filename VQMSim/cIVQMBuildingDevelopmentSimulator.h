#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQM000App/cIVQMBuildingOccupant.h"

class cIHBString;

// The city's building development simulator.
class cIVQMBuildingDevelopmentSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x07813EAE;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // What the simulator knows of a building type; an unknown type gets an
    // empty profile and empty names.
    virtual const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 buildingType) = 0;
    virtual const cIHBString& GetExemplarName(uint32 buildingType) = 0;
    virtual const cIHBString& GetBuildingName(uint32 buildingType) = 0;
};
