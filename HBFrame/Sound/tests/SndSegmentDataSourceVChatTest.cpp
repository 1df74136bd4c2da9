/*
 * Feeds hand-built records to a source that decodes a bit stream, and checks which headers it
 * takes, the format and size it reports and the samples it delivers. Its reads work in frames of
 * 432 samples: a read begins a new frame, and what the read before left of its last frame is lost.
 * A sample that overflows ends the output for good, and a lock is refused.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceVChat.h"
#include "HBFrame/Sound/tests/SndPcmSamples.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/SndSourceFixture.h"
#include "HBFrame/Sound/tests/cVChatStreamWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<uint8> VChatRecord(const std::vector<uint8>& stream, uint32 decodedSize = 0x7FFFFFFF,
                               uint32 magic = 0x304D4356, uint32 formatLength = 20)
{
    // The header is 32 bytes: three words of 4 bytes and a format of 20. The last four bytes of
    // the format are nonzero, so a test can see them kept.
    SndRecordBytes bytes;
    bytes.Word(magic).Word(decodedSize).Word(formatLength);
    bytes.Half(1).Half(1).Word(11025).Word(22050).Half(2).Half(16).Half(0x1234).Bytes({0xAB, 0xCD});
    return bytes.Bytes(stream).Get();
}

// Three frames: every sample of the first -16, of the second +16, of the
// third 0.
std::vector<uint8> ThreeFrames()
{
    cVChatStreamWriter stream;
    stream.UniformFrame("10").UniformFrame("11").UniformFrame("0");
    return stream.Bytes();
}

// Amplitudes from 128 growing by 10.3% a step; the second pulse of the first
// frame, 1 at amplitude 63, is past 16 bits.
std::vector<uint8> OverflowAtTheSecondSample()
{
    cVChatStreamWriter stream(false, 15, 63);
    stream.Frame(0).SubFrame(0, 0, 63);
    stream.Bits().Code("00"
                       "10");
    return stream.Bytes();
}
} // namespace

class SndSegmentDataSourceVChat : public SndSourceFixture<cHBSndSegmentDataSourceVChat>
{
protected:
    // Bytes the read delivered first, then the rest of the buffer it was given.
    static std::pair<uint32, std::vector<uint8>> Read(cIHBSndDataSource& source, int32 length)
    {
        // The buffer is filled with 0xEE and returned whole, so a test can tell which bytes past
        // the count were overwritten.
        std::vector<uint8> bytes(length, 0xEE);
        const uint32 count = source.ReadPart(bytes.data(), length);
        return {count, bytes};
    }
};

TEST_F(SndSegmentDataSourceVChat, OpensWhatHasTheMagicAFormatOfTwentyBytesAndAStream)
{
    struct tCase
    {
        const char* name;
        std::vector<uint8> record;
        bool valid;
    };
    std::vector<uint8> shortHeader = VChatRecord({0x00});
    // Cuts the record 8 bytes into its format of 20, so the three words are whole and the format
    // is not.
    shortHeader.resize(20);
    const tCase cases[] = {
        {"speech", VChatRecord({0x00}), true},
        {"another magic", VChatRecord({0x00}, 100, 0x314D4356), false},
        {"a longer format", VChatRecord({0x00, 0x00}, 100, 0x304D4356, 22), false},
        {"no stream", VChatRecord({}), false},
        {"a short header", shortHeader, false},
    };
    for (const tCase& test : cases)
    {
        cJXAutoRefCount<cIHBSndDataSource> source = Over(test.record);
        EXPECT_EQ(source->DataIsValid(), test.valid) << test.name;
        EXPECT_FALSE(source->IsOpen()) << test.name;
        EXPECT_EQ(source->Open(), test.valid) << test.name;
    }
}

TEST_F(SndSegmentDataSourceVChat, TheFormatIsAsStoredAndTheSizeNoMoreThanTheStreamCanGive)
{
    cJXAutoRefCount<cIHBSndDataSource> large = Over(VChatRecord(std::vector<uint8>(10, 0)));
    ASSERT_TRUE(large->Open());
    // The stored size is 0x7FFFFFFF, but ten bytes of stream bound it to 350. The smaller stored
    // size of 200 below is kept as it is.
    EXPECT_EQ(large->GetDataSize(), 350u);
    const tHBSndWaveFormat& format = *large->GetWaveFormat();
    EXPECT_EQ(format.channels, 1);
    EXPECT_EQ(format.samplesPerSecond, 11025u);
    EXPECT_EQ(format.bitsPerSample, 16);
    EXPECT_EQ(format.extraSize, 0x1234);
    EXPECT_EQ(format.spare[1], 0xCD);
    large->Close();
    EXPECT_EQ(large->GetDataSize(), 0u);

    cJXAutoRefCount<cIHBSndDataSource> small = Over(VChatRecord(std::vector<uint8>(10, 0), 200));
    ASSERT_TRUE(small->Open());
    EXPECT_EQ(small->GetDataSize(), 200u);
}

TEST_F(SndSegmentDataSourceVChat, EveryReadStartsAFrameAndDropsWhatItLeavesOfTheLast)
{
    cJXAutoRefCount<cIHBSndDataSource> source = Over(VChatRecord(ThreeFrames()));
    // 1000 bytes are 500 samples: the 432 of the first frame and 68 of the second, whose other 364
    // are dropped.
    const auto [count, pcm] = Read(*source, 1000);
    EXPECT_EQ(count, 1000u);
    EXPECT_EQ(SndPcmSampleAt(pcm, 0), -16);
    EXPECT_EQ(SndPcmSampleAt(pcm, 431), -16);
    EXPECT_EQ(SndPcmSampleAt(pcm, 432), 16);
    EXPECT_EQ(SndPcmSampleAt(pcm, 499), 16);
    // The next read begins with the third frame; an odd last byte is 0.
    const auto [next, tail] = Read(*source, 5);
    EXPECT_EQ(next, 5u);
    EXPECT_EQ(std::vector<uint8>(tail.begin(), tail.begin() + 5), std::vector<uint8>(5, 0));
    // Reads do not move the reported position of this source.
    EXPECT_EQ(source->GetPosition(), 0u);

    ASSERT_TRUE(source->ReadReset());
    EXPECT_EQ(SndPcmSampleAt(Read(*source, 2).second, 0), -16);
}

TEST_F(SndSegmentDataSourceVChat, ASampleBeyondSixteenBitsSilencesTheSourceForGood)
{
    cJXAutoRefCount<cIHBSndDataSource> source = Over(VChatRecord(OverflowAtTheSecondSample()));
    const auto [count, pcm] = Read(*source, 100);
    // Four bytes, or two samples, are counted although 100 were asked for; the whole buffer is
    // zeroed, the part past the count too.
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(pcm, std::vector<uint8>(100, 0));
    // The first pass simply reads on, the second reads after a reset; neither gets a byte, and
    // both find the buffer zeroed.
    for (const bool reset : {false, true})
    {
        if (reset)
        {
            ASSERT_TRUE(source->ReadReset());
        }
        const auto [later, silence] = Read(*source, 10);
        EXPECT_EQ(later, 0u) << reset;
        EXPECT_EQ(silence, std::vector<uint8>(10, 0)) << reset;
    }
}

TEST_F(SndSegmentDataSourceVChat, ALockFailsAndLeavesTheSourceOpenAndUnlocked)
{
    cJXAutoRefCount<cIHBSndDataSource> source = Over(VChatRecord(ThreeFrames()));
    uint8* data = nullptr;
    uint32 size = 0;
    // The record itself is readable, so the refused lock still leaves the source open, and reads
    // go on working.
    EXPECT_FALSE(source->Lock(&data, &size));
    EXPECT_FALSE(source->IsLocked());
    EXPECT_TRUE(source->IsOpen());
    EXPECT_EQ(Read(*source, 2).first, 2u);
}
