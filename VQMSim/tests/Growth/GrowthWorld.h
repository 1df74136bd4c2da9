/*
 * Sets up the fixture in which one building development simulator runs against recording fakes of
 * its services. SetUp publishes the fakes through the global accessors and then creates the
 * simulator without initialising it, so a test can still list exemplars. Init follows, directly or
 * through InitWithDevelopers, after which Send and NewDay drive the simulator by messages. What it
 * did is read back from the clock's agents, the tract developer's requests and the advisor's
 * events. TearDown releases the simulator before the accessors are cleared.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/ListedExemplar.h"
#include "VQMLib/tests/Utility/FakeCycleClock.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/ListingResourceManager.h"
#include "VQMLib/tests/Utility/NullVQMAdvisor.h"
#include "VQMLib/tests/Utility/NullVQMAdvisorSystem.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Demand/NullVQMDemandSimulator.h"
#include "VQMSim/tests/Growth/GrowthClasses.h"
#include "VQMSim/tests/Growth/GrowthDemands.h"
#include "VQMSim/tests/Simulator/NullVQMTractDeveloper.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// A clock whose day a test sets, keeping the intervals its agents joined.
class cDayClock : public cFakeSimulator
{
public:
    uint32 GetSimDateNumber() override { return mDay; }
    bool AddAgent(cIHBMessageTarget2* target, int interval, const cIHBString& name, uint32 flags) override
    {
        // An agent that joins under another name or with other flags fails the test, though it is
        // still recorded.
        EXPECT_STREQ(name.ToChar(), "cVQMBuildingDevelopmentSimulator");
        EXPECT_EQ(flags, 2u);
        mAgents.push_back({target, interval});
        return true;
    }
    bool RemoveAgent(cIHBMessageTarget2* target) override
    {
        // Removes every entry of the target, so one call undoes all the intervals it joined at.
        std::erase_if(mAgents, [target](const auto& agent) { return agent.first == target; });
        return true;
    }
    uint32 mDay = 1000;
    std::vector<std::pair<cIHBMessageTarget2*, int>> mAgents;
};

// A tract developer that keeps every request and answers as told; each
// growth request moves the cycle clock on by mGrowMilliseconds.
class cRecordingTractDeveloper : public cUncounted<cNullVQMTractDeveloper>
{
public:
    int32 Grow(const GrowthProfile& profile, std::list<Outcome>& outcomes, bool& changeable) override
    {
        // Each request must start with an empty outcome list and a cleared flag. Grow leaves both
        // as they are, so a caller that reuses them still meets this.
        EXPECT_TRUE(outcomes.empty());
        EXPECT_FALSE(changeable);
        mGrown.push_back(profile);
        // Makes a request seem to take time without waiting: with mGrowMilliseconds at 5, three
        // requests move the clock on by 15.
        FakeCycleClock::sCycles += mGrowMilliseconds;
        return mGrowResult;
    }
    int32 Decline(const GrowthProfile& profile) override
    {
        mDeclined.push_back(profile);
        return mDeclineResult;
    }

    std::vector<GrowthProfile> mGrown;
    std::vector<GrowthProfile> mDeclined;
    int32 mGrowResult = 0;
    int32 mDeclineResult = 0;
    uint64 mGrowMilliseconds = 0;
};

// Advisor 23, keeping the events it is handed.
class cRecordingAdvisor : public cUncounted<cNullVQMAdvisor>
{
public:
    struct Event
    {
        int32 id;
        float x;
        float z;
        // A plain pointer for comparison; the event does not keep the object alive.
        cIHBUnknown* object;
        uint32 data1;
    };
    bool Init(int32) override { return true; }
    bool Shutdown() override { return true; }
    int32 GetID() const override { return cVQMBuildingDevelopmentSimulator::kGrowthAdvisor; }
    bool PushEvent(int32 eventID, cIVQMAdviceSubject* subject) override
    {
        // The values are copied out, so the record holds even if the subject is changed or
        // released after the call.
        mEvents.push_back({eventID, subject->GetLocationX(), subject->GetLocationZ(), subject->GetObjectA(),
                           subject->GetData1()});
        return true;
    }
    std::vector<Event> mEvents;
};

class cGrowthAdvisors : public cUncounted<cNullVQMAdvisorSystem>
{
public:
    cIVQMAdvisor* GetAdvisor(int32 id) override
    {
        // Other IDs get null, as if no such advisor existed.
        return id == cVQMBuildingDevelopmentSimulator::kGrowthAdvisor ? &mAdvisor : nullptr;
    }
    cRecordingAdvisor mAdvisor;
};

// A 16 by 16 city with the services the building development simulator
// reaches, each a fake the test can set up; every pointer is cleared again
// at the end, with the simulator's class-wide tables.
class GrowthWorld : public ::testing::Test
{
protected:
    using Sim = cVQMBuildingDevelopmentSimulator;
    static constexpr int32 kCells = 16;

    void SetUp() override
    {
        // Held by the test: the simulator's reference must not free it.
        mResources.AddRef();
        WL::spRM = &mResources;
        WL::spSimulator = &mClock;
        WL::spDemandSim = &mDemands;
        WL::spTractDeveloper = &mTracts;
        WL::spAdvisorSystem = &mAdvisors;
        mSimulator = New();
    }
    void TearDown() override
    {
        Drop(mSimulator);
        Sim::StaticShutdown();
        WL::spRM = nullptr;
        WL::spSimulator = nullptr;
        WL::spDemandSim = nullptr;
        WL::spTractDeveloper = nullptr;
        WL::spAdvisorSystem = nullptr;
    }
    static Sim* New()
    {
        auto* simulator = new Sim();
        // The first reference belongs to the caller, who gives it back through Drop.
        simulator->AddRef();
        return simulator;
    }
    static void Drop(Sim*& simulator)
    {
        // Null is accepted, and the pointer is cleared afterwards, so a test may drop mSimulator
        // itself and TearDown will not release it again.
        if (simulator)
            static_cast<cIVQMBuildingDevelopmentSimulator*>(simulator)->Release();
        simulator = nullptr;
    }

    cKZPropertyHolder& Exemplar(uint32 group, uint32 instance, uint32 exemplarType)
    {
        return ListExemplar(mResources, mExemplars, {cIKZResExemplar::kType, group, instance},
                            Sim::kPropExemplarType, exemplarType);
    }
    cKZPropertyHolder& Tuning() { return Exemplar(Sim::kTuningGroup, Sim::kTuningInstance, 0); }
    // Developer exemplars of the types, then Init; the developers it made.
    std::vector<cFakeGrowthDeveloper*> InitWithDevelopers(const std::vector<uint32>& types)
    {
        // The exemplars must be listed before Init, which makes the developers from them.
        for (const uint32 type : types)
            cKZPropertyHelp::SetPropertyValue(&Exemplar(0x1234, type, Sim::kDeveloperExemplarType),
                                              Sim::kPropDeveloperType, type);
        EXPECT_TRUE(mSimulator->Init());
        std::vector<cFakeGrowthDeveloper*> developers;
        // Results keep the order of types. The cast is valid because mClasses has the registry
        // create cFakeGrowthDeveloper for the developer class ID.
        for (const uint32 type : types)
            developers.push_back(static_cast<cFakeGrowthDeveloper*>(mSimulator->GetDeveloper(type)));
        return developers;
    }
    void Send(uint32 type, cIHBUnknown* object = nullptr, uint64 data1 = 0, uint64 data2 = 0,
              uint64 data4 = 0)
    {
        // The counted pointer lets go of the message when Send returns, so it is freed unless the
        // receiver kept a reference.
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetIHBUnknown(object);
        message->SetData1(data1);
        message->SetData2(data2);
        message->SetData4(data4);
        mSimulator->DoMessage(static_cast<cIHBMessage2*>(message));
    }
    void NewDay()
    {
        // The date moves first, so the handler already sees the new day: 1001 after the first
        // call.
        ++mClock.mDay;
        Send(cVQMSimulator::kMsgNewDay);
    }

    // Declared first, so the class registry is in place before the other members are built and
    // outlasts them on destruction.
    cScopedGrowthClasses mClasses;
    cSizedCity mCity{kCells, kCells};
    cListingResourceManager mResources;
    std::vector<std::unique_ptr<cFakeExemplar>> mExemplars;
    cDayClock mClock;
    cGrowthDemands mDemands;
    cRecordingTractDeveloper mTracts;
    cGrowthAdvisors mAdvisors;
    Sim* mSimulator = nullptr;
};
