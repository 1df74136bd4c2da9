#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPropManager.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/RecordingFireManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Simulator/OwnedSimulator.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

using cCrime = cVQMCrimeSimulator;

// A building's face with the profile a test gives it.
class cCrimeBuilding : public cUncounted<cNullVQMBuildingOccupant>
{
public:
    // The place is a member, so the pointer handed out is valid for as long as the building.
    cIVQMOccupant* AsOccupant() override { return &mOccupant; }
    class cPlace : public cUncounted<cFakeOccupant>
    {
    };
    cPlace mOccupant;
};

// A lot over cells, with or without a building, in a condition.
class cCrimeLot : public cUncounted<cNullVQMLot>
{
public:
    // Both corners belong to the lot: {4, 4, 5, 5} covers four cells and {10, 10, 10, 10} covers
    // one.
    explicit cCrimeLot(const VQMRect<int>& cells) : mCells(cells) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        // Other interfaces are refused with out left untouched. No reference is added on success,
        // as the fixture owns the lot through mLotsMade.
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    void GetLocation(int& x, int& z) const override
    {
        x = mCells.x1;
        z = mCells.z1;
    }
    void GetCenter(float* centre) const override
    {
        // A cell is 16 units wide and the last cell is included, hence the + 1 and the factor of
        // half a cell. Cells 4 to 5 span 64 to 96, and 8 * (4 + 5 + 1) = 80 is their middle.
        centre[0] = 8.0f * float(mCells.x1 + mCells.x2 + 1);
        centre[1] = 0.0f;
        centre[2] = 8.0f * float(mCells.z1 + mCells.z2 + 1);
    }
    BuildingCondition GetCondition() const override { return mCondition; }
    cIVQMBuildingOccupant* GetBuilding() const override
    {
        // Null until the test sets mbBuilt. The cast is needed because a const method has to
        // return a building that can be changed.
        return mbBuilt ? const_cast<cCrimeBuilding*>(&mBuilding) : nullptr;
    }

    VQMRect<int> mCells;
    BuildingCondition mCondition = kNew;
    bool mbBuilt = false;
    cCrimeBuilding mBuilding;
};

// Lots as the test places them; random lots come round in turn.
class cCrimeLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // Where lots overlap, the one placed first is found.
        for (cCrimeLot* lot : mLots)
            if (x >= lot->mCells.x1 && x <= lot->mCells.x2 && z >= lot->mCells.z1 && z <= lot->mCells.z2)
                return lot;
        return nullptr;
    }
    // With two lots the calls give the first, the second, then the first again, and a test may set
    // mnNext to choose who is next. The check for an empty list also keeps the remainder from
    // dividing by zero.
    cIVQMLot* GetRandomLot() override { return mLots.empty() ? nullptr : mLots[mnNext++ % mLots.size()]; }
    std::vector<cCrimeLot*> mLots;
    size_t mnNext = 0;
};

class cCrimeZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override
    {
        // A cell no test has zoned reads as unzoned, and looking it up adds no entry to the map.
        const auto found = mZones.find({x, z});
        return found == mZones.end() ? kUnzoned : found->second;
    }
    std::map<std::pair<int, int>, ZoneType> mZones;
};

// The police as the crime simulator sees them: coverage, custody and the
// criminals at large it hands over once.
class cCrimePolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    cIVQMSimGrid<uint8>* GetPolicePowerGrid() const override { return mpGrid; }
    // Reading the number also clears it, so a second call gives 0 until the test sets it again.
    int32 ResetUnjailedCriminals() override { return std::exchange(mnAtLarge, 0); }
    int32 GetJailPopulation() override { return mnJailed; }
    void ProcessMonthlyCrimeStats() override { ++mnMonthsClosed; }
    cJXAutoRefCount<cIVQMSimGrid<uint8>> mpGrid;
    int32 mnAtLarge = 0;
    int32 mnJailed = 0;
    int mnMonthsClosed = 0;
};

// Residents of three wealth classes, per tract.
class cCrimeResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    void GetEQGrids(cIVQMSimGrid<float>*& low, cIVQMSimGrid<float>*& medium,
                    cIVQMSimGrid<float>*& high) override
    {
        Hand(mEducation, low, medium, high);
    }
    void GetPopulationGrids(cIVQMSimGrid<uint16>*& low, cIVQMSimGrid<uint16>*& medium,
                            cIVQMSimGrid<uint16>*& high) override
    {
        Hand(mPopulation, low, medium, high);
    }
    // Hands out one grid per wealth class, each with a reference the caller must release. A class
    // without a grid gives null and adds no reference, so callers have to check each pointer.
    template <class T>
    static void Hand(cJXAutoRefCount<cIVQMSimGrid<T>> (&grids)[3], cIVQMSimGrid<T>*& low,
                     cIVQMSimGrid<T>*& medium, cIVQMSimGrid<T>*& high)
    {
        // Pointers to the caller's three pointers let one loop fill them all in the order low,
        // medium, high.
        cIVQMSimGrid<T>** out[3] = {&low, &medium, &high};
        for (int i = 0; i < 3; ++i)
        {
            *out[i] = grids[i];
            if (grids[i])
                grids[i]->AddRef();
        }
    }
    cJXAutoRefCount<cIVQMSimGrid<uint16>> mPopulation[3];
    cJXAutoRefCount<cIVQMSimGrid<float>> mEducation[3];
};

class cCrimeOrdinances : public cUncounted<cNullVQMOrdinanceSimulator>
{
public:
    float GetCumulativeFactor(uint32 key, uint32) override
    {
        // Any other key gets 1, which leaves a product unchanged, so mfFactor touches crime alone.
        return key == cCrime::kOrdinanceFactorKey ? mfFactor : 1.0f;
    }
    float mfFactor = 1.0f;
};

// Prop types whose profiles name the crime they show.
class cCrimePropCatalogue : public cUncounted<cNullVQMPropManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const cIVQMPropOccupant::PropProfile* GetPropProfilePtr(uint32 type) override
    {
        const auto found = mProfiles.find(type);
        // The pointer leads into the map, whose entries stay in place when further types are
        // added. A type that was never added gives null.
        return found == mProfiles.end() ? nullptr : &found->second;
    }
    // The crime type travels in this profile field. Adding the same prop type again replaces its
    // crime type.
    void Add(uint32 type, uint32 crimeType) { mProfiles[type].mSecondFurtherValue = crimeType; }
    std::map<uint32, cIVQMPropOccupant::PropProfile> mProfiles;
};

// A prop standing at a point, a crime prop when it has the property.
class cCrimeProp : public cFakePropOccupant
{
public:
    cCrimeProp(float x, float y, float z) : mAt{x, y, z}
    {
        // The prop is owned by a unique_ptr and its property holder is a member, so neither may be
        // deleted through a reference count. These extra references keep both counts above zero
        // when callers add and release their own.
        AddRef();
        mProperties.AddRef();
    }
    void GetPosition(float position[3]) override { std::copy(mAt, mAt + 3, position); }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    float mAt[3];
    cKZPropertyHolder mProperties;
};

// Occupants found by a box the filter passes, as the test places them.
class cCrimeOccupants : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return false; }
    bool GetOccupantsByBBox(ilist<cIVQMOccupant*>& list, float const* min, float const* max,
                            cIVQMOccupantFilter* filter, uint32) override
    {
        for (cIVQMOccupant* occupant : mOccupants)
        {
            float at[3];
            occupant->GetPosition(at);
            // The box is tested in x and z, edges included, and height is ignored, so callers that
            // care about height or a round distance must check it themselves. A null filter passes
            // everything.
            if (at[0] >= min[0] && at[0] <= max[0] && at[2] >= min[2] && at[2] <= max[2] &&
                (!filter || filter->IsOccupantIncluded(occupant)))
                list.push_back(occupant);
        }
        // True even when nothing was found; the list is added to, not cleared, and its occupants
        // carry no extra reference.
        return true;
    }
    std::vector<cIVQMOccupant*> mOccupants;
};

// The simulator with its state open to the tests.
class cTestCrimeSimulator : public cVQMCrimeSimulator
{
public:
    using cVQMCrimeSimulator::ComputeCrimesToCommit;
    using cVQMCrimeSimulator::ComputeCriminalBase;
    using cVQMCrimeSimulator::ComputeEconomicFactors;
    using cVQMCrimeSimulator::mCensus;
    using cVQMCrimeSimulator::mCrimeEvents;
    using cVQMCrimeSimulator::mEconomicFactor;
    using cVQMCrimeSimulator::mfAverageCrime;
    using cVQMCrimeSimulator::mfCrimeFactor;
    using cVQMCrimeSimulator::mnCensusState;
    using cVQMCrimeSimulator::mnCrimesToCommit;
    using cVQMCrimeSimulator::mnCriminalBase;
    using cVQMCrimeSimulator::mnHotspotValue;
    using cVQMCrimeSimulator::mnHotspotX;
    using cVQMCrimeSimulator::mnHotspotZ;
    using cVQMCrimeSimulator::mnMonthlyCrimeCount;
    using cVQMCrimeSimulator::mpCrimeEffectGrid;
    using cVQMCrimeSimulator::mpCrimeGrid;
    using cVQMCrimeSimulator::mPreventionCurve;
    using cVQMCrimeSimulator::mRequestedShareCurve;
    using cVQMCrimeSimulator::RaiseCrime;
    using cVQMCrimeSimulator::TakeCensus;
};

// A city of 32 cells a side with the services the crime simulator reaches,
// published through the global accessors; a class registry makes grids that
// save themselves, and the crime draws come from a generator of a fixed
// seed.
class CrimeTest : public SaveTest, public cOwnedSimulator<cTestCrimeSimulator>
{
protected:
    void SetUp() override
    {
        // The base comes first and the simulator last, after the services are published and the
        // police grid exists.
        SaveTest::SetUp();
        mCity = std::make_unique<cSizedCity>(mCells, mCells);
        WL::spMS2 = &mServer;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mLots;
        WL::spZoneManager = &mZones;
        WL::spPoliceSim = &mPolice;
        WL::spResidentialSim = &mResidents;
        WL::spOrdinanceSim = &mOrdinances;
        WL::spPropManager = &mCatalogue;
        WL::spDisasterLayer = &mDisasters;
        mResources.AddRef();
        WL::spRM = &mResources;
        // The generator is shared by all crime simulators and points into this fixture, so
        // TearDown() has to take it back before the fixture goes.
        cVQMCrimeSimulator::SetRandom(&mRandom);
        mPolice.mpGrid = Grid<uint8>(0x49D5BBB9);
        mSimulator = NewSimulator();
    }
    void TearDown() override
    {
        // The simulator goes while the services are still published, as it may call them on its
        // way out.
        Drop(mSimulator);
        cVQMCrimeSimulator::StaticShutdown();
        cVQMCrimeSimulator::SetRandom(nullptr);
        mServer.mPosted.clear();
        // Members are destroyed after TearDown() returns. Without these resets the grids would
        // outlive the city and the base's own teardown.
        mPolice.mpGrid = nullptr;
        for (int i = 0; i < 3; ++i)
        {
            mResidents.mPopulation[i] = nullptr;
            mResidents.mEducation[i] = nullptr;
        }
        WL::spRM = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spPropManager = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spPoliceSim = nullptr;
        WL::spZoneManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spMS2 = nullptr;
        mCity.reset();
        SaveTest::TearDown();
    }
    // A tract is tractSize cells a side, so the default 2 gives 16 by 16 tracts on 32 cells. The
    // result is null if no grid could be made.
    template <class T> cJXAutoRefCount<cIVQMSimGrid<T>> Grid(uint32 instance, int32 tractSize = 2)
    {
        cJXAutoRefCount<cIVQMSimGrid<T>> grid;
        if (cIVQMSimGrid<T>* made = VQMMakeSimGrid<T>(tractSize, instance))
        {
            made->SetTractValues(T(0));
            grid = made;
            // The smart pointer has taken its own reference, so the one from creation is given
            // back and the caller's pointer is the sole owner.
            made->Release();
        }
        return grid;
    }
    void Start() { ASSERT_TRUE(mSimulator->Init()); }
    // Calls the simulator directly, so its reaction is complete on return and the message server
    // takes no part.
    void Send(uint32 type, cIVQMOccupant* occupant = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(occupant);
        mSimulator->DoMessage(message);
    }
    // A crime type exemplar; the types are read when the simulator starts.
    cFakeExemplar& CrimeType(uint32 id, std::vector<uint8> zones = {}, float weight = 10.0f)
    {
        const cHBPersistResourceKey key{cCrime::kExemplarType, cCrime::kCrimeTypeGroup, id};
        auto& exemplar = *mExemplars.emplace_back(std::make_unique<cFakeExemplar>(key));
        if (!zones.empty())
            cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, cCrime::kPropZoneMask, zones);
        cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties, cCrime::kPropWeight, weight);
        mResources.mObjects[key] = &exemplar;
        return exemplar;
    }
    // A lot over the cells, in the zone, handed out by the lot manager.
    cCrimeLot& Lot(const VQMRect<int>& cells, cIVQMZoneManager::ZoneType zone = cIVQMZoneManager::kUnzoned)
    {
        auto& lot = *mLotsMade.emplace_back(std::make_unique<cCrimeLot>(cells));
        // The order of the calls is the order in which GetRandomLot() deals the lots out.
        mLots.mLots.push_back(&lot);
        for (int x = cells.x1; x <= cells.x2; ++x)
            for (int z = cells.z1; z <= cells.z2; ++z)
                if (zone != cIVQMZoneManager::kUnzoned)
                    mZones.mZones[{x, z}] = zone;
        return lot;
    }
    // Gives the first data value of each posted message of the type, in the order of posting.
    std::vector<uint32> PostedOf(uint32 type) const
    {
        std::vector<uint32> found;
        for (const auto& message : mServer.mPosted)
            if (message->GetType() == type)
                found.push_back(uint32(message->GetData1()));
        return found;
    }

    // Read in SetUp(), so a different size has to be set before that runs.
    int32 mCells = 32;
    std::unique_ptr<cSizedCity> mCity;
    // Declared ahead of the police and the residents, so it is destroyed after the members that
    // hold grids.
    cScopedSavedTestGrids mGrids;
    cFakeMessageServer2 mServer;
    cCrimeOccupants mOccupants;
    cCrimeLots mLots;
    cCrimeZones mZones;
    cCrimePolice mPolice;
    cCrimeResidents mResidents;
    cCrimeOrdinances mOrdinances;
    cCrimePropCatalogue mCatalogue;
    cRecordingDisasterLayer mDisasters;
    cListingResourceManager mResources;
    cFakeExemplar mTuning;
    cJXRandomSuper mRandom{1};
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    std::vector<std::unique_ptr<cCrimeLot>> mLotsMade;
    // Holds a reference that Drop() gives back in TearDown(); a test that replaces the simulator
    // must keep to that.
    cTestCrimeSimulator* mSimulator = nullptr;
};
