/*
 * Runs the command-file parser on real files in a temporary folder that is made afresh for each
 * fixture test and removed afterwards. A test writes its texts, registers their paths as inputs,
 * parses, and then compares the return value, the result string and the variables left in the
 * command parser. Small command parsers plugged in through SetParser record lines, throw, or
 * refuse to parse. Inputs stay registered between parses, so several tests rewrite a file under
 * the same path and parse again.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMRes/Parser/KZResFilePath.h"
#include "VQMRes/Parser/cCommandParser.h"
#include "VQMRes/Parser/cFileParser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

using namespace nKZRes;

namespace
{
// Keeps every line it is handed before running it.
class cLineLog : public cCommandParser
{
public:
    // The line is stored before the base class runs it, so a line whose command fails is in the
    // log as well.
    void ParseCommand(const cJXString& line) override
    {
        mLines.emplace_back(line.ToChar());
        cCommandParser::ParseCommand(line);
    }
    std::vector<std::string> mLines;
};

// Runs out of memory on the line "exhaust".
class cExhausted : public cCommandParser
{
public:
    // Throws from inside the parse, on an exact match of the whole line, so the exception has to
    // travel out through the file parser's own loop.
    void ParseCommand(const cJXString& line) override
    {
        if (std::string(line.ToChar()) == "exhaust")
            throw std::bad_alloc();
        cCommandParser::ParseCommand(line);
    }
};

// Takes the place of a parser that is set but not yet usable, as opposed to no parser at all.
class cNeverReady : public cCommandParser
{
public:
    bool ReadyToParse() override { return false; }
};

class FileParser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An unset and an empty TMPDIR both fall back to /tmp.
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-cmdfiles-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // afterwards the string holds the real folder name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // The trailing slash lets tests build paths by plain concatenation, and it is also part of
        // the error texts they expect.
        mFolder = pattern + "/";
        mFiles = new cFileParser;
        mFiles->Init();
        mLog = new cLineLog;
        // The log is the very parser the files run on, so a test may read variables through mLog
        // or through mFiles->Parser().
        mFiles->SetParser(mLog);
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    // Creates the folders on the way, replaces a file already there and returns the full path.
    // Binary mode keeps line ends as given, and the temporary stream closes at the end of its
    // statement, so the text is on disk before the path is returned.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = mFolder + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::string Result() const { return mFiles->ErrorString().ToChar(); }

    std::string mFolder;
    cJXAutoRefCount<cFileParser> mFiles;
    cJXAutoRefCount<cLineLog> mLog;
};

TEST_F(FileParser, ErrorsNameEveryFileOnTheIncludeChain)
{
    Write("b.txt", "set a 1\n\n\n\n\n\nnosuch\n");
    mFiles->AddInputFilePath(Write("a.txt", "set x 1\n\ninclude b.txt\n").c_str(), cIFileParser::kRequired);
    EXPECT_FALSE(mFiles->ParseFiles());
    EXPECT_EQ(Result(), "Unknown command 'nosuch' at b.txt:7 at a.txt:3");
}

TEST_F(FileParser, RunningOutOfMemoryFailsTheParse)
{
    mFiles->SetParser(cJXAutoRefCount<cExhausted>(new cExhausted));
    const std::string path = Write("a.txt", "set x 1\nexhaust\nset y 2\n");
    // With flags 0 the input is optional, yet running out of memory still fails the parse, unlike
    // the errors an optional file may otherwise have.
    mFiles->AddInputFilePath(path.c_str(), 0);
    EXPECT_FALSE(mFiles->ParseFiles());
    EXPECT_EQ(Result(), "Out of memory parsing '" + path + "'");
    // The line before the throw has taken effect and the one after it never ran; nothing is rolled
    // back.
    EXPECT_STREQ(mFiles->Parser()->Variable("x"), "1");
    EXPECT_EQ(mFiles->Parser()->Variable("y"), nullptr);
}

TEST_F(FileParser, IncludesResolveAgainstTheIncludingFilesFolder)
{
    Write("rules/x.txt", "set fromX 1\r\nsinclude missing.txt\r\n");
    Write("rules/deeper/y.txt", "set fromY 2\n");
    // One include is relative to the folder of a.txt, the other is an absolute path.
    const std::string a = Write("rules/a.txt", "include x.txt\ninclude " + mFolder + "rules/deeper/y.txt\n");
    mFiles->AddInputFilePath(a.c_str(), cIFileParser::kRequired);
    ASSERT_TRUE(mFiles->ParseFiles()) << Result();
    EXPECT_STREQ(mLog->Variable("fromX"), "1");
    EXPECT_STREQ(mLog->Variable("fromY"), "2");
    // The count covers the included files: two lines in x.txt, one in y.txt and two in a.txt. The
    // "sinclude" that finds no file counts too.
    EXPECT_EQ(Result(), "Successfully parsed 5 lines");
}

TEST_F(FileParser, AMissingIncludeFailsButAMissingSincludeIsSkipped)
{
    const struct
    {
        const char* text;
        std::string result;
    } cases[] = {
        {"include missing.txt\n", "Couldn't open file '" + mFolder + "missing.txt'\n at a.txt:1"},
        {"sinclude missing.txt\n", "Successfully parsed 1 lines"},
        // The included file exists: its own missing include is an error even
        // through "sinclude".
        {"sinclude inner.txt\n",
         "Couldn't open file '" + mFolder + "missing.txt'\n at inner.txt:1 at a.txt:1"},
        {"include a.txt b.txt\n", "\"include\" takes a single argument at a.txt:1"},
        {"include a.txt\n", "Files included deeper than 32 levels at a.txt:1"},
    };
    Write("inner.txt", "include missing.txt\n");
    // The path is registered once, before the file exists; the loop then rewrites that file for
    // each case.
    mFiles->AddInputFilePath((mFolder + "a.txt").c_str(), cIFileParser::kRequired);
    for (const auto& c : cases)
    {
        Write("a.txt", c.text);
        mFiles->ParseFiles();
        // Just the start is compared, because the file that includes itself yields a message that
        // goes on with the rest of its include chain.
        EXPECT_EQ(Result().substr(0, c.result.size()), c.result) << c.text;
    }
}

TEST_F(FileParser, BlockCommentsHideWholeLinesAndLineParts)
{
    mFiles->AddInputFilePath(
        Write("a.txt", "a #< b\nc #> d\nset x 1 #< x #>\nhidden\ne #> set y 2\n").c_str(),
        cIFileParser::kRequired);
    EXPECT_FALSE(mFiles->ParseFiles());
    EXPECT_EQ(Result(), "Unknown command 'd' at a.txt:2");
    // A line holding "#<" is dropped whole, even the part before it, so z is never set. The "#>"
    // on that same line does not close the comment: "hidden" is still inside it, and it ends on
    // the last line.
    Write("a.txt", "a #< b\nc #> set x 1\nset z 3 #< x #>\nhidden\ne #> set y 2\n");
    // The first parse logged lines as well; without this they would precede the two expected
    // below.
    mLog->mLines.clear();
    EXPECT_TRUE(mFiles->ParseFiles()) << Result();
    EXPECT_EQ(mLog->mLines, (std::vector<std::string>{" set x 1", " set y 2"}));
}

TEST_F(FileParser, OptionalInputsMayBeMissingButTheirErrorsAreKept)
{
    mFiles->AddInputFilePath(Write("a.txt", "set a 1\nset b 2\n").c_str(), cIFileParser::kRequired);
    mFiles->AddInputFilePath((mFolder + "missing.txt").c_str(), 0);
    EXPECT_TRUE(mFiles->ParseFiles());
    EXPECT_EQ(Result(), "Successfully parsed 2 lines");
    EXPECT_FALSE(mFiles->ParseFilesModified());

    Write("missing.txt", "nosuch\n");
    // Starts at the second input, which now exists but holds an unknown command. As the input is
    // optional the parse succeeds, and the failing line is not counted.
    EXPECT_TRUE(mFiles->ParseFiles(1, 1));
    EXPECT_EQ(Result(), "Successfully parsed 0 lines");
    mFiles->AddInputFilePath((mFolder + "gone.txt").c_str(), cIFileParser::kRequired);
    // This range reaches the third input, which is required and missing, so the same start now
    // fails.
    EXPECT_FALSE(mFiles->ParseFiles(1, 2));
    EXPECT_EQ(Result(), "Couldn't open file '" + mFolder + "gone.txt'\n");
    EXPECT_TRUE(mFiles->ParseFiles(0, 1));
    // A range that starts beyond the last input parses nothing and is no failure.
    EXPECT_TRUE(mFiles->ParseFiles(5, 100));
    EXPECT_EQ(mFiles->NumInputFiles(), 3u);
    // The index equal to the number of inputs is already out of range and gives null.
    EXPECT_EQ(mFiles->InputFilePath(3), nullptr);
}

TEST_F(FileParser, ParsesOnlyWithAReadyParser)
{
    cJXAutoRefCount<cFileParser> bare(new cFileParser);
    EXPECT_EQ(std::string(bare->ErrorString().ToChar()), "none");
    // The return value is not looked at here; having no parser and having one that is not ready
    // must leave the same message.
    bare->ParseFiles();
    EXPECT_EQ(std::string(bare->ErrorString().ToChar()), "Not ready to parse");
    bare->SetParser(cJXAutoRefCount<cNeverReady>(new cNeverReady));
    bare->ParseFiles();
    EXPECT_EQ(std::string(bare->ErrorString().ToChar()), "Not ready to parse");
}

TEST_F(FileParser, AChangeMessageMarksTheFilesModified)
{
    cJXAutoRefCount<cJXMessage2Standard> message(
        static_cast<cJXMessage2Standard*>(ZADID_CreatecJXMessage2Standard()));
    message->SetType(cFileParser::kFilesChangedMessage);
    EXPECT_TRUE(mFiles->DoMessage(message));
    EXPECT_TRUE(mFiles->ParseFilesModified());
    message->SetType(1);
    EXPECT_FALSE(mFiles->DoMessage(message));
    void* out = nullptr;
    // The interface comes back through a void pointer with a reference of its own, which has to be
    // released by hand.
    ASSERT_TRUE(mFiles->QueryInterface(cIFileParser::kIID, &out));
    static_cast<cIFileParser*>(out)->Release();
}

TEST_F(FileParser, AWatchedFileOrOneItIncludesChangedOnDiskMarksTheFilesModified)
{
    namespace fs = std::filesystem;
    const std::string main = Write("main.txt", "set a 1\ninclude more.txt\n");
    const std::string more = Write("more.txt", "set b 2\n");
    const std::string other = Write("other.txt", "set c 3\n");
    // Watching main.txt also covers more.txt, which it includes. The other input has no watch
    // flag, so rewriting it must go unnoticed.
    mFiles->AddInputFilePath(main.c_str(), cIFileParser::kWatchFolder);
    mFiles->AddInputFilePath(other.c_str(), 0);
    const struct
    {
        const char* change;
        std::function<void()> make;
        bool noticed;
    } cases[] = {
        {"an include touched",
         [&] { fs::last_write_time(more, fs::last_write_time(more) + std::chrono::seconds(2)); }, true},
        {"the main file resized, its time kept",
         [&]
         {
             // The old time is put back after the rewrite, so the one extra character in the size
             // is all that gives the change away.
             const auto time = fs::last_write_time(main);
             Write("main.txt", "set a 11\ninclude more.txt\n");
             fs::last_write_time(main, time);
         },
         true},
        {"an include removed", [&] { fs::remove(more); }, true},
        {"an include back", [&] { Write("more.txt", "set b 2\n"); }, true},
        {"an unwatched input rewritten", [&] { Write("other.txt", "set c 33\n"); }, false},
    };
    for (const auto& c : cases)
    {
        // Parsing again takes the present state of the files as the new baseline. After the
        // include is removed this parse cannot open it, yet its return must still be noticed, so a
        // missing include has to stay watched.
        mFiles->ParseFiles();
        ASSERT_FALSE(mFiles->ParseFilesModified()) << c.change;
        c.make();
        EXPECT_EQ(mFiles->ParseFilesModified(), c.noticed) << c.change;
    }
    // The main file is removed after the shutdown: a change that would count before it.
    mFiles->Shutdown();
    fs::remove(main);
    EXPECT_FALSE(mFiles->ParseFilesModified()) << "a shut down parser watches nothing";
}

TEST_F(FileParser, PathsWrittenElsewhereFindTheirFiles)
{
    const std::string file = Write("Effects/Main.FX", "set x 1\n");
    std::string backslashed = mFolder + "effects\\main.fx";
    // Letter case, backslashes and a drive prefix are all bridged to reach the file on disk. A
    // path that leads to no file keeps its letter case and has just its separators turned:
    // "nowhere\Main.FX" becomes "nowhere/Main.FX".
    const struct
    {
        std::string written, found;
    } cases[] = {
        {file, file},
        {mFolder + "EFFECTS/main.fx", file},
        {backslashed, file},
        {"C:" + mFolder + "Effects\\Main.FX", file},
        {mFolder + "Effects/gone.fx", mFolder + "Effects/gone.fx"},
        {mFolder + "nowhere\\Main.FX", mFolder + "nowhere/Main.FX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemFilePath(c.written.c_str()).ToChar(), c.found) << c.written;

    // An include line goes through the same kind of lookup, relative to the folder of a.txt.
    mFiles->AddInputFilePath(Write("a.txt", "include EFFECTS\\main.fx\n").c_str(), cIFileParser::kRequired);
    EXPECT_TRUE(mFiles->ParseFiles()) << Result();
    EXPECT_STREQ(mFiles->Parser()->Variable("x"), "1");
}

TEST(FileParserFolders, TheFolderKeepsItsSeparator)
{
    // The cut comes after the last separator, slash or backslash, without converting it. A bare
    // file name gives "./", so the result can always be put before another name.
    const struct
    {
        const char* path;
        const char* folder;
    } cases[] = {
        {"data/rules/a.txt", "data/rules/"}, {"a.txt", "./"}, {"C:\\x\\a.txt", "C:\\x\\"}, {"/a", "/"}};
    for (const auto& c : cases)
        EXPECT_STREQ(cFileParser::FindParentDir(c.path).ToChar(), c.folder);
}
} // namespace
