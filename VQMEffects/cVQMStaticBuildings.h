#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMOccupant;

// Which occupants stand in the effect height maps: buildings that stay
// where they are, told apart by their properties.
class cVQMStaticBuildings
{
public:
    // An occupant with this property is left out.
    static constexpr uint32 kExcludedProperty = 0x029244DB;
    // It needs at least one of these.
    static constexpr uint32 kFirstBuildingProperty = 0x27812820;
    static constexpr uint32 kLastBuildingProperty = 0x27812824;
    // And it is a building occupant or says it stands like one.
    static constexpr uint32 kBuildingOccupantIID = 0x87DDA3A9;
    static constexpr uint32 kStandsLikeABuildingProperty = 0x8A5E5DB8;

    static bool IsStaticBuilding(cIVQMOccupant* occupant);
};
