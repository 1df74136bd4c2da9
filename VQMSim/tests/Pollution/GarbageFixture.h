/*
 * Gives the garbage tests a small city whose surroundings are plain objects with fields a test can
 * set. GarbageTest points the global simulator pointers at these objects before the base fixture
 * sets up and clears them after it tears down. Facilities carry their state as properties, and the
 * simulator learns of them through DoOccupantChanged. Costs run from a building's budget item to a
 * line of a real department budget, where LineExpenses reads them.
 */
#pragma once
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"
#include "VQMSim/tests/Budget/DepartmentFixture.h"
#include "VQMSim/tests/Landfill/NullVQMLandfillDeveloper.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"
#include "VQMSim/tests/Simulator/NullVQMPowerSimulator.h"

#include <deque>
#include <set>

// A treasury that makes the departments asked of it and keeps the buildings'
// budget items in memory.
class cSanitationBudget : public cItemKeepingBudget
{
public:
    // Gives back the reference taken when each department was made, after shutting it down.
    ~cSanitationBudget()
    {
        for (auto& [id, department] : mDepartments)
        {
            department->Shutdown();
            static_cast<cIVQMDepartmentBudget*>(department)->Release();
        }
    }
    cIVQMDepartmentBudget* CreateDepartmentBudget(uint32 id, uint32 group) override
    {
        // A reference to the map's own slot: indexing adds a null entry for a new id, and the
        // assignment below fills it. A second request for the same id returns the existing
        // department and ignores the group.
        cVQMDepartmentBudget*& department = mDepartments[id];
        if (!department)
        {
            department = new cVQMDepartmentBudget();
            department->AddRef();
            department->Init();
            department->SetDepartmentID(id);
            department->SetBudgetGroup(group);
        }
        return department;
    }
    cIVQMDepartmentBudget* GetDepartmentBudget(uint32 id) override
    {
        // Uses find and not indexing, which would leave a null entry for an unknown id that the
        // destructor would then dereference.
        const auto found = mDepartments.find(id);
        return found == mDepartments.end() ? nullptr : found->second;
    }
    cIVQMLineItem* GetLineItemFromBudgetItem(Item& item) override
    {
        cIVQMDepartmentBudget* department = GetDepartmentBudget(item.departmentID);
        return department ? department->GetLineItem(item.lineItemID) : nullptr;
    }
    void AddBudgetItemToBudget(cIKZPropertyHolder* holder, int index) override { Book(holder, index, 1); }
    void RemoveBudgetItemFromBudget(cIKZPropertyHolder* holder, int index) override
    {
        Book(holder, index, -1);
    }

    std::map<uint32, cVQMDepartmentBudget*> mDepartments;

private:
    // Adds or takes off the cost the item holds at the moment of the call; a missing item or line
    // is ignored. An item whose cost changes must be taken off before the change and added again
    // after it. Raising 300 to 600 in place and then removing it would leave the line at -300.
    void Book(cIKZPropertyHolder* holder, int index, int64 sign)
    {
        Item* item = At(holder, index);
        if (cIVQMLineItem* line = item ? GetLineItemFromBudgetItem(*item) : nullptr)
            line->AddToFullExpenses(sign * item->monthlyCost);
    }
};

// Power reaches every building but those a test switches off.
class cSwitchedPower : public cUncounted<cNullVQMPowerSimulator>
{
public:
    bool IsOccupantPowered(cIVQMOccupant* occupant) override { return !mUnpowered.count(occupant); }
    std::set<cIVQMOccupant*> mUnpowered;
};

class cCountedResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    uint32 GetPopulation() override { return mPopulation; }
    uint32 mPopulation = 0;
};

// Landfills with the room and tiles a test gives them.
class cTestLandfills : public cUncounted<cNullVQMLandfillDeveloper>
{
public:
    // Both numbers start at 0, so a test that sets nothing has landfills without room.
    void GetLandfillUsage(uint32& used, uint32& capacity) override
    {
        used = mUsed;
        capacity = mCapacity;
    }
    uint32 GetLandfillTileCount() override { return mTiles; }
    uint32 mUsed = 0;
    uint32 mCapacity = 0;
    uint32 mTiles = 0;
};

// A lot keeping the condition it is given.
class cAgeingLot : public cUncounted<cNullVQMLot>
{
public:
    BuildingCondition GetCondition() const override { return mCondition; }
    void SetCondition(BuildingCondition condition) override { mCondition = condition; }
    BuildingCondition mCondition = kNew;
};

// One lot under the whole city.
class cOneLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    // Ignores the cell, so all facilities share one lot, and the condition one of them causes is
    // seen by the others.
    cIVQMLot* GetLot(int, int, bool) override { return &mLot; }
    cAgeingLot mLot;
};

// A facility: a building of one cell carrying the properties a test gives it.
class cFacility : public cPollutingBuilding
{
public:
    cFacility() : cPollutingBuilding(3, 3, 3, 3) {}
    // The type of the argument picks the property helper's overload, which is why callers spell
    // out uint32(100) or int64(300).
    template <class T> void Put(uint32 id, T value)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, id, value);
    }
    template <class T> T Get(uint32 id)
    {
        // Starts at zero, so a property the building does not have reads as 0.
        T value{};
        cKZPropertyHelp::GetPropertyValue(&mProperties, id, value);
        return value;
    }
};

// The pollution simulator with a treasury, power, residents, landfills and
// a lot under the city.
class GarbageTest : public PollutionTest
{
protected:
    using Simulator = cVQMPollutionSimulator;

    void SetUp() override
    {
        // These come before the base SetUp because a test finds the sanitation department already
        // made once SetUp has run.
        WL::spBudgetSim = &mBudget;
        WL::spPowerSim = &mPower;
        WL::spResidentialSim = &mResidents;
        WL::spLandfillDeveloper = &mLandfills;
        WL::spLotManager = &mLots;
        PollutionTest::SetUp();
    }
    void TearDown() override
    {
        // The base goes first, while the pointers it may still use are valid.
        PollutionTest::TearDown();
        WL::spLotManager = nullptr;
        WL::spLandfillDeveloper = nullptr;
        WL::spResidentialSim = nullptr;
        WL::spPowerSim = nullptr;
        WL::spBudgetSim = nullptr;
    }
    cIVQMDepartmentBudget* Sanitation() { return mBudget.GetDepartmentBudget(Simulator::kDepartmentID); }
    // Needs both the department and the line to exist; neither is checked.
    int64 LineExpenses(uint32 line) { return Sanitation()->GetLineItem(line)->GetFullExpenses(); }
    void SetTuning(uint32 property, auto value)
    {
        // Writing the property is not enough, as the simulator works from the values it last read.
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, property, value);
        mSimulator->ReadSimulatorTunableValues();
    }
    // Takes every facility out of the city.
    void ClearFacilities()
    {
        // The simulator's lists hold pointers to the facilities, so each one is taken out before
        // the container destroys it.
        for (cFacility& facility : mFacilities)
            mSimulator->DoOccupantChanged(&facility, false);
        mFacilities.clear();
    }
    // Places an incinerator of the capacity that has used so much of it.
    cFacility& Incinerator(uint32 capacity, int32 used = 0)
    {
        cFacility& facility = mFacilities.emplace_back();
        // The capacity has to be there before placing, since it is what puts the building on the
        // incinerator list.
        facility.Put(Simulator::kPropIncineratorCapacity, capacity);
        mSimulator->DoOccupantChanged(&facility, true);
        // Written after placing, so the test starts from exactly this use. It is not checked
        // against the capacity, which lets a test ask for 500 of 100.
        facility.Put(Simulator::kPropIncineratorUsed, used);
        return facility;
    }

    cSanitationBudget mBudget;
    cSwitchedPower mPower;
    cCountedResidents mResidents;
    cTestLandfills mLandfills;
    cOneLotManager mLots;
    // A deque, because adding at its end leaves references to earlier elements valid. The tests
    // and the simulator keep such references while more facilities are added.
    std::deque<cFacility> mFacilities;
};
