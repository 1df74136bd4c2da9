#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The format of a data source's PCM as RIFF/WAVE stores it in its "fmt "
// chunk, little-endian, with two spare bytes after it (20 bytes in all).
#pragma pack(push, 1)
struct tHBSndWaveFormat
{
    // 1 for PCM.
    uint16 formatTag = 0;
    uint16 channels = 0;
    uint32 samplesPerSecond = 0;
    uint32 averageBytesPerSecond = 0;
    // Bytes of one sample frame over all channels.
    uint16 blockAlign = 0;
    uint16 bitsPerSample = 0;
    uint16 extraSize = 0;
    uint8 spare[2] = {0, 0};
};
#pragma pack(pop)
static_assert(sizeof(tHBSndWaveFormat) == 20, "the wave format record is 20 bytes");
