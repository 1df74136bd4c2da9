/*
 * Supplies the fake city in which the civic building simulator is tested: buildings, lots,
 * building types and a fixture that joins them to a cVQMBudgetSimulator. A test makes a building,
 * gives it properties, and lets Standing add its lot, insert it and activate the lot. The
 * simulator reaches the fakes through the WL globals and the city, which SetUp prepares before
 * making it and TearDown clears after dropping it. The fixture owns the buildings and lots, and
 * buildings count references so that tests can see what is left.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Saving/cVQMCOMSerializer.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Pollution/PollutionFixture.h"
#include "VQMSim/tests/Residents/ResidentsFixture.h"
#include "VQMSim/tests/Simulator/OwnedSimulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A building of a type, with properties and groups a test gives it.
class cCivicBuilding : public cUncounted<cFakeOccupant>
{
public:
    // The building interface sits in an object of its own, so references taken through it do not
    // show in the building's mRefs; AsOccupant leads back to the building.
    class cFace : public cUncounted<cNullVQMBuildingOccupant>
    {
    public:
        explicit cFace(cCivicBuilding& owner) : mOwner(owner) {}
        cIVQMOccupant* AsOccupant() override { return &mOwner; }
        uint32 GetBuildingType() const override { return mOwner.mnBuildingType; }
        cCivicBuilding& mOwner;
    };

    explicit cCivicBuilding(uint32 buildingType) : mnBuildingType(buildingType)
    {
        mType = kTypeBuilding;
        // The holder is a plain member, so this first reference keeps its count above zero while
        // others add and drop theirs.
        mProperties.AddRef();
    }
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMBuildingOccupant::kIID)
            return false;
        *out = static_cast<cIVQMBuildingOccupant*>(&mFace);
        return true;
    }
    uint32 AddRef() override { return uint32(++mRefs); }
    // Lowers the count and deletes nothing, since the fixture owns the building; a count above 0
    // after removal shows a reference left behind.
    uint32 Release() override { return uint32(--mRefs); }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mProperties; }
    template <class T> void Set(uint32 id, const T& value)
    {
        cKZPropertyHelp::SetPropertyValue(&mProperties, id, value);
    }
    // A budget item of the department for the purpose, costing cost a month.
    void GiveItem(uint32 department, uint32 purpose, int64 cost)
    {
        // Four arrays of one entry each together describe one item. With a line of 0 the tests
        // find the line under the building's type.
        Set(cVQMBudgetSimulator::kPropItemDepartment, std::vector<uint32>{department});
        Set(cVQMBudgetSimulator::kPropItemPurpose, std::vector<uint32>{purpose});
        Set(cVQMBudgetSimulator::kPropItemLine, std::vector<uint32>{0});
        Set(cVQMBudgetSimulator::kPropItemCost, std::vector<int64>{cost});
    }

    uint32 mnBuildingType;
    // Given *this while the building is still under construction, which works because cFace just
    // stores the reference.
    cFace mFace{*this};
    cKZPropertyHolder mProperties;
    int mRefs = 0;
};

// A lot holding one building, keeping its condition and state.
class cCivicLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cCivicLot(cCivicBuilding& building) : mBuilding(building) {}
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIVQMLot::kIID)
            return false;
        *out = static_cast<cIVQMLot*>(this);
        return true;
    }
    cIVQMBuildingOccupant* GetBuilding() const override { return &mBuilding.mFace; }
    BuildingCondition GetCondition() const override { return mCondition; }
    void SetCondition(BuildingCondition condition) override { mCondition = condition; }
    HabitationState GetState() const override { return mState; }

    cCivicBuilding& mBuilding;
    BuildingCondition mCondition = kNew;
    HabitationState mState = kOccupied;
};

class cCivicLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetOccupantLot(cIVQMOccupant* occupant) override
    {
        // The first lot added for the building wins, so a building given two lots, as in the
        // escape test, is found on the first. Null if it has none.
        for (const auto& lot : mLots)
            if (&lot->mBuilding == occupant)
                return lot.get();
        return nullptr;
    }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }
    cCivicLot& Add(cCivicBuilding& building)
    {
        // Each lot has its own allocation, so the plain pointers in mList and the references held
        // by tests stay valid when the vector grows.
        cCivicLot& lot = *mLots.emplace_back(std::make_unique<cCivicLot>(building));
        mList.Append(&lot);
        return lot;
    }

    std::vector<std::unique_ptr<cCivicLot>> mLots;
    cVQMSafeList<cIVQMLot*> mList;
};

// Building types are their exemplars' instances.
class cCivicBuildingTypes : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    bool GetBuildingKeyFromType(uint32 type, cHBPersistResourceKey& key) override
    {
        // The type becomes the key's instance, so two types cannot share a key; a key is given for
        // any type at all.
        key = {0x6534284A, 0, type};
        return true;
    }
};

class cTestCivicBuildingSimulator : public cVQMCivicBuildingSimulator
{
public:
    using cVQMCivicBuildingSimulator::mExcluded;
    using cVQMCivicBuildingSimulator::mGroupBuildings;
    using cVQMCivicBuildingSimulator::mIncomeBuildings;
    using cVQMCivicBuildingSimulator::mLandmarks;
    using cVQMCivicBuildingSimulator::mpDepartment;
    using cVQMCivicBuildingSimulator::mRandom;
};

// A city with the treasury, lots, building types and automata controllers.
class CivicTest : public SaveTest, public cOwnedSimulator<cTestCivicBuildingSimulator>
{
protected:
    using Civic = cVQMCivicBuildingSimulator;

    void SetUp() override
    {
        SaveTest::SetUp();
        mCity.mpAutomataControllerManager = &mControllers;
        WL::OnCityCreate(&mCity);
        WL::spMS2 = &mServer;
        WL::spLotManager = &mLots;
        WL::spBuildingDevelopmentSim = &mTypes;
        // The fixture holds a reference of its own until TearDown. The budget has to be in place
        // before Init, which looks to it for the three departments.
        mBudget = new cVQMBudgetSimulator();
        mBudget->AddRef();
        WL::spBudgetSim = mBudget;
        mCivic = NewSimulator();
    }
    void TearDown() override
    {
        // Dropped first, while the budget, lots and types can still be reached through WL.
        Drop(mCivic);
        WL::spBudgetSim = nullptr;
        static_cast<cIVQMBudgetSimulator*>(mBudget)->Release();
        WL::spBuildingDevelopmentSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spMS2 = nullptr;
        WL::OnCityDestroy(&mCity);
        SaveTest::TearDown();
    }
    void Send(uint32 type, cIVQMOccupant* occupant = nullptr, cIHBUnknown* object = nullptr, uint32 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        // Void1 is left unset without an occupant, as for month and lot messages; a lot travels as
        // the object, with its new state in data 2.
        if (occupant)
            message->SetVoid1(occupant);
        message->SetData2(data2);
        message->SetIHBUnknown(object);
        EXPECT_TRUE(mCivic->DoMessage(message));
    }
    void Insert(cCivicBuilding& building) { Send(Civic::kMsgOccupantInserted, &building); }
    void Remove(cCivicBuilding& building) { Send(Civic::kMsgOccupantRemoved, &building); }
    // Sends the message alone and leaves the lot's mState as it is, so a test can repeat it for
    // one lot.
    void Activate(cCivicLot& lot) { Send(Civic::kMsgLotStateChanged, nullptr, &lot, Civic::kLotActive); }
    void Month() { Send(cVQMSimulator::kMsgNewMonth); }
    cCivicBuilding& Building(uint32 buildingType)
    {
        // The building lives until the fixture is destroyed, after TearDown has dropped the
        // simulator, and the reference returned stays valid as the vector grows.
        return *mBuildings.emplace_back(std::make_unique<cCivicBuilding>(buildingType));
    }
    // A building on its own lot, inserted and its lot activated.
    cCivicLot& Standing(cCivicBuilding& building)
    {
        // The lot is added before the messages are sent, so the simulator can look it up from the
        // occupant.
        cCivicLot& lot = mLots.Add(building);
        Insert(building);
        Activate(lot);
        return lot;
    }
    cIVQMDepartmentBudget* Department(uint32 id) { return mBudget->GetDepartmentBudget(id); }

    cPollutionCity mCity;
    cResidentsServer mServer;
    cFakeAutomataControllerManager mControllers;
    cCivicLots mLots;
    cCivicBuildingTypes mTypes;
    cVQMBudgetSimulator* mBudget = nullptr;
    std::vector<std::unique_ptr<cCivicBuilding>> mBuildings;
    cTestCivicBuildingSimulator* mCivic = nullptr;
};
