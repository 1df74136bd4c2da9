/*
 * Answers the building questions that lot templates raise from three small tables that a test
 * fills beforehand. Families map to lists of types, and types map to profiles, so a question about
 * a family goes through its types to their sizes and capacities. A type may be listed without a
 * profile, which lets a test cover buildings of unknown size. Retaining walls are a separate set,
 * put in directly by the test.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

// A building development simulator that knows the families, types, sizes,
// capacities and retaining walls a test gives it. It lives on the stack:
// references are counted but never free it.
class cLotBuildingCatalogue : public cNullVQMBuildingDevelopmentSimulator
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUnknown::kIID && iid != cIVQMBuildingDevelopmentSimulator::kIID)
            return false;
        *out = static_cast<cIVQMBuildingDevelopmentSimulator*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }

    // A type of the family; a type without a size has no profile.
    void AddType(uint32 family, uint32 type, float width = 0.0f, float depth = 0.0f, uint16 capacity = 0)
    {
        // Adding the same type twice lists it twice. Profiles are kept by type alone, so a type in
        // two families has one profile, the last one given.
        mFamilies[family].push_back(type);
        if (width <= 0.0f)
            return;
        cIVQMBuildingOccupant::BuildingProfile& profile = mProfiles[type];
        profile.mSize[0] = width;
        profile.mSize[2] = depth;
        profile.mCapacity = capacity;
    }

    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 type) override
    {
        const auto found = mProfiles.find(type);
        // A reference must refer to something, so an unknown type gets the base class's profile
        // here, while the pointer version below answers null.
        return found == mProfiles.end() ? cNullVQMBuildingDevelopmentSimulator::GetBuildingProfile(type)
                                        : found->second;
    }
    const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32 type) override
    {
        const auto found = mProfiles.find(type);
        return found == mProfiles.end() ? nullptr : &found->second;
    }
    uint32 GetBuildingTypesByFamily(std::set<uint32>& types, uint32 family) override
    {
        // Checked first because indexing the map would create an empty family, which would then
        // pass as valid.
        if (!mFamilies.contains(family))
            return 0;
        types.insert(mFamilies[family].begin(), mFamilies[family].end());
        // Counts the family's types, not those newly inserted: a type already in the set is
        // counted again.
        return uint32(mFamilies[family].size());
    }
    uint32 GetBuildingTypesByFamily(std::vector<uint32>& types, uint32 family) override
    {
        if (!mFamilies.contains(family))
            return 0;
        types.insert(types.end(), mFamilies[family].begin(), mFamilies[family].end());
        return uint32(mFamilies[family].size());
    }
    bool IsBuildingTypeValid(uint32 type) override
    {
        for (const auto& [family, types] : mFamilies)
            if (std::find(types.begin(), types.end(), type) != types.end())
                return true;
        return false;
    }
    bool IsBuildingFamilyTypeValid(uint32 family) override { return mFamilies.contains(family); }
    bool IsBuildingInFamily(uint32 type, uint32 family) override
    {
        return mFamilies.contains(family) &&
               std::find(mFamilies[family].begin(), mFamilies[family].end(), type) != mFamilies[family].end();
    }
    bool GetLotRetainingWallKeyFromType(uint32 wallType, cHBPersistResourceKey& key) override
    {
        if (!mWalls.contains(wallType))
            return false;
        // The wall type itself is the instance of the key.
        key = {0x6534284A, 0, wallType};
        return true;
    }

    std::map<uint32, std::vector<uint32>> mFamilies;
    std::map<uint32, cIVQMBuildingOccupant::BuildingProfile> mProfiles;
    std::set<uint32> mWalls;
    // Starts at zero and is not tied to the object's life; reaching zero again frees nothing.
    uint32 mRefCount = 0;
};
