/*
 * Exercises splitting, joining, checking, repairing and wildcard matching of paths, first through
 * free functions and then through cJXPath, which rebuilds a path from its parts. Several functions
 * come in a character-buffer form and a cJXString form, and the tests pin both, including where
 * their results differ. The sample paths are plain text and need not exist on disk; relative paths
 * given without a base depend on the working folder.
 */
#include "HBFrame/Jaxell/Files/JXPath.h"
#include "HBFrame/Jaxell/Files/cJXPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Uses the stored length instead of stopping at a zero byte, so a string whose length disagrees
// with its text fails the comparison.
std::string Text(const cJXString& s)
{
    return {s.Data(), s.Strlen()};
}

TEST(PathTest, SplitpathFindsFolderNameAndExtension)
{
    struct Case
    {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // The extension starts at the last dot after the last slash. So ".hidden" is all extension
    // with an empty name, "a.b.c" splits into "a.b" and ".c", and the dot in the folder "/a/b.c/"
    // doesn't count.
    const Case cases[] = {
        {"/Users/me/City.vqm", "/Users/me/", "City", ".vqm"},
        {".hidden", "", "", ".hidden"},
        {"/a/b.c/d", "/a/b.c/", "d", ""},
        {"a.b.c", "", "a.b", ".c"},
        {"/", "/", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
    {
        // The drive buffer starts as "x", so reading it back empty proves that Splitpath wrote to
        // it. Paths here have no drive part.
        char drive[kJXPathPartSize] = "x", folder[kJXPathPartSize], name[kJXPathPartSize],
             extension[kJXPathPartSize];
        Splitpath(c.path, drive, folder, name, extension);
        EXPECT_STREQ(drive, "");
        EXPECT_STREQ(folder, c.folder) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(extension, c.extension) << c.path;

        cJXString sFolder, sName, sExtension;
        Splitpath(cJXString(c.path), nullptr, &sFolder, &sName, &sExtension);
        // The bars keep the parts apart, so a character that moved from one part to its neighbour
        // would change the joined text.
        EXPECT_EQ(Text(sFolder) + "|" + Text(sName) + "|" + Text(sExtension),
                  std::string(c.folder) + "|" + c.name + "|" + c.extension);
    }
    // Parts are cut to fit their buffers.
    const std::string longName(400, 'n');
    char name[kJXPathPartSize];
    // One buffer serves as both drive and name, so the name must be written after the empty drive
    // or it would be lost. The 400 letters are cut to 255, leaving one byte for the terminator.
    Splitpath(("/" + longName).c_str(), name, nullptr, name, nullptr);
    EXPECT_EQ(std::string(name), longName.substr(0, 255));
}

TEST(PathTest, SplitDirectoryCutsPiecesFromTheEnd)
{
    struct Case
    {
        const char* path;
        // The count is passed in as the number of slots and comes back as the number of pieces
        // filled.
        int count;
        bool ok;
        // Pieces run from the last folder to the first. When the slots run out, the last one takes
        // the whole uncut front with its leading slash: "/a/bb/c/" in 2 slots gives "c/" and
        // "/a/bb/".
        std::vector<std::string> pieces;
        std::vector<std::string> stringPieces;
    };
    // 255 letters and the slash make 256 characters, which leaves no room for the terminator in a
    // piece.
    const std::string tooLong = "/" + std::string(255, 'x') + "/";
    const Case cases[] = {
        {"/a/bb/c/", 32, true, {"c/", "bb/", "a/"}, {"c/", "bb/", "a/"}},
        {"/a/bb/c/", 2, true, {"c/", "/a/bb/"}, {"c/", "a/bb/"}},
        {"/a/bb/c/", 1, true, {"/a/bb/c/"}, {"c/bb/a/"}},
        {"abc", 32, true, {"abc/"}, {"abc/"}},
        {"/", 32, true, {}, {}},
        {"", 32, false, {}, {}},
        {"/a//b/", 32, false, {}, {}},
        {tooLong.c_str(), 32, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        char pieces[32][kJXPathPartSize];
        int count = c.count;
        EXPECT_EQ(SplitDirectory(c.path, pieces, count), c.ok);
        // A failed split must report 0 pieces, since the failing rows list none. This has to stop
        // the test on a mismatch, because the loop below indexes the expected pieces by count.
        ASSERT_EQ(count, int(c.pieces.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(std::string(pieces[i]), c.pieces[size_t(i)]);
    }
    // The string form keeps the rest of the path in order in its last string.
    cJXString strings[2];
    int count = 2;
    ASSERT_TRUE(SplitDirectory(cJXString("/a/bb/c/"), strings, count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(Text(strings[0]), "c/");
    // Unlike the buffer form, the string form drops the leading slash from the rest.
    EXPECT_EQ(Text(strings[1]), "a/bb/");
    count = 1;
    ASSERT_TRUE(SplitDirectory(cJXString("/a/bb/c/"), strings, count));
    EXPECT_EQ(Text(strings[0]), "a/bb/c/");
}

TEST(PathTest, FullpathJoinsAndNeverClimbsAboveItsStart)
{
    struct Case
    {
        const char* base;
        const char* relative;
        const char* expected; // null: fails
    };
    // A ".." may remove folders of the base, but not the last one left: "/a/b" with "../c" gives
    // "/a/c", while "../../c" fails instead of giving "/c". With an empty base "x/../y" fails for
    // the same reason. A relative part that starts with a slash is still appended, which leaves a
    // double slash in "/a//abs/p".
    const Case cases[] = {
        {"/a/b", "../c", "/a/c"},
        {"/a", "c/./d", "/a/c/d"},
        {"/a", "c/..", "/a"},
        {"/a/b", "../../c", nullptr},
        {"/a/b", "", "/a/b/"},
        {"/a", "/abs/p", "/a//abs/p"},
        {"/a/", "b/c/", "/a/b/c/"},
        {"/", "..", nullptr},
        {"", "x/../..", nullptr},
        {"", "x/../y", nullptr},
        {"", "x/y/..", "x"},
        {"/data/", "../../etc/passwd", nullptr},
        {"/", "", "/"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.base) + " + " + c.relative);
        char out[kJXFullPathSize];
        const char* result = Fullpath(out, c.relative, sizeof out, c.base);
        if (!c.expected)
        {
            EXPECT_EQ(result, nullptr);
            continue;
        }
        ASSERT_EQ(result, out);
        EXPECT_STREQ(out, c.expected);

        // With a null buffer the function allocates the result itself, here with size 0, and the
        // caller must release it with free.
        char* allocated = Fullpath(nullptr, c.relative, 0, c.base);
        ASSERT_NE(allocated, nullptr);
        EXPECT_STREQ(allocated, c.expected);
        std::free(allocated);
    }
    char small[4];
    // "/abcd" needs 5 characters and a terminator, so 4 bytes are too few. The call fails and
    // doesn't return a cut path.
    EXPECT_EQ(Fullpath(small, "abcd", sizeof small, "/"), nullptr);
    EXPECT_EQ(Fullpath(small, nullptr, sizeof small, "/"), nullptr);
    // The allocating form has a length limit too: it refuses these 513 characters and doesn't
    // return a larger block.
    const std::string tooLong(513, 'x');
    EXPECT_EQ(Fullpath(nullptr, tooLong.c_str(), 0, "/"), nullptr);
}

TEST(PathTest, RelativePathsResolveAgainstTheBaseOrTheWorkingFolder)
{
    struct Case
    {
        const char* path;
        bool full;
    };
    // A leading slash is not enough: a part that begins with a dot also makes the answer false.
    // That covers "." as well as an ordinary hidden folder such as .config.
    for (const Case c : {Case{"/Users/me/City", true}, Case{"/Users/me/.config", false},
                         Case{"/a/./b", false}, Case{"Cities/x", false}, Case{"", false}})
        EXPECT_EQ(IsFullPath(cJXString(c.path)), c.full) << c.path;

    const cJXString base("/data");
    cJXString out;
    // A full path ignores the base, while a relative one is joined to it.
    ASSERT_TRUE(ResolvePath(out, cJXString("/abs/file"), &base));
    EXPECT_EQ(Text(out), "/abs/file");
    ASSERT_TRUE(ResolvePath(out, cJXString("Cities/x"), &base));
    EXPECT_EQ(Text(out), "/data/Cities/x");
    // Going up from "/data" would remove its only folder, so the call fails.
    EXPECT_FALSE(ResolvePath(out, cJXString("../x"), &base));

    const std::string current = std::filesystem::current_path().string();
    ASSERT_TRUE(ResolvePath(out, cJXString("x/y"), nullptr));
    // When the working folder is the root, its own slash is left out of the expected text, or
    // there would be two.
    EXPECT_EQ(Text(out), (current == "/" ? "" : current) + "/x/y");
    ASSERT_TRUE(Fullpath(out, cJXString("/p/r/../q")));
    EXPECT_EQ(Text(out), "/p/q");
}

TEST(PathTest, FileNamesAreCheckedAndRepaired)
{
    struct Case
    {
        std::string name;
        bool valid;
        std::string repaired;
    };
    // Checking and repairing follow different rules, so a valid name can still change.
    // Backslashes, tabs, newlines and 0x7F pass the check but are removed by the repair. Names
    // with nothing usable left, such as "..", blanks or an empty one, become "_". Slashes go
    // before the dots are judged, so "../.." ends as "_" but "a/../b" keeps its dots as "a..b".
    const Case cases[] = {
        {"City 1.vqm", true, "City 1.vqm"},
        {"a:b\\c", true, "a:bc"},
        {"a?b*c", false, "abc"},
        {"x|y\"z/w", false, "xyzw"},
        {"", false, "_"},
        {"..", false, "_"},
        {".", false, "_"},
        {"   ", false, "_"},
        {"../..", false, "_"},
        {"a/../b", false, "a..b"},
        {"/..", false, "_"},
        {std::string("tab\there\nx\x7F", 12), true, "tabherex"},
        {std::string(300, 'n'), false, std::string(255, 'n')},
        // A cut must not leave half a character behind.
        {std::string(254, 'n') + "\xC3\xA9", false, std::string(254, 'n')},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The control-character row counts the literal's closing zero byte in its 12; passing
        // c_str stops before it.
        const cJXString name(c.name.c_str());
        EXPECT_EQ(IsFileNameValid(name), c.valid);
        cJXString out;
        EXPECT_TRUE(MakeFileNameValid(name, out));
        EXPECT_EQ(Text(out), c.repaired);
    }
}

TEST(PathTest, WildcardsMatchTheWholeText)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        bool matches;
    };
    // A question mark needs exactly one character, so "xxac" fails against "*a?c". A star must be
    // able to grow again after a partial match: in "abcbc" against "a*bc" the first "bc" fits but
    // leaves text over, so the star has to take it.
    const Case cases[] = {
        {"City.VQM", "*.vqm", false, true},
        {"City.VQM", "*.vqm", true, false},
        {"xxabc", "*a?c", true, true},
        {"xxac", "*a?c", true, false},
        {"", "*", true, true},
        {"", "?", true, false},
        {"abc", "a*", true, true},
        {"abcbc", "a*bc", true, true},
        {"abcbd", "a*bc", true, false},
        {"aXbYc", "a*b*c", true, true},
        {"abc", "abc", true, true},
        {"abcd", "abc", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WildcardMatch(cJXString(c.text), cJXString(c.pattern), c.caseSensitive), c.matches)
            << c.text << " ~ " << c.pattern;
    // A long run of stars stays fast.
    const std::string text(2000, 'a');
    // The text has no b, so the match must fail. A matcher that retried all nine stars against one
    // another would go through an astronomical number of ways to divide the 2000 letters.
    EXPECT_FALSE(MatchPattern(text.c_str(), "*a*a*a*a*a*a*a*a*b"));
}

TEST(PathTest, BackslashesBecomeSlashesInPlace)
{
    cJXString path("%DataDirectory%Res\\Textures\\a b.dat");
    // Source and target are the same object, so the function must not clear its output before it
    // has read the input.
    VQMAdjustPathSeparatorsForPlatform(path, path);
    EXPECT_EQ(Text(path), "%DataDirectory%Res/Textures/a b.dat");
    // Text already in the output must be replaced whole, not just overwritten at the front.
    cJXString out("longer text that is replaced");
    VQMAdjustPathSeparatorsForPlatform(cJXString("\\a\\"), out);
    EXPECT_EQ(Text(out), "/a/");
}

TEST(PathTest, PathObjectRebuildsFromItsParts)
{
    cJXPath path(cJXString("/a/b/City.vqm"));
    EXPECT_EQ(Text(path.GetDriveAndDirectory()), "/a/b/");
    EXPECT_EQ(Text(path.GetFileNameAndExtension()), "City.vqm");
    EXPECT_EQ(Text(path.GetPath()), "/a/b/City.vqm");

    // With false the text is the extension itself and gets its missing dot.
    path.SetExtension(cJXString("sav"), false);
    EXPECT_EQ(Text(path.GetExtension()), ".sav");
    // With true the wanted part is first cut out of a longer path: "x/y.bak" supplies only ".bak",
    // and "/q/Town.old" below supplies only "Town". The folder "/a/b/" stays as it was.
    path.SetExtension(cJXString("x/y.bak"), true);
    path.SetFileName(cJXString("/q/Town.old"), true);
    EXPECT_EQ(Text(path.GetPath()), "/a/b/Town.bak");
    EXPECT_EQ(Text(path.FileName()), "Town");
    EXPECT_EQ(Text(path.GetDrive()), "");

    // No file-system service: a relative path resolves against the working folder.
    cJXPath relative(cJXString("x.txt"));
    EXPECT_EQ(Text(relative.GetFileNameAndExtension()), "x.txt");
    EXPECT_TRUE(relative.GetDirectory().EndsWith("/", 1));
    // A path that climbs out keeps the previous one.
    path.SetPath(cJXString("/a/b/c.d"));
    path.SetPath(cJXString("/x/../.."));
    EXPECT_EQ(Text(path.GetPath()), "/a/b/c.d");
}
} // namespace
