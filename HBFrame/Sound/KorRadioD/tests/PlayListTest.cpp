/*
 * Checks how cHBPlayList reads M3U and PLS text and how it makes the paths in them absolute. The
 * file tests write bytes to a temporary folder, open them through OpenText() and compare the
 * entries copied to mRead. Entries are copied even when opening fails, so a test can check both
 * the result and what was kept. The path tests call the static helpers directly and need no files.
 */
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Sound/KorRadioD/cHBPlayList.h"

#include <string>
#include <vector>

namespace
{
// Holds an entry as standard strings, so whole lists can be compared with one expectation.
struct tEntry
{
    std::string title;
    std::string path;
    uint32 length;
    bool operator==(const tEntry&) const = default;
};

// Found by the test framework through the argument's namespace, so a failed comparison prints
// readable entries.
std::ostream& operator<<(std::ostream& out, const tEntry& e)
{
    return out << "{" << e.title << ", " << e.path << ", " << e.length << "}";
}

class PlayList : public TempFolder
{
protected:
    // Opens the bytes as a playlist file; the entries go to mRead.
    bool OpenText(std::string_view bytes, const char* name = "list.m3u")
    {
        WriteBytes(name, bytes);
        cJXString path = JXPath(name);
        cHBPlayList list;
        const bool opened = list.Open(path);
        // Cleared on each call, since some tests open two playlists in turn.
        mRead.clear();
        for (const cHBPlayListEntry& e : list.mEntries)
            mRead.push_back({e.mTitle.ToChar(), e.mPath.ToChar(), e.mLength});
        return opened;
    }
    std::vector<tEntry> mRead;
};

TEST_F(PlayList, PlainM3UTakesEveryLineOnceEvenWithoutAFinalBreak)
{
    // Blank lines are skipped and spaces and tabs trimmed. Without an #EXTM3U header a leading #
    // is part of the file name, not a comment.
    ASSERT_TRUE(OpenText("one.mp3\r\n\r\n  #two.wav\t\nthree.mp3"));
    EXPECT_EQ(mRead, (std::vector<tEntry>{{"one", Folder() + "one.mp3", 0},
                                          {"#two", Folder() + "#two.wav", 0},
                                          {"three", Folder() + "three.mp3", 0}}));
}

TEST_F(PlayList, InnerNulsReadAsSpacesAndATrailingNulIsDropped)
{
    // The length of 8 is needed because a plain literal would end at the first NUL.
    ASSERT_TRUE(OpenText(std::string_view("a\0b.mp3\0", 8)));
    EXPECT_EQ(mRead, (std::vector<tEntry>{{"a b", Folder() + "a b.mp3", 0}}));
}

TEST_F(PlayList, ExtendedM3UPairsInfoLinesWithPaths)
{
    // The second info line has no comma, so its whole text "-1" becomes the title and the length
    // stays 0.
    ASSERT_TRUE(OpenText("#EXTM3U\n#EXTINF:215,Band - Song\nsong.mp3\n\n#EXTINF:-1\nother.wav\n"));
    EXPECT_EQ(mRead, (std::vector<tEntry>{{"Band - Song", Folder() + "song.mp3", 215},
                                          {"-1", Folder() + "other.wav", 0}}));
}

TEST_F(PlayList, BrokenFormsFail)
{
    struct tCase
    {
        const char* text;
        size_t kept;
    };
    // In turn: a comment between pairs, an info line without a path, no entry count, a count above
    // the entries found, and a count that comes before them. Entries finished before the failure
    // stay in the list, as in the first and fourth cases.
    const tCase cases[] = {
        {"#EXTM3U\n#EXTINF:1,a\na.mp3\n# a comment\n#EXTINF:2,b\nb.mp3\n", 1},
        {"#EXTM3U\n#EXTINF:1,a\n", 0},
        {"[playlist]\nFile1=a.mp3\nTitle1=A\nLength1=3\n", 0},
        {"[playlist]\nFile1=a.mp3\nNumberOfEntries=2\n", 1},
        {"[playlist]\nNumberOfEntries=1\nFile1=a.mp3\n", 0},
    };
    for (const tCase& c : cases)
    {
        EXPECT_FALSE(OpenText(c.text)) << c.text;
        EXPECT_EQ(mRead.size(), c.kept) << c.text;
    }
    cJXString missing = JXPath("missing.m3u");
    cHBPlayList list;
    EXPECT_FALSE(list.Open(missing));
}

TEST_F(PlayList, PlsTakesALengthOnlyRightAfterATitle)
{
    // Length1 follows File1 directly here, so it is ignored and the length stays 0; below, after
    // Title1, it is taken as 100.
    ASSERT_TRUE(OpenText("[playlist]\nFile1=a.mp3\nLength1=100\nNumberOfEntries=1\n", "a.pls"));
    EXPECT_EQ(mRead, (std::vector<tEntry>{{"", Folder() + "a.mp3", 0}}));
    ASSERT_TRUE(OpenText("[playlist]\nFile1=a.mp3\nTitle1=A\nLength1=100\nFile2=b.mp3\nTitle2=B\n"
                         "NumberOfEntries=2\n",
                         "b.pls"));
    EXPECT_EQ(mRead, (std::vector<tEntry>{{"A", Folder() + "a.mp3", 100}, {"B", Folder() + "b.mp3", 0}}));
}

TEST_F(PlayList, AFileLargerThanAMebibyteIsRefused)
{
    EXPECT_FALSE(OpenText(std::string(cHBPlayList::kMaxFileSize + 1, 'a')));
    EXPECT_TRUE(mRead.empty());
}

TEST(PlayListPaths, BackslashPathsResolveAgainstTheFolder)
{
    struct tCase
    {
        const char* base;
        const char* in;
        const char* out;
    };
    // Two dots climb one folder and three dots climb two. Only backslashes part folders, so
    // climbing from "/music/pop/" drops the whole base and leaves "x.mp3".
    const tCase cases[] = {
        {"C:\\music\\pop\\", "..\\x.mp3", "C:\\music\\x.mp3"},
        {"C:\\music\\pop\\", "...\\x.mp3", "C:\\x.mp3"},
        {"C:\\music\\pop\\", "C:\\other\\y.mp3", "C:\\other\\y.mp3"},
        {"C:\\music\\pop\\", "\\\\srv\\share\\z.mp3", "\\\\srv\\share\\z.mp3"},
        {"C:\\music\\pop\\", ".hidden.mp3", "C:\\music\\pop\\"},
        {"C:\\music\\pop\\", "sub\\.\\a.mp3", "C:\\music\\pop\\sub\\a.mp3"},
        {"/music/pop/", "..\\x.mp3", "x.mp3"},
        {"/music/", "song.mp3", "/music/song.mp3"},
        {"", "\\", "\\"},
    };
    for (const tCase& c : cases)
    {
        cJXString out;
        EXPECT_TRUE(cHBPlayList::_MakeAbsolutePath(cJXString(c.base), cJXString(c.in), out));
        EXPECT_STREQ(out.ToChar(), c.out) << c.base << " + " << c.in;
    }
}

TEST(PlayListPaths, AUncSpecStartsFromTheServer)
{
    cJXString rest("\\\\srv\\share\\z.mp3");
    cJXString segment;
    // The call moves the server part from rest to segment. What remains is relative, so the second
    // call finds no spec.
    ASSERT_TRUE(cHBPlayList::_IsSpec(rest, segment));
    EXPECT_STREQ(segment.ToChar(), "\\\\srv\\");
    EXPECT_STREQ(rest.ToChar(), "share\\z.mp3");
    EXPECT_FALSE(cHBPlayList::_IsSpec(rest, segment));
}
} // namespace
