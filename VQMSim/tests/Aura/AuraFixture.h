/*
 * Builds the small city in which the aura simulator is tested. Fake services hold plain data that
 * a test fills, answer the simulator from it, and note what it asks for, such as ended strikes,
 * riots and agents. AuraTest publishes them through the WL pointers, feeds the simulator messages
 * directly, and drives its cycle by idle calls. The fakes are members of the fixture, so the
 * simulator must be dropped while they still stand, as TearDown does.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMBudgetSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"
#include "VQMLib/tests/Utility/NullVQMFireProtectionSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Simulator/VQMMakeSimGrid.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Simulator/NullVQMLandValueSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMOrdinanceSimulator.h"
#include "VQMSim/tests/Simulator/SimulatorCityTest.h"

#include <array>
#include <deque>
#include <map>
#include <utility>
#include <vector>

using cAura = cVQMAuraSimulator;

// A clock that notes the intervals and flags its agents join with.
class cAuraClock : public cFakeSimulator
{
public:
    bool AddAgent(cIHBMessageTarget2*, int interval, const cIHBString&, uint32 flags) override
    {
        // The target is not kept, so no agent is called back from this clock; a test has to send
        // the messages itself.
        mAgents.emplace_back(interval, flags);
        return true;
    }
    std::vector<std::pair<int, uint32>> mAgents;
};

// A city whose cells are 16 metres wide, with a clock a test sets.
class cAuraCity : public cSizedCity
{
public:
    // Members are constructed before the constructor's body runs, so mClock already exists when
    // the base's pointer takes its address.
    cAuraCity(int32 cellsX, int32 cellsZ) : cSizedCity(cellsX, cellsZ) { mpSimulator = &mClock; }
    float CellWidthX() const override { return 16.0f; }
    float CellWidthZ() const override { return 16.0f; }
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // The cast cuts towards zero: 200 metres is 12.5 cells and gives 12, but -8 metres gives 0
        // as well. Positions must therefore not be negative.
        cellX = int(x / 16.0f);
        cellZ = int(z / 16.0f);
    }
    cAuraClock mClock;
};

// An occupant with properties at a position.
class cAuraOccupant : public cUncounted<cFakeOccupant>
{
public:
    cAuraOccupant(uint32 type, float x, float z)
    {
        // Minimum and maximum are equal, so the occupant is a point on the ground plane; index 1,
        // the height, keeps the base's value.
        mType = type;
        mMin[0] = mMax[0] = x;
        mMin[2] = mMax[2] = z;
        // The holder is a member, so its lifetime is not governed by its count. This reference
        // keeps balanced AddRef and Release calls elsewhere from bringing the count down to zero.
        mProperties.AddRef();
    }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    void SetPair(uint32 property, std::vector<int32> values)
    {
        // Signed values are stored as unsigned ones with the same bits, so -1 is kept as
        // 0xFFFFFFFF and reads back as -1 once converted to a signed 32-bit integer.
        cKZPropertyHelp::SetPropertyValue(&mProperties, property,
                                          std::vector<uint32>(values.begin(), values.end()));
    }
    cKZPropertyHolder mProperties;
};

// The building of a lot, standing for the occupant that carries its
// properties.
class cAuraBuilding : public cStandingBuilding
{
public:
    explicit cAuraBuilding(cIVQMOccupant* occupant) : mpOccupant(occupant) {}
    cIVQMOccupant* AsOccupant() override { return mpOccupant; }
    // Not owned: the test keeps the occupant alive for as long as the building is in use.
    cIVQMOccupant* mpOccupant;
};

// A lot over a box of cells with its residents.
class cAuraLot : public cUncounted<cNullVQMLot>
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    WealthType GetOccupantWealth() const override { return mWealth; }
    cIVQMBuildingOccupant* GetBuilding() const override { return mpBuilding; }
    const PopulationGroups& GetPopulations() const override { return mPopulations; }

    VQMRect<int> mCells;
    WealthType mWealth = 1;
    cIVQMBuildingOccupant* mpBuilding = nullptr;
    PopulationGroups mPopulations;
};

// Serves lots that a test adds by box: GetLot searches the deque by cell, while the safe iterator
// walks the list of pointers. Add fills both, and a lot put into one alone would be missed by the
// other lookup.
class cAuraLots : public cUncounted<cNullVQMLotManager>
{
public:
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }
    uint32 GetLotCount() override { return uint32(mLots.size()); }
    // Both corners belong to the box, so {12, 12, 12, 12} is a lot of one cell. The flag is
    // ignored, so any cell of a lot finds it, and where boxes overlap the lot added first wins.
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        for (cAuraLot& lot : mLots)
            if (x >= lot.mCells.x1 && x <= lot.mCells.x2 && z >= lot.mCells.z1 && z <= lot.mCells.z2)
                return &lot;
        return nullptr;
    }
    cAuraLot& Add(const VQMRect<int>& cells, cIVQMBuildingOccupant* building,
                  cIVQMLot::PopulationGroups people)
    {
        cAuraLot& lot = mLots.emplace_back();
        lot.mCells = cells;
        lot.mpBuilding = building;
        lot.mPopulations = std::move(people);
        // The lot is listed after its fields are filled, so an iterator does not meet it half set.
        mList.Append(&lot);
        return lot;
    }
    // Adding at the end of a deque does not move its elements, so the pointers in mList and the
    // references returned by Add stay valid. A vector could move the lots as it grows.
    std::deque<cAuraLot> mLots;
    cVQMSafeList<cIVQMLot*> mList;
};

// Departments by ID, tax rates by type and the department of each landmark.
class cAuraBudget : public cUncounted<cNullVQMBudgetSimulator>
{
public:
    // Gives back the reference that Fund took on each department, after shutting the department
    // down.
    ~cAuraBudget()
    {
        for (auto& [id, department] : mDepartments)
        {
            department->Shutdown();
            department->Release();
        }
    }
    cIVQMDepartmentBudget* GetDepartmentBudget(uint32 id) override
    {
        const auto found = mDepartments.find(id);
        return found == mDepartments.end() ? nullptr : found->second;
    }
    // The type is used as an index without a check and must lie between 0 and 11. Rates a test
    // does not set are 0.
    float GetTaxRate(int type) override { return mTaxRates[size_t(type)]; }
    bool GetBudgetItemForPurpose(cIKZPropertyHolder* holder, uint32 purpose, BudgetItem& item) override
    {
        // Landmarks are known by the address of their property holder, so the holder must stay
        // where it is. On false the item is left unwritten.
        const auto found = mLandmarkDepartments.find(holder);
        if (purpose != cAura::kLandmarkPurpose || found == mLandmarkDepartments.end())
            return false;
        item.departmentID = found->second;
        return true;
    }
    void Fund(uint32 id, float fraction)
    {
        // A department is made the first time its ID is funded; later calls change the funding of
        // the same object, so pointers handed out before stay valid.
        if (!mDepartments.contains(id))
        {
            auto* department = new cVQMDepartmentBudget();
            department->AddRef();
            department->Init();
            department->SetDepartmentID(id);
            mDepartments[id] = department;
        }
        mDepartments[id]->SetFundingPercentage(VQMPercentage(fraction), 0);
    }
    std::map<uint32, cVQMDepartmentBudget*> mDepartments;
    std::array<float, 12> mTaxRates{};
    std::map<const cIKZPropertyHolder*, uint32> mLandmarkDepartments;
};

// Population grids a test fills, and the strikes it was asked to end.
class cAuraResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    void GetPopulationGrids(cIVQMSimGrid<uint16>*& low, cIVQMSimGrid<uint16>*& medium,
                            cIVQMSimGrid<uint16>*& high) override
    {
        // Pointers to the three outputs let one loop fill them in the order low, medium, high.
        cIVQMSimGrid<uint16>** out[3] = {&low, &medium, &high};
        for (size_t w = 0; w < 3; ++w)
        {
            *out[w] = mPopulation[w];
            // Each grid is handed out with a reference of its own, which the caller has to
            // release. A wealth without a grid gives null.
            if (*out[w])
                (*out[w])->AddRef();
        }
    }
    bool EndSchoolStrike() override
    {
        // Names are added in the order of the calls, so a repeated call shows up as a repeated
        // entry.
        mEnded.push_back("school");
        return true;
    }
    bool EndHealthStrike() override
    {
        mEnded.push_back("health");
        return true;
    }
    std::array<cIVQMSimGrid<uint16>*, 3> mPopulation{};
    std::vector<std::string> mEnded;
};

// Notes its ended strikes in a list owned elsewhere. AuraTest points it at the residents' list, so
// one vector shows the order across services; EndStrike must not be called before that pointer is
// set.
class cAuraPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    bool EndStrike() override
    {
        mEnded->push_back("police");
        return true;
    }
    std::vector<std::string>* mEnded = nullptr;
};

class cAuraFire : public cUncounted<cNullVQMFireProtectionSimulator>
{
public:
    bool EndStrike() override
    {
        mEnded->push_back("fire");
        return true;
    }
    // Borrowed like the police's pointer, and needed before the first EndStrike.
    std::vector<std::string>* mEnded = nullptr;
};

class cAuraOrdinances : public cUncounted<cNullVQMOrdinanceSimulator>
{
public:
    int32 GetCumulativeOffset(uint32 key, uint32) override
    {
        // A single key gets the offset and others get 0, so a request with the wrong key shows up
        // as a missing effect.
        return key == cAura::kOrdinanceOffsetKey ? mOffset : 0;
    }
    int32 mOffset = 0;
};

class cAuraLandValue : public cUncounted<cNullVQMLandValueSimulator>
{
public:
    // The same type answers for all cells, so a test sets one value for the whole city.
    int32 GetLandValueType(int, int) override { return mType; }
    int32 mType = 0;
};

// Riots asked for, by cell.
class cAuraRiots : public cUncounted<cNullVQMDisasterManager>
{
public:
    bool AttemptDisasterStart(int32 x, int32 z) override
    {
        // The cell is noted and success reported, but no riot begins, so later steps of the
        // simulator run undisturbed.
        mAttempts.emplace_back(x, z);
        return true;
    }
    std::vector<std::pair<int32, int32>> mAttempts;
};

class cAuraDisasters : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsADisasterOngoing() override { return false; }
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        // Other disasters have no manager here. Clearing mbRiots takes the riot manager away too,
        // which lets a test reach the path without one.
        return id == cAura::kRiotDisasterID && mbRiots ? &mRiots : nullptr;
    }
    cAuraRiots mRiots;
    bool mbRiots = true;
};

// The simulator with its state open to the tests.
class cTestAuraSimulator : public cVQMAuraSimulator
{
public:
    using cVQMAuraSimulator::mBestCell;
    using cVQMAuraSimulator::mbRebuildLandmarks;
    using cVQMAuraSimulator::mHotspotClusters;
    using cVQMAuraSimulator::mHotspots;
    using cVQMAuraSimulator::mLandmarkDepartmentGrids;
    using cVQMAuraSimulator::mnBestValue;
    using cVQMAuraSimulator::mnCycleStep;
    using cVQMAuraSimulator::mnMayorRating;
    using cVQMAuraSimulator::mnWorstValue;
    using cVQMAuraSimulator::mpBuildingEffectGrid;
    using cVQMAuraSimulator::mpParkEffectGrid;
    using cVQMAuraSimulator::mpSmoothedGrid;
    using cVQMAuraSimulator::mpWorkingGrid;
    using cVQMAuraSimulator::mWorstCell;
};

// A city of 32 cells a side with the services the aura simulator reaches.
class AuraTest : public SimulatorCityTest<cTestAuraSimulator, cAuraCity>
{
protected:
    void SetUp() override
    {
        // The timer history is static and outlives a test, so it is cleared here to keep one
        // test's timings from shaping the next one's cycle.
        cVQMAuraSimulator::sTimerHistoryAuraBaseline = {};
        mPolice.mEnded = mFire.mEnded = &mResidents.mEnded;
        SimulatorCityTest::SetUp();
        for (auto& grid : mPopulation)
        {
            grid = VQMMakeSimGrid<uint16>(4, 0);
            grid->SetTractValues(0);
        }
        // The residents borrow these pointers without a reference; the fixture's own array holds
        // the one that TearDown releases.
        std::copy(mPopulation.begin(), mPopulation.end(), mResidents.mPopulation.begin());
    }
    void TearDown() override
    {
        // The simulator goes first, while the grids and services it may still reach are alive.
        Drop(mSimulator);
        for (auto* grid : mPopulation)
            grid->Release();
        SimulatorCityTest::TearDown();
    }
    void EnterServices() override
    {
        Publish(WL::spLotManager, &mLots, WL::spBudgetSim, &mBudget, WL::spResidentialSim, &mResidents,
                WL::spPoliceSim, &mPolice, WL::spFireProtectionSim, &mFire, WL::spOrdinanceSim, &mOrdinances,
                WL::spDisasterLayer, &mDisasters, WL::spLandValueSim, &mLandValue);
    }
    // Calls DoMessage directly instead of posting to the message server, so the effect has
    // happened when Send returns. The smart pointer keeps the message alive during the call.
    bool Send(uint32 type, void* void1 = nullptr, uint64 data3 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetVoid1(void1);
        message->SetData3(data3);
        return mSimulator->DoMessage(message);
    }
    // Idle calls until the cycle is over; the number of calls it took.
    int RunCycle()
    {
        // A month message starts a cycle from step 0; a cycle already under way is carried on
        // instead.
        if (mSimulator->mnCycleStep == 0)
            Send(cVQMSimulator::kMsgNewMonth);
        int calls = 0;
        // The cap ends the loop if the cycle does not. A test that gets 1000 back should look at
        // mnCycleStep, which is not 0 if the cap stopped it.
        while (mSimulator->mnCycleStep != 0 && calls < 1000)
        {
            mSimulator->DoIdle(1000);
            ++calls;
        }
        return calls;
    }
    // A residential lot of low-wealth residents over the box of cells.
    cAuraLot& Residents(const VQMRect<int>& cells, uint16 people, uint32 developerType = 0x1010)
    {
        // All lots made here share mStanding as their building, so a test that needs a lot's own
        // properties adds it through mLots with another one.
        return mLots.Add(cells, &mStanding, {{{developerType, people}}});
    }
    void SetCurve(uint32 property, std::vector<float> points)
    {
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, property, points);
    }
    void Tune(uint32 property, int32 value)
    {
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, property, value);
    }
    // Takes tract coordinates, not cells. A tract is four cells wide, so cell (12, 17) is read as
    // Aura(3, 4).
    int8 Aura(int x, int z) { return mSimulator->GetAuraGrid()->GetTractValue(x, z); }
    size_t PostedUpdates() const { return mServer.Posted(cAura::kMsgAuraUpdated).size(); }

    cAuraLots mLots;
    cAuraBudget mBudget;
    cAuraResidents mResidents;
    cAuraPolice mPolice;
    cAuraFire mFire;
    cAuraOrdinances mOrdinances;
    cAuraDisasters mDisasters;
    cAuraLandValue mLandValue;
    cStandingBuilding mStanding;
    std::array<cIVQMSimGrid<uint16>*, 3> mPopulation{};
};
