#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>
#include <vector>

// Reads a WAVE image from outside (a sound file, a record) into the plain
// image the loader is given: its format and the samples actually there,
// whatever sizes the chunks claim. So the loader never sizes a buffer by a
// header, and formats other than PCM and float samples are refused.
class cSndWaveImageReader
{
public:
    // Empty when the bytes are not a WAVE image of PCM or float samples.
    static std::vector<uint8> Plain(const uint8* bytes, size_t size);

private:
    struct tFormat
    {
        uint16 tag = 0;
        uint16 channels = 0;
        uint32 rate = 0;
        uint16 bitsPerSample = 0;
    };

    cSndWaveImageReader(const uint8* bytes, size_t size) : mBytes(bytes), mSize(size) {}
    bool ReadChunks();
    bool ReadFormat(uint64 offset, uint32 length);
    std::vector<uint8> Rebuild() const;

    const uint8* mBytes;
    size_t mSize;
    tFormat mFormat;
    bool mHasFormat = false;
    bool mHasData = false;
    uint64 mDataOffset = 0;
    uint32 mDataBytes = 0;
};
