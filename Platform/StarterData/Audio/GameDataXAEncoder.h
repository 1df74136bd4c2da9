#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Sound/cHBSndXAFrameDecoder.h"

#include <span>
#include <vector>

// Encodes mono 16-bit PCM as XA ADPCM frames of 28 samples. Each frame takes
// whichever of the two simplest filters (none, or the last sample's decay)
// and whichever shift decode closest to the samples, tried against the
// game's own decoder so that its history is the one the game will have.
class cGameDataXAEncoder
{
public:
    static constexpr uint32 kSamplesPerFrame = 28;

    // The frames of the samples, the last one padded with silence.
    std::vector<uint8> Encode(std::span<const int16> samples);

private:
    struct tCandidate
    {
        uint8 frame[cHBSndXAFrameDecoder::kMonoFrameBytes] = {};
        double error = 0;
    };

    // The frame's nibbles under one header, each chosen against the
    // prediction from the samples decoded before it.
    tCandidate Try(const int16* samples, uint8 header) const;

    cHBSndXAFrameDecoder mDecoder;
    // The last sample the frames so far decode to.
    int16 mLastSample = 0;
};
