#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/tests/Budget/TaxWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

namespace bench_taxes
{
// The budget's monthly tax pass over 20,000 inhabited lots of every purpose
// and wealth, against a plain walk of the same lots through the same safe
// iterator that reads each building's value and nothing else.
namespace
{
constexpr int kLotCount = 20000;
constexpr int kCitySide = 256;

// Lots of 2 x 2 cells side by side, their purposes and wealths cycling.
class cTaxBenchWorld
{
public:
    cTaxBenchWorld()
    {
        cTaxedLots& lots = mWorld.Lots();
        for (int i = 0; i < kLotCount; ++i)
        {
            const int32 wealth = 1 + i % 3;
            cTaxedLot& lot =
                lots.Add(i % kCitySide, i / kCitySide, 1 + i % 8, 1 + (i / 8) % 3, 1000 + 10 * (i % 100));
            lot.mWealth = wealth;
        }
        mBudget->AddRef();
        mBudget->Init();
        for (int type = 0; type < cVQMBudgetSimulator::kTaxTypeCount; ++type)
            mBudget->SetTaxRate(type, 9.0f);
    }
    ~cTaxBenchWorld() { static_cast<cIVQMBudgetSimulator*>(mBudget)->Release(); }
    cTaxBenchWorld(const cTaxBenchWorld&) = delete;
    cTaxBenchWorld& operator=(const cTaxBenchWorld&) = delete;

    cTaxWorld mWorld;
    cVQMBudgetSimulator* mBudget = new cVQMBudgetSimulator();
};

void BM_TaxPass(benchmark::State& state)
{
    cTaxBenchWorld world;
    for (auto _ : state)
        benchmark::DoNotOptimize(world.mBudget->ComputeTax());
    state.SetItemsProcessed(state.iterations() * kLotCount);
}

void BM_LotWalkReadingOneProperty(benchmark::State& state)
{
    cTaxBenchWorld world;
    for (auto _ : state)
    {
        int64 total = 0;
        cVQMSafeListIterator<cIVQMLot*>* iterator = world.mWorld.Lots().GetSafeLotIterator();
        cIVQMLot* lot = nullptr;
        while (iterator->GetNext(lot))
        {
            int64 value = 0;
            cKZPropertyHelp::GetPropertyValue(lot->GetBuilding()->AsOccupant()->AsPropertyHolder(),
                                              cVQMBudgetSimulator::kPropBuildingValue, value);
            total += value;
        }
        iterator->Release();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kLotCount);
}
} // namespace

QM_BENCHMARK(BM_TaxPass)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_LotWalkReadingOneProperty)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_TaxPass", "BM_LotWalkReadingOneProperty");
} // namespace bench_taxes
