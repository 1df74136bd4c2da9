#pragma once
#include "HBFrame/Sound/cHBSndSegmentDataSource.h"
#include "HBFrame/Sound/cHBSndXAStream.h"

// The data source over an XA ADPCM record: "XA", the decoded size and the
// PCM format in a 24-byte header, then 15-byte mono or 30-byte stereo frames
// decoded as the sound reads them. The size it reports never exceeds what
// the record's whole frames can give.
class cHBSndSegmentDataSourceXA : public cHBSndSegmentDataSource
{
public:
    static constexpr uint32 kHeaderBytes = 24;

    cHBSndSegmentDataSourceXA(cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key);

protected:
    ~cHBSndSegmentDataSourceXA() override = default;

    bool ReadHeader(cIHBPersistDBSerialRecord& record) override;
    // Decodes from the first frame without disturbing an unlocked read.
    bool DecodeAll(uint8* destination, uint32 size) override;
    void DecodeNext(uint8* destination, uint32 count) override;

private:
    // The PCM the record's whole frames give, however large its header says
    // the data is.
    static uint32 LargestYield(uint32 recordSize, uint32 channels);

    cHBSndXAStream mStream;
};
