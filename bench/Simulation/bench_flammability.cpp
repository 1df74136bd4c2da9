#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMLib/tests/Utility/NullVQMZoneManager.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Flammability/cVQMFlammabilitySimulator.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/tests/Simulator/NullVQMPlumbingSimulator.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cmath>
#include <vector>

namespace bench_flammability
{
// One flammability day on a 256 x 256-cell city (1,638 of its 65,536
// tracts) against a bare pass over the same tracts: the raw value read, the
// published value scaled, checked for water and written, and the zone read
// for the average.
namespace
{
constexpr int kCitySide = 256;

// Blocks of 8 by 8 cells, two in three zoned.
class cBlockZones : public cUncounted<cNullVQMZoneManager>
{
public:
    ZoneType GetZoneType(int x, int z) override { return ZoneType(((x >> 3) + (z >> 3)) % 3 == 0 ? 0 : 1); }
};

// Water along every fourth row of blocks.
class cRowWater : public cUncounted<cNullVQMPlumbingSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool IsCellWatered(int, int z) override { return (z >> 3) % 4 != 0; }
};

// The simulator over grids of the grid class itself, sized to the city.
class cBenchFlammabilitySimulator : public cVQMFlammabilitySimulator
{
public:
    cBenchFlammabilitySimulator()
    {
        for (tGrid* grid : {&mpFlammabilityGrid, &mpRawFlammabilityGrid})
        {
            auto* made = new cVQMSimGrid<uint8>(kVQMSimGridClassID<uint8>, 1);
            made->Init();
            made->SetTractSize(1);
            *grid = made;
        }
    }
    cIVQMSimGrid<uint8>* RawGrid() { return mpRawFlammabilityGrid; }
    int32 TractsPerDay() const { return mnTractsPerDay; }
};

// The city with ground of mixed flammability, its zones and its water.
class cFlammabilityWorld
{
public:
    cFlammabilityWorld()
    {
        WL::spZoneManager = &mZones;
        WL::spPlumbingSim = &mWater;
        WL::spOccupantManager = nullptr;
        WL::spLotManager = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spWeatherSim = nullptr;
        WL::spHistoryWarehouse = nullptr;
        WL::spTutorialSystem = nullptr;
        WL::spDisasterLayer = nullptr;
        WL::spMS2 = nullptr;
        mSimulator->AddRef();
        mSimulator->Init();
        cIVQMSimGrid<uint8>* raw = mSimulator->RawGrid();
        for (int x = 0; x < kCitySide; ++x)
            for (int z = 0; z < kCitySide; ++z)
                raw->SetTractValue(x, z, uint8((x * 7 + z * 13) % 5 == 0 ? 0 : (x * 31 + z * 17) % 230));
        // The season message sets the factor: 1 without ordinances.
        cJXAutoRefCount<cJXMessage2Standard> season(new cJXMessage2Standard());
        season->SetType(cVQMFlammabilitySimulator::kMsgSeasonChanged);
        mSimulator->DoMessage(season);
    }
    ~cFlammabilityWorld()
    {
        mSimulator->Release();
        WL::spPlumbingSim = nullptr;
        WL::spZoneManager = nullptr;
    }
    cFlammabilityWorld(const cFlammabilityWorld&) = delete;
    cFlammabilityWorld& operator=(const cFlammabilityWorld&) = delete;

    cBenchFlammabilitySimulator& Simulator() { return *mSimulator; }

private:
    cSizedCity mCity{kCitySide, kCitySide};
    cBlockZones mZones;
    cRowWater mWater;
    cBenchFlammabilitySimulator* mSimulator = new cBenchFlammabilitySimulator();
};

void BM_FlammabilityDay(benchmark::State& state)
{
    cFlammabilityWorld world;
    cBenchFlammabilitySimulator& simulator = world.Simulator();
    cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
    day->SetType(cVQMSimulator::kMsgNewDay);
    for (auto _ : state)
    {
        simulator.DoMessage(day);
        benchmark::ClobberMemory();
    }
    state.counters["tracts"] = double(simulator.TractsPerDay());
}

// The least a day does: the same number of tracts in the same kind of random
// order, each raw value scaled and, unwatered, scaled again, written, and
// its zone read.
void BM_BareFlammabilityPass(benchmark::State& state)
{
    cFlammabilityWorld world;
    cBenchFlammabilitySimulator& simulator = world.Simulator();
    cIVQMSimGrid<uint8>* raw = simulator.RawGrid();
    cIVQMSimGrid<uint8>* published = simulator.GetFlammabilityGrid();
    cIVQMPlumbingSimulator* water = WL::spPlumbingSim;
    cIVQMZoneManager* zones = WL::spZoneManager;
    RandomIterator tracts(cJXRect{0, 0, kCitySide - 1, kCitySide - 1}, true);
    tracts.Reset(true);
    const int32 perDay = simulator.TractsPerDay();
    for (auto _ : state)
    {
        int32 sum = 0;
        for (int32 step = 0; step < perDay; ++step)
        {
            int32 x = 0, z = 0;
            if (!tracts.Next(x, z))
            {
                tracts.Reset(true);
                tracts.Next(x, z);
            }
            float value = float(raw->GetTractValue(x, z));
            if (!water->IsCellWatered(x, z))
                value = std::nearbyint(value * 1.1f);
            const auto v = uint8(std::fmin(value, 255.0f));
            published->SetTractValue(x, z, v);
            sum += zones->GetZoneType(x, z) != 0 ? v : 0;
        }
        benchmark::DoNotOptimize(sum);
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_FlammabilityDay)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_BareFlammabilityPass)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_FlammabilityDay", "BM_BareFlammabilityPass");
} // namespace bench_flammability
