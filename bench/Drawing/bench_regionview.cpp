#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQM000App/City/cIVQMRegion.h"
#include "VQM000App/Region/cIVQMTiledScrollingCanvasSource.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/Region/cVQMTiledScrollingCanvas.h"
#include "VQM000App/Region/cVQMWinRegionView.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"

#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace bench_regionview
{
// The region view's tiles: composing the pictures of the cities a tile
// holds, against copying a tile's bytes; and a 1024 x 768 view over a region
// of 8 x 8 small cities repainted whole, from its cache and after a scroll of
// one tile. The tiles are drawn into their buffers only: putting them on the
// screen costs the same in each case.
namespace
{
constexpr int32 kTile = 256;
constexpr uint32 kPictureWidth = 130;
constexpr uint32 kPictureHeight = 80;
constexpr int32 kRegionSide = 8;

// A small city's picture as a save draws it: the town's diamond in colours
// over a transparent ground, and its mask (shape, highlight and grid).
cJXAutoRefCount<cIHBBuffer> Picture(bool mask)
{
    cJXAutoRefCount<cIHBBuffer> image = VQMMakeARGBImage(kPictureWidth, kPictureHeight);
    const int32 middleX = int32(kPictureWidth) / 2, middleY = int32(kPictureHeight) / 2;
    for (uint32 y = 0; y < kPictureHeight; ++y)
        for (uint32 x = 0; x < kPictureWidth; ++x)
        {
            const int32 reach = std::abs(int32(x) - middleX) + 2 * std::abs(int32(y) - middleY);
            const bool inside = reach < middleX, edge = reach >= middleX - 4;
            const uint32 colour = 0xFF000000 | ((x * 2654435761u + y * 40503u) & 0xFFFFFF);
            image->SetPixel(x, y, !inside ? 0 : mask ? (edge ? 0xFFFFFFFF : 0xFF0000FF) : colour);
        }
    return image;
}

// The records of a region of side x side small cities, prepared as the
// region screen prepares them.
std::vector<std::unique_ptr<cVQMRegionViewCity>> Region(int32 side)
{
    const cJXAutoRefCount<cIHBBuffer> image = Picture(false), mask = Picture(true);
    std::vector<cIVQMRegion::cLocation> locations;
    for (int32 z = 0; z < side; ++z)
        for (int32 x = 0; x < side; ++x)
            locations.push_back({x, z, 0});
    std::vector<std::unique_ptr<cVQMRegionViewCity>> records;
    for (const cIVQMRegion::cLocation& location : locations)
    {
        auto record = std::make_unique<cVQMRegionViewCity>();
        record->SetLocation(location);
        record->SetCitySnapshotsToDefault(image, mask);
        record->RecalculateImagesFromCitySnapshots();
        records.push_back(std::move(record));
    }
    return records;
}

// The region view of the records, on a region without regional cities.
cJXAutoRefCount<cVQMWinRegionView> View(const std::vector<std::unique_ptr<cVQMRegionViewCity>>& records)
{
    cJXAutoRefCount<cVQMWinRegionView> view(new cVQMWinRegionView);
    for (const auto& record : records)
        view->AddCity(record.get());
    return view;
}

// The top-left of the region picture's bounding box.
void TopLeft(const std::vector<std::unique_ptr<cVQMRegionViewCity>>& records, int32& left, int32& top)
{
    left = top = INT_MAX;
    for (const auto& record : records)
    {
        cJXRect rect;
        cVQMWinRegionView::GetRegionPlayfieldRect(*record, rect);
        left = std::min(left, rect.left);
        top = std::min(top, rect.top);
    }
}

void BM_ComposeThreeCitiesIntoATile(benchmark::State& state)
{
    const bool recompose = state.range(0) != 0;
    auto records = Region(1);
    for (const cIVQMRegion::cLocation& location :
         {cIVQMRegion::cLocation{1, 0, 0}, cIVQMRegion::cLocation{0, 1, 0}})
    {
        records.push_back(std::make_unique<cVQMRegionViewCity>());
        records.back()->SetLocation(location);
        records.back()->SetCitySnapshotsToDefault(Picture(false), Picture(true));
        records.back()->RecalculateImagesFromCitySnapshots();
    }
    cJXAutoRefCount<cVQMWinRegionView> view = View(records);
    int32 left = 0, top = 0;
    TopLeft(records, left, top);
    cJXAutoRefCount<cIHBBuffer> tile = VQMMakeARGBImage(kTile, kTile);
    for (auto _ : state)
    {
        if (recompose)
            view->InvalidateAllRegions();
        view->RenderTile(tile, left, top);
        benchmark::DoNotOptimize(tile->GetPixel(0, 0));
    }
    view->ClearCities();
}

void BM_CopyATilesBytes(benchmark::State& state)
{
    std::vector<uint32> from(size_t(kTile) * kTile, 0x12345678), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// Hands the canvas's tiles to the view to draw, and counts them.
class cViewTiles : public cIVQMTiledScrollingCanvasSource
{
public:
    explicit cViewTiles(cVQMWinRegionView* view) : mpView(view) {}
    void RenderTile(cIHBBuffer* tile, int32 x, int32 y) override
    {
        ++mDrawn;
        mpView->RenderTile(tile, x, y);
    }

    int64 mDrawn = 0;

private:
    cVQMWinRegionView* mpView;
};

enum eRepaint : int64
{
    kWhole = 0,
    kCached = 1,
    kScrolledOneTile = 2
};

void BM_RepaintTheRegion(benchmark::State& state)
{
    const auto records = Region(kRegionSide);
    cJXAutoRefCount<cVQMWinRegionView> view = View(records);
    cViewTiles tiles(view);
    cJXAutoRefCount<cVQMTiledScrollingCanvas> canvas(new cVQMTiledScrollingCanvas);
    if (!canvas->Init(1024, 768, kTile, kTile, &tiles))
    {
        state.SkipWithError("no tiles");
        return;
    }
    int32 left = 0, top = 0;
    TopLeft(records, left, top);
    canvas->ScrollTo(left, top);
    canvas->Render(nullptr, 0, 0);
    tiles.mDrawn = 0;
    int32 step = kTile;
    for (auto _ : state)
    {
        switch (eRepaint(state.range(0)))
        {
        case kWhole:
            canvas->InvalidateAll();
            break;
        case kCached:
            break;
        case kScrolledOneTile:
            canvas->ScrollTo(left += step, top);
            step = -step;
            break;
        }
        canvas->Render(nullptr, 0, 0);
    }
    // A scroll of one tile draws one column of the grid's tiles.
    state.counters["tiles_drawn"] =
        benchmark::Counter(double(tiles.mDrawn), benchmark::Counter::kAvgIterations);
    state.counters["tiles_in_view"] = double(canvas->GetColumns() * canvas->GetRows());
    canvas->Shutdown();
    view->ClearCities();
}
} // namespace

QM_BENCHMARK(BM_ComposeThreeCitiesIntoATile)
    ->ArgName("recompose")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_CopyATilesBytes)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_ComposeThreeCitiesIntoATile/recompose:0", "BM_CopyATilesBytes");
QM_BENCH_RATIO("BM_ComposeThreeCitiesIntoATile/recompose:1", "BM_CopyATilesBytes");
QM_BENCHMARK(BM_RepaintTheRegion)
    ->ArgName("kind")
    ->Arg(kWhole)
    ->Arg(kCached)
    ->Arg(kScrolledOneTile)
    ->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_RepaintTheRegion/kind:0", "BM_RepaintTheRegion/kind:1");
QM_BENCH_RATIO("BM_RepaintTheRegion/kind:2", "BM_RepaintTheRegion/kind:0");
} // namespace bench_regionview
