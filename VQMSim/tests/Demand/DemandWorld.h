/*
 * Fakes for what the demand simulator reads from its surroundings: lots and buildings, growth
 * developers, residents, history and ordinances. A test writes values straight into the public
 * members, and the overrides answer from them at the next call. Where a test has set nothing, they
 * still answer, with null, false or a default value. Calls that are not overridden go to the null
 * base classes.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/tests/Growth/NullVQMGrowthDeveloper.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"

#include <map>
#include <memory>
#include <utility>

// A building whose occupant holds the properties a test gives it.
class cDemandBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    // The occupant already exists when this body runs, because member initialisers come first. The
    // building keeps this one reference until its destructor.
    cDemandBuilding() { mpOccupant->AddRef(); }
    ~cDemandBuilding() { mpOccupant->Release(); }
    cIVQMOccupant* AsOccupant() override { return mpOccupant; }

    cVQMOccupant* mpOccupant = new cVQMOccupant();
};

// A lot with a building type, wealth and capacity; it answers its own
// interface so that messages can carry it.
class cDemandLot : public cUncounted<cNullVQMLot>
{
public:
    // Answers the lot interface alone and leaves out untouched for other IDs. The cast stores the
    // address of the cIVQMLot part, which is what a caller reads back from the void pointer. No
    // reference is added here.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    // Follows mCapacity, so a lot left at 0 has no capacity. GetCapacity gives the same figure
    // whatever purpose it is asked about.
    bool HasCapacity() const override { return mCapacity > 0; }
    WealthType GetOccupantWealth() const override { return mWealth; }
    uint32 GetBuildingType(bool) const override { return mBuildingType; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    uint16 GetCapacity(uint32, bool) const override { return mCapacity; }

    uint32 mBuildingType = 0;
    WealthType mWealth = 0;
    uint16 mCapacity = 0;
    cIVQMBuildingOccupant* mpBuilding = nullptr;
};

// Lots by cell, x before z. An entry answers for one cell only, so a lot over several cells needs
// an entry for each, and these are separate objects. The map does not move its entries, so a lot's
// pointer stays good while others are added.
class cDemandLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        const auto found = mLots.find({x, z});
        return found == mLots.end() ? nullptr : &found->second;
    }
    std::map<std::pair<int, int>, cDemandLot> mLots;
};

// A developer with a desirability map over the test's city, a type and a
// source demand.
class cDemandDeveloper : public cUncounted<cNullVQMGrowthDeveloper>
{
public:
    cDemandDeveloper(int cellsX, int cellsZ) : mpDesirability(new cTestTractGrid<int16>(cellsX, cellsZ, 1))
    {
        mpDesirability->AddRef();
    }
    ~cDemandDeveloper() { mpDesirability->Release(); }
    // Mind the pairing: GetType answers mKind, and GetSubType answers mType.
    // cDemandGrowth::Developer sets only mType, so GetType gives 0 until a test sets mKind.
    uint32 GetType() override { return mKind; }
    uint32 GetSubType() override { return mType; }
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return mpDesirability; }
    cIVQMDemand* GetSourceDemand() override { return mpSource; }

    cTestTractGrid<int16>* mpDesirability;
    uint32 mType = 0;
    uint32 mKind = 0;
    // Not owned: the destructor releases the desirability map and nothing else.
    cIVQMDemand* mpSource = nullptr;
};

// Building types with profiles and exemplar keys, developers by type and
// the days they last built.
class cDemandGrowth : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    // mKeys alone decides which types are listed, so a type with just a profile does not appear.
    // The types come out in ascending order.
    void GetAllBuildingTypes(std::vector<uint32>& types) override
    {
        types.clear();
        for (const auto& [type, key] : mKeys)
            types.push_back(type);
    }
    // An unknown type leaves key as it was.
    bool GetBuildingKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        const auto found = mKeys.find(type);
        if (found == mKeys.end())
            return false;
        key = found->second;
        return true;
    }
    DeveloperType GetDeveloperType(PurposeType purpose, WealthType wealth) override
    {
        // Calls the real simulator's mapping, so the developer types used here cannot drift from
        // it.
        return cVQMBuildingDevelopmentSimulator::GetDeveloperType_Static(purpose, wealth);
    }
    cIVQMGrowthDeveloper* GetDeveloper(DeveloperType type) override
    {
        const auto found = mDevelopers.find(type);
        return found == mDevelopers.end() ? nullptr : static_cast<cIVQMGrowthDeveloper*>(found->second);
    }
    const DeveloperMap& GetDevelopers() override { return mDevelopers; }
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 type) override
    {
        // Indexing adds a default profile for a type that was never set, so there is something to
        // refer to. The reference stays valid as the map grows.
        return mProfiles[type];
    }
    // A type without an entry answers day 0.
    uint32 GetDayOfLastSuccessfulBuild(DeveloperType type) override { return mLastBuilt[type]; }

    // A developer of the type over a city of the cells given.
    cDemandDeveloper& Developer(uint32 type, int cellsX, int cellsZ)
    {
        // A developer is made once per type, and later calls ignore the cell counts: asking for 8
        // x 8 and then for 4 x 4 returns the 8 x 8 one, with whatever the test has set in it.
        auto& made = mOwned[type];
        if (!made)
            made = std::make_unique<cDemandDeveloper>(cellsX, cellsZ);
        made->mType = type;
        mDevelopers[type] = made.get();
        return *made;
    }

    std::map<uint32, cHBPersistResourceKey> mKeys;
    std::map<uint32, cIVQMBuildingOccupant::BuildingProfile> mProfiles;
    std::map<uint32, uint32> mLastBuilt;
    // Owns the developers; mDevelopers holds plain pointers to the same objects.
    std::map<uint32, std::unique_ptr<cDemandDeveloper>> mOwned;
    DeveloperMap mDevelopers;
};

// One workforce share and EQ for every cell.
class cDemandResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    float GetCellWorkforcePercent(uint32, uint32) override { return mWorkforce; }
    float GetCellEQ(uint32, uint32) override { return mEQ; }
    float mWorkforce = 1.0f;
    float mEQ = 0.0f;
};

// Recorded history that answers the highest value the test gives a series.
class cDemandHistory : public cRecordingHistory
{
public:
    // The dates are ignored, so the length of the window asked for has no effect, and one value
    // serves as lowest, average and highest. A series without a value gives false and leaves the
    // three outputs untouched.
    bool GetMinMaxAverage(uint32 id, const cIHBDate&, const cIHBDate&, float& min, float& max,
                          float& average) override
    {
        const auto found = mHighest.find(id);
        if (found == mHighest.end())
            return false;
        min = average = max = found->second;
        return true;
    }
    std::map<uint32, float> mHighest;
};

// Factors by key. A key without one answers 1, which changes nothing in a product.
class cDemandOrdinances : public cUncounted<cNullVQMOrdinanceSimulator>
{
public:
    float GetCumulativeFactor(uint32 key, uint32) override
    {
        const auto found = mFactors.find(key);
        return found == mFactors.end() ? 1.0f : found->second;
    }
    std::map<uint32, float> mFactors;
};
