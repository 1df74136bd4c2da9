/*
 * Exercises how a package hands out, frees and reclaims space in its file, and what happens to
 * records when it compacts, copies or runs out of room. Most tests write records, free some space,
 * and then compare positions, hole counts or file lengths with numbers worked out by hand.
 * Reopening the package for reading shows that the file itself is right, not just the state in
 * memory. The last test runs two packages against each other from two threads.
 */
#include "HBFrame/Persist/tests/PackageFolder.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>

namespace
{
class PackedFileSpace : public PackageFolder
{
protected:
    // Drops the byte total; tests that need it call GetFreeSpaceMetrics themselves.
    uint32 HoleCount(cHBDBSegmentPackedFile& package)
    {
        uint32 count = 0;
        uint32 bytes = 0;
        package.GetFreeSpaceMetrics(count, bytes);
        return count;
    }
};

TEST_F(PackedFileSpace, FreedSpaceIsReusedBestFitAndItsRestStaysAHole)
{
    Package package = Open("holes.dat", true);
    ASSERT_TRUE(package->WriteRecordRaw({1, 1, 1}, Bytes(100, false).data(), 100));
    ASSERT_TRUE(package->WriteRecordRaw({1, 1, 2}, Bytes(8, false).data(), 8));
    const uint32 freed = package->GetRecordPosition({1, 1, 1});
    ASSERT_TRUE(package->DeleteRecord({1, 1, 1}));
    ASSERT_TRUE(package->WriteRecordRaw({1, 1, 3}, Bytes(60, false).data(), 60));
    // The 60 bytes go to the start of the freed 100, which leaves a hole of 40 at freed + 60. The
    // allocation of 40 below must then take exactly that rest.
    EXPECT_EQ(package->GetRecordPosition({1, 1, 3}), freed);
    uint32 position = 0;
    ASSERT_TRUE(package->AllocateSpace(position, 40));
    EXPECT_EQ(position, freed + 60);

    // Only the first hole of each size is listed.
    EXPECT_TRUE(package->FreeSpace(1000, 16));
    EXPECT_TRUE(package->FreeSpace(2000, 16));
    uint32 count = 0;
    uint32 bytes = 0;
    EXPECT_TRUE(package->GetFreeSpaceMetrics(count, bytes));
    // Both calls to FreeSpace succeed, yet 16 bytes are counted and not 32, because the hole at
    // 2000 has the size of the one at 1000.
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(bytes, 16u);
}

TEST_F(PackedFileSpace, ReplacingARecordWritesTheNewBytesBeforeFreeingTheOld)
{
    Package package = Open("replace.dat", true);
    ASSERT_TRUE(package->WriteRecordRaw({1, 1, 1}, Bytes(100, false).data(), 100));
    const uint32 old = package->GetRecordPosition({1, 1, 1});
    ASSERT_TRUE(package->WriteRecordRaw({1, 1, 1}, Bytes(100, false, 2).data(), 100));
    // Had the old 100 bytes been freed first, they would have been the best fit and the position
    // would not change. Writing elsewhere first means a failed write still leaves the old record
    // whole; the old place then becomes the one hole counted below.
    EXPECT_NE(package->GetRecordPosition({1, 1, 1}), old);
    EXPECT_EQ(Get(*package, {1, 1, 1}), Bytes(100, false, 2));
    EXPECT_EQ(HoleCount(*package), 1u);
}

TEST_F(PackedFileSpace, FlushCompactsOnceWhenHolesExceedTheRatio)
{
    // 4 bytes of record and the 96-byte header: 100 bytes in use.
    struct Case
    {
        uint32 hole;
        bool compacts;
    };
    // A hole of 15 against 100 bytes in use stays, one of 16 triggers compaction, so the limit
    // lies at 15 percent and must be exceeded.
    for (const Case c : {Case{15, false}, Case{16, true}})
    {
        Package package = Open("ratio.dat", true);
        package->SetHoleUseFlags(1);
        ASSERT_TRUE(package->WriteRecordRaw({1, 1, 1}, const_cast<char*>("keep"), 4));
        uint32 position = 0;
        ASSERT_TRUE(package->AllocateSpace(position, c.hole));
        // Allocating and freeing at once makes a hole of an exact size without touching any
        // record.
        ASSERT_TRUE(package->FreeSpace(position, c.hole));
        ASSERT_TRUE(package->Flush());
        EXPECT_EQ(HoleCount(*package) == 0, c.compacts) << c.hole;
        EXPECT_EQ(Get(*package, {1, 1, 1}), "keep");
        if (c.compacts)
        {
            // Header, the 4-byte record and one index entry of five 32-bit words; no hole table
            // remains.
            EXPECT_EQ(ReadBytes("ratio.dat").size(), 96u + 4 + 20);
            // The first compaction turns the automatic one off.
            ASSERT_TRUE(package->AllocateSpace(position, 1000));
            // This hole is ten times the bytes in use, far over the limit, so only the
            // switched-off compaction explains why it survives the flush.
            ASSERT_TRUE(package->FreeSpace(position, 1000));
            ASSERT_TRUE(package->Flush());
            EXPECT_NE(HoleCount(*package), 0u);
        }
        ASSERT_TRUE(package->Close());
        // Each case needs a new package; opening the old file again would bring its record and
        // holes along.
        std::remove(Path("ratio.dat").c_str());
    }
}

TEST_F(PackedFileSpace, CompactionKeepsEveryRecordAndNeedsNoOpenRecord)
{
    const std::string compressible = Bytes(5000, true);
    {
        Package package = Open("compact.dat", true);
        package->SetHoleUseFlags(0);
        // The four records cover a compressed block, an empty record, plain bytes, and one that is
        // deleted to leave a hole.
        ASSERT_TRUE(Put(*package, {1, 1, 1}, compressible));
        ASSERT_TRUE(Put(*package, {1, 1, 2}, ""));
        ASSERT_TRUE(Put(*package, {1, 1, 3}, Bytes(3000, false)));
        ASSERT_TRUE(Put(*package, {1, 1, 4}, Bytes(3000, false)));
        ASSERT_TRUE(package->DeleteRecord({1, 1, 4}));
        cIHBPersistDBRecord* record = nullptr;
        ASSERT_TRUE(package->OpenRecord({1, 1, 3}, &record, 1));
        // Compaction moves records, so even one open reader blocks it. Once the record is closed,
        // the same call succeeds.
        EXPECT_FALSE(package->CompactDatabase());
        ASSERT_TRUE(package->CloseRecord(&record));
        ASSERT_TRUE(package->CompactDatabase());
        EXPECT_EQ(HoleCount(*package), 0u);
        ASSERT_TRUE(package->Close());
    }
    Package package = Open("compact.dat", false);
    ASSERT_TRUE(mOpened);
    EXPECT_EQ(Get(*package, {1, 1, 1}), compressible);
    // The compressed state must survive too: without it the block would be read as plain bytes.
    EXPECT_TRUE(package->GetRecordCompressed({1, 1, 1}));
    EXPECT_EQ(Get(*package, {1, 1, 2}), "");
    EXPECT_EQ(Get(*package, {1, 1, 3}), Bytes(3000, false));
    EXPECT_FALSE(package->TestForRecord({1, 1, 4}));
}

TEST_F(PackedFileSpace, CompactingAnEmptyIndexLeavesTheHeaderAlone)
{
    Package package = Open("bare.dat", true);
    ASSERT_TRUE(Put(*package, {1, 1, 1}, Bytes(300, false)));
    // Flushing first puts an index into the file, so compaction has to drop it again and not
    // merely avoid writing one.
    ASSERT_TRUE(package->Flush());
    ASSERT_TRUE(package->DeleteRecord({1, 1, 1}));
    ASSERT_TRUE(package->CompactDatabase());
    ASSERT_TRUE(package->Close());
    // With no records left the file shrinks to the header alone, which must still open for
    // reading.
    EXPECT_EQ(ReadBytes("bare.dat").size(), 96u);
    Open("bare.dat", false);
    EXPECT_TRUE(mOpened);
}

TEST_F(PackedFileSpace, CopyingKeepsCompressedBlocksAsTheyAre)
{
    Package source = Open("source.dat", true);
    ASSERT_TRUE(Put(*source, {1, 1, 1}, Bytes(4000, true)));
    ASSERT_TRUE(Put(*source, {1, 1, 2}, "plain"));
    // Read only when the source is kept and records come from the other file.
    WriteBytes("absent.dat", "");
    // An empty file is no package to copy from: the result is -1, not a count of 0, and the file
    // must not be turned into a package on the way.
    EXPECT_EQ(source->CopyDatabaseRecords(JXPath("absent.dat"), nullptr, true, true), -1);
    EXPECT_EQ(ReadBytes("absent.dat"), "");
    EXPECT_EQ(source->CopyDatabaseRecords(JXPath("copy.dat"), nullptr, false, true), 2);

    Package copy = Open("copy.dat", false);
    ASSERT_TRUE(mOpened);
    const uint32 stored = source->GetRecordSizeRaw({1, 1, 1});
    ASSERT_EQ(copy->GetRecordSizeRaw({1, 1, 1}), stored);
    std::string original(stored, '\0');
    std::string copied(stored, '\0');
    uint32 size = stored;
    source->ReadRecordRaw({1, 1, 1}, original.data(), size);
    // The size goes in as the buffer's capacity and may come back changed, so it is set again for
    // the second read.
    size = stored;
    copy->ReadRecordRaw({1, 1, 1}, copied.data(), size);
    // The raw blocks are compared, not the decompressed contents, which are checked separately
    // below.
    EXPECT_EQ(copied, original);
    EXPECT_TRUE(copy->GetRecordCompressed({1, 1, 1}));
    EXPECT_EQ(Get(*copy, {1, 1, 1}), Bytes(4000, true));
    EXPECT_EQ(Get(*copy, {1, 1, 2}), "plain");
}
} // namespace

namespace
{
// The package header starts at byte 316, behind 300 host bytes and the 16-byte marker. Compaction
// is refused, while adding and deleting records work, and the host bytes in front must come
// through unchanged.
TEST_F(PackedFileSpace, PackageInsideALargerFileIsChangedInPlaceNeverCompactedAway)
{
    const std::string marker = "\x80\x9D\x88\xEC\x8F\x24\x03\x6C\xC9\xA6\x31\x56\x5B\xCF\x77\x22";
    const std::string host = Bytes(300, false) + marker;
    WriteBytes("host.bin", host + HeaderBytes(1, 0, 0, 0));
    {
        Package package = Open("host.bin", true);
        ASSERT_TRUE(mOpened);
        ASSERT_TRUE(Put(*package, {1, 1, 1}, Bytes(700, false)));
        ASSERT_TRUE(Put(*package, {1, 1, 2}, "stays"));
        ASSERT_TRUE(package->DeleteRecord({1, 1, 1}));
        EXPECT_FALSE(package->CompactDatabase());
        ASSERT_TRUE(package->Close());
    }
    EXPECT_EQ(ReadBytes("host.bin").substr(0, host.size()), host);
    Package package = Open("host.bin", false);
    ASSERT_TRUE(mOpened);
    EXPECT_EQ(Get(*package, {1, 1, 2}), "stays");
}
} // namespace

namespace
{
// The file ends 16 bytes short of 4 GiB, so 100 more bytes have no 32-bit position. Both ways of
// writing must then fail without giving up the old record: Put directly, the record object when it
// is closed.
TEST_F(PackedFileSpace, RecordThatCannotBeStoredKeepsItsOldContent)
{
    {
        Package package = Open("full.dat", true);
        ASSERT_TRUE(Put(*package, {1, 1, 1}, "old"));
        ASSERT_TRUE(package->Close());
    }
    // A sparse file as long as positions can reach: no space is left.
    std::filesystem::resize_file(Path("full.dat"), 0xFFFFFFF0u);
    Package package = Open("full.dat", true);
    ASSERT_TRUE(mOpened);
    package->SetHoleUseFlags(0);
    EXPECT_FALSE(Put(*package, {1, 1, 1}, Bytes(100, false)));
    EXPECT_FALSE(PutThroughRecord(*package, {1, 1, 1}, Bytes(100, false)));
    // The failed close must still end the package's hold on the record, or the key would stay
    // locked for later opens.
    EXPECT_FALSE(package->IsRecordOpen({1, 1, 1}));
    EXPECT_EQ(Get(*package, {1, 1, 1}), "old");
    EXPECT_TRUE(package->Close());
    package = Open("full.dat", false);
    EXPECT_EQ(Get(*package, {1, 1, 1}), "old");
}
} // namespace

namespace
{
// Each copy needs both packages. If each thread held its source while waiting for its target, the
// two would wait on each other for ever, so a timeout decides the test.
TEST_F(PackedFileSpace, CopiesInOppositeDirectionsAtOnceBothFinish)
{
    constexpr uint32 kRecords = 8;
    constexpr int kRounds = 20;
    Package leftPackage = Open("left.dat", true);
    Package rightPackage = Open("right.dat", true);
    // The threads get plain pointers; leftPackage and rightPackage keep the objects alive until
    // both runs are done.
    cHBDBSegmentPackedFile* left = leftPackage;
    cHBDBSegmentPackedFile* right = rightPackage;
    for (uint32 i = 0; i < kRecords; ++i)
    {
        ASSERT_TRUE(Put(*left, {1, 1, i}, Bytes(100, false, i)));
        ASSERT_TRUE(Put(*right, {2, 2, i}, Bytes(100, true, i)));
    }
    const auto copyRounds = [](cHBDBSegmentPackedFile* from, cHBDBSegmentPackedFile* to)
    {
        int copied = 0;
        for (int round = 0; round < kRounds; ++round)
            copied += from->CopyDatabaseRecords(to->AsIHBPersistDBSegment(), nullptr, false, true);
        return copied;
    };
    auto leftToRight = std::async(std::launch::async, copyRounds, left, right);
    auto rightToLeft = std::async(std::launch::async, copyRounds, right, left);
    // A future from std::async waits for its thread when destroyed, so leaving the test by a
    // failed assertion would hang as well.
    for (auto* copying : {&leftToRight, &rightToLeft})
        if (copying->wait_for(std::chrono::seconds(30)) != std::future_status::ready)
        {
            // Deadlocked threads can be neither joined nor left behind.
            std::fputs("copies in opposite directions deadlocked\n", stderr);
            std::abort();
        }
    // Each run copies every record the source has at that moment.
    EXPECT_GE(leftToRight.get(), int(kRecords) * kRounds);
    // A round copies 8 records, or up to 16 once the other direction has delivered its own, so 20
    // rounds give at least 160.
    EXPECT_GE(rightToLeft.get(), int(kRecords) * kRounds);
    for (uint32 i = 0; i < kRecords; ++i)
        for (cHBDBSegmentPackedFile* package : {left, right})
        {
            // Both packages end up with both sets, each key with its original bytes, although
            // records were read and replaced at the same time.
            EXPECT_EQ(Get(*package, {1, 1, i}), Bytes(100, false, i));
            EXPECT_EQ(Get(*package, {2, 2, i}), Bytes(100, true, i));
        }
}
} // namespace
