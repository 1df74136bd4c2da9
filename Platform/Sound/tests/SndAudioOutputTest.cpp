/*
 * Runs the real audio output against SDL and judges it by what reaches a file and by the clock.
 * The fixture points SDL's disk driver at a temporary file, so samples a player feeds through the
 * output's mixer can be counted afterwards. The output must have stopped before that file is read.
 * The last test leaves SDL's audio uninitialised and checks that playback still lasts as long as
 * the sound does.
 */
#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cSndAudioOutput.h"
#include "Platform/Sound/cSndAudioPlayer.h"
#include "Platform/Sound/tests/SndTestFile.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

std::vector<char> FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// SDL's disk driver writes what the device plays to a file, at the device's
// pace.
class SndAudioOutputTest : public testing::Test
{
protected:
    // SDL picks its driver while the audio subsystem starts, so the hint and the file name must
    // both be set before the init call.
    void SetUp() override
    {
        // Over any driver the environment names.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "disk", SDL_HINT_OVERRIDE);
        SDL_setenv("SDL_DISKAUDIOFILE", mPath.c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    }
    void TearDown() override
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        std::remove(mPath.c_str());
    }

    const std::string mPath = SndTestFile("output.raw");
};

TEST_F(SndAudioOutputTest, ADeviceWritesSilenceWhileNothingPlays)
{
    cSndAudioOutput output;
    output.Acquire();
    EXPECT_TRUE(output.HasDevice());
    std::this_thread::sleep_for(300ms);
    output.Release();
    EXPECT_FALSE(output.IsRunning());
    const std::vector<char> bytes = FileBytes(mPath);
    // About 100 kB in 300 ms; a loaded machine may lag.
    EXPECT_GT(bytes.size(), 20000u);
    // A 0.0f sample is four zero bytes, so counting zero bytes is enough to prove silence.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), static_cast<long>(bytes.size()));
}

TEST_F(SndAudioOutputTest, ADeviceEndsAPlaybackAfterItsLengthAndHearsIt)
{
    cSndAudioOutput output;
    // 2205 samples at 22050 Hz last 100 ms. The value 12000 becomes 12000 / 32768, about 0.37,
    // which clears the 0.3 threshold used below.
    const std::vector<int16> tone(2205, 12000);
    const std::vector<uint8> image = SndWaveImage::Build(
        1, 16, 22050, reinterpret_cast<const uint8*>(tone.data()), static_cast<uint32>(tone.size() * 2));
    {
        // The inner block destroys the player before the output. The player's hold on the output
        // ends there, which is why the output is expected to have stopped right after the block.
        cSndAudioPlayer player(output.Mixer(), &output);
        ASSERT_TRUE(player.OpenImage(image.data(), image.size()));
        EXPECT_TRUE(output.HasDevice());
        player.Play();
        const auto start = std::chrono::steady_clock::now();
        // The two-second limit turns a playback that never ends into a failed check instead of a
        // hang.
        while (player.IsPlaying() && std::chrono::steady_clock::now() - start < 2s)
            std::this_thread::sleep_for(5ms);
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_GE(std::chrono::steady_clock::now() - start, 60ms);
    }
    EXPECT_FALSE(output.IsRunning());
    // The division drops an incomplete float at the end of the file, and the copy below takes just
    // the bytes that fill this vector.
    std::vector<float> samples(FileBytes(mPath).size() / sizeof(float));
    const std::vector<char> bytes = FileBytes(mPath);
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    const long loud =
        std::count_if(samples.begin(), samples.end(), [](float sample) { return sample > 0.3f; });
    // A tenth of a second, both channels, at the output's rate.
    EXPECT_NEAR(loud, 2 * 4410, 200);
}

// A plain TEST, so the fixture's SetUp does not start SDL's audio.
TEST(SndAudioOutput, WithoutAudioANullSinkKeepsTime)
{
    ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    cSndAudioOutput output;
    const std::vector<int16> tone(4410, 1000);
    const std::vector<uint8> image = SndWaveImage::Build(
        1, 16, 44100, reinterpret_cast<const uint8*>(tone.data()), static_cast<uint32>(tone.size() * 2));
    cSndAudioPlayer player(output.Mixer(), &output);
    ASSERT_TRUE(player.OpenImage(image.data(), image.size()));
    EXPECT_TRUE(output.IsRunning());
    EXPECT_FALSE(output.HasDevice());
    const auto start = std::chrono::steady_clock::now();
    player.Play();
    while (player.IsPlaying() && std::chrono::steady_clock::now() - start < 2s)
        std::this_thread::sleep_for(5ms);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(player.IsPlaying());
    // 4410 samples at 44100 Hz last 100 ms; the check leaves 10 ms of slack.
    EXPECT_GE(elapsed, 90ms);
}
} // namespace
