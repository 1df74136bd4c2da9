/*
 * Plays a two-cell score through the sound manager, its renderer and SDL, and judges the result by
 * the samples SDL's disk driver writes to a file. The fixture first points SDL at that file, then
 * starts the framework's services and registers two tones; the test plays a score naming them and
 * measures each tone's strength in what the file gained. Positions in the growing file, taken with
 * Size(), mark where each measurement begins. The waits are in real time, since the sound is
 * written while the test sleeps.
 */
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Sound/Tarnwell/cTarnPlayer.h"
#include "HBFrame/Sound/Tarnwell/cTarnScore.h"
#include "HBFrame/Sound/Tarnwell/tests/TarnScoreBuilder.h"
#include "HBFrame/Sound/cHBSndMgr.h"
#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"
#include "HBFrame/Sound/cHBSndSys.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/SndRecordPackage.h"
#include "Platform/Main/tests/DiskAudioFile.h"
#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cHBSnd.h"
#include "Platform/Sound/cHBSndSysMac.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <optional>
#include <thread>
#include <unistd.h>

namespace
{
using namespace std::chrono_literals;

// The same hex digits stand in the cell names of PlayTheScore, so an ID changed here has to change
// there too.
constexpr uint32 kLowTone = 0x5C0A0441;
constexpr uint32 kHighTone = 0x5C0A2205;

// A second of sine tone at 22050 Hz, a whole number of periods, so that it
// loops without a click.
std::vector<uint8> ToneRecord(double frequency)
{
    // At this rate 441 Hz repeats every 50 samples and 2205 Hz every 10, so one second ends
    // exactly on a period. The peak of 9000 leaves room for both tones at once: 18000 still fits
    // 16 bits.
    constexpr uint32 kRate = 22050;
    SndRecordBytes samples;
    for (uint32 index = 0; index < kRate; ++index)
        samples.Half(uint16(int16(9000 * std::sin(2 * std::numbers::pi * frequency * index / kRate))));
    return SndWaveImage::Build(1, 16, kRate, samples.Get().data(), uint32(samples.Get().size()));
}

// The framework's sound chain on SDL's disk audio driver, with two looped
// tones the sound manager knows by ID.
class ScoreOnDiskAudioTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The hint and the file name have to be set before the audio subsystem starts, which is
        // when SDL picks its driver. Override priority beats a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        SDL_setenv("SDL_DISKAUDIOFILE", mPath.c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        mFramework.emplace();
        ASSERT_TRUE((*mFramework)->GetCOMObject()->RealInit());
        ASSERT_TRUE(mFramework->Start(mResources));
        HBSndSysCreate()->QueryInterface(cIHBSystemService::kIID, mSoundService.AsPPVoidParam());
        ASSERT_TRUE(mFramework->Start(mSoundService));
        ASSERT_TRUE(mFramework->Start(mManager));
        ASSERT_TRUE(mFramework->Start(mRenderer));
        AddTone(kLowTone, 441.0);
        AddTone(kHighTone, 2205.0);
    }

    // Runs even when SetUp failed part way, so the player may still be null. Player and tones go
    // before the framework, the framework before SDL's audio, and the file last.
    void TearDown() override
    {
        if (mPlayer)
            mPlayer->Shutdown();
        mPlayer = nullptr;
        mTones.clear();
        mFramework.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        std::filesystem::remove(mPath);
    }

    void AddTone(uint32 soundId, double frequency)
    {
        const cHBPersistResourceKey key = SndRecordPackage::Key(soundId);
        mPackage.Put(key, ToneRecord(frequency));
        cJXAutoRefCount<cIHBSndDataSource> source(new cHBSndSegmentWavDataSource(mPackage.Manager(), key));
        cJXAutoRefCount<cHBSnd> sound(new cHBSnd);
        sound->SetDataSource(source, cIHBSnd::kSndStreamingDefault);
        ASSERT_TRUE(mManager->RegisterSnd(sound, soundId));
        mTones.push_back(sound);
    }

    // Two looped cells of the surest class, in groups of their own.
    void PlayTheScore()
    {
        tTarnScoreBuilder builder;
        builder.cells = {builder.Cell("amb_5C0A0441.wav", 20, 1), builder.Cell("amb_5C0A2205.wav", 20, 2),
                         builder.Cell("NONE"), builder.Cell("NONE")};
        cJXAutoRefCount<cTarnScore> score(new cTarnScore);
        cJXString text(builder.Text().c_str());
        score->ParseScore(text);
        mPlayer = new cTarnPlayer;
        ASSERT_TRUE(mPlayer->Init(score, cJXString()));
        ASSERT_TRUE(mPlayer->Play());
    }

    // Measures only the last 8820 samples at most: of 30000 heard, those from 21180 on. Fewer than
    // 882 count as silence, which fails the caller's threshold.
    double ToneSince(std::uintmax_t from, double frequency) const
    {
        const std::vector<float> heard = mAudio.LeftSamples(from, mAudio.Size());
        const size_t window = std::min<size_t>(heard.size(), 8820);
        return heard.size() < 882
                   ? 0.0
                   : cDiskAudioFile::ToneAmplitude(heard, heard.size() - window, window, frequency);
    }

    // The process ID keeps test processes running side by side out of each other's file. mAudio is
    // built from this path, so it must stay declared after it.
    const std::string mPath = testing::TempDir() + "score-disk-" + std::to_string(getpid()) + ".raw";
    cDiskAudioFile mAudio{mPath};
    // Optional, so that SetUp can build it after SDL's audio starts and TearDown can destroy it
    // before that ends.
    std::optional<TestFramework> mFramework;
    SndRecordPackage mPackage;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cIHBSystemService> mSoundService;
    cJXAutoRefCount<cHBSndMgr> mManager{new cHBSndMgr};
    cJXAutoRefCount<cHBSndSysMac> mRenderer{new cHBSndSysMac};
    std::vector<cJXAutoRefCount<cHBSnd>> mTones;
    cJXAutoRefCount<cTarnPlayer> mPlayer;
};
} // namespace

TEST_F(ScoreOnDiskAudioTest, BothCellsSoundAndTheFadeEndsInSilence)
{
    const std::uintmax_t start = mAudio.Size();
    ASSERT_NO_FATAL_FAILURE(PlayTheScore());
    // One cell starts on the first beat, the other on the next change beat
    // 1.5 s later; both then loop.
    std::this_thread::sleep_for(2500ms);
    EXPECT_GT(ToneSince(start, 441.0), 0.02) << "the low cell is not heard";
    EXPECT_GT(ToneSince(start, 2205.0), 0.02) << "the high cell is not heard";

    ASSERT_TRUE(mPlayer->FadeVolume(3000, 0, true));
    const auto fadeStarted = std::chrono::steady_clock::now();
    // The 6 s limit turns a fade that never stops the player into a failure instead of a hang.
    while (mPlayer->IsPlaying() && std::chrono::steady_clock::now() - fadeStarted < 6s)
        std::this_thread::sleep_for(50ms);
    const auto took = std::chrono::steady_clock::now() - fadeStarted;
    EXPECT_FALSE(mPlayer->IsPlaying()) << "the fade did not stop the player";
    EXPECT_GT(took, 2500ms);
    EXPECT_LT(took, 4500ms);
    const std::uintmax_t stopped = mAudio.Size();
    std::this_thread::sleep_for(500ms);
    const std::vector<float> after = mAudio.LeftSamples(stopped, mAudio.Size());
    // Without this check an empty recording would pass the loop below unexamined.
    ASSERT_FALSE(after.empty()) << "the device stopped writing";
    for (float sample : after)
        ASSERT_LT(std::fabs(sample), 1e-4f) << "sound after the fade";
}
