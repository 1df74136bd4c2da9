#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"

#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Sound/HBSndReadWaveFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
// What lies in the record from its current position on.
uint32 BytesAfterPosition(cIHBPersistDBSerialRecord& record)
{
    const uint32 size = record.GetSize();
    const uint32 position = record.GetPosition();
    return position < size ? size - position : 0;
}

// Reads the format's fields from the bytes of its chunk; the extra size
// and the spare bytes are always 0.
tHBSndWaveFormat FormatFromBytes(const uint8* bytes, uint32 size)
{
    cJXMemIStream stream(bytes, size);
    tHBSndWaveFormat format;
    HBSndReadWaveFormat(stream, format);
    return format;
}
} // namespace

cHBSndSegmentWavDataSource::cHBSndSegmentWavDataSource(cIHBPersistResourceManager* resources,
                                                       const cHBPersistResourceKey& key)
    : cHBSndSegmentDataSource(resources, key)
{
}

bool cHBSndSegmentWavDataSource::ReadHeader(cIHBPersistDBSerialRecord& record)
{
    uint32 length = 0;
    if (!FindChunk(record, kFormatChunk, length) || !ReadFormat(record, length))
        return false;
    if (!FindChunk(record, kDataChunk, length))
        return false;
    mDataStart = record.GetPosition();
    SetDataSize(std::min(length, BytesAfterPosition(record)));
    return true;
}

bool cHBSndSegmentWavDataSource::FindChunk(cIHBPersistDBSerialRecord& record, uint32 chunk, uint32& length)
{
    // The four bytes at the current position, moved on two at a time:
    // chunks start on even offsets, whatever the length of those before.
    uint32 window = 0;
    if (!record.GetFieldUint32(window))
        return false;
    uint16 next = 0;
    while (window != chunk)
    {
        if (!record.GetFieldUint16(next))
            return false;
        window = (window >> 16) | (uint32(next) << 16);
    }
    return record.GetFieldUint32(length);
}

bool cHBSndSegmentWavDataSource::ReadFormat(cIHBPersistDBSerialRecord& record, uint32 length)
{
    if (length < kShortestFormat)
        return false;
    const uint32 bodyStart = record.GetPosition();
    uint8 bytes[sizeof(tHBSndWaveFormat)] = {};
    const uint32 kept = std::min<uint32>(length, sizeof bytes);
    if (!record.GetFieldVoid(bytes, kept))
        return false;
    WaveFormat() = FormatFromBytes(bytes, kept);
    // The rest of a longer chunk, with the pad byte of an odd one, is
    // stepped over so that the search goes on at the next chunk.
    const uint64 bodyEnd = uint64(bodyStart) + length + (length & 1);
    if (bodyEnd <= record.GetSize())
        record.SeekAbsolute(uint32(bodyEnd));
    return true;
}

bool cHBSndSegmentWavDataSource::DecodeAll(uint8* destination, uint32 size)
{
    // Unlocked reads go on from where the record stood.
    const uint32 position = Record()->GetPosition();
    const bool read = Record()->SeekAbsolute(mDataStart) && Record()->GetFieldVoid(destination, size);
    Record()->SeekAbsolute(position);
    return read;
}

void cHBSndSegmentWavDataSource::DecodeNext(uint8* destination, uint32 count)
{
    const uint32 available = std::min(count, BytesAfterPosition(*Record()));
    if (!Record()->GetFieldVoid(destination, available))
        std::memset(destination, 0, available);
    std::memset(destination + available, 0, count - available);
}
