/*
 * Checks directory listing, filtering, creation and removal against real entries made in a
 * temporary folder. The fixture supplies the folder and turns names into paths within it; the
 * helpers turn listings into string vectors, so that one comparison covers both names and order.
 * Some entries are chosen to be awkward: symbolic links that dangle or form a loop, a name too
 * long for the file system, a file where a folder is wanted. The last tests work on path text
 * alone or on a watcher and need no folder.
 */
#include "HBFrame/Jaxell/JaxellUnix/FileChangeNotification.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXDirectory.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"

#include <list>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
using DirectoryTest = TempFolder;

std::vector<std::string> Texts(const std::list<cJXString>& list)
{
    std::vector<std::string> texts;
    for (const cJXString& s : list)
        texts.emplace_back(s.Data(), s.Strlen());
    return texts;
}

std::vector<std::string> EntryNames(const cJXDirectory& lister)
{
    std::vector<std::string> names;
    for (uint32 i = 0; const cJXDirectoryEntry* entry = lister.GetNthEntry(i); ++i)
        names.emplace_back(entry->mName.ToChar());
    return names;
}

TEST_F(DirectoryTest, ListingsAreSortedAndKeepDotEntriesOnlyWhenAsked)
{
    WriteBytes("b", "");
    WriteBytes("a", "");
    ASSERT_EQ(::mkdir(Path("sub").c_str(), 0700), 0);
    const cJXString folder(Folder().c_str());

    const cJXDirectory both(folder, true, true, true);
    // Byte order puts the dot entries first, as '.' sorts before the letters.
    EXPECT_EQ(EntryNames(both), (std::vector<std::string>{".", "..", "a", "b", "sub"}));
    EXPECT_EQ(both.GetDirectoryEntryCount(), 5u);
    EXPECT_EQ(both.GetNthEntry(4)->mType, cJXDirectoryEntry::kTypeDirectory);
    EXPECT_EQ(both.GetNthEntry(2)->mType, cJXDirectoryEntry::kTypeFile);
    EXPECT_TRUE(both.DoesDirectoryListContainEntry(cJXString("sub")));
    // The name test respects case, unlike the filters.
    EXPECT_FALSE(both.DoesDirectoryListContainEntry(cJXString("SUB")));

    const cJXDirectory plain(folder, true);
    EXPECT_EQ(EntryNames(plain), (std::vector<std::string>{"a", "b", "sub"}));

    struct Case
    {
        uint32 flags;
        std::vector<std::string> names;
    };
    // The flags combine freely: directories with the current folder give . and sub but not .., and
    // 0xF asks for everything.
    const Case cases[] = {
        {cJXDirectory::kEntryFiles, {"a", "b"}},
        {cJXDirectory::kEntryDirectories, {"sub"}},
        {cJXDirectory::kEntryDirectories | cJXDirectory::kEntryCurrent, {".", "sub"}},
        {cJXDirectory::kEntryCurrent | cJXDirectory::kEntryParent, {".", ".."}},
        {0xF, {".", "..", "a", "b", "sub"}},
    };
    cJXDirectory lister(folder);
    for (const Case& c : cases)
    {
        std::list<cJXString> names;
        EXPECT_TRUE(lister.ReadDirectorySpecificEntriesIntoStringList(names, c.flags));
        EXPECT_EQ(Texts(names), c.names) << c.flags;
    }
    // Reading into a string list leaves the lister's own entries empty.
    EXPECT_EQ(lister.GetDirectoryEntryCount(), 0u);

    cJXDirectory missing(cJXString(Path("missing").c_str()));
    EXPECT_FALSE(missing.ReadDirectoryEntries());
    std::list<cJXString> none;
    EXPECT_FALSE(missing.ReadDirectoryFileEntriesIntoStringList(none));
}

TEST_F(DirectoryTest, FiltersMatchWithoutCaseAndAddNoDotEntries)
{
    // The file named vqm has no dot, so *.vqm must pass it over.
    for (const char* name : {"x.VQM", "y.vqm", "z.txt", "vqm"})
        WriteBytes(name, "");
    cJXDirectory lister(cJXString(Folder().c_str()), false, true, true);
    ASSERT_TRUE(lister.SetNewDirectoryEntryFilter(cJXString("*.vqm"), true));
    EXPECT_EQ(EntryNames(lister), (std::vector<std::string>{"x.VQM", "y.vqm"}));
    ASSERT_TRUE(lister.SetNewDirectoryEntryFilter(cJXString("[xz]*"), true));
    EXPECT_EQ(EntryNames(lister), (std::vector<std::string>{"x.VQM", "z.txt"}));
    // With true the filter is applied at once, so the answer tells whether something matched.
    EXPECT_FALSE(lister.SetNewDirectoryEntryFilter(cJXString("*.none"), true));
    EXPECT_TRUE(cJXDirectory::DoesAnyEntryExistThatMatchesPattern(JXPath("*.TXT")));
    EXPECT_FALSE(cJXDirectory::DoesAnyEntryExistThatMatchesPattern(JXPath("*.none")));
}

TEST_F(DirectoryTest, AFilterMayListSeveralPatternsSeparatedByCommas)
{
    for (const char* name : {"a.mp3", "b.WAV", "c.txt", "d.pls"})
        WriteBytes(name, "");
    cJXDirectory lister(cJXString(Folder().c_str()), false);
    ASSERT_TRUE(lister.SetNewDirectoryEntryFilter(cJXString("*.mp3,*.wav,*.pls"), true));
    // b.WAV is found by the second pattern, so case is ignored in later parts of the list as well.
    EXPECT_EQ(EntryNames(lister), (std::vector<std::string>{"a.mp3", "b.WAV", "d.pls"}));
    EXPECT_TRUE(cJXDirectory::DoesAnyEntryExistThatMatchesPattern(JXPath("*.xa,*.txt")));
    EXPECT_FALSE(cJXDirectory::DoesAnyEntryExistThatMatchesPattern(JXPath("*.xa,*.m3u")));
}

TEST_F(DirectoryTest, EntriesThatCannotBeExaminedAreSkipped)
{
    WriteBytes("a", "");
    WriteBytes("c", "");
    // b points at nothing, so its type cannot be determined. It sits between a and c to show that
    // the listing goes on after it.
    ASSERT_EQ(::symlink(Path("nowhere").c_str(), Path("b").c_str()), 0);
    std::list<cJXString> names;
    cJXDirectory lister(cJXString(Folder().c_str()));
    ASSERT_TRUE(lister.ReadDirectoryFileEntriesIntoStringList(names));
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"a", "c"}));
}

TEST_F(DirectoryTest, RecursiveListingPutsEachFoldersFilesFirstAndFollowsNoLinks)
{
    ASSERT_TRUE(cJXDirectory::CreateDirectoryA(JXPath("top/sub/deeper")));
    WriteBytes("top/x", "");
    WriteBytes("top/sub/y", "");
    WriteBytes("top/sub/deeper/z", "");
    WriteBytes("top/sub/w.txt", "");
    // Points back to the top folder; a listing that followed it would go round without end.
    ASSERT_EQ(::symlink(Path("top").c_str(), Path("top/sub/loop").c_str()), 0);
    // A link to a file, unlike one to a folder, is listed.
    ASSERT_EQ(::symlink("x", Path("top/linked").c_str()), 0);
    const cJXString top = JXPath("top");
    const std::string prefix = Path("top/");

    struct Case
    {
        bool includeTopFiles;
        const char* filter;
        std::vector<std::string> paths;
    };
    // In sub the files w.txt and y come before deeper/z, although deeper sorts ahead of both.
    // includeTopFiles drops or keeps linked and x only. With *.TXT the folder sub is still
    // entered, though its own name does not match.
    const Case cases[] = {
        {false, "*", {"sub/w.txt", "sub/y", "sub/deeper/z"}},
        {true, "*", {"linked", "x", "sub/w.txt", "sub/y", "sub/deeper/z"}},
        {true, "*.TXT", {"sub/w.txt"}},
    };
    for (const Case& c : cases)
    {
        cJXDirectory lister(top);
        lister.SetNewDirectoryEntryFilter(cJXString(c.filter), false);
        std::list<cJXString> paths;
        EXPECT_TRUE(lister.ReadDirectoryFileEntriesIntoStringListRecursive(top, paths, c.includeTopFiles));
        std::vector<std::string> expected;
        for (const std::string& path : c.paths)
            expected.push_back(prefix + path);
        EXPECT_EQ(Texts(paths), expected) << c.filter;
    }
}

TEST_F(DirectoryTest, CreateDirectoryMakesTheWholeChainOrNothing)
{
    EXPECT_TRUE(cJXDirectory::CreateDirectoryA(JXPath("one/two/three")));
    EXPECT_TRUE(cJXDirectory::DoesDirectoryExist(JXPath("one/two/three/")));
    EXPECT_TRUE(cJXDirectory::CreateDirectoryA(JXPath("one/two/three/")));
    // umask can be read only by setting it, so 0 goes in briefly and the old mask goes straight
    // back. With a mask of 022 the new folder has 0755.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Permissions(Path("one")), 0777u & ~unsigned(mask));

    // The third name is too long for the file system.
    const std::string tooLong(300, 'n');
    // a and b can be made before the long name fails, so they must be removed again.
    EXPECT_FALSE(cJXDirectory::CreateDirectoryA(JXPath("a/b/" + tooLong)));
    EXPECT_FALSE(cJXDirectory::DoesDirectoryExist(JXPath("a")));
    WriteBytes("file", "");
    EXPECT_FALSE(cJXDirectory::CreateDirectoryA(JXPath("file/sub")));
    EXPECT_FALSE(cJXDirectory::DoesDirectoryExist(JXPath("file")));
    EXPECT_FALSE(cJXDirectory::CreateDirectoryA(cJXString("")));
}

TEST_F(DirectoryTest, RemoveDirectoryRemovesOnlyEmptyFolders)
{
    ASSERT_TRUE(cJXDirectory::CreateDirectoryA(JXPath("full")));
    ASSERT_TRUE(cJXDirectory::CreateDirectoryA(JXPath("empty")));
    WriteBytes("full/f", "");
    // The contents stop the removal even with true as the second argument.
    EXPECT_FALSE(cJXDirectory::RemoveDirectoryA(JXPath("full"), true));
    EXPECT_TRUE(cJXDirectory::DoesDirectoryExist(JXPath("full")));
    EXPECT_TRUE(cJXDirectory::RemoveDirectoryA(JXPath("empty"), false));
    EXPECT_FALSE(cJXDirectory::DoesDirectoryExist(JXPath("empty")));
}

TEST(DirectoryPathTest, SplitDirectoryPathAndAlphabetize)
{
    struct Case
    {
        const char* path;
        bool ok;
        const char* last;
        const char* rest;
    };
    // A last name without its slash gains one, and a single name leaves the rest empty. An empty
    // path is refused, and its outputs are not compared.
    for (const Case c :
         {Case{"/Users/me/Regions/London/", true, "London/", "/Users/me/Regions/"},
          Case{"London", true, "London/", ""}, Case{"/a/", true, "a/", ""}, Case{"", false, "", ""}})
    {
        cJXString last, rest;
        EXPECT_EQ(cJXDirectory::SplitDirectoryPath(cJXString(c.path), last, rest), c.ok) << c.path;
        if (c.ok)
        {
            EXPECT_STREQ(last.ToChar(), c.last);
            EXPECT_STREQ(rest.ToChar(), c.rest);
        }
    }
    std::list<cJXString> names{cJXString("B"), cJXString("a"), cJXString("A"), cJXString("\xC3\xA9")};
    cJXDirectory::AlphabetizeEntryList(names);
    // Sorted by unsigned bytes: A is 0x41, B 0x42, a 0x61 and the last name starts with 0xC3.
    // Signed characters would put that one first.
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"A", "B", "a", "\xC3\xA9"}));
}

TEST(DirectoryPathTest, ChangeWatcherWatchesNothing)
{
    FileChangeNotification watcher;
    EXPECT_TRUE(watcher.SetWatchedDirectory(cJXString("/tmp/")));
    EXPECT_TRUE(watcher.Start());
    EXPECT_FALSE(watcher.IsStarted());
    // Starts non-empty, so the length 0 below proves that the call wrote to it.
    cJXString watched("x");
    EXPECT_TRUE(watcher.GetWatchedDirectory(watched));
    EXPECT_EQ(watched.Strlen(), 0u);
}
} // namespace
