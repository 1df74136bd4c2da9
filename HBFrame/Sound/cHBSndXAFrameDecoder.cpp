/*
 * Decodes ADPCM nibble by nibble: DecodeMono and DecodeStereo walk a frame's bytes, DecodeNibble
 * adds the scaled nibble to a prediction from the channel's last two samples, and WriteSample
 * stores the rounded result. Each nibble changes the state the next one predicts from, so frames
 * and nibbles must be decoded in stream order.
 */
#include "HBFrame/Sound/cHBSndXAFrameDecoder.h"

#include <array>
#include <bit>

namespace
{
constexpr float kFirstCoefficient[] = {0.0f, 0.9375f, 1.796875f, 1.53125f};
constexpr float kSecondCoefficient[] = {0.0f, 0.0f, -0.8125f, -0.859375f};
constexpr int kDataBytes = 14;
// 1.5 x 2^23: a float sum with it holds the nearest integer in its low bits.
constexpr float kRoundingOffset = 12582912.0f;

// A nibble as a signed 4-bit number scaled by 2^(12 - shift); shifts past 12
// give nothing.
using tNibbleTable = std::array<std::array<float, 16>, 16>;
constexpr tNibbleTable MakeNibbleTable()
{
    tNibbleTable table{};
    // Shift 0 spans -32768 to 28672 and shift 12 spans -8 to 7; rows 13 to 15 keep their initial
    // zeros.
    for (int shift = 0; shift <= 12; ++shift)
        for (int nibble = 0; nibble < 16; ++nibble)
            table[shift][nibble] = float((nibble < 8 ? nibble : nibble - 16) * (1 << (12 - shift)));
    return table;
}
constexpr tNibbleTable kNibbleValue = MakeNibbleTable();
} // namespace

uint32 cHBSndXAFrameDecoder::FrameOutputBytes(uint32 channels)
{
    // Any channel count other than 2 is treated as mono.
    return channels == 2 ? kStereoOutputBytes : kMonoOutputBytes;
}

uint32 cHBSndXAFrameDecoder::FrameBytes(uint32 channels)
{
    return channels == 2 ? kStereoFrameBytes : kMonoFrameBytes;
}

void cHBSndXAFrameDecoder::DecodeMono(const uint8* frame, uint8* output)
{
    const uint8 header = frame[0];
    for (int index = 0; index < kDataBytes; ++index)
    {
        const uint8 data = frame[1 + index];
        // Mono predicts from channel 0, the same state that stereo uses for its left channel.
        DecodeNibble(0, header, data >> 4, output + 4 * index);
        DecodeNibble(0, header, data & 0x0F, output + 4 * index + 2);
    }
}

void cHBSndXAFrameDecoder::DecodeStereo(const uint8* frame, uint8* output)
{
    const uint8 leftHeader = frame[0];
    const uint8 rightHeader = frame[1];
    for (int index = 0; index < kDataBytes; ++index)
    {
        const uint8 left = frame[2 + 2 * index];
        const uint8 right = frame[3 + 2 * index];
        uint8* pair = output + 8 * index;
        DecodeNibble(0, leftHeader, left >> 4, pair);
        DecodeNibble(1, rightHeader, right >> 4, pair + 2);
        DecodeNibble(0, leftHeader, left & 0x0F, pair + 4);
        DecodeNibble(1, rightHeader, right & 0x0F, pair + 6);
    }
}

void cHBSndXAFrameDecoder::DecodeNibble(int channel, uint8 header, uint8 nibble, uint8* output)
{
    const int filter = header >> 4;
    // No coefficients exist past the fourth filter: the channel falls silent
    // and predicts from that silence.
    if (filter >= kFilters)
    {
        mPrevious[channel] = mBeforePrevious[channel] = 0;
        WriteSample(0, output);
        return;
    }
    // With header 0x1C, nibble 3 and a previous sample of 100 this is 0.9375 * 100 + 3 = 96.75.
    // The unrounded 96.75 is kept for the prediction, and 97 is written.
    const float sample =
        (kFirstCoefficient[filter] * mPrevious[channel] + kNibbleValue[header & 0x0F][nibble]) +
        kSecondCoefficient[filter] * mBeforePrevious[channel];
    mBeforePrevious[channel] = mPrevious[channel];
    mPrevious[channel] = sample;
    WriteSample(sample, output);
}

void cHBSndXAFrameDecoder::WriteSample(float value, uint8* output)
{
    // Beyond 16 bits the value wraps rather than saturating.
    const uint32 bits = std::bit_cast<uint32>(value + kRoundingOffset);
    // The low 16 bits are the sample in two's complement: for -3 the sum is 0x4B3FFFFD, which
    // writes FD and then FF.
    output[0] = uint8(bits);
    output[1] = uint8(bits >> 8);
}
