/*
 * Checks line reading and writing on real files in a temporary folder: how breaks pair up, how a
 * leading byte-order mark sets the character width, and how lines mix with other file access. Most
 * tests write raw bytes, collect lines through ReadLines and compare them with expected ones; a
 * random test compares them with SplitLines, an independent plain splitter. Files are often read
 * without an explicit open, so ReadLine is expected to open them itself.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXTextFile.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"

#include <random>
#include <vector>

namespace
{
using TextFileTest = TempFolder;

// Reads from the current position until ReadLine fails, so a test can call it after a seek to get
// just the remaining lines.
std::vector<std::string> ReadLines(cJXTextFile& file)
{
    std::vector<std::string> lines;
    cJXString line;
    while (file.ReadLine(line))
        lines.emplace_back(line.Data(), line.Strlen());
    // The read that fails at the end must also clear the line, not leave the last text in it.
    EXPECT_EQ(line.Strlen(), 0u);
    return lines;
}

TEST_F(TextFileTest, LineBreaksPairCrWithLfAndWidthFollowsTheMark)
{
    struct Case
    {
        const char* label;
        std::string bytes;
        std::vector<std::string> lines;
        uint32 width;
    };
    // Longer than 255 characters, and free of breaks.
    const std::string longLine(300, 'x');
    // The break's first byte ends the 512-byte read buffer, its second
    // begins the next.
    const std::string bufferLine(cJXFile::kDefaultBufferSize - 1, 'x');
    // Breaks pair from the left: in "a\n\r\nb" the "\n\r" is one break and the "\n" left over ends
    // an empty line, giving "a", "", "b". A break at the very end adds no further empty line.
    // Marked files hold two-byte characters, so the literals with embedded zeros need explicit
    // lengths; 0xE9 lies outside ASCII and is expected as '?'.
    const Case cases[] = {
        {"cr lf", "a\r\nb", {"a", "b"}, 0},
        {"lf cr", "a\n\r\nb", {"a", "", "b"}, 0},
        {"cr cr", "a\r\rb\r", {"a", "", "b"}, 0},
        {"lf lf", "a\n\nb\n\n", {"a", "", "b", ""}, 0},
        {"one byte", "x", {"x"}, 0},
        {"empty", "", {}, 0},
        {"long", longLine, {longLine}, 0},
        {"long then break", longLine + "\r\n" + "y", {longLine, "y"}, 0},
        {"cr lf across buffers", bufferLine + "\r\ny", {bufferLine, "y"}, 0},
        {"lf then a line across buffers", bufferLine + "\nz", {bufferLine, "z"}, 0},
        {"little-endian mark", std::string("\xFF\xFEH\0i\0\n\0\xE9\0", 10), {"Hi", "?"}, 2},
        {"big-endian mark", std::string("\xFE\xFF\0H\0i\0\r\0\n\0\xE9", 12), {"Hi", "?"}, 2},
        {"mark only", "\xFF\xFE", {}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        WriteBytes("t", c.bytes);
        cJXTextFile file(Path("t").c_str());
        EXPECT_EQ(ReadLines(file), c.lines);
        EXPECT_EQ(file.CharacterWidth(), c.width);
    }
}

// Each CR or LF ends a line, and the other one straight after it belongs
// to the same break.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
        {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
        // Only the opposite character is swallowed, so "\r\r" stays two breaks while "\r\n" is
        // one.
        if (i + 1 < bytes.size() && bytes[i + 1] == (c == '\r' ? '\n' : '\r'))
            ++i;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// Lines of every length with every kind of break, over many read buffers,
// so that lines and breaks meet the buffer's end at every offset.
TEST_F(TextFileTest, LinesOverManyBuffersMatchAPlainSplit)
{
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(17);
    const char* breaks[] = {"\n", "\r", "\r\n", "\n\r", "\r\r", "\n\n"};
    std::string bytes;
    while (bytes.size() < 40000)
    {
        // The length may be 0, which lets neighbouring breaks merge: "\r" followed by an empty
        // line and "\n" is one break. The expected lines are therefore split from the finished
        // bytes, not collected here.
        bytes.append(random() % 90, char('a' + random() % 26));
        bytes += breaks[random() % std::size(breaks)];
    }
    bytes += "last";
    WriteBytes("t", bytes);
    cJXTextFile file(Path("t").c_str());
    EXPECT_EQ(ReadLines(file), SplitLines(bytes));
}

// Lines are scanned inside the file's read buffer: writes, seeks and
// unbuffered reads between them must still see the file as it is.
TEST_F(TextFileTest, LinesFollowWritesSeeksAndUnbufferedReads)
{
    WriteBytes("t", "one\ntwo\r\nthree\n");
    cJXTextFile unbuffered(Path("t").c_str());
    ASSERT_TRUE(unbuffered.SetBuffering(0, 0));
    EXPECT_EQ(ReadLines(unbuffered), (std::vector<std::string>{"one", "two", "three"}));

    cJXTextFile file(Path("t").c_str());
    ASSERT_TRUE(file.Open(cIHBFile::kAccessReadWrite, cIHBFile::kOpenExisting, 0));
    cJXString line;
    ASSERT_TRUE(file.ReadLine(line));
    const uint32 second = file.Position();
    // The position must be the end of the line just read, "one\n", and not the end of what was
    // buffered.
    EXPECT_EQ(second, 4u);
    // Same length as "two", so the "\r\n" after it stays in place.
    ASSERT_TRUE(file.Write("TWO", 3));
    EXPECT_EQ(file.SeekToPosition(second), second);
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"TWO", "three"}));
    EXPECT_EQ(file.SeekToPosition(0), 0u);
    ASSERT_TRUE(file.ReadLine(line));
    EXPECT_EQ(std::string(line.Data(), line.Strlen()), "one");
}

TEST_F(TextFileTest, WidthIsDecidedAgainOnEveryOpen)
{
    WriteBytes("wide", std::string("\xFF\xFEH\0", 4));
    WriteBytes("narrow", "ab\ncd");
    // The first file sets the width to 2; reusing the object for an unmarked file must bring it
    // back to 0, or "ab" would be read as one character.
    cJXTextFile file(Path("wide").c_str());
    EXPECT_EQ(ReadLines(file), std::vector<std::string>{"H"});
    ASSERT_TRUE(file.Close());
    file.SetPath(Path("narrow").c_str());
    EXPECT_EQ(ReadLines(file), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(file.CharacterWidth(), 0u);
}

TEST_F(TextFileTest, WriteLineEndsEachLineInTheFilesWidth)
{
    cJXTextFile narrow(Path("narrow").c_str());
    ASSERT_TRUE(narrow.Open(cIHBFile::kAccessReadWrite, cIHBFile::kCreateAlways, 0));
    EXPECT_TRUE(narrow.WriteLine("ab", 2));
    ASSERT_TRUE(narrow.Close());
    EXPECT_EQ(ReadBytes("narrow"), "ab\n");

    struct Case
    {
        std::string mark;
        std::string unit;
        std::string lineBreak;
    };
    for (const Case& c : {Case{"\xFF\xFE", std::string("A\0", 2), std::string("\n\0", 2)},
                          Case{"\xFE\xFF", std::string("\0A", 2), std::string("\0\n", 2)}})
    {
        WriteBytes("wide", c.mark);
        cJXTextFile wide(Path("wide").c_str());
        ASSERT_TRUE(wide.Open(cIHBFile::kAccessReadWrite, cIHBFile::kOpenExisting, 0));
        // Moves past the mark so that the line is added after it.
        wide.SeekToEnd();
        // The length counts bytes: 2 is a single wide character here.
        EXPECT_TRUE(wide.WriteLine(c.unit.data(), 2));
        ASSERT_TRUE(wide.Close());
        EXPECT_EQ(ReadBytes("wide"), c.mark + c.unit + c.lineBreak);
        EXPECT_EQ(ReadLines(wide), std::vector<std::string>{"A"});
    }
}

TEST_F(TextFileTest, MissingFileReadsNothing)
{
    cJXTextFile file(Path("missing").c_str());
    // Starts with text so that the check below proves a failed read clears it.
    cJXString line("stale");
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(line.Strlen(), 0u);
}
} // namespace
