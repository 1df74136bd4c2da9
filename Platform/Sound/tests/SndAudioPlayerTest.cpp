/*
 * Checks the arithmetic of players and their mixer sample by sample. Each test builds a WAVE image
 * whose samples share one value, opens it in a player and pulls output blocks itself, so results
 * depend on the number of frames asked for and not on time. Because the source value is constant
 * and not zero, a level shows the gain applied, and a count of non-zero frames shows how long a
 * sound really played.
 */
#include "Platform/Sound/SndOutputFormat.h"
#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cSndAudioMixer.h"
#include "Platform/Sound/cSndAudioPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A WAVE image of 16-bit samples that all hold one value.
std::vector<uint8> ConstantImage(uint16 channels, uint32 rate, uint32 frames, int16 value)
{
    std::vector<uint8> samples;
    for (uint32 index = 0; index < frames * channels; ++index)
    {
        // WAVE stores 16-bit samples low byte first: 4000 is 0x0FA0 and goes in as A0, 0F.
        samples.push_back(static_cast<uint8>(value & 0xFF));
        samples.push_back(static_cast<uint8>((value >> 8) & 0xFF));
    }
    return SndWaveImage::Build(channels, 16, rate, samples.data(), static_cast<uint32>(samples.size()));
}

// Mixes by hand: no device and no sink runs beside the test.
class SndAudioPlayerTest : public testing::Test
{
protected:
    std::vector<float> Mix(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * SndOutputFormat::kChannels);
        mMixer.Mix(out.data(), frames);
        return out;
    }
    // Output frames until the player ends, at most limit.
    int FramesUntilEnd(cSndAudioPlayer& player, int limit)
    {
        // Counts frames and not blocks, so the silence that fills the last block after the sound
        // ends is left out. The limit is tested between blocks of 256, so the result can pass it
        // by up to 255.
        int frames = 0;
        while (player.IsPlaying() && frames < limit)
        {
            const std::vector<float> out = Mix(256);
            // Looks at the left sample of each interleaved pair, so a sound panned fully right
            // would count as 0.
            for (size_t index = 0; index < out.size(); index += 2)
                frames += out[index] != 0.0f ? 1 : 0;
        }
        return frames;
    }

    cSndAudioMixer mMixer;
};

TEST_F(SndAudioPlayerTest, ScalesEachSideByVolumeAndPan)
{
    struct tGainCase
    {
        float volume;
        float pan;
        float left;
        float right;
    };
    // The source level is 16384 / 32768 = 0.5. Pan lowers the far side only: at 0.5 the left
    // becomes 0.5 * (1 - 0.5) = 0.25 and the right keeps 0.5. The last case is out of range and
    // plays as volume 1 and pan -1.
    const tGainCase cases[] = {
        {1.0f, 0.0f, 0.5f, 0.5f}, {0.5f, 0.0f, 0.25f, 0.25f}, {1.0f, -1.0f, 0.5f, 0.0f},
        {1.0f, 1.0f, 0.0f, 0.5f}, {1.0f, 0.5f, 0.25f, 0.5f},  {2.0f, -3.0f, 0.5f, 0.0f},
    };
    const std::vector<uint8> image = ConstantImage(2, SndOutputFormat::kRate, 4096, 16384);
    for (const tGainCase& gainCase : cases)
    {
        // A new player for each case, gone at the end of the pass, so that no earlier case adds to
        // the mix.
        cSndAudioPlayer player(mMixer);
        ASSERT_TRUE(player.OpenImage(image.data(), image.size()));
        player.SetVolume(gainCase.volume);
        player.SetPan(gainCase.pan);
        player.Play();
        const std::vector<float> out = Mix(64);
        EXPECT_FLOAT_EQ(out[0], gainCase.left) << gainCase.volume << " " << gainCase.pan;
        EXPECT_FLOAT_EQ(out[1], gainCase.right) << gainCase.volume << " " << gainCase.pan;
    }
}

TEST_F(SndAudioPlayerTest, AddsUpPlayersAndLeavesSilenceWhereNothingPlays)
{
    // 8192 / 32768 is 0.25 for each player, hence 0.5 while both play.
    const std::vector<uint8> image = ConstantImage(2, SndOutputFormat::kRate, 4096, 8192);
    cSndAudioPlayer first(mMixer);
    cSndAudioPlayer second(mMixer);
    ASSERT_TRUE(first.OpenImage(image.data(), image.size()));
    ASSERT_TRUE(second.OpenImage(image.data(), image.size()));
    EXPECT_EQ(Mix(16)[0], 0.0f);
    first.Play();
    second.Play();
    EXPECT_FLOAT_EQ(Mix(16)[0], 0.5f);
    second.Stop();
    EXPECT_FLOAT_EQ(Mix(16)[0], 0.25f);
}

TEST_F(SndAudioPlayerTest, EndsAfterItsLengthAtTheOutputRate)
{
    struct tLengthCase
    {
        uint16 channels;
        uint32 rate;
        uint32 frames;
        int expected;
    };
    const tLengthCase cases[] = {
        {2, 44100, 1000, 1000},
        {1, 44100, 3000, 3000},
        // Resampled: twice as many output frames.
        {2, 22050, 2205, 4410},
    };
    for (const tLengthCase& lengthCase : cases)
    {
        const std::vector<uint8> image =
            ConstantImage(lengthCase.channels, lengthCase.rate, lengthCase.frames, 4000);
        cSndAudioPlayer player(mMixer);
        ASSERT_TRUE(player.OpenImage(image.data(), image.size()));
        player.Play();
        EXPECT_TRUE(player.IsPlaying());
        // The 64 frames of tolerance leave room for the resampled case, where 2205 frames at 22050
        // Hz become about 4410.
        EXPECT_NEAR(FramesUntilEnd(player, 100000), lengthCase.expected, 64) << lengthCase.rate;
        EXPECT_FALSE(player.IsPlaying());
    }
}

TEST_F(SndAudioPlayerTest, LoopsForEverOrTheGivenNumberOfTimes)
{
    const std::vector<uint8> image = ConstantImage(2, SndOutputFormat::kRate, 500, 4000);
    cSndAudioPlayer player(mMixer);
    ASSERT_TRUE(player.OpenImage(image.data(), image.size()));
    player.SetLoops(-1);
    player.Play();
    // The limit is met at the first multiple of 256 from 20000 on: 20000 % 256 is 32, which gives
    // 20224. Equality also shows that no silent frame falls between two passes.
    EXPECT_EQ(FramesUntilEnd(player, 20000), 20000 + 256 - 20000 % 256);
    EXPECT_TRUE(player.IsPlaying());
    player.SetLoops(2);
    player.Play();
    // Two loops are repeats after the first pass, so 3 * 500 frames. The endless play stopped 224
    // frames into a pass; without a rewind the count would be 1276.
    EXPECT_EQ(FramesUntilEnd(player, 20000), 1500);
}

TEST_F(SndAudioPlayerTest, PlaysAgainFromTheStartAndNotWhenClosed)
{
    const std::vector<uint8> image = ConstantImage(2, SndOutputFormat::kRate, 1000, 4000);
    cSndAudioPlayer player(mMixer);
    ASSERT_TRUE(player.OpenImage(image.data(), image.size()));
    player.Play();
    // Uses up 600 of the 1000 frames. A second Play that merely carried on would leave 400 to
    // count.
    Mix(600);
    player.Play();
    EXPECT_EQ(FramesUntilEnd(player, 5000), 1000);
    player.Close();
    EXPECT_FALSE(player.IsOpen());
    player.Play();
    EXPECT_FALSE(player.IsPlaying());
    // Starts with the right tag but ends before the 12 bytes of a RIFF header are complete.
    const uint8 junk[] = {'R', 'I', 'F', 'F', 0, 0};
    EXPECT_FALSE(player.OpenImage(junk, sizeof(junk)));
    EXPECT_FALSE(player.IsOpen());
}
} // namespace
