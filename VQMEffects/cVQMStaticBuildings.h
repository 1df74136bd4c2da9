#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMEffectMaps;
class cIVQMOccupant;

// Which occupants stand in the effect height maps, buildings that stay
// where they are, told apart by their properties; and how they are written
// into map 1 and taken out again.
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
    // How many rings of vertices round a building fall off to the ground.
    static constexpr uint32 kStampRings = 2;

    static bool IsStaticBuilding(cIVQMOccupant* occupant);

    // Raises map 1 to the building's box height over its cells; tallest
    // grows to the box top. Occupants that are no static building change
    // nothing.
    static void Stamp(cIVQMEffectMaps& maps, cIVQMOccupant* occupant, float& tallest);
    // Lowers map 1 round a building that goes, then stamps the neighbours
    // that the lowering cut into again.
    static void Unstamp(cIVQMEffectMaps& maps, cIVQMOccupant* occupant, float& tallest);
    // Stamps every static building of the city.
    static void StampAll(cIVQMEffectMaps& maps, float& tallest);
};
