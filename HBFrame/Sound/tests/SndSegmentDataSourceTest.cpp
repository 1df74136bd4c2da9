/*
 * Exercises a segment source through a raw test kind whose record is a magic word, a length and
 * ten bytes of PCM. The fixture stores that record and keeps two pointers to one source: a counted
 * one for the public interface and a plain one for looking up how many headers were read. Those
 * counts show when a source goes back to its record and when it answers from what it already
 * holds.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/tests/SndRecordBytes.h"
#include "HBFrame/Sound/tests/SndRecordPackage.h"
#include "HBFrame/Sound/tests/cRawSndDataSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
const std::vector<uint8> kRawPcm = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

std::vector<uint8> RawRecord(const std::vector<uint8>& pcm)
{
    return SndRecordBytes().Word(cRawSndDataSource::kMagic).Word(uint32(pcm.size())).Bytes(pcm).Get();
}

// The size of the result is the count ReadPart returned. A length of zero or less gives an empty
// buffer, but the length itself is passed on unchanged.
std::vector<uint8> ReadRaw(cIHBSndDataSource& source, int32 length)
{
    std::vector<uint8> bytes(length > 0 ? length : 0, 0xEE);
    bytes.resize(source.ReadPart(bytes.data(), length));
    return bytes;
}
} // namespace

class SndSegmentDataSource : public testing::Test
{
protected:
    // Runs after the members are built, so the source exists before its record does; the record is
    // not needed until the source first opens.
    void SetUp() override { mPackage.Put(mKey, RawRecord(kRawPcm)); }

    SndRecordPackage mPackage;
    cHBPersistResourceKey mKey = SndRecordPackage::Key(7);
    bool mDestroyed = false;
    // Not counted: it dangles once mSource lets go of the last reference.
    cRawSndDataSource* mpRaw = new cRawSndDataSource(mPackage.Manager(), mKey, &mDestroyed);
    cJXAutoRefCount<cIHBSndDataSource> mSource{mpRaw};
};

TEST_F(SndSegmentDataSource, AnswersItsTwoInterfacesAndRefusesPaths)
{
    for (uint32 iid : {1u, cIHBSndDataSource::kIID})
    {
        cJXAutoRefCount<cIHBUnknown> face;
        EXPECT_TRUE(mSource->QueryInterface(iid, face.AsPPVoidParam())) << std::hex << iid;
        EXPECT_EQ(static_cast<void*>(face), static_cast<void*>(mSource.operator cIHBSndDataSource*()));
    }
    void* none = nullptr;
    EXPECT_FALSE(mSource->QueryInterface(0x3AF85BB7, &none));

    cJXString path;
    EXPECT_FALSE(mSource->SetPath("/tmp/a.wav"));
    EXPECT_FALSE(mSource->GetPath(path));
    cHBPersistResourceKey key;
    EXPECT_TRUE(mSource->GetKey(key));
    EXPECT_EQ(key, mKey);
}

TEST_F(SndSegmentDataSource, TheLastReleaseClosesAndDestroys)
{
    ASSERT_TRUE(mSource->Open());
    mSource->AddRef();
    EXPECT_EQ(mSource->Release(), 1u);
    EXPECT_FALSE(mDestroyed);
    mSource = nullptr;
    EXPECT_TRUE(mDestroyed);
}

TEST_F(SndSegmentDataSource, ValidityIsDecidedOnceAndLeavesTheSourceClosed)
{
    EXPECT_TRUE(mSource->DataIsValid());
    EXPECT_FALSE(mSource->IsOpen());
    // With the record gone a second look would fail; the kept answer needs none, and the header
    // count stays 1.
    mPackage.Remove(mKey);
    EXPECT_TRUE(mSource->DataIsValid()) << "answered from the first look";
    EXPECT_EQ(mpRaw->mHeadersRead, 1);

    cJXAutoRefCount<cIHBSndDataSource> missing(
        new cRawSndDataSource(mPackage.Manager(), SndRecordPackage::Key(8)));
    EXPECT_FALSE(missing->DataIsValid());
    mPackage.Put(SndRecordPackage::Key(8), RawRecord(kRawPcm));
    EXPECT_FALSE(missing->DataIsValid()) << "a refusal is kept too";
}

TEST_F(SndSegmentDataSource, ARefusedHeaderLeavesItClosed)
{
    mPackage.Put(mKey, SndRecordBytes().Word(0x12345678).Word(4).Get());
    EXPECT_FALSE(mSource->Open());
    EXPECT_FALSE(mSource->IsOpen());
    EXPECT_EQ(ReadRaw(*mSource, 4).size(), 0u) << "a read that cannot open delivers nothing";
}

TEST_F(SndSegmentDataSource, ReadsStopAtTheDataSize)
{
    EXPECT_EQ(ReadRaw(*mSource, 4), std::vector<uint8>({1, 2, 3, 4})) << "opens on the first read";
    EXPECT_EQ(mSource->GetPosition(), 4u);
    // Four of the ten bytes are read, so a request for 100 yields the remaining six.
    EXPECT_EQ(ReadRaw(*mSource, 100), std::vector<uint8>({5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ReadRaw(*mSource, 4).size(), 0u);
    EXPECT_EQ(ReadRaw(*mSource, -3).size(), 0u);

    EXPECT_TRUE(mSource->SetPosition(1000));
    EXPECT_EQ(ReadRaw(*mSource, 4).size(), 0u) << "a position past the end leaves nothing to read";

    EXPECT_TRUE(mSource->ReadReset());
    EXPECT_EQ(mSource->GetPosition(), 0u);
    EXPECT_EQ(ReadRaw(*mSource, 3), std::vector<uint8>({1, 2, 3}));
}

TEST_F(SndSegmentDataSource, OpeningAgainRestartsOnlyAfterReading)
{
    ASSERT_TRUE(mSource->Open());
    ASSERT_TRUE(mSource->Open());
    EXPECT_EQ(mpRaw->mHeadersRead, 1) << "open at the first byte: nothing to do";
    // Two bytes read are enough to make the next Open read the header again and start from the
    // first byte.
    ReadRaw(*mSource, 2);
    ASSERT_TRUE(mSource->Open());
    EXPECT_EQ(mpRaw->mHeadersRead, 2);
    EXPECT_EQ(ReadRaw(*mSource, 2), std::vector<uint8>({1, 2}));
}

TEST_F(SndSegmentDataSource, NestedLocksShareOneBufferFreedByTheLastUnlock)
{
    uint8* first = nullptr;
    uint32 firstSize = 0;
    uint8* second = nullptr;
    uint32 secondSize = 0;
    ASSERT_TRUE(mSource->Lock(&first, &firstSize));
    ASSERT_TRUE(mSource->Lock(&second, &secondSize));
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::vector<uint8>(first, first + firstSize), kRawPcm);
    EXPECT_EQ(secondSize, kRawPcm.size());
    EXPECT_EQ(mpRaw->mHeadersRead, 1) << "the second lock decodes nothing";

    // Two of the ten bytes remain from position 8, so a request for five yields two.
    mSource->SetPosition(8);
    EXPECT_EQ(ReadRaw(*mSource, 5), std::vector<uint8>({9, 10})) << "reads come from the lock buffer";
    // Closing returns true but does not count as an unlock: both locks are still held, and it
    // takes two unlocks to free the buffer.
    EXPECT_TRUE(mSource->Close());
    EXPECT_TRUE(mSource->IsLocked()) << "closing keeps the buffer";

    EXPECT_TRUE(mSource->Unlock());
    EXPECT_TRUE(mSource->IsLocked());
    EXPECT_TRUE(mSource->Unlock());
    EXPECT_FALSE(mSource->IsLocked());
    EXPECT_TRUE(mSource->Unlock()) << "an unlock too many does no harm";
    EXPECT_FALSE(mSource->IsLocked());
}

TEST_F(SndSegmentDataSource, AFailedLockIsUndone)
{
    mPackage.Remove(mKey);
    uint8* data = nullptr;
    uint32 size = 0;
    // The lock fails because the record is gone. It must not stay counted, or IsLocked would
    // remain true with nobody holding data.
    EXPECT_FALSE(mSource->Lock(&data, &size));
    EXPECT_FALSE(mSource->IsLocked());
}
