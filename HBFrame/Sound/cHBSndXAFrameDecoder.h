#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Turns 4-bit XA ADPCM frames into little-endian 16-bit PCM, 28 samples a
// channel each. Every channel predicts from its last two samples, kept as
// unrounded floats from one frame to the next.
class cHBSndXAFrameDecoder
{
public:
    static constexpr uint32 kMonoFrameBytes = 15;
    static constexpr uint32 kStereoFrameBytes = 30;
    static constexpr uint32 kMonoOutputBytes = 56;
    static constexpr uint32 kStereoOutputBytes = 112;

    // One header byte, then 14 bytes of two samples each, high nibble first.
    void DecodeMono(const uint8* frame, uint8* output);
    // The left and the right header byte, then 14 pairs of a left and a right
    // byte; each pair gives two sample frames, the high nibbles first.
    void DecodeStereo(const uint8* frame, uint8* output);

    // Bytes of PCM out of one frame of the given number of channels.
    static uint32 FrameOutputBytes(uint32 channels);
    // Bytes of one frame of the given number of channels.
    static uint32 FrameBytes(uint32 channels);

private:
    static constexpr int kChannels = 2;
    static constexpr int kFilters = 4;

    // The next sample of a channel from one nibble under a frame's header
    // byte (filter index high, shift low), written at output.
    void DecodeNibble(int channel, uint8 header, uint8 nibble, uint8* output);
    static void WriteSample(float value, uint8* output);

    float mPrevious[kChannels] = {0, 0};
    float mBeforePrevious[kChannels] = {0, 0};
};
