/*
 * Checks a prop that shows a visual effect chosen by its state. Effect names or IDs come from the
 * exemplar, from the prop's own properties or from SetEffectType, and a fake effects manager
 * records what is made, started and stopped. Init makes the effect of the current state, SetState
 * swaps it, and the shown flag starts or stops it. Further tests cover the effect's transform and
 * what goes into a saved record.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Occupants/cVQMPropOccupantVisualEffect.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/PropDecalWorld.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace
{
using EffectProp = cVQMPropOccupantVisualEffect;
using Transition = cIVQMVisualEffect::tTransitionType;
using Transitions = std::vector<Transition>;

class VisualEffectProp : public PropDecalWorld
{
protected:
    // A prop whose exemplar names the effects of the states given, in order;
    // an empty name leaves that state's property out.
    cJXAutoRefCount<EffectProp> MakeProp(std::vector<std::string> names)
    {
        cFakeExemplar& exemplar = mExemplars.emplace_back();
        for (uint32 state = 0; state < names.size(); ++state)
            if (!names[state].empty())
                cKZPropertyHelp::SetPropertyValue(&exemplar.mProperties,
                                                  EffectProp::kFirstStateEffectNameProperty + state,
                                                  cJXString(names[state].c_str()));
        cJXAutoRefCount<EffectProp> prop(new EffectProp);
        prop->SetDefaultExemplar(&exemplar);
        return prop;
    }

    std::vector<std::string> Made() const
    {
        std::vector<std::string> names;
        for (const auto& effect : mEffects.mMade)
            names.push_back(effect->mName);
        return names;
    }

    std::vector<uint8> Saved(EffectProp& prop)
    {
        cJXMemOStream out;
        EXPECT_TRUE(prop.Write(out));
        return out.GetBytes();
    }

    // The props are given pointers to these exemplars; a deque keeps them in place as more are
    // added at the end, where a vector could move them.
    std::deque<cFakeExemplar> mExemplars;
};

TEST_F(VisualEffectProp, TheExemplarNamesOneEffectPerConsecutiveState)
{
    cJXAutoRefCount<EffectProp> three = MakeProp({"smoke", "fire", "sparks"});
    three->Init();
    EXPECT_EQ(three->GetEffectNameCount(), 3u);
    EXPECT_EQ(Made(), (std::vector<std::string>{"smoke"}));
    // Names exist for states 0 to 2 only, so this both stops the running effect and leaves none in
    // its place.
    three->SetState(3);
    EXPECT_EQ(three->GetEffect(), nullptr) << "state 3 has no name";
    EXPECT_FALSE(mEffects.mMade[0]->mStarted);

    // Counting stops at the first state without a name, so sparks in state 2 is not counted and
    // the answer is 1.
    cJXAutoRefCount<EffectProp> gap = MakeProp({"smoke", "", "sparks"});
    gap->Init();
    EXPECT_EQ(gap->GetEffectNameCount(), 1u);
}

TEST_F(VisualEffectProp, StateChangesSwitchEffectsAndOffOrUnknownNamesGiveNone)
{
    mEffects.mKnowAll = false;
    mEffects.mKnown = {"smoke", "fire"};
    cJXAutoRefCount<EffectProp> prop = MakeProp({"smoke", "fire", "off", "missing"});
    prop->Init();
    // Marks the effect as meant to run; later state changes start their own effects with no
    // further flag change.
    prop->SetFlag(cIVQMOccupant::kFlagShown);
    prop->SetState(1);
    EXPECT_EQ(Made(), (std::vector<std::string>{"smoke", "fire"}));
    EXPECT_EQ(mEffects.mMade[0]->mTransitions,
              (Transitions{Transition::kTransitionSoft, Transition::kTransitionSoft}))
        << "shown softly, then stopped softly for the next";
    EXPECT_TRUE(mEffects.mMade[1]->mStarted);
    for (uint32 state : {2u, 3u})
    {
        prop->SetState(state);
        EXPECT_EQ(prop->GetEffect(), nullptr) << state;
    }
    prop->SetState(0);
    ASSERT_NE(prop->GetEffect(), nullptr);
    EXPECT_TRUE(mEffects.mMade.back()->mStarted) << "a failed restart leaves the effect meant to run";
}

TEST_F(VisualEffectProp, ShowingFirstStartsSoftlyHidingStopsHardShowingAgainStartsHard)
{
    cJXAutoRefCount<EffectProp> prop = MakeProp({"smoke"});
    prop->Init();
    prop->SetFlag(cIVQMOccupant::kFlagShown);
    prop->ClearFlag(cIVQMOccupant::kFlagShown);
    prop->SetFlag(cIVQMOccupant::kFlagShown);
    EXPECT_EQ(
        mEffects.mMade[0]->mTransitions,
        (Transitions{Transition::kTransitionSoft, Transition::kTransitionHard, Transition::kTransitionHard}));
    // mMade still holds the effect, so its count can be read after the prop has let go of it.
    prop->Shutdown();
    EXPECT_EQ(prop->GetEffect(), nullptr);
    EXPECT_EQ(mEffects.mMade[0]->mRefCount, 0u);
}

TEST_F(VisualEffectProp, TheEffectStandsAtThePropTurnedByItsOrientation)
{
    cJXAutoRefCount<EffectProp> prop(new EffectProp);
    cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(), EffectProp::kSizeProperty,
                                      std::vector<float>{4.0f, 2.0f, 6.0f});
    prop->Init();
    // SetEffectType makes the effect at once, before the prop is placed, so the transform below
    // shows that SetPosition and SetOrientation pass on to it.
    prop->SetEffectType("smoke");
    const float position[3] = {100.0f, 5.0f, 50.0f};
    prop->SetPosition(position);
    prop->SetOrientation(1);
    float min[3];
    float max[3];
    prop->GetBoundingBox(min, max);
    // The box keeps 4 along x, not the 6 given for z, although the prop is turned a quarter.
    EXPECT_FLOAT_EQ(max[0] - min[0], 4.0f);
    EXPECT_FLOAT_EQ(max[1] - min[1], 2.0f);
    // The rotation's zero is compared with a tolerance because the cosine of a rounded quarter
    // turn comes close to 0 without being exactly 0.
    const cQ3DTransform& transform = mEffects.mMade[0]->mEffectTransform;
    EXPECT_FLOAT_EQ(transform.translation.x, 100.0f);
    EXPECT_FLOAT_EQ(transform.translation.y, 5.0f);
    EXPECT_FLOAT_EQ(transform.translation.z, 50.0f);
    // A quarter turn back: a = -pi/2, so the first row is (0, 0, -1).
    EXPECT_NEAR(transform.rotation.m[0][0], 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(transform.rotation.m[0][2], -1.0f);
    EXPECT_FLOAT_EQ(transform.rotation.m[2][0], 1.0f);
    EXPECT_EQ(transform.partMask, cQ3DTransform::kTranslation | cQ3DTransform::kRotation);
}

TEST_F(VisualEffectProp, EffectIDsComeFromTheirOwnGroup)
{
    cJXAutoRefCount<EffectProp> prop(new EffectProp);
    // 0x51 comes from a property and 0x77 from a direct call, yet both are asked for in the same
    // group; the recorded names show group and ID in hex.
    cKZPropertyHelp::SetPropertyValue(prop->AsPropertyHolder(), EffectProp::kFirstStateEffectIDProperty,
                                      0x51u);
    prop->Init();
    EXPECT_EQ(prop->GetEffectIDCount(), 1u);
    prop->SetEffectType(0x77u);
    EXPECT_EQ(Made(), (std::vector<std::string>{"aa6dec65:00000051", "aa6dec65:00000077"}));
}

TEST_F(VisualEffectProp, SavedEffectsLeaveOutWhatTheExemplarNames)
{
    cJXAutoRefCount<EffectProp> fromExemplar = MakeProp({"smoke"});
    fromExemplar->Init();
    cJXAutoRefCount<EffectProp> named(new EffectProp);
    named->Init();
    named->SetEffectType("steam");
    // The loaded copy has no exemplar, so an effect it makes must come from the record. That is
    // why smoke appears once, while steam is made twice, by the named prop and by its copy.
    for (auto* prop : {fromExemplar.operator EffectProp*(), named.operator EffectProp*()})
    {
        const std::vector<uint8> bytes = Saved(*prop);
        cJXAutoRefCount<EffectProp> loaded(new EffectProp);
        cJXMemIStream in(bytes.data(), bytes.size());
        ASSERT_TRUE(loaded->Read(in));
        loaded->Init();
        EXPECT_EQ(Saved(*loaded), bytes);
    }
    EXPECT_EQ(Made(), (std::vector<std::string>{"smoke", "steam", "steam"}))
        << "a set name comes back with the record, the exemplar's effects do not";
}

TEST_F(VisualEffectProp, RecordsOfAnotherVersionAreRefused)
{
    cJXAutoRefCount<EffectProp> saved(new EffectProp);
    std::vector<uint8> bytes = Saved(*saved);
    // Only the version's first byte changes; the rest is a record this class has just written.
    for (uint16 version : {2, 4})
    {
        bytes[0] = uint8(version);
        cJXAutoRefCount<EffectProp> loaded(new EffectProp);
        cJXMemIStream in(bytes.data(), bytes.size());
        EXPECT_FALSE(loaded->Read(in)) << version;
    }
}
} // namespace
