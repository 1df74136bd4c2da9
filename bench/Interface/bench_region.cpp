/*
 * Builds a temporary region folder holding a config bitmap and 64 city files, then times two ways
 * of reading it. One opens a cVQMRegion on the folder and collects its cities; the other only
 * reads the bytes of the paths recorded while the files were written. Both share one cRegionBench,
 * which sets up the framework, codecs, director and global services before it writes any city.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "VQM000App/Region/cVQMNation.h"
#include "VQM000App/Region/cVQMRegion.h"
#include "VQM000App/tests/Region/RegionalCityDirector.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include "bench/QMBenchmark.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench_region
{
// A region of 64 small tiles, each with its city file, as the region screen
// reads it when it opens: every file's summary, against reading the same
// files' bytes.
namespace
{
constexpr uint32 kSide = 8;

// An 8 x 8 24-bit bitmap, every pixel red: 64 small tiles.
std::string AllSmallTilesBitmap()
{
    // Appends the low size bytes of value, lowest first, as BMP stores its numbers: 246 in 4 bytes
    // becomes F6 00 00 00.
    const auto put = [](std::string& bytes, uint32 value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes += char(value >> (8 * i));
    };
    // BMP rows are padded to a multiple of 4 bytes. With 8 pixels a row takes 24 bytes, so no
    // padding is written; another kSide may need some. The pixels take 192 bytes.
    const uint32 stride = kSide * 3, pixels = stride * kSide;
    std::string bytes = "BM";
    // After the two letters come the rest of the 14-byte file header (file size 54 + 192 = 246,
    // reserved, pixel offset 54) and the 40-byte info header (its own size, width, height, 1
    // plane, 24 bits, no compression, pixel size, then four zeros).
    for (const auto& [value, size] : std::initializer_list<std::pair<uint32, int>>{{54 + pixels, 4},
                                                                                   {0, 4},
                                                                                   {54, 4},
                                                                                   {40, 4},
                                                                                   {kSide, 4},
                                                                                   {kSide, 4},
                                                                                   {1, 2},
                                                                                   {24, 2},
                                                                                   {0, 4},
                                                                                   {pixels, 4},
                                                                                   {0, 4},
                                                                                   {0, 4},
                                                                                   {0, 4},
                                                                                   {0, 4}})
        put(bytes, value, size);
    // Low byte first, 0xFF0000 is stored as 00 00 FF, which is red in BMP's blue, green, red
    // order.
    for (uint32 i = 0; i < kSide * kSide; ++i)
        put(bytes, 0xFF0000, 3);
    return bytes;
}

// Owns the folder and the services that region code reaches through globals. The constructor
// aborts when the folder or a city file can't be made, so a benchmark never runs on a partial
// region.
struct cRegionBench
{
    cRegionBench()
    {
        // mkdtemp overwrites the six X's in place, so it needs this writable string, and the
        // finished name is kept only after it succeeds.
        std::string folder = (std::filesystem::temp_directory_path() / "qm_bench_region_XXXXXX").string();
        if (!mkdtemp(folder.data()))
            std::abort();
        mFolder = folder;
        cHBFramework::sSetFrameWork(&mFramework);
        mFramework.GetCOMObject()->RealInit();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        JXGetCOMDllDirector()->AddDirector(&mDirector);
        WL::spGF = mFactory;
        WL::spMS2 = &mServer;
        cVQMNation::SetRegionsFolder(cJXString((mFolder + "/Regions/").c_str()));
        std::filesystem::create_directories(mFolder + "/Regions/R");
        std::ofstream(mFolder + "/Regions/R/config.bmp", std::ios::binary) << AllSmallTilesBitmap();
        // Walks the grid row by row: i = 10 gives x = 2, z = 1.
        for (uint32 i = 0; i < kSide * kSide; ++i)
            WriteCity(int(i % kSide), int(i / kSide));
    }
    ~cRegionBench()
    {
        // These globals point at members, which are destroyed once this body ends.
        WL::spGF = nullptr;
        WL::spMS2 = nullptr;
        std::filesystem::remove_all(mFolder);
    }

    void WriteCity(int x, int z)
    {
        const std::string path =
            mFolder + "/Regions/R/City " + std::to_string(x) + "-" + std::to_string(z) + ".vqm";
        cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(path.c_str()), true, false);
        cJXAutoRefCount<cVQMRegionalCity> city(new cVQMRegionalCity);
        city->SetPosition(x, z, false);
        city->SetCitySize(1, 1);
        // Gives every city its own nonzero number, 1 to 64: x = 2, z = 1 gives 11.
        city->SetCitySerialNumber(uint32(1 + x + z * kSide));
        // The order matters: the version goes in before the city, and the segment is closed last.
        // The first failure stops the chain and aborts.
        if (!segment || !VQMWriteAppLoadSaveVersion(segment) || !VQMWriteRegionalCity(segment, city) ||
            !VQMCloseSaveGame(segment))
            std::abort();
        mPaths.push_back(path);
    }

    std::string mFolder;
    std::vector<std::string> mPaths;
    cHBFramework mFramework;
    // A pointer, so that the codecs can be created after the framework's RealInit; as a later
    // member it is also destroyed before the framework.
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cRegionalCityDirector mDirector;
    cFakeMessageServer2 mServer;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
};

// Built on the first call and kept until the program exits, when its destructor deletes the
// folder.
cRegionBench& Bench()
{
    static cRegionBench bench;
    return bench;
}

void BM_RegionReadsItsCities(benchmark::State& state)
{
    // Builds the files before timing starts, in case this benchmark is the first to run.
    Bench();
    for (auto _ : state)
    {
        cJXAutoRefCount<cVQMRegion> region(new cVQMRegion);
        region->SetDirectoryName(cJXString("R"));
        if (!region->Init())
            state.SkipWithError("no city was placed");
        std::vector<cIVQMRegion::tCityHolder> cities;
        region->GetAllCities(cities);
        if (cities.size() != kSide * kSide)
            state.SkipWithError("a city was not placed");
        // Empties the list of city holders before the region that supplied them shuts down.
        cities.clear();
        region->Shutdown();
    }
}

void BM_RegionFileBytes(benchmark::State& state)
{
    cRegionBench& bench = Bench();
    for (auto _ : state)
    {
        size_t bytes = 0;
        for (const std::string& path : bench.mPaths)
        {
            std::ifstream in(path, std::ios::binary);
            bytes += std::string(std::istreambuf_iterator<char>(in), {}).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}
} // namespace

QM_BENCHMARK(BM_RegionReadsItsCities)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_RegionFileBytes)->Unit(benchmark::kMillisecond);
} // namespace bench_region
