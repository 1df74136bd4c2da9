// The region-view pictures a save draws of a large city (256 x 256 cells):
// eight renders, their means and the four PNG records, which is the wall
// time they add to a save. The game runs in a process of its own, on
// whatever game data it finds; needs a display (Xvfb is enough).
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBSegment.h"
#include "Platform/Events/cSDLEventPump.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Region/VQMRegionViewThumbnailRender.h"
#include "VQM000App/Region/cVQMRegionalCity.h"
#include "VQMLib/Saving/VQMSaveGame.h"
#include "VQMLib/Windows/WLAccessors.h"

#include "bench/BenchGameProcess.h"
#include "bench/QMBenchmark.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench_regionthumbnails
{
namespace
{
// Names the benchmark a process of this program was started for.
constexpr const char* kAloneVariable = "QM_BENCH_REGION_THUMBNAILS";
constexpr int kLargeCityTiles = 4;
constexpr uint32 kLargeCitySizeType = 2;
constexpr double kSettleSeconds = 2;
constexpr int kWrites = 5;

// Runs from the tick list: opens a large new city, lets it draw for a
// moment, writes its pictures into a scratch save a few times, each timed,
// and ends the loop.
class cThumbnailWrites : public cJXSystemService
{
public:
    cThumbnailWrites() : cJXSystemService(0x5A55C0E0, 0) {}
    bool OnTick(uint32) override
    {
        if (!mbOpened)
            return Open();
        if (Seconds(mSettleStart) < kSettleSeconds)
            return true;
        WriteAll();
        JXGetFramework()->Quit(0);
        return true;
    }

    bool mbLargeCity = false;
    int mWritten = 0;
    double mMeanMilliseconds = 0;

private:
    using tClock = std::chrono::steady_clock;

    static double Seconds(tClock::time_point since)
    {
        return std::chrono::duration<double>(tClock::now() - since).count();
    }
    bool Open()
    {
        mbOpened = true;
        mSettleStart = tClock::now();
        mTile = cJXAutoRefCount<cIVQMRegionalCity>(new cVQMRegionalCity);
        mTile->Init();
        mTile->SetCitySize(kLargeCityTiles, kLargeCityTiles);
        const bool opened = WL::spVQM && WL::spVQM->RequestNewCity(&mTile);
        mbLargeCity = opened && WL::spCity && WL::spCity->GetCitySizeType() == kLargeCitySizeType;
        if (!mbLargeCity)
            JXGetFramework()->Quit(0);
        return true;
    }
    void WriteAll()
    {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("qm-bench-thumbnails-" + std::to_string(getpid()) + ".vqm");
        cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(path.c_str()), true, false);
        if (!segment)
            return;
        double total = 0;
        for (int i = 0; i < kWrites; ++i)
        {
            const tClock::time_point start = tClock::now();
            if (!VQMWriteCityRegionViewThumbnail(segment))
                break;
            total += Seconds(start);
            ++mWritten;
        }
        VQMCloseSaveGame(segment);
        std::error_code error;
        std::filesystem::remove(path, error);
        mMeanMilliseconds = mWritten ? 1000.0 * total / mWritten : 0;
    }

    bool mbOpened = false;
    tClock::time_point mSettleStart;
    // The app keeps a pointer to the holder for as long as the city is open.
    cJXAutoRefCount<cIVQMRegionalCity> mTile;
};

// In the process started for it: the game, a large city and the timed
// writes.
void MeasureWrites(benchmark::State& state)
{
    cHBFramework* framework = BenchGameProcess::StartedGame("quellmark4 -w -intro:off");
    if (!framework)
        return state.SkipWithError("the game did not start (no display?)");
    cSDLEventPump pump;
    cJXAutoRefCount<cThumbnailWrites> writes(new cThumbnailWrites);
    framework->AddToTick(writes);
    cHBFramework::sSetEventPump(&pump);
    for (auto _ : state)
        framework->Run();
    cHBFramework::sSetEventPump(nullptr);
    framework->RemoveFromTick(writes);
    if (!writes->mbLargeCity)
        return state.SkipWithError("no large city opened");
    if (writes->mWritten < kWrites)
        return state.SkipWithError("the pictures were not written");
    state.counters["write_ms"] = writes->mMeanMilliseconds;
}
} // namespace

// The mean wall time of one write of the eight pictures.
static void BM_WriteLargeCityThumbnails(benchmark::State& state)
{
    if (std::getenv(kAloneVariable))
        return MeasureWrites(state);
    for (auto _ : state)
    {
        const std::string json =
            BenchGameProcess::RunAlone(QM_BENCH_NAME("BM_WriteLargeCityThumbnails"), kAloneVariable, "1");
        const double milliseconds = BenchGameProcess::Counter(json, "write_ms");
        if (milliseconds < 0)
            return state.SkipWithError("the process measuring the writes did not report");
        state.counters["write_ms"] = milliseconds;
    }
}
QM_BENCHMARK(BM_WriteLargeCityThumbnails)->Iterations(1)->Unit(benchmark::kSecond);
} // namespace bench_regionthumbnails
