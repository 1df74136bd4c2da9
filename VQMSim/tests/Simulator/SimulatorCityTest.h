#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Saving/SaveTest.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/tests/Simulator/OwnedSimulator.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"
#include "VQMSim/tests/Simulator/SavedTestGrid.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A city of mCells a side with one simulator of the test's class. The message
// server, the history warehouse and the resource manager, which serves the
// simulator's tuning exemplar, are published through the global accessors
// while the city is entered, with the services the test adds in EnterServices;
// a class registry makes grids that save themselves.
template <class tSimulator, class tCity = cSizedCity>
class SimulatorCityTest : public SaveTest, public cOwnedSimulator<tSimulator>
{
protected:
    using cOwnedSimulator<tSimulator>::NewSimulator;
    using cOwnedSimulator<tSimulator>::Drop;

    void SetUp() override
    {
        SaveTest::SetUp();
        MakeCity();
        Enter();
        mResources.AddRef();
        mResources
            .mObjects[{tSimulator::kTuningType, tSimulator::kTuningGroup, tSimulator::kTuningInstance}] =
            &mTuning;
        WL::spRM = &mResources;
        mSimulator = NewSimulator();
    }
    void TearDown() override
    {
        Drop(mSimulator);
        mServer.mPosted.clear();
        Leave();
        mCity.reset();
        SaveTest::TearDown();
    }
    // The services of the test's own simulator, each published with Publish.
    virtual void EnterServices() = 0;
    void Enter()
    {
        WL::spMS2 = &mServer;
        WL::spHistoryWarehouse = &mHistory;
        mWithdrawals.clear();
        EnterServices();
    }
    void Leave()
    {
        WL::spRM = nullptr;
        for (auto withdraw = mWithdrawals.rbegin(); withdraw != mWithdrawals.rend(); ++withdraw)
            (*withdraw)();
        mWithdrawals.clear();
        WL::spHistoryWarehouse = nullptr;
        WL::spMS2 = nullptr;
    }
    // Sets each global accessor to its service until the city is left.
    template <class tGlobal, class tService, class... tMore>
    void Publish(tGlobal*& global, tService* service, tMore&&... more)
    {
        global = service;
        mWithdrawals.push_back([&global] { global = nullptr; });
        if constexpr (sizeof...(more) > 0)
            Publish(std::forward<tMore>(more)...);
    }
    // The old city goes before the new one takes its place.
    void MakeCity()
    {
        mCity.reset();
        mCity = std::make_unique<tCity>(mCells, mCells);
    }
    void Start() { ASSERT_TRUE(mSimulator->Init()); }

    int32 mCells = 32;
    std::unique_ptr<tCity> mCity;
    cScopedSavedTestGrids mGrids;
    cFakeMessageServer2 mServer;
    cRecordingHistory mHistory;
    cRecordingResourceManager mResources;
    cFakeExemplar mTuning;
    tSimulator* mSimulator = nullptr;

private:
    std::vector<std::function<void()>> mWithdrawals;
};
