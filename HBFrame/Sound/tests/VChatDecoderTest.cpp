/*
 * Tests the voice decoder from the bottom up: single bits, then the pulses coded in them, then the
 * lattice filter, and last whole frames. Streams are put together code by code with the writer
 * helpers, so the expected values can be worked out by hand. A frame has 432 samples in four
 * sub-frames of 108. Filter and decoder output carries a constant offset, which the tests subtract
 * before comparing.
 */
#include "HBFrame/Sound/cHBSndVChatBitReader.h"
#include "HBFrame/Sound/cHBSndVChatDecoder.h"
#include "HBFrame/Sound/cHBSndVChatLattice.h"
#include "HBFrame/Sound/cHBSndVChatPulseReader.h"
#include "HBFrame/Sound/tests/cVChatBitWriter.h"
#include "HBFrame/Sound/tests/cVChatStreamWriter.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

TEST(VChatBitReader, TakesBitsLowestFirstAcrossBytesAndZerosPastTheEnd)
{
    const uint8 bytes[] = {0xB5, 0x3C, 0xFF};
    cHBSndVChatBitReader bits;
    // The length given is 2 although the array has 3 bytes: if the reader went too far, the 0xFF
    // would show up as ones.
    bits.Start(bytes, 2);
    EXPECT_EQ(bits.GetBits(3), 0x5u);
    // 0xB5 has 10110 left after three bits, which is 0x16, and the low three bits of 0x3C, 100, go
    // above it: 0x16 + 0x80 = 0x96. Peeking takes nothing, so the next read gives the same byte.
    EXPECT_EQ(bits.PeekByte(), 0x16u | (0x3C & 0x7) << 5);
    EXPECT_EQ(bits.GetBits(8), 0x96u);
    EXPECT_EQ(bits.GetBits(0), 0u);
    // Three bits of 0x3C are used up, and the upper five, 00111, give 7.
    EXPECT_EQ(bits.GetBits(5), 0x07u);
    // The third byte lies past the stream's end and reads as zeros.
    EXPECT_EQ(bits.GetBits(8), 0u);
    EXPECT_EQ(bits.GetBits(8), 0u);
}

namespace
{
std::vector<float> ReadPulses(const cVChatBitWriter& writer, bool contextCode, int step = 1)
{
    cHBSndVChatBitReader bits;
    bits.Start(writer.Bytes().data(), writer.Bytes().size());
    // No code yields -99, so this value marks the positions that the reader did not write. Streams
    // may be shorter than a sub-frame, as the bit reader supplies zeros past the end.
    std::vector<float> pulses(cHBSndVChatPulseReader::kSubFrameLength, -99.0f);
    cHBSndVChatPulseReader::Read(bits, contextCode, pulses.data(), step);
    return pulses;
}
} // namespace

TEST(VChatPulseReader, ContextCodesGiveTheirValuesAndSwitchTablesAfterLargePulses)
{
    // A pulse of 2 or more either way changes the table for the next one: "1101" is 2 as a first
    // code but 3 after a -3. From 7 upwards, "11111110" is followed by a one for each step above
    // 7, a zero, and a sign bit that is 1 for plus. "1100" thus means two steps and minus, which
    // is -9.
    struct tCase
    {
        const char* bits;
        float first;
        float second;
    };
    // Each second code means another value in the other context, so the
    // context a pulse leaves shows in the pulse after it.
    const tCase cases[] = {
        {"00"
         "010",
         0, -1},
        {"01"
         "00",
         -1, 0},
        {"10"
         "10",
         1, 1},
        {"1100"
         "011",
         -2, 1},
        {"1101"
         "011",
         2, 1},
        {"11100"
         "1101",
         -3, 3},
        {"111101"
         "11100",
         4, -4},
        {"1111100"
         "111101",
         -5, 5},
        {"11111101"
         "1111100",
         6, -6},
        {"11111110"
         "0"
         "1"
         "101",
         7, 2},
        {"11111110"
         "1100"
         "010",
         -9, -1},
    };
    for (const tCase& test : cases)
    {
        cVChatBitWriter writer;
        writer.Code(test.bits);
        const std::vector<float> pulses = ReadPulses(writer, true);
        EXPECT_EQ(pulses[0], test.first) << test.bits;
        EXPECT_EQ(pulses[1], test.second) << test.bits;
    }
}

// A run is coded as its length less 7: the value 20 stands for 27 zeros and 47 for 54.
TEST(VChatPulseReader, ARunOfZerosIsCutAtTheEndOfTheSubFrame)
{
    cVChatBitWriter writer;
    // 100 pulses of +1, then a run of 27 zeros that only has room for 8.
    writer.Code("10");
    for (int index = 1; index < 100; ++index)
        writer.Code("10");
    writer.Code("11111111").Value(20, 6).Code("10");
    // After 100 pulses the run starts at position 100 and is cut at 108, so the "10" behind it
    // makes no pulse.
    const std::vector<float> pulses = ReadPulses(writer, true);
    EXPECT_EQ(pulses[99], 1.0f);
    for (int index = 100; index < 108; ++index)
        EXPECT_EQ(pulses[index], 0.0f) << index;

    // At every other position a run of the full 54 fills half a sub-frame.
    cVChatBitWriter half;
    half.Code("11111111").Value(47, 6);
    // With a step of 2 the 54 zeros land on the even positions 0 to 106, and the odd ones keep
    // their mark.
    const std::vector<float> spaced = ReadPulses(half, true, 2);
    for (int index = 0; index < 108; ++index)
        EXPECT_EQ(spaced[index], index % 2 ? -99.0f : 0.0f) << index;
}

// In this code "0" is 0, "10" is -2 and "11" is 2. The step of 2 puts the pulses at positions 0,
// 2, 4 and 6, and the zero bits past the stream's end fill the rest up to 106.
TEST(VChatPulseReader, TheSimpleCodeGivesZeroOrTwoEitherWay)
{
    cVChatBitWriter writer;
    writer.Code("0"
                "10"
                "11"
                "0");
    const std::vector<float> pulses = ReadPulses(writer, false, 2);
    EXPECT_EQ(pulses[0], 0.0f);
    EXPECT_EQ(pulses[2], -2.0f);
    EXPECT_EQ(pulses[4], 2.0f);
    EXPECT_EQ(pulses[6], 0.0f);
    EXPECT_EQ(pulses[106], 0.0f);
    EXPECT_EQ(pulses[1], -99.0f);
}

namespace
{
// The lattice run stage by stage, as its equations stand.
class cLatticeModel
{
public:
    explicit cLatticeModel(const float* reflection) : mReflection(reflection) {}
    double Next(double input)
    {
        double forward = input;
        double backward[13];
        // Runs from the last stage down to the first, each taking its share of the delayed value
        // off the signal and passing a new backward value up. With 0.5 in stage 0 and zeros
        // elsewhere, an input of 8 gives 8, and a 0 after it gives 0 - 0.5 x 8 = -4.
        for (int stage = 11; stage >= 0; --stage)
        {
            forward = forward - mReflection[stage] * mDelayed[stage];
            backward[stage + 1] = mReflection[stage] * forward + mDelayed[stage];
        }
        backward[0] = forward;
        // These become the delayed values of the next sample. backward[12] has no stage above it
        // and is dropped.
        for (int stage = 0; stage < 12; ++stage)
            mDelayed[stage] = backward[stage];
        return forward;
    }

private:
    // Points at the coefficients of the lattice under test and does not copy them, so that lattice
    // must outlive the model.
    const float* mReflection;
    double mDelayed[12] = {};
};
} // namespace

TEST(VChatLattice, TheDirectFormFollowsTheLatticeItStandsFor)
{
    // The fixed seed gives the same trials on every run with a given library.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coefficient(-0.95f, 0.95f);
    std::uniform_real_distribution<float> input(-1000.0f, 1000.0f);
    for (int trial = 0; trial < 20; ++trial)
    {
        cHBSndVChatLattice lattice;
        // Coefficients below 1 in size keep the recursive filter stable. The later stages are held
        // within 0.285 either way, so the output does not grow too far for the comparison.
        for (int stage = 0; stage < 12; ++stage)
            lattice.Reflection()[stage] = coefficient(random) * (stage < 4 ? 1.0f : 0.3f);
        cLatticeModel model(lattice.Reflection());
        std::vector<float> samples(48);
        for (float& sample : samples)
            sample = input(random);
        // Worked out before filtering, because Filter overwrites the samples in place.
        std::vector<double> expected;
        for (const float sample : samples)
            expected.push_back(model.Next(sample));
        // Two calls cover 24 samples each, so the second is right only if the filter's memory
        // carries over from the first.
        lattice.Filter(samples.data(), 0, 2);
        lattice.Filter(samples.data(), 24, 2);
        // The allowed error grows with the value, since the filter works in float and the model in
        // double: 1 near zero and 6 at 5000.
        for (size_t index = 0; index < samples.size(); ++index)
            ASSERT_NEAR(samples[index] - cHBSndVChatLattice::kOutputOffset, expected[index],
                        1.0 + std::abs(expected[index]) * 1e-3)
                << "trial " << trial << ", sample " << index;
    }
}

namespace
{
std::vector<int> DecodeFrames(const cVChatStreamWriter& writer, int frames)
{
    // One decoder serves all the frames, so its pitch history and filter state pass from each
    // frame to the next.
    cHBSndVChatDecoder decoder;
    decoder.Start(writer.Bytes().data(), writer.Bytes().size());
    std::vector<int> samples;
    for (int frame = 0; frame < frames; ++frame)
    {
        decoder.DecodeFrame();
        // The conversion to int cuts the fraction off, so 8.32 is compared as 8.
        for (int index = 0; index < cHBSndVChatDecoder::kFrameLength; ++index)
            samples.push_back(int(decoder.Frame()[index] - cHBSndVChatLattice::kOutputOffset));
    }
    return samples;
}
} // namespace

TEST(VChatDecoder, PulsesScaleByTheirAmplitudeAndEchoThroughThePitchPredictor)
{
    cVChatStreamWriter stream;
    cVChatBitWriter& bits = stream.Bits();
    // One pulse of +3 at 5 with amplitude 8, repeated a sub-frame later at
    // full gain; zero runs fill the rest.
    stream.Frame(0).SubFrame(0, 0, 0);
    // Five codes "00" lead up to "11101", the +3 at position 5. The run after it uses the
    // seven-bit prefix of the table for large pulses and covers 63 + 7 = 70 zeros. The last run,
    // of 38, is cut at the sub-frame's end.
    bits.Code("000000000011101").Code("1111111").Value(63, 6).Code("11111111").Value(31, 6);
    // Lag code 0 means 108 samples back, exactly one sub-frame. This sub-frame has no pulses of
    // its own, so the 24 at 108 + 5 can only be the echo of 3 x 8.
    stream.SubFrame(0, 15, 0);
    bits.Code("11111111").Value(63, 6).Code("11111111").Value(31, 6);
    for (int subFrame = 2; subFrame < 4; ++subFrame)
    {
        stream.SubFrame(0, 0, 1);
        bits.Code("10").Code("11111111").Value(63, 6).Code("11111111").Value(30, 6);
    }
    // The second frame is in the simple code: -2 at every position.
    stream.UniformFrame("10");
    const std::vector<int> samples = DecodeFrames(stream, 2);
    EXPECT_EQ(samples[5], 24);
    EXPECT_EQ(samples[4], 0);
    EXPECT_EQ(samples[108 + 5], 24);
    EXPECT_EQ(samples[108 + 6], 0);
    // Amplitude 1 is 8 x 1.04.
    EXPECT_EQ(samples[216], 8);
    EXPECT_EQ(samples[324], 8);
    EXPECT_EQ(samples[325], 0);
    // The second frame fills samples 432 to 863, and each is -2 x 8.
    for (int index = 432; index < 864; ++index)
        ASSERT_EQ(samples[index], -16) << index;
}

TEST(VChatDecoder, HalfRatePulsesAreInterpolatedAtHalfAmplitudeUnlessSilenced)
{
    cVChatStreamWriter stream(true);
    cVChatBitWriter& bits = stream.Bits();
    stream.Frame(32);
    // Phase 0, interpolated: +2 at 50, the others 0; then phase 1 with the
    // positions between silent: +2 at 51 only.
    for (const bool phase : {false, true})
    {
        stream.SubFrame(0, 0, 0);
        // The first bit is the phase and the second silences the positions between. Pulse 25 lands
        // at 2 x 25 = 50 in phase 0 and at 51 in phase 1.
        bits.Bit(phase).Bit(phase);
        for (int index = 0; index < 54; ++index)
            bits.Code(index == 25 ? "11" : "0");
    }
    // Two sub-frames without pulses complete the frame.
    for (int subFrame = 2; subFrame < 4; ++subFrame)
    {
        stream.SubFrame(0, 0, 0);
        bits.Bit(0).Bit(1);
        for (int index = 0; index < 54; ++index)
            bits.Code("0");
    }
    const std::vector<int> samples = DecodeFrames(stream, 1);
    // 2 x 8 / 2 at the pulse; its neighbours take the taps' share of it.
    EXPECT_EQ(samples[50], 8);
    EXPECT_EQ(samples[49], 5);
    EXPECT_EQ(samples[51], 5);
    EXPECT_EQ(samples[47], -1);
    EXPECT_EQ(samples[55], 0);
    // With silence between the pulses nothing is halved: 2 x 8 stays 16 and both neighbours are 0.
    EXPECT_EQ(samples[108 + 51], 16);
    EXPECT_EQ(samples[108 + 50], 0);
    EXPECT_EQ(samples[108 + 52], 0);
}

TEST(VChatDecoder, APitchLagBeforeTheHistoryFindsSilence)
{
    cVChatStreamWriter stream;
    stream.Frame(32);
    for (int subFrame = 0; subFrame < 4; ++subFrame)
    {
        // Lag code 255 means 255 + 108 = 363 samples back, further than the three sub-frames
        // before the last one reach.
        stream.SubFrame(255, 15, 0);
        for (int index = 0; index < 108; ++index)
            stream.Bits().Code("11");
    }
    const std::vector<int> samples = DecodeFrames(stream, 1);
    // Nothing lies 363 samples before the first frame's first 39 samples.
    EXPECT_EQ(samples[0], 16);
    EXPECT_EQ(samples[38], 16);
    // The first sample with something to echo: 363 samples back lies sample 0, so its own 16 and
    // the full-gain echo of 16 make 32.
    EXPECT_EQ(samples[363], 32);
}
