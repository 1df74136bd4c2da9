/*
 * Times one search for the overlays in view, once through the manager's own lookup and once by
 * brute force. Both benchmarks build a fresh cOverlayBench from the same seed, so for a given
 * window side they search identical decals. Its constructor publishes the fakes through the WL
 * accessors, computes the view's window and fills the manager; the timed loops then only read.
 * Each reports how many overlays its last pass found, so the two results can be compared as well
 * as the times.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/TerrainView/cTRNOverlayManager.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <vector>

namespace bench_overlays
{
// Finding the static overlays to draw: 10,000 decals of 16 to 64 m over a
// 256 x 256 cell city, seen through a square window of the given side in
// cells, through the cell index against a scan of every overlay that tests
// its rectangle against the window's rows and columns.
namespace
{
constexpr int kCells = 256;
constexpr int kDecals = 10000;
constexpr uint32 kTexture = 0x100;

// Takes metres and uses one span for both the z extent and the two sides, which makes the window
// square and centres it on the city's diagonal.
cTRNTerrainView3D::cFrustumInfo SquareFrustum(float first, float side)
{
    cTRNTerrainView3D::cFrustumInfo frustum;
    frustum.zExtent[0] = first;
    frustum.zExtent[1] = first + side;
    const float side1[4] = {first, 0, 0, 1};
    const float side2[4] = {first + side, 0, 0, 1};
    std::copy(side1, side1 + 4, frustum.side1);
    std::copy(side2, side2 + 4, frustum.side2);
    const float plane[4] = {0, 1, 0, 1000};
    std::copy(plane, plane + 4, frustum.bottomPlane);
    return frustum;
}

// Members are built in the order declared, the city before the terrain and the view before the
// manager, and are released in reverse.
class cOverlayBench
{
public:
    explicit cOverlayBench(int side)
    {
        mTerrain->Init();
        WL::spTerrain = mTerrain;
        // The factory is a member, not a heap object, so the bench holds a reference of its own to
        // keep the count above zero while others take and drop theirs.
        mBindings.AddRef();
        mBindings.KnowByID(kTexture, 64, 64);
        WL::spTextureBindingFactory = &mBindings;
        mView->Init(mTerrain);
        // A side of 32 cells is 512 m, so the window starts at (4096 - 512) / 2 = 1792 m and ends
        // at 2304 m, which is cells 112 to 144. A side of 256 starts at 0 and covers the whole
        // city.
        const float metres = float(side) * 16.0f;
        mView->ComputeWindow(SquareFrustum((kCells * 16.0f - metres) / 2, metres), false);
        mManager->Init(mView, false, false);
        cJXRandom random;
        random.Seed(7);
        for (int i = 0; i < kDecals; ++i)
        {
            const auto at = [&] { return float(random.RandomDoubleRangeUniform(0, kCells * 16.0)); };
            mManager->AddDecal(kTexture, {at(), at()}, float(random.RandomDoubleRangeUniform(16, 64)), 0);
        }
    }
    ~cOverlayBench()
    {
        // The manager goes before the view it was initialised with. The accessors are cleared here
        // because the bindings die with this object and the global pointer would otherwise dangle.
        mManager->Shutdown();
        mView->Shutdown();
        cTRNTerrainView3D::StaticShutdown(nullptr);
        WL::spTextureBindingFactory = nullptr;
        WL::spTerrain = nullptr;
    }

    cSizedCity mCity{kCells, kCells};
    cJXAutoRefCount<cTRNTerrain> mTerrain{new cTRNTerrain};
    cFakeTextureBindingFactory mBindings;
    cJXAutoRefCount<cTRNTerrainView3D> mView{new cTRNTerrainView3D};
    cJXAutoRefCount<cTRNOverlayManager> mManager{new cTRNOverlayManager};
};

void BM_OverlayCellIndex(benchmark::State& state)
{
    cOverlayBench bench(int(state.range(0)));
    std::vector<uint32> list;
    for (auto _ : state)
    {
        bench.mManager->SDSFindOverlaysToDraw(list);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["found"] = double(list.size());
}

// Every overlay's rectangle against every row of the window it spans.
void BM_OverlayScan(benchmark::State& state)
{
    cOverlayBench bench(int(state.range(0)));
    int firstRow = 0, endRow = 0, *firstColumns = nullptr, *endColumns = nullptr;
    // Read once, since the window does not change during the run. The column arrays are indexed by
    // the city's row number, not by an offset from firstRow.
    bench.mView->GetCullingInfo(&firstRow, &endRow, &firstColumns, &endColumns);
    std::vector<uint32> list;
    for (auto _ : state)
    {
        list.clear();
        for (uint32 index = 0; index < uint32(kDecals); ++index)
        {
            const cTRNOverlayManager::cOverlay* overlay = bench.mManager->FindOverlay(index);
            if (!overlay)
                continue;
            const cJXRect& r = overlay->mRect;
            // The loop's end is exclusive and stops one short of endRow. With endRow 144, an
            // overlay from row 140 to 146 gives last = 143, so rows 140, 141 and 142 are tested.
            const int last = std::min(r.bottom, endRow - 1);
            for (int row = std::max(r.top, firstRow); row < last; ++row)
                if (r.left < endColumns[row] - 1 && r.right > firstColumns[row])
                {
                    // One matching row is enough; leaving the loop here keeps an index from being
                    // listed twice.
                    list.push_back(index);
                    break;
                }
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["found"] = double(list.size());
}
} // namespace

QM_BENCHMARK(BM_OverlayCellIndex)->Arg(32)->Arg(64)->Arg(256)->ArgName("side")->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_OverlayScan)->Arg(32)->Arg(64)->Arg(256)->ArgName("side")->Unit(benchmark::kMicrosecond);
// These names must match the registered ones, in which ArgName puts "side:" before the argument.
QM_BENCH_RATIO("BM_OverlayCellIndex/side:32", "BM_OverlayScan/side:32");
QM_BENCH_RATIO("BM_OverlayCellIndex/side:64", "BM_OverlayScan/side:64");
QM_BENCH_RATIO("BM_OverlayCellIndex/side:256", "BM_OverlayScan/side:256");
} // namespace bench_overlays
