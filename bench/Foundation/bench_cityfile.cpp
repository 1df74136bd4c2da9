/*
 * Times saving, loading and plainly copying one city file, so that the application's cost can be
 * set against moving the same bytes. The three benchmarks share one stub city, built at the first
 * call of Bench() together with a temporary folder, which is removed with its contents when the
 * static is destroyed at exit.
 */
#include "VQM000App/tests/City/StubCityWorld.h"

#include "bench/QMBenchmark.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench_cityfile
{
// The application saving and loading a city whose components reference
// 100,000 small saved objects, against copying the file it writes.
namespace
{
constexpr uint32 kObjects = 100000;

struct cCityBench : cStubCityWorld
{
    cCityBench()
    {
        // mkdtemp replaces the six X's in place, which is why the template is a writable string
        // and serves as the folder's name afterwards.
        std::string folder = (std::filesystem::temp_directory_path() / "qm_bench_city_XXXXXX").string();
        if (!mkdtemp(folder.data()))
            std::abort();
        mFolder = folder;
        mPath = mFolder + "/City - Bench.vqm";
        MakeCity();
    }
    ~cCityBench()
    {
        mApp.PartialCloseCity();
        Forget();
        std::filesystem::remove_all(mFolder);
    }

    void MakeCity()
    {
        if (!NewCity("Bench") || !AddObjects(kObjects))
            std::abort();
        Forget();
    }

    std::string mFolder;
    std::string mPath;
};

cCityBench& Bench()
{
    static cCityBench bench;
    return bench;
}

void BM_SaveCity(benchmark::State& state)
{
    cCityBench& bench = Bench();
    for (auto _ : state)
    {
        if (!bench.mApp.SaveCity(cJXString(bench.mPath.c_str()), false))
            state.SkipWithError("save failed");
        bench.Forget();
    }
    state.counters["bytes"] = double(std::filesystem::file_size(bench.mPath));
}

void BM_LoadCity(benchmark::State& state)
{
    cCityBench& bench = Bench();
    bench.mApp.SaveCity(cJXString(bench.mPath.c_str()), false);
    for (auto _ : state)
    {
        if (!bench.mApp.LoadCity(cJXString(bench.mPath.c_str()), nullptr))
            state.SkipWithError("load failed");
        // Closing the loaded city is left out of the time, so that a pass counts the load alone.
        state.PauseTiming();
        bench.mApp.CloseCity();
        bench.Forget();
        state.ResumeTiming();
    }
}

void BM_CopyCityFile(benchmark::State& state)
{
    cCityBench& bench = Bench();
    bench.mApp.SaveCity(cJXString(bench.mPath.c_str()), false);
    const std::string copy = bench.mFolder + "/copy.vqm";
    // From the second pass on the copy already exists, and without overwrite_existing copy_file
    // would throw.
    for (auto _ : state)
        std::filesystem::copy_file(bench.mPath, copy, std::filesystem::copy_options::overwrite_existing);
}
} // namespace

QM_BENCHMARK(BM_SaveCity)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_LoadCity)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_CopyCityFile)->Unit(benchmark::kMillisecond);
} // namespace bench_cityfile
