/*
 * Builds the small world the water tests run in: a square city with terrain, pollution, lots and
 * occupants that a test fills by hand, and a plumbing simulator whose inner state is open to it.
 * EnterWater publishes these through the WL globals, the simulator is then made and started, and
 * LeaveWater clears the globals again, so the simulator must be dropped first. WaterTest wraps
 * that order in SetUp and TearDown. Its helpers give a building or pipe its data before telling
 * the simulator of it, and RunCycle steps the simulator until it rests.
 */
#pragma once
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"
#include "VQMSim/tests/Power/PowerFixture.h"
#include "VQMSim/tests/Simulator/NullVQMPollutionSimulator.h"
#include "VQMSim/tests/Simulator/OccupantSimulatorTest.h"
#include "VQMSim/tests/Simulator/OwnedSimulator.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Ground whose water a test places cell by cell, keeping the areas it was
// asked to redraw.
class cWaterTerrain : public cFakeTerrain
{
public:
    // The city is square, so mCells serves as both counts.
    uint32 CellCountX() override { return uint32(mCells); }
    uint32 CellCountZ() override { return uint32(mCells); }
    // The set holds signed pairs while the simulator asks with unsigned ones, hence the casts. A
    // cell outside the city simply has no water.
    bool CellHasWater(uint32 x, uint32 z) const override { return mWater.count({int(x), int(z)}) != 0; }
    void RedisplayTerrain(bool, bool, const VQMPoint<int>& low, const VQMPoint<int>& high, uint32) override
    {
        // Kept as corner cells in the order low x, low z, high x, high z, one entry for each call,
        // so a test can count redraws as well as compare their areas.
        mRedrawn.push_back({low.x, low.z, high.x, high.z});
    }

    int32 mCells = 32;
    std::set<std::pair<int, int>> mWater;
    std::vector<VQMRect<int>> mRedrawn;
};

class cWaterCity : public cPollutionCity
{
public:
    cITRNTerrain* GetTerrain() const override { return &mWaterTerrain; }
    // Mutable because GetTerrain is const yet hands out a pointer through which the terrain can be
    // changed.
    mutable cWaterTerrain mWaterTerrain;
};

// Water pollution a test places cell by cell.
class cWaterPollution : public cUncounted<cNullVQMPollutionSimulator>
{
public:
    bool GetWaterValue(uint32 x, uint32 z, int& value) override
    {
        const auto found = mWater.find({x, z});
        // A cell that was never placed writes 0 and returns false. A cell placed with the value 0
        // also writes 0 but returns true, so the two can be told apart.
        value = found == mWater.end() ? 0 : found->second;
        return found != mWater.end();
    }
    std::map<std::pair<uint32, uint32>, int> mWater;
};

// A building over a box of cells that counts the references it is given.
class cWaterBuilding : public cPollutingBuilding
{
public:
    cWaterBuilding(int x1, int z1, int x2, int z2)
        : cPollutingBuilding(x1, z1, x2, z2), mCells{x1, z1, x2, z2}
    {
        mType = kTypeBuilding;
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
    // The count starts at 0 and reaching 0 deletes nothing, so a test can still read mRefs after
    // the simulator has let go. One Release too many shows as -1.
    uint32 AddRef() override { return uint32(++mRefs); }
    uint32 Release() override { return uint32(--mRefs); }
    // T is deduced from the argument, so callers cast literals to the type they want stored, as in
    // uint32(100).
    template <class T> void Set(uint32 id, T value)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, id, value);
    }
    template <class T> T Get(uint32 id, T fallback) const
    {
        // The by-value parameter doubles as the output: it is passed in holding the fallback, and
        // whatever it holds after the lookup is returned.
        cKZPropertyHelp::GetPropertyValue(&mProperties, id, fallback);
        return fallback;
    }

    VQMRect<int> mCells;
    int mRefs = 0;
};

// One cell of pipe joined toward the edges given (bit 0 toward x - 1, 1
// toward z - 1, 2 toward x + 1, 3 toward z + 1).
class cTestPipe : public cPollutingBuilding, public cNullVQMNetworkOccupant, public cIVQMPipeOccupant
{
public:
    cTestPipe(int x, int z, uint32 edges, uint32 flags = 0)
        : cPollutingBuilding(x, z, x, z), cNullVQMNetworkOccupant(flags), mX(x), mZ(z), mEdges(edges)
    {
        // Qualified to name the member of the cFakeOccupant base among the several bases of this
        // class.
        cFakeOccupant::mType = kTypeNetwork;
    }
    // Each interface is a separate base with its own address, so the cast must come before the
    // pointer is stored through the untyped out. An unknown id returns false, leaves out untouched
    // and takes no reference.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid == cIVQMPipeOccupant::kIID)
            *out = static_cast<cIVQMPipeOccupant*>(this);
        else if (iid == cIVQMNetworkOccupant::kIID)
            *out = static_cast<cIVQMNetworkOccupant*>(this);
        else
            return false;
        AddRef();
        return true;
    }
    // One count serves every base, so a reference taken through one interface can be released
    // through another.
    uint32 AddRef() override { return uint32(++mRefs); }
    uint32 Release() override { return uint32(--mRefs); }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = {mX, mZ, mX, mZ}; }
    bool ConnectsToNeighbor(int edge, eNetworkType type) override
    {
        // With mEdges 0b0101, edges 0 and 2 connect and edges 1 and 3 do not. Asked about another
        // network type, the pipe joins nothing.
        return type == cIVQMNetworkManager::kPipe && ((mEdges >> edge) & 1) != 0;
    }
    void GetOccupiedCell(uint32& x, uint32& z) override { x = uint32(mX), z = uint32(mZ); }
    cIVQMOccupant* AsOccupant() override { return this; }
    void SetWateredState(bool watered) override { mbWatered = watered; }
    bool IsWatered() const override { return mbWatered; }
    cIVQMNetworkOccupant* AsNetworkOccupant() override { return this; }

    int mX, mZ;
    uint32 mEdges;
    int mRefs = 0;
    bool mbWatered = false;
};

// A lot that keeps the condition it was given.
class cWaterLot : public cPowerLot
{
public:
    using cPowerLot::cPowerLot;
    void SetCondition(BuildingCondition condition) override { mCondition = condition; }
    BuildingCondition mCondition = kNew;
};

// The simulator with its state open to the tests.
class cTestPlumbingSimulator : public cVQMPlumbingSimulator
{
public:
    using cVQMPlumbingSimulator::CellState;
    using cVQMPlumbingSimulator::mbActive;
    using cVQMPlumbingSimulator::mbAgeProducers;
    using cVQMPlumbingSimulator::mbDirty;
    using cVQMPlumbingSimulator::mbHaveCityData;
    using cVQMPlumbingSimulator::mCellState;
    using cVQMPlumbingSimulator::mfPipeDistress;
    using cVQMPlumbingSimulator::mfPipeUnitCost;
    using cVQMPlumbingSimulator::mnCycleCount;
    using cVQMPlumbingSimulator::mnCycleState;
    using cVQMPlumbingSimulator::mnSpillRings;
    using cVQMPlumbingSimulator::mpBackGrid;
    using cVQMPlumbingSimulator::mpDepartment;
    using cVQMPlumbingSimulator::mpFrontGrid;
    using cVQMPlumbingSimulator::mPipes;
    using cVQMPlumbingSimulator::mpNeighborsSimulator;
    using cVQMPlumbingSimulator::mProducers;
    using cVQMPlumbingSimulator::mRandom;
    using cVQMPlumbingSimulator::mReported;

    // Grids over the test city in place of the class registry's.
    void MakeGrids(int cells)
    {
        // Both pointers are replaced, the published grid and the one behind it, with one grid
        // each. They must cover the same cells as the city.
        for (auto* grid : {&mpBackGrid, &mpFrontGrid})
            *grid = cJXAutoRefCount<cIVQMSimGrid<uint8>>(new cTestTractGrid<uint8>(cells, cells, 1));
    }
    // The published grid's water bit, one string per row z1..z2.
    std::vector<std::string> WetRows(int x1, int z1, int x2, int z2)
    {
        std::vector<std::string> rows;
        for (int z = z1; z <= z2; ++z)
        {
            std::string row;
            // Both ends are included and x runs left to right. With water only at (1, 0),
            // WetRows(0, 0, 2, 0) gives one row, ".~.".
            for (int x = x1; x <= x2; ++x)
                row += IsCellWatered(x, z) ? '~' : '.';
            rows.push_back(row);
        }
        return rows;
    }
};

// A city with the managers and the budget the plumbing simulator reaches,
// published through the global accessors while entered.
class cWaterWorld : public cOwnedSimulator<cTestPlumbingSimulator>
{
public:
    void EnterWater(cIHBMessageServer2* server)
    {
        // The size is copied from mCells here, so a test that wants another size has to change
        // mCells before this call.
        mCity.mCellCountX = mCity.mCellCountZ = mCells;
        mCity.mWaterTerrain.mCells = mCells;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = server;
        WL::spHistoryWarehouse = &mHistory;
        WL::spOccupantManager = &mOccupants;
        WL::spLotManager = &mLots;
        WL::spPollutionSim = &mPollution;
        // These three are cleared, not left alone, so that no pointer from an earlier test is met.
        // A test that needs one sets it itself.
        WL::spNeighborsSim = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spDisasterLayer = nullptr;
        mBudget = new cVQMBudgetSimulator();
        // This reference belongs to the fixture and is given back in LeaveWater. It is taken
        // before the budget is published, so other users' references come and go on top of it.
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
    }
    void LeaveWater()
    {
        // The global is cleared before the release, so it never points at a budget that may
        // already be gone.
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        mBudget = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spPollutionSim = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
    }
    static cTestPlumbingSimulator* NewWaterSimulator()
    {
        cTestPlumbingSimulator* simulator = NewSimulator();
        // A fixed seed makes the random choices of a run repeatable.
        simulator->mRandom.Seed(0);
        return simulator;
    }

    int32 mCells = 32;
    cWaterCity mCity;
    cRecordingHistory mHistory;
    cPowerOccupants mOccupants;
    cPowerLots mLots;
    cWaterPollution mPollution;
    cVQMBudgetSimulator* mBudget = nullptr;
};

class WaterTest : public cWaterWorld, public OccupantSimulatorTest<cTestPlumbingSimulator>
{
protected:
    using Sim = cVQMPlumbingSimulator;

    void SetUp() override
    {
        EnterWater(&mServer);
        mSimulator = NewWaterSimulator();
        ASSERT_TRUE(mSimulator->Init());
        // Comes after Init, so these grids replace whatever Init left in the two pointers.
        mSimulator->MakeGrids(mCells);
    }
    void TearDown() override
    {
        // The simulator goes while the globals it reaches are still set.
        Drop(mSimulator);
        LeaveWater();
    }
    // A building on a lot of its own cells, filed with the occupant manager.
    cWaterBuilding& Building(int x1, int z1, int x2, int z2, bool needsPower = false)
    {
        cWaterBuilding& building = Make<cWaterBuilding>(x1, z1, x2, z2);
        cWaterLot& lot = Make<cWaterLot>(VQMRect<int>{x1, z1, x2, z2}, needsPower);
        mLots.mLots.emplace_back(&building, &lot);
        // Filing the building here does not tell the simulator about it. That takes the separate
        // Insert made by Producer and Consumer, which lets a test place a building the simulator
        // has not heard of.
        mOccupants.mOccupants.push_back(&building);
        return building;
    }
    // A producer over a lot; source type 2 needs no water.
    cWaterBuilding& Producer(int x1, int z1, int x2, int z2, uint32 capacity, uint8 source = 2)
    {
        cWaterBuilding& producer = Building(x1, z1, x2, z2);
        producer.Set(Sim::kPropCapacity, capacity);
        producer.Set(Sim::kPropSourceType, source);
        // Comes last, so the lot and both properties are in place when the simulator looks at the
        // building.
        Insert(&producer);
        return producer;
    }
    cWaterBuilding& Consumer(int x, int z, int32 consumption)
    {
        cWaterBuilding& consumer = Building(x, z, x, z);
        consumer.Set(Sim::kPropConsumption, consumption);
        Insert(&consumer);
        return consumer;
    }
    cTestPipe& Pipe(int x, int z, uint32 edges, uint32 flags = 0)
    {
        cTestPipe& pipe = Make<cTestPipe>(x, z, edges, flags);
        Insert(&pipe);
        return pipe;
    }
    // Pipes along row z from x1 to x2, joined to each other.
    void PipeRow(int x1, int x2, int z)
    {
        // Bit 0 joins the previous cell and bit 2 the next. PipeRow(0, 2, z) gives edges 4, 5 and
        // 1; a row of one cell gets 0, and x1 above x2 lays nothing.
        for (int x = x1; x <= x2; ++x)
            Pipe(x, z, (x > x1 ? 1u : 0u) | (x < x2 ? 4u : 0u));
    }
    void Start() { Send(Sim::kMsgRegionalConnectionsCreated, nullptr); }
    // Steps from wherever the cycle is until it rests with nothing to do.
    void RunCycle()
    {
        // Counts the steps after which work remained. At least one step is taken, even from rest,
        // and resting while dirty does not end the loop because a new cycle is due. A cycle that
        // never settles stops at 1000 steps and fails the check below instead of hanging the test.
        int steps = 0;
        do
            mSimulator->DoIdle(1000);
        while ((mSimulator->mnCycleState != Sim::kStateRest || mSimulator->mbDirty) && ++steps < 1000);
        ASSERT_LT(steps, 1000);
    }
    void SetFunding(float fraction)
    {
        mSimulator->mpDepartment->SetFundingPercentage(VQMPercentage(fraction), 0);
    }

    cPowerMessageServer mServer;
};
