/*
 * Exercises the track player as a whole: how a register is looked up, how Play and Stop change the
 * state, how fades move the fader, how a note drives a channel and how dependent tracks are
 * started. A lookup goes from the track's local values to its definition, then along the parent
 * definitions, and normally ends at a default definition. Tests put patches, parent definitions
 * and child sounds into the fixture's manager before Play, then move time on with Update. Faults
 * are read from mErrors, and the sound object from the fake platform.
 */
#include "HBFrame/Sound/AnyFloat32.h"
#include "HBFrame/Sound/CueMan/tests/CueTrackFixture.h"

#include <gtest/gtest.h>

using namespace nsCueReg;

namespace
{
// An arbitrary ID; it only has to be the same in AddPatch and in the definition.
constexpr uint32 kPatch = 0x5A7C0001;
// Plays a note of the patch, waits for it and ends.
const std::vector<uint8> kNoteThenEnd = {0x04, 0x05, 0x00, 0x01, 0x05, 0x05, 0x0B, 0x0C};
// Waits 1000 ms and ends.
const std::vector<uint8> kWaitThenEnd = {0x05, 0x3C, 0xE8, 0x03, 0x00, 0x00, 0x09, 0x3C, 0x0C};
} // namespace

class TrackPlayer : public CueTrackFixture
{
protected:
    // Registers the patch with the manager first and then names it in the definition, so that a
    // note finds its sample when the code runs.
    cJXAutoRefCount<cCueTrackPlayer> WithPatch(const std::vector<uint8>& code)
    {
        AddPatch(kPatch);
        cJXAutoRefCount<cHBPropertySetT> definition = Code(code);
        definition->SetValue(Prop(kRegPatch), AnyUint32(kPatch));
        return Track(definition);
    }
};

TEST_F(TrackPlayer, RegistersReadThroughTheScopesAndTheLegacyNumbers)
{
    cJXAutoRefCount<cHBPropertySetT> definition = Code({0x0C});
    definition->SetValue(Prop(kRegPatch), AnyUint32(77));
    // Stored under the bare number 13, while other registers are stored under the property ID that
    // Prop gives.
    definition->SetValue(13, AnyUint32(5));
    cJXAutoRefCount<cCueTrackPlayer> track = Track(definition);
    EXPECT_EQ(track->GetRegisterVal(18), 77);
    // The property ID works in place of the register number: this is the same register as 18.
    EXPECT_EQ(track->GetRegisterVal(int32(0xffaec905)), 77);
    EXPECT_EQ(track->GetRegisterVal(13), 5) << "13 has no property ID of its own";
    EXPECT_EQ(track->GetRegisterVal(kRegVolume), 1024) << "from the default track definition";
    EXPECT_TRUE(track->HasRegisterVal(kRegPatch));
    EXPECT_FALSE(track->HasRegisterVal(kRegVolume)) << "inherited definitions do not count";

    track->SetRegisterVal(kRegPatch, 78, true);
    EXPECT_EQ(track->GetRegisterVal(kRegPatch), 78);
    // Puts a float into the local scope. The integer read skips it and falls through to the
    // default of 1024, while the float read finds it.
    track->SetRegisterFloat(Prop(kRegVolume), 0.5f, true);
    EXPECT_EQ(track->GetRegisterVal(kRegVolume), 1024) << "a float is no integer: the read goes on";
    EXPECT_FLOAT_EQ(track->GetRegisterFloat(Prop(kRegVolume)), 0.5f);
    // Drops the local values, so the 78 no longer hides the 77 of the definition.
    track->Reset();
    EXPECT_EQ(track->GetRegisterVal(kRegPatch), 77) << "the definition shows again";

    // A store from outside sets the flags just as code does: -3 makes the negative flag, 0 the
    // zero flag.
    track->SetRegisterVal(5, -3, true);
    EXPECT_TRUE(track->NegativeFlag());
    track->SetRegisterVal(5, 0, true);
    EXPECT_TRUE(track->ZeroFlag());
}

// Each step changes one scope after the register has already been read, in places directly on the
// set and not through the track. A lookup that held on to its earlier answer would fail here.
TEST_F(TrackPlayer, ARegisterReadAgainSeesEveryChangeAlongTheScopes)
{
    cJXAutoRefCount<cHBPropertySetT> parent(new cHBPropertySetT);
    parent->SetValue(Prop(6), AnyUint32(60));
    mManager->mResources[0xC2C2] = parent;
    cJXAutoRefCount<cHBPropertySetT> definition = Code({0x0C});
    definition->SetValue(kPropParentDefinition, AnyUint32(0xC2C2));
    cJXAutoRefCount<cCueTrackPlayer> track = Track(definition);
    // Shares the definition with the first track but not its local values.
    cJXAutoRefCount<cCueTrackPlayer> sibling = Track(definition);
    EXPECT_EQ(track->GetRegisterVal(6), 60);

    parent->SetValue(Prop(6), AnyUint32(61));
    EXPECT_EQ(track->GetRegisterVal(6), 61) << "a value rewritten in a far scope";
    definition->SetValue(Prop(6), AnyUint32(62));
    EXPECT_EQ(track->GetRegisterVal(6), 62) << "a nearer scope gains the key";
    track->SetRegisterVal(6, 63, true);
    EXPECT_EQ(track->GetRegisterVal(6), 63) << "the local scope gains the key";
    track->SetRegisterVal(6, 64, true);
    EXPECT_EQ(track->GetRegisterVal(6), 64) << "the local value rewritten";
    EXPECT_EQ(sibling->GetRegisterVal(6), 62) << "another track's local scope is its own";
    track->ClearRegisterVal(6, true);
    track->Reset();
    EXPECT_EQ(track->GetRegisterVal(6), 62) << "the local key gone";
    // Replaces the integer 62 by a float under the same key. An integer read now passes this scope
    // and finds the parent's 61.
    definition->SetValue(Prop(6), AnyFloat32(6.5f));
    EXPECT_EQ(track->GetRegisterVal(6), 61) << "a float in the nearer scope: the read goes on";
    EXPECT_FLOAT_EQ(track->GetRegisterFloat(Prop(6)), 6.5f);
    parent->ClearValue(Prop(6));
    EXPECT_EQ(track->GetRegisterVal(6), 0) << "no scope holds an integer";

    cJXAutoRefCount<cHBPropertySetT> other = Code({0x0C});
    other->SetValue(Prop(6), AnyUint32(70));
    track->SetTrackDef(other);
    EXPECT_EQ(track->GetRegisterVal(6), 70) << "a new definition";
}

TEST_F(TrackPlayer, ADefinitionChainStopsAtAMissingOrRepeatedParent)
{
    cJXAutoRefCount<cHBPropertySetT> parent(new cHBPropertySetT);
    parent->SetValue(Prop(5), AnyUint32(50));
    // The parent names its own ID as parent. The lookup must notice the repeat, or following the
    // chain would not end.
    parent->SetValue(kPropParentDefinition, AnyUint32(0xC1C1));
    mManager->mResources[0xC1C1] = parent;
    cJXAutoRefCount<cHBPropertySetT> definition = Code({0x0C});
    definition->SetValue(kPropParentDefinition, AnyUint32(0xC1C1));
    cJXAutoRefCount<cCueTrackPlayer> looped = Track(definition);
    EXPECT_EQ(looped->GetRegisterVal(5), 50) << "a parent that names itself is taken once";

    // No resource is registered under this ID, so the chain is cut here. The default definition
    // would come after it, which is why the volume reads 0 and not 1024.
    parent->SetValue(kPropParentDefinition, AnyUint32(0xAB5E));
    cJXAutoRefCount<cCueTrackPlayer> missing = Track(definition);
    EXPECT_EQ(missing->GetRegisterVal(5), 50) << "the scopes found so far stay";
    EXPECT_EQ(missing->GetRegisterVal(kRegVolume), 0) << "the default definition is not reached";
}

TEST_F(TrackPlayer, PlayOnAPlayingTrackRestartsOnlyWithTheRestartFlag)
{
    // Counts up register 5 and then waits as long as register 59 says, so the counter shows how
    // often the code was started from its entry.
    cJXAutoRefCount<cCueTrackPlayer> track = Track(Code({0x2F, 0x05, 0x09, 0x3B, 0x0C}));
    track->SetRegisterVal(59, 1000, true);
    EXPECT_TRUE(track->Play(0, 0, 0, 0));
    EXPECT_EQ(track->GetRegisterVal(5), 1);
    // Returns true although nothing is started again.
    EXPECT_TRUE(track->Play(0, 0, 0, 0));
    EXPECT_EQ(track->GetRegisterVal(5), 1) << "no restart";
    track->SetRegisterVal(kRegRestart, 1, true);
    EXPECT_TRUE(track->Play(0, 0, 0, 0));
    // The count goes on from 1 to 2, so a restart does not clear the local registers.
    EXPECT_EQ(track->GetRegisterVal(5), 2) << "restarted from the entry";
    EXPECT_EQ(mSounds->mTargets.size(), 1u) << "registered once";
    track->Kill();
    EXPECT_TRUE(mSounds->mTargets.empty());
}

TEST_F(TrackPlayer, PlayDistributesItsArgumentsByMode)
{
    struct tMode
    {
        int32 mode;
        std::vector<std::pair<int32, int32>> expected;
    };
    // The arguments are 11 to 14. In modes 3 and 5 the first goes to register 52 and the following
    // ones move up by one place, so mode 3 puts 12 and 13 where mode 1 puts 11 and 12.
    for (const tMode& test :
         {tMode{1, {{21, 11}, {22, 12}}}, tMode{2, {{52, 11}}}, tMode{3, {{52, 11}, {21, 12}, {22, 13}}},
          tMode{4, {{32, 11}, {33, 12}, {34, 13}}}, tMode{5, {{52, 11}, {32, 12}, {33, 13}, {34, 14}}}})
    {
        cJXAutoRefCount<cCueTrackPlayer> track = Track(Code({0x0C}));
        track->SetRegisterVal(kRegPlayArgMode, test.mode, true);
        track->Play(11, 12, 13, 14);
        // Holds the fourth argument in each of the five modes.
        EXPECT_EQ(track->GetRegisterVal(kRegArg3), 14);
        for (const auto& [reg, value] : test.expected)
            EXPECT_EQ(track->GetRegisterVal(reg), value) << "mode " << test.mode << " register " << reg;
    }
}

TEST_F(TrackPlayer, AFadeInRampsTheFaderUpInItsTime)
{
    cJXAutoRefCount<cCueTrackPlayer> track = Track(Code(kWaitThenEnd));
    track->SetRegisterVal(kRegFadeIn, 500, true);
    track->SetRegisterVal(kRegFader, 1024, true);
    track->Play(0, 0, 0, 0);
    // The rate is the fader's goal spread over the fade time, per second: 1024 * 1000 / 500 =
    // 2048. The fader itself starts from 0.
    EXPECT_EQ(track->GetRegisterVal(kRegRampRate), 2048);
    EXPECT_EQ(track->GetRegisterVal(kRegFader), 0);
    int elapsed = 0;
    // The limit of 2000 ms ends the loop should the ramp stay active.
    while (track->GetRegisterVal(kRegRampActive) != 0 && elapsed < 2000)
    {
        track->Update(20);
        elapsed += 20;
    }
    EXPECT_EQ(track->GetRegisterVal(kRegFader), 1024);
    // One update moves the fader by about 41, so 1024 takes about 25 updates or 500 ms. The
    // tolerance leaves room for two more.
    EXPECT_NEAR(elapsed, 500, 40);
    // The code waits 1000 ms, longer than the fade, so the track must not have ended yet.
    EXPECT_TRUE(track->IsPlaying());
    track->Kill();
}

TEST_F(TrackPlayer, StopKillsAtOnceWithoutAFadeOutAndAfterTheFadeWithOne)
{
    for (int32 fadeOut : {0, 100})
    {
        cJXAutoRefCount<cCueTrackPlayer> track = WithPatch(kNoteThenEnd);
        track->SetRegisterVal(kRegFadeOut, fadeOut, true);
        track->Play(0, 0, 0, 0);
        ASSERT_TRUE(track->IsPlaying()) << "the note holds it";
        EXPECT_TRUE(track->Stop());
        if (fadeOut == 0)
        {
            EXPECT_FALSE(track->IsPlaying());
            continue;
        }
        EXPECT_TRUE(track->IsPlaying()) << "fading";
        // With a fade-out of 100 ms the rate is 10240 per second, about 205 for each 20 ms update.
        EXPECT_EQ(track->GetRegisterVal(kRegRampRate), 1024 * 1000 / 100);
        int updates = 0;
        while (track->IsPlaying() && updates < 50)
        {
            track->Update(20);
            ++updates;
        }
        EXPECT_FALSE(track->IsPlaying());
        EXPECT_EQ(track->GetRegisterVal(kRegFader), 0);
        // Five updates make up the 100 ms; the sixth covers rounding or the update that ends the
        // track.
        EXPECT_NEAR(updates, 6, 1);
    }
}

TEST_F(TrackPlayer, ANoteAcquiresAChannelThatTheSemaphoreSteers)
{
    cJXAutoRefCount<cCueTrackPlayer> track = WithPatch(kNoteThenEnd);
    track->SetRegisterVal(kRegVolume, 512, true);
    track->Play(0, 0, 0, 0);
    cFakePlatformSnd* platform = cFakePlatformSnd::sLastMade;
    ASSERT_NE(platform, nullptr);
    EXPECT_TRUE(platform->mbPlaying);
    EXPECT_EQ(platform->mVolume, 512);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(mErrors.empty()) << mErrors.front();
    track->SetVolume(256);
    EXPECT_EQ(platform->mVolume, 256) << "a volume store reaches the channel";
    const int calls = platform->mVolumeCalls;
    track->SetRegisterVal(kRegVolume, 128, true);
    EXPECT_EQ(platform->mVolumeCalls, calls) << "a quiet store notifies nothing";
    // Ends the sound from the platform's side. The track learns of it at the next Update, and its
    // code then leaves the wait for the note.
    platform->Kill();
    track->Update(20);
    EXPECT_FALSE(track->IsRunning()) << "the note ended, the code went on to its end";
}

TEST_F(TrackPlayer, PatchFaultsAreReported)
{
    cJXAutoRefCount<cHBPropertySetT> definition = Code(kNoteThenEnd);
    // No patch was added under this ID, so the note finds no sample.
    definition->SetValue(Prop(kRegPatch), AnyUint32(0xBAD));
    cJXAutoRefCount<cCueTrackPlayer> missing = Track(definition);
    missing->Play(0, 0, 0, 0);
    ASSERT_FALSE(mErrors.empty());
    EXPECT_EQ(mErrors.front(), "Sample file not found");

    mErrors.clear();
    // Now the definition's own ID equals the patch it wants to play, and this is reported in place
    // of the missing sample.
    definition->SetValue(kPropOwnDefinition, AnyUint32(0xBAD));
    cJXAutoRefCount<cCueTrackPlayer> recursive = Track(definition);
    recursive->Play(0, 0, 0, 0);
    ASSERT_FALSE(mErrors.empty());
    EXPECT_EQ(mErrors.front(), "Recursive sound id");
}

TEST_F(TrackPlayer, SetPositionTruncatesAndClearsThe3DFlag)
{
    cJXAutoRefCount<cCueTrackPlayer> track = Track(Code({0x0C}));
    track->SetRegisterVal(kReg3D, 1, true);
    // Fractions are cut toward zero: -2.2 becomes -2, where rounding down would give -3.
    track->SetPosition(1.7f, -2.2f, 3.9f);
    EXPECT_EQ(track->GetRegisterVal(kRegPositionX), 1);
    EXPECT_EQ(track->GetRegisterVal(kRegPositionY), -2);
    EXPECT_EQ(track->GetRegisterVal(kRegPositionZ), 3);
    EXPECT_EQ(track->GetRegisterVal(kReg3D), 0);
}

TEST_F(TrackPlayer, DependentTracksInheritLocalsAndNestAtMostEightDeep)
{
    constexpr uint32 kChild = 0xC41D;
    // A track that starts itself through register 58 on every start.
    cJXAutoRefCount<cHBPropertySetT> definition = Code(kWaitThenEnd);
    definition->SetValue(Prop(kRegDependent), AnyUint32(kChild));
    int made = 0;
    // The factory captures the definition and the counter by reference, so it must not be called
    // once this test body has returned.
    mManager->mSounds[kChild] = [&]
    {
        ++made;
        return cJXAutoRefCount<cIHBUnknown>(static_cast<cICueTrackPlayer*>(Track(definition)));
    };
    cJXAutoRefCount<cCueTrackPlayer> track = Track(definition);
    track->SetRegisterVal(7, 70, true);
    track->Play(0, 0, 0, 0);
    // Each child uses the same definition and so asks for a child of its own. Only the depth limit
    // ends this, and the counter shows how many were made.
    EXPECT_EQ(made, cCueTrackPlayer::kMaxDependentDepth);
    ASSERT_EQ(track->Children().size(), 1u);
    cJXAutoRefCount<cIHBSndRegisterSet> child;
    // The child is reached through its register interface, and the reference taken here keeps it
    // alive after the parent lets go of it.
    ASSERT_TRUE(track->Children().front()->QueryInterface(cIHBSndRegisterSet::kIID, child.AsPPVoidParam()));
    EXPECT_EQ(child->GetRegisterVal(7), 70) << "the parent's locals";
    track->SetRegisterVal(8, 80, true);
    EXPECT_EQ(child->GetRegisterVal(8), 80) << "later stores reach the child";
    // The child's definition holds this register itself and is searched before anything that comes
    // from the parent, so the 1 does not show there.
    track->SetRegisterVal(kRegDependent, 1, true);
    EXPECT_EQ(child->GetRegisterVal(kRegDependent), int32(kChild))
        << "unless its definition holds the register";
    // Killing the parent also empties its list of children.
    track->Kill();
    EXPECT_TRUE(track->Children().empty());
}
