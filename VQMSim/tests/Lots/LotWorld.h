/*
 * Gives lot tests a small city whose services are fakes with public fields. SetUp points the
 * global WL accessors at the fixture's members, a lot then reaches the fakes through those
 * accessors, and TearDown clears them so that no pointer outlives its fixture. Tests steer a lot
 * by changing the fakes' fields and read back what it did from mServer.mPosted, mReleased or
 * mCapacities. The fakes hold plain pointers to what tests hand them, so those objects have to
 * last as long as a lot may ask for them.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/EdgeStripLotManager.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Lots/cVQMLot.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

// Building profiles by type; developer types are purpose << 12 | wealth << 4,
// so that residents of wealth 1 to 3 are 0x1010, 0x1020 and 0x1030.
class cLotTestBuildings : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    // The pointer leads into the map, so assigning a new profile to the same type changes what a
    // holder of it reads. An unknown type gives null.
    const cIVQMBuildingOccupant::BuildingProfile* GetBuildingProfilePtr(uint32 type) override
    {
        const auto found = mProfiles.find(type);
        return found == mProfiles.end() ? nullptr : &found->second;
    }
    uint32 GetDeveloperType(PurposeType purpose, WealthType wealth) override
    {
        // Purpose 2 and wealth 3 give 0x2000 | 0x30 = 0x2030. Keys in a profile's capacity groups
        // have to follow this pattern to be found by purpose and wealth.
        return uint32(purpose) << 12 | uint32(wealth) << 4;
    }
    // Keeps each call as its own entry, so a test can check how often resources were released as
    // well as how many.
    void ReleaseConstructionResources(uint16 capacity) override { mReleased.push_back(capacity); }
    cIVQMGrowthDeveloper* GetDeveloper(PurposeType, WealthType) override { return mpDeveloper; }

    std::map<uint32, cIVQMBuildingOccupant::BuildingProfile> mProfiles;
    // Handed out for every purpose and wealth, and not owned; null stands for a missing developer.
    cIVQMGrowthDeveloper* mpDeveloper = nullptr;
    std::vector<uint16> mReleased;
};

// Occupants filed by the city cell they stand in.
class cLotTestOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Takes no reference, so the piece has to outlive the searches. One cell can hold several.
    void Put(int x, int z, cIVQMOccupant* occupant) { mCells[{x, z}].push_back(occupant); }

    // Both corners belong to the search. The type has to be equal, not merely share a bit, and the
    // last argument is ignored. Matches are appended to whatever the list holds, and the answer is
    // true even when nothing was found.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const* max,
                                         uint32 type, uint32) override
    {
        for (const auto& [cell, occupants] : mCells)
        {
            if (cell.first < min[0] || cell.first > max[0] || cell.second < min[1] || cell.second > max[1])
                continue;
            for (cIVQMOccupant* occupant : occupants)
            {
                if (occupant->GetType() == type)
                {
                    // Paired with the Release in ReleaseOccupantList; a list dropped without that
                    // call leaves the piece's count too high, which tests can see.
                    occupant->AddRef();
                    list.push_back(occupant);
                }
            }
        }
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        // Emptied after the releases, so a second call on the same list releases nothing twice.
        list.clear();
    }

    std::map<std::pair<int, int>, std::vector<cIVQMOccupant*>> mCells;
};

// The strips of cells beyond a lot's edges in a city of 64 by 64 cells.
using cLotTestLots = cEdgeStripLotManager;

// Trip capacities kept per holder, and fixed strategy shares.
class cLotTestTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    uint32 GetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index) override
    {
        // A holder and index never written read as 0, since the lookup creates the entry.
        return mCapacities[{holder, index}];
    }
    void SetMaxTripCapacity(cIKZPropertyHolder* holder, uint32 index, uint32 value) override
    {
        mCapacities[{holder, index}] = value;
        // Counts every write, even one that stores the value already there.
        ++mWrites;
    }
    void GetTravelStrategyPercentages(cIVQMBuildingOccupant::WealthType,
                                      std::vector<VQMPercentage>& shares) override
    {
        // The same shares for each wealth; the position in the vector is the strategy number.
        shares = mShares;
    }
    float GetFreightScalingFactor() override { return mFreightFactor; }

    std::map<std::pair<cIKZPropertyHolder*, uint32>, uint32> mCapacities;
    int mWrites = 0;
    std::vector<VQMPercentage> mShares{VQMPercentage(0.2f), VQMPercentage(0.3f), VQMPercentage(0.5f)};
    float mFreightFactor = 1.0f;
};

// Gives one working share for every cell; at the default of 1 each resident is a commuter, which
// keeps the trip counts in tests equal to the populations.
class cLotTestResidential : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    float GetCellWorkforcePercent(uint32, uint32) override { return mWorking; }
    float mWorking = 1.0f;
};

// One zone everywhere.
class cLotTestZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int, int) override { return mZone; }
    ZoneType mZone = 0;
};

// A city of 64 by 64 cells with the services a lot asks, each a fake the
// test can set up; every pointer is cleared again at the end.
class LotWorld : public testing::Test
{
protected:
    static constexpr uint32 kHouse = 0x1000;
    // Has to equal GetDeveloperType for the house's purpose 1 and wealth 1: 1 << 12 | 1 << 4.
    static constexpr uint32 kResidents = 0x1010;
    static constexpr uint32 kRoadNetwork = 0x001;

    void SetUp() override
    {
        WL::spMS2 = &mServer;
        WL::spBuildingDevelopmentSim = &mBuildings;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mLots;
        WL::spTrafficSim = &mTraffic;
        WL::spResidentialSim = &mResidential;
        WL::spZoneManager = &mZones;
        cIVQMBuildingOccupant::BuildingProfile house;
        house.mPurpose = 1;
        house.mWealth = 1;
        // mCapacity is the amount released when construction ends; the group below limits the
        // residents. Tests that change one leave the other at 40.
        house.mCapacity = 40;
        house.mCapacityGroups = {{{kResidents, 40}}};
        mBuildings.mProfiles[kHouse] = house;
    }
    void TearDown() override
    {
        WL::spMS2 = nullptr;
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spZoneManager = nullptr;
    }

    // A lot made and initialised as the lot manager does.
    static cJXAutoRefCount<cVQMLot> MakeLot(int x, int z, int width, int depth, int facing = 0)
    {
        cJXAutoRefCount<cVQMLot> lot(new cVQMLot(x, z, width, depth, facing));
        // The result is not checked, so a lot that refuses to initialise is returned as well and
        // can be asked with IsInitialized.
        lot->Init();
        return lot;
    }

    // An occupied lot with the house on it.
    static cJXAutoRefCount<cVQMLot> MakeHouseLot()
    {
        cJXAutoRefCount<cVQMLot> lot = MakeLot(10, 10, 1, 1);
        // The type comes before the states, since filling the lot needs the building's profile.
        // The two state changes leave two messages in mServer, which tests that count messages
        // have to allow for.
        lot->SetBuildingType(kHouse);
        lot->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);
        lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
        return lot;
    }

    // Takes its size from the lot manager fake, so the city's border and the strips beyond a lot's
    // edges agree.
    cSizedCity mCity{cLotTestLots::kCells, cLotTestLots::kCells};
    // Snapshots still posted here are freed with the fixture, after TearDown has cleared the
    // accessors.
    cFakeMessageServer2 mServer;
    cLotTestBuildings mBuildings;
    cLotTestOccupants mOccupants;
    cLotTestLots mLots;
    cLotTestTraffic mTraffic;
    cLotTestResidential mResidential;
    cLotTestZones mZones;
};
