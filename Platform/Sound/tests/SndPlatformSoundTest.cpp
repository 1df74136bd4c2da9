/*
 * Checks one platform sound from its interfaces to the two players behind it, one for data sources
 * and one for files. Most tests take a loaded sound over a shared tone, change it through the
 * sound's integer scales and read the result back from its player. Playback and fades run in real
 * time on other threads, so their ends are polled for and not assumed. The tone source counts its
 * opens and references, which shows when a sound reloads and when it is freed.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndCompletionNotification.h"
#include "HBFrame/Sound/cIHBSndDataSourceHolder.h"
#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cHBSnd.h"
#include "Platform/Sound/tests/SndTestFile.h"
#include "Platform/Sound/tests/cMasterVolumeSndSys.h"
#include "Platform/Sound/tests/cSoundRef.h"
#include "Platform/Sound/tests/cToneDataSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// Waits up to two seconds for the condition.
template <class tCondition> bool Eventually(tCondition condition)
{
    // The condition is tested before the deadline, so it is asked at least once and success is
    // reported without a sleep.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

class SndPlatformSoundTest : public testing::Test
{
protected:
    // A sound over a tone of a tenth of a second, loaded.
    cSoundRef<cHBSnd> LoadedSound(cIHBSndSys* system)
    {
        // The system is passed as a bare pointer and has to outlive the sound, so callers declare
        // it first.
        cSoundRef<cHBSnd> sound(system);
        sound->SetDataSource(mTone, cIHBSnd::kSndStreamingDefault);
        EXPECT_TRUE(sound->Load());
        return sound;
    }

    // 1024 is full scale, so with this master a sound's own volume reaches the player
    // undiminished.
    cMasterVolumeSndSys mFullMaster{1024};
    cJXAutoRefCount<cToneDataSource> mTone{new cToneDataSource(2, 22050, 2205)};
};

TEST_F(SndPlatformSoundTest, AnswersItsThreeFacesOnly)
{
    cSoundRef<cHBSnd> sound(&mFullMaster);
    // Each face is released at the end of its pass, so the queries leave no reference behind.
    for (uint32 iid : {cIHBSnd::kIID, cIHBSndDataSourceHolder::kIID, cIHBSndCompletionNotification::kIID})
    {
        cJXAutoRefCount<cIHBUnknown> face;
        EXPECT_TRUE(sound->QueryInterface(iid, face.AsPPVoidParam())) << std::hex << iid;
    }
    void* out = nullptr;
    // The base interface's own id is refused, although the three faces are held through that base
    // type above.
    EXPECT_FALSE(sound->QueryInterface(cIHBUnknown::kIID, &out));
}

TEST_F(SndPlatformSoundTest, ScalesItsVolumeByTheMasterVolumeInWholeSteps)
{
    struct tVolumeCase
    {
        int32 master;
        int32 volume;
        int32 stored;
        float player;
    };
    // The sound stores the volume clamped to 0..1024 and gives the player volume * master / 1024
    // in whole numbers. For 3 at master 512 that is 1.5, cut to 1, so the player gets 1/1024. The
    // stored value stays free of the master.
    const tVolumeCase cases[] = {
        {512, 1024, 1024, 0.5f}, {512, 3, 3, 1.0f / 1024.0f},        {512, 2000, 1024, 0.5f},
        {1024, -5, 0, 0.0f},     {1024, 700, 700, 700.0f / 1024.0f}, {0, 1024, 1024, 0.0f},
    };
    for (const tVolumeCase& volumeCase : cases)
    {
        cMasterVolumeSndSys system(volumeCase.master);
        cSoundRef<cHBSnd> sound = LoadedSound(&system);
        sound->SetVolume(volumeCase.volume);
        EXPECT_EQ(sound->GetVolume(), volumeCase.stored) << volumeCase.volume;
        EXPECT_FLOAT_EQ(sound->GetPCMPlayer().GetVolume(), volumeCase.player) << volumeCase.volume;
    }
}

TEST_F(SndPlatformSoundTest, KeepsPanAndFrequencyWithinTheirRanges)
{
    // The balance is (pan - 512) / 512 after pan is clamped to 0..1024: 512 is the centre, and
    // 2048 counts as 1024.
    const std::pair<int32, float> pans[] = {{1024, 1.0f}, {0, -1.0f}, {512, 0.0f}, {2048, 1.0f}, {-1, -1.0f}};
    cSoundRef<cHBSnd> sound = LoadedSound(&mFullMaster);
    for (const auto& [pan, balance] : pans)
    {
        sound->SetPan(pan);
        EXPECT_FLOAT_EQ(sound->GetPCMPlayer().GetBalance(), balance) << pan;
    }
    // Values are held within 1000..100000, except that 0 stays 0 and is not raised to 1000.
    const std::pair<int32, int32> frequencies[] = {{500, 1000}, {0, 0}, {200000, 100000}, {44100, 44100}};
    for (const auto& [asked, kept] : frequencies)
    {
        sound->SetFrequency(asked);
        EXPECT_EQ(sound->GetFrequency(), kept) << asked;
    }
}

TEST_F(SndPlatformSoundTest, ReloadsForANewSourceOnly)
{
    cSoundRef<cHBSnd> sound(&mFullMaster);
    sound->SetDataSource(mTone, cIHBSnd::kSndStreamingDefault);
    // Play loads the sound by itself when needed. The second call finds it loaded and does not
    // open the source again.
    ASSERT_TRUE(sound->Play(1024, false, cIHBSnd::kSndDupNone));
    ASSERT_TRUE(sound->Play(1024, false, cIHBSnd::kSndDupNone));
    EXPECT_EQ(mTone->OpenCount(), 1);
    // The source is open only while it is being loaded, not while the sound plays.
    EXPECT_FALSE(mTone->IsOpen());
    cJXAutoRefCount<cToneDataSource> other(new cToneDataSource(1, 11025, 1000));
    sound->SetDataSource(other, cIHBSnd::kSndStreamingDefault);
    ASSERT_TRUE(sound->Play(1024, false, cIHBSnd::kSndDupNone));
    EXPECT_EQ(other->OpenCount(), 1);
    EXPECT_EQ(sound->GetDataSource(), static_cast<cIHBSndDataSource*>(other));
}

TEST_F(SndPlatformSoundTest, PlaysTheDataSourceBeforeAFileAndAFileAlone)
{
    const std::string path = SndTestFile("tone.wav");
    // 8820 bytes are 4410 samples of 16 bits, 0.2 s at 22050 Hz.
    const std::vector<uint8> samples(8820, 0x40);
    const std::vector<uint8> image = SndWaveImage::Build(1, 16, 22050, samples.data(), 8820);
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // sound opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), image.size());

    cSoundRef<cHBSnd> fileSound(&mFullMaster);
    fileSound->SetSoundFile(path.c_str(), static_cast<uint32>(path.size()), cIHBSnd::kSndStreamingDefault);
    EXPECT_TRUE(fileSound->Play(1024, true, cIHBSnd::kSndDupNone));
    EXPECT_TRUE(fileSound->IsPlaying());
    // The PCM player stays closed, which shows that the file player makes the sound.
    EXPECT_FALSE(fileSound->GetPCMPlayer().IsOpen());
    // The file name remains set; the data source takes precedence at the next Play, which must
    // also silence the looping file.
    fileSound->SetDataSource(mTone, cIHBSnd::kSndStreamingDefault);
    EXPECT_TRUE(fileSound->Play(1024, true, cIHBSnd::kSndDupNone));
    EXPECT_TRUE(fileSound->GetPCMPlayer().IsOpen());
    EXPECT_FALSE(fileSound->GetFilePlayer().IsPlaying()) << "the file plays on beside the data source";

    cSoundRef<cHBSnd> missing(&mFullMaster);
    // The 22 is the length of the path, passed beside it.
    missing->SetSoundFile("/nonexistent/sound.wav", 22, cIHBSnd::kSndStreamingDefault);
    EXPECT_FALSE(missing->Play(1024, false, cIHBSnd::kSndDupNone));
    cSoundRef<cHBSnd> empty(&mFullMaster);
    EXPECT_FALSE(empty->Play(1024, false, cIHBSnd::kSndDupNone));
    std::remove(path.c_str());
}

TEST_F(SndPlatformSoundTest, EndsAPlaybackAfterItsLength)
{
    cSoundRef<cHBSnd> sound = LoadedSound(&mFullMaster);
    ASSERT_TRUE(sound->Play(1024, false, cIHBSnd::kSndDupNone));
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(Eventually([&] { return !sound->IsPlaying(); }));
    ASSERT_TRUE(sound->Play(1024, true, cIHBSnd::kSndDupNone));
    // Three times the tone's 100 ms, so only a looping sound is still playing afterwards.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_TRUE(sound->IsLoaded());
    sound->Shutdown();
    EXPECT_FALSE(sound->IsLoaded());
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SndPlatformSoundTest, AFadeToSilenceStopsTheSoundWhenItLands)
{
    cSoundRef<cHBSnd> sound = LoadedSound(&mFullMaster);
    ASSERT_TRUE(sound->Play(1024, true, cIHBSnd::kSndDupNone));
    // The sound loops, so nothing but the landing of the fade can end it in this test.
    ASSERT_TRUE(sound->FadeVolume(1000, 0, 200, true));
    EXPECT_TRUE(sound->IsFading());
    // A second fade is refused while one is running, and the first goes on to its own target.
    EXPECT_FALSE(sound->FadeVolume(1000, 500, 200, true));
    EXPECT_TRUE(Eventually([&] { return !sound->IsFading(); }));
    EXPECT_EQ(sound->GetVolume(), 0);
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(SndPlatformSoundTest, AFadeUpKeepsPlayingAndAShortOneSetsTheTargetAtOnce)
{
    cSoundRef<cHBSnd> sound = LoadedSound(&mFullMaster);
    ASSERT_TRUE(sound->Play(1024, true, cIHBSnd::kSndDupNone));
    ASSERT_TRUE(sound->FadeVolume(100, 900, 100, true));
    EXPECT_TRUE(Eventually([&] { return !sound->IsFading(); }));
    EXPECT_EQ(sound->GetVolume(), 900);
    EXPECT_TRUE(sound->IsPlaying());
    // The rows run in order on one sound and the volume carries over. In the first, 10 spread over
    // 50 ticks of 20 ms rounds to a step of 0, so the target is set at once; in the second, 10 ms
    // is less than a tick. The last two, with fading off or no distance to cover, succeed but
    // leave the 300 alone.
    const struct
    {
        int32 from, to;
        uint32 duration;
        bool fade;
        int32 volume;
    } immediate[] = {{0, 10, 1000, true, 10},
                     {1024, 300, 10, true, 300},
                     {50, 600, 1000, false, 300},
                     {700, 700, 1000, true, 300}};
    for (const auto& step : immediate)
    {
        EXPECT_TRUE(sound->FadeVolume(step.from, step.to, step.duration, step.fade));
        EXPECT_FALSE(sound->IsFading());
        EXPECT_EQ(sound->GetVolume(), step.volume) << step.from << " to " << step.to;
    }
}

TEST_F(SndPlatformSoundTest, TheFadeTimerKeepsAReleasedSoundUntilItsLastTick)
{
    // Held by a bare pointer so that the test decides exactly when its own reference goes.
    cHBSnd* sound = new cHBSnd(&mFullMaster);
    sound->AddRef();
    sound->SetDataSource(mTone, cIHBSnd::kSndStreamingDefault);
    ASSERT_TRUE(sound->Play(1024, true, cIHBSnd::kSndDupNone));
    // Ten seconds, so the timer is still at work when the sound is stopped and released.
    ASSERT_TRUE(sound->FadeVolume(1024, 0, 10000, true));
    sound->Stop();
    EXPECT_FALSE(sound->IsFading());
    // Still held by the timer, the sound keeps its source until the timer's
    // next tick finds nothing to fade, ends and frees the sound; the
    // sanitizers see a sound used after that.
    sound->Release();
    // One reference is the fixture's, the other belongs to the sound that the timer keeps alive.
    EXPECT_EQ(mTone->References(), 2u);
    EXPECT_TRUE(Eventually([&] { return mTone->References() == 1; })) << "the timer kept the sound";
}
} // namespace
