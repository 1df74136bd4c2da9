/*
 * Drives a sequence component in half-second ticks and checks which step effects it makes, when,
 * and with which transitions. The fixture publishes a fake manager through WL::spEffectsManager;
 * its step effects log their transitions and, once softly stopped, fade until a test ends them. A
 * test calls Make, then Start, then Run, which hands over time only while the sequence is started.
 * A second fixture lets the effects manager that carries the sequence make its steps too. The last
 * tests write and read the sequence record, whole, cut short and with a false count.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMEffects/Components/cVQMSequenceEffect.h"
#include "VQMEffects/Records/cVQMSequenceDescription.h"
#include "VQMEffects/tests/ComponentRecordChecks.h"
#include "VQMEffects/tests/EffectFakes.h"
#include "VQMEffects/tests/EffectsManagerFixture.h"
#include "VQMEffects/tests/InstantiatedComponent.h"
#include "VQMEffects/tests/SequenceBrushAttractorSamples.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace nComponentRecordChecks;
using namespace nSequenceBrushAttractorSamples;
using tTransition = cIVQMVisualEffect::tTransitionType;

namespace
{
constexpr tTransition kSoft = cIVQMVisualEffect::kTransitionSoft;
constexpr tTransition kHard = cIVQMVisualEffect::kTransitionHard;

// A step effect that, stopped softly, fades until the test lets it end.
class cFadingEffect : public cFakeVisualEffect
{
public:
    using cFakeVisualEffect::cFakeVisualEffect;
    // A soft stop leaves mStarted set, so the effect still counts as running until FadeOut; a hard
    // or silent one clears it at once. The transition is logged in either case.
    void Stop(tTransitionType transition) override
    {
        mTransitions.push_back(transition);
        if (transition == kSoft)
            mbFading = true;
        else
            mStarted = false;
    }
    // Leaves mbFading set: that flag tells that a soft stop came, not that the fade is still going
    // on.
    void FadeOut() { mStarted = false; }
    bool mbFading = false;
};

// Makes fading effects of the names in mKnown (every name when empty).
class cFadingEffects : public cFakeEffectsManager
{
public:
    bool CreateVisualEffect(const char* name, cIVQMVisualEffect** out) override
    {
        // An unknown name leaves both *out and mPlayed untouched, so Names() lists only effects
        // that were really made.
        if (!mKnown.empty() && std::find(mKnown.begin(), mKnown.end(), name) == mKnown.end())
            return false;
        *out = mPlayed.emplace_back(std::make_unique<cFadingEffect>(name)).get();
        return true;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& played : mPlayed)
            names.push_back(played->mName);
        return names;
    }
    // In order of creation. The list owns the effects and the sequence gets bare pointers, which
    // stay valid as the vector grows because each effect is allocated on its own. Tests can also
    // look at an effect after the sequence is gone.
    std::vector<std::unique_ptr<cFadingEffect>> mPlayed;
};

class SequenceEffect : public ::testing::Test
{
protected:
    void SetUp() override { WL::spEffectsManager = &mEffects; }
    void TearDown() override
    {
        // Destroying the sequence stops its step effects, so it goes first, while the manager is
        // still published and mPlayed still holds them.
        mpSequence = nullptr;
        WL::spEffectsManager = nullptr;
    }

    void Make(const cVQMSequenceDescription& description) { mpSequence = Instantiated(description); }
    // Ticks of half a second, handed over only while the sequence is
    // started, as its visual effect does; answers the time reached.
    float Run(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            // Time moves on even when the sequence is not started, so mTime counts ticks since the
            // test began and not the time played.
            mTime += 0.5f;
            if (mpSequence->IsStarted())
                mpSequence->ApplyEffect(0.5f);
        }
        return mTime;
    }
    // Effect "a" for a seconds, then effect "b" for b seconds.
    static cVQMSequenceDescription TwoSteps(float a, float b, uint32 flags = 0)
    {
        cVQMSequenceDescription two;
        // Shortest and longest are the same, which fixes the tick at which each step gives way to
        // the next.
        two.mItems = {Step(a, a, "a"), Step(b, b, "b")};
        two.mFlags = flags;
        return two;
    }
    // at() throws when the effect was never made, so a missing step fails the test instead of
    // reading past the list.
    cFadingEffect& Played(size_t index) { return *mEffects.mPlayed.at(index); }

    cFadingEffects mEffects;
    cJXAutoRefCount<cIVQMComponentEffect> mpSequence;
    float mTime = 0.0f;
};
} // namespace

// Follows a for 2 s, the pause to 3 s, then b, whose length may be anything from 1 to 3 s, so its
// end is checked as a range.
TEST_F(SequenceEffect, PlaysEachStepForItsTimeLettingTheLastFade)
{
    Make(PlayWaitPlay());
    mpSequence->Start(kSoft);
    Run(1);
    ASSERT_EQ(mEffects.Names(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(Played(0).mTransitions, (std::vector<tTransition>{kSoft}));

    // From 2 s a fades while the pause plays nothing.
    Run(3);
    EXPECT_TRUE(Played(0).mbFading);
    Run(1);
    EXPECT_EQ(mEffects.mPlayed.size(), 1u);

    Run(1);
    ASSERT_EQ(mEffects.Names(), (std::vector<std::string>{"a", "b"}));
    // Exact comparison works because sums of 0.5 have no rounding error in a float.
    EXPECT_EQ(mTime, 3.0f);
    // The 10 s bound ends the loop even when b never gets its soft stop; the upper limit checked
    // below then fails instead of the test hanging.
    while (!Played(1).mbFading && mTime < 10.0f)
        Run(1);
    // b plays 1 to 3 s, then the sequence ends softly; a still fading keeps
    // it started.
    EXPECT_GE(mTime, 4.0f);
    // b starts at 3 s and lasts at most 3 s, so it is over by 6 s; the rest is one tick of slack.
    EXPECT_LE(mTime, 6.5f);
    EXPECT_EQ(Played(1).mTransitions, (std::vector<tTransition>{kSoft, kSoft}));
    EXPECT_TRUE(mpSequence->IsStarted());
    // Only a is let go. b has had its soft stop but no FadeOut, and the sequence is still expected
    // to be over at the next tick.
    Played(0).FadeOut();
    Run(1);
    EXPECT_FALSE(mpSequence->IsStarted());
    EXPECT_EQ(mEffects.mPlayed.size(), 2u);
}

TEST_F(SequenceEffect, NoOverlapCutsEachStepOffAndHardStartStartsHard)
{
    // kHardStart turns the soft start asked for below into a hard start of each step, and
    // kNoOverlap ends a step with a hard stop, so both logs read hard, hard.
    Make(PlayWaitPlay(cVQMSequenceDescription::kNoOverlap | cVQMSequenceDescription::kHardStart));
    mpSequence->Start(kSoft);
    Run(4);
    EXPECT_EQ(Played(0).mTransitions, (std::vector<tTransition>{kHard, kHard}));
    EXPECT_FALSE(Played(0).mStarted);
    // Reaches 12 s, well past 6 s, the latest moment at which b can end.
    Run(20);
    ASSERT_EQ(mEffects.mPlayed.size(), 2u);
    EXPECT_EQ(Played(1).mTransitions, (std::vector<tTransition>{kHard, kHard}));
    EXPECT_FALSE(mpSequence->IsStarted());
}

TEST_F(SequenceEffect, LoopStartsOverWithoutEnd)
{
    Make(TwoSteps(1, 1, cVQMSequenceDescription::kLoop));
    mpSequence->Start(kSoft);
    // 40 ticks are 20 s, room for twenty steps of 1 s. At least 19 are asked for, which leaves one
    // step of slack at the end.
    Run(40);
    EXPECT_TRUE(mpSequence->IsStarted());
    const std::vector<std::string> names = mEffects.Names();
    ASSERT_GE(names.size(), 19u);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], i % 2 ? "b" : "a") << i;
}

// A soft stop leaves the step effects to fade and the sequence started while
// they do; any other stop ends them all at once.
TEST_F(SequenceEffect, StopsSoftlyOrAtOnce)
{
    struct Case
    {
        tTransition stop;
        bool startedAfter;
        // What a got last. Its own soft stop came at 1 s and it is still fading when the sequence
        // is stopped, so a hard or silent stop must reach it as well as b.
        tTransition lastOfFading;
    };
    for (const Case& c :
         {Case{kSoft, true, kSoft}, Case{kHard, false, kHard},
          Case{cIVQMVisualEffect::kTransitionSilent, false, cIVQMVisualEffect::kTransitionSilent}})
    {
        SCOPED_TRACE(c.stop);
        mEffects.mPlayed.clear();
        Make(TwoSteps(1, 5));
        mpSequence->Start(kSoft);
        Run(2);
        ASSERT_EQ(mEffects.mPlayed.size(), 2u);
        mpSequence->Stop(c.stop);
        EXPECT_EQ(mpSequence->IsStarted(), c.startedAfter);
        EXPECT_EQ(Played(0).mTransitions.back(), c.lastOfFading);
        EXPECT_EQ(Played(1).mTransitions.back(), c.stop);
        // Dropped before the next pass clears mPlayed, which would otherwise free effects the
        // sequence still points to.
        mpSequence = nullptr;
    }
}

// A hard start carries on where the sequence stood without playing the
// interrupted step again; a soft one begins at the first step.
TEST_F(SequenceEffect, HardStartResumesAndSoftStartBeginsAgain)
{
    struct Case
    {
        tTransition restart;
        std::vector<std::string> played;
    };
    for (const Case& c : {Case{kHard, {"a", "b"}}, Case{kSoft, {"a", "a", "b"}}})
    {
        SCOPED_TRACE(c.restart);
        mEffects.mPlayed.clear();
        Make(TwoSteps(2, 2));
        mpSequence->Start(kSoft);
        // Stops halfway through a, at 1 s of its 2 s.
        Run(2);
        mpSequence->Stop(kHard);
        mpSequence->Start(c.restart);
        // Four ticks are 2 s, just enough for the soft case: the second a runs its full 2 s and b
        // starts on the last tick. After a hard restart no second a is made, and b is the next
        // effect.
        Run(4);
        EXPECT_EQ(mEffects.Names(), c.played);
        mpSequence = nullptr;
    }
}

// A step of 0 s is still made and softly stopped, not skipped, and it does not hold up the step
// after it.
TEST_F(SequenceEffect, ZeroLengthFirstStepEndsAtTheNextTick)
{
    cVQMSequenceDescription blink;
    blink.mItems = {Step(0, 0, "a"), Step(1, 1, "b")};
    Make(blink);
    mpSequence->Start(kSoft);
    Run(5);
    EXPECT_EQ(mEffects.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Played(0).mbFading);
}

TEST_F(SequenceEffect, UnknownStepsPauseAndEmptySequencesNeverStart)
{
    mEffects.mKnown = {"b"};
    Make(PlayWaitPlay());
    mpSequence->Start(kSoft);
    // Six ticks reach 3 s, the 2 s of the step that could not be made plus the pause of 1 s, which
    // is when b is due.
    Run(6);
    EXPECT_EQ(mEffects.Names(), (std::vector<std::string>{"b"}));
    EXPECT_EQ(mTime, 3.0f);

    Make(cVQMSequenceDescription());
    mpSequence->Start(kSoft);
    EXPECT_FALSE(mpSequence->IsStarted());
}

TEST_F(SequenceEffect, StepsStartWhereTheSequenceWasLastPlaced)
{
    Make(TwoSteps(1, 1));
    cQ3DTransform source, effect;
    source.translation = {1, 2, 3};
    effect.translation = {10, 0, 0};
    effect.partMask = source.partMask = cQ3DTransform::kTranslation;
    mpSequence->SetTransforms(source, effect);
    mpSequence->Start(kSoft);
    Run(1);
    effect.translation = {20, 0, 0};
    mpSequence->SetTransforms(source, effect);
    Run(1);
    ASSERT_EQ(mEffects.mPlayed.size(), 2u);
    // a was still playing when the sequence was moved, yet keeps the place it started with; a new
    // place counts for the steps that start later.
    EXPECT_TRUE(Played(0).mEffectTransform.translation == cQ3DVector3(10, 0, 0));
    EXPECT_TRUE(Played(1).mEffectTransform.translation == cQ3DVector3(20, 0, 0));
    EXPECT_TRUE(Played(1).mSourceTransform.translation == cQ3DVector3(1, 2, 3));
}

TEST_F(SequenceEffect, DestroyingEndsItsStepEffectsAtOnce)
{
    Make(PlayWaitPlay());
    mpSequence->Start(kSoft);
    // Stops at 2.5 s, in the pause, when a has had its soft stop and is still fading. Destruction
    // must end it although its step is over.
    Run(5);
    mpSequence = nullptr;
    EXPECT_EQ(Played(0).mTransitions.back(), kHard);
    // Every reference the sequence took, the one it was handed included, came back.
    EXPECT_EQ(Played(0).mRefCount, 0u);
}

namespace
{
// A city's effects manager making the step effects of a sequence that one
// of its effects carries.
class SequenceInTheManager : public cEffectsManagerFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the lines below use mManager.
        cEffectsManagerFixture::SetUp();
        WL::spEffectsManager = mManager;
        mManager->AddComponentDescription("puff", &mPuffs);
        mManager->AddComponentDescription("chain", mpChain);
        Deliver(cVQMEffectsManager::kMsgCityViewReady);
    }
    void Describe(const char* name, const char* component, tVQMComponentEffectType type)
    {
        cVQMEffectDescription::cDescriptionRec record;
        record.mName = component;
        record.mType = type;
        cVQMEffectDescription description;
        description.mComponents = {record};
        mManager->AddEffectDescription(name, description);
    }
    void Tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
        {
            Deliver(cVQMEffectsManager::kMsgAnimationTick, 500000);
            mManager->Update(nullptr);
        }
    }

    cMakingDescription mPuffs;
    // Registered empty in SetUp and filled by the test afterwards. That works because the manager
    // is given this very object, not a list of steps.
    cJXAutoRefCount<cVQMSequenceDescription> mpChain = new cVQMSequenceDescription;
};
} // namespace

// The chain is fireworks, its sequence component, the effect ember for each step, and ember's puff
// component. mPuffs.mMade therefore grows by one with each step, and kNoOverlap makes the first
// puff stop when the second starts.
TEST_F(SequenceInTheManager, StepsAreEffectsTheManagerMakes)
{
    mpChain->mItems = {Step(1, 1, "ember"), Step(1, 1, "ember")};
    mpChain->mFlags = cVQMSequenceDescription::kNoOverlap;
    Describe("ember", "puff", kVQMComponentSound);
    Describe("fireworks", "chain", kVQMComponentSequence);
    auto fireworks = Made("fireworks");
    fireworks->Start(cIVQMVisualEffect::kTransitionSoft);
    Tick(1);
    ASSERT_EQ(mPuffs.mMade.size(), 1u);
    EXPECT_TRUE(mPuffs.mMade[0]->IsStarted());
    Tick(2);
    ASSERT_EQ(mPuffs.mMade.size(), 2u);
    EXPECT_FALSE(mPuffs.mMade[0]->IsStarted());
    EXPECT_TRUE(mPuffs.mMade[1]->IsStarted());
    Tick(2);
    EXPECT_FALSE(mPuffs.mMade[1]->IsStarted());
    EXPECT_FALSE(fireworks->IsStarted());
}

TEST(SequenceRecord, RoundTripsStepsNamesAndFlags)
{
    const cVQMSequenceDescription written =
        PlayWaitPlay(cVQMSequenceDescription::kLoop | cVQMSequenceDescription::kHardStart);
    const tBytes bytes = WrittenDescription(written);
    // Version 1, then the count.
    EXPECT_EQ(tBytes(bytes.begin(), bytes.begin() + 6), (tBytes{1, 0, 3, 0, 0, 0}));
    cVQMSequenceDescription read;
    ASSERT_TRUE(nRecordStreams::ReadFrom(bytes, read));
    ASSERT_EQ(read.mItems.size(), 3u);
    EXPECT_EQ(read.mItems[2].mDuration[0], 1.0f);
    EXPECT_EQ(read.mItems[2].mDuration[1], 3.0f);
    EXPECT_STREQ(read.mItems[0].mEffectName.ToChar(), "a");
    EXPECT_STREQ(read.mItems[1].mEffectName.ToChar(), "");
    EXPECT_EQ(read.mFlags, written.mFlags);
    // Writing the copy again covers the fields not compared one by one, such as the durations of
    // the first two steps.
    EXPECT_EQ(WrittenDescription(read), bytes);

    // The version is read and ignored.
    tBytes otherVersion = bytes;
    otherVersion[0] = 7;
    // Reads into a description that already holds three steps; a count of three afterwards shows
    // that reading replaces steps and does not append.
    ASSERT_TRUE(nRecordStreams::ReadFrom(otherVersion, read));
    EXPECT_EQ(read.mItems.size(), 3u);
}

TEST(SequenceRecord, DamagedRecordsFailAndChangeNothing)
{
    // Differs from the written record in number of steps, name and flags, so a read that fails
    // halfway and has already stored something shows up.
    cVQMSequenceDescription other;
    other.mItems = {Step(5, 6, "kept")};
    other.mFlags = 9;
    ExpectEveryCutFails(PlayWaitPlay(cVQMSequenceDescription::kLoop), other,
                        [](const cVQMSequenceDescription& read, const cVQMSequenceDescription& kept)
                        {
                            return read.mItems.size() == 1 && read.mFlags == kept.mFlags &&
                                   std::string(read.mItems[0].mEffectName.ToChar()) ==
                                       kept.mItems[0].mEffectName.ToChar();
                        });
    // A count past what the record holds fails before any step is made.
    tBytes huge = {1, 0};
    // The count claims 2147483647 steps while only four bytes follow it, so trusting it would mean
    // a huge allocation.
    nRecordStreams::PutUint32(huge, 0x7FFFFFFF);
    nRecordStreams::PutUint32(huge, 0);
    cVQMSequenceDescription read = other;
    EXPECT_FALSE(nRecordStreams::ReadFrom(huge, read));
    EXPECT_EQ(read.mItems.size(), 1u);
}
