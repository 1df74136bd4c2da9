/*
 * Sets up a budget simulator in a fake city whose date, difficulty and disasters a test controls
 * through plain members. SetUp fills the tuning and name resources, points the global accessors at
 * the fakes and makes the budget, but leaves Init to the test, so that a test can change the fakes
 * first. Start runs Init and discards the messages posted so far. Months pass only when
 * BookMonthBeginning sets the clock and calls the simulation itself. TearDown releases the budget
 * while the city, server and resources are still in place.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMDisasterLayer.h"
#include "VQMLib/tests/Utility/NullVQMDisasterManager.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"

#include <gtest/gtest.h>

#include <vector>

// The clock at a date the test sets, keeping the agents it was given.
class cBudgetClock : public cFakeSimulator
{
public:
    struct tAgent
    {
        int interval;
        uint32 flags;
    };
    // Either pointer may be null. The last three outputs are not written, so a caller that asks
    // for them keeps its own values.
    void GetSimDate(int* year, int* month, int*, int*, int*) override
    {
        if (year)
            *year = mYear;
        if (month)
            *month = mMonth;
    }
    // Only the interval and flags are kept. The target is never called back, so registering an
    // agent does not make time pass.
    bool AddAgent(cIHBMessageTarget2*, int interval, const cIHBString&, uint32 flags) override
    {
        mAgents.push_back({interval, flags});
        return true;
    }
    bool RemoveAgent(cIHBMessageTarget2*) override
    {
        // Drops every agent whatever the target, which is enough while one simulator registers
        // here.
        mAgents.clear();
        return true;
    }

    int mYear = 2004;
    int mMonth = 3;
    std::vector<tAgent> mAgents;
};

// An earthquake that starts, or not, wherever it is asked to.
class cBudgetEarthquake : public cUncounted<cNullVQMDisasterManager>
{
public:
    bool AttemptDisasterStart(int32 x, int32 z) override
    {
        // Recorded before the answer, so attempts that do not start an earthquake are counted too.
        mAttempts.push_back({x, z});
        return mStarts;
    }
    bool mStarts = true;
    std::vector<std::pair<int32, int32>> mAttempts;
};

class cBudgetDisasters : public cUncounted<cNullVQMDisasterLayer>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsADisasterOngoing() override { return false; }
    cIVQMDisasterManager* GetDisasterManager(uint32 id) override
    {
        // Other ids get null, as if the city had no such disaster.
        return id == cVQMBudgetSimulator::kEarthquakeDisasterID ? &mEarthquake : nullptr;
    }
    cBudgetEarthquake mEarthquake;
};

// A city of 64 cells a side, at a difficulty and established as the test sets.
class cBudgetCity : public cFakeCity
{
public:
    bool GetEstablished() const override { return mbEstablished; }
    DifficultyLevel GetDifficultyLevel() const override { return DifficultyLevel(mDifficulty); }
    cIVQMDisasterLayer* GetDisasterLayer() const override { return &mDisasters; }
    float SizeX() const override { return 1024.0f; }
    float SizeZ() const override { return 1024.0f; }

    bool mbEstablished = true;
    // Picks the entry in the tuning lists that SetUp writes: 1 gives 50000 in starting funds.
    uint32 mDifficulty = 1;
    // Mutable because the const GetDisasterLayer hands out a pointer through which it can be
    // changed.
    mutable cBudgetDisasters mDisasters;
};

// A budget in an open city with tuning that gives three starting funds and
// default tax rates, posting to a fake message server 2.
class BudgetTest : public ::testing::Test
{
protected:
    static constexpr uint32 kGroup = 0x4A357B40;
    static constexpr uint32 kPolice = 0xA2963983;
    static constexpr uint32 kFire = 0x28F55A9F;

    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        // The fakes are members of the fixture, so each gets a reference of its own that keeps the
        // count above zero when its users release theirs.
        mResources.AddRef();
        mTuning.mProperties.AddRef();
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cVQMBudgetSimulator::kPropStartingFunds,
                                          std::vector<int64>{100000, 50000, 20000});
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cVQMBudgetSimulator::kPropDefaultTaxRates,
                                          std::vector<float>{8.0f, 9.0f, 10.0f});
        mResources.mObjects[{cIKZResExemplar::kType, cVQMBudgetSimulator::kTuningGroup,
                             cVQMBudgetSimulator::kTuningInstance}] = &mTuning;
        mResources.mTexts[NameKey(kPolice)] = "Police Department";
        mResources.mTexts[NameKey(kFire)] = "Fire Department";
        mResources.mTexts[NameKey(kGroup)] = "Safety";
        WL::spRM = &mResources;
        WL::spMS2 = &mServer;
        // The clock is attached before the city is announced, so whoever looks at the city from
        // then on finds it.
        mCity.mpSimulator = &mClock;
        WL::OnCityCreate(&mCity);
        mBudget = NewBudget();
        WL::spBudgetSim = mBudget;
    }
    void TearDown() override
    {
        // The accessor is cleared first so that nothing reaches the budget through it while it is
        // being released. The rest is undone in the reverse order of SetUp.
        WL::spBudgetSim = nullptr;
        mServer.mPosted.clear();
        Drop(mBudget);
        WL::OnCityDestroy(&mCity);
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
    }

    static cHBPersistResourceKey NameKey(uint32 instance)
    {
        return {cVQMBudgetSimulator::kNameResourceType, cVQMBudgetSimulator::kNameResourceGroup, instance};
    }
    static cVQMBudgetSimulator* NewBudget()
    {
        auto* budget = new cVQMBudgetSimulator();
        // Takes the one reference that Drop gives back.
        budget->AddRef();
        return budget;
    }
    static void Drop(cVQMBudgetSimulator*& budget)
    {
        if (budget)
            static_cast<cIVQMBudgetSimulator*>(budget)->Release();
        // The pointer is passed by reference so that it is null afterwards; a second Drop then
        // does nothing.
        budget = nullptr;
    }
    // Initialised with nothing posted yet.
    void Start()
    {
        mBudget->Init();
        mServer.mPosted.clear();
    }
    size_t Posted(uint32 type) const { return mServer.Posted(type).size(); }
    std::vector<uint32> PostedTypes() const
    {
        std::vector<uint32> types;
        for (const auto& message : mServer.mPosted)
            types.push_back(message->GetType());
        return types;
    }
    // Books the month that ends as the given one begins.
    void BookMonthBeginning(int month, int year = 2004)
    {
        // The date must be set before the simulation runs, as the budget takes the month from the
        // clock. Passing 1 needs the new year as well, since the default stays at 2004.
        mClock.mMonth = month;
        mClock.mYear = year;
        mBudget->DoMonthlySimulation();
    }
    cIVQMDepartmentBudget* Department(uint32 id = kPolice)
    {
        return mBudget->CreateDepartmentBudget(id, kGroup);
    }
    // A department line with these monthly amounts.
    cIVQMLineItem* Line(uint32 department, uint32 line, int64 expenses, int64 income = 0)
    {
        cIVQMLineItem* item = Department(department)->CreateLineItem(line, false);
        item->SetFullExpenses(expenses);
        item->SetIncome(income);
        return item;
    }

    // Declared first, so it is built before the fakes and destroyed after them.
    TestFramework mFramework;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;
    cFakeMessageServer2 mServer;
    cBudgetClock mClock;
    cBudgetCity mCity;
    cVQMBudgetSimulator* mBudget = nullptr;
};
