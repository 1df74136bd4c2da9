/*
 * Checks what makes the sound manager silence a sound and play it again: distance from the
 * listener, lost focus and a paused simulation; closing the city and shutdown end sounds for good.
 * Tests start sounds by instance ID, then move them or send the manager game messages. A paused
 * sound keeps its instance and its sound object, so a resume shows as one more play on the same
 * fake.
 */
#include "VQMAudio/tests/SoundManagerFixture.h"

using SoundManagerPause = SoundManagerFixture;

TEST_F(SoundManagerPause, AThreeDimensionalLoopStopsFourBaseDistancesFromTheListener)
{
    ASSERT_TRUE(Start(kLoop, 1));
    cFakeGameSnd* sound = SoundOf(1);
    Place(1, 399, 0, 0);
    EXPECT_TRUE(sound->mbPlaying);
    // The limit itself is out of range: 399 plays on, 400 pauses.
    Place(1, 400, 0, 0);
    EXPECT_FALSE(sound->mbPlaying);
    EXPECT_EQ(sound->mStops, 1);
    EXPECT_NE(mManager->FindSound(1)->GetFlags() & tSound::kFlagPausedForDistance, 0u);
    Place(1, 0, 399, 0);
    EXPECT_TRUE(sound->mbPlaying);
    EXPECT_EQ(sound->mPlays, 2);
}

TEST_F(SoundManagerPause, NothingIsTooFarWithoutAListener)
{
    SFX::SetListener(nullptr);
    ASSERT_TRUE(Start(kLoop, 1));
    Place(1, 100000, 0, 0);
    EXPECT_TRUE(SoundOf(1)->mbPlaying);
}

TEST_F(SoundManagerPause, TwoDimensionalLoopsAndOneOffsPlayAtAnyDistance)
{
    // Set before the start, because the fake sound manager copies the registers into the sound it
    // makes. They turn kOtherOneOff into a two-dimensional loop, so instance 1 covers the loop and
    // instance 2 the one-off.
    mSoundMgr->mRegisters[kOtherOneOff] = {{nsCueReg::kRegLoop, 1},
                                           {nsCueReg::kRegSemaphore, tSound::kModel2D}};
    ASSERT_TRUE(Start(kOtherOneOff, 1));
    ASSERT_TRUE(Start(kOneOff, 2));
    Place(1, 100000, 0, 0);
    Place(2, 100000, 0, 0);
    EXPECT_TRUE(SoundOf(1)->mbPlaying);
    EXPECT_TRUE(SoundOf(2)->mbPlaying);
}

TEST_F(SoundManagerPause, LosingTheFocusKillsAllAndRegainingItReplaysAndRenewsVolumesFiftyTimes)
{
    mPreferences.mAudio.mSoundVolume = 700;
    ASSERT_TRUE(Start(kOneOff, 1));
    ASSERT_TRUE(Start(kLoop, 2));
    Message(0x4348B111, 0);
    EXPECT_EQ(SoundOf(1)->mKills, 1);
    EXPECT_EQ(SoundOf(2)->mKills, 1);
    EXPECT_EQ(mManager->GetMasterVolume(), 0);

    Message(0x4348B111, 1);
    EXPECT_EQ(SoundOf(1)->mPlays, 2);
    EXPECT_EQ(SoundOf(2)->mPlays, 2);
    EXPECT_EQ(mManager->GetMasterVolume(), 700);
    // Taken after the regain, so that the difference holds just the sets made by the steps below.
    const int32 before = SoundOf(1)->mVolumeSets;
    for (int i = 0; i < 51; ++i)
        Advance(20);
    // Each renewal sets the volume to 0 and back.
    EXPECT_EQ(SoundOf(1)->mVolumeSets - before, 2 * cVQMAudioSoundManager::kVolumeRenewals);
}

TEST_F(SoundManagerPause, ARepeatedFocusGainDoesNotUnbalanceThePauses)
{
    ASSERT_TRUE(Start(kLoop, 1));
    // No loss came before this gain. If it lowered the pause count to -1, the loss below would
    // bring it to 0 and the loop would play on.
    Message(0x4348B111, 1);
    EXPECT_EQ(SoundOf(1)->mPlays, 1);
    Message(0x4348B111, 0);
    EXPECT_FALSE(SoundOf(1)->mbPlaying);
    EXPECT_EQ(mManager->FindSound(1)->GetPauseCount(), 1);
}

TEST_F(SoundManagerPause, SoundsFlaggedToPauseWithTheSimulationFollowIt)
{
    // Paused before the start: instance 1 is played once and paused, and the resume makes its
    // second play.
    mSimulator.mbPaused = true;
    ASSERT_TRUE(Start(kOneOff, 1, nVQMSoundEvent::kFlagPauseWithSimulation));
    ASSERT_TRUE(Start(kOtherOneOff, 2));
    EXPECT_FALSE(SoundOf(1)->mbPlaying);
    EXPECT_TRUE(SoundOf(2)->mbPlaying);
    // Cleared before the message goes out, so that a look at the simulator during the message
    // finds it running.
    mSimulator.mbPaused = false;
    Message(0xAA7FB7E0);
    EXPECT_TRUE(SoundOf(1)->mbPlaying);
    EXPECT_EQ(SoundOf(1)->mPlays, 2);
    EXPECT_EQ(SoundOf(2)->mPlays, 1);
}

TEST_F(SoundManagerPause, ClosingTheCityAndShuttingDownStopEverything)
{
    ASSERT_TRUE(Start(kOneOff, 1));
    Message(0x26D31EC2);
    EXPECT_TRUE(mManager->GetSounds().empty());
    // Gives the shutdown a live sound of its own to stop, as closing the city has emptied the
    // list.
    ASSERT_TRUE(Start(kLoop, 2));
    EXPECT_TRUE(mManager->Shutdown());
    EXPECT_TRUE(mManager->GetSounds().empty());
    EXPECT_EQ(mSounds->mPanics, 1);
    EXPECT_TRUE(mSounds->mHandlers.empty());
    EXPECT_TRUE(std::find(mSounds->mTargets.begin(), mSounds->mTargets.end(),
                          static_cast<cIHBSndUpdateTarget*>(mManager)) == mSounds->mTargets.end());
}
