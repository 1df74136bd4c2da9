/*
 * Drives the effects manager from the outside, through its calls, messages and a script entry, and
 * checks the effects it makes. Descriptions go in by name, and the priority level picks which of
 * them a new effect uses. Bindings and triggers are added between BeginCollection and
 * EndCollection and then lead to effects by key or by message. Other tests follow the clock, the
 * zoom and the shutdown, and one apart from the manager covers the command line switch for packed
 * effects.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXCmdLine.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "KZLua/tests/FakeGameDataRegistry.h"
#include "VQMEffects/Manager/cVQMEffectsManager.h"
#include "VQMEffects/Manager/cVQMEffectsSources.h"
#include "VQMEffects/tests/EffectsManagerFixture.h"
#include "VQMLib/Drawing/cVQMViewState.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using tProperty = cIVQMRenderProperties;

// Flat ground at a height, 64 by 32 cells of 16 metres.
class cCityGround : public cNullTRNTerrain
{
public:
    uint32 CellCountX() override { return 64; }
    uint32 CellCountZ() override { return 32; }
    float GetAltitude(float, float) const override { return 250.0f; }
    bool QueryInterface(uint32, void**) override { return false; }
    // The count is a fixed answer, since the ground is a local of the test and its scope decides
    // when it ends.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
};

cVQMEffectDescription Described(uint32 priority, uint32 flags = 0)
{
    cVQMEffectDescription description;
    description.mPriority = priority;
    description.mFlags = flags;
    return description;
}

using EffectsManager = cEffectsManagerFixture;
} // namespace

TEST(EffectsSources, PackedUnlessTheSwitchSaysOff)
{
    struct Case
    {
        const char* commandLine;
        bool packed;
    };
    // Packing is the default, and of these values just off, in either case, disables it. An
    // unknown value, a switch without a value and a missing switch leave it on, as does a null
    // command line.
    const Case cases[] = {
        {"game", true},
        {"game -packedeffects:OFF", false},
        {"game -packedeffects:off", false},
        {"game -packedeffects:no", true},
        {"game -packedeffects:on", true},
        {"game -packedeffects", true},
    };
    for (const Case& c : cases)
    {
        const cJXCmdLine line(c.commandLine);
        EXPECT_EQ(cVQMEffectsSources::PackedEffectsEnabled(&line), c.packed) << c.commandLine;
    }
    EXPECT_TRUE(cVQMEffectsSources::PackedEffectsEnabled(nullptr));
}

TEST_F(EffectsManager, AnswersItsFacesAndLivesThroughRelease)
{
    void* face = nullptr;
    for (const uint32 iid :
         {1u, cIVQMEffectsManager::kIID, cIHBMessageTarget2::kIID, cIVQMEffectsCollection::kIID})
        EXPECT_TRUE(mManager->QueryInterface(iid, &face)) << std::hex << iid;
    EXPECT_FALSE(mManager->QueryInterface(0x0A5EAA1A, &face)) << "no effect maps yet";
    // Both calls answer 1, so Release does not end the manager; the fixture does that with
    // FinalRelease.
    EXPECT_EQ(mManager->Release(), 1u);
    EXPECT_EQ(mManager->Release(), 1u);
    EXPECT_EQ(mManager->GetEffectMaps(), nullptr);
}

TEST_F(EffectsManager, MakesTheHighestPriorityNotAboveItsLevel)
{
    mManager->AddEffectDescription("glow", Described(2, cVQMEffectDescription::kHardStop));
    mManager->AddEffectDescription("Glow", Described(4, cVQMEffectDescription::kNoAutoStop));

    // Level 3 admits priority 2 but not 4, so slot 0 is used. Level 5 admits both and takes the
    // higher, slot 1.
    SetPriorityLevel(3);
    auto effect = Made("GLOW");
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->DescriptionIndex(), 0);
    EXPECT_TRUE(effect->CheckEffectFlag(cIVQMVisualEffect::kFlagBitHardStop));
    EXPECT_EQ(effect->Name(), "glow");

    SetPriorityLevel(5);
    EXPECT_EQ(Made("glow")->DescriptionIndex(), 1);

    // Known, but nothing at this level: an empty effect.
    SetPriorityLevel(1);
    auto empty = Made("glow");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->DescriptionIndex(), cVQMVisualEffect::kNoDescription);
    EXPECT_TRUE(empty->Components().empty());

    // An unknown name fails outright, unlike a known name whose priorities are all above the
    // level, so a caller can tell the two apart.
    EXPECT_FALSE(Made("dim"));
    EXPECT_FALSE(Made(""));
    EXPECT_FALSE(mManager->CreateVisualEffect("glow", nullptr));
    EXPECT_TRUE(mManager->HasVisualEffect("GlOw"));
    EXPECT_FALSE(mManager->HasVisualEffect("dim"));
    EXPECT_FALSE(mManager->HasVisualEffect(nullptr));
}

TEST_F(EffectsManager, BindsResourceKeysAtTheEndOfALoad)
{
    mManager->BeginCollection();
    mManager->AddEffectDescription("spark", Described(1));
    mManager->AddEffectBinding("Spark", 7, 8);
    mManager->AddEffectBinding("spark", 7, 9);
    // The key bindings are ready once the load ends. Both keys, 7 with 8 and 7 with 9, lead to the
    // one spark.
    mManager->EndCollection();
    ASSERT_EQ(mManager->KeyBindings().size(), 2u);

    cIVQMVisualEffect* made = nullptr;
    ASSERT_TRUE(mManager->CreateVisualEffect(7, 8, &made));
    auto* effect = static_cast<cVQMVisualEffect*>(made);
    EXPECT_EQ(effect->DescriptionIndex(), 0);
    EXPECT_EQ(effect->Key().mInstance, 8u);
    // An effect made by key carries that key and no name.
    EXPECT_TRUE(effect->Name().empty());
    made->Release();
    EXPECT_FALSE(mManager->CreateVisualEffect(7, 10, &made));

    // A new load binds anew.
    mManager->BeginCollection();
    mManager->EndCollection();
    EXPECT_TRUE(mManager->KeyBindings().empty());
}

TEST_F(EffectsManager, AnimationTimeFollowsTheDilationAndTheScreenEventsTimeDoesNot)
{
    // Half of 33333 is 16666.5, and the fraction is dropped.
    EXPECT_EQ(cVQMEffectsManager::DilatedMicroseconds(33333, 0.5f), 16666u);
    EXPECT_EQ(cVQMEffectsManager::DilatedMicroseconds(33333, 1.0f), 33333u);
    EXPECT_EQ(cVQMEffectsManager::DilatedMicroseconds(1000, 0.0f), 0u);

    cFakeSimulator simulator;
    simulator.mAnimationTimeDilation = 0.5f;
    WL::spSimulator = &simulator;
    Deliver(cVQMEffectsManager::kMsgAnimationTick, 33333);
    EXPECT_EQ(mManager->TickMicroseconds(), 16666u);
    Deliver(cVQMEffectsManager::kMsgAnimationTick, 2);
    EXPECT_EQ(mManager->TickMicroseconds(), 16667u);
    EXPECT_FLOAT_EQ(mManager->TickSeconds(), 0.016667f);

    // A paused town's particles stand still; its flash and tint go on.
    simulator.mAnimationTimeDilation = 0.0f;
    Deliver(cVQMEffectsManager::kMsgAnimationTick, 1000);
    EXPECT_EQ(mManager->TickMicroseconds(), 16667u);
    // Screen time adds up the raw ticks, 33333 + 2 + 1000 = 34335. Animation time stays at 16666 +
    // 1 = 16667 because the last tick was scaled by 0.
    EXPECT_EQ(mManager->ScreenTickMicroseconds(), 34335u);
}

TEST_F(EffectsManager, ZoomSetsTheLevelOfDetailAndTheCameraValue)
{
    struct Case
    {
        int32 zoom, offset, lod;
    };
    // The level is zoom less offset plus 1, and at least 1: zoom 4 with offset 2 gives 3, while
    // zoom 1 with offset 3 would give -1 and is raised to 1.
    for (const Case& c : {Case{0, 0, 1}, Case{2, 0, 3}, Case{4, 0, 5}, Case{4, 2, 3}, Case{1, 3, 1}})
        EXPECT_EQ(cVQMEffectsManager::LODForZoom(c.zoom, c.offset), c.lod) << c.zoom << " " << c.offset;

    mManager->EndCollection();
    cVQMViewState before{0, 0}, after{2, 0};
    // The second state is the one after the change, and its zoom of 2 becomes current. The last
    // check below still relies on it, as no further zoom message is sent.
    Deliver(cVQMEffectsManager::kMsgViewZoomedOrRotated, 0, &before, &after);
    EXPECT_EQ(mManager->Zoom(), 2);
    EXPECT_EQ(mManager->LOD(), 3);
    EXPECT_FLOAT_EQ(mManager->GlobalParams().mCameraValue, 625.0f);

    // An empty list of zoom values answers as the default list.
    cVQMCameraParams camera;
    camera.mZoomValues.clear();
    mManager->SetCameraParams(camera);
    mManager->EndCollection();
    EXPECT_FLOAT_EQ(mManager->GlobalParams().mCameraValue, 625.0f);
}

TEST_F(EffectsManager, ATriggerStartsItsEffectAboveTheCityCentre)
{
    cCityGround ground;
    WL::spTerrainMap = &ground;
    WL::spEffectsManager = mManager;
    ASSERT_TRUE(mManager->Init());
    mManager->BeginCollection();
    mManager->AddEffectDescription("fireworks", Described(1));
    mManager->AddMessageTrigger({0x5EED0001, cJXString("Fireworks")});
    mManager->EndCollection();

    // The message type equals the trigger's number, which is enough to start the effect named
    // there; the test makes none itself.
    Deliver(0x5EED0001);
    ASSERT_EQ(mManager->ActiveEffects().size(), 1u);
    const cVQMVisualEffect& effect = *mManager->ActiveEffects().front();
    EXPECT_TRUE(effect.IsStarted());
    cQ3DTransform source;
    effect.GetSourceTransform(source);
    // The centre is half the ground's extent: 64 cells of 16 metres give 1024 and so x 512, and 32
    // cells give z 256. The height is the ground's 250 plus 4.
    EXPECT_FLOAT_EQ(source.translation.x, 512.0f);
    EXPECT_FLOAT_EQ(source.translation.y, 254.0f);
    EXPECT_FLOAT_EQ(source.translation.z, 256.0f);
}

TEST_F(EffectsManager, ShutdownEmptiesTheCollectionAndEndsTheEffects)
{
    ASSERT_TRUE(mManager->Init());
    mManager->AddEffectDescription("smoke", Described(1));
    // The test's own reference keeps the effect alive past Shutdown, which has to stop it and
    // leave later Start calls without result.
    auto effect = Made("smoke");
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_TRUE(mManager->Shutdown());
    EXPECT_FALSE(effect->IsStarted());
    EXPECT_FALSE(mManager->HasVisualEffect("smoke"));
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_FALSE(effect->IsStarted()) << "an effect outliving its manager does nothing";
}

TEST_F(EffectsManager, CreateEffectCallNeedsANameAndAFinitePoint)
{
    cFakeGameDataRegistry registry;
    int datum = 0;
    // The script call is handed the datum's address, its parameters and the registry but no
    // manager, so it has to reach the manager through this entry.
    registry.AddChildEntry(&datum, "create_effect", &cVQMEffectsScriptNode::CreateEffect,
                           registry.GetRootNodeEntry(), cIVQMGameDataRegistry::kEntryFlagCall,
                           static_cast<cIVQMEffectsManager*>(mManager));
    mManager->AddEffectDescription("puff", Described(1));

    struct Case
    {
        const char* name;
        float x;
        bool made;
    };
    const Case cases[] = {
        {"puff", 10.0f, true},
        {"gone", 10.0f, false},
        {"puff", std::numeric_limits<float>::quiet_NaN(), false},
        {"puff", std::numeric_limits<float>::infinity(), false},
    };
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cHBCommandParameterSet> in(new cHBCommandParameterSet);
        cJXAutoRefCount<cHBCommandParameterSet> out(new cHBCommandParameterSet);
        cJXVariant name;
        name.SetValString(cJXString(c.name));
        in->AppendParameter(name);
        // Order matters: the name goes in first, then x, y and z.
        for (const float value : {c.x, 2.0f, 3.0f})
            in->AppendParameter(cJXVariant(value));
        // The call returns true even when nothing was made; the result parameter tells whether
        // there is an effect.
        EXPECT_TRUE(cVQMEffectsScriptNode::CreateEffect(&datum, in, out, &registry));
        cIHBVariant* result = out->GetParameter(cVQMEffectsScriptNode::kResultParameter);
        ASSERT_NE(result, nullptr) << c.name;
        EXPECT_EQ(result->GetValBool(), c.made) << c.name << " at " << c.x;
    }
    // Just the first case makes an effect, so the front one is puff at x 10.
    ASSERT_FALSE(mManager->ActiveEffects().empty());
    cQ3DTransform source;
    mManager->ActiveEffects().front()->GetSourceTransform(source);
    EXPECT_FLOAT_EQ(source.translation.x, 10.0f);
    EXPECT_TRUE(mManager->ActiveEffects().front()->IsStarted());
}
