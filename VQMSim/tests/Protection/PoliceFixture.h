#pragma once
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/UncountedLot.h"
#include "VQMSim/Protection/cVQMPoliceSimulator.h"
#include "VQMSim/tests/Budget/BudgetClasses.h"
#include "VQMSim/tests/Protection/ProtectionFixture.h"

// A lot standing at one cell.
class cPoliceLot : public cUncountedLot
{
public:
    cPoliceLot(int x, int z) : mX(x), mZ(z) {}
    void GetLocation(int& x, int& z) const override
    {
        x = mX;
        z = mZ;
    }
    int mX, mZ;
};

// A budget that makes the departments it is asked for, as the city's does.
class cPoliceBudget : public cProtectionBudget
{
public:
    cIVQMDepartmentBudget* CreateDepartmentBudget(uint32 id, uint32) override
    {
        auto* department = new cVQMDepartmentBudget();
        mCreated.emplace_back(department);
        department->Init();
        department->SetDepartmentID(id);
        return department;
    }
    cIVQMDepartmentBudget* GetDepartmentBudget(uint32 id) override
    {
        for (cVQMDepartmentBudget* department : mCreated)
            if (department->GetDepartmentID() == id)
                return department;
        return cProtectionBudget::GetDepartmentBudget(id);
    }
    void ShutDownDepartments()
    {
        for (cVQMDepartmentBudget* department : mCreated)
            department->Shutdown();
        mCreated.clear();
    }
    std::vector<cJXAutoRefCount<cVQMDepartmentBudget>> mCreated;
};

// The police simulator in the protection base's city of 32 cells a side,
// with a clock at day 1000, a budget that makes its departments, its tuning
// exemplar and a message server that keeps what it is given.
class PoliceTest : public ProtectionTest
{
protected:
    using Police = cVQMPoliceSimulator;
    static constexpr uint32 kToday = 1000;

    void SetUp() override
    {
        ProtectionTest::SetUp();
        RegisterBudgetClasses();
        mClock.mDateNumber = kToday;
        mCity->mpSimulator = &mClock;
        mResources.AddRef();
        mResources.mObjects[{Police::kTuningType, Police::kTuningGroup, Police::kTuningInstance}] = &mTuning;
        WL::spRM = &mResources;
        WL::spBudgetSim = &mPoliceBudget;
        mSavedServer = WL::spMS2;
        WL::spMS2 = &mPoliceServer;
        mPolice = NewPolice();
        ASSERT_TRUE(mPolice->Init());
    }
    void TearDown() override
    {
        Drop(mPolice);
        WL::spMS2 = mSavedServer;
        mPoliceBudget.ShutDownDepartments();
        WL::spRM = nullptr;
        ProtectionTest::TearDown();
    }
    static Police* NewPolice()
    {
        auto* police = new Police();
        police->AddRef();
        return police;
    }

    // A police station at the middle of cell (x, z), announced.
    Station& InsertStation(int x, int z, int32 strength = 100, float radius = 64.0f)
    {
        Station& station = *mStations.emplace_back(new Station(x * 16.0f + 8.0f, z * 16.0f + 8.0f));
        station.Set(Police::kPropStrength, strength);
        station.Set(Police::kPropRadius, radius);
        station.Set(Police::kPropCarCount, uint32(2));
        Send(*mPolice, Police::kMsgOccupantInserted, &station);
        return station;
    }
    // A jail; with a department, it has a budget item there.
    Station& InsertJail(uint32 capacity, uint32 department = 0)
    {
        Station& jail = *mStations.emplace_back(new Station(0.0f, 0.0f));
        jail.Set(Police::kPropJailCapacity, capacity);
        if (department != 0)
            mPoliceBudget.AddItem(&jail.mProperties, department, 1, Police::kJailPurpose, 50);
        Send(*mPolice, Police::kMsgOccupantInserted, &jail);
        return jail;
    }
    // A crime on a lot at the cell, whose police coverage is set first.
    void Crime(int x, int z, uint8 coverage)
    {
        mPolice->GetPolicePowerGrid()->SetTractValue(x / 2, z / 2, coverage);
        cPoliceLot lot(x, z);
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(Police::kMsgCrimeCommitted);
        message->SetIHBUnknown(static_cast<cIVQMLot*>(&lot));
        mPolice->DoMessage(message);
    }
    void Arrests(int count)
    {
        for (int i = 0; i < count; ++i)
            Crime(1, 1, 255);
        mPolice->ProcessMonthlyCrimeStats();
    }
    void Fund(Station& station, float funding, uint32 purpose = Police::kPurpose)
    {
        mPoliceBudget.AddItem(&station.mProperties, 0x2A1B00FF, 1, purpose, 100, funding);
    }
    size_t PostedOf(uint32 type) const { return mPoliceServer.Posted(type).size(); }

    cFakeSimulator mClock;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;
    cPoliceBudget mPoliceBudget;
    cFakeMessageServer2 mPoliceServer;
    cIHBMessageServer2* mSavedServer = nullptr;
    Police* mPolice = nullptr;
};
