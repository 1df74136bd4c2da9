/*
 * Answers every building query as if the type were unknown, while Init and Shutdown succeed.
 * Queries that return a pointer give null and validity checks give false. Those that return a
 * reference can't signal absence that way, so they share one default-constructed profile and one
 * empty name, held as members.
 */
#pragma once
#include "HBFrame/Jaxell/cJXString.h"
#include "VQMSim/cIVQMBuildingDevelopmentSimulator.h"

// A building development simulator that knows no building type.
class cNullVQMBuildingDevelopmentSimulator : public cIVQMBuildingDevelopmentSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // The same object comes back for every type, so a caller can't tell from it whether the
    // building exists; GetBuildingProfilePtr, with its null, does tell. The reference is valid
    // only while this simulator lives.
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32) override
    {
        return mEmptyProfile;
    }
    const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32) override { return nullptr; }
    const cIHBString& GetExemplarName(uint32) override { return mEmptyName; }
    const cIHBString& GetBuildingName(uint32) override { return mEmptyName; }
    uint32 GetDeveloperType(PurposeType, WealthType) override { return 0; }
    cIVQMGrowthDeveloper* GetDeveloper(PurposeType, WealthType) override { return nullptr; }
    void ReleaseConstructionResources(uint16) override {}
    // Both overloads leave the container as it was, so entries the caller already had in it
    // remain.
    void GetBuildingTypesByFamily(std::set<uint32>&, uint32) override {}
    void GetBuildingTypesByFamily(std::vector<uint32>&, uint32) override {}
    bool IsBuildingTypeValid(uint32) override { return false; }
    bool IsBuildingFamilyTypeValid(uint32) override { return false; }
    bool IsBuildingInFamily(uint32, uint32) override { return false; }
    // The key is not written when the lookup fails, so callers must check the result before using
    // it.
    bool GetBuildingKeyFromType(uint32, cHBPersistResourceKey&) override { return false; }
    bool GetLotRetainingWallKeyFromType(uint32, cHBPersistResourceKey&) override { return false; }
    bool LoadLotRetainingWallProperties(cIVQMLotRetainingWallOccupant*, uint32) override { return false; }

private:
    cIVQMBuildingOccupant::BuildingProfile mEmptyProfile;
    cJXString mEmptyName;
};
