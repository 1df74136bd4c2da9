/*
 * Encodes PCM by trial: for each block of 28 samples, Encode has Try build a frame under each
 * filter and shift and keeps the one with the least squared error. Try works on copies of
 * mDecoder; only the chosen frame is decoded by mDecoder itself, which moves the history on for
 * the next block. That history outlasts a call, so an unrelated sound needs a new encoder.
 */
#include "Platform/StarterData/Audio/GameDataXAEncoder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace
{
constexpr float kDecay = 0.9375f;
constexpr int kLargestShift = 12;
constexpr uint8 kFilters = 2;

// Joins the low byte and the high byte, then restores the sign: 0xFF, 0xFF reads as -1.
int16 SampleAt(const uint8* pcm, int index)
{
    return int16(uint16(pcm[2 * index] | pcm[2 * index + 1] << 8));
}
} // namespace

std::vector<uint8> cGameDataXAEncoder::Encode(std::span<const int16> samples)
{
    std::vector<uint8> frames;
    for (size_t first = 0; first < samples.size(); first += kSamplesPerFrame)
    {
        // Zeros pad a short last block: 30 samples give two frames, the second with 26 zeros. The
        // caller must keep the true length itself.
        int16 block[kSamplesPerFrame] = {};
        std::copy_n(samples.begin() + first, std::min<size_t>(kSamplesPerFrame, samples.size() - first),
                    block);
        tCandidate best;
        best.error = std::numeric_limits<double>::infinity();
        for (uint8 filter = 0; filter < kFilters; ++filter)
            for (int shift = 0; shift <= kLargestShift; ++shift)
            {
                const tCandidate candidate = Try(block, uint8(filter << 4 | shift));
                // Strictly less, so a tie keeps the earlier candidate, that is the unfiltered one
                // or the smaller shift.
                if (candidate.error < best.error)
                    best = candidate;
            }
        uint8 pcm[cHBSndXAFrameDecoder::kMonoOutputBytes];
        mDecoder.DecodeMono(best.frame, pcm);
        mLastSample = SampleAt(pcm, kSamplesPerFrame - 1);
        frames.insert(frames.end(), std::begin(best.frame), std::end(best.frame));
    }
    return frames;
}

cGameDataXAEncoder::tCandidate cGameDataXAEncoder::Try(const int16* samples, uint8 header) const
{
    tCandidate candidate;
    uint8* frame = candidate.frame;
    frame[0] = header;
    // A nibble's step is 4096 at shift 0 and 1 at shift 12, trading range for precision.
    const float scale = std::ldexp(1.0f, kLargestShift - (header & 0x0F));
    const float decay = (header >> 4) ? kDecay : 0.0f;
    uint8 pcm[cHBSndXAFrameDecoder::kMonoOutputBytes];
    float previous = mLastSample;
    for (uint32 index = 0; index < kSamplesPerFrame; ++index)
    {
        // With filter 1, shift 6, a previous sample of 800 and a wanted 1000, the prediction is
        // 750 and the step 64, so 250 / 64 rounds to 4.
        const int wanted = int(std::lround((samples[index] - decay * previous) / scale));
        const uint8 nibble = uint8(std::clamp(wanted, -8, 7) & 0x0F);
        uint8& byte = frame[1 + index / 2];
        // The even sample takes the high nibble and clears the low one, which the odd sample then
        // fills.
        byte = index % 2 ? uint8(byte | nibble) : uint8(nibble << 4);
        // Decoding the frame so far, from the history the game will have,
        // gives the exact sample the next one is predicted from.
        cHBSndXAFrameDecoder trial = mDecoder;
        trial.DecodeMono(frame, pcm);
        previous = SampleAt(pcm, int(index));
    }
    // The last trial decoded the complete frame, so pcm already holds all 28 samples to compare.
    for (uint32 index = 0; index < kSamplesPerFrame; ++index)
    {
        const double difference = double(SampleAt(pcm, int(index))) - samples[index];
        candidate.error += difference * difference;
    }
    return candidate;
}
