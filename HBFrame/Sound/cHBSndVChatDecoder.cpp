/*
 * Turns the bit stream into frames of float samples. Start reads the stream's settings; each
 * DecodeFrame then reads coefficient steps, builds the excitation sub-frame by sub-frame and
 * filters it in place. mExcitation holds 324 samples of past excitation followed by the 432 of the
 * current frame, so a pitch lag is a plain index backwards. The reads share one bit position, so
 * the order of the GetBits calls is the stream format itself.
 */
#include "HBFrame/Sound/cHBSndVChatDecoder.h"

#include "HBFrame/Sound/cHBSndVChatPulseReader.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
constexpr int kSubFrameLength = cHBSndVChatPulseReader::kSubFrameLength;
constexpr int kOrder = cHBSndVChatLattice::kOrder;
// Zeros each side of a sub-frame's pulses for the interpolation taps.
constexpr int kPulseMargin = 5;
constexpr float kCoefficientStep = 0.25f;
constexpr float kPitchGainStep = 0.06666667f;
constexpr float kInterpolationTaps[] = {0.59738594f, -0.11459156f, 0.01803268f};

using tCoefficientTable = std::array<float, 64>;
constexpr tCoefficientTable MakeCoefficientTable()
{
    constexpr float kNegativeHalf[] = {0.0f,       -0.996776f, -0.990327f, -0.983879f, -0.977431f, -0.970982f,
                                       -0.964534f, -0.958085f, -0.951637f, -0.930754f, -0.90496f,  -0.879167f,
                                       -0.853373f, -0.827579f, -0.801786f, -0.775992f, -0.750198f, -0.724405f,
                                       -0.698611f, -0.670635f, -0.619048f, -0.56746f,  -0.515873f, -0.464286f,
                                       -0.412698f, -0.361111f, -0.309524f, -0.257937f, -0.206349f, -0.154762f,
                                       -0.103175f, -0.051587f, 0.0f};
    tCoefficientTable table{};
    for (int index = 0; index <= 32; ++index)
        table[index] = kNegativeHalf[index];
    // The upper half mirrors the lower with its sign turned: entry 33 is 0.051587 from entry 31,
    // and entry 63 is 0.996776 from entry 1. Entry 0 has no partner and stays 0.
    for (int index = 33; index < 64; ++index)
        table[index] = -kNegativeHalf[64 - index];
    return table;
}
constexpr tCoefficientTable kReflectionTargets = MakeCoefficientTable();
} // namespace

void cHBSndVChatDecoder::Start(const uint8* data, size_t size)
{
    mBits.Start(data, size);
    mHalfRate = mBits.GetBits(1) == 1;
    mThreshold = 32 - mBits.GetBits(4);
    // The amplitudes form a geometric scale that starts between 8 and 128 and grows by a ratio
    // from 1.04 to 1.103.
    mAmplitude[0] = float(mBits.GetBits(4) + 1) * 8.0f;
    const float ratio = float(mBits.GetBits(6)) * 0.001f + 1.04f;
    for (int index = 1; index < kAmplitudes; ++index)
        mAmplitude[index] = mAmplitude[index - 1] * ratio;
    mLattice.Reset();
    mLattice.SetOutputOffset(cHBSndVChatLattice::kOutputOffset);
    std::fill(std::begin(mExcitation), std::begin(mExcitation) + kHistoryLength, 0.0f);
}

void cHBSndVChatDecoder::StartPlain(const uint8* data, size_t size)
{
    Start(data, size);
    // Start has to run first: it takes the mode bit from the stream and sets both values that are
    // replaced here.
    mHalfRate = true;
    mLattice.SetOutputOffset(0.0f);
}

void cHBSndVChatDecoder::DecodeFrame()
{
    float steps[kOrder];
    const bool contextCode = ReadCoefficientSteps(steps);
    float* frame = mExcitation + kHistoryLength;
    for (int subFrame = 0; subFrame < kSubFrames; ++subFrame)
        DecodeSubFrame(contextCode, frame + subFrame * kSubFrameLength);
    // Saves the last 324 excitation samples before Synthesise overwrites the frame, because the
    // pitch prediction works on unfiltered excitation.
    std::memmove(mExcitation, mExcitation + kFrameLength, kHistoryLength * sizeof(float));
    Synthesise(steps);
}

bool cHBSndVChatDecoder::ReadCoefficientSteps(float* steps)
{
    const float* reflection = mLattice.Reflection();
    const uint32 first = mBits.GetBits(6);
    steps[0] = (kReflectionTargets[first] - reflection[0]) * kCoefficientStep;
    for (int stage = 1; stage < kOrder; ++stage)
    {
        // Stages from 4 on have 5 bits and reach just entries 16 to 47, targets from -0.750198 to
        // 0.724405.
        const uint32 index = stage < 4 ? mBits.GetBits(6) : mBits.GetBits(5) + 16;
        steps[stage] = (kReflectionTargets[index] - reflection[stage]) * kCoefficientStep;
    }
    return first < mThreshold;
}

void cHBSndVChatDecoder::DecodeSubFrame(bool contextCode, float* output)
{
    // The lag runs from 108 to 363. At 108 or more it never reaches a sample of the sub-frame
    // being written; at 363 the first sub-frame's first 39 samples fall before the history.
    const int lag = int(mBits.GetBits(8)) + kSubFrameLength;
    const float gain = float(mBits.GetBits(4)) * kPitchGainStep;
    const float amplitude = mAmplitude[mBits.GetBits(6)];

    float padded[kPulseMargin + kSubFrameLength + kPulseMargin] = {};
    float* pulses = padded + kPulseMargin;
    const float pulseAmplitude = ReadPulses(contextCode, amplitude, pulses);

    // The pitch prediction reaches back into the history, or into this
    // frame's own earlier outputs; before the history it finds silence.
    const ptrdiff_t start = output - mExcitation;
    for (int index = 0; index < kSubFrameLength; ++index)
    {
        const ptrdiff_t source = start + index - lag;
        const float earlier = source >= 0 ? mExcitation[source] : 0.0f;
        output[index] = pulses[index] * pulseAmplitude + earlier * gain;
    }
}

float cHBSndVChatDecoder::ReadPulses(bool contextCode, float amplitude, float* pulses)
{
    if (!mHalfRate)
    {
        cHBSndVChatPulseReader::Read(mBits, contextCode, pulses, 1);
        return amplitude;
    }
    const int phase = int(mBits.GetBits(1));
    const bool othersSilent = mBits.GetBits(1) == 1;
    cHBSndVChatPulseReader::Read(mBits, contextCode, pulses + phase, 2);
    if (othersSilent)
        return amplitude;
    Interpolate(pulses, phase);
    return amplitude * 0.5f;
}

void cHBSndVChatDecoder::Interpolate(float* pulses, int phase)
{
    // Fills the positions between the pulses. Each tap is an odd distance away, so it lands on a
    // pulse or in the zero margin, never on a value filled in here. With phase 0 the last index is
    // 107 and reads up to 112, the margin's last zero.
    for (int index = 1 - phase; index < kSubFrameLength; index += 2)
        pulses[index] = ((pulses[index + 1] + pulses[index - 1]) * kInterpolationTaps[0] +
                         (pulses[index + 3] + pulses[index - 3]) * kInterpolationTaps[1]) +
                        (pulses[index - 5] + pulses[index + 5]) * kInterpolationTaps[2];
}

void cHBSndVChatDecoder::Synthesise(const float* steps)
{
    // The coefficients glide to their targets over the first three blocks.
    constexpr int kGlidingBlocks = 3;
    float* frame = mExcitation + kHistoryLength;
    float* reflection = mLattice.Reflection();
    // Each step is a quarter of the distance and is added four times: blocks 0 to 2 filter 12
    // samples each at 25, 50 and 75 percent of the way, and the last pass filters the other 33
    // blocks at the target.
    for (int block = 0; block <= kGlidingBlocks; ++block)
    {
        for (int stage = 0; stage < kOrder; ++stage)
            reflection[stage] += steps[stage];
        const int blocks = block < kGlidingBlocks ? 1 : kFrameLength / kOrder - kGlidingBlocks;
        mLattice.Filter(frame, block * kOrder, blocks);
    }
}
