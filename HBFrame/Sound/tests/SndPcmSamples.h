#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>
#include <vector>

// The 16-bit little-endian sample at index of a block of PCM.
inline int16 SndPcmSampleAt(const std::vector<uint8>& pcm, size_t index)
{
    return int16(uint16(pcm[2 * index] | pcm[2 * index + 1] << 8));
}
