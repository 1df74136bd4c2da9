/*
 * Each class here overrides a few calls of a null simulator and answers them from public fields,
 * so a test arranges its city by writing to maps, sets and flags. The catalogue is the centre:
 * profiles and growth developers are looked up in it by a numeric type, and a type without an
 * entry gets an empty profile or a null developer. Lookups by purpose and wealth first pack the
 * two into one type, so a developer has to be stored under that same packed key to be found.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

// What the lot developer's daily pass asks of the city, set by the test: a
// catalogue of building profiles and growth developers with desirability
// maps, a power grid with dark cells, water everywhere or nowhere, and one
// trip length for every cell.

// Developer types as purpose << 12 | wealth << 4.
constexpr uint32 LotPassDeveloperType(int32 purpose, int32 wealth)
{
    // Purpose 3 with wealth 2 gives 0x3000 | 0x20 = 0x3020. Wealth has to stay within 0 to 15 for
    // GetWealth to return it unchanged.
    return uint32(purpose) << 12 | uint32(wealth) << 4;
}

class cPassCatalogue : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 type) override
    {
        const auto found = mProfiles.find(type);
        // Both outcomes are members of the catalogue, so the reference stays good after the call,
        // also for an unknown type.
        return found == mProfiles.end() ? mNoProfile : found->second;
    }
    DeveloperType GetDeveloperType(PurposeType purpose, WealthType wealth) override
    {
        return LotPassDeveloperType(purpose, wealth);
    }
    // The shift is done before the mask: 0x3020 becomes 0x302, and its low four bits give 2.
    WealthType GetWealth(DeveloperType type) override { return WealthType(type >> 4 & 0xF); }
    cIVQMGrowthDeveloper* GetDeveloper(PurposeType purpose, WealthType wealth) override
    {
        return GetDeveloper(LotPassDeveloperType(purpose, wealth));
    }
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        const auto found = mDevelopers.find(type);
        return found == mDevelopers.end() ? nullptr : found->second;
    }
    bool ClaimConstructionResources(uint16 amount) override
    {
        // Amounts are kept in the order of the calls, and each claim is granted, whatever its
        // size.
        mClaimed.push_back(amount);
        return true;
    }
    bool CheatCoffeeBar() override { return mbCoffeeBar; }
    void Profile(uint32 type, int32 purpose, int32 wealth)
    {
        // The first use of a type creates its entry; a later call overwrites these two fields and
        // leaves the rest of the profile as it was.
        mProfiles[type].mPurpose = purpose;
        mProfiles[type].mWealth = wealth;
    }

    std::map<uint32, cIVQMBuildingOccupant::BuildingProfile> mProfiles;
    cIVQMBuildingOccupant::BuildingProfile mNoProfile;
    // Plain pointers that the catalogue neither counts nor deletes, so a developer put here must
    // outlive its use.
    std::map<uint32, cIVQMGrowthDeveloper*> mDevelopers;
    bool mbCoffeeBar = false;
    std::vector<uint16> mClaimed;
};

class cPassGrowthDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
{
public:
    explicit cPassGrowthDeveloper(int32 purpose) : mPurpose(purpose) { mDesirability.mValue = 100; }
    int32 GetPurpose() override { return mPurpose; }
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return &mDesirability; }
    uint32 GetWaterSupplyCap() override { return 1; }

    int32 mPurpose;
    cUncounted<cNullVQMSimGrid<int16>> mDesirability;
};

class cPassPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    // Only dark cells are listed: with {4, 7} in the set, cell 4, 7 has no power and any other
    // pair has it.
    bool IsPowered(int x, int z) const override { return !mUnpowered.contains({x, z}); }
    std::set<std::pair<int, int>> mUnpowered;
};

class cPassPlumbing : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsCellWatered(int, int) override { return mbWatered; }
    bool mbWatered = true;
};

class cPassTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    cPassTraffic() { mTripLengths.mValue = 5; }
    cIVQMSimGrid<uint8>* GetTripLengthMap() override { return &mTripLengths; }
    cUncounted<cNullVQMSimGrid<uint8>> mTripLengths;
};
