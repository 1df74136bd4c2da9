// One full sampling pass of the ambience manager over a 64 x 64-cell city
// (1,024 blocks) with ten ambience layers of five filters each (a state and
// four cell tests, none shared between layers), against a bare loop that
// asks the same filters about the same cells as the layers' lists do. The "ticks" counter is how
// many ticks of the 999-microsecond budget the pass spreads over.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMAudio/Ambience/cIVQMAmbienceCellFilter.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayer.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceSampler.h"
#include "VQMAudio/tests/Ambience/cFakeAmbienceContext.h"
#include "VQMAudio/tests/Ambience/cFakeAmbienceFilters.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <chrono>
#include <cmath>
#include <vector>

namespace bench_ambience
{
namespace
{
constexpr int32 kCells = 64;
constexpr int kLayers = 10;
constexpr int kCellFiltersPerLayer = 4;
constexpr uint32 kStateFilter = 0x100;
constexpr double kBudgetMicroseconds = 999.0;

// A cell test of some substance: a few land-value-like look-ups.
bool CellHolds(uint32 seed, int x, int z)
{
    const uint32 mixed = (uint32(x) * 73856093u) ^ (uint32(z) * 19349663u) ^ seed;
    return (mixed % 7) > 2;
}

uint32 CellFilterID(int layer, int filter)
{
    return 0x1000 + uint32(layer * kCellFiltersPerLayer + filter);
}

class cAmbienceCity
{
public:
    cAmbienceCity()
    {
        bool& always = mbAlways;
        mContext.mFilters[kStateFilter] = [&always]
        { return cJXAutoRefCount<cIVQMAmbienceFilter>(new cFakeStateFilter(always)); };
        for (int layer = 0; layer < kLayers; ++layer)
            for (int filter = 0; filter < kCellFiltersPerLayer; ++filter)
            {
                const uint32 id = CellFilterID(layer, filter);
                mContext.mFilters[id] = [id]
                {
                    return cJXAutoRefCount<cIVQMAmbienceFilter>(
                        new cFakeCellFilter([id](int x, int z) { return CellHolds(id, x, z); }));
                };
            }
        for (int layer = 0; layer < kLayers; ++layer)
            AddLayer(layer);
        mSampler.SetAttention({0, 0, kCells * 16.0f, kCells * 16.0f}, {0, 0, kCells - 1, kCells - 1});
        mSampler.SetListener({512, 0, 512}, {512, 300, 512});
        mSampler.Restart();
    }
    ~cAmbienceCity() { mSampler.RemoveAllLayers(); }

    // One whole pass: the clock stands still, so no tick runs out.
    void Pass() { mSampler.Tick(20, nullptr); }

    // The same filters asked about every cell in turn, each layer's in the
    // order its lists ask them and stopping where they stop: the first two
    // and the fourth must hold, the third must not.
    int BareLoop()
    {
        int held = 0;
        for (int32 z = 0; z < kCells; ++z)
            for (int32 x = 0; x < kCells; ++x)
                for (int layer = 0; layer < kLayers; ++layer)
                {
                    cIVQMAmbienceCellFilter* const* cells =
                        &mCellFilters[size_t(layer * kCellFiltersPerLayer)];
                    held += mbAlways && cells[0]->IsTrueCell(x, z) && cells[1]->IsTrueCell(x, z) &&
                            cells[3]->IsTrueCell(x, z) && !cells[2]->IsTrueCell(x, z);
                }
        return held;
    }

private:
    void AddLayer(int layer)
    {
        const uint32 id = 0x5000 + uint32(layer);
        cJXAutoRefCount<cKZPropertyHolder> exemplar(new cKZPropertyHolder);
        cKZPropertyHelp::SetPropertyValue(exemplar, cVQMAudioAmbienceLayerTuning::kPropFilterLists[0],
                                          std::vector<uint32>{kStateFilter, CellFilterID(layer, 0),
                                                              CellFilterID(layer, 1),
                                                              CellFilterID(layer, 3)});
        cKZPropertyHelp::SetPropertyValue(exemplar, cVQMAudioAmbienceLayerTuning::kPropFilterLists[1],
                                          std::vector<uint32>{CellFilterID(layer, 2)});
        mExemplars.push_back(exemplar);
        mContext.mExemplars[id] = exemplar;
        cJXAutoRefCount<cVQMAudioAmbienceLayer> made(new cVQMAudioAmbienceLayer(id, mContext));
        made->Init();
        mSampler.AddLayer(made);
        for (int filter = 0; filter < kCellFiltersPerLayer; ++filter)
        {
            cJXAutoRefCount<cIVQMAmbienceFilter> one = mContext.CreateFilter(CellFilterID(layer, filter));
            cJXAutoRefCount<cIVQMAmbienceCellFilter> cell;
            one->QueryInterface(cIVQMAmbienceCellFilter::kIID, cell.AsPPVoidParam());
            mBareFilters.push_back(cell);
            mCellFilters.push_back(cell);
        }
    }

    bool mbAlways = true;
    cFakeAmbienceContext mContext;
    cVQMAudioAmbienceSampler mSampler{[] { return uint64(0); }};
    std::vector<cJXAutoRefCount<cKZPropertyHolder>> mExemplars;
    std::vector<cJXAutoRefCount<cIVQMAmbienceCellFilter>> mBareFilters;
    std::vector<cIVQMAmbienceCellFilter*> mCellFilters;
};

void BM_AmbiencePass(benchmark::State& state)
{
    cAmbienceCity city;
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        city.Pass();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double passMicroseconds = seconds * 1e6 / double(state.iterations());
    state.counters["ticks"] = std::ceil(passMicroseconds / kBudgetMicroseconds);
    state.SetItemsProcessed(state.iterations() * kCells * kCells);
}
QM_BENCHMARK(BM_AmbiencePass)->Unit(benchmark::kMicrosecond);

void BM_AmbienceBareFilterLoop(benchmark::State& state)
{
    cAmbienceCity city;
    for (auto _ : state)
        benchmark::DoNotOptimize(city.BareLoop());
    state.SetItemsProcessed(state.iterations() * kCells * kCells);
}
QM_BENCHMARK(BM_AmbienceBareFilterLoop)->Unit(benchmark::kMicrosecond);

QM_BENCH_RATIO("BM_AmbiencePass", "BM_AmbienceBareFilterLoop");
} // namespace
} // namespace bench_ambience
