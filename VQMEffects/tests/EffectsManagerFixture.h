/*
 * Gives each test a fresh effects manager and fake render properties behind the global accessors,
 * and drives the manager through messages passed straight to DoMessage.
 */
#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"

#include <gtest/gtest.h>

// An effects manager that was never initialised, over fake render
// properties, with the messages a test delivers to it.
class cEffectsManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mProperties.SetIntValue(cIVQMRenderProperties::kEffectPriorityLevel,
                                cVQMEffectsManager::kDefaultPriorityLevel);
        WL::spRenderProperties = &mProperties;
    }
    void TearDown() override
    {
        // The simulator and terrain a test installs are its own locals and have ended by now, so
        // the pointers are cleared before FinalRelease can run code that reads them.
        WL::spRenderProperties = nullptr;
        WL::spSimulator = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spEffectsManager = nullptr;
        mManager->FinalRelease();
    }

    void SetPriorityLevel(int level)
    {
        mProperties.SetIntValue(cIVQMRenderProperties::kEffectPriorityLevel, level);
        Deliver(cVQMEffectsManager::kMsgRenderPropertiesChanged);
    }
    void Deliver(uint32 type, uint64 data2 = 0, void* first = nullptr, void* second = nullptr)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        // The pointers share the data words.
        message->SetData2(data2);
        // Setting null pointers would wipe the data2 written above, which the tick messages rely
        // on.
        if (first || second)
        {
            message->SetVoid1(first);
            message->SetVoid2(second);
        }
        mManager->DoMessage(message);
    }
    cJXAutoRefCount<cVQMVisualEffect> Made(const char* name)
    {
        cIVQMVisualEffect* made = nullptr;
        if (!mManager->CreateVisualEffect(name, &made))
            return nullptr;
        // The smart pointer takes its own reference before the one from CreateVisualEffect is
        // given back; the other order could destroy the effect first.
        cJXAutoRefCount<cVQMVisualEffect> effect(static_cast<cVQMVisualEffect*>(made));
        made->Release();
        return effect;
    }

    cFakeRenderProperties mProperties;
    cVQMEffectsManager* mManager = new cVQMEffectsManager;
};
