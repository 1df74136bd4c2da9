// One zoning preview of a residential drag over a whole 64 by 64 city with
// a road down its west edge and automatic streets, as the zone tool asks on
// every mouse move: it must fit in a frame of the drag (33 ms).
#include "VQMSim/tests/Zoning/ZoningPreviewFixture.h"

#include "bench/QMBenchmark.h"

namespace bench_zonepreview
{
namespace
{
constexpr int kPreviewCells = 64;
constexpr int kPreviewResidential = 1;

// The test world of the zoning tests, held for the benchmark's run.
class cPreviewBenchWorld : public ZoningPreviewWorld
{
public:
    cPreviewBenchWorld()
    {
        SetUp();
        for (int z = 0; z < kPreviewCells; ++z)
            Piece(0, z, kRoadFlag, 0b1010);
        mZoning.SetZone({1, 0, kPreviewCells - 1, kPreviewCells - 1}, kPreviewResidential);
        mpZones->SetOptions(false, true, false);
    }
    ~cPreviewBenchWorld() override { TearDown(); }
    cPreviewBenchWorld(const cPreviewBenchWorld&) = delete;
    cPreviewBenchWorld& operator=(const cPreviewBenchWorld&) = delete;
    void TestBody() override {}
    using ZoningWorld::Region;

    size_t Preview(const VQMCellRegion<int>& region, const VQMPoint<int>& cursor)
    {
        VQMCellRegion<int>* shown = nullptr;
        mpZones->HighlightParcels(region, kPreviewResidential, &cursor, &shown);
        delete shown;
        return mView.mMarks.size();
    }
};

void BM_PreviewOf64x64Drag(benchmark::State& state)
{
    cPreviewBenchWorld world;
    const VQMCellRegion<int> region =
        cPreviewBenchWorld::Region({1, 0, kPreviewCells - 1, kPreviewCells - 1});
    const VQMPoint<int> cursor{kPreviewCells / 2, kPreviewCells / 2};
    size_t marks = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(marks = world.Preview(region, cursor));
    state.counters["marked_cells"] = double(marks);
    state.counters["frame_ms"] = 33.0;
}
} // namespace

QM_BENCHMARK(BM_PreviewOf64x64Drag)->Unit(benchmark::kMillisecond);
} // namespace bench_zonepreview
