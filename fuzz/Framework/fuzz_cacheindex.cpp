// Arbitrary bytes as the index of a network file cache folder that holds a
// few cache files and the cookie file, then the cache started, asked and shut
// down. Nothing outside the cache folder is touched, nor any file of it that
// is not the cache's own, whatever the index names.
#include "HBFrame/HBWWW/NetworkFileCache.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzTempFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz_cacheindex
{
namespace
{
class cFixedTimeCache : public NetworkFileCache
{
public:
    uint32 GetTimeNow() override { return 1000000000; }
};

const uint8_t kSentinel[] = "outside";
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    static cFuzzTempFolder sFolder;
    std::error_code ignored;
    std::filesystem::remove_all(sFolder.Path() + "/cache", ignored);
    sFolder.Write("outside.cache", kSentinel, sizeof kSentinel);
    for (const char* name :
         {"cache/a.cache", "cache/1000000000.gif.cache", "cache/b", "cache/CookieData.ini"})
        sFolder.Write(name, kSentinel, sizeof kSentinel);
    sFolder.Write("cache/FileCache.ini", data, size);
    {
        cFixedTimeCache cache;
        cache.SetCacheDirectory(cJXString((sFolder.Path() + "/cache").c_str()));
        cache.Init();
        for (const char* url : {"http://site/a", "http://site/q?a=1,b=2", "a"})
            cache.IsCachedDataPresent(cJXString(url));
        cache.Shutdown();
    }
    for (const char* kept : {"/outside.cache", "/cache/b", "/cache/CookieData.ini"})
        FuzzRequire(std::filesystem::exists(sFolder.Path() + kept));
    return 0;
}
} // namespace fuzz_cacheindex

QM_FUZZ_ENTRY(cacheindex)
