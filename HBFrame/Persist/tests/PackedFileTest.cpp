/*
 * Tests one package file from its raw header up to record objects, loose files and threads. Some
 * tests build a file byte by byte to see which headers, indexes and directories are accepted;
 * others write through the package, close it and reopen it, so that what they read comes from the
 * file. Record objects get the closest look: who may open them together, when their bytes are held
 * in memory or spill to a temporary file, and that the stored record changes only when a writer is
 * closed through the package. Compressed records depend on a directory stored as a record of its
 * own, which several tests check for or damage.
 */
#include "HBFrame/Persist/cHBDBWriteRecordPackedFile.h"
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Persist/tests/AllocationCeiling.h"
#include "HBFrame/Persist/tests/PackageFolder.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

namespace
{
// Adds nothing to the folder fixture; it names the suite and is the base of the parameterized
// WriteRecord.
class PackedFile : public PackageFolder
{
};

// The directory lists which records are compressed and their uncompressed sizes. It lies in the
// index under this key like any record.
const Key kDirectory = cHBDBSegmentPackedFile::kCompressedDirectoryKey;

TEST_F(PackedFile, EmptyFileBecomesTheBareHeaderForWritingAndIsRefusedForReading)
{
    WriteBytes("empty.dat", "");
    // The returned package is dropped at once; only mOpened matters.
    Open("empty.dat", false);
    EXPECT_FALSE(mOpened);

    Package package = Open("empty.dat", true);
    ASSERT_TRUE(mOpened);
    ASSERT_TRUE(package->Close());
    const std::string bytes = ReadBytes("empty.dat");
    ASSERT_EQ(bytes.size(), 96u);
    // Bytes 0 to 3 hold the magic, then come the major version 1 and a zero word.
    EXPECT_EQ(bytes.substr(0, 12), "DBPF" + Words({1, 0}));
    EXPECT_EQ(bytes.substr(32, 4), Words({7}));
    // Count, position and size of the index and then of the holes: six words, all zero, since an
    // empty package has neither table.
    EXPECT_EQ(bytes.substr(36, 24), std::string(24, '\0'));
    EXPECT_EQ(bytes.substr(60), std::string(36, '\0'));
    Open("empty.dat", false);
    EXPECT_TRUE(mOpened);
}

// Each case breaks one field of an otherwise sound file, so a refusal can be traced to that field.
// The checks have to happen on opening, before any count or position from the file is used.
TEST_F(PackedFile, ReaderRefusesHeadersAndTablesThatDoNotFitTheFile)
{
    const std::string record = Bytes(8, false);
    // One record at 96, index at 104.
    const std::string index = Words({1, 2, 3, 96, 8});
    struct Case
    {
        const char* what;
        std::string bytes;
        bool opens;
    };
    const Case cases[] = {
        {"sound", HeaderBytes(1, 1, 104, 20) + record + index, true},
        {"major version 0", HeaderBytes(0, 1, 104, 20) + record + index, true},
        {"major version 2", HeaderBytes(2, 1, 104, 20) + record + index, false},
        {"shorter than a header", HeaderBytes(1, 0, 0, 0).substr(0, 95), false},
        {"index past the end", HeaderBytes(1, 1, 124, 20) + record + index, false},
        {"index size past the end", HeaderBytes(1, 1, 104, 21) + record + index, false},
        {"more entries than bytes", HeaderBytes(1, 2, 104, 20) + record + index, false},
        {"huge entry count", HeaderBytes(1, 0x07FFFFFE, 104, 20) + record + index, false},
        {"entry inside the header", HeaderBytes(1, 1, 104, 20) + record + Words({1, 2, 3, 95, 8}), false},
        {"entry past the end", HeaderBytes(1, 1, 104, 20) + record + Words({1, 2, 3, 120, 8}), false},
        {"empty entry anywhere", HeaderBytes(1, 1, 104, 20) + record + Words({1, 2, 3, 0, 0}), true},
        {"hole size not 8 per hole",
         HeaderBytes(1, 1, 104, 20, 1, 124, 16) + record + index + Words({96, 4, 0, 0}), false},
        {"hole table in the header", HeaderBytes(1, 1, 104, 20, 1, 40, 8) + record + index, false},
        {"hole table past the end", HeaderBytes(1, 1, 104, 20, 1, 124, 8) + record + index, false},
        {"hole position 0 with no holes", HeaderBytes(1, 1, 104, 20, 0, 0, 0) + record + index, true},
        {"hole past the end", HeaderBytes(1, 1, 104, 20, 1, 124, 8) + record + index + Words({200, 4}),
         false},
    };
    for (const Case& c : cases)
    {
        WriteBytes("case.dat", c.bytes);
        Package package = Open("case.dat", false);
        EXPECT_EQ(mOpened, c.opens) << c.what;
        if (mOpened)
        {
            // An entry of size 0 refers to no bytes, so its position 0 is not held against it and
            // the record reads as empty.
            const bool empty = std::strcmp(c.what, "empty entry anywhere") == 0;
            EXPECT_EQ(Get(*package, {1, 2, 3}), empty ? "" : record) << c.what;
        }
    }
}

TEST_F(PackedFile, FileThatIsNotAPackageIsNeverRecreatedForWriting)
{
    // Longer than the 96-byte header, so the refusal comes from the content and not from the
    // length.
    const std::string text =
        "not a package, but the player's own file, and longer than a header" + std::string(64, '.');
    WriteBytes("notes.dat", text);
    Open("notes.dat", true);
    EXPECT_FALSE(mOpened);
    EXPECT_EQ(ReadBytes("notes.dat"), text);
}

// Both entries have the same key, one pointing at 96 and one at 104. The first is kept and the
// second ignored, so the count is 1 and the package still opens.
TEST_F(PackedFile, FirstOfDuplicateIndexEntriesAndDirectoryEntriesWins)
{
    const std::string first = Bytes(8, false, 1);
    const std::string second = Bytes(8, false, 2);
    WriteBytes("twice.dat", HeaderBytes(1, 2, 112, 40) + first + second + Words({1, 2, 3, 96, 8}) +
                                Words({1, 2, 3, 104, 8}));
    Package package = Open("twice.dat", false);
    ASSERT_TRUE(mOpened);
    EXPECT_EQ(Get(*package, {1, 2, 3}), first);
    EXPECT_EQ(package->GetRecordCount(nullptr), 1u);
}

TEST_F(PackedFile, EmbeddedPackageIsFoundBehindItsMarker)
{
    const std::string marker = "\x80\x9D\x88\xEC\x8F\x24\x03\x6C\xC9\xA6\x31\x56\x5B\xCF\x77\x22";
    // The package's positions count from its own header.
    const std::string package = HeaderBytes(1, 1, 104, 20) + "embedded" + Words({1, 2, 3, 96, 8});
    // With 500 bytes in front, the header starts at 516 and the record stated at 96 lies at byte
    // 612 of the file.
    for (size_t junk : {0u, 500u, 1000u})
    {
        WriteBytes("host.bin", Bytes(junk, false) + marker + package);
        Package segment = Open("host.bin", false);
        ASSERT_TRUE(mOpened) << junk;
        EXPECT_EQ(segment->GetFileStartingOffset(), junk + 16);
        EXPECT_EQ(Get(*segment, {1, 2, 3}), "embedded");
        EXPECT_EQ(cHBDBSegmentPackedFile::IsDatabaseFile(JXPath("host.bin"), true), int32(junk + 16));
        // The flag asks for the search behind a marker; without it only a header at the very start
        // counts.
        EXPECT_EQ(cHBDBSegmentPackedFile::IsDatabaseFile(JXPath("host.bin"), false), -1);
    }
    WriteBytes("plain.bin", Bytes(600, false) + package);
    // A complete package lies at byte 600, but nothing marks it, so it must not be found.
    Open("plain.bin", false);
    EXPECT_FALSE(mOpened);
    WriteBytes("short.bin", marker);
    // The marker alone, with no header after it, is no package either.
    EXPECT_EQ(cHBDBSegmentPackedFile::IsDatabaseFile(JXPath("short.bin"), true), -1);
}

TEST_F(PackedFile, RecordsReadBackByteIdenticalAfterReopening)
{
    struct Case
    {
        Key key;
        std::string bytes;
        bool throughRecord;
        bool compressed;
    };
    // The sizes sit on both sides of the limits: 49 compressible bytes are stored plain, 50 are
    // compressed. Random bytes stay plain at any size here, as compressing gains nothing, and
    // empty records are written both directly and through a record object.
    const Case cases[] = {
        {{1, 0, 1}, "", false, false},
        {{1, 0, 2}, "", true, false},
        {{1, 0, 3}, Bytes(49, true), false, false},
        {{1, 0, 4}, Bytes(50, true), false, true},
        {{1, 0, 5}, Bytes(600, false), true, false},
        {{1, 0, 6}, Bytes(3000, true), true, true},
        {{2, 7, 1}, Bytes(513, true), false, true},
        {{2, 7, 2}, Bytes(70000, false), true, false},
    };
    {
        Package package = Open("round.dat", true);
        ASSERT_TRUE(mOpened);
        for (const Case& c : cases)
            ASSERT_TRUE(c.throughRecord ? PutThroughRecord(*package, c.key, c.bytes)
                                        : Put(*package, c.key, c.bytes))
                << c.key.instance;
        ASSERT_TRUE(package->Close());
    }
    Package package = Open("round.dat", false);
    ASSERT_TRUE(mOpened);
    cJXAutoRefCount<cIHBPersistResourceKeyList> keys(new cHBPersistResourceKeyList());
    EXPECT_EQ(package->GetResourceKeyList(keys, nullptr), std::size(cases));
    // The directory is the package's own business and is kept out of the key list, but
    // GetRecordCount includes it, hence the 1 added below.
    EXPECT_FALSE(keys->IsPresent(kDirectory));
    EXPECT_EQ(package->GetRecordCount(nullptr), std::size(cases) + 1);
    for (const Case& c : cases)
    {
        EXPECT_EQ(Get(*package, c.key), c.bytes) << c.key.instance;
        EXPECT_EQ(package->GetRecordCompressed(c.key), c.compressed) << c.key.instance;
        cIHBPersistDBRecord* record = nullptr;
        // Reads the same record a second way; for the empty ones this also asks that a field of 0
        // bytes succeeds.
        ASSERT_TRUE(package->OpenRecord(c.key, &record, 1));
        std::string viaRecord(record->GetSize(), '\0');
        EXPECT_TRUE(record->GetFieldVoid(viaRecord.data(), uint32(viaRecord.size())));
        EXPECT_EQ(viaRecord, c.bytes) << c.key.instance;
        EXPECT_TRUE(package->CloseRecord(&record));
    }
    uint32 size = 77;
    // Without a buffer the call only reports the uncompressed size, and it sets the caller's size
    // to 0 because nothing was copied.
    EXPECT_EQ(package->ReadRecord({1, 0, 6}, nullptr, size), 3000u);
    EXPECT_EQ(size, 0u);
}

// Replacing the only compressed record with bytes that stay plain leaves nothing to list. The old
// directory must then go from the file, or it would still describe a compressed block that no
// longer exists.
TEST_F(PackedFile, PackageStaysReadableWhenItsLastCompressedRecordIsReplaced)
{
    {
        Package package = Open("dir.dat", true);
        ASSERT_TRUE(Put(*package, {1, 1, 1}, Bytes(400, true)));
        ASSERT_TRUE(package->Close());
    }
    {
        Package package = Open("dir.dat", true);
        ASSERT_TRUE(mOpened);
        ASSERT_TRUE(package->TestForRecord(kDirectory));
        ASSERT_TRUE(Put(*package, {1, 1, 1}, Bytes(400, false)));
        ASSERT_TRUE(package->Close());
    }
    Package package = Open("dir.dat", false);
    ASSERT_TRUE(mOpened);
    EXPECT_FALSE(package->TestForRecord(kDirectory));
    EXPECT_EQ(Get(*package, {1, 1, 1}), Bytes(400, false));
}

// The directory is made to say 399 while the block holds 400 bytes. Reading must fail as a whole,
// with 0 bytes reported, instead of trusting either size.
TEST_F(PackedFile, CompressedRecordWhoseBlockDisagreesWithTheDirectoryIsNotRead)
{
    {
        Package package = Open("lie.dat", true);
        ASSERT_TRUE(Put(*package, {1, 1, 1}, Bytes(400, true)));
        package->SetRecordCompressed({1, 1, 1}, true, 399);
        ASSERT_TRUE(package->Close());
    }
    Package package = Open("lie.dat", false);
    ASSERT_TRUE(mOpened);
    std::string bytes(400, '\0');
    uint32 size = 400;
    EXPECT_EQ(package->ReadRecord({1, 1, 1}, bytes.data(), size), 0u);
    cIHBPersistDBRecord* record = nullptr;
    EXPECT_FALSE(package->OpenRecord({1, 1, 1}, &record, 1));
}

TEST_F(PackedFile, ATruncatingWriterReadsNothingBackAndReplacesTheRecordOnlyWhenClosed)
{
    // Truncating means the old content is never loaded, only replaced.
    constexpr uint32 kTruncate = cHBPersistDBRecord::kAccessWrite | cHBPersistDBRecord::kAccessTruncate;
    Package package = Open("truncate.dat", true);
    ASSERT_TRUE(Put(*package, {1, 1, 1}, Bytes(400, true)));
    ASSERT_TRUE(Put(*package, {1, 1, 2}, Bytes(400, true)));
    cIHBPersistDBRecord* record = nullptr;
    ASSERT_TRUE(package->OpenRecord({1, 1, 1}, &record, kTruncate));
    // The size starts at 0 although 400 bytes are stored; those stay readable until the writer is
    // closed.
    EXPECT_EQ(record->GetSize(), 0u);
    ASSERT_TRUE(package->AbortRecord(&record));
    EXPECT_EQ(Get(*package, {1, 1, 1}), Bytes(400, true)) << "an abandoned writer leaves the stored record";

    // A stored block that cannot be decompressed is no obstacle to replacing it.
    package->SetRecordCompressed({1, 1, 2}, true, 399);
    // Opening without truncation has to load the old bytes and fails on the false size 399. The
    // truncating open below skips that step, so a damaged record can still be replaced.
    EXPECT_FALSE(package->OpenRecord({1, 1, 2}, &record, 3));
    ASSERT_TRUE(package->OpenRecord({1, 1, 2}, &record, kTruncate));
    ASSERT_TRUE(record->SetFieldVoid("new", 3));
    ASSERT_TRUE(package->CloseRecord(&record));
    EXPECT_EQ(Get(*package, {1, 1, 2}), "new");
}

// The directory is built by hand with sizes that a real block could not have. Such a package must
// be refused before the claimed size is used for a buffer, and opening it for writing must not
// alter the file.
TEST_F(PackedFile, DirectoryEntriesNoCompressedRecordCanHaveRefuseThePackageAndAreNeverAllocated)
{
    // The directory at 96, the index at 112, the record's stored bytes after
    // them (zeros, the file made as long as the index says).
    struct Case
    {
        const char* what;
        Key entry;
        uint32 stored;
        uint32 uncompressed;
        bool opens;
    };
    // The accepted cases mark the edges: 9 stored bytes pass and 8 fail, 0x1000000 stored bytes
    // pass and one more fails, 0xFFFFFF uncompressed bytes pass and 0x1000000 fails.
    const Case cases[] = {
        {"4 GiB claimed for an empty record", {1, 2, 3}, 0, 0xFFFFF448, false},
        {"stored bytes shorter than a block header", {1, 2, 3}, 8, 100, false},
        {"16 MiB uncompressed", {1, 2, 3}, 64, 0x1000000, false},
        {"stored bytes longer than any block", {1, 2, 3}, 0x1000001, 100, false},
        {"a block header alone", {1, 2, 3}, 9, 0, true},
        {"largest size a block states", {1, 2, 3}, 0x1000000, 0xFFFFFF, true},
        {"entry without a record", {9, 9, 9}, 0, 0xFFFFF448, true},
    };
    // 96 bytes of header, 16 for one directory entry and 40 for two index entries.
    constexpr uint32 kRecordPosition = 152;
    // Far below the 4 GiB claimed, above any compressed block.
    constexpr size_t kCeiling = 32 << 20;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A record with no stored bytes has no place in the file, so its entry says position 0.
        const uint32 position = c.stored == 0 ? 0 : kRecordPosition;
        WriteBytes("claim.dat", HeaderBytes(1, 2, 112, 40) +
                                    Words({c.entry.type, c.entry.group, c.entry.instance, c.uncompressed}) +
                                    Words({1, 2, 3, position, c.stored}) +
                                    Words({kDirectory.type, kDirectory.group, kDirectory.instance, 96, 16}));
        // Extends the file with zeros up to the end of the record, so even the 16 MiB cases need
        // no such string in memory.
        std::filesystem::resize_file(Path("claim.dat"), kRecordPosition + c.stored);
        // A refused package is left as it was: its header and tables, and its length.
        const auto tables = [this]
        {
            std::string bytes(kRecordPosition, '\0');
            std::ifstream(Path("claim.dat"), std::ios::binary).read(bytes.data(), kRecordPosition);
            return bytes + std::to_string(std::filesystem::file_size(Path("claim.dat")));
        };
        // Taken before the package is opened for writing, as that is the step that could change
        // the file.
        const std::string before = tables();
        {
            // What a package opened for writing goes through: a change, then
            // the flush, whose compaction copies every record.
            AllocationCeiling ceiling(kCeiling);
            // An allocation for the claimed size might throw, which would fail here. On a refused
            // package Put may fail, but Flush is still expected to succeed, having nothing to
            // write.
            EXPECT_NO_THROW({
                Package package = Open("claim.dat", true);
                EXPECT_EQ(mOpened, c.opens);
                EXPECT_TRUE(Put(*package, {4, 4, 4}, Bytes(64, false)) || !c.opens);
                package->DeleteRecord({4, 4, 4});
                EXPECT_TRUE(package->Flush());
                package->Close();
            });
            EXPECT_LE(ceiling.Largest(), kCeiling);
        }
        if (!c.opens)
        {
            // Covers the first 152 bytes and the file length, so both a rewritten table and an
            // appended record would show.
            EXPECT_EQ(tables(), before);
        }
        Package package = Open("claim.dat", false);
        EXPECT_EQ(mOpened, c.opens);
        if (mOpened)
        {
            // The directory entry for {9, 9, 9} has no record behind it, so it must be ignored and
            // not make the key look compressed.
            EXPECT_FALSE(package->GetRecordCompressed({9, 9, 9}));
        }
    }
}

// The limit is 512 bytes: a reader of that size has its own copy and outlives the package, while
// one of 513 bytes goes back to the file for each read and stops working when the package closes.
// Compression is off so that the stored sizes are exactly these.
TEST_F(PackedFile, SmallRecordsLiveInMemoryLargerOnesAreReadFromTheFile)
{
    {
        Package package = Open("sizes.dat", true);
        package->EnableCompressionForAllRecords(false);
        ASSERT_TRUE(Put(*package, {1, 1, 512}, Bytes(512, true)));
        ASSERT_TRUE(Put(*package, {1, 1, 513}, Bytes(513, true)));
        ASSERT_TRUE(package->Close());
    }
    Package package = Open("sizes.dat", false);
    cIHBPersistDBRecord* small = nullptr;
    cIHBPersistDBRecord* large = nullptr;
    ASSERT_TRUE(package->OpenRecord({1, 1, 512}, &small, 1));
    ASSERT_TRUE(package->OpenRecord({1, 1, 513}, &large, 1));
    // A reader may stand at the end, position 513 - 1 + 1 being the last one allowed only for a
    // longer record; here the seek to 513 is refused while 512, the last byte, is reachable.
    EXPECT_FALSE(large->SeekAbsolute(513));
    EXPECT_TRUE(large->SeekAbsolute(512));
    ASSERT_TRUE(package->Close());
    char byte = 0;
    EXPECT_TRUE(small->GetFieldVoid(&byte, 1));
    EXPECT_FALSE(large->SeekAbsolute(0) && large->GetFieldVoid(&byte, 1));
    EXPECT_EQ(large->GetSize(), 513u);
    for (cIHBPersistDBRecord* record : {small, large})
    {
        // The package is gone, so closing reports failure and the reference stays with the caller,
        // who has to release it.
        EXPECT_FALSE(record->Close());
        record->Release();
    }
}

TEST_F(PackedFile, ReadersShareWritersAreExclusive)
{
    Package package = Open("share.dat", true);
    ASSERT_TRUE(Put(*package, {1, 1, 1}, "abcdefgh"));
    cIHBPersistDBRecord* first = nullptr;
    cIHBPersistDBRecord* second = nullptr;
    cIHBPersistDBRecord* writer = nullptr;
    ASSERT_TRUE(package->OpenRecord({1, 1, 1}, &first, 1));
    ASSERT_TRUE(package->OpenRecord({1, 1, 1}, &second, 1));
    // Access 3 asks for writing, which two open readers rule out; deletion is refused for the same
    // reason.
    EXPECT_FALSE(package->OpenRecord({1, 1, 1}, &writer, 3));
    EXPECT_FALSE(package->DeleteRecord({1, 1, 1}));
    // A write that ends at the last byte changes the shared block only.
    first->SeekAbsolute(4);
    EXPECT_TRUE(first->SetFieldVoid("WXYZ", 4));
    char seen[8];
    EXPECT_TRUE(second->GetFieldVoid(seen, 8));
    // Bytes 4 to 7 are overwritten through the first reader and appear in the second, so both read
    // one block.
    EXPECT_EQ(std::string(seen, 8), "abcdWXYZ");
    EXPECT_TRUE(package->CloseRecord(&first));
    EXPECT_TRUE(package->CloseRecord(&second));
    // Closing readers stores nothing, so the file still has the old bytes once the shared block is
    // gone.
    EXPECT_EQ(Get(*package, {1, 1, 1}), "abcdefgh");

    ASSERT_TRUE(package->OpenRecord({1, 1, 1}, &writer, 3));
    // Exclusion works the other way too: a writer keeps readers out until it is closed.
    EXPECT_FALSE(package->OpenRecord({1, 1, 1}, &first, 1));
    // Past the end: the gap fills with zero bytes.
    writer->SeekAbsolute(10);
    writer->SetFieldVoid("!", 1);
    // The package answers with the open writer's size, 8 old bytes, 2 of gap and 1 new, before
    // anything is stored.
    EXPECT_EQ(package->GetRecordSize({1, 1, 1}), 11u);
    EXPECT_TRUE(package->CloseRecord(&writer));
    // The length 11 is given because the literal contains zero bytes, where a plain conversion
    // would stop.
    EXPECT_EQ(Get(*package, {1, 1, 1}), std::string("abcdefgh\0\0!", 11));
}

// The record starts small, is stored, and then grows past the spill size in one write through a
// second writer. The bytes from before and after the switch to the temporary file must join
// without a break at 100.
TEST_F(PackedFile, LargeWriteRecordsSpillToATemporaryFileAndComeBackWhole)
{
    const std::string big = Bytes(cHBDBWriteRecordPackedFile::kSpillSize + 1, false);
    Package package = Open("big.dat", true);
    package->EnableCompressionForAllRecords(false);
    ASSERT_TRUE(PutThroughRecord(*package, {1, 1, 1}, big.substr(0, 100)));
    cIHBPersistDBRecord* record = nullptr;
    ASSERT_TRUE(package->OpenRecord({1, 1, 1}, &record, 3));
    ASSERT_TRUE(record->SeekAbsolute(100));
    ASSERT_TRUE(record->SetFieldVoid(big.data() + 100, uint32(big.size() - 100)));
    ASSERT_TRUE(package->CloseRecord(&record));
    ASSERT_TRUE(package->Close());
    package = Open("big.dat", true);
    ASSERT_TRUE(package->OpenRecord({1, 1, 1}, &record, 3));
    // Opening for writing loads the old record, which is now larger than the spill size from the
    // start. Aborting must leave the stored bytes alone.
    EXPECT_EQ(record->GetSize(), big.size());
    EXPECT_TRUE(package->AbortRecord(&record));
    EXPECT_EQ(Get(*package, {1, 1, 1}), big);
}

TEST_F(PackedFile, RecordThePackageCompressesStaysInMemoryPastTheSpillSizeAndIsStoredAsCompressed)
{
    const std::string big = Bytes(cHBDBWriteRecordPackedFile::kSpillSize + 1, true);
    Package package = Open("held.dat", true);
    package->EnableCompressionForAllRecords(true);
    ASSERT_TRUE(Put(*package, {1, 1, 1}, big));
    cIHBPersistDBRecord* record = nullptr;
    ASSERT_TRUE(package->CreateNewRecord({1, 1, 2}, &record));
    ASSERT_TRUE(record->SetFieldVoid(big.data(), uint32(big.size())));
    // HeldBytes is null once a record lives in a temporary file, so a value here shows that it is
    // still in memory one byte past the spill size.
    EXPECT_NE(dynamic_cast<cHBDBWriteRecordPackedFile*>(record)->HeldBytes(), nullptr);
    ASSERT_TRUE(package->CloseRecord(&record));

    // The same stored bytes as the whole record handed over at once.
    const uint32 stored = package->GetRecordSizeRaw({1, 1, 1});
    ASSERT_LT(stored, big.size());
    // Record 1 was handed over whole and record 2 was written through a record object; size and
    // raw bytes must agree.
    ASSERT_EQ(package->GetRecordSizeRaw({1, 1, 2}), stored);
    std::string raw[2] = {std::string(stored, '\0'), std::string(stored, '\0')};
    for (uint32 i = 0; i < 2; ++i)
    {
        uint32 size = stored;
        ASSERT_EQ(package->ReadRecordRaw({1, 1, i + 1}, raw[i].data(), size), stored);
    }
    // EXPECT_TRUE instead of EXPECT_EQ keeps a failure from printing megabyte strings.
    EXPECT_TRUE(raw[0] == raw[1]);
    EXPECT_TRUE(Get(*package, {1, 1, 2}) == big);

    // Past what is compressed, it goes to a temporary file after all.
    const std::string huge(cHBDBSegmentPackedFile::kLargestCompressedRecord + 1, 'h');
    ASSERT_TRUE(package->CreateNewRecord({1, 1, 3}, &record));
    // Stops exactly at kLargestCompressedRecord, where the record is still held. The single byte
    // written next crosses the limit and moves it to a file.
    ASSERT_TRUE(record->SetFieldVoid(huge.data(), uint32(huge.size() - 1)));
    EXPECT_NE(dynamic_cast<cHBDBWriteRecordPackedFile*>(record)->HeldBytes(), nullptr);
    ASSERT_TRUE(record->SetFieldVoid("h", 1));
    EXPECT_EQ(dynamic_cast<cHBDBWriteRecordPackedFile*>(record)->HeldBytes(), nullptr);
    ASSERT_TRUE(package->CloseRecord(&record));
    // Stored size and record size are equal, so it was kept as plain bytes although it would
    // compress well.
    EXPECT_EQ(package->GetRecordSizeRaw({1, 1, 3}), huge.size());
    EXPECT_TRUE(Get(*package, {1, 1, 3}) == huge);
}

// A serializer's entries: a header left blank, fields, a step back to read
// the body over and fill the header in, and on from the end again. The
// fields gathered in memory are read, overwritten and stored where they were
// written.
TEST_F(PackedFile, FieldsAppendedInMemoryReadBackAndOverwriteInPlace)
{
    Package package = Open("fields.dat", true);
    cIHBPersistDBRecord* record = nullptr;
    ASSERT_TRUE(package->CreateNewRecord({1, 1, 1}, &record));
    cIHBPersistDBSerialRecord* fields = nullptr;
    ASSERT_TRUE(record->QueryInterface(cIHBPersistDBSerialRecord::kIID, reinterpret_cast<void**>(&fields)));
    // QueryInterface added a reference to the same object. It is given back at once, and fields
    // stays usable for as long as record is open.
    fields->Release();
    std::string expected;
    for (uint32 entry = 0; entry < 200; ++entry)
    {
        const uint32 start = record->GetPosition();
        // The fields take 4 + 2 + 4 + 8 = 18 bytes, and the first 4 are a placeholder for the
        // header filled in below.
        ASSERT_TRUE(fields->SetFieldUint32(0) && fields->SetFieldUint16(uint16(entry)) &&
                    record->SetFieldVoid("body", 4) && fields->SetFieldUint64(entry * 0x0101010101ull));
        const uint32 end = record->GetPosition();
        ASSERT_EQ(end, start + 18);
        char body[14] = {};
        // Reads the 14 bytes after the header while they may still be gathered in memory, so a
        // read has to see fields not yet joined to the record.
        ASSERT_TRUE(record->SeekAbsolute(start + 4) && record->GetFieldVoid(body, sizeof body));
        EXPECT_EQ(std::string(body + 2, 4), "body") << entry;
        EXPECT_EQ(uint8(body[0]), uint8(entry)) << entry;
        // Fills in the header and returns to the end; without the second seek the next entry would
        // overwrite this one's body.
        ASSERT_TRUE(record->SeekAbsolute(start) && fields->SetFieldUint32(0xA0B0C0D0 + entry) &&
                    record->SeekAbsolute(end));
        std::string bytes(18, '\0');
        const uint32 words[2] = {0xA0B0C0D0 + entry, entry};
        std::memcpy(bytes.data(), &words[0], 4);
        // Copies the low two bytes of the word, which is the uint16 written above on a
        // little-endian machine.
        std::memcpy(bytes.data() + 4, &words[1], 2);
        std::memcpy(bytes.data() + 6, "body", 4);
        const uint64 wide = entry * 0x0101010101ull;
        std::memcpy(bytes.data() + 10, &wide, 8);
        expected += bytes;
    }
    EXPECT_EQ(record->GetSize(), expected.size());
    ASSERT_TRUE(package->CloseRecord(&record));
    EXPECT_TRUE(Get(*package, {1, 1, 1}) == expected);
}

// Random writes, seeks, reads and resizes on a record, near its end and far
// back, against a plain string of the same bytes: past the spill size, stored
// as they are, and compressed once spilled, which takes the bytes over from
// the temporary file and the window in memory together; and held in memory,
// where small fields are gathered before they join the record's bytes.
struct sRecordCase
{
    // Starts past the spill size, so the bytes live in a temporary file with a window in memory.
    bool spilled;
    // Fills the record with compressible bytes and turns compression on just before it is closed.
    bool compressed;
};

class WriteRecord : public PackedFile, public ::testing::WithParamInterface<sRecordCase>
{
};

// The string called model gets every change the record gets, and position follows the record's
// own. After each step the two must agree, and at the end the stored record must equal the model.
// The seed is fixed, so the step number in a failure leads back to the same operation.
TEST_P(WriteRecord, ReadsAndWritesLikeItsBytes)
{
    const auto [spilled, compressed] = GetParam();
    Package package = Open("window.dat", true);
    package->EnableCompressionForAllRecords(false);
    cIHBPersistDBRecord* record = nullptr;
    ASSERT_TRUE(package->OpenRecord({1, 1, 1}, &record, 3) || package->CreateNewRecord({1, 1, 1}, &record));
    cIHBPersistDBSerialRecord* fields = nullptr;
    ASSERT_TRUE(record->QueryInterface(cIHBPersistDBSerialRecord::kIID, reinterpret_cast<void**>(&fields)));
    fields->Release();
    std::string model = Bytes(spilled ? cHBDBWriteRecordPackedFile::kSpillSize + 10 : 5000, compressed);
    ASSERT_TRUE(record->SetFieldVoid(model.data(), uint32(model.size())));
    // A cut back to before where the last write began.
    ASSERT_TRUE(record->SeekAbsolute(uint32(model.size() - 4)) && record->SetFieldVoid("abcd", 4));
    model.replace(model.size() - 4, 4, "abcd");
    model.resize(model.size() - 100);
    ASSERT_TRUE(record->SetSize(uint32(model.size())));
    ASSERT_EQ(record->GetSize(), model.size());
    uint32 position = uint32(model.size());
    ASSERT_TRUE(record->SeekAbsolute(position));
    std::mt19937 random(5);
    // Kept below the largest record that is compressed, and in memory below
    // the spill size.
    const uint32 largest =
        !spilled ? 3000 : (compressed ? 3 : 6) * cHBDBWriteRecordPackedFile::kWindowSize / 2;
    const auto pick = [&random](uint32 below) { return uint32(random() % below); };
    for (int step = 0; step < 2000; ++step)
    {
        // About one step in 16 moves a large block, the others under 40 bytes, so small fields
        // gather between the large writes.
        const uint32 size = pick(16) == 0 ? pick(largest) : pick(40);
        switch (pick(5))
        {
        case 0: // far anywhere, or a little past the end
            // Up to 99 bytes past the end, so a later write there has to fill the gap with zeros.
            position = pick(uint32(model.size()) + 100);
            ASSERT_TRUE(record->SeekAbsolute(position));
            break;
        case 1: // a serializer's step back
            // Limited to the current position, as the unsigned subtraction would otherwise wrap
            // below 0.
            position -= std::min(position, pick(64));
            ASSERT_TRUE(record->SeekAbsolute(position));
            break;
        case 2:
        {
            std::string bytes = Bytes(size, compressed || step % 2 == 0, step);
            // At times a typed field, in the record's little-endian order.
            if (const uint32 value = uint32(random()); pick(3) == 0)
            {
                // Spelled out byte by byte, so the expected order does not depend on the machine.
                bytes.assign({char(value), char(value >> 8), char(value >> 16), char(value >> 24)});
                ASSERT_TRUE(fields->SetFieldUint32(value));
            }
            else
                ASSERT_TRUE(record->SetFieldVoid(bytes.data(), uint32(bytes.size())));
            const uint32 written = uint32(bytes.size());
            // Growing the string first puts zeros into a gap, as the record must; replace alone
            // would throw when position lies past the end.
            if (position + written > model.size())
                model.resize(position + written, '\0');
            model.replace(position, written, bytes);
            position += written;
            break;
        }
        case 3:
        {
            std::string seen(size, '\0');
            // A read that would pass the end must fail as a whole. The sum is taken in 64 bits so
            // that it cannot wrap.
            const bool fits = uint64(position) + size <= model.size();
            ASSERT_EQ(record->GetFieldVoid(seen.data(), size), fits) << step;
            if (fits)
            {
                ASSERT_EQ(seen, model.substr(position, size)) << step;
                position += size;
            }
            // After a failed read the record's position is not relied on, so it is set back to the
            // model's.
            ASSERT_TRUE(record->SeekAbsolute(position));
            break;
        }
        default:
            // Cut back, at times to before where the last writes began.
            if (pick(4) == 0)
            {
                // Removes at most 2999 bytes, or everything when less is left: a size of 10 gives
                // a cut of 0 to 10. The position does not move, so it may now lie past the end,
                // and the next write starts from there.
                model.resize(model.size() - pick(std::min(3000u, uint32(model.size()) + 1)), '\0');
                ASSERT_TRUE(record->SetSize(uint32(model.size())));
            }
        }
        // Asked for its size, a held record settles the fields it gathered:
        // at times it is left with them for a few steps.
        const bool checkSize = spilled || step % 8 == 0;
        ASSERT_TRUE(!checkSize || record->GetSize() == model.size()) << step;
        ASSERT_EQ(record->GetPosition(), position) << step;
    }
    // A spilled record stays in its file even if cuts made it small again, and a held one must not
    // have spilled.
    EXPECT_EQ(dynamic_cast<cHBDBWriteRecordPackedFile*>(record)->HeldBytes() == nullptr, spilled);
    package->EnableCompressionForAllRecords(compressed);
    ASSERT_TRUE(package->CloseRecord(&record));
    // Stored bytes are fewer than the record's only if it was compressed on closing.
    EXPECT_EQ(package->GetRecordSizeRaw({1, 1, 1}) < model.size(), compressed);
    EXPECT_TRUE(Get(*package, {1, 1, 1}) == model);
}
// All four pairs, as spilled and held records each reach storage both plain and compressed.
INSTANTIATE_TEST_SUITE_P(SpilledAndHeld, WriteRecord,
                         ::testing::Values(sRecordCase{true, false}, sRecordCase{true, true},
                                           sRecordCase{false, false}, sRecordCase{false, true}));

TEST_F(PackedFile, RecordAsFileReadsSeeksAndClosesThroughTheRecord)
{
    Package package = Open("wrap.dat", true);
    ASSERT_TRUE(Put(*package, {1, 1, 1}, "0123456789"));
    cIHBPersistDBRecord* record = nullptr;
    ASSERT_TRUE(package->OpenRecord({1, 1, 1}, &record, 1));
    cIHBFile* file = nullptr;
    ASSERT_TRUE(package->GetRecordAsIHBFile(record, &file));
    // The file object has its own reference by now, so the caller's can go while the record stays
    // open.
    record->Release();
    EXPECT_EQ(file->SeekToEnd(), cIHBFile::kFailure);
    // Three back from the end of 10 bytes.
    EXPECT_EQ(file->Seek(-3, cIHBFile::kSeekEnd), 7u);
    char tail[8] = {};
    uint32 count = 8;
    EXPECT_TRUE(file->ReadWithCount(tail, count));
    // Eight bytes are asked for and three remain: the read still succeeds and count says how many
    // arrived.
    EXPECT_EQ(std::string(tail, count), "789");
    uint32 written = 4;
    EXPECT_TRUE(file->WriteWithCount("abcd", written));
    // Writing through a read-only record reports success with 0 bytes written, so a caller has to
    // look at the count.
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(package->IsRecordOpen({1, 1, 1}));
    EXPECT_TRUE(file->Close());
    // Closing the file closes the record in the package as well, which frees the key for writers.
    EXPECT_FALSE(package->IsRecordOpen({1, 1, 1}));
    EXPECT_EQ(file->Position(), cIHBFile::kFailure);
    file->Release();
}
} // namespace

namespace
{
// The second round uses the same keys and file name, so 40000 plain bytes replace 5000 compressed
// ones in the record and in the loose file. The folders out and deeper do not exist at first;
// DoReadRecord has to create them.
TEST_F(PackedFile, RecordsGoOutToLooseFilesAndComeBackIn)
{
    Package package = Open("loose.dat", true);
    for (const std::string& bytes : {Bytes(5000, true), Bytes(40000, false)})
    {
        ASSERT_TRUE(Put(*package, {1, 1, 1}, bytes));
        ASSERT_TRUE(package->DoReadRecord({1, 1, 1}, JXPath("out/deeper/record.bin")));
        EXPECT_EQ(ReadBytes("out/deeper/record.bin"), bytes);
        ASSERT_TRUE(package->DoWriteRecord({2, 2, 2}, JXPath("out/deeper/record.bin")));
        EXPECT_EQ(Get(*package, {2, 2, 2}), bytes);
        // A record read from a loose file is compressed by the same rule as one written directly.
        EXPECT_EQ(package->GetRecordCompressed({2, 2, 2}), bytes == Bytes(5000, true));
    }
    // Neither the record nor the file exists, so both directions must report failure.
    EXPECT_FALSE(package->DoReadRecord({9, 9, 9}, JXPath("none.bin")));
    EXPECT_FALSE(package->DoWriteRecord({9, 9, 9}, JXPath("none.bin")));
}
} // namespace

namespace
{
// Readers share the segment with a writer that grows the index under them.
TEST_F(PackedFile, ThreadsReadOnePackageWhileAnotherWritesToIt)
{
    Package package = Open("shared.dat", true);
    constexpr uint32 kRecords = 64;
    for (uint32 i = 0; i < kRecords; ++i)
        ASSERT_TRUE(Put(*package, {1, 1, i}, Bytes(3000, i % 2 == 0, i)));
    // The threads only add to this counter, and it is checked once they have been joined.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back(
            [&]
            {
                for (int round = 0; round < 5; ++round)
                    for (uint32 i = 0; i < kRecords; ++i)
                        wrong += Get(*package, {1, 1, i}) != Bytes(3000, i % 2 == 0, i);
            });
    threads.emplace_back(
        [&]
        {
            // Adds 200 new keys, so the index grows while the readers look up theirs.
            for (uint32 i = 0; i < 200; ++i)
                wrong += !Put(*package, {2, 2, i}, Bytes(100, false, i));
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
    // 64 + 200 records. Half of the first 64 are compressible, but the directory is not counted in
    // a package that has not yet been closed.
    EXPECT_EQ(package->GetRecordCount(nullptr), kRecords + 200);
}
} // namespace
