// The web system's two settings files: writing the cookie data file and
// reading and writing the cache index, at 1,024, 4,096 and 16,384 entries,
// against one sequential write of as many bytes. All must grow linearly.
#include "HBFrame/HBWWW/NetworkFileCache.h"
#include "HBFrame/HBWWW/cJXCookieManager.h"

#include "bench/QMBenchmark.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_webfiles
{
namespace
{
// A temporary folder, removed with everything in it.
class cWebFolder
{
public:
    cWebFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qm_bench_web_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        mPath = pattern + "/";
    }
    ~cWebFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    cWebFolder(const cWebFolder&) = delete;
    cWebFolder& operator=(const cWebFolder&) = delete;
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

void BM_CookieFileWrite(benchmark::State& state)
{
    const cWebFolder folder;
    cJXCookieManager cookies;
    cookies.AddRef();
    cookies.SetCookieDataFilePath(cJXString((folder.Path() + "CookieData.ini").c_str()));
    for (int64 i = 0; i < state.range(0); ++i)
        cookies.AddCookie("cookie" + std::to_string(i) + "=value; path=/; domain=.beta.gamma; Max-Age=86400",
                          nullptr);
    for (auto _ : state)
        cookies.WriteCookieDataFile();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CacheIndexWriteAndRead(benchmark::State& state)
{
    const cWebFolder folder;
    // Entries with their files, as an earlier run left them.
    std::string index = "[Cache Entries]\n";
    for (int64 i = 0; i < state.range(0); ++i)
    {
        const std::string name = std::to_string(i) + ".htm.cache";
        if (FILE* file = std::fopen((folder.Path() + name).c_str(), "w"))
        {
            std::fputs("cached", file);
            std::fclose(file);
        }
        index += "CacheEntry" + std::to_string(100000 + i) + " = http://site/page" + std::to_string(i) +
                 ".htm," + name + ",6,0,5,1,1,2147483647\n";
    }
    if (FILE* file = std::fopen((folder.Path() + "FileCache.ini").c_str(), "w"))
    {
        std::fputs(index.c_str(), file);
        std::fclose(file);
    }
    NetworkFileCache cache;
    cache.SetCacheDirectory(cJXString(folder.Path().c_str()));
    for (auto _ : state)
    {
        cache.Init();
        cache.Shutdown();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_SequentialWrite(benchmark::State& state)
{
    const cWebFolder folder;
    // About as many bytes as a cookie file of this many entries.
    const std::string text(size_t(state.range(0)) * 80, 'c');
    const std::string path = folder.Path() + "plain";
    for (auto _ : state)
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
} // namespace

QM_BENCHMARK(BM_CookieFileWrite)->Arg(1024)->Arg(4096)->Arg(16384);
QM_BENCHMARK(BM_CacheIndexWriteAndRead)->Arg(1024)->Arg(4096)->Arg(16384);
QM_BENCHMARK(BM_SequentialWrite)->Arg(1024)->Arg(4096)->Arg(16384);
} // namespace bench_webfiles
