/*
 * Builds records of frames whose decoded samples are known beforehand and checks the source that
 * decodes them. A frame gives 28 samples a channel, or 56 bytes, and the samples of neighbouring
 * frames differ, so a test can tell from a sample which frame it came from. Reads may stop inside
 * a frame and go on there, the reported size is bounded by the whole frames present, and a lock
 * decodes the record without disturbing unlocked reads.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceXA.h"
#include "HBFrame/Sound/tests/SndPcmSamples.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/SndSourceFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// An XA record of frames with filter 0 and shift 8: every sample of frame k
// of a channel is 16 x the nibble its bytes repeat, (k + channel) % 8.
std::vector<uint8> XARecord(uint32 decodedSize, uint16 channels, uint32 frames, uint32 extraBytes = 0,
                            uint16 tag = 1, char second = 'A')
{
    SndRecordBytes bytes;
    // The header is 24 bytes: the magic and the decoded size take 8, the format below 16. Bytes 2
    // and 3 are nonzero even in the records that must open.
    bytes.Bytes({'X', uint8(second), 0x5A, 0x5A}).Word(decodedSize);
    bytes.Half(tag).Half(channels).Word(22050).Word(22050u * 2 * channels).Half(2 * channels).Half(16);
    for (uint32 frame = 0; frame < frames; ++frame)
    {
        // A frame is 15 bytes a channel: one header byte each, then 14 data bytes each, the
        // channels taking turns byte by byte.
        for (uint16 channel = 0; channel < channels; ++channel)
            bytes.Bytes({0x08});
        // Both nibbles of a byte are the same, so 14 bytes are 28 equal samples. In frame 3 of
        // channel 1 the nibble is 4, the byte 0x44 and the sample 64; the modulus keeps nibbles to
        // 0..7, where the sign bit is clear.
        for (int index = 0; index < 14; ++index)
            for (uint16 channel = 0; channel < channels; ++channel)
                bytes.Bytes({uint8(((frame + channel) % 8) * 0x11)});
    }
    return SndRecordBytes(bytes).Bytes(std::vector<uint8>(extraBytes, 0x77)).Get();
}

} // namespace

class SndSegmentDataSourceXA : public SndSourceFixture<cHBSndSegmentDataSourceXA>
{
protected:
    static std::vector<uint8> Read(cIHBSndDataSource& source, int32 length)
    {
        std::vector<uint8> bytes(length, 0xEE);
        bytes.resize(source.ReadPart(bytes.data(), length));
        return bytes;
    }
};

TEST_F(SndSegmentDataSourceXA, OpensMonoAndStereoRecordsAndRefusesEveryOtherHeader)
{
    struct tCase
    {
        const char* name;
        std::vector<uint8> record;
        bool opens;
    };
    std::vector<uint8> shortHeader = XARecord(56, 1, 0);
    // One byte short of the 24-byte header.
    shortHeader.resize(23);
    const tCase cases[] = {
        {"mono", XARecord(56, 1, 1), true},
        {"stereo", XARecord(112, 2, 1), true},
        {"no frames", XARecord(0, 1, 0), true},
        {"another magic", XARecord(56, 1, 1, 0, 1, 'B'), false},
        {"not PCM", XARecord(56, 1, 1, 0, 2), false},
        {"no channels", XARecord(56, 0, 1), false},
        {"three channels", XARecord(56, 3, 1), false},
        {"a short header", shortHeader, false},
    };
    for (const tCase& test : cases)
    {
        cJXAutoRefCount<cIHBSndDataSource> source = Over(test.record);
        EXPECT_EQ(source->DataIsValid(), test.opens) << test.name;
        EXPECT_FALSE(source->IsOpen()) << test.name;
        EXPECT_EQ(source->Open(), test.opens) << test.name;
    }
}

TEST_F(SndSegmentDataSourceXA, TheFormatIsTheHeadersAndTheSizeNoMoreThanTheFramesGive)
{
    struct tCase
    {
        uint32 decodedSize;
        uint16 channels;
        uint32 frames;
        uint32 extraBytes;
        uint32 reported;
    };
    // A mono frame gives 56 bytes and a stereo frame 112, so three mono frames bound the size to
    // 168 and two stereo ones to 224. The 14 and 29 extra bytes are one short of another frame of
    // 15 or 30. A stored size under the bound, 100 or 0, stands.
    const tCase cases[] = {
        {100, 1, 3, 0, 100},         {0, 1, 3, 0, 0},      {0xFFFFFFFF, 1, 3, 14, 168},
        {0xFFFFFFFF, 2, 2, 29, 224}, {1000, 2, 2, 0, 224},
    };
    for (const tCase& test : cases)
    {
        cJXAutoRefCount<cIHBSndDataSource> source =
            Over(XARecord(test.decodedSize, test.channels, test.frames, test.extraBytes));
        ASSERT_TRUE(source->Open());
        EXPECT_EQ(source->GetDataSize(), test.reported) << test.decodedSize << " " << test.channels;
        const tHBSndWaveFormat& format = *source->GetWaveFormat();
        EXPECT_EQ(format.formatTag, 1);
        EXPECT_EQ(format.channels, test.channels);
        EXPECT_EQ(format.samplesPerSecond, 22050u);
        EXPECT_EQ(format.averageBytesPerSecond, 44100u * test.channels);
        EXPECT_EQ(format.blockAlign, 2 * test.channels);
        EXPECT_EQ(format.bitsPerSample, 16);
        EXPECT_EQ(format.extraSize, 0);
    }
}

TEST_F(SndSegmentDataSourceXA, ReadsSpanFramesAndTheRestOfAFrameWaitsForTheNextRead)
{
    cJXAutoRefCount<cIHBSndDataSource> source = Over(XARecord(4 * 56, 1, 4));
    // These are 50 samples: the 28 of frame 0 and 22 of frame 1. The next 14 bytes are 7 samples,
    // the last 6 of frame 1 and the first of frame 2, hence the change at index 6.
    const std::vector<uint8> first = Read(*source, 100);
    ASSERT_EQ(first.size(), 100u);
    EXPECT_EQ(SndPcmSampleAt(first, 27), 0);
    EXPECT_EQ(SndPcmSampleAt(first, 28), 16);
    EXPECT_EQ(SndPcmSampleAt(first, 49), 16);
    const std::vector<uint8> second = Read(*source, 14);
    ASSERT_EQ(second.size(), 14u);
    EXPECT_EQ(SndPcmSampleAt(second, 5), 16);
    EXPECT_EQ(SndPcmSampleAt(second, 6), 32);
    EXPECT_EQ(source->GetPosition(), 114u);
    // What is left, and then nothing.
    EXPECT_EQ(Read(*source, 1000).size(), 4 * 56u - 114);
    EXPECT_TRUE(Read(*source, 10).empty());
}

TEST_F(SndSegmentDataSourceXA, ADecodedSizeOfZeroOpensAndReadsNothing)
{
    cJXAutoRefCount<cIHBSndDataSource> source = Over(XARecord(0, 1, 2));
    EXPECT_TRUE(source->Open());
    EXPECT_TRUE(Read(*source, 56).empty());
}

TEST_F(SndSegmentDataSourceXA, ALockHoldsTheDecodedDataAndLeavesUnlockedReadsWhereTheyWere)
{
    // More frames than one block holds, so that unlocked reads go back to
    // the record after the lock.
    constexpr uint32 kFrames = 300;
    cJXAutoRefCount<cIHBSndDataSource> whole = Over(XARecord(kFrames * 56, 1, kFrames));
    const std::vector<uint8> expected = Read(*whole, kFrames * 56);

    cJXAutoRefCount<cIHBSndDataSource> source = Another();
    // 25 samples, all within frame 0, so the lock comes while a frame is partly read.
    EXPECT_EQ(Read(*source, 50), std::vector<uint8>(expected.begin(), expected.begin() + 50));
    uint8* data = nullptr;
    uint32 size = 0;
    ASSERT_TRUE(source->Lock(&data, &size));
    ASSERT_EQ(size, kFrames * 56);
    EXPECT_EQ(std::vector<uint8>(data, data + size), expected);
    // Locked reads copy from the buffer at the read position.
    EXPECT_EQ(Read(*source, 10), std::vector<uint8>(expected.begin() + 50, expected.begin() + 60));
    source->Unlock();
    // The locked read moved the position on to 60, while the unlocked reads still stand at 50;
    // putting the position back makes the two agree.
    source->SetPosition(50);
    EXPECT_EQ(Read(*source, kFrames * 56), std::vector<uint8>(expected.begin() + 50, expected.end()));
}

TEST_F(SndSegmentDataSourceXA, ReadResetStartsAgainFromTheFirstFrame)
{
    cJXAutoRefCount<cIHBSndDataSource> source = Over(XARecord(3 * 56, 1, 3));
    const std::vector<uint8> first = Read(*source, 3 * 56);
    ASSERT_TRUE(source->ReadReset());
    EXPECT_EQ(source->GetPosition(), 0u);
    EXPECT_EQ(Read(*source, 3 * 56), first);
}
