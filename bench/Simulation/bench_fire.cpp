// One fire update over 500 burning buildings of a 64 by 64 cell city, each
// spreading at every update into its neighbours, which burn already, against
// the occupant queries of those spreads alone on the same occupant manager:
// what a fire update adds to the cell queries it cannot do without.
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMDisasters/tests/FireDisasterWorld.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilter.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <deque>
#include <vector>

namespace bench_fire
{
namespace
{
constexpr int32 kCitySide = 64;
constexpr int kBlockX = 25;
constexpr int kBlockZ = 20;
constexpr int kFirstCell = 10;

// The block of burning buildings in a real occupant manager, every fire
// spreading at every update, in a tutorial city so that none burns down.
class cBurningBlock
{
public:
    cBurningBlock() : mWorld(kCitySide)
    {
        mOccupants->SetCitySize(float(kCitySide) * 16.0f, float(kCitySide) * 16.0f);
        mOccupants->Init();
        WL::spOccupantManager = mOccupants;
        mWorld.mTutorial.mbTutorial = true;
        cKZPropertyHolder tuning;
        tuning.AddRef();
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMFireTuning::kPropSpreadOdds,
                                          std::vector<uint32>(5, 1));
        mWorld.mInstance->Tuning().Read(&tuning);
        mWorld.mInstance->Tuning().mIgnitionCurve.SetResponseCurveData({{0.0f, 100.0f}, {255.0f, 100.0f}});
        for (int z = 0; z < kBlockZ; ++z)
            for (int x = 0; x < kBlockX; ++x)
            {
                cBurnable& building =
                    mBuildings.emplace_back(cIVQMOccupant::kTypeBuilding, kFirstCell + x, kFirstCell + z);
                mOccupants->InsertOccupant(&building, 0);
                mWorld.mInstance->Ignite(&building, true, 1, false);
            }
    }
    ~cBurningBlock()
    {
        mWorld.mInstance->Shutdown();
        mOccupants->Shutdown();
    }
    // Every fire a little below the top stage, where it spreads.
    void Rekindle()
    {
        for (const auto& fire : mWorld.mInstance->GetFires())
            fire->SetCounter(10);
    }

    std::deque<cBurnable> mBuildings;
    cFireDisasterWorld mWorld;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
};

void BM_UpdateAllFires(benchmark::State& state)
{
    cBurningBlock block;
    for (auto _ : state)
    {
        state.PauseTiming();
        block.Rekindle();
        state.ResumeTiming();
        block.mWorld.FireUpdate();
    }
    state.counters["fires"] = double(block.mWorld.mInstance->GetFireCount());
}

// The cell query of each spread: one cell beside each burning building,
// through the burnable types' filter.
void BM_SpreadQueriesAlone(benchmark::State& state)
{
    cBurningBlock block;
    cJXAutoRefCount<cVQMOccupantTypesFilter> filter(new cVQMOccupantTypesFilter(
        {cIVQMOccupant::kTypeBuilding, cIVQMOccupant::kTypeFlora, cIVQMOccupant::kTypeProp}));
    for (auto _ : state)
        for (int z = 0; z < kBlockZ; ++z)
            for (int x = 0; x < kBlockX; ++x)
            {
                const int cell[2] = {kFirstCell + x + 1, kFirstCell + z};
                ilist<cIVQMOccupant*> found;
                block.mOccupants->GetOccupantsByStandardCityCells(found, cell, cell, filter, 0xFFFFFFFF);
                benchmark::DoNotOptimize(found.size());
                block.mOccupants->ReleaseOccupantList(found);
            }
}
} // namespace

QM_BENCHMARK(BM_UpdateAllFires);
QM_BENCHMARK(BM_SpreadQueriesAlone);
QM_BENCH_RATIO("BM_UpdateAllFires", "BM_SpreadQueriesAlone");
} // namespace bench_fire
