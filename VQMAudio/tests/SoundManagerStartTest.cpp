/*
 * Checks the sound manager's rules for starting a sound and what it does with one that plays. An
 * accepted start gets a sound object from the fake sound manager, plays it under an instance ID
 * and counts it until it is stopped or finishes. Tests therefore compare the objects made, their
 * registers and call counts with the manager's own counts. Time matters: a repeat of the same
 * sound ID comes too soon without an Advance of 50 before it.
 */
#include "VQMAudio/Manager/cIVQMAudioSoundEnumerator.h"
#include "VQMAudio/tests/SoundManagerFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"

#include <climits>
#include <cmath>
#include <vector>

using SoundManagerStart = SoundManagerFixture;

TEST_F(SoundManagerStart, RepeatsOfAOneOffWaitFiftyMillisecondsAndStopAtThreeInstances)
{
    ASSERT_TRUE(Start(kOneOff, 11));
    Advance(49);
    EXPECT_FALSE(Start(kOneOff, 12));
    // The refused start at 49 does not begin the wait anew: 50 after the first start the repeat
    // passes, though it is 1 after the refusal.
    Advance(1);
    EXPECT_TRUE(Start(kOneOff, 12));
    Advance(50);
    EXPECT_TRUE(Start(kOneOff, 13));
    // The wait is over once more, so the refusal below can come just from the three live
    // instances.
    Advance(50);
    EXPECT_FALSE(Start(kOneOff, 14));
    EXPECT_EQ(mManager->GetRegisteredCount(), 3);
    EXPECT_EQ(mManager->GetPlayingOneOffCount(), 3);
    // A refused start leaves nothing behind: no sound object was asked for.
    EXPECT_EQ(mSoundMgr->mMade.size(), 3u);
}

TEST_F(SoundManagerStart, TenPlayingOneOffsRefuseARepeatButNotANewSound)
{
    // Ten different sound IDs, so that neither the wait between repeats nor the limit per sound
    // gets in the way.
    for (uint32 i = 0; i < 10; ++i)
        ASSERT_TRUE(Start(0x1000 + i, 100 + i));
    // Long enough for a repeat of 0x1000, which leaves the ten playing one-offs as the reason to
    // refuse it. The limit is not a hard one: a sound not yet playing becomes the eleventh.
    Advance(100);
    EXPECT_FALSE(Start(0x1000, 200));
    EXPECT_TRUE(Start(kOtherOneOff, 201));
    EXPECT_EQ(mManager->GetPlayingOneOffCount(), 11);
}

TEST_F(SoundManagerStart, AStartOfALiveInstanceKillsTheOlderOne)
{
    ASSERT_TRUE(Start(kOneOff, 7));
    // Kept here because SoundOf(7) gives the newer sound once the second start has taken over the
    // ID.
    cJXAutoRefCount<cFakeGameSnd> older(SoundOf(7));
    Advance(100);
    ASSERT_TRUE(Start(kOtherOneOff, 7));
    EXPECT_EQ(older->mKills, 1);
    EXPECT_EQ(mManager->FindSound(7)->GetSoundID(), kOtherOneOff);
    EXPECT_EQ(mManager->GetRegisteredCount(), 1);
    EXPECT_EQ(mManager->GetPlayingOneOffCount(), 1);
}

TEST_F(SoundManagerStart, RefusedSoundsAndPlaysLeaveNoTrace)
{
    // The two refusals fall at different steps: this one when the sound is asked for, so no object
    // is made, the next one in Play, after one object exists.
    mSoundMgr->mRefused[kOneOff] = true;
    EXPECT_FALSE(Start(kOneOff, 1));
    mSoundMgr->mbRefusePlays = true;
    EXPECT_FALSE(Start(kOtherOneOff, 2));
    ASSERT_EQ(mSoundMgr->mMade.size(), 1u);
    // The object outlives the failed start in mMade. A callback left in it could later report the
    // end of an instance that was not kept.
    EXPECT_EQ(mSoundMgr->mMade[0]->mpCompletion, nullptr);
    EXPECT_EQ(mManager->GetRegisteredCount(), 0);
    EXPECT_EQ(mManager->GetPlayingOneOffCount(), 0);
}

TEST_F(SoundManagerStart, AGentleStopLetsAOneOffEndButFreesItsIdAtOnce)
{
    ASSERT_TRUE(Start(kOneOff, 5));
    // The instance is gone from the manager after the stop, so the sound has to be reached through
    // this reference.
    cJXAutoRefCount<cFakeGameSnd> sound(SoundOf(5));
    Stop(5, false);
    EXPECT_EQ(mManager->FindSound(5), nullptr);
    EXPECT_EQ(sound->mStops + sound->mKills, 0);
    EXPECT_EQ(mManager->GetPlayingOneOffCount(), 0);
    // Its late completion names an instance that is gone.
    sound->Finish();
    EXPECT_EQ(mManager->GetRegisteredCount(), 0);
}

TEST_F(SoundManagerStart, AFinishedSoundIsForgotten)
{
    ASSERT_TRUE(Start(kOneOff, 5));
    SoundOf(5)->Finish();
    EXPECT_EQ(mManager->FindSound(5), nullptr);
    EXPECT_EQ(mManager->GetPlayingOneOffCount(), 0);
}

TEST_F(SoundManagerStart, InstanceZeroGetsANewId)
{
    // Asking for an ID uses it up, so the event below gets the one after it, provided that nothing
    // else takes an ID in between.
    const uint32 next = cVQMAudioSoundManager::GenerateNewInstanceId() + 1;
    mSounds->DoEvent(nVQMSoundEvent::kStartSound, kOneOff, 0, 0, 0);
    EXPECT_NE(mManager->FindSound(next), nullptr);
    // The new ID has to reach Play as well, not the 0 that came with the event, since a sound's
    // end is matched by its instance ID.
    EXPECT_EQ(SoundOf(next)->mLastInstance, int32(next));
}

TEST_F(SoundManagerStart, PositionsSaturateIntoTheRegisters)
{
    ASSERT_TRUE(Start(kOneOff, 3));
    // Converting a float outside the range of int32, or a NaN, is undefined in C++, so the values
    // have to be clamped first: the largest and smallest integers stand for the overflows and 0
    // for NaN.
    ASSERT_TRUE(mManager->SetSoundPosition(3, 1e20f, -1e20f, std::nanf("")));
    EXPECT_EQ(Register(3, nsCueReg::kRegPositionX), INT_MAX);
    EXPECT_EQ(Register(3, nsCueReg::kRegPositionY), INT_MIN);
    EXPECT_EQ(Register(3, nsCueReg::kRegPositionZ), 0);
}

// A playing track hands a register to its channel only when it is stored
// with notice: a later volume reaches what is heard, as does a position,
// noticed once all three coordinates are stored.
TEST_F(SoundManagerStart, AVolumeOrPositionSetOnAPlayingSoundReachesItsChannel)
{
    ASSERT_TRUE(Start(kOneOff, 3));
    cFakeGameSnd* sound = SoundOf(3);
    // Drops the notices that the start itself gave.
    sound->mNoticed.clear();
    SetVolume(3, 0);
    SetVolume(3, 700);
    Place(3, 10, 20, 30);
    EXPECT_EQ(sound->mNoticed,
              (std::vector<int32>{nsCueReg::kRegVolume, nsCueReg::kRegVolume, nsCueReg::kRegPositionZ}));
    EXPECT_EQ(Register(3, nsCueReg::kRegVolume), 700);
}

TEST_F(SoundManagerStart, ACrowdedSoundTakesTheCurvesShareOfEveryInstancesVolume)
{
    cJXAutoRefCount<cKZPropertyHolder> tuning(new cKZPropertyHolder);
    // The list holds pairs of earlier instances and volume out of 1024. It falls from 1024 at none
    // to 256 at two, which puts one earlier instance at 640.
    cKZPropertyHelp::SetPropertyValue(tuning, cVQMAudioSoundTuning::kPropCrowdCurve,
                                      std::vector<float>{0.0f, 1024.0f, 2.0f, 256.0f});
    mManager->GetTuning().Read(tuning);
    ASSERT_TRUE(Start(kOneOff, 1));
    SetVolume(1, 800);
    Advance(50);
    // The new factor also applies to the instance already playing: 800 * 640 / 1024 = 500.
    // Instance 2 has had no volume set and shows the bare 640.
    ASSERT_TRUE(Start(kOneOff, 2));
    // One earlier instance: the curve gives 640 of 1024.
    EXPECT_EQ(Register(1, nsCueReg::kRegVolume), 500);
    EXPECT_EQ(Register(2, nsCueReg::kRegVolume), 640);
    Advance(50);
    // Two earlier instances reach the curve's last point: 800 * 256 / 1024 = 200.
    ASSERT_TRUE(Start(kOneOff, 3));
    EXPECT_EQ(Register(1, nsCueReg::kRegVolume), 200);
    // The factor stays when instances end.
    Stop(3);
    Stop(2);
    // 1024 * 256 / 1024 = 256. A factor worked out afresh for the single instance left would give
    // 1024.
    SetVolume(1, 1024);
    EXPECT_EQ(Register(1, nsCueReg::kRegVolume), 256);
}

TEST_F(SoundManagerStart, EventsOfEveryHandlerAreAnsweredFalse)
{
    struct Case
    {
        uint32 event;
        bool handled;
    };
    // The answer is tested here, not the effect. This test starts no sound, so kStopSound is
    // answered true even with nothing to stop.
    const Case cases[] = {{nVQMSoundEvent::kSetMasterVolume, false}, {nVQMSoundEvent::kFocusChange, false},
                          {nVQMSoundEvent::kStopAllSounds, false},   {nVQMSoundEvent::kUpdateAllSounds, true},
                          {nVQMSoundEvent::kStopSound, true},        {0x12345678, false}};
    for (const Case& c : cases)
        EXPECT_EQ(mSounds->DoEvent(c.event, 1, 0, 0, 0), c.handled) << std::hex << c.event;
}

TEST_F(SoundManagerStart, WithoutASoundSystemNothingStarts)
{
    // A manager apart from the fixture's, whose Init fails for want of a sound system. A start
    // after that has to be refused without reaching for the missing system.
    cJXAutoRefCount<cVQMAudioSoundManager> idle(new cVQMAudioSoundManager);
    EXPECT_FALSE(idle->Init(nullptr, mSoundMgr));
    EXPECT_FALSE(idle->StartSound(kOneOff, 1));
    EXPECT_EQ(idle->FindSound(1), nullptr);
}

namespace
{
// Visits sounds until it has seen its number of them; a negative number
// makes it throw at once.
class cListingEnumerator
    : public cJXCountedObject<cListingEnumerator, eJXLastRelease::kDelete, cIVQMAudioSoundEnumerator>
{
public:
    explicit cListingEnumerator(int32 wanted) : mWanted(wanted) {}
    // Returns true to go on. With 2 wanted, the first sound gives 1 < 2 and the second 2 < 2,
    // which ends the visit. The sound is noted before the test, so even 0 wanted sees one.
    bool EnumSound(tSound* sound) override
    {
        if (mWanted < 0)
            throw 1;
        mSeen.push_back(sound->GetInstanceID());
        return int32(mSeen.size()) < mWanted;
    }

    std::vector<uint32> mSeen;

private:
    int32 mWanted;
};
} // namespace

TEST_F(SoundManagerStart, EnumerationVisitsInStartOrderUntilTheEnumeratorStops)
{
    // The IDs are out of numeric order, so a list sorted by ID would give 4 and 6 instead of 9 and
    // 4.
    ASSERT_TRUE(Start(kOneOff, 9));
    ASSERT_TRUE(Start(kLoop, 4));
    ASSERT_TRUE(Start(kOtherOneOff, 6));
    cJXAutoRefCount<cListingEnumerator> two(new cListingEnumerator(2));
    EXPECT_TRUE(mSounds->DoEvent(nVQMSoundEvent::kEnumerateSounds, two, 0, 0, 0, 0));
    EXPECT_EQ(two->mSeen, (std::vector<uint32>{9, 4}));
    // The exception must not leave DoEvent; it turns into the answer false, as does an object
    // below that is no enumerator.
    cJXAutoRefCount<cListingEnumerator> throwing(new cListingEnumerator(-1));
    EXPECT_FALSE(mSounds->DoEvent(nVQMSoundEvent::kEnumerateSounds, throwing, 0, 0, 0, 0));
    EXPECT_FALSE(
        mSounds->DoEvent(nVQMSoundEvent::kEnumerateSounds, static_cast<cIHBSndMgr*>(mSoundMgr), 0, 0, 0, 0));
}
