/*
 * Decodes XA ADPCM records through a stream that remembers how far it has got. Opening checks the
 * header, caps the promised size by what the record can hold and starts that stream, which
 * unlocked reads then advance. A lock decodes everything through a second, temporary stream, so
 * the two do not share decoder state.
 */
#include "HBFrame/Sound/cHBSndSegmentDataSourceXA.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Sound/HBSndReadWaveFormat.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace
{
constexpr uint8 kMagic[] = {'X', 'A'};
constexpr uint16 kPcmTag = 1;
} // namespace

cHBSndSegmentDataSourceXA::cHBSndSegmentDataSourceXA(cIHBPersistResourceManager* resources,
                                                     const cHBPersistResourceKey& key)
    : cHBSndSegmentDataSource(resources, key)
{
}

bool cHBSndSegmentDataSourceXA::ReadHeader(cIHBPersistDBSerialRecord& record)
{
    uint8 header[kHeaderBytes];
    if (!record.GetFieldVoid(header, kHeaderBytes))
        return false;
    cJXMemIStream stream(header, kHeaderBytes);
    uint8 magic[2] = {};
    uint32 decodedSize = 0;
    // Filled apart from the source's own format, so that a refused header leaves that one
    // unchanged.
    tHBSndWaveFormat format;
    stream.GetVoid(magic, 2);
    stream.Skip(2);
    stream.GetUint32(decodedSize);
    HBSndReadWaveFormat(stream, format);
    if (!std::equal(magic, magic + 2, kMagic) || format.formatTag != kPcmTag ||
        (format.channels != 1 && format.channels != 2))
        return false;
    WaveFormat() = format;
    const uint32 recordSize = record.GetSize();
    SetDataSize(std::min(decodedSize, LargestYield(recordSize, format.channels)));
    mStream.Start(format.channels, kHeaderBytes, recordSize);
    return true;
}

bool cHBSndSegmentDataSourceXA::DecodeAll(uint8* destination, uint32 size)
{
    // A stream of its own, from silence, as a new source would decode it;
    // the unlocked stream's next block is read from where it left off.
    auto whole = std::make_unique<cHBSndXAStream>();
    whole->Start(WaveFormat().channels, kHeaderBytes, Record()->GetSize());
    whole->Read(*Record(), destination, size);
    return true;
}

void cHBSndSegmentDataSourceXA::DecodeNext(uint8* destination, uint32 count)
{
    mStream.Read(*Record(), destination, count);
}

uint32 cHBSndSegmentDataSourceXA::LargestYield(uint32 recordSize, uint32 channels)
{
    // A partial last frame counts for nothing: a 100-byte mono record has 76 bytes after the
    // header, hence 5 frames of 15. The comparison keeps the unsigned subtraction from wrapping on
    // a record shorter than its header.
    const uint64 frames = recordSize > kHeaderBytes
                              ? (recordSize - kHeaderBytes) / cHBSndXAFrameDecoder::FrameBytes(channels)
                              : 0;
    return uint32(std::min<uint64>(frames * cHBSndXAFrameDecoder::FrameOutputBytes(channels),
                                   std::numeric_limits<uint32>::max()));
}
