/*
 * Provides the shared fixture for the manager tests. SetUp starts the framework, installs the view
 * and then starts the manager, and TearDown undoes this in reverse, so the manager is gone before
 * the view and framework it uses. Derived fixtures that override either method must call the base
 * one.
 */
#pragma once
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMAutomata/tests/Fixtures/TestAutomataManager.h"

#include <gtest/gtest.h>

#include <vector>

// A started base manager over the automaton world, a top-down view and a
// class registry that makes registered automata.
class AutomataManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFramework->GetCOMObject()->RealInit();
        WL::spViewUtilities = &mView;
        mManager->AddRef();
        mManager->Init();
        mManager->SetMaxCount(cVQMAutomataManager::kMaxCountLimit);
        // The view is evaluated once here, so tests start from a manager that already knows what
        // is in sight.
        mManager->HandleViewChanged();
    }
    void TearDown() override
    {
        mManager->Release();
        WL::spViewUtilities = nullptr;
        mFramework->GetCOMObject()->RealShutdown();
    }

    // Created at a point in view; the manager holds the only reference.
    cRegisteredAutomaton* Make(uint8 priority, uint32 flags = 0,
                               const cQ3DVector3& at = {100.0f, 0.0f, 100.0f})
    {
        // The cast relies on the registry making cRegisteredAutomaton objects. A refused request
        // comes back as null.
        return static_cast<cRegisteredAutomaton*>(mManager->CreateAutomaton(
            cTestAutomataManager::kGroup, at, flags, {}, nullptr, priority, nullptr));
    }
    std::vector<cRegisteredAutomaton*> MakeMany(int count, uint8 priority, uint32 flags = 0)
    {
        std::vector<cRegisteredAutomaton*> made;
        for (int i = 0; i < count; ++i)
            made.push_back(Make(priority, flags));
        return made;
    }
    void Tick(float milliseconds) { mManager->DoAnimationTick(1, milliseconds); }

    cAutomatonWorld mWorld;
    cTopDownViewUtilities mView;
    TestFramework mFramework;
    cRegisteredAutomatonDirector mDirector;
    cJoinedDirector mJoined{&mDirector};
    // Created without a reference; SetUp takes the one that TearDown gives back.
    cTestAutomataManager* mManager = new cTestAutomataManager;
};
