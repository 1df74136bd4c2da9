#include "VQMAudio/tests/SoundManagerFixture.h"

// The listener stands high above the ground and looks straight down; the
// loop's base distance is large enough that the group is never pushed out.
class SoundManagerLoop : public SoundManagerFixture
{
protected:
    void SetUp() override
    {
        SoundManagerFixture::SetUp();
        mSoundMgr->mRegisters[kLoop][nsCueReg::kRegMinDistance3D] = 1000;
        mListener.mPosition = {0.0f, 100.0f, 0.0f};
        mListener.mTarget = {0.0f, 0.0f, 0.0f};
    }
};

TEST_F(SoundManagerLoop, ASecondLoopIsASilentSlaveAndTheMasterPlaysAtTheWeightedAverage)
{
    ASSERT_TRUE(Start(kLoop, 1));
    ASSERT_TRUE(Start(kLoop, 2));
    ASSERT_EQ(mSoundMgr->mMade.size(), 2u);
    EXPECT_EQ(mSoundMgr->mMade[0]->mPlays, 1);
    EXPECT_EQ(mSoundMgr->mMade[1]->mPlays, 0);
    EXPECT_EQ(mManager->FindSound(2)->GetMaster(), mManager->FindSound(1));
    EXPECT_EQ(mManager->GetPlayingLoopCount(), 1);
    EXPECT_EQ(mManager->GetRegisteredCount(), 2);

    // Both lie equally far off the view direction; the second is three
    // times as loud, so the average lies three quarters of the way to it.
    SetVolume(2, 3072);
    Place(1, 100, 20, 0);
    Place(2, -100, 20, 0);
    // Truncated to whole metres.
    EXPECT_NEAR(Register(1, nsCueReg::kRegPositionX), -50, 1);
    EXPECT_NEAR(Register(1, nsCueReg::kRegPositionY), 20, 1);
    EXPECT_EQ(Register(1, nsCueReg::kRegPositionZ), 0);
}

TEST_F(SoundManagerLoop, StoppingTheMasterHandsItsSoundOverWithoutANewPlay)
{
    ASSERT_TRUE(Start(kLoop, 1));
    ASSERT_TRUE(Start(kLoop, 2));
    ASSERT_TRUE(Start(kLoop, 3));
    cFakeGameSnd* playing = mSoundMgr->mMade[0];
    Stop(1);
    EXPECT_EQ(SoundOf(2), playing);
    EXPECT_EQ(playing->mPlays, 1);
    EXPECT_EQ(playing->mStops + playing->mKills, 0);
    EXPECT_EQ(mManager->FindSound(2)->GetMaster(), nullptr);
    EXPECT_EQ(mManager->FindSound(3)->GetMaster(), mManager->FindSound(2));
    EXPECT_EQ(mManager->GetPlayingLoopCount(), 1);
    EXPECT_EQ(Register(2, nsCueReg::kRegGameObject), 2) << "the sound's end would name the stopped master";

    // A slave leaves quietly and the sound moves to those left; the last of
    // the group silences it.
    Place(2, 100, 20, 0);
    Place(3, -100, 20, 0);
    Stop(3);
    EXPECT_NEAR(Register(2, nsCueReg::kRegPositionX), 100, 1);
    EXPECT_TRUE(mManager->FindSound(2)->GetSlaves().empty());
    EXPECT_EQ(playing->mKills, 0);
    Stop(2, false);
    EXPECT_EQ(playing->mStops, 1);
    EXPECT_EQ(mManager->GetPlayingLoopCount(), 0);
    EXPECT_EQ(mManager->GetRegisteredCount(), 0);
}

TEST_F(SoundManagerLoop, StopAllEndsEveryInstance)
{
    ASSERT_TRUE(Start(kLoop, 1));
    ASSERT_TRUE(Start(kLoop, 2));
    ASSERT_TRUE(Start(kOneOff, 3));
    EXPECT_TRUE(mManager->StopAllSounds(true));
    EXPECT_TRUE(mManager->GetSounds().empty());
    EXPECT_EQ(mManager->GetPlayingLoopCount(), 0);
    EXPECT_EQ(mManager->GetPlayingOneOffCount(), 0);
    EXPECT_EQ(mManager->GetRegisteredCount(), 0);
}
