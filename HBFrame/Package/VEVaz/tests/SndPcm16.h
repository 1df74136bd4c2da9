/*
 * Packs a vector of samples into the play parameters of a mixer voice. The result holds
 * bytes.data(), so refilling or growing bytes while a voice still reads it would leave that
 * pointer dangling.
 */
#pragma once
#include "HBFrame/Package/VEVaz/snd/dev/mix/SndMixTypes.h"
#include "HBFrame/Package/VEVaz/snd/dev/mix/sndmix.h"

#include <vector>

// A memory-fed 16-bit voice of samples, written little-endian into bytes,
// which must outlive the voice.
inline MIXPLAYPARAMS SndPcm16(std::vector<uint8>& bytes, const std::vector<int16>& samples, uint32 loopstart,
                              uint32 loopend)
{
    bytes.clear();
    for (int16 sample : samples)
    {
        bytes.push_back(static_cast<uint8>(sample & 0xFF));
        // For a sample of -2 the pair is 0xFE, 0xFF.
        bytes.push_back(static_cast<uint8>((sample >> 8) & 0xFF));
    }
    return {7,
            SNDFEED_MEMORY,
            bytes.data(),
            static_cast<uint32>(bytes.size()),
            0,
            nullptr,
            0,
            static_cast<uint32>(samples.size()),
            loopstart,
            loopend,
            0};
}
