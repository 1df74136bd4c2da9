#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

// The city's civic building simulator: landmarks and their upkeep, income
// buildings, the reward buildings that scripts unlock, and the buildings
// that other buildings exclude.
class cIVQMCivicBuildingSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8A41322F;

    // What the advice scripts know of one reward building type.
    struct ConditionalBuildingStatus
    {
        // The scripts set 2 when they unlock the building.
        uint8 state = 0;
        // Such buildings standing in the city.
        uint16 count = 0;
        cJXString text;
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual bool IsBuildingExcluded(uint32 id) = 0;
    // The stored status of the building exemplar's instance, or null.
    virtual const ConditionalBuildingStatus* GetConditionalBuildingStatus(uint32 id) const = 0;
    // Stores a copy of the status, making the entry when missing.
    virtual bool UpdateConditionalBuildingStatus(uint32 id, const ConditionalBuildingStatus* status) = 0;
    virtual uint32 GetLandmarkCount() const = 0;
};
