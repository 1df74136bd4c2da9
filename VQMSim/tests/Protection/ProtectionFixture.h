/*
 * Sets up a small city of fakes in which protection simulators can run. SetUp builds the city and
 * one real department, publishes the fakes through the global accessors with Enter, and only then
 * creates a simulator, which stays uninitialised until a test calls Start. Stations are owned by
 * the fixture and reach a simulator only through the messages that Send delivers. TearDown drops
 * the simulator while the services are still published, then withdraws them and lets go of the
 * department, the stations and the city.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/tests/Budget/DepartmentFixture.h"
#include "VQMSim/tests/Protection/FakeDispatchManager.h"
#include "VQMSim/tests/Protection/TestProtectionSimulator.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

// Ground at 10 above a sea level of 0, with the sea west of a line.
class cProtectionTerrain : public cFakeTerrain
{
public:
    // With the shore at -1 every cell of the city is land. A shore at 64 puts x = 63 at -1, under
    // the sea, and leaves x = 64 at 10.
    float GetAltitude(float x, float) const override { return x < mfShoreX ? -1.0f : 10.0f; }
    float GetSeaLevel() const override { return 0.0f; }
    float mfShoreX = -1.0f;
};

class cProtectionZones : public cUncounted<cNullVQMZoneManager>
{
public:
    // Cells not listed are zone type 0, and listed ones are type 1.
    ZoneType GetZoneType(int x, int z) override { return mZoned.contains({x, z}) ? 1 : 0; }
    std::set<std::pair<int, int>> mZoned;
};

class cRoadLot : public cUncounted<cNullVQMLot>
{
public:
    bool HasRoadAccess() override { return mbRoad; }
    bool mbRoad = true;
};

// Knows only the lots a test has entered; another occupant gets null. The pointer handed out leads
// into the map, whose entries stay in place while others are added, so it holds until that entry
// is erased.
class cProtectionLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        const auto found = mLots.find(occupant);
        return found == mLots.end() ? nullptr : &found->second;
    }
    std::map<cIVQMOccupant*, cRoadLot> mLots;
};

// A budget whose items name one real department.
class cProtectionBudget : public cItemKeepingBudget
{
public:
    cIVQMDepartmentBudget* GetDepartmentBudget(uint32 id) override
    {
        return mpDepartment && id == mpDepartment->GetDepartmentID() ? mpDepartment : nullptr;
    }
    cIVQMDepartmentBudget* CreateDepartmentBudget(uint32 id, uint32) override
    {
        // Makes nothing: it finds the one department when the id matches and gives null for
        // another id.
        return GetDepartmentBudget(id);
    }
    cIVQMDepartmentBudget* mpDepartment = nullptr;
};

// A city of 32 cells a side with the services the protection base and the
// aircraft sources reach, published through the global accessors; the class
// registry makes grids that save themselves and the protection classes.
class ProtectionTest : public SaveTest
{
protected:
    using Sim = cTestProtectionSimulator;
    using Station = cProtectionStation;
    using Effect = cVQMProtectionSimulator::ProtectionEffect;
    static constexpr uint32 kDepartmentID = 0x2A1B0001;

    void SetUp() override
    {
        SaveTest::SetUp();
        mCity = std::make_unique<cSizedCity>(mCells, mCells);
        mDepartment = new cVQMDepartmentBudget();
        // This reference belongs to the fixture, and TearDown gives it back after shutting the
        // department down.
        mDepartment->AddRef();
        mDepartment->Init();
        mDepartment->SetDepartmentID(kDepartmentID);
        mBudget.mpDepartment = mDepartment;
        Enter();
        mSimulator = NewSimulator();
    }
    void TearDown() override
    {
        Drop(mSimulator);
        Leave();
        mDepartment->Shutdown();
        static_cast<cIVQMDepartmentBudget*>(mDepartment)->Release();
        mStations.clear();
        mCity.reset();
        SaveTest::TearDown();
    }
    void Enter()
    {
        WL::spTerrainMap = &mTerrain;
        WL::spZoneManager = &mZones;
        WL::spLotManager = &mLots;
        WL::spBudgetSim = &mBudget;
        WL::spDispatchManager = &mManager;
    }
    void Leave()
    {
        WL::spDispatchManager = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spZoneManager = nullptr;
        WL::spTerrainMap = nullptr;
    }
    // The caller gets an uninitialised simulator with one reference, to be given back through
    // Drop.
    static Sim* NewSimulator()
    {
        auto* simulator = new Sim();
        simulator->AddRef();
        return simulator;
    }
    // Shut down first, as the city does: message server 2 holds a
    // reference to each subscriber until then.
    template <class T> static void Drop(T*& object)
    {
        if (object)
        {
            object->Shutdown();
            object->Release();
        }
        // Cleared so that dropping the same pointer again does nothing.
        object = nullptr;
    }
    void Start() { ASSERT_TRUE(mSimulator->Init()); }

    // A station at (x, z) in world units, not yet announced.
    Station& NewStation(float x, float z, uint32 units, int32 strength = 100, float radius = 48.0f)
    {
        // The vector holds counted pointers, so the reference returned stays valid when it grows.
        Station& station = *mStations.emplace_back(new Station(x, z));
        // With 0 units the property is left absent, not set to 0.
        if (units != 0)
            station.Set(Station::kPropUnits, units);
        station.Set(Station::kPropStrength, strength);
        station.Set(Station::kPropRadius, radius);
        return station;
    }
    // Calls the target directly, so its work is done when this returns. data1 is ignored when
    // there is an occupant.
    void Send(cIHBMessageTarget2& target, uint32 type, cIVQMOccupant* occupant, uint64 data1 = 0,
              uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        // The first word carries the occupant or the number.
        if (occupant)
            message->SetVoid1(occupant);
        else
            message->SetData1(data1);
        message->SetData2(data2);
        target.DoMessage(message);
    }
    Station& Insert(float x, float z, uint32 units, int32 strength = 100, float radius = 48.0f)
    {
        Station& station = NewStation(x, z, units, strength, radius);
        Send(*mSimulator, Sim::kMsgOccupantInserted, &station);
        return station;
    }
    void Remove(Station& station) { Send(*mSimulator, Sim::kMsgOccupantRemoved, &station); }
    // The station's first and last call numbers.
    static std::pair<uint32, uint32> Block(const Station& station, uint32 unitsProperty, uint32 baseProperty)
    {
        // The last number is included: base 4 with 2 units gives 4 and 5. The station must have
        // units, since 0 units at base 0 would wrap round to the largest uint32.
        const auto base = station.Get<uint32>(baseProperty, 0);
        return {base, base + station.Get<uint32>(unitsProperty, 0) - 1};
    }
    static std::pair<uint32, uint32> Block(const Station& station)
    {
        return Block(station, Station::kPropUnits, Station::kPropBase);
    }
    // Grids are made by Init or by loading, so neither this nor Coverage may be called before.
    int16 Unadjusted(int x, int z) const { return mSimulator->mpUnadjustedGrid->GetTractValue(x, z); }
    uint8 Coverage(int x, int z) const { return mSimulator->mpCoverageGrid->GetTractValue(x, z); }

    // SetUp sizes the city from this, so another size must be set before SetUp runs.
    int32 mCells = 32;
    std::unique_ptr<cSizedCity> mCity;
    cScopedSavedTestGrids mGrids;
    cScopedProtectionClasses mClasses;
    cProtectionTerrain mTerrain;
    cProtectionZones mZones;
    cProtectionLots mLots;
    cProtectionBudget mBudget;
    cVQMDepartmentBudget* mDepartment = nullptr;
    cFakeDispatchManager mManager;
    std::vector<cJXAutoRefCount<Station>> mStations;
    Sim* mSimulator = nullptr;
};
