// Listing a folder of 10,000 files in the file browser (read, filtered,
// sorted into rows) against a bare readdir of the same folder.
#include "HBFrame/HBWin/Files/cHBWinFileBrowser.h"

#include "bench/QMBenchmark.h"

#include <dirent.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_filebrowser
{
namespace
{
constexpr int kBrowserBenchFiles = 10000;

// A temporary folder of empty files, removed at exit.
class cFileFolder
{
public:
    cFileFolder()
    {
        // mkdtemp replaces the six X in place and creates the folder, so the pattern must be a
        // writable string, which then holds the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "qm_bench_browser_XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        mPath = pattern + "/";
        // 7919 shares no factor with 10,000, so each number from 0 to 9,999 comes up once but out
        // of order: i = 1 makes file7919.lua, i = 2 file5838.lua. The files are thus not created
        // in the order of their names. A file that cannot be opened is left out without a message.
        for (int i = 0; i < kBrowserBenchFiles; ++i)
            if (FILE* file = std::fopen(
                    (mPath + "file" + std::to_string(i * 7919 % kBrowserBenchFiles) + ".lua").c_str(), "w"))
                std::fclose(file);
    }
    ~cFileFolder()
    {
        // The overload with an error code reports a failure through it and not by an exception,
        // which must not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

const cFileFolder& Folder()
{
    // Made on first use and shared by both benchmarks, so they read the same folder.
    static const cFileFolder folder;
    return folder;
}

void BM_BrowserListing(benchmark::State& state)
{
    cJXAutoRefCount<cHBWinFileBrowser> browser(new cHBWinFileBrowser);
    // The pattern is in capitals while the files end in .lua, so rows appear only if the match
    // ignores case.
    browser->AddFilter(cJXString("*.LUA"), nullptr, 0, 0);
    browser->ChangeDirectory(cJXString(Folder().Path().c_str()));
    for (auto _ : state)
    {
        browser->UpdateFileList();
        benchmark::DoNotOptimize(browser->GetFileListEntries().size());
    }
}
QM_BENCHMARK(BM_BrowserListing)->Unit(benchmark::kMillisecond);

void BM_BareReaddir(benchmark::State& state)
{
    for (auto _ : state)
    {
        size_t count = 0;
        if (DIR* folder = opendir(Folder().Path().c_str()))
        {
            // Also counts the entries "." and "..", so a full folder gives 10,002.
            while (readdir(folder))
                ++count;
            closedir(folder);
        }
        benchmark::DoNotOptimize(count);
    }
}
QM_BENCHMARK(BM_BareReaddir)->Unit(benchmark::kMillisecond);
} // namespace
} // namespace bench_filebrowser
