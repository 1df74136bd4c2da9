#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/tests/Protection/FakeDispatchManager.h"
#include "VQMSim/tests/Protection/TestProtectionSimulator.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace bench_protection
{
// The protection base on a 256 x 256-cell city at the police's tract size of
// two cells and cycle of 40 days: the unadjusted grid rebuilt from 100
// stations and 64 units working away, against a plain fill of the same grid;
// and one day of the renewal against the 5 ms slice of the simulation clock.
namespace
{
constexpr int kCitySide = 256;
constexpr int kTractSize = 2;
constexpr int kStations = 100;
constexpr int kWorkingUnits = 64;
constexpr double kSliceMilliseconds = 5.0;

// Blocks of 8 by 8 cells, two in three zoned.
class cProtectionBenchZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override { return ZoneType(((x >> 3) + (z >> 3)) % 3 == 0 ? 0 : 1); }
};

// The test service at the police's settings, over grids of the grid class
// itself.
class cBenchProtectionSimulator : public cTestProtectionSimulator
{
public:
    cBenchProtectionSimulator()
    {
        mnTractSize = kTractSize;
        mnDaysPerCycle = 40;
        mpCoverageGrid = MakeGrid<uint8>(mnCoverageGridInstance);
        mpUnadjustedGrid = MakeGrid<int16>(mnUnadjustedGridInstance);
    }
    template <class T> static cJXAutoRefCount<cIVQMSimGrid<T>> MakeGrid(uint32 instance)
    {
        auto* made = new cVQMSimGrid<T>(kVQMSimGridClassID<T>, 0);
        cJXAutoRefCount<cIVQMSimGrid<T>> grid(made);
        made->Init();
        made->SetTractSize(kTractSize);
        made->SetInstanceID(instance);
        return grid;
    }
    cIVQMSimGrid<int16>* Unadjusted() { return mpUnadjustedGrid; }
    // A service only looks at each tract; the test service's list of them
    // would grow without end here.
    void ProtectionProcessCell(int32, int32, int32 value) override { mnProcessedSum += value; }
    int64 mnProcessedSum = 0;
};

// The city with its stations spread over it, its zones and the units out.
class cProtectionBenchWorld
{
public:
    cProtectionBenchWorld()
    {
        WL::spZoneManager = &mZones;
        WL::spDispatchManager = &mManager;
        WL::spBudgetSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spMS2 = nullptr;
        mSimulator->AddRef();
        mSimulator->Init();
        for (int i = 0; i < kStations; ++i)
        {
            auto& station = *mStations.emplace_back(new cProtectionStation(
                float((i * 37) % kCitySide) * 16.0f, float((i * 91) % kCitySide) * 16.0f));
            station.Set(cProtectionStation::kPropUnits, 3u);
            station.Set(cProtectionStation::kPropStrength, 120 + i % 50);
            station.Set(cProtectionStation::kPropEdgeStrength, 20);
            station.Set(cProtectionStation::kPropRadius, 480.0f);
            mSimulator->DoOccupantInserted(&station);
        }
        for (int i = 0; i < kWorkingUnits; ++i)
            mManager.Record(cTestProtectionSimulator::kDispatchType, mStations[size_t(i)], uint32(i % 3 + 1),
                            float((i * 53) % kCitySide) * 16.0f, float((i * 29) % kCitySide) * 16.0f, true);
    }
    ~cProtectionBenchWorld()
    {
        mSimulator->Shutdown();
        mSimulator->Release();
        WL::spDispatchManager = nullptr;
        WL::spZoneManager = nullptr;
    }
    cProtectionBenchWorld(const cProtectionBenchWorld&) = delete;
    cProtectionBenchWorld& operator=(const cProtectionBenchWorld&) = delete;

    cSizedCity mCity{kCitySide, kCitySide};
    cProtectionBenchZones mZones;
    cFakeDispatchManager mManager;
    std::vector<cJXAutoRefCount<cProtectionStation>> mStations;
    cBenchProtectionSimulator* mSimulator = new cBenchProtectionSimulator();
};

void BM_UnadjustedProtectionGrid(benchmark::State& state)
{
    cProtectionBenchWorld world;
    for (auto _ : state)
    {
        world.mSimulator->UpdateUnadjustedProtectionGrid();
        benchmark::ClobberMemory();
    }
    state.counters["tracts"] = double(kCitySide / kTractSize * kCitySide / kTractSize);
}

// The least a rebuild does: every value of the same grid written once.
void BM_PlainProtectionGridFill(benchmark::State& state)
{
    cProtectionBenchWorld world;
    cIVQMSimGrid<int16>* grid = world.mSimulator->Unadjusted();
    int16** columns = grid->GetGridData();
    const int countX = grid->GetTractCountX(), countZ = grid->GetTractCountZ();
    int16 value = 0;
    for (auto _ : state)
    {
        ++value;
        for (int x = 0; x < countX; ++x)
            std::fill_n(columns[x], countZ, value);
        benchmark::ClobberMemory();
    }
}

// One day of the renewal; the counter is the longest day, which must stay
// within the clock's slice.
void BM_ProtectionDayIn5msSlice(benchmark::State& state)
{
    cProtectionBenchWorld world;
    double longest = 0.0;
    uint32 day = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        world.mSimulator->DoDailySimulation(++day);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        longest = std::max(longest, spent.count());
    }
    state.counters["tracts_per_day"] = double(world.mSimulator->mnTractsPerDay);
    state.counters["longest_day_ms"] = longest;
    state.counters["share_of_slice"] = longest / kSliceMilliseconds;
    if (longest > kSliceMilliseconds)
        state.SkipWithError("a day of the renewal overran the 5 ms slice");
}
} // namespace

QM_BENCHMARK(BM_UnadjustedProtectionGrid)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PlainProtectionGridFill)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_UnadjustedProtectionGrid", "BM_PlainProtectionGridFill");
QM_BENCHMARK(BM_ProtectionDayIn5msSlice)->Unit(benchmark::kMicrosecond);
} // namespace bench_protection
