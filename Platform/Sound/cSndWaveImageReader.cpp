/*
 * Walks the chunks of a WAVE image, notes the first format and the first sample data, and builds a
 * new image from just those two. ReadChunks must succeed before Rebuild, which relies on the
 * offset and length it stored. Lengths are cut to the bytes present, so the stored range stays
 * inside the caller's buffer, which must outlive the reader.
 */
#include "Platform/Sound/cSndWaveImageReader.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "Platform/Sound/SndWaveImage.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr uint32 kFormatBytes = 16;

bool ReadTag(cJXMemIStream& in, char (&tag)[4])
{
    return in.GetVoid(tag, 4);
}

bool IsTag(const char (&tag)[4], const char* expected)
{
    return std::memcmp(tag, expected, 4) == 0;
}
} // namespace

std::vector<uint8> cSndWaveImageReader::Plain(const uint8* bytes, size_t size)
{
    if (!bytes)
        return {};
    cSndWaveImageReader reader(bytes, size);
    if (!reader.ReadChunks())
        return {};
    return reader.Rebuild();
}

bool cSndWaveImageReader::ReadChunks()
{
    cJXMemIStream in(mBytes, mSize);
    char tag[4];
    uint32 riffSize = 0;
    // The RIFF size is read only to step past it; the walk is bounded by the real size.
    if (!ReadTag(in, tag) || !IsTag(tag, "RIFF") || !in.GetUint32(riffSize) || !ReadTag(in, tag) ||
        !IsTag(tag, "WAVE"))
        return false;
    uint32 length = 0;
    // The two chunks may come in either order, and the walk ends once both are found.
    while (!(mHasFormat && mHasData) && ReadTag(in, tag) && in.GetUint32(length))
    {
        const uint64 offset = in.GetPosition();
        // A chunk claiming more than is there holds what is there.
        const uint32 present = uint32(std::min<uint64>(length, in.GetRemaining()));
        if (IsTag(tag, "fmt ") && !mHasFormat && !ReadFormat(offset, present))
            return false;
        if (IsTag(tag, "data") && !mHasData)
        {
            mHasData = true;
            mDataOffset = offset;
            mDataBytes = present;
        }
        // Chunks are padded to an even length.
        const uint64 next = offset + present + (present % 2);
        // A 5-byte chunk at offset 20 puts the next header at 26. The cap covers a last chunk
        // whose padding byte is absent.
        if (!in.SetPosition(std::min<uint64>(next, mSize)))
            break;
    }
    return mHasFormat && mHasData;
}

bool cSndWaveImageReader::ReadFormat(uint64 offset, uint32 length)
{
    if (length < kFormatBytes)
        return false;
    cJXMemIStream in(mBytes + offset, length);
    uint32 byteRate = 0;
    uint16 blockAlign = 0;
    in.GetUint16(mFormat.tag);
    in.GetUint16(mFormat.channels);
    in.GetUint32(mFormat.rate);
    // Byte rate and block align are read only to reach the bit depth behind them; Rebuild does not
    // pass them on.
    in.GetUint32(byteRate);
    in.GetUint16(blockAlign);
    in.GetUint16(mFormat.bitsPerSample);
    mHasFormat = !in.GetError();
    return mHasFormat && (mFormat.tag == SndWaveImage::kPCM || mFormat.tag == SndWaveImage::kFloat);
}

std::vector<uint8> cSndWaveImageReader::Rebuild() const
{
    return SndWaveImage::Build(mFormat.channels, mFormat.bitsPerSample, mFormat.rate, mBytes + mDataOffset,
                               mDataBytes, mFormat.tag);
}
