/*
 * Checks how a source finds its PCM in a RIFF record. The builders lay out chunks in different
 * ways around the same eight bytes of data, and the fixture stores a record and makes a source
 * over it, which the tests open, read or lock. The expected results require a format chunk and a
 * data chunk, pass over a foreign chunk between them and cut a stored data length to what the
 * record holds.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/SndRecordPackage.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace
{
const std::vector<uint8> kWavPcm = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};

// The PCM fields of a 16-bit stereo format at 22050 Hz.
SndRecordBytes& PcmFormatFields(SndRecordBytes& bytes)
{
    // 16 bytes in all; 88200 is 22050 times the 4 bytes of a stereo sample pair. The caller's own
    // builder is returned, so the chain can go on.
    return bytes.Half(1).Half(2).Word(22050).Word(88200).Half(4).Half(16);
}

struct tWavShape
{
    const char* name;
    std::vector<uint8> record;
    bool opens;
    uint32 dataSize;
};

std::vector<uint8> Canonical()
{
    SndRecordBytes bytes;
    bytes.Text("RIFF").Word(36 + uint32(kWavPcm.size())).Text("WAVE").Text("fmt ").Word(16);
    PcmFormatFields(bytes).Text("data").Word(uint32(kWavPcm.size())).Bytes(kWavPcm);
    return bytes.Get();
}

std::vector<uint8> WithForeignChunk(uint32 foreignLength)
{
    SndRecordBytes bytes;
    // The RIFF length is left 0 here and in the builders below, and such records still have to
    // open.
    bytes.Text("RIFF").Word(0).Text("WAVE").Text("fmt ").Word(16);
    // No pad byte is written, so foreignLength has to be even for the data chunk to start where a
    // reader looks for it.
    PcmFormatFields(bytes).Text("LIST").Word(foreignLength).Bytes(std::vector<uint8>(foreignLength, 0x41));
    bytes.Text("data").Word(uint32(kWavPcm.size())).Bytes(kWavPcm);
    return bytes.Get();
}

std::vector<uint8> WithFormatLength(uint32 length, uint32 dataLength = uint32(kWavPcm.size()))
{
    SndRecordBytes bytes;
    bytes.Text("RIFF").Word(0).Text("WAVE").Text("fmt ").Word(length);
    PcmFormatFields(bytes);
    // After the 16 bytes of fields come a nonzero extra size of two bytes, filler and, for an odd
    // length, a pad byte. A length of 19 adds 2 + 1 + 1, making 20 bytes. For 14 the 16 bytes are
    // written all the same.
    if (length > 16)
        bytes.Half(0xBEEF).Bytes(std::vector<uint8>(length - 18 + (length & 1), 0x61));
    bytes.Text("data").Word(dataLength).Bytes(kWavPcm);
    return bytes.Get();
}

std::vector<uint8> WithoutChunk(const char* missing)
{
    SndRecordBytes bytes;
    bytes.Text("RIFF").Word(0).Text("WAVE");
    // Compared as text; comparing the pointers would test addresses.
    if (std::string_view(missing) != "fmt ")
        PcmFormatFields(bytes.Text("fmt ").Word(16));
    if (std::string_view(missing) != "data")
        bytes.Text("data").Word(uint32(kWavPcm.size())).Bytes(kWavPcm);
    return bytes.Get();
}
} // namespace

class SndSegmentWavDataSource : public testing::Test
{
protected:
    cJXAutoRefCount<cIHBSndDataSource> Over(std::vector<uint8> record)
    {
        mPackage.Put(mKey, std::move(record));
        return cJXAutoRefCount<cIHBSndDataSource>(new cHBSndSegmentWavDataSource(mPackage.Manager(), mKey));
    }

    static std::vector<uint8> Read(cIHBSndDataSource& source, int32 length)
    {
        std::vector<uint8> bytes(length, 0xEE);
        bytes.resize(source.ReadPart(bytes.data(), length));
        return bytes;
    }

    SndRecordPackage mPackage;
    cHBPersistResourceKey mKey = SndRecordPackage::Key(0x51);
};

TEST_F(SndSegmentWavDataSource, OpensWhatHoldsBothChunksAndBoundsTheData)
{
    // In the case of data longer than the record, 0xFFFFFFF0 plus the offset of the data would
    // wrap in 32 bits; the size still has to come out as the 8 bytes present.
    const tWavShape shapes[] = {
        {"canonical", Canonical(), true, 8},
        {"an even foreign chunk between", WithForeignChunk(6), true, 8},
        {"no format chunk", WithoutChunk("fmt "), false, 0},
        {"no data chunk", WithoutChunk("data"), false, 0},
        {"a format under 16 bytes", WithFormatLength(14), false, 0},
        {"a long format chunk", WithFormatLength(40), true, 8},
        {"an odd format chunk", WithFormatLength(19), true, 8},
        {"data longer than the record", WithFormatLength(16, 0xFFFFFFF0), true, 8},
        {"an empty record", {}, false, 0},
    };
    for (const tWavShape& shape : shapes)
    {
        cJXAutoRefCount<cIHBSndDataSource> source = Over(shape.record);
        EXPECT_EQ(source->DataIsValid(), shape.opens) << shape.name;
        EXPECT_EQ(source->Open(), shape.opens) << shape.name;
        EXPECT_EQ(source->IsOpen(), shape.opens) << shape.name;
        if (shape.opens)
        {
            EXPECT_EQ(source->GetDataSize(), shape.dataSize) << shape.name;
        }
    }
}

TEST_F(SndSegmentWavDataSource, TheFormatKeepsThePcmFieldsOnly)
{
    for (uint32 length : {16u, 18u, 40u})
    {
        cJXAutoRefCount<cIHBSndDataSource> source = Over(WithFormatLength(length));
        ASSERT_TRUE(source->Open()) << length;
        const tHBSndWaveFormat& format = *source->GetWaveFormat();
        EXPECT_EQ(format.formatTag, 1);
        EXPECT_EQ(format.channels, 2);
        EXPECT_EQ(format.samplesPerSecond, 22050u);
        EXPECT_EQ(format.averageBytesPerSecond, 88200u);
        EXPECT_EQ(format.blockAlign, 4);
        EXPECT_EQ(format.bitsPerSample, 16);
        // The chunks of 18 and 40 bytes store 0xBEEF here, so a zero shows that the field is not
        // taken from the record.
        EXPECT_EQ(format.extraSize, 0) << length;
        EXPECT_EQ(format.spare[0] | format.spare[1], 0) << length;
        EXPECT_EQ(Read(*source, 100), kWavPcm) << length;
    }
}

TEST_F(SndSegmentWavDataSource, ReadsDeliverTheDataChunkAndThenNothing)
{
    cJXAutoRefCount<cIHBSndDataSource> source = Over(WithForeignChunk(10));
    EXPECT_EQ(Read(*source, 3), std::vector<uint8>(kWavPcm.begin(), kWavPcm.begin() + 3));
    EXPECT_EQ(Read(*source, 100), std::vector<uint8>(kWavPcm.begin() + 3, kWavPcm.end()));
    EXPECT_EQ(Read(*source, 4).size(), 0u);
    ASSERT_TRUE(source->ReadReset());
    EXPECT_EQ(Read(*source, 100), kWavPcm);
}

TEST_F(SndSegmentWavDataSource, TwoLocksShareTheDataChunkUntilTheSecondUnlock)
{
    cJXAutoRefCount<cIHBSndDataSource> source = Over(Canonical());
    EXPECT_EQ(Read(*source, 2).size(), 2u);
    uint8* first = nullptr;
    uint8* second = nullptr;
    uint32 size = 0;
    ASSERT_TRUE(source->Lock(&first, &size));
    ASSERT_TRUE(source->Lock(&second, &size));
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::vector<uint8>(first, first + size), kWavPcm)
        << "the whole chunk, whatever was read before";
    // Comes from the lock buffer at position 2, where the read before the locks had stopped.
    EXPECT_EQ(Read(*source, 2), std::vector<uint8>({0x30, 0x40}));

    source->Unlock();
    EXPECT_TRUE(source->IsLocked());
    source->Unlock();
    EXPECT_FALSE(source->IsLocked());
    // The locked read did not move the place in the record: the unlocked read before the locks
    // took two bytes, so this one gets the third and fourth, the same two the locked read gave.
    EXPECT_EQ(Read(*source, 2), std::vector<uint8>({0x30, 0x40})) << "the record stands where it stood";
}
