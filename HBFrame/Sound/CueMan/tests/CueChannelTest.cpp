/*
 * Exercises a sound channel against a fake platform sound: register stores go in, and the tests
 * read back what reached the platform. The default semaphores are run between a track and a
 * channel to check ducking, distances and position. The last test follows the references that keep
 * a playing channel alive. Most tests start from the Channel helper, which loads the platform
 * sound they look at.
 */
#include "HBFrame/Sound/CueMan/cCueSem2dDefault.h"
#include "HBFrame/Sound/CueMan/cCueSem3dDefault.h"
#include "HBFrame/Sound/CueMan/tests/CueTrackFixture.h"

#include <gtest/gtest.h>

using namespace nsCueReg;

class CueChannel : public CueTrackFixture
{
protected:
    // A channel with its platform sound made, as a note would.
    cJXAutoRefCount<cCueChannel> Channel(bool positional)
    {
        cJXAutoRefCount<cCueChannel> channel(new cCueChannel);
        channel->SetRegisterVal(int32(kPropParentDefinition), int32(cCueMan::kChannelDefaultsKey.instance),
                                false);
        // Has to come before Load, which makes the platform sound of the class this register
        // chooses.
        channel->SetRegisterVal(kReg3D, positional ? 1 : 0, true);
        channel->Load();
        return channel;
    }
    cFakePlatformSnd& Platform(cCueChannel& channel)
    {
        // The cast is unchecked: it needs a loaded channel whose platform sound is the fake one.
        return *static_cast<cFakePlatformSnd*>(channel.PlatformSound());
    }
};

TEST_F(CueChannel, AnswersItsSixInterfacesOnly)
{
    cJXAutoRefCount<cCueChannel> channel(new cCueChannel);
    void* face = nullptr;
    // Asking for the base interface itself is refused, although the channel answers the six that
    // follow.
    EXPECT_FALSE(channel->QueryInterface(cIHBUnknown::kIID, &face));
    for (uint32 iid : {0x09D002D2u, 0x206077D2u, 0x306077D2u, 0x5B34F0AFu, 0xAA11A64Fu, 0xFD584467u})
    {
        ASSERT_TRUE(channel->QueryInterface(iid, &face)) << std::hex << iid;
        // Gives back the reference that the successful query took.
        static_cast<cIHBUnknown*>(face)->Release();
    }
}

TEST_F(CueChannel, VolumeIsTheFaderTimesTheVolume)
{
    cJXAutoRefCount<cCueChannel> channel = Channel(false);
    ASSERT_NE(channel->PlatformSound(), nullptr);
    EXPECT_FALSE(Platform(*channel).mbPositional) << "register 28 chose the 2D class";
    // The fader is stored quietly, so the volume store is the one that notifies and passes on the
    // product. 1024 is full scale: 1024 * 512 / 1024 = 512.
    channel->SetRegisterVal(kRegFader, 1024, true);
    channel->SetRegisterVal(kRegVolume, 512, false);
    EXPECT_EQ(Platform(*channel).mVolume, 512);
    channel->SetRegisterVal(kRegFader, 0, false);
    EXPECT_EQ(Platform(*channel).mVolume, 0);
    channel->SetRegisterVal(kRegPan, 100, false);
    EXPECT_EQ(Platform(*channel).mPan, 100);
}

TEST_F(CueChannel, A3DChannelWithoutAMaximumDistanceHearsFar)
{
    cJXAutoRefCount<cCueChannel> channel = Channel(true);
    ASSERT_TRUE(Platform(*channel).mbPositional);
    // Zero stands for no limit, which the platform gets as a very large distance.
    channel->SetRegisterVal(kRegMaxDistance, 0, false);
    EXPECT_FLOAT_EQ(Platform(*channel).mMaxDistance, 100000.0f);
    channel->SetAll(1, 2, 3, 4, 5, 6);
    float p[3], v[3];
    channel->GetAll(&p[0], &p[1], &p[2], &v[0], &v[1], &v[2]);
    EXPECT_EQ(std::vector<float>(p, p + 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(std::vector<float>(v, v + 3), (std::vector<float>{4, 5, 6}));
    EXPECT_FLOAT_EQ(Platform(*channel).mPosition[2], 3.0f);
}

TEST_F(CueChannel, PauseGoesThroughRegister24AndTheRampOfAnIdleChannelTurnsOff)
{
    cJXAutoRefCount<cCueChannel> channel = Channel(false);
    EXPECT_TRUE(channel->Pause(true));
    EXPECT_EQ(channel->GetRegisterVal(kRegPause), 1);
    EXPECT_TRUE(Platform(*channel).mbPaused);
    channel->Unpause();
    EXPECT_FALSE(Platform(*channel).mbPaused);
    // Stored with notification, since a quiet store would leave the register at 1.
    channel->SetRegisterVal(kRegRampActive, 1, false);
    EXPECT_EQ(channel->GetRegisterVal(kRegRampActive), 0);
}

TEST_F(CueChannel, TheDefaultSemaphoresDuckAndPlaceTheChannel)
{
    struct tDuckCase
    {
        int32 engine;
        int32 track;
        int32 volume;
    };
    cJXAutoRefCount<cCueTrackPlayer> track = Track(Code({0x0C}));
    cJXAutoRefCount<cCueChannel> channel = Channel(false);
    const cCueSem2dDefault flat;
    // The volume is halved from 1024 to 512 when the engine's priority is above the track's. An
    // equal priority, 5 against 5, leaves it whole, as does an engine priority of 0.
    for (const tDuckCase& duck : {tDuckCase{5, 3, 512}, tDuckCase{5, 5, 1024}, tDuckCase{0, 3, 1024}})
    {
        mEngine->SetRegisterVal(kRegDuckPriority, duck.engine);
        track->SetRegisterVal(kRegDuckPriority, duck.track, true);
        EXPECT_TRUE(flat.UpdateVolPan(track, channel));
        EXPECT_EQ(channel->GetRegisterVal(kRegVolume), duck.volume) << duck.engine << " over " << duck.track;
    }

    const cCueSem3dDefault placed;
    // Zero distances make the semaphore fall back to its defaults, 4 and 2000, while the position
    // is copied as it stands.
    track->SetRegisterVal(kRegMaxDistance, 0, true);
    track->SetRegisterVal(kRegMinDistance3D, 0, true);
    track->SetRegisterVal(kRegPositionX, 7, true);
    EXPECT_TRUE(placed.UpdateVolPan(track, channel));
    EXPECT_EQ(channel->GetRegisterVal(kRegMinDistance), 4);
    EXPECT_EQ(channel->GetRegisterVal(kRegMaxDistance), 2000);
    EXPECT_EQ(channel->GetRegisterVal(kRegPositionX), 7);
    EXPECT_FALSE(placed.UpdateVolPan(channel, channel)) << "a channel is no track of itself";
    EXPECT_TRUE(placed.ConfigureChannel(track, channel));
    EXPECT_EQ(channel->GetRegisterVal(kReg3D), 1);
}

TEST_F(CueChannel, APlayingNoteKeepsItsChannelAliveUntilItEnds)
{
    cCueChannel* played = nullptr;
    {
        cJXAutoRefCount<cCueChannel> channel = Channel(false);
        EXPECT_TRUE(channel->Play(1024, false, cIHBSnd::kSndDupRestart));
        // A plain pointer that holds no reference: once the block ends, only the sound system
        // keeps the channel alive.
        played = channel;
    }
    ASSERT_EQ(mSounds->mTargets.size(), 1u) << "the sound system holds it while it plays";
    played->Update(20);
    EXPECT_EQ(mSounds->mTargets.size(), 1u);
    static_cast<cFakePlatformSnd*>(played->PlatformSound())->Kill();
    // Counted before the update, because that update drops the last reference and deletes the
    // channel. played must not be used after it.
    const int32 before = cCueChannel::LiveCount();
    played->Update(20);
    EXPECT_TRUE(mSounds->mTargets.empty());
    EXPECT_EQ(cCueChannel::LiveCount(), before - 1) << "let go once its note ended";
}
