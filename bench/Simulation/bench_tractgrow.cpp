// The tract developer's Grow on a tract of four 2 by 2 lots with fifty lot
// configurations to choose from, timed against the 3 ms slice of the daily
// growth pass that calls it.
#include "VQM000App/City/cVQMSimGrid.h"
#include "VQMSim/tests/Growth/TractWorld.h"

#include "bench/QMBenchmark.h"

#include <list>

namespace bench_tractgrow
{
namespace
{
constexpr int kBenchConfigurations = 50;
constexpr uint32 kBenchFamily = 100;
constexpr int kBenchTractSize = 4;

// A developer whose desirability map has tracts of four by four cells.
class cBenchTractDeveloper : public cTractTestDeveloper
{
public:
    cBenchTractDeveloper()
    {
        mDesirability.Init();
        mDesirability.SetTractSize(kBenchTractSize);
    }
    cIVQMSimGrid<int16>* GetDesirabilityMap() override { return &mDesirability; }
    cVQMSimGrid<int16> mDesirability{kVQMSimGridClassID<int16>, 1};
};

void BM_GrowOnATractOfFourLots(benchmark::State& state)
{
    cTractTestCity city;
    cBenchTractDeveloper developer;
    developer.SetDemand(10.0f);
    for (int x = 1; x < kBenchTractSize; x += 2)
        for (int z = 0; z < kBenchTractSize; z += 2)
            city.AddLot(x, z, 2, 2);
    for (int i = 1; i <= kBenchConfigurations; ++i)
        city.AddConfiguration(uint32(i), 2, 2, kBenchFamily)->mMaxCapacity = uint16(10 + i);
    for (uint32 type = 500; type < 505; ++type)
        city.mBuildings.AddBuilding(type, 1, 1, uint16(8 + type % 5), kBenchFamily);
    int64 built = 0;
    for (auto _ : state)
    {
        std::list<cIVQMTractDeveloper::Outcome> outcomes;
        bool changeable = false;
        built += city.mTract.Grow({&developer, 0, 0, 3}, outcomes, changeable);
        state.PauseTiming();
        city.mBuildings.mFree = 1000;
        city.mBuildings.mClaimed.clear();
        city.mLotDeveloper.mStarted.clear();
        state.ResumeTiming();
    }
    if (built == 0)
        state.SkipWithError("nothing was built");
    state.counters["slice_ms"] = 3.0;
}
QM_BENCHMARK(BM_GrowOnATractOfFourLots)->Unit(benchmark::kMicrosecond);
} // namespace
} // namespace bench_tractgrow
