#pragma once
#include "HBFrame/Sound/cHBSndSegmentDataSource.h"
#include "HBFrame/Sound/cHBSndVChatDecoder.h"

#include <vector>

// The data source over a speech-codec record: "VCM0", the decoded size and
// a 20-byte wave format, then the bit stream, held whole in memory while
// open and decoded a frame at a time as the sound reads. Every read starts
// a new frame and ignores the read position. A sample beyond 16 bits means
// the data is corrupt: the source falls silent for good. It never hands
// out its data in one locked buffer.
class cHBSndSegmentDataSourceVChat : public cHBSndSegmentDataSource
{
public:
    static constexpr uint32 kMagic = 0x304D4356;
    static constexpr uint32 kFormatLength = 20;
    static constexpr uint32 kHeaderBytes = 32;
    // A frame of 864 bytes takes at least 200 bits.
    static constexpr uint32 kLargestYieldPerByte = 35;

    cHBSndSegmentDataSourceVChat(cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key);

    // Decodes whole frames for every read; an odd last byte is 0. Silent
    // (zeros, count 0) once a sample overflowed.
    uint32 ReadPart(uint8* destination, int32 length) override;

protected:
    ~cHBSndSegmentDataSourceVChat() override = default;

    bool ReadHeader(cIHBPersistDBSerialRecord& record) override;
    bool DecodeAll(uint8* destination, uint32 size) override;
    void DecodeNext(uint8* destination, uint32 count) override;
    // Lets go of the stream and forgets the data size.
    void ForgetRecord() override;

private:
    static bool ReadFormat(const uint8* bytes, tHBSndWaveFormat& format);
    // Writes the samples up to count, a frame at a time; the bytes written
    // up to the first sample out of range, or all of them.
    uint32 DecodeSamples(uint8* destination, uint32 samples);

    std::vector<uint8> mCompressed;
    cHBSndVChatDecoder mDecoder;
    bool mFailed = false;
};
