/*
 * Describes a city with an empty building catalog and no developers, where requests to add, place
 * or demolish are turned down. Getters that return pointers give null, while those that return
 * references give private empty members, since a reference must name a real object. Those members
 * are handed out as const and are not changed here, so the answers stay the same for the object's
 * whole life. The resource calls agree with each other: none are free, and no claim succeeds.
 */
#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"

// A building development simulator that knows no building type and grows
// nothing.
class cNullVQMBuildingDevelopmentSimulator : public cIVQMBuildingDevelopmentSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool LocationIsOKForNewBuilding(uint32, float, float) override { return false; }
    bool AddNewBuildingOccupant(cIVQMBuildingOccupant*) override { return false; }
    cIVQMBuildingOccupant* AddNewBuildingOccupant(uint32, float*, int) override { return nullptr; }
    cIVQMBuildingOccupant* AddNewBuildingOccupant(uint32, int, int, int) override { return nullptr; }
    int64 GetCostOfOccupantDemolition(cIVQMBuildingOccupant*, uint32) override { return 0; }
    // The assignment sets the caller's count to 0 and its value is also what is returned, so both
    // agree. The array pointer is not touched and may be null.
    uint32 GetAllBuildingTypes(uint32*, uint32& count) override { return count = 0; }
    void GetAllBuildingTypes(std::vector<uint32>& types) override { types.clear(); }
    void GetAllBuildingFamilyTypes(std::vector<uint32>& families) override { families.clear(); }
    bool GetBuildingKeyFromType(uint32, cHBPersistResourceKey&) override { return false; }
    bool IsBuildingTypeValid(uint32) override { return false; }
    bool IsBuildingFamilyTypeValid(uint32) override { return false; }
    // Unlike the vector getters above, this and the family lookups leave the container as it was.
    // A set that came in with two types still holds two, although the result is 0.
    uint32 GetBuildingTypesByFilter(std::set<uint32>&, cIVQMBuildingTypeFilter*) override { return 0; }
    uint32 GetBuildingTypesByFamily(std::set<uint32>&, uint32) override { return 0; }
    uint32 GetBuildingTypesByFamily(std::vector<uint32>&, uint32) override { return 0; }
    bool IsBuildingInFamily(uint32, uint32) override { return false; }
    // Empties the list as well as returning 0, so a caller may trust either the size or the count.
    uint32 GetAllFoundationTypes(std::vector<uint32>& types) override
    {
        types.clear();
        return 0;
    }
    bool GetFoundationKeyFromType(uint32, cHBPersistResourceKey&) override { return false; }
    bool AddNewFoundationOccupant(cIVQMFoundationOccupant*) override { return false; }
    bool AddNewFoundationOccupant(uint32, int, float*, float, float, int, float) override { return false; }
    bool DemolishFoundationOccupant(cIVQMFoundationOccupant*, uint32) override { return false; }
    int64 GetCostOfOccupantDemolition(cIVQMFoundationOccupant*, uint32) override { return 0; }
    bool LoadFoundationProperties(cIVQMFoundationOccupant*, uint32) override { return false; }
    uint32 GetAllLotRetainingWallTypes(std::vector<uint32>& types) override
    {
        types.clear();
        return 0;
    }
    bool GetLotRetainingWallKeyFromType(uint32, cHBPersistResourceKey&) override { return false; }
    bool LoadLotRetainingWallProperties(cIVQMLotRetainingWallOccupant*, uint32) override { return false; }
    // The purpose and wealth are ignored, so all combinations map to the same type 0, and
    // GetWealth gives 0 back for it.
    DeveloperType GetDeveloperType(PurposeType, WealthType) override { return 0; }
    WealthType GetWealth(DeveloperType) override { return 0; }
    cIVQMGrowthDeveloper* GetDeveloper(PurposeType, WealthType) override { return nullptr; }
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType) override { return nullptr; }
    const DeveloperMap& GetDevelopers() override { return mNoDevelopers; }
    cIVQMTractDeveloper* GetTractDeveloper() override { return nullptr; }
    cIVQMLotDeveloper* GetLotDeveloper() override { return nullptr; }
    // The same empty string serves both name getters, so the two references point to one object.
    const cIHBString& GetExemplarName(uint32) override { return mEmptyName; }
    const cIHBString& GetBuildingName(uint32) override { return mEmptyName; }
    // Gives an existing profile for an unknown type, so the result can't show that the type is
    // unknown. The pointer form below can, by returning null.
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32) override
    {
        return mEmptyProfile;
    }
    const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32) override { return nullptr; }
    cIVQMSimGrid<uint8>* GetBuildingMap() override { return nullptr; }
    uint8 GetBuildingMapKey(uint32) override { return 0; }
    uint8 GetBuildingMapKey(PurposeType, WealthType) override { return 0; }
    const OccupantList& GetSpecialBuildings() override { return mNoOccupants; }
    float GetMaxCapacity(ZoneType, PurposeType, WealthType) override { return 0.0f; }
    // The failure reason is not written, so a caller that reports it should have set a value
    // beforehand.
    bool IsSuitableForConstruction(const ConstructionProfile&, ReasonForFailure&) override { return false; }
    cIVQMBuildingOccupant* PlopBuilding(const ConstructionProfile&) override { return nullptr; }
    uint16 GetFreeConstructionResources() override { return 0; }
    uint16 GetTotalConstructionResources() override { return 0; }
    bool ClaimConstructionResources(uint16) override { return false; }
    // Has nothing to give back, as ClaimConstructionResources grants nothing. The free and total
    // figures stay at 0 whatever amount is passed.
    void ReleaseConstructionResources(uint16) override {}
    uint32 GetDayOfLastSuccessfulBuild(DeveloperType) override { return 0; }
    // One is the neutral factor: a population of 80 multiplied by it stays 80, where 0 would wipe
    // it out.
    float GetStagePopulationMultiplier() override { return 1.0f; }
    bool CheatIgnorePlumbing() override { return false; }
    bool CheatIgnorePower() override { return false; }
    bool CheatIgnoreCaps() override { return false; }
    bool CheatDebugGrowth() override { return false; }
    bool CheatCoffeeBar() override { return false; }

private:
    // These members back the reference getters. A caller may keep such a reference only while this
    // simulator is alive.
    cIVQMBuildingOccupant::BuildingProfile mEmptyProfile;
    cJXString mEmptyName;
    DeveloperMap mNoDevelopers;
    OccupantList mNoOccupants;
};
