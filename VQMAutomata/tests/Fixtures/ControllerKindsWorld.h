#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Controllers/tControllerTime.h"
#include "VQMAutomata/tests/Fixtures/ControllerWorld.h"
#include "VQMAutomata/tests/Managers/AutomataManagerWorld.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"

#include <vector>

// A controller manager that only tells the controller time.
class cClockedControllerManager : public cFakeAutomataControllerManager
{
public:
    void GetControllerTime(tControllerTime& time) override { time = mNow; }

    tControllerTime mNow{12.0f, 0};
};

// The controller world's city with a situation manager that has none, for
// the automata managers to ask.
class cSituationlessCity : public cControllerCity
{
public:
    cIVQMCitySituationManager* GetCitySituationManager() const override { return &mSituations; }

    mutable cUncounted<cNullVQMCitySituationManager> mSituations;
};

// The base manager noting the group of every automaton it is asked for.
class cGroupNotingManager : public cTestAutomataManager
{
public:
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey& key, cIHBMessageTarget2* target,
                                    uint8 priority, const cQ3DVector3* direction) override
    {
        mGroups.push_back(group);
        return cTestAutomataManager::CreateAutomaton(group, position, flags, key, target, priority,
                                                     direction);
    }

    std::vector<uint32> mGroups;
};

// Controllers in the controller world, whose pedestrian manager notes the
// groups it makes and whose controller manager tells the time. Start makes
// one of a kind from its template; the test lets go of it.
class ControllerKindsTest : public AutomataManagerTest
{
protected:
    void SetUp() override
    {
        // The managers start without the city, whose other components are
        // stand-ins they would keep.
        WL::spCity = nullptr;
        AutomataManagerTest::SetUp();
        mPedestrians->AddRef();
        mPedestrians->Init();
        mPedestrians->SetMaxCount(cVQMAutomataManager::kMaxCountLimit);
        mPedestrians->HandleViewChanged();
        WL::spPedestrianManager = mPedestrians;
        mCity.mpAutomataControllerManager = &mControllers;
        WL::spCity = &mCity;
    }
    void TearDown() override
    {
        WL::spPedestrianManager = nullptr;
        mPedestrians->Release();
        AutomataManagerTest::TearDown();
    }

    // A new controller of the kind, on screen and switched on.
    template <class T> cJXAutoRefCount<T> Start(const tControllerTemplate& controllerTemplate)
    {
        cJXAutoRefCount<T> controller(new T);
        controller->SetTemplate(&controllerTemplate);
        controller->Init();
        controller->SetFlag(cIVQMAutomataController::kControllerOnScreen, true);
        return controller;
    }

    cControllerWorld mWorld;
    cSituationlessCity mCity;
    cClockedControllerManager mControllers;
    cGroupNotingManager* mPedestrians = new cGroupNotingManager;
};
