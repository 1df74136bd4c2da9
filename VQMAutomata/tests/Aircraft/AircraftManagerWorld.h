#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/tests/Aircraft/AircraftWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The autopilot and the flight model of an aircraft for the seconds, in
// 0.1 s steps, asking after each whether to stop.
template <class tAircraft>
void FlyByAutopilot(tAircraft& aircraft, float seconds, const std::function<bool()>& done = {})
{
    for (float t = 0.0f; t < seconds; t += 0.1f)
    {
        aircraft.AI_PursueGoal(0.1f);
        aircraft.UpdatePhysics(0.1f);
        if (done && done())
            return;
    }
}

// A started aircraft manager in the aircraft world, making aircraft through
// the automata module's director.
class AircraftManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        mManager->AddRef();
        mManager->Init();
    }
    void TearDown() override
    {
        mManager->Shutdown();
        mManager->Release();
        mHosts.clear();
        mFramework->GetCOMObject()->RealShutdown();
    }

    cHostingOccupant& Occupant(const cQ3DVector3& at, bool prop = false)
    {
        return *mHosts.emplace_back(new cHostingOccupant(at, prop));
    }
    // Every aircraft the manager lists, in list order.
    std::vector<cIVQMAutomaton*> Listed() const
    {
        return {mManager->GetAutomata().begin(), mManager->GetAutomata().end()};
    }

    cAircraftWorld mWorld;
    TestFramework mFramework;
    cJoinedDirector mJoined{VQMAutomataGetCOMDirector()};
    cTestAircraftManager* mManager = new cTestAircraftManager;
    std::vector<cJXAutoRefCount<cHostingOccupant>> mHosts;
};
