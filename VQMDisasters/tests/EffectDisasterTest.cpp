/*
 * Tests effect-driven disasters through the real disaster layer, with the surrounding city,
 * simulator and message server faked. The fixture registers the effect manager's class with the
 * framework, so that the layer can create the manager, and each test starts instances through that
 * manager. Effects talk back by messages carrying an instance's number, which the tests send by
 * hand with Send. The checks then follow the posted begin and end messages, the pause and
 * save-block counts, and the places registered with the layer.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "VQMDisasters/cVQMDisasterInstanceEffect.h"
#include "VQMDisasters/cVQMDisasterLayer.h"
#include "VQMDisasters/cVQMDisasterManagerEffect.h"
#include "VQMDisasters/tests/DisasterWorld.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
constexpr uint32 kEffectDisaster = 0x6A7B4397;
constexpr uint32 kMsgEffectBegun = 0xCA1B1E64;
// Posted when the last running effect disaster ends, not for each one: with two running, finishing
// the first posts nothing.
constexpr uint32 kMsgEffectEnded = 0xAA1B2002;

cIHBUnknown* MakeEffectManager()
{
    // Naming one interface settles which cIHBUnknown is handed out, as a class with several
    // interfaces can hold more than one.
    return static_cast<cIVQMDisasterManager*>(new cVQMDisasterManagerEffect);
}

class cEffectManagerDirector : public cJXCOMDllDirector
{
public:
    cEffectManagerDirector() { AddCls(cVQMDisasterManagerEffect::kClassID, &MakeEffectManager); }
    uint32 GetDirectorID() const override { return 0x7D15A57F; }
};

// The real layer with the effect disasters' manager, in a city of 16-metre
// cells.
class EffectDisasterTest : public ::testing::Test
{
protected:
    EffectDisasterTest()
    {
        // The framework has to be up before the layer's Init, and the global is set before it too,
        // so code that looks for the layer during Init finds it.
        mFramework->GetCOMObject()->RealInit();
        mLayer->AddRef();
        WL::spDisasterLayer = mLayer;
        mLayer->Init();
    }
    ~EffectDisasterTest() override
    {
        mLayer->Shutdown();
        WL::spDisasterLayer = nullptr;
        mLayer->Release();
    }

    cIVQMDisasterManagerEffect* Manager()
    {
        cJXAutoRefCount<cIVQMDisasterManagerEffect> manager;
        mLayer->GetDisasterManager(kEffectDisaster)
            ->QueryInterface(cIVQMDisasterManagerEffect::kIID, manager.AsPPVoidParam());
        // The local reference is released on return, so the raw pointer lives only as long as the
        // layer keeps its manager.
        return manager;
    }
    // The default place, 40, 72, lies in cell 2, 4 of the 16 m grid; 77 is the ID that the begin
    // message should carry.
    cVQMDisasterInstanceEffect* Start(cIVQMVisualEffect* effect, float x = 40.0f, float z = 72.0f)
    {
        cQ3DVector3 position;
        position.SetValues(x, 0.0f, z);
        return static_cast<cVQMDisasterInstanceEffect*>(Manager()->StartDisasterEffect(effect, position, 77));
    }
    // Delivers straight to the instance, bypassing the server, so a test can also hand it a
    // message meant for another one. For a position message x and z are cells, not metres.
    void Send(cVQMDisasterInstanceEffect* instance, uint32 type, uint32 number, uint32 x = 0, uint32 z = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(type);
        message->SetData1(number);
        message->SetData2(x);
        message->SetData3(z);
        instance->DoMessage(message);
    }
    size_t Posted(uint32 type) { return mWorld.mServer.Posted(type).size(); }
    uint32 Running() { return mLayer->GetDisasterManager(kEffectDisaster)->GetActiveInstanceCount(); }

    TestFramework mFramework;
    cEffectManagerDirector mDirector;
    // Declared after mDirector, whose address it takes, and so destroyed before it.
    cJoinedDirector mJoined{&mDirector};
    cFakeVisualEffect mEffect{"meteor"};
    cDisasterWorld mWorld;
    cVQMDisasterLayer* mLayer = new cVQMDisasterLayer;
};

TEST_F(EffectDisasterTest, BeginsBeforeItsStartingCellIsRegistered)
{
    cVQMDisasterInstanceEffect* instance = Start(&mEffect);
    ASSERT_NE(instance, nullptr);
    const auto begun = mWorld.mServer.Posted(kMsgEffectBegun);
    ASSERT_EQ(begun.size(), 1u);
    // Both cell fields are still 0 although the disaster starts in cell 2, 4: the message goes out
    // before the cell is registered.
    EXPECT_EQ(begun[0]->GetData2(), 0u);
    EXPECT_EQ(begun[0]->GetData3(), 0u);
    EXPECT_EQ(begun[0]->GetData4(), 77u) << "the ID it was started with";
    EXPECT_EQ(mWorld.mSimulator.mEmergencyPauses, 1);
    EXPECT_EQ(mWorld.mCity.mSaveBlocks, 1);

    int32 x = -1;
    int32 z = -1;
    ASSERT_TRUE(mLayer->GetMostRecentDisasterLocation(instance, &x, &z));
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(2, 4));
    EXPECT_TRUE(mEffect.mStarted);
    // The effect is told which message to send on finishing and which number to put in it; that
    // number is how the instance knows the finish is its own.
    EXPECT_EQ(mEffect.mFinishType, cVQMDisasterInstanceEffect::kMsgFinished);
    EXPECT_EQ(mEffect.mFinishData, instance->GetNumber());
    ASSERT_EQ(mEffect.mVoidParams.size(), 1u);
    EXPECT_EQ(mEffect.mVoidParams[0].first, cVQMDisasterInstanceEffect::kParamOwner);
    // The pointer parameter carries the instance's number, not an address, so it is cast back to
    // an integer and cut to 32 bits for the comparison.
    EXPECT_EQ(uint32(reinterpret_cast<uintptr_t>(mEffect.mVoidParams[0].second[0])), instance->GetNumber())
        << "the effect posts the number back in 32 bits";
}

TEST_F(EffectDisasterTest, AnswersOnlyMessagesNamingItsOwnNumber)
{
    cVQMDisasterInstanceEffect* instance = Start(&mEffect);
    // No effect is needed here; the second instance supplies a different number and keeps the
    // disaster running after the first finishes.
    cVQMDisasterInstanceEffect* other = Start(nullptr);
    ASSERT_NE(instance->GetNumber(), other->GetNumber());

    Send(instance, cVQMDisasterInstanceEffect::kMsgPosition, other->GetNumber(), 9, 9);
    Send(instance, cVQMDisasterInstanceEffect::kMsgPosition, instance->GetNumber(), 5, 6);
    int32 x = 0;
    int32 z = 0;
    ASSERT_TRUE(instance->GetLocation(x, z));
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(5, 6));

    Send(instance, cVQMDisasterInstanceEffect::kMsgFinished, other->GetNumber());
    EXPECT_EQ(Running(), 2u) << "another instance's finish";
    Send(instance, cVQMDisasterInstanceEffect::kMsgFinished, instance->GetNumber());
    EXPECT_EQ(Running(), 1u);
    EXPECT_FALSE(mEffect.mStarted);
    // The effect has already reported its finish, so it is stopped with a hard transition.
    EXPECT_EQ(mEffect.mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
    EXPECT_EQ(Posted(kMsgEffectEnded), 0u) << "the other still runs";

    other->Stop();
    EXPECT_EQ(Posted(kMsgEffectEnded), 1u);
    EXPECT_EQ(mLayer->GetDisasterLocationCount(), 0);
}

TEST_F(EffectDisasterTest, StoppingTwiceEndsTheDisasterOnce)
{
    cVQMDisasterInstanceEffect* instance = Start(&mEffect);
    // The tool's own reference.
    const cJXAutoRefCount<cIVQMDisasterInstanceEffect> held(instance);
    EXPECT_TRUE(held->Stop());
    // The second call still reports success but must not undo the pause and save block again, or
    // the counts below would drop to -1.
    EXPECT_TRUE(held->Stop());
    EXPECT_EQ(Posted(kMsgEffectEnded), 1u);
    EXPECT_EQ(mWorld.mSimulator.mEmergencyPauses, 0);
    EXPECT_EQ(mWorld.mCity.mSaveBlocks, 0);
    EXPECT_EQ(Running(), 0u);
}

TEST_F(EffectDisasterTest, AttractsOnlyARunningDisaster)
{
    float place[3] = {100.0f, 0.0f, 20.0f};
    // With nothing running both calls fail, and the refused attraction must not register a place
    // either.
    EXPECT_FALSE(Manager()->AttractDisasterEffect(place));
    EXPECT_FALSE(Manager()->CancelAttract());
    EXPECT_EQ(mLayer->GetDisasterLocationCount(), 0);

    cVQMDisasterInstanceEffect* instance = Start(&mEffect);
    EXPECT_TRUE(Manager()->AttractDisasterEffect(place));
    // The starting cell and the attracting one are both registered; the newer is 100 / 16 = 6 and
    // 20 / 16 = 1, fractions dropped.
    EXPECT_EQ(mLayer->GetDisasterLocationCount(), 2);
    int32 x = 0;
    int32 z = 0;
    ASSERT_TRUE(mLayer->GetMostRecentDisasterLocation(instance, &x, &z));
    EXPECT_EQ(std::make_pair(x, z), std::make_pair(6, 1));

    EXPECT_TRUE(Manager()->CancelAttract());
    ASSERT_FALSE(mEffect.mFloatParams.empty());
    // Cancelling sends the effect the attract parameter with a single 0.
    EXPECT_EQ(mEffect.mFloatParams.back().first, cVQMDisasterInstanceEffect::kParamAttract);
    EXPECT_EQ(mEffect.mFloatParams.back().second, std::vector<float>{0.0f});
}

TEST_F(EffectDisasterTest, WithoutAnEffectStillBeginsAndEnds)
{
    cVQMDisasterInstanceEffect* instance = Start(nullptr);
    ASSERT_NE(instance, nullptr);
    // Without an effect there is nothing to send the parameter to, so cancelling fails even though
    // the disaster is running.
    EXPECT_FALSE(instance->CancelAttract());
    EXPECT_EQ(Posted(kMsgEffectBegun), 1u);
    instance->Stop();
    EXPECT_EQ(Posted(kMsgEffectEnded), 1u);
}

TEST_F(EffectDisasterTest, TheLayersShutdownStopsTheRunningEffects)
{
    cVQMDisasterInstanceEffect* instance = Start(&mEffect);
    // Keeps the instance alive past the layer's shutdown, so that it can still be asked for its
    // manager.
    const cJXAutoRefCount<cIVQMDisasterInstanceEffect> held(instance);
    Start(nullptr);
    // One instance has an effect and the other none, so the shutdown has to cope with both. The
    // fixture's destructor shuts the layer down a second time.
    mLayer->Shutdown();
    EXPECT_FALSE(mEffect.mStarted);
    EXPECT_EQ(held->GetManager(), nullptr) << "shut down";
}
} // namespace
