// The starter tone as the game reads it: the WAVE record plays its samples
// as written, and the XA record, made by the writer's own encoder, decodes
// close to them.
#include "Platform/StarterData/Audio/GameDataSounds.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceXA.h"
#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"
#include "HBFrame/Sound/cHBSndXAFrameDecoder.h"
#include "HBFrame/Sound/tHBSndWaveFormat.h"
#include "Platform/StarterData/Audio/GameDataXAEncoder.h"
#include "Platform/StarterData/tests/WrittenDataPackage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// Each sample is two bytes, low byte first, so the bytes 00 80 give 0x8000, which the int16 cast
// reads as -32768. An odd byte at the end is dropped by the halved size.
std::vector<int16> Samples(const std::vector<uint8>& pcm)
{
    std::vector<int16> samples(pcm.size() / 2);
    for (size_t index = 0; index < samples.size(); ++index)
        samples[index] = int16(uint16(pcm[2 * index] | pcm[2 * index + 1] << 8));
    return samples;
}

// The root mean square of the difference, and its largest sample.
std::pair<double, int> Difference(const std::vector<int16>& decoded, const std::vector<int16>& original)
{
    // The loop runs over the original's length, so the decoded samples must be at least as many.
    // Extra ones are ignored: 30 samples fill two frames of 28, and the padding that decodes after
    // the thirtieth is not compared. An empty original would divide zero by zero and return NaN.
    double sum = 0;
    int largest = 0;
    for (size_t index = 0; index < original.size(); ++index)
    {
        const int difference = decoded[index] - original[index];
        sum += double(difference) * difference;
        largest = std::max(largest, std::abs(difference));
    }
    return {std::sqrt(sum / double(original.size())), largest};
}

std::vector<int16> DecodeFrames(const std::vector<uint8>& frames)
{
    // One decoder takes the frames in order, because XA is an ADPCM format whose prediction
    // carries over from the samples of the frame before.
    cHBSndXAFrameDecoder decoder;
    // The input must be a whole number of frames: this division rounds down, while the loop below
    // would still start on a partial last frame.
    std::vector<uint8> pcm(frames.size() / cHBSndXAFrameDecoder::kMonoFrameBytes *
                           cHBSndXAFrameDecoder::kMonoOutputBytes);
    for (size_t frame = 0; frame * cHBSndXAFrameDecoder::kMonoFrameBytes < frames.size(); ++frame)
        decoder.DecodeMono(frames.data() + frame * cHBSndXAFrameDecoder::kMonoFrameBytes,
                           pcm.data() + frame * cHBSndXAFrameDecoder::kMonoOutputBytes);
    return Samples(pcm);
}

std::vector<int16> ReadWhole(cIHBSndDataSource& source)
{
    std::vector<uint8> pcm(source.GetDataSize());
    // The buffer shrinks to what ReadPart reports, so a short read shows up as a difference in
    // sample count instead of as trailing zeros.
    pcm.resize(source.ReadPart(pcm.data(), int32(pcm.size())));
    return Samples(pcm);
}
} // namespace

TEST(GameDataSounds, TheEncoderFollowsToneNoiseAndSilenceClosely)
{
    struct tCase
    {
        const char* name;
        std::vector<int16> samples;
        double rms;
        int largest;
    };
    // The noise is 1400 samples, exactly fifty frames, from a fixed seed, so every run encodes the
    // same signal. The upper half of the state is taken, and the division by 4 keeps the samples
    // within -8192 to 8191.
    std::vector<int16> noise(28 * 50);
    uint32 state = 12345;
    for (int16& sample : noise)
        sample = int16((state = state * 1103515245 + 12345) >> 16) / 4;
    // Within 1% of the tone's peak (2% at worst), 4 bits' worth of white
    // noise (its level is near 4700), nothing of silence.
    const tCase cases[] = {
        {"tone", GameDataFolder::ToneSamples(), 120, 240},
        {"noise", noise, 470, 2048},
        {"silence", std::vector<int16>(28 * 3, 0), 0, 0},
        {"a partial frame", std::vector<int16>(30, 1000), 32, 32},
    };
    for (const tCase& test : cases)
    {
        const std::vector<uint8> frames = cGameDataXAEncoder().Encode(test.samples);
        // The frame count rounds up: 30 samples give (30 + 27) / 28 = 2 frames, or 30 bytes.
        ASSERT_EQ(frames.size(), (test.samples.size() + 27) / 28 * 15) << test.name;
        const auto [rms, largest] = Difference(DecodeFrames(frames), test.samples);
        EXPECT_LE(rms, test.rms) << test.name;
        EXPECT_LE(largest, test.largest) << test.name;
    }
}

TEST(GameDataSounds, TheSoundPackageHoldsTheToneAsWaveAndAsXA)
{
    cWrittenDataPackage written("-sounds", GameDataFolder::kSoundPackage);
    ASSERT_TRUE(written.IsOpen()) << written.Failure();
    const cHBPersistResourceKey waveKey(GameDataFolder::kSoundRecordType, GameDataFolder::kSoundGroup,
                                        GameDataFolder::kToneWaveInstance);
    const cHBPersistResourceKey xaKey(GameDataFolder::kSoundRecordType, GameDataFolder::kSoundGroup,
                                      GameDataFolder::kToneXAInstance);
    cJXAutoRefCount<cIHBSndDataSource> wave(new cHBSndSegmentWavDataSource(written.Manager(), waveKey));
    cJXAutoRefCount<cIHBSndDataSource> xa(new cHBSndSegmentDataSourceXA(written.Manager(), xaKey));
    const std::vector<int16> tone = GameDataFolder::ToneSamples();
    // The casts turn both holders into plain pointers of one type, which the braced list needs.
    // The holders keep ownership.
    for (cIHBSndDataSource* source :
         {static_cast<cIHBSndDataSource*>(wave), static_cast<cIHBSndDataSource*>(xa)})
    {
        ASSERT_TRUE(source->DataIsValid());
        ASSERT_TRUE(source->Open());
        // The XA source must report its decoded size, two bytes a sample, and not the size of its
        // compressed record.
        EXPECT_EQ(source->GetDataSize(), 2 * GameDataFolder::kToneSamples);
        const tHBSndWaveFormat& format = *source->GetWaveFormat();
        EXPECT_EQ(format.channels, 1);
        EXPECT_EQ(format.samplesPerSecond, GameDataFolder::kToneSampleRate);
        EXPECT_EQ(format.bitsPerSample, 16);
    }
    EXPECT_EQ(ReadWhole(*wave), tone);
    const std::vector<int16> decoded = ReadWhole(*xa);
    // This has to stop the test on a mismatch, since Difference indexes the decoded samples by the
    // tone's length.
    ASSERT_EQ(decoded.size(), tone.size());
    const auto [rms, largest] = Difference(decoded, tone);
    EXPECT_LE(rms, GameDataFolder::kTonePeak / 100);
    EXPECT_LE(largest, GameDataFolder::kTonePeak / 50);
    // And the XA record is no WAVE record.
    cJXAutoRefCount<cIHBSndDataSource> xaAsWave(new cHBSndSegmentWavDataSource(written.Manager(), xaKey));
    // Both records share type and group and differ only in instance, so the key's type cannot tell
    // the WAVE reader which one it has been given.
    EXPECT_FALSE(xaAsWave->DataIsValid());
}
