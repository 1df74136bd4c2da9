#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"

#include <cstddef>
#include <list>
#include <map>
#include <set>
#include <vector>

class cIHBString;
class cIVQMBuildingTypeFilter;
class cIVQMFoundationOccupant;
class cIVQMGrowthDeveloper;
class cIVQMLotDeveloper;
class cIVQMLotRetainingWallOccupant;
class cIVQMOccupant;
class cIVQMTractDeveloper;
template <class T> class cIVQMSimGrid;
struct cHBPersistResourceKey;

// The city's building development simulator: the catalogue of building
// types, the daily growth and monthly decline that its growth developers
// rank, the construction resources and the map of what stands where.
class cIVQMBuildingDevelopmentSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x07813EAE;

    using PurposeType = cIVQMBuildingOccupant::PurposeType;
    using WealthType = cIVQMBuildingOccupant::WealthType;
    // 0x1010 to 0x4400: purpose and wealth of what a growth developer grows.
    using DeveloperType = uint32;
    using ZoneType = int32;
    // Held with a reference each, in ascending developer type.
    using DeveloperMap = std::map<DeveloperType, cJXAutoRefCount<cIVQMGrowthDeveloper>>;
    // Held with a reference each, in the order they were inserted.
    using OccupantList = std::list<cJXAutoRefCount<cIVQMOccupant>>;

    // A tract to grow on or decline, handed to the tract developer. The
    // developer is not counted; stage is the highest growth stage allowed.
    struct GrowthProfile
    {
        cIVQMGrowthDeveloper* mpDeveloper = nullptr;
        int32 mX = 0;
        int32 mZ = 0;
        uint8 mStage = 0;

        bool operator==(const GrowthProfile&) const = default;
    };
    struct GrowthProfileHashFunction
    {
        size_t operator()(const GrowthProfile& profile) const;
    };

    // What a growth developer asks of a building, and where it goes.
    struct ConstructionProfile
    {
        ZoneType mZoneType = 0;
        int32 mReserved = 0;
        WealthType mWealth = 0;
        PurposeType mPurpose = 0;
        uint8 mLandValueMin = 0;
        uint8 mLandValueMax = 0;
        uint32 mBuildingType = 0;
        int32 mOrientation = 0;
        int32 mCellX = 0;
        int32 mCellZ = 0;
    };

    enum ReasonForFailure : int32
    {
        kWrongZone = 0,
        kLandValueOutOfRange = 1,
        kWrongLandValueType = 2,
        kNoLot = 3,
        kLotNotEmpty = 4,
        kNoPower = 5,
    };

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Building types and occupants. An occupant handed back is owned by the
    // occupant manager; no reference is added.
    virtual bool LocationIsOKForNewBuilding(uint32 buildingType, float x, float z) = 0;
    virtual bool AddNewBuildingOccupant(cIVQMBuildingOccupant* building) = 0;
    virtual cIVQMBuildingOccupant* AddNewBuildingOccupant(uint32 buildingType, float* position,
                                                          int orientation) = 0;
    virtual cIVQMBuildingOccupant* AddNewBuildingOccupant(uint32 buildingType, int x, int z,
                                                          int orientation) = 0;
    virtual int64 GetCostOfOccupantDemolition(cIVQMBuildingOccupant* building, uint32 flags) = 0;
    // The number of types; copies at most count of them, lowering count.
    virtual uint32 GetAllBuildingTypes(uint32* types, uint32& count) = 0;
    virtual void GetAllBuildingTypes(std::vector<uint32>& types) = 0;
    virtual void GetAllBuildingFamilyTypes(std::vector<uint32>& families) = 0;
    // The exemplar key of a building type.
    virtual bool GetBuildingKeyFromType(uint32 buildingType, cHBPersistResourceKey& key) = 0;
    virtual bool IsBuildingTypeValid(uint32 buildingType) = 0;
    virtual bool IsBuildingFamilyTypeValid(uint32 family) = 0;
    virtual uint32 GetBuildingTypesByFilter(std::set<uint32>& types, cIVQMBuildingTypeFilter* filter) = 0;
    // Add the building types of a family; the family's member count.
    virtual uint32 GetBuildingTypesByFamily(std::set<uint32>& types, uint32 family) = 0;
    virtual uint32 GetBuildingTypesByFamily(std::vector<uint32>& types, uint32 family) = 0;
    virtual bool IsBuildingInFamily(uint32 buildingType, uint32 family) = 0;

    // Foundations and retaining walls.
    virtual uint32 GetAllFoundationTypes(std::vector<uint32>& types) = 0;
    virtual bool GetFoundationKeyFromType(uint32 foundationType, cHBPersistResourceKey& key) = 0;
    virtual bool AddNewFoundationOccupant(cIVQMFoundationOccupant* foundation) = 0;
    virtual bool AddNewFoundationOccupant(uint32 foundationType, int usage, float* position, float width,
                                          float depth, int orientation, float bottom) = 0;
    virtual bool DemolishFoundationOccupant(cIVQMFoundationOccupant* foundation, uint32 flags) = 0;
    virtual int64 GetCostOfOccupantDemolition(cIVQMFoundationOccupant* foundation, uint32 flags) = 0;
    virtual bool LoadFoundationProperties(cIVQMFoundationOccupant* foundation, uint32 foundationType) = 0;
    virtual uint32 GetAllLotRetainingWallTypes(std::vector<uint32>& types) = 0;
    // The exemplar key of a retaining-wall type.
    virtual bool GetLotRetainingWallKeyFromType(uint32 wallType, cHBPersistResourceKey& key) = 0;
    // Makes the indexed exemplar of the wall type (the wall's own type for 0)
    // the wall's default exemplar; false when it is not indexed or not loaded.
    virtual bool LoadLotRetainingWallProperties(cIVQMLotRetainingWallOccupant* wall, uint32 wallType) = 0;

    // The developer type of a purpose and a wealth; 0 when the pair has none.
    virtual DeveloperType GetDeveloperType(PurposeType purpose, WealthType wealth) = 0;
    virtual WealthType GetWealth(DeveloperType type) = 0;
    // The growth developer, or null; no reference added.
    virtual cIVQMGrowthDeveloper* GetDeveloper(PurposeType purpose, WealthType wealth) = 0;
    virtual cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) = 0;
    virtual const DeveloperMap& GetDevelopers() = 0;
    virtual cIVQMTractDeveloper* GetTractDeveloper() = 0;
    virtual cIVQMLotDeveloper* GetLotDeveloper() = 0;

    virtual const cIHBString& GetExemplarName(uint32 buildingType) = 0;
    // The display name of a building type; empty for an unknown type.
    virtual const cIHBString& GetBuildingName(uint32 buildingType) = 0;
    // What the simulator knows of a building type; an unknown type gets an
    // empty profile and empty names.
    virtual const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 buildingType) = 0;
    // Null for an unknown type.
    virtual const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32 buildingType) = 0;

    // Per cell, the building map key of the building standing there, or 0.
    virtual cIVQMSimGrid<uint8>* GetBuildingMap() = 0;
    virtual uint8 GetBuildingMapKey(uint32 buildingType) = 0;
    virtual uint8 GetBuildingMapKey(PurposeType purpose, WealthType wealth) = 0;
    virtual const OccupantList& GetSpecialBuildings() = 0;

    // The largest per-cell capacity the zone holds of the purpose and wealth.
    virtual float GetMaxCapacity(ZoneType zone, PurposeType purpose, WealthType wealth) = 0;
    virtual bool IsSuitableForConstruction(const ConstructionProfile& profile, ReasonForFailure& reason) = 0;
    virtual cIVQMBuildingOccupant* PlopBuilding(const ConstructionProfile& profile) = 0;

    // The construction-resource pool.
    virtual uint16 GetFreeConstructionResources() = 0;
    virtual uint16 GetTotalConstructionResources() = 0;
    // False, taking nothing, when the pool has less left.
    virtual bool ClaimConstructionResources(uint16 amount) = 0;
    // Hands back what was taken to build a building of that primary capacity.
    virtual void ReleaseConstructionResources(uint16 amount) = 0;

    // Day number; 0 when the type never grew.
    virtual uint32 GetDayOfLastSuccessfulBuild(DeveloperType type) = 0;
    virtual float GetStagePopulationMultiplier() = 0;

    virtual bool CheatIgnorePlumbing() = 0;
    virtual bool CheatIgnorePower() = 0;
    virtual bool CheatIgnoreCaps() = 0;
    virtual bool CheatDebugGrowth() = 0;
    virtual bool CheatCoffeeBar() = 0;
};
