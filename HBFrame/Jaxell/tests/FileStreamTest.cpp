/*
 * Writes through the output stream and reads the file back with the standard library, so the check
 * does not depend on the stream's own reading of its format. Each test gets a fresh temporary
 * folder. Streams sit in inner scopes because closing them completes the file before it is read.
 */
#include "HBFrame/Jaxell/Files/cJXOFStream.h"
#include "HBFrame/Jaxell/System/JXAppEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class FileStream : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // `mkdtemp` replaces the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/qm-ofstream-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        mPath = mFolder + "/out.bin";
    }
    void TearDown() override
    {
        // The file goes first, since `rmdir` removes only an empty folder. When a test made no
        // file, this call merely fails.
        std::remove(mPath.c_str());
        rmdir(mFolder.c_str());
    }

    std::string mFolder;
    std::string mPath;
};
} // namespace

TEST_F(FileStream, BinaryModeWritesTheWireFormAndBareTexts)
{
    {
        cJXOFStream out(mPath.c_str(), true, false, false, false);
        EXPECT_TRUE(out.SetUint16(0x0102) && out.SetJXCharStr("ab") && out.SetSint8(-1));
        EXPECT_FALSE(out.GetError());
    }
    // The 16-bit value goes out high byte first and the text without length or terminator. The
    // literal is split because `\x02` would otherwise swallow the following "ab" as hex digits.
    EXPECT_EQ(ReadFile(mPath), std::string("\x01\x02"
                                           "ab\xFF",
                                           5));
    struct stat info
    {
    };
    ASSERT_EQ(stat(mPath.c_str(), &info), 0);
    // Only the owner may read or write the new file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileStream, TextModeWritesDecimalsAndAppends)
{
    {
        cJXOFStream out(mPath.c_str(), false, true, true, false);
        out.SetSint32(-12);
        out.SetFloat64(0.1);
        // The flag flushes every text write: the bytes are there before closing.
        EXPECT_EQ(ReadFile(mPath), "-120.1");
    }
    {
        cJXOFStream out(mPath.c_str(), false, true, false, true);
        out.SetUint8(7);
    }
    // The last argument appends; without it, as in the next block, the old content is discarded.
    EXPECT_EQ(ReadFile(mPath), "-120.17");
    {
        cJXOFStream out(mPath.c_str(), false, true, false, false);
        out.SetJXCharStr("new");
    }
    EXPECT_EQ(ReadFile(mPath), "new");
}

TEST_F(FileStream, AFileThatCannotBeOpenedFailsEveryWrite)
{
    cJXOFStream out((mFolder + "/missing/out.bin").c_str(), true, true, false, false);
    EXPECT_TRUE(out.GetError());
    EXPECT_FALSE(out.SetUint32(1));
    EXPECT_FALSE(out.SetJXCharStr("x"));
}

TEST_F(FileStream, ABareNameIsPlacedBesideTheApplication)
{
    char application[1024];
    ASSERT_NE(JXGetCurrentAppPath(application, sizeof application), 0u);
    std::string expected(application);
    // Keeps the slash, so that the bare name can be added directly.
    expected.erase(expected.rfind('/') + 1);
    expected += "qm-ofstream-bare.txt";
    {
        cJXOFStream out("qm-ofstream-bare.txt", false, true, false, false);
        out.SetJXCharStr("here");
    }
    EXPECT_EQ(ReadFile(expected), "here");
    // This file lies outside the temporary folder, so `TearDown` does not remove it.
    std::remove(expected.c_str());
}
