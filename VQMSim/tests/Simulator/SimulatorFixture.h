#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

// The wall clock every stopwatch reads, moved only by the test (and by
// sStep on each reading, where a loop must see time pass).
struct SimulatorClock
{
    static inline uint64 sNow = 0;
    static inline uint64 sStep = 0;
    static uint64 Read()
    {
        const uint64 now = sNow;
        sNow += sStep;
        return now;
    }
};

// An agent that answers as told and keeps each message it got.
class cScriptedAgent : public cUncounted<cIHBMessageTarget2>
{
public:
    struct tSeen
    {
        uint32 type;
        uint64 data1, data2, data3;
    };

    bool DoMessage(cIHBMessage2* message) override
    {
        const auto* standard = static_cast<cIHBMessage2Standard*>(message);
        mSeen.push_back(
            {message->GetType(), standard->GetData1(), standard->GetData2(), standard->GetData3()});
        if (mOnMessage)
            mOnMessage();
        return mAnswer;
    }
    size_t Count(uint32 type) const
    {
        size_t count = 0;
        for (const tSeen& seen : mSeen)
            count += seen.type == type;
        return count;
    }

    bool mAnswer = true;
    std::function<void()> mOnMessage;
    std::vector<tSeen> mSeen;
};

// A simulator on a test clock, posting to a fake message server 2.
class SimulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A stopwatch reading 0 counts as stopped, so the clock starts later.
        SimulatorClock::sNow = 1000;
        SimulatorClock::sStep = 0;
        cJXTimer::SetTickSource(&SimulatorClock::Read);
        WL::spMS2 = &mServer;
        mSimulator->AddRef();
    }
    void TearDown() override
    {
        mSimulator->Shutdown();
        mSimulator->Release();
        WL::spMS2 = nullptr;
        cJXTimer::SetTickSource(nullptr);
    }

    // Running at that speed, as once the city is initialised.
    void Start(int speed)
    {
        mSimulator->Init();
        mSimulator->SetSimSpeed(speed);
        mSimulator->HiddenResume();
        mServer.mPosted.clear();
    }
    static void Advance(uint64 milliseconds) { SimulatorClock::sNow += milliseconds; }
    // An agent that outlives every simulator of the test.
    cScriptedAgent& NewAgent() { return mAgents.emplace_back(); }
    size_t Posted(uint32 type) const { return mServer.Posted(type).size(); }

    cFakeMessageServer2 mServer;
    std::deque<cScriptedAgent> mAgents;
    cVQMSimulator* mSimulator = new cVQMSimulator();
};
