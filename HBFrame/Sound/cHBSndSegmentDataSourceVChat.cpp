/*
 * Plays a speech-codec record by decoding its bit stream straight into the reader's buffer.
 * Opening checks the header, loads the stream and starts the decoder; each read then decodes
 * frames, shifts the floating-point samples and stores them as 16-bit PCM. A sample out of range
 * sets a flag that later reads test first, and closing does not clear it.
 */
#include "HBFrame/Sound/cHBSndSegmentDataSourceVChat.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Sound/HBSndReadWaveFormat.h"
#include "HBFrame/Sound/cHBSndVChatLattice.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr float kLowest = -32768.0f;
constexpr float kHighest = 32767.0f;
} // namespace

cHBSndSegmentDataSourceVChat::cHBSndSegmentDataSourceVChat(cIHBPersistResourceManager* resources,
                                                           const cHBPersistResourceKey& key)
    : cHBSndSegmentDataSource(resources, key)
{
}

uint32 cHBSndSegmentDataSourceVChat::ReadPart(uint8* destination, int32 length)
{
    if (length <= 0)
        return 0;
    const uint32 count = uint32(length);
    if (mFailed)
    {
        std::memset(destination, 0, count);
        return 0;
    }
    if (!IsOpen() && !Open())
        return 0;
    // A read of 7 bytes gives 3 samples and a zero at offset 6, and still returns 7.
    if (count % 2)
        destination[count - 1] = 0;
    const uint32 written = DecodeSamples(destination, count / 2);
    if (!mFailed)
        return count;
    std::memset(destination, 0, count);
    return written;
}

uint32 cHBSndSegmentDataSourceVChat::DecodeSamples(uint8* destination, uint32 samples)
{
    const float* frame = mDecoder.Frame();
    for (uint32 index = 0; index < samples; ++index)
    {
        // Index 0 starts a frame, so what the previous read left of its last frame is dropped:
        // with 432-sample frames, reading 500 samples decodes two frames and uses 68 of the
        // second.
        const uint32 inFrame = index % cHBSndVChatDecoder::kFrameLength;
        if (inFrame == 0)
            mDecoder.DecodeFrame();
        const float value = frame[inFrame] - cHBSndVChatLattice::kOutputOffset;
        // Written as a negated test so that a NaN, which fails both comparisons, is caught as
        // well. It must come before the cast, which is undefined for values int16 cannot hold.
        if (!(value >= kLowest && value <= kHighest))
        {
            mFailed = true;
            return 2 * (index + 1);
        }
        const uint16 sample = uint16(int16(value));
        destination[2 * index] = uint8(sample);
        destination[2 * index + 1] = uint8(sample >> 8);
    }
    return 2 * samples;
}

bool cHBSndSegmentDataSourceVChat::ReadHeader(cIHBPersistDBSerialRecord& record)
{
    uint8 header[kHeaderBytes];
    const uint32 recordSize = record.GetSize();
    if (recordSize <= kHeaderBytes || !record.GetFieldVoid(header, kHeaderBytes))
        return false;
    cJXMemIStream stream(header, kHeaderBytes);
    uint32 magic = 0;
    uint32 decodedSize = 0;
    uint32 formatLength = 0;
    stream.GetUint32(magic);
    stream.GetUint32(decodedSize);
    stream.GetUint32(formatLength);
    if (magic != kMagic || formatLength != kFormatLength || !ReadFormat(header + 12, WaveFormat()))
        return false;
    mCompressed.resize(recordSize - kHeaderBytes);
    if (!record.GetFieldVoid(mCompressed.data(), uint32(mCompressed.size())))
        return false;
    // Bounds a header that claims too much: 864 bytes from 25 give 34.56 per byte, rounded up to
    // 35, so 100 bytes of stream allow at most 3500. The 64-bit product cannot wrap.
    const uint64 largest = uint64(mCompressed.size()) * kLargestYieldPerByte;
    SetDataSize(uint32(std::min<uint64>({decodedSize, largest, std::numeric_limits<uint32>::max()})));
    mDecoder.Start(mCompressed.data(), mCompressed.size());
    return true;
}

bool cHBSndSegmentDataSourceVChat::ReadFormat(const uint8* bytes, tHBSndWaveFormat& format)
{
    cJXMemIStream stream(bytes, kFormatLength);
    return HBSndReadWaveFormat(stream, format) && stream.GetUint16(format.extraSize) &&
           stream.GetVoid(format.spare, sizeof format.spare);
}

bool cHBSndSegmentDataSourceVChat::DecodeAll(uint8*, uint32)
{
    return false;
}

void cHBSndSegmentDataSourceVChat::DecodeNext(uint8* destination, uint32 count)
{
    // Reads come through ReadPart, which decodes whole frames itself.
    std::memset(destination, 0, count);
}

void cHBSndSegmentDataSourceVChat::ForgetRecord()
{
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<uint8>().swap(mCompressed);
    SetDataSize(0);
}
