#include "Platform/Sound/SndWaveImage.h"
#include "Platform/Sound/cSndWaveClip.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(SndWaveImage, MatchesTheHeaderTableByteForByte)
{
    const std::vector<uint8> samples = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<uint8> image = SndWaveImage::Build(2, 16, 22050, samples.data(), 8);
    const std::vector<uint8> expected = {
        'R',  'I',  'F',  'F', 44,  0,   0,   0,                // samples + 36
        'W',  'A',  'V',  'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, // the format chunk's size
        1,    0,    2,    0,                                    // PCM, two channels
        0x22, 0x56, 0,    0,                                    // 22050 Hz
        0x88, 0x58, 0x01, 0,                                    // 88200 bytes a second
        4,    0,    16,   0,                                    // 4-byte frames of 16 bits
        'd',  'a',  't',  'a', 8,   0,   0,   0,   1,  2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(image, expected);
}

TEST(SndWaveImage, IsReadBackByTheLoaderWithItsFormat)
{
    const std::vector<uint8> samples(400, 0x10);
    const std::vector<uint8> image = SndWaveImage::Build(1, 8, 11025, samples.data(), 400);
    std::unique_ptr<cSndWaveClip> clip = cSndWaveClip::FromImage(image.data(), image.size());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Spec().channels, 1);
    EXPECT_EQ(clip->Spec().freq, 11025);
    EXPECT_EQ(clip->Spec().format, AUDIO_U8);
    EXPECT_EQ(clip->Samples(), samples);
}

TEST(SndWaveImage, RefusesSamplesBeyondAChunksSize)
{
    const uint8 sample = 0;
    EXPECT_TRUE(SndWaveImage::Build(1, 8, 8000, &sample, 0xFFFFFFFFu).empty());
    EXPECT_EQ(SndWaveImage::Build(1, 8, 8000, nullptr, 0).size(), SndWaveImage::kHeaderBytes);
}

TEST(SndWaveClip, RefusesWhatIsNotWave)
{
    const std::vector<uint8> image = SndWaveImage::Build(1, 16, 8000, nullptr, 0);
    const std::vector<std::vector<uint8>> refused = {
        {},
        {'R', 'I', 'F', 'F'},
        std::vector<uint8>(image.begin(), image.begin() + 30),
        {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const std::vector<uint8>& bytes : refused)
        EXPECT_FALSE(cSndWaveClip::FromImage(bytes.data(), bytes.size())) << bytes.size() << " bytes";
    EXPECT_FALSE(cSndWaveClip::FromFile("/nonexistent/sound.wav"));
    // Rates no sound has, which the conversion would blow up.
    const uint8 samples[4] = {};
    for (uint32 rate : {1u, 999u, 192001u, 0xFFFFFFFFu})
    {
        const std::vector<uint8> odd = SndWaveImage::Build(1, 16, rate, samples, 4);
        EXPECT_FALSE(cSndWaveClip::FromImage(odd.data(), odd.size())) << rate << " Hz";
    }
}
} // namespace
