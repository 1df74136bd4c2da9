/*
 * Feeds tests raw samples through the segment data source's hooks: ReadHeader checks the record
 * and sets size and format, then DecodeAll reads the samples in one go or DecodeNext piece by
 * piece.
 */
#pragma once
#include "HBFrame/Sound/cHBSndSegmentDataSource.h"

#include <cstring>

// The simplest kind of record: "RAW!", the data size, then the PCM as it
// plays. Reports its destruction through a flag the test owns.
class cRawSndDataSource : public cHBSndSegmentDataSource
{
public:
    static constexpr uint32 kMagic = 0x21574152;

    cRawSndDataSource(cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key,
                      bool* destroyed = nullptr)
        : cHBSndSegmentDataSource(resources, key), mpDestroyed(destroyed)
    {
    }

    int mHeadersRead = 0;

protected:
    ~cRawSndDataSource() override
    {
        if (mpDestroyed)
            *mpDestroyed = true;
    }

    bool ReadHeader(cIHBPersistDBSerialRecord& record) override
    {
        ++mHeadersRead;
        uint32 magic = 0;
        uint32 size = 0;
        if (!record.GetFieldUint32(magic) || magic != kMagic || !record.GetFieldUint32(size))
            return false;
        SetDataSize(size);
        // Tag 1 is plain PCM in the WAVE format.
        WaveFormat().formatTag = 1;
        return true;
    }
    bool DecodeAll(uint8* destination, uint32 size) override
    {
        // The samples start after the 4-byte magic and the 4-byte size, at 4 + 4 = 8.
        return Record()->SeekAbsolute(8) && Record()->GetFieldVoid(destination, size);
    }
    void DecodeNext(uint8* destination, uint32 count) override
    {
        // A failed read yields zeros, not whatever the buffer held before.
        if (!Record()->GetFieldVoid(destination, count))
            std::memset(destination, 0, count);
    }

private:
    bool* mpDestroyed;
};
