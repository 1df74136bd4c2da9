/*
 * Checks the buffered file object and its static whole-file helpers against real files in a
 * temporary folder. The object keeps a logical position apart from the position of the system
 * file, as its read buffer runs ahead and its write buffer lags behind. Many tests therefore mix
 * reads, writes, seeks and lengths and then compare the bytes on disk through the fixture's own
 * helpers. Others pin error codes, permission bits and the treatment of odd arguments such as null
 * paths and missing files.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXFile.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"

#include <cerrno>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace
{
// The byte at i is 'a' + i % 26: offset 30 holds 'e'. A block read from the wrong place differs
// unless it is off by a multiple of 26.
std::string Pattern(size_t length)
{
    std::string bytes(length, 0);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

using FileTest = TempFolder;

TEST_F(FileTest, CreationModesOnExistingAndMissingFiles)
{
    struct Case
    {
        int creation;
        bool exists;
        bool opens;
        uint32 length;
        uint32 lastError;
    };
    // Failures tell an existing file apart from a missing one in LastError. The length separates
    // modes that keep the 5 bytes of hello from those that empty the file. The last row passes a
    // bare 7, which opens the existing file and keeps its contents.
    const Case cases[] = {
        {cIHBFile::kCreateNew, true, false, 0, cJXFile::kErrorExists},
        {cIHBFile::kCreateNew, false, true, 0, cJXFile::kErrorNone},
        {cIHBFile::kCreateAlways, true, true, 0, cJXFile::kErrorNone},
        {cIHBFile::kOpenExisting, true, true, 5, cJXFile::kErrorNone},
        {cIHBFile::kOpenExisting, false, false, 0, ENOENT},
        {cIHBFile::kOpenAlways, false, true, 0, cJXFile::kErrorNone},
        {cIHBFile::kOpenAlways, true, true, 5, cJXFile::kErrorNone},
        {cIHBFile::kTruncateExisting, true, true, 0, cJXFile::kErrorNone},
        {cIHBFile::kTruncateExisting, false, false, 0, ENOENT},
        {7, true, true, 5, cJXFile::kErrorNone},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(n);
        // A new name for each row, so no file left by an earlier row affects the exists column.
        const std::string name = "f" + std::to_string(n++);
        if (c.exists)
            WriteBytes(name, "hello");
        cJXFile file(Path(name).c_str());
        EXPECT_EQ(file.Open(cIHBFile::kAccessReadWrite, c.creation, 0), c.opens);
        EXPECT_EQ(file.LastError(), c.lastError);
        EXPECT_EQ(file.IsOpen(), c.opens);
        if (!c.opens)
            continue;
        EXPECT_EQ(file.Length(), c.length);
        if (!c.exists)
        {
            EXPECT_EQ(Permissions(Path(name)), 0600u);
        }
        int access, creation, share;
        ASSERT_TRUE(file.GetOpenModes(access, creation, share));
        EXPECT_EQ(creation, c.creation);
        EXPECT_TRUE(file.Close());
        EXPECT_FALSE(file.GetOpenModes(access, creation, share));
    }
}

TEST_F(FileTest, BufferedReadsServeFromTheBufferAndRefillAtItsEnd)
{
    // 700 bytes are more than the default buffer of 512, so the reads below need a second fill.
    const std::string bytes = Pattern(700);
    WriteBytes("data", bytes);
    cJXFile file(Path("data").c_str());
    ASSERT_TRUE(file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0));

    std::vector<char> out(700);
    uint32 count = 10;
    ASSERT_TRUE(file.ReadWithCount(out.data(), count));
    EXPECT_EQ(count, 10u);
    EXPECT_EQ(file.Position(), 10u);
    // Changed behind the object's back: what the buffer holds is what is read.
    WriteBytes("data", std::string(700, 'Z'));
    // Runs from 10 to 610: the first 502 bytes come from the buffer filled earlier, still the old
    // ones, and the last 98 from a refill that meets the Zs.
    count = 600;
    ASSERT_TRUE(file.ReadWithCount(out.data() + 10, count));
    EXPECT_EQ(count, 600u);
    EXPECT_EQ(file.Position(), 610u);
    EXPECT_EQ(std::string(out.data(), 512), bytes.substr(0, 512));
    EXPECT_EQ(std::string(out.data() + 512, 98), std::string(98, 'Z'));

    // A seek back into the buffer is served from it.
    EXPECT_EQ(file.SeekToPosition(600), 600u);
    char tail[200];
    // Asks for 200 at position 600, but the file ends at 700, so 100 arrive.
    count = sizeof tail;
    ASSERT_TRUE(file.ReadWithCount(tail, count));
    EXPECT_EQ(count, 100u);
    // At the end: nothing delivered, no failure; a full Read fails.
    count = 5;
    EXPECT_TRUE(file.ReadWithCount(tail, count));
    EXPECT_EQ(count, 0u);
    EXPECT_FALSE(file.Read(tail, 1));
}

TEST_F(FileTest, WritesLandAtTheLogicalPositionAfterReads)
{
    struct Case
    {
        uint32 readSize;
        uint32 writeSize;
    };
    // Both buffers, none, a read buffer smaller than the file, and a read buffer alone. In the
    // first pair the read takes in all 10 bytes, so the write has to go back to offset 2.
    for (const Case c : {Case{512, 512}, Case{0, 0}, Case{4, 512}, Case{512, 0}})
    {
        SCOPED_TRACE(c.readSize * 1000 + c.writeSize);
        WriteBytes("f", "0123456789");
        cJXFile file(Path("f").c_str());
        ASSERT_TRUE(file.SetBuffering(c.readSize, c.writeSize));
        ASSERT_TRUE(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kOpenExisting, 0));
        char two[2];
        ASSERT_TRUE(file.Read(two, 2));
        ASSERT_TRUE(file.Write("AB", 2));
        // Dropping to unbuffered must not lose the logical position.
        ASSERT_TRUE(file.SetBuffering(0, 0));
        ASSERT_TRUE(file.Read(two, 2));
        // Reading 01 and writing AB leaves the position at 4, where 45 begins.
        EXPECT_EQ(std::string(two, 2), "45");
        EXPECT_EQ(file.Position(), 6u);
        ASSERT_TRUE(file.Close());
        EXPECT_EQ(ReadBytes("f"), "01AB456789");
    }
}

TEST_F(FileTest, PositionedTransfersSeePendingWritesAndLeaveThePositionAlone)
{
    WriteBytes("f", "0123456789");
    cJXFile file(Path("f").c_str());
    ASSERT_TRUE(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kOpenExisting, 0));
    char two[2];
    ASSERT_TRUE(file.Read(two, 2));
    // Still in the write buffer: a positioned read must see it all the same.
    ASSERT_TRUE(file.Write("AB", 2));
    char bytes[16] = {};
    uint32 count = 4;
    // Bytes 1 to 4 of the file as it will be: AB is still pending for offsets 2 and 3.
    ASSERT_TRUE(file.ReadAt(bytes, 1, count));
    EXPECT_EQ(std::string(bytes, count), "1AB4");
    // The read buffer holds the bytes replaced here; later reads see the new ones.
    ASSERT_TRUE(file.WriteAt("xy", 4, 2));
    // The position is still 4, as WriteAt does not move it, and WriteAt replaced just these two
    // bytes.
    ASSERT_TRUE(file.Read(two, 2));
    EXPECT_EQ(std::string(two, 2), "xy");
    EXPECT_EQ(file.Position(), 6u);
    // Past the end of the file: what is there, then nothing.
    count = sizeof bytes;
    ASSERT_TRUE(file.ReadAt(bytes, 7, count));
    EXPECT_EQ(std::string(bytes, count), "789");
    count = 4;
    ASSERT_TRUE(file.ReadAt(bytes, 20, count));
    EXPECT_EQ(count, 0u);
    // Two bytes past the end of a 10-byte file: offsets 10 and 11 become zeros and the length 13.
    ASSERT_TRUE(file.WriteAt("!", 12, 1));
    EXPECT_EQ(file.Length(), 13u);
    ASSERT_TRUE(file.Close());
    // The explicit 13 is needed, as a string built from the literal alone would stop at the first
    // zero byte.
    EXPECT_EQ(ReadBytes("f"), std::string("01ABxy6789\0\0!", 13));
    count = 1;
    EXPECT_FALSE(file.ReadAt(bytes, 0, count));
    EXPECT_FALSE(file.WriteAt("a", 0, 1));
}

TEST_F(FileTest, PendingWritesCountInTheLengthAndReachTheFileOnClose)
{
    cJXFile file(Path("new").c_str());
    ASSERT_TRUE(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kCreateNew, 0));
    ASSERT_TRUE(file.Write("abc", 3));
    // The 3 bytes are still in the write buffer, so the disk shows an empty file while Length
    // counts them.
    EXPECT_EQ(ReadBytes("new"), "");
    EXPECT_EQ(file.Length(), 3u);
    // With 7 as the origin the position stays put and is answered; the 5 is not applied.
    EXPECT_EQ(file.Seek(5, 7), 3u);
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadBytes("new"), "abc");
    // Closing twice is a failure, and so are questions to a closed file.
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(file.Position(), cIHBFile::kFailure);
    EXPECT_EQ(file.Length(), cIHBFile::kFailure);
}

TEST_F(FileTest, PendingWritesPastTwoGigabytesCountInTheLength)
{
    cJXFile file(Path("sparse").c_str());
    ASSERT_TRUE(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kCreateNew, 0));
    // Sparse: the length costs no space.
    ASSERT_TRUE(file.SetLength(0x7FFFFFFC));
    ASSERT_TRUE(file.Write("abcdefgh", 8));
    // SetLength leaves the position at the new end, so 0x7FFFFFFC + 8 = 0x80000004, which a signed
    // 32-bit length could not hold.
    EXPECT_EQ(file.Length(), 0x80000004u);
    EXPECT_TRUE(file.Close());
}

TEST_F(FileTest, SeeksFromEachOriginAndResizes)
{
    WriteBytes("f", Pattern(100));
    cJXFile file(Path("f").c_str());
    ASSERT_TRUE(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kOpenExisting, 0));
    EXPECT_EQ(file.SeekToEnd(), 100u);
    EXPECT_EQ(file.SeekToRelativePosition(-30), 70u);
    char byte;
    ASSERT_TRUE(file.Read(&byte, 1));
    // The read moved the position from 70 to 71, and 71 + 4 = 75. Bytes read ahead into the buffer
    // must not count.
    EXPECT_EQ(file.SeekToRelativePosition(4), 75u);
    EXPECT_EQ(file.Seek(-1, cIHBFile::kSeekBegin), cIHBFile::kFailure);
    EXPECT_EQ(file.SeekToBegin(), 0u);
    ASSERT_TRUE(file.SetLength(40));
    // SetLength moves the position to the new end, here from 0 to 40.
    EXPECT_EQ(file.Position(), 40u);
    EXPECT_EQ(file.Length(), 40u);
    ASSERT_TRUE(file.SetLength(200));
    EXPECT_EQ(file.Length(), 200u);
}

TEST_F(FileTest, BufferSizesAreMapped)
{
    struct Case
    {
        uint32 readIn, writeIn, readOut, writeOut;
    };
    // 0xFFFFFFFF stands for the default 512, 0 and 1 mean no buffer, 2 and 3 become 4, 1001 drops
    // to the even 1000, and larger requests stop at 2048000. The sizes are kept although no file
    // is open.
    const Case cases[] = {
        {3, 0xFFFFFFFF, 4, 512},
        {0, 0, 0, 0},
        {1, 2, 0, 4},
        {1001, 4096, 1000, 4096},
        {5000000, 2048001, 2048000, 2048000},
    };
    cJXFile file;
    for (const Case& c : cases)
    {
        ASSERT_TRUE(file.SetBuffering(c.readIn, c.writeIn));
        uint32 read, write;
        ASSERT_TRUE(file.GetBuffering(read, write));
        EXPECT_EQ(read, c.readOut);
        EXPECT_EQ(write, c.writeOut);
    }
}

TEST_F(FileTest, LargeTransfersThroughSmallBuffersKeepEveryByte)
{
    const std::string bytes = Pattern(5000);
    cJXFile file(Path("f").c_str());
    file.SetBuffering(6, 10);
    ASSERT_TRUE(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kCreateAlways, 0));
    // Pieces of 333 match neither buffer size, so writes end in the middle of a buffer. 15 whole
    // pieces make 4995 bytes and min trims the last one to 5.
    for (size_t at = 0; at < bytes.size(); at += 333)
        ASSERT_TRUE(file.Write(bytes.data() + at, uint32(std::min<size_t>(333, bytes.size() - at))));
    EXPECT_EQ(file.SeekToBegin(), 0u);
    std::string back(bytes.size(), 0);
    ASSERT_TRUE(file.Read(back.data(), uint32(back.size())));
    EXPECT_EQ(back, bytes);
}

TEST_F(FileTest, LostWritesAreReportedByWriteFlushAndClose)
{
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    // The device refuses every write with ENOSPC. Three bytes fit into the buffer, so Write
    // succeeds, and the loss shows only in the calls passed as lose.
    const auto bufferedThenLost = [](auto lose)
    {
        cJXFile file("/dev/full");
        EXPECT_TRUE(file.Open(cIHBFile::kAccessWrite, cIHBFile::kOpenExisting, 0));
        EXPECT_TRUE(file.Write("abc", 3));
        return lose(file);
    };
    EXPECT_FALSE(bufferedThenLost([](cJXFile& file) { return file.Flush(); }));
    EXPECT_FALSE(bufferedThenLost([](cJXFile& file) { return file.Close(); }));
    // Lost while a seek wrote the buffer out: still reported.
    EXPECT_FALSE(bufferedThenLost([](cJXFile& file) { return file.SeekToBegin(), file.Close(); }));
    EXPECT_EQ(bufferedThenLost([](cJXFile& file) { return file.Flush(), file.LastError(); }), uint32(ENOSPC));
    {
        cJXFile file("/dev/full");
        ASSERT_TRUE(file.Open(cIHBFile::kAccessWrite, cIHBFile::kOpenExisting, 0));
        // 600 bytes exceed the 512-byte buffer, so some of them go to the device within this call.
        EXPECT_FALSE(file.Write(Pattern(600).data(), 600));
        file.SetBuffering(0, 0);
        uint32 count = 3;
        EXPECT_FALSE(file.WriteWithCount("abc", count));
        EXPECT_EQ(count, 0u);
    }
}

TEST_F(FileTest, CopyRefusesToOverwriteUnlessAskedAndNeverCopiesOntoItself)
{
    const std::string big = Pattern(300000); // more than one copy block
    WriteBytes("source", big);
    WriteBytes("other", "keep");
    // A second name for the same file. Comparing paths would not notice, and emptying the target
    // would empty the source.
    ASSERT_EQ(::link(Path("source").c_str(), Path("hardlink").c_str()), 0);

    EXPECT_FALSE(cJXFile::Copy(JXPath("source"), JXPath("other"), false));
    EXPECT_EQ(ReadBytes("other"), "keep");
    EXPECT_FALSE(cJXFile::Copy(JXPath("source"), JXPath("source"), true));
    EXPECT_FALSE(cJXFile::Copy(JXPath("source"), JXPath("hardlink"), true));
    EXPECT_EQ(ReadBytes("source"), big);

    EXPECT_TRUE(cJXFile::Copy(JXPath("source"), JXPath("other"), true));
    EXPECT_EQ(ReadBytes("other"), big);
    EXPECT_TRUE(cJXFile::Copy(JXPath("source"), JXPath("copy"), false));
    EXPECT_EQ(ReadBytes("copy"), big);
    EXPECT_EQ(Permissions(Path("copy")), 0600u);

    // This name is skipped with success: the source does not even exist, and no meta appears.
    EXPECT_TRUE(cJXFile::Copy(JXPath(".DS_Store"), JXPath("meta"), false));
    EXPECT_FALSE(cJXFile::FileExists(JXPath("meta")));
    EXPECT_FALSE(cJXFile::Copy(JXPath("missing"), JXPath("none"), false));

    cJXFile object(Path("copy").c_str());
    EXPECT_FALSE(object.Copy(object, true));
    EXPECT_EQ(ReadBytes("copy"), big);
}

TEST_F(FileTest, AttributesReadAndSetOwnerBits)
{
    WriteBytes("f", "x");
    const cJXString file = JXPath("f");
    const cJXString folder(Folder().c_str());
    struct Case
    {
        const cJXString& path;
        uint32 mask;
        bool holds;
    };
    // A mask holds only if the path exists, so a missing one fails even with mask 0.
    const Case cases[] = {
        {folder, cJXFile::kAttributeDirectory, true},
        {file, cJXFile::kAttributeDirectory, false},
        {file, cJXFile::kAttributeNormal, true},
        {folder, cJXFile::kAttributeNormal, false},
        {file, 0x0020, false},
        {file, cJXFile::kAttributeOwnerRead | cJXFile::kAttributeOwnerWrite, true},
        {JXPath("missing"), 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cJXFile::GetAttribute(c.path, c.mask), c.holds) << c.path.ToChar() << " " << c.mask;

    ::chmod(Path("f").c_str(), 0777);
    struct SetCase
    {
        uint32 mask;
        bool set;
        unsigned mode;
    };
    // The rows run on one file and each starts from the mode left by the one before, 0777 at
    // first. The call sets the whole mode, not one bit: granting owner write turns 0777 into 0600,
    // and withdrawing owner read turns 0600 into 0000.
    for (const SetCase c :
         {SetCase{cJXFile::kAttributeOwnerWrite, true, 0600},
          SetCase{cJXFile::kAttributeReadOnly, true, 0400}, SetCase{cJXFile::kAttributeReadOnly, false, 0600},
          SetCase{cJXFile::kAttributeOwnerRead, false, 0000},
          SetCase{cJXFile::kAttributeOwnerExecute, true, 0500}})
    {
        EXPECT_TRUE(cJXFile::SetAttribute(file, c.mask, c.set));
        EXPECT_EQ(Permissions(Path("f")), c.mode) << c.mask;
    }
    EXPECT_FALSE(cJXFile::SetAttribute(file, cJXFile::kAttributeDirectory, true));
    EXPECT_FALSE(cJXFile::SetAttribute(JXPath("missing"), cJXFile::kAttributeOwnerWrite, true));
}

TEST_F(FileTest, WholeFileOperations)
{
    const cJXString path = JXPath("f");
    EXPECT_TRUE(cJXFile::IsFileWritable(path));
    EXPECT_FALSE(cJXFile::FileExists(path));
    EXPECT_EQ(cJXFile::GetLength(path), cIHBFile::kFailure);
    ASSERT_TRUE(cJXFile::FileCreate(path, false));
    EXPECT_EQ(Permissions(Path("f")), 0600u);
    WriteBytes("f", "12345");
    // On an existing file this succeeds and keeps the contents, as the length 5 shows.
    EXPECT_TRUE(cJXFile::FileCreate(path, false));
    EXPECT_EQ(cJXFile::GetLength(path), 5u);
    EXPECT_TRUE(cJXFile::IsFileWritable(path));
    const uint32 now = uint32(std::time(nullptr));
    EXPECT_NEAR(double(cJXFile::GetTime(path, cJXFile::kTimeModification)), double(now), 5.0);
    EXPECT_EQ(cJXFile::GetTime(path, 9), 0u);

    cJXFile file(path);
    ASSERT_TRUE(file.Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0));
    // Renaming closes the open file, and the object then answers for the new path.
    ASSERT_TRUE(file.Rename(JXPath("g")));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_STREQ(file.GetPathCStr(), Path("g").c_str());
    EXPECT_TRUE(file.Exists());
    EXPECT_TRUE(file.Remove());
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.Remove());
    EXPECT_EQ(file.LastError(), uint32(ENOENT));
}

TEST_F(FileTest, BackslashesInPathsBecomeSeparators)
{
    cJXFile file("a\\b\\c.txt");
    EXPECT_STREQ(file.GetPathCStr(), "a/b/c.txt");
    cJXFile empty(static_cast<const char*>(nullptr));
    EXPECT_STREQ(empty.GetPathCStr(), "");
}

TEST_F(FileTest, TemporaryNamesAreNewFilesCountingDownFromTheTime)
{
    const cJXString folder(Folder().c_str());
    cJXString first;
    const int32 now = int32(std::time(nullptr));
    ASSERT_TRUE(cJXFile::MakeTempFileName(folder, first));
    const std::string text = first.ToChar();
    ASSERT_EQ(text.rfind(Folder() + "JX_", 0), 0u);
    ASSERT_EQ(text.substr(text.size() - 4), ".tmp");
    // Skips the folder and the 3 characters of JX_; stoi then stops at the dot of .tmp.
    const int32 number = std::stoi(text.substr(Folder().size() + 3));
    EXPECT_NEAR(number, now, 5);
    EXPECT_EQ(Permissions(text), 0600u);

    // The same second again: the next lower number.
    cJXString second;
    // Occupies the numbers from the first one to five above the start time, so the search lands on
    // number - 1 even if the clock has moved on.
    for (int32 n = number; n <= now + 5; ++n)
        WriteBytes("JX_" + std::to_string(n) + ".tmp", "");
    ASSERT_TRUE(cJXFile::MakeTempFileName(folder, second));
    EXPECT_EQ(std::string(second.ToChar()), Path("JX_" + std::to_string(number - 1) + ".tmp"));

    // The string goes in as the start of the name and comes out as the full path.
    cJXString named("city");
    ASSERT_TRUE(cJXFile::MakeTempFileName(folder, named, ".sav"));
    EXPECT_EQ(std::string(named.ToChar()).rfind(Folder() + "city", 0), 0u);
    cJXString missing;
    EXPECT_FALSE(cJXFile::MakeTempFileName(cJXString(Path("none/").c_str()), missing));

    cJXString temp;
    ASSERT_TRUE(cJXFile::GetTempDirectory(temp));
    EXPECT_TRUE(temp.EndsWith("/", 1));
}

TEST_F(FileTest, PathPartsOfAFilePath)
{
    const cJXString path("/a/b/c.txt");
    cJXString out;
    EXPECT_TRUE(cJXFile::GetPathName(path, out, false));
    EXPECT_STREQ(out.ToChar(), "c");
    EXPECT_TRUE(cJXFile::GetPathName(path, out, true));
    EXPECT_STREQ(out.ToChar(), "c.txt");
    EXPECT_TRUE(cJXFile::GetPathDirectory(path, out));
    EXPECT_STREQ(out.ToChar(), "/a/b/");
    EXPECT_TRUE(cJXFile::GetPathExtension(path, out));
    EXPECT_STREQ(out.ToChar(), ".txt");
    EXPECT_FALSE(cJXFile::GetPathExtension(cJXString("/a/b"), out));
    EXPECT_TRUE(cJXFile::GetVolumeName(path, out));
    EXPECT_STREQ(out.ToChar(), "");
}

TEST_F(FileTest, InterfaceIdentityAndReleases)
{
    auto* file = new cJXFile;
    file->AddRef();
    void* face = nullptr;
    ASSERT_TRUE(file->QueryInterface(cIHBFile::kIID, &face));
    EXPECT_EQ(face, static_cast<cIHBFile*>(file));
    EXPECT_FALSE(file->QueryInterface(0x1234, &face));
    // One reference came from AddRef and one from the successful query; the failed query added
    // none.
    EXPECT_EQ(file->Release(), 1u);
    EXPECT_EQ(file->Release(), 0u);
}
} // namespace
