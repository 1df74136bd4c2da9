#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQM000App/cIVQMBuildingOccupant.h"

#include <set>
#include <vector>

class cIHBString;
class cIVQMGrowthDeveloper;
class cIVQMLotRetainingWallOccupant;
struct cHBPersistResourceKey;

// The city's building development simulator.
class cIVQMBuildingDevelopmentSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x07813EAE;

    using PurposeType = cIVQMBuildingOccupant::PurposeType;
    using WealthType = cIVQMBuildingOccupant::WealthType;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // What the simulator knows of a building type; an unknown type gets an
    // empty profile and empty names.
    virtual const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 buildingType) = 0;
    // Null for an unknown type.
    virtual const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32 buildingType) = 0;
    virtual const cIHBString& GetExemplarName(uint32 buildingType) = 0;
    // The display name of a building type; empty for an unknown type.
    virtual const cIHBString& GetBuildingName(uint32 buildingType) = 0;

    // The developer type of a purpose and a wealth; 0 when the pair has none.
    virtual uint32 GetDeveloperType(PurposeType purpose, WealthType wealth) = 0;
    // The pair's growth developer, or null; no reference added.
    virtual cIVQMGrowthDeveloper* GetDeveloper(PurposeType purpose, WealthType wealth) = 0;
    // Hands back what was taken to build a building of that primary capacity.
    virtual void ReleaseConstructionResources(uint16 capacity) = 0;

    // Add the building types of a family.
    virtual void GetBuildingTypesByFamily(std::set<uint32>& types, uint32 family) = 0;
    virtual void GetBuildingTypesByFamily(std::vector<uint32>& types, uint32 family) = 0;
    virtual bool IsBuildingTypeValid(uint32 buildingType) = 0;
    virtual bool IsBuildingFamilyTypeValid(uint32 family) = 0;
    virtual bool IsBuildingInFamily(uint32 buildingType, uint32 family) = 0;
    // The exemplar key of a building type or of a retaining-wall type.
    virtual bool GetBuildingKeyFromType(uint32 buildingType, cHBPersistResourceKey& key) = 0;
    virtual bool GetLotRetainingWallKeyFromType(uint32 wallType, cHBPersistResourceKey& key) = 0;
    // Makes the indexed exemplar of the wall type (the wall's own type for 0)
    // the wall's default exemplar; false when it is not indexed or not loaded.
    virtual bool LoadLotRetainingWallProperties(cIVQMLotRetainingWallOccupant* wall, uint32 wallType) = 0;
};
