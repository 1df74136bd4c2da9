#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/tests/Aircraft/AircraftWorld.h"

#include <gtest/gtest.h>

#include <vector>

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
