/*
 * Runs the file cache on a real temporary folder with a clock the test sets, so that file names
 * and expiry times come out as exact numbers. The fixture starts a cache on a subfolder. Restart
 * shuts it down, which writes the index, and starts a new cache from what is on disk; WriteIndex
 * puts hand-written lines in between instead. The tests then look at both sides: what the cache
 * answers and which files are left in the folder.
 */
#include "HBFrame/HBWWW/CacheData.h"
#include "HBFrame/HBWWW/NetworkFileCache.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"

#include <filesystem>
#include <string>

namespace
{
// The index lines below are written around this moment: 999999999 is an expiry one second past,
// and kCacheNow + 100 is one still to come.
constexpr uint32 kCacheNow = 1000000000;

class cFixedTimeCache : public NetworkFileCache
{
public:
    // The cache takes its time from here, so a test moves the clock by setting mnNow and need not
    // wait.
    uint32 GetTimeNow() override { return mnNow; }
    uint32 mnNow = kCacheNow;
};

class FileCacheTest : public TempFolder
{
protected:
    void SetUp() override
    {
        // The temporary folder has to exist before the cache folder can be made inside it.
        TempFolder::SetUp();
        std::filesystem::create_directory(Path("cache"));
        Start();
    }
    void TearDown() override
    {
        // The cache goes before the folder it works in is taken away.
        mCache.reset();
        TempFolder::TearDown();
    }

    void Start()
    {
        // The new cache's clock is back at kCacheNow, so a change to mnNow does not outlast a
        // Restart.
        mCache = std::make_unique<cFixedTimeCache>();
        mCache->SetCacheDirectory(JXPath("cache"));
        mCache->Init();
    }
    // Writes the index and starts over from it, as the next run does.
    void Restart()
    {
        mCache->Shutdown();
        Start();
    }
    std::string NewName(const char* url)
    {
        cJXString name;
        EXPECT_TRUE(mCache->GetNewCacheFileName(cJXString(url), name));
        return name.ToChar();
    }
    void WriteIndex(const std::string& lines)
    {
        // Shut down before writing, because a shutdown with entries writes an index of its own,
        // which would replace these lines.
        mCache->Shutdown();
        WriteBytes("cache/FileCache.ini", "[Cache Entries]\n" + lines);
        Start();
    }
    bool Present(const char* url) { return mCache->IsCachedDataPresent(cJXString(url)); }

    std::unique_ptr<cFixedTimeCache> mCache;
};

TEST_F(FileCacheTest, NewFilesAreNamedByTimeAndTheAddressesExtension)
{
    // The order matters, as all four share one cache and one second. The fourth wants the name the
    // first already took, so its time part counts down to 999999999. "cgi?a" loses its question
    // mark and becomes "cgia", and an extension of 13 letters is left out.
    const std::pair<const char*, const char*> cases[] = {
        {"http://site/img/logo.gif", "1000000000.gif.cache"},
        {"http://site/index.cgi?a", "1000000000.cgia.cache"},
        {"http://site/x.thisistoolong", "1000000000.cache"},
        {"http://site/img/other.gif", "999999999.gif.cache"},
    };
    for (const auto& [url, name] : cases)
    {
        EXPECT_EQ(NewName(url), name) << url;
        // The file is there as soon as the name is given out, before any data is stored.
        EXPECT_TRUE(std::filesystem::exists(Path("cache/") + name));
    }
}

TEST_F(FileCacheTest, TheIndexKeepsValidEntriesAndDropsTheRest)
{
    WriteBytes("cache/a.cache", "with commas");
    WriteBytes("cache/big.cache", "b");
    WriteBytes("cache/limit.cache", "l");
    WriteBytes("cache/old.cache", "o");
    WriteBytes("cache/stray.cache", "s");
    WriteBytes("outside.cache", "keep me");
    const std::string later = std::to_string(kCacheNow + 100);
    // An address may hold commas itself. Seven fields follow it, counted from the end of the line,
    // so the first address is everything before "a.cache", with its two commas.
    WriteIndex("CacheEntry00000 = http://site/q?a=1,b=2,c,a.cache,11,0,432000,999999000,999999000," + later +
               "\nCacheEntry00001 = http://site/big,big.cache,4000001,0,5,999999000,999999000," + later +
               "\nCacheEntry00002 = http://site/limit,limit.cache,4000000,0,5,999999000,999999000," + later +
               "\nCacheEntry00003 = http://site/old,old.cache,1,0,5,999999000,999999000,999999999" +
               "\nCacheEntry00004 = http://site/out,../outside.cache,7,0,5,999999000,999999000,999999999\n");
    EXPECT_TRUE(Present("http://site/q?a=1,b=2,c"));
    // A stated size of 4000000 is still accepted and 4000001 is not. The size in the line decides,
    // since both files hold a single byte.
    EXPECT_TRUE(Present("http://site/limit"));
    EXPECT_FALSE(Present("http://site/big"));
    EXPECT_FALSE(Present("http://site/old"));
    EXPECT_FALSE(Present("http://site/out"));
    // Dropping an entry deletes its file as well, and stray.cache goes because no line names it.
    for (const char* gone : {"cache/big.cache", "cache/old.cache", "cache/stray.cache"})
        EXPECT_FALSE(std::filesystem::exists(Path(gone))) << gone;
    // Its line has expired too, so accepting the path would have led to the file's deletion.
    EXPECT_TRUE(std::filesystem::exists(Path("outside.cache"))) << "an index names files in its folder only";

    Restart();
    EXPECT_TRUE(Present("http://site/q?a=1,b=2,c"));
    // This is the index written by the shutdown in Restart, not the hand-written one; only the
    // owner may read or write it.
    EXPECT_EQ(Permissions(Path("cache/FileCache.ini")), 0600u);
}

// The cookie file shares the cache folder: a line naming it, or any other
// file the cache did not make, neither reads it nor deletes it.
TEST_F(FileCacheTest, TheIndexNamesOnlyTheCachesOwnFiles)
{
    WriteBytes("cache/CookieData.ini", "[CookieData]\n");
    WriteBytes("cache/notes.txt", "mine");
    WriteBytes("cache/.cache", "odd");
    const std::string later = std::to_string(kCacheNow + 100);
    // The lines differ in what would bring the cache to touch the file: the first has expired, the
    // second is too large, and the third is valid but for its name. The fourth has the right
    // ending with nothing in front of it.
    WriteIndex(
        std::string("CacheEntry00000 = http://site/c,CookieData.ini,1,0,5,999999000,999999000,999999999") +
        "\nCacheEntry00001 = http://site/big,notes.txt,4000001,0,5,999999000,999999000," + later +
        "\nCacheEntry00002 = http://site/n,notes.txt,4,0,5,999999000,999999000," + later +
        "\nCacheEntry00003 = http://site/d,.cache,3,0,5,999999000,999999000," + later + "\n");
    EXPECT_EQ(mCache->GetEntryCount(), 0u);
    for (const char* kept : {"cache/CookieData.ini", "cache/notes.txt"})
        EXPECT_TRUE(std::filesystem::exists(Path(kept))) << kept;

    // Such a file added from inside the folder is copied, so that the next
    // run's index finds the entry.
    ASSERT_TRUE(
        mCache->AddNewCachedData(cJXString("http://site/n"), JXPath("cache/notes.txt"), false, false, -1));
    NetworkFileCacheInfo info;
    ASSERT_TRUE(mCache->GetCachedFileInfo(cJXString("http://site/n"), info));
    // The entry has a file name of the cache's own. Under "notes.txt" it would be dropped at the
    // restart, like the lines above.
    EXPECT_NE(std::string(info.msFileName.ToChar()), "notes.txt");
    Restart();
    EXPECT_TRUE(Present("http://site/n"));
    EXPECT_EQ(ReadBytes("cache/notes.txt"), "mine");
}

TEST_F(FileCacheTest, ADamagedIndexGivesAnEmptyCache)
{
    WriteBytes("cache/a.cache", "a");
    const std::string later = std::to_string(kCacheNow + 100);
    // The first line is good by itself. The size "1x" in the second is not a number, and that
    // costs the whole index, not just its own entry.
    WriteIndex("CacheEntry00000 = http://site/a,a.cache,1,0,5,999999000,999999000," + later +
               "\nCacheEntry00001 = http://site/b,b.cache,1x,0,5,999999000,999999000," + later + "\n");
    EXPECT_EQ(mCache->GetEntryCount(), 0u);
}

TEST_F(FileCacheTest, PeriodsAndTheFortyFirstAccessDecideExpiry)
{
    const char bytes[] = "data";
    // A period of -2 never expires and is stored as the largest signed 32-bit time. -1 takes the
    // default of 432000 seconds, which is five days, and 10 means ten seconds from now.
    mCache->AddNewCachedData(cJXString("http://site/never"), bytes, 4, true, false, -2);
    mCache->AddNewCachedData(cJXString("http://site/default"), bytes, 4, true, false, -1);
    mCache->AddNewCachedData(cJXString("http://site/short"), bytes, 4, true, true, 10);
    NetworkFileCacheInfo info;
    ASSERT_TRUE(mCache->GetCachedFileInfo(cJXString("http://site/never"), info));
    EXPECT_EQ(info.mnExpirationTime, 0x7FFFFFFF);
    ASSERT_TRUE(mCache->GetCachedFileInfo(cJXString("http://site/default"), info));
    EXPECT_EQ(info.mnExpirationTime, int32(kCacheNow + 432000));

    mCache->mnNow = kCacheNow + 10;
    // The two lookups above were accesses 1 and 2, and this loop makes 3 to 39. The next lookup is
    // the 40th and still finds the entry, although its time has come; the removal after it is the
    // 41st. Removing an unknown address counts as an access, while the three additions do not.
    for (int access = 3; access < 40; ++access)
        mCache->RemoveCachedData(cJXString("http://site/nothing"));
    EXPECT_TRUE(mCache->GetCachedFileInfo(cJXString("http://site/short"), info)) << "40 accesses keep it";
    mCache->RemoveCachedData(cJXString("http://site/nothing"));
    EXPECT_FALSE(mCache->GetCachedFileInfo(cJXString("http://site/short"), info)) << "the 41st purges";
    EXPECT_TRUE(Present("http://site/never"));
}

TEST_F(FileCacheTest, MemoryEntriesSurviveARestartAsFiles)
{
    const char bytes[] = "remembered";
    ASSERT_TRUE(mCache->AddNewCachedData(cJXString("http://site/page.htm"), bytes, 10, true, false, -1));
    Restart();
    EXPECT_TRUE(mCache->IsCachedDataPresentAsFileData(cJXString("http://site/page.htm")));
    CacheData* data = nullptr;
    ASSERT_TRUE(mCache->GetCachedDataAsData(cJXString("http://site/page.htm"), &data));
    // The length comes from mnSize, as the ten bytes were stored without a terminator.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data->mpData), data->mnSize), "remembered");
    // The data came with a reference that the caller has to give back.
    data->Release();

    mCache->RemoveCachedData(cJXString("http://site/page.htm"));
    mCache->Shutdown();
    // Restart had written an index for this entry, so the old file must be gone too, not merely
    // left unwritten.
    EXPECT_FALSE(std::filesystem::exists(Path("cache/FileCache.ini"))) << "an empty cache writes no index";
}

TEST_F(FileCacheTest, AnEntryWhoseFileGrewPastTheLimitIsUnreadable)
{
    WriteBytes("cache/grown.cache", std::string(NetworkFileCache::kLargestEntry + 1, 'g'));
    // The line claims 10 bytes while the file is one byte over the limit, so the stated size is
    // not enough and the real one has to be checked.
    WriteIndex("CacheEntry00000 = http://site/g,grown.cache,10,0,5,999999000,999999000," +
               std::to_string(kCacheNow + 100) + "\n");
    CacheData* data = nullptr;
    EXPECT_FALSE(mCache->GetCachedDataAsData(cJXString("http://site/g"), &data));
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(Present("http://site/g"));
}

TEST_F(FileCacheTest, AnExpiredEntryIsAbsentAndLosesItsFile)
{
    WriteBytes("source.bin", "abc");
    ASSERT_TRUE(
        mCache->AddNewCachedData(cJXString("http://site/f.bin"), JXPath("source.bin"), true, false, 60));
    cJXString path;
    ASSERT_TRUE(mCache->GetCachedDataAsFile(cJXString("http://site/f.bin"), &path));
    // The cache returns a full path, while ReadBytes wants one inside the temporary folder, so the
    // folder's part is cut off.
    EXPECT_EQ(ReadBytes(std::string(path.ToChar()).substr(Folder().size())), "abc");
    // Exactly 60 seconds later the entry already counts as expired.
    mCache->mnNow = kCacheNow + 60;
    // Asking for the entry is what removes its file, so this has to come before the check on disk.
    EXPECT_FALSE(Present("http://site/f.bin"));
    EXPECT_FALSE(std::filesystem::exists(path.ToChar()));
}
} // namespace
