/*
 * Checks how a creator turns an instance number into a sound source: it goes through its groups in
 * the order they were defined and offers the record it finds to its source kinds in turn. Records
 * go into a package, the creator is given groups as text, and one byte read back tells which
 * record was reached. The raw kind notes its sources in a file-wide list that SetUp clears, so the
 * tests can also see which refused sources were destroyed.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/cHBSndSegmentDataSourceCreator.h"
#include "HBFrame/Sound/cHBSndSegmentWavDataSource.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/SndRecordPackage.h"
#include "HBFrame/Sound/tests/cRawSndDataSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// The sources the test kinds made and how many of them are gone.
struct tMadeSources
{
    std::vector<cHBSndSegmentDataSource*> made;
    // Source n reports its end through flag n, so one test has room for eight raw sources.
    bool destroyed[8] = {};
    int DestroyedCount() const { return int(std::count(destroyed, destroyed + made.size(), true)); }
};
tMadeSources sMade;

cHBSndSegmentDataSource* MakeRaw(cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key)
{
    // The flag is picked before the push, while the size of the list is still the index this
    // source will get.
    auto* source = new cRawSndDataSource(resources, key, &sMade.destroyed[sMade.made.size()]);
    sMade.made.push_back(source);
    return source;
}

// The order matters: the raw kind refuses a WAVE record, which then reaches the second maker. Only
// the first maker records what it makes in sMade.
const cHBSndSegmentDataSourceCreator::SourceMaker kRawThenWav[] = {
    &MakeRaw,
    [](cIHBPersistResourceManager* resources, const cHBPersistResourceKey& key) -> cHBSndSegmentDataSource*
    { return new cHBSndSegmentWavDataSource(resources, key); },
};

std::vector<uint8> RawRecord(uint8 marker)
{
    return SndRecordBytes().Word(cRawSndDataSource::kMagic).Word(1).Bytes({marker}).Get();
}

// One byte of 8-bit mono PCM at 11025 Hz. The RIFF length of 37 is 4 for WAVE, 24 for the format
// chunk, 8 for the header of the data chunk and 1 for the marker.
std::vector<uint8> WavRecord(uint8 marker)
{
    return SndRecordBytes()
        .Text("RIFF")
        .Word(37)
        .Text("WAVE")
        .Text("fmt ")
        .Word(16)
        .Half(1)
        .Half(1)
        .Word(11025)
        .Word(11025)
        .Half(1)
        .Half(8)
        .Text("data")
        .Word(1)
        .Bytes({marker})
        .Get();
}
} // namespace

class SndSegmentDataSourceCreator : public testing::Test
{
protected:
    void SetUp() override { sMade = {}; }

    void AddGroup(uint32 id, const char* text)
    {
        cJXString group(text);
        ASSERT_TRUE(mCreator->AddSndDataSourceDef(id, group));
    }

    // The first byte of the PCM of the source made for the instance; -1
    // when none is made.
    int FirstByteOf(uint32 instance)
    {
        cJXAutoRefCount<cIHBSndDataSource> source;
        if (!mCreator->CreateSndDataSource(instance, 0, nullptr, cIHBSndDataSource::kIID,
                                           source.AsPPVoidParam()))
            return -1;
        uint8 byte = 0;
        // Tells a source that was made but delivered no byte, -2, from none made at all.
        return source->ReadPart(&byte, 1) == 1 ? byte : -2;
    }

    SndRecordPackage mPackage;
    cJXAutoRefCount<cHBSndSegmentDataSourceCreator> mCreator{
        new cHBSndSegmentDataSourceCreator(mPackage.Manager(), kRawThenWav)};
};

TEST_F(SndSegmentDataSourceCreator, TheFirstGroupHoldingTheInstanceWins)
{
    mPackage.Put(SndRecordPackage::Key(5, 0x20), RawRecord(0x20));
    mPackage.Put(SndRecordPackage::Key(5, 0x10), RawRecord(0x10));
    mPackage.Put(SndRecordPackage::Key(6, 0x10), RawRecord(0x16));
    // The groups are tried as 0x20, 7, 0x10. Instance 5 is in the first and the last and comes
    // from 0x20, although 0x10 is the lower number; instance 6 is reached past two groups that
    // lack it.
    AddGroup(1, "0x20");
    AddGroup(2, "7");
    AddGroup(3, "16");
    EXPECT_EQ(FirstByteOf(5), 0x20);
    EXPECT_EQ(FirstByteOf(6), 0x16) << "found in a later group when the earlier ones lack it";
    EXPECT_EQ(FirstByteOf(7), -1);
}

TEST_F(SndSegmentDataSourceCreator, GroupTextsAreReadAsNumbers)
{
    // The text 2a is read as hexadecimal without a prefix, so the first three texts name the same
    // group, 42. The last text gives group 0.
    struct
    {
        const char* text;
        uint32 group;
    } cases[] = {{"0x2A", 0x2A}, {"2a", 0x2A}, {"42", 42}, {"0XFF000001", 0xFF000001}, {"nothing", 0}};
    for (const auto& which : cases)
    {
        cJXAutoRefCount<cHBSndSegmentDataSourceCreator> creator(
            new cHBSndSegmentDataSourceCreator(mPackage.Manager(), kRawThenWav));
        mPackage.Put(SndRecordPackage::Key(9, which.group), RawRecord(1));
        cJXString text(which.text);
        creator->AddSndDataSourceDef(1, text);
        cJXAutoRefCount<cIHBSndDataSource> source;
        EXPECT_TRUE(
            creator->CreateSndDataSource(9, 0, nullptr, cIHBSndDataSource::kIID, source.AsPPVoidParam()))
            << which.text;
        mPackage.Remove(SndRecordPackage::Key(9, which.group));
    }
}

TEST_F(SndSegmentDataSourceCreator, ADefinitionFirstDropsTheGroupEqualToItsID)
{
    mPackage.Put(SndRecordPackage::Key(5, 3), RawRecord(3));
    mPackage.Put(SndRecordPackage::Key(5, 4), RawRecord(4));
    // The IDs 100 and 101 equal no group, so nothing is dropped and the list is 3, 4. Defining 3
    // as 4 then leaves 4, 4, and each removal takes one of them.
    AddGroup(100, "3");
    AddGroup(101, "4");
    EXPECT_EQ(FirstByteOf(5), 3);
    AddGroup(3, "4") /* drops group 3, adds 4 again */;
    EXPECT_EQ(FirstByteOf(5), 4);
    mCreator->RemoveSndDataSourceDef(4);
    EXPECT_EQ(FirstByteOf(5), 4) << "only the first of two equal groups goes";
    mCreator->RemoveSndDataSourceDef(4);
    EXPECT_EQ(FirstByteOf(5), -1);
}

TEST_F(SndSegmentDataSourceCreator, KindsAreTriedInOrderAndRefusedOnesAreDestroyed)
{
    AddGroup(1, "1");
    mPackage.Put(SndRecordPackage::Key(1), RawRecord(0x51));
    mPackage.Put(SndRecordPackage::Key(2), WavRecord(0x52));
    mPackage.Put(SndRecordPackage::Key(3), SndRecordBytes().Text("neither of them").Get());

    cJXAutoRefCount<cIHBSndDataSource> raw;
    cJXAutoRefCount<cIHBSndDataSource> wave;
    ASSERT_TRUE(mCreator->CreateSndDataSource(1, 0, nullptr, cIHBSndDataSource::kIID, raw.AsPPVoidParam()));
    ASSERT_TRUE(mCreator->CreateSndDataSource(2, 0, nullptr, cIHBSndDataSource::kIID, wave.AsPPVoidParam()));
    // The WAVE source is not counted: the two entries are the raw source for instance 1 and the
    // one that refused instance 2.
    ASSERT_EQ(sMade.made.size(), 2u);
    EXPECT_EQ(static_cast<cIHBSndDataSource*>(raw), static_cast<cIHBSndDataSource*>(sMade.made[0]));
    EXPECT_FALSE(sMade.destroyed[0]) << "handed out with the caller's reference";
    EXPECT_TRUE(sMade.destroyed[1]) << "the raw kind refused the WAVE record and went at once";
    EXPECT_FALSE(raw->IsOpen()) << "validity is decided closed";
    uint8 byte = 0;
    EXPECT_EQ(wave->ReadPart(&byte, 1), 1u);
    EXPECT_EQ(byte, 0x52);
    EXPECT_EQ(FirstByteOf(3), -1);
    EXPECT_TRUE(sMade.destroyed[2]);

    void* none = nullptr;
    EXPECT_FALSE(mCreator->CreateSndDataSource(1, 0, nullptr, 0x12345678, &none)) << "an interface it lacks";
    EXPECT_EQ(none, nullptr);
}

// Uses the creator's own set of kinds. The second record is a RIFF header with no chunks, which is
// refused.
TEST(SndSegmentDataSourceCreatorPackageKinds, AWaveRecordAloneIsReadAsWave)
{
    SndRecordPackage package;
    cJXAutoRefCount<cHBSndSegmentDataSourceCreator> creator(new cHBSndSegmentDataSourceCreator(
        package.Manager(), cHBSndSegmentDataSourceCreator::PackageKinds()));
    cJXString group("1");
    creator->AddSndDataSourceDef(0, group);
    package.Put(SndRecordPackage::Key(1), WavRecord(0x7F));
    package.Put(SndRecordPackage::Key(2), SndRecordBytes().Text("RIFF").Word(4).Text("WAVE").Get());

    cJXAutoRefCount<cIHBSndDataSource> wave;
    ASSERT_TRUE(creator->CreateSndDataSource(1, 0, nullptr, cIHBSndDataSource::kIID, wave.AsPPVoidParam()));
    EXPECT_EQ(wave->GetDataSize(), 1u);
    EXPECT_EQ(wave->GetWaveFormat()->samplesPerSecond, 11025u);
    cJXAutoRefCount<cIHBSndDataSource> none;
    EXPECT_FALSE(creator->CreateSndDataSource(2, 0, nullptr, cIHBSndDataSource::kIID, none.AsPPVoidParam()));
}
