#pragma once
#include "HBFrame/Sound/cHBSndSegmentDataSource.h"

// The data source over a RIFF/WAVE record, its PCM played as stored. A
// chunk is found by stepping through the record two bytes at a time from
// where the last read stopped, so that any foreign chunk of even length
// between "fmt " and "data" is stepped through, with neither the "RIFF"
// nor the "WAVE" word checked.
class cHBSndSegmentWavDataSource : public cHBSndSegmentDataSource
{
public:
    static constexpr uint32 kFormatChunk = 0x20746D66;
    static constexpr uint32 kDataChunk = 0x61746164;
    // A "fmt " chunk shorter than the PCM fields is refused; of a longer one
    // only what the format record holds is read.
    static constexpr uint32 kShortestFormat = 16;

    cHBSndSegmentWavDataSource(cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key);

protected:
    ~cHBSndSegmentWavDataSource() override = default;

    bool ReadHeader(cIHBPersistDBSerialRecord& record) override;
    bool DecodeAll(uint8* destination, uint32 size) override;
    void DecodeNext(uint8* destination, uint32 count) override;

private:
    // Leaves the record after the chunk's length word; false when a read
    // fails first.
    static bool FindChunk(cIHBPersistDBSerialRecord& record, uint32 chunk, uint32& length);
    bool ReadFormat(cIHBPersistDBSerialRecord& record, uint32 length);

    // Where the "data" chunk's bytes begin in the record.
    uint32 mDataStart = 0;
};
