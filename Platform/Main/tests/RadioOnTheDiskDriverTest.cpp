/*
 * Plays the radio through the whole sound chain into a raw file and reads the programme back from
 * the samples. Every clip is a sine of its own frequency, so the place where a tone first appears
 * tells which clip played and when. SetUp writes the stations, points SDL at the file and starts
 * the services one after another; the test then drives the radio with idle passes, changes station
 * and ends the framework before it reads the file. Intervals are measured in recorded samples, not
 * by the clock, so a slow idle loop blurs them less.
 */
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Sound/KorRadioD/cJXRadio.h"
#include "HBFrame/Sound/cHBSndMgr.h"
#include "HBFrame/Sound/cHBSndSys.h"
#include "Platform/Main/tests/DiskAudioFile.h"
#include "Platform/Sound/HBSndSysMacCOMDirector.h"
#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cHBSnd.h"
#include "Platform/Sound/cHBSndSysMac.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr double kWelcomeTone = 441.0;
constexpr double kSongTones[] = {882.0, 1323.0};
constexpr double kRegionWelcomeTone = 1764.0;
// The recording's rate, which turns positions in it into seconds; the clips themselves are written
// at 22050.
constexpr double kFrameRate = 44100.0;

// A mono sine tone as a WAVE file.
void WriteTone(const std::filesystem::path& path, double frequency, double seconds)
{
    constexpr uint32 kRate = 22050;
    std::vector<uint8> samples;
    // The fraction is cut off: 0.25 seconds gives 5512 samples, or 11024 bytes.
    for (uint32 index = 0; index < uint32(seconds * kRate); ++index)
    {
        const auto value = int16(12000 * std::sin(2 * std::numbers::pi * frequency * index / kRate));
        // Low byte first, as a WAVE file stores its samples. The cast to unsigned makes the shift
        // work on the plain bits: -2 becomes 0xFFFE and is written as FE, FF.
        samples.push_back(uint8(uint16(value) & 0xFF));
        samples.push_back(uint8(uint16(value) >> 8));
    }
    const std::vector<uint8> wave = SndWaveImage::Build(1, 16, kRate, samples.data(), uint32(samples.size()));
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wave.data()), std::streamsize(wave.size()));
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The framework's sound chain on SDL's disk driver, with the platform
// sound as the radio's player, and two stations in a temporary folder.
class RadioOnTheDiskDriver : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process ID keeps test runs going on side by side out of each other's folder; the
        // removal clears what an earlier run with the same ID left.
        mFolder = std::filesystem::path(testing::TempDir()) / ("radio-" + std::to_string(getpid()));
        std::filesystem::remove_all(mFolder);
        WriteStation("city", "kmay", kWelcomeTone, true);
        WriteStation("region", "krgn", kRegionWelcomeTone, false);
        mAudio.emplace(mFolder / "audio.raw");
        // The override priority beats a driver chosen in the environment. The hint and the file
        // name must both be set before the audio starts, or the sound would go to another driver
        // or file.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        SDL_setenv("SDL_DISKAUDIOFILE", (mFolder / "audio.raw").c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();

        mFramework.emplace();
        ASSERT_TRUE((*mFramework)->GetCOMObject()->RealInit());
        JXGetCOMDllDirector()->AddDirector(GetHBSndSysMacCOMDirector());
        ASSERT_TRUE(mFramework->Start(mResources));
        HBSndSysCreate()->QueryInterface(cIHBSystemService::kIID, mSoundService.AsPPVoidParam());
        ASSERT_TRUE(mFramework->Start(mSoundService));
        ASSERT_TRUE(mFramework->Start(mManager));
        // Set before the radio starts, so its sound is made with the platform's player; the check
        // on GetRadioSound shows that it got one.
        mManager->SetDefaultSndDataSourcePlayer2DClassId(cHBSnd::kCLSID);
        ASSERT_TRUE(mFramework->Start(mRenderer));
        ASSERT_TRUE(mFramework->Start(mRadio));
        ASSERT_NE(mRadio->GetRadioSound(), nullptr);
        mRadio->SetRadioDirectory(cJXString((mFolder.string() + "/Radio/").c_str()));
        // Clips take turns at random; songs alone keep the timeline fixed.
        mRadio->SetOption(false, cIHBRadio::kOptionDiscJockey);
    }
    void TearDown() override
    {
        // The framework goes first, while the director and SDL's audio it was started on still
        // exist; the folder goes last because the recording lies in it. When the test has already
        // reset the framework, this does nothing.
        mFramework.reset();
        JXGetCOMDllDirector()->RemoveDirector(GetHBSndSysMacCOMDirector());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        std::filesystem::remove_all(mFolder);
    }

    // A station with its call-sign file, a welcome, two songs named by an
    // upper-case playlist, and a disc-jockey clip.
    void WriteStation(const std::string& name, const std::string& sign, double welcome, bool songs)
    {
        const std::filesystem::path station = mFolder / "Radio" / "Stations" / name;
        WriteText(station / (sign + ".id"), "");
        WriteTone(station / "Welcome.wav", welcome, 0.25);
        // No check looks for this tone: SetUp turns the disc jockey off.
        WriteTone(station / "DJ" / "clip.wav", 3087.0, 0.25);
        // The region station ends up with a welcome and no songs, so its one expected tone cannot
        // be mistaken for the city's music.
        if (!songs)
            return;
        WriteTone(station / "Music" / "a.wav", kSongTones[0], 6.0);
        WriteTone(station / "Music" / "b.wav", kSongTones[1], 6.0);
        WriteText(station / "Music" / "SONGS.M3U", "a.wav\nb.wav\n");
    }

    // Idle passes, as the framework runs them, until the condition holds.
    template <class tCondition> bool IdleUntil(tCondition condition, std::chrono::milliseconds limit)
    {
        // The condition is tested before the first pass and again after the last, so one that
        // holds already costs no idling, and one that comes true during the final sleep still
        // counts.
        const auto deadline = Clock::now() + limit;
        while (!condition() && Clock::now() < deadline)
        {
            mRadio->OnIdle();
            std::this_thread::sleep_for(10ms);
        }
        return condition();
    }
    // The tests look for folder names in this text, which tells a song from a welcome and one
    // station from another.
    std::string CurrentFile()
    {
        cJXString song;
        mRadio->GetCurrentSong(song);
        return song.ToChar();
    }
    // Seconds to a count of recorded samples: 0.5 gives 22050.
    static long Frames(double seconds) { return long(seconds * kFrameRate); }

    std::filesystem::path mFolder;
    std::optional<cDiskAudioFile> mAudio;
    // Optional, so it can be ended while the services below are still held. Left to the destructor
    // it would go after them, since members are destroyed in reverse order.
    std::optional<TestFramework> mFramework;
    cJXAutoRefCount<cHBPersistResourceManager> mResources{new cHBPersistResourceManager};
    cJXAutoRefCount<cIHBSystemService> mSoundService;
    cJXAutoRefCount<cHBSndMgr> mManager{new cHBSndMgr};
    cJXAutoRefCount<cHBSndSysMac> mRenderer{new cHBSndSysMac};
    cJXAutoRefCount<cJXRadio> mRadio{new cJXRadio};
};

TEST_F(RadioOnTheDiskDriver, GreetsPlaysASongAfterTheGapAndFadesItOutBeforeTheNextStation)
{
    ASSERT_TRUE(mRadio->TurnOn(true));
    // Either song will do, as only the folder is matched.
    ASSERT_TRUE(IdleUntil([&] { return CurrentFile().find("/Music/") != std::string::npos; }, 8s))
        << "no song followed the welcome";
    // Lets the song sound at full level before the station change starts its fade; the 4.5 seconds
    // expected below are this half second plus the 4000 milliseconds of fade.
    std::this_thread::sleep_for(500ms);
    const cIHBRadio::FadeOptions fade{0, 4000};
    ASSERT_TRUE(mRadio->SetStation("krgn", &fade));
    ASSERT_TRUE(IdleUntil([&] { return CurrentFile().find("/region/Welcome.wav") != std::string::npos; }, 8s))
        << "the region station never started";
    // The radio names the welcome as soon as it is current; the pause gives its quarter second
    // time to reach the file.
    std::this_thread::sleep_for(500ms);
    // Ends the sound chain before the file is read, so that nothing is still being added to it.
    mFramework.reset();

    const std::vector<float> heard = mAudio->LeftSamples(0, mAudio->Size());
    const long welcome = cDiskAudioFile::FirstWindowWithTone(heard, kWelcomeTone);
    long song = -1;
    double songTone = 0;
    for (double tone : kSongTones)
    {
        const long at = cDiskAudioFile::FirstWindowWithTone(heard, tone);
        // Keeps the earlier of the two songs, whichever the radio chose; a negative position means
        // the tone was not found. With 882 Hz at sample 300000 and 1323 Hz at 200000, song ends as
        // 200000 and songTone as 1323.
        if (at >= 0 && (song < 0 || at < song))
        {
            song = at;
            songTone = tone;
        }
    }
    const long region = cDiskAudioFile::FirstWindowWithTone(heard, kRegionWelcomeTone);
    // These three are fatal because the code below uses the positions as indexes into the samples.
    ASSERT_GE(welcome, 0) << "the welcome was not heard";
    ASSERT_GT(song, welcome) << "no song after the welcome";
    ASSERT_GT(region, song) << "the region's welcome did not follow the song";
    RecordProperty("radio_welcome_sample", std::to_string(welcome));
    RecordProperty("radio_song_sample", std::to_string(song));
    RecordProperty("radio_region_sample", std::to_string(region));

    // The welcome, four seconds of silence, then the song.
    EXPECT_NEAR(double(song - welcome) / kFrameRate, 4.25, 0.2);
    // Starts after the quarter-second welcome has ended and stops a little short of the song, so
    // neither edge leaks in. With the welcome at 0 and the song at 187425, it covers samples 22050
    // to 183015.
    const std::vector<float> gap(heard.begin() + welcome + Frames(0.5), heard.begin() + song - Frames(0.1));
    EXPECT_LT(cDiskAudioFile::ToneAmplitude(gap, 0, gap.size(), songTone), 0.005) << "the gap was not silent";
    // Half a second of the song at full level, then four seconds of fade.
    EXPECT_NEAR(double(region - song) / kFrameRate, 4.5, 0.6);
    // Measures 882 samples, which is 20 milliseconds, at the song's own frequency: short enough
    // that the fade hardly moves within it.
    const auto level = [&](double secondsAfterSong)
    { return cDiskAudioFile::ToneAmplitude(heard, size_t(song + Frames(secondsAfterSong)), 882, songTone); };
    // The first point lies before the fade, which runs from about 0.5 to 4.5 seconds, and the
    // other three within it, so every step must be quieter than the last.
    EXPECT_GT(level(0.2), level(1.5));
    EXPECT_GT(level(1.5), level(3.0));
    EXPECT_GT(level(3.0), level(4.2));
}
} // namespace
