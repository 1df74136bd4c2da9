/*
 * Runs a cVQMVisualEffect against recording components, an owner that counts start and stop
 * events, and a fake message server published through WL::spMS2. Effect() builds an effect from
 * description flags, adds the components and sets the finish message; the tests then start, stop,
 * move or parametrize it and read what the fakes recorded. A soft stop only begins the end:
 * CheckIfStopped has to be called afterwards to find the components finished and close the effect.
 */
#include "VQMEffects/Manager/cVQMVisualEffect.h"
#include "VQMEffects/tests/EffectFakes.h"
#include "VQMEffects/tests/TranslatedTo.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr uint32 kFinished = 0x7E57F1D0;
constexpr uint32 kStarted = 0x7E57517A;

class VisualEffect : public ::testing::Test
{
protected:
    void SetUp() override { WL::spMS2 = &mServer; }
    void TearDown() override
    {
        // Posted start messages hold their effects, which hold components.
        mServer.mPosted.clear();
        WL::spMS2 = nullptr;
        // A test points this at a view on its own stack, so it must not outlive that test.
        WL::spViewUtilities = nullptr;
    }

    // An effect of the description's options with the components added as
    // made from the description, the first waited for, the others not.
    cJXAutoRefCount<cVQMVisualEffect> Effect(uint32 flags, std::vector<cRecordingComponent*> components = {})
    {
        cJXAutoRefCount<cVQMVisualEffect> effect(new cVQMVisualEffect(&mOwner));
        cVQMEffectDescription description;
        description.mFlags = flags;
        // The 1 is the message's first data value, which the start test reads back.
        description.mStartMessage = {kStarted, 1, 2};
        effect->SetDescription(description);
        effect->SetDescriptionIndex(0);
        for (size_t i = 0; i < components.size(); ++i)
            effect->AddComponent(components[i], cQ3DTransform(), int32(i),
                                 i == 0 ? 0 : cVQMVisualEffect::cComponentRec::kIgnoreLength);
        effect->SetFinishNotifyMessage(kFinished, 77);
        return effect;
    }

    // Declared first and therefore destroyed last, after the components. That is why TearDown has
    // to empty the posted messages itself.
    cFakeMessageServer2 mServer;
    cCountingOwner mOwner;
    cRecordingComponent mFirst, mSecond;
};

// Transforms are compared by where they take a point, so a test need not know how the effect
// splits them into parts.
cQ3DVector3 Mapped(const cQ3DTransform& transform, const cQ3DVector3& point)
{
    cQ3DVector3 out;
    transform.TransformPoints(&point, &out, 1);
    return out;
}

void ExpectNear(const cQ3DVector3& a, const cQ3DVector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(VisualEffect, AnswersBothFacesAndCountsReferences)
{
    auto effect = Effect(0);
    void* face = nullptr;
    for (const uint32 iid : {1u, cIVQMVisualEffect::kIID})
    {
        ASSERT_TRUE(effect->QueryInterface(iid, &face));
        // The two faces are separate bases of one object and may have different addresses, so each
        // is compared with a cast to its own type. Every successful query adds a reference, which
        // the Release after it gives back; the count of one at the end depends on it.
        EXPECT_EQ(face, static_cast<cIVQMVisualEffect*>(effect));
        effect->Release();
    }
    ASSERT_TRUE(effect->QueryInterface(cIVQMComponentEffect::kIID, &face));
    EXPECT_EQ(face, static_cast<cIVQMComponentEffect*>(effect));
    effect->Release();
    EXPECT_FALSE(effect->QueryInterface(0x12345678, &face));
    EXPECT_EQ(effect->RefCount(), 1u);
}

TEST_F(VisualEffect, StartReachesComponentsEventsAndTheStartMessage)
{
    auto effect = Effect(0, {&mFirst});
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_TRUE(effect->IsStarted());
    EXPECT_EQ(mFirst.mTransitions,
              std::vector<cIVQMVisualEffect::tTransitionType>{cIVQMVisualEffect::kTransitionSoft});
    EXPECT_EQ(mOwner.mStarts, 1);
    ASSERT_EQ(mServer.Posted(kStarted).size(), 1u);
    EXPECT_EQ(mServer.Posted(kStarted)[0]->GetData1(), 1u);

    // A silent start leaves the events alone.
    effect->Start(cIVQMVisualEffect::kTransitionSilent);
    EXPECT_EQ(mOwner.mStarts, 1);
    effect->Stop(cIVQMVisualEffect::kTransitionSilent);
    EXPECT_EQ(mOwner.mStops, 0);
    EXPECT_FALSE(effect->IsStarted());
}

TEST_F(VisualEffect, SoftStopWithHardStopEndsAtOnce)
{
    // The flag turns the soft stop into a hard one, so the component is told hard and the effect
    // is over without any call to CheckIfStopped.
    auto effect = Effect(cVQMEffectDescription::kHardStop, {&mFirst});
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->Stop(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_FALSE(effect->IsStarted());
    EXPECT_FALSE(effect->IsStopping());
    EXPECT_EQ(mFirst.mTransitions.back(), cIVQMVisualEffect::kTransitionHard);
}

TEST_F(VisualEffect, SoftStopRunsUntilTheWaitedForComponentsFinish)
{
    auto effect = Effect(0, {&mFirst, &mSecond});
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->Stop(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_TRUE(effect->IsStarted());
    EXPECT_TRUE(effect->IsStopping());
    EXPECT_FALSE(effect->CheckIfStopped());

    // The second component does not count.
    mFirst.Finish();
    // Still running, yet the effect ends: it was added with kIgnoreLength, while the first was
    // added with length 0.
    EXPECT_TRUE(mSecond.IsStarted());
    EXPECT_TRUE(effect->CheckIfStopped());
    EXPECT_FALSE(effect->IsStarted());
    EXPECT_FALSE(effect->IsStopping());
    ASSERT_EQ(mServer.Posted(kFinished).size(), 1u);
    EXPECT_EQ(mServer.Posted(kFinished)[0]->GetData1(), 77u);
    // Asked again it still answers true, but the finish message is not posted a second time.
    EXPECT_TRUE(effect->CheckIfStopped());
    EXPECT_EQ(mServer.Posted(kFinished).size(), 1u);
    // Once at the soft stop, once when it ended.
    EXPECT_EQ(mOwner.mStops, 2);
}

TEST_F(VisualEffect, NoAutoStopEndsOnlyWithAHardStop)
{
    auto effect = Effect(cVQMEffectDescription::kNoAutoStop, {&mFirst});
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->Stop(cIVQMVisualEffect::kTransitionSoft);
    mFirst.Finish();
    // The only component waited for has finished after a soft stop, and with this flag that is
    // still not enough.
    EXPECT_FALSE(effect->CheckIfStopped());
    EXPECT_TRUE(effect->IsStarted());
    effect->Stop(cIVQMVisualEffect::kTransitionHard);
    EXPECT_TRUE(effect->CheckIfStopped());
    // An effect cut off by the hard stop posts no finish message, even though CheckIfStopped
    // answers true.
    EXPECT_TRUE(mServer.Posted(kFinished).empty());
}

TEST_F(VisualEffect, AnEffectWithoutDescriptionCountsAsFinished)
{
    cJXAutoRefCount<cVQMVisualEffect> effect(new cVQMVisualEffect(&mOwner));
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_TRUE(effect->IsStarted());
    EXPECT_EQ(mOwner.mStarts, 0);
    // True although Stop was never called: without a description there is nothing to wait for. The
    // owner hears of no start either.
    EXPECT_TRUE(effect->CheckIfStopped());

    // After Shutdown nothing starts any more.
    effect->Shutdown();
    // Stopped first so that the check below speaks of the second Start alone and not of the one
    // before Shutdown.
    effect->Stop(cIVQMVisualEffect::kTransitionHard);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    EXPECT_FALSE(effect->IsStarted());
}

TEST_F(VisualEffect, FloatParametersAreStoredByTypeAndCount)
{
    auto effect = Effect(0, {&mFirst});
    const float three[3] = {1, 2, 3};
    const float four[4] = {9, 9, 9, 9};
    EXPECT_TRUE(effect->SetFloatParams(5, three, 3));
    // Type 5 goes with three values, so four are refused. The other two calls fail as well, for
    // type 19 and for a count of zero, and none of the three reaches a component.
    EXPECT_FALSE(effect->SetFloatParams(5, four, 4));
    EXPECT_FALSE(effect->SetFloatParams(19, three, 1));
    EXPECT_FALSE(effect->SetFloatParams(0, three, 0));
    ASSERT_EQ(mFirst.mFloats.size(), 1u);

    // A component added later gets what was stored.
    effect->AddComponent(&mSecond, cQ3DTransform(), 1, 0);
    // Hands the stored parameters to the components again; adding the component does not do it by
    // itself in this test.
    effect->ApplyParams();
    ASSERT_EQ(mSecond.mFloats.size(), 1u);
    EXPECT_EQ(mSecond.mFloats[0].type, 5u);
    EXPECT_EQ(mSecond.mFloats[0].values, (std::vector<float>{1, 2, 3}));

    // Vectors are floats three at a time; no component that takes them
    // makes the call false.
    mFirst.mbTakesParams = mSecond.mbTakesParams = false;
    const cQ3DVector3 point{4, 5, 6};
    EXPECT_FALSE(effect->SetVectorParams(10, &point, 1));
    // The component was still given the values; only its refusal made the answer false.
    EXPECT_EQ(mSecond.mFloats.back().values, (std::vector<float>{4, 5, 6}));
}

TEST_F(VisualEffect, NoPropagateRefusesEveryParameter)
{
    auto effect = Effect(cVQMEffectDescription::kNoPropagate, {&mFirst});
    const float value = 1.0f;
    void* pointer = nullptr;
    EXPECT_FALSE(effect->SetFloatParams(0, &value, 1));
    EXPECT_FALSE(effect->SetVoidParams(6, &pointer, 1));
    // Here the components are never asked, unlike a call that is false because none of them took
    // the values.
    EXPECT_TRUE(mFirst.mFloats.empty());
    EXPECT_TRUE(mFirst.mVoidTypes.empty());
}

TEST_F(VisualEffect, ViewRelativeTurnsWithTheViewAboutTheSource)
{
    cNullVQMViewUtilities view;
    // Shows as a half turn about the vertical axis through the source. With p at {100, 5, 40}, the
    // point {110, 5, 40} lands on {90, 5, 40}, p itself stays put and heights do not change.
    view.mRotation = 2;
    WL::spViewUtilities = &view;
    auto effect = Effect(cVQMEffectDescription::kViewRelative, {&mFirst});
    const cQ3DVector3 p{100, 5, 40};
    effect->SetSourceTransform(TranslatedTo(p));

    ExpectNear(Mapped(mFirst.mEffect, p), p);
    ExpectNear(Mapped(mFirst.mEffect, p + cQ3DVector3{10, 0, 0}), p - cQ3DVector3{10, 0, 0});
    ExpectNear(Mapped(mFirst.mEffect, p + cQ3DVector3{0, 3, 0}), p + cQ3DVector3{0, 3, 0});
}

TEST_F(VisualEffect, RigidFoldsTheSourceIntoTheEffectTransform)
{
    auto effect = Effect(cVQMEffectDescription::kRigid, {&mFirst});
    effect->SetEffectTransform(TranslatedTo({1, 0, 0}));
    effect->SetSourceTransform(TranslatedTo({0, 0, 2}));
    // The origin goes to {1, 0, 2}, the effect's 1 in x plus the source's 2 in z. The component's
    // own source must then be zero, or the offset of 2 would count twice.
    ExpectNear(Mapped(mFirst.mEffect, {0, 0, 0}), {1, 0, 2});
    ExpectNear(mFirst.mSource.translation, {0, 0, 0});

    // Without the flag the source reaches the component as it is, apart from the effect transform.
    auto loose = Effect(0, {&mSecond});
    loose->SetSourceTransform(TranslatedTo({0, 0, 2}));
    ExpectNear(mSecond.mSource.translation, {0, 0, 2});
}

TEST_F(VisualEffect, IgnoreOrientationDropsTheRotations)
{
    auto effect = Effect(cVQMEffectDescription::kIgnoreOrientation);
    cQ3DTransform turned = TranslatedTo({3, 4, 5});
    turned.Rotate({0, 1, 0}, float(M_PI / 2));
    turned.scale = 2.0f;
    // scale is assigned directly, so its bit has to be set by hand for the part to count.
    turned.partMask |= cQ3DTransform::kScale;
    effect->SetSourceTransform(turned);
    cQ3DTransform read;
    effect->GetSourceTransform(read);
    // Both the mask bit and the matrix are checked, so a reader that looks at only one of them
    // sees no rotation either. Translation and scale must come through unchanged.
    EXPECT_FALSE(read.partMask & cQ3DTransform::kRotation);
    EXPECT_TRUE(read.rotation == cQ3DMatrix3::Identity());
    ExpectNear(read.translation, {3, 4, 5});
    EXPECT_EQ(read.scale, 2.0f);
}

TEST_F(VisualEffect, SetModelFromOccupantWithoutModelsChangesNothing)
{
    auto effect = Effect(cVQMEffectDescription::kViewRelative, {&mFirst});
    effect->SetSourceTransform(TranslatedTo({7, 8, 9}));
    cFilterTestOccupant occupant;
    EXPECT_FALSE(effect->SetModelFromOccupant(&occupant));
    EXPECT_FALSE(effect->SetModelFromOccupant(nullptr));
    cQ3DTransform source;
    effect->GetSourceTransform(source);
    ExpectNear(source.translation, {7, 8, 9});
    // The failed calls leave the effect view-relative as described, with its source where it was,
    // and pass nothing on to the component.
    EXPECT_TRUE(effect->CheckEffectFlag(cIVQMVisualEffect::kFlagBitViewRelative));
    EXPECT_TRUE(mFirst.mVoidTypes.empty());
}

TEST_F(VisualEffect, FlagsAreAskedByBitNumber)
{
    // The description holds masks while CheckEffectFlag takes bit numbers, so the two sets of
    // constants must not be mixed.
    auto effect = Effect(cVQMEffectDescription::kManualRestart | cVQMEffectDescription::kNoAutoStop);
    EXPECT_TRUE(effect->CheckEffectFlag(cIVQMVisualEffect::kFlagBitManualRestart));
    EXPECT_TRUE(effect->CheckEffectFlag(cIVQMVisualEffect::kFlagBitNoAutoStop));
    EXPECT_FALSE(effect->CheckEffectFlag(cIVQMVisualEffect::kFlagBitHardStop));
    // From 32 on, shifting a 32-bit value by the bit number is undefined in C++, so such numbers
    // need an answer of false without a shift.
    for (const uint32 bit : {9u, 31u, 32u, 40u, 0xFFFFFFFFu})
        EXPECT_FALSE(effect->CheckEffectFlag(bit)) << bit;
}

TEST_F(VisualEffect, AddedComponentsArePlacedAndTicked)
{
    auto effect = Effect(0);
    effect->SetSourceTransform(TranslatedTo({1, 2, 3}));
    cQ3DTransform offset = TranslatedTo({0, 10, 0});
    EXPECT_TRUE(effect->AddComponentEffect(&mFirst, &offset));
    // The offset is added to the source that was set before the component came: {1, 2, 3} and {0,
    // 10, 0} give {1, 12, 3}.
    ExpectNear(mFirst.mSource.translation, {1, 12, 3});
    EXPECT_FALSE(mFirst.IsStarted());
    // Marks a component that comes from no description record; those added in Effect() carry their
    // index from 0 up.
    EXPECT_EQ(effect->Components().back().mRecordIndex, -1);
    effect->Start(cIVQMVisualEffect::kTransitionSoft);
    effect->ApplyEffect(0.25f);
    EXPECT_FLOAT_EQ(mFirst.mSeconds, 0.25f);
}
