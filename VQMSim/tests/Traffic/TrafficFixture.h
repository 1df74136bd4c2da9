/*
 * Surrounds a traffic simulator with fakes that the fixture owns and that it reaches through the
 * WL globals. SetUp creates the budget simulator and the simulator under test but stops short of
 * Init, so a test can still fill the properties behind Tuning(). Start then offers that exemplar
 * and initialises. TearDown walks back through the steps of SetUp.
 */
#pragma once
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/tests/Traffic/TrafficWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// A traffic simulator in an open city with a treasury and a tuning exemplar
// the test fills before Start.
class TrafficTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        mResources.AddRef();
        cVQMTrafficSimulator::ResetStatics();
        WL::spRM = &mResources;
        WL::spMS2 = &mServer;
        WL::OnCityCreate(&mCity);
        mBudget = new cVQMBudgetSimulator();
        WL::spBudgetSim = mBudget;
        mSimulator = new cTestTrafficSimulator(kSeed);
    }
    void TearDown() override
    {
        // The simulator goes first, while the budget, the city and the globals are still there for
        // its destruction to reach.
        mSimulator = nullptr;
        WL::spBudgetSim = nullptr;
        mBudget = nullptr;
        WL::OnCityDestroy(&mCity);
        WL::spMS2 = nullptr;
        WL::spRM = nullptr;
        cVQMTrafficSimulator::ResetStatics();
        // No later test may reach this fixture's registry.
        mFramework->GetCOMObject()->RealShutdown();
    }

    // Offers the tuning exemplar, then initialises the simulator.
    void Start()
    {
        mResources.mObjects[{cIKZResExemplar::kType, cVQMTrafficSimulator::kTuningGroup,
                             cVQMTrafficSimulator::kTuningInstance}] = &mTuning;
        // A failed assertion returns from Start alone; in a test body the lines after the call
        // still run.
        ASSERT_TRUE(mSimulator->Init());
    }
    cIKZPropertyHolder* Tuning() { return &mTuning.mProperties; }

    // One fixed seed gives the simulator the same start in each test.
    static constexpr uint32 kSeed = 0x5EED;

    TestFramework mFramework;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;
    cTrafficMessageServer mServer;
    cTrafficCity mCity;
    cJXAutoRefCount<cVQMBudgetSimulator> mBudget;
    cJXAutoRefCount<cTestTrafficSimulator> mSimulator;
};
