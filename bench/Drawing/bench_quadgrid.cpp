// The renderer's spatial index with 50,000 drawables over a 256 x 256
// quadrant area: inserting them all, moving them all a little, and the
// per-frame walk of the quadrants under a visible rectangle, each against
// a flat list of the same rectangles doing the same job.
#include "VQMLib/Utility/VQMGridElement.h"
#include "VQMLib/Utility/VQMQuadGrid.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace bench_quadgrid
{
namespace
{
constexpr int kElements = 50000;
constexpr float kArea = 8192.0f;
constexpr float kQuadrant = 32.0f;
// About what a full-screen view shows of the city at a middle zoom.
constexpr float kVisibleWidth = 1024.0f;
constexpr float kVisibleHeight = 768.0f;
constexpr int kViewPositions = 16;

// Mostly props and small buildings, with one in twenty large.
std::vector<VQMRect<float>> Rectangles()
{
    std::mt19937 random(50000);
    std::uniform_real_distribution<float> place(0.0f, kArea - 300.0f);
    std::uniform_real_distribution<float> small(8.0f, 48.0f);
    std::uniform_real_distribution<float> large(64.0f, 256.0f);
    std::vector<VQMRect<float>> rects(kElements);
    for (int i = 0; i < kElements; ++i)
    {
        const float x = place(random), z = place(random);
        const bool big = i % 20 == 0;
        rects[i] = {x, z, x + (big ? large(random) : small(random)),
                    z + (big ? large(random) : small(random))};
    }
    return rects;
}

VQMRect<float> Shifted(const VQMRect<float>& r, float by)
{
    return {r.x1 + by, r.z1 + by, r.x2 + by, r.z2 + by};
}

// A visible rectangle that wanders over the city from frame to frame.
VQMRect<float> View(int64_t frame)
{
    const float step = (kArea - kVisibleWidth) / kViewPositions;
    const float x = float(frame % kViewPositions) * step;
    const float z = float((frame * 7) % kViewPositions) * step * 0.9f;
    return {x, z, x + kVisibleWidth, z + kVisibleHeight};
}

bool Overlaps(const VQMRect<float>& a, const VQMRect<float>& b)
{
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.z1 <= b.z2 && b.z1 <= a.z2;
}

struct FlatEntry
{
    VQMGridElement* element;
    VQMRect<float> rect;
};

// Elements and a grid holding them, the elements also held here.
class cPopulatedGrid
{
public:
    cPopulatedGrid() : rects(Rectangles())
    {
        for (const VQMRect<float>& rect : rects)
        {
            elements.push_back(std::make_unique<VQMGridElement>());
            grid.SetGridRectForElement(rect, elements.back().get());
        }
    }
    void AddAll()
    {
        for (auto& element : elements)
            grid.AddElement(element.get(), 1);
    }
    ~cPopulatedGrid() { grid.RemoveAllElements(); }
    // The same elements and rectangles as a flat list, into flat's storage.
    void FillFlatList(std::vector<FlatEntry>& flat) const
    {
        flat.clear();
        for (size_t i = 0; i < elements.size(); ++i)
            flat.push_back({elements[i].get(), rects[i]});
    }

    std::vector<VQMRect<float>> rects;
    std::vector<std::unique_ptr<VQMGridElement>> elements;
    VQMQuadGrid grid{kArea, kQuadrant};
};

// Into a new grid, as at a city's loading or a rebuild after a rotation.
void BM_QuadGridInsert(benchmark::State& state)
{
    cPopulatedGrid populated;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto grid = std::make_unique<VQMQuadGrid>(kArea, kQuadrant);
        state.ResumeTiming();
        for (size_t i = 0; i < populated.elements.size(); ++i)
        {
            grid->SetGridRectForElement(populated.rects[i], populated.elements[i].get());
            grid->AddElement(populated.elements[i].get(), 1);
        }
        benchmark::DoNotOptimize(grid->GetElementCount());
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_FlatListInsert(benchmark::State& state)
{
    cPopulatedGrid populated;
    std::vector<FlatEntry> flat;
    flat.reserve(kElements);
    for (auto _ : state)
    {
        populated.FillFlatList(flat);
        benchmark::DoNotOptimize(flat.data());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

// Every element's rectangle a few units along, then back on the next call:
// most stay in their quadrants, some cross into the next.
template <class Place> void ShiftAll(const cPopulatedGrid& populated, float& by, Place&& place)
{
    for (size_t i = 0; i < populated.rects.size(); ++i)
        place(i, Shifted(populated.rects[i], by));
    by = 6.0f - by;
}

void BM_QuadGridMove(benchmark::State& state)
{
    cPopulatedGrid populated;
    populated.AddAll();
    float by = 6.0f;
    for (auto _ : state)
    {
        ShiftAll(populated, by,
                 [&](size_t i, const VQMRect<float>& rect)
                 { populated.grid.MoveElement(populated.elements[i].get(), rect, 1); });
        benchmark::DoNotOptimize(populated.grid.GetElementCount());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_FlatListMove(benchmark::State& state)
{
    cPopulatedGrid populated;
    std::vector<FlatEntry> flat;
    populated.FillFlatList(flat);
    float by = 6.0f;
    for (auto _ : state)
    {
        ShiftAll(populated, by, [&](size_t i, const VQMRect<float>& rect) { flat[i].rect = rect; });
        benchmark::DoNotOptimize(flat.data());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

// The dynamic pass's walk: every element under the view once, in the first
// quadrant of the view that it covers.
void BM_QuadGridVisibleWalk(benchmark::State& state)
{
    cPopulatedGrid populated;
    populated.AddAll();
    int64_t frame = 0;
    for (auto _ : state)
    {
        int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
        populated.grid.GetQuadrantsOfScreenRect(View(frame++), x1, z1, x2, z2);
        int visible = 0;
        for (int x = x1; x <= x2; ++x)
            for (int z = z1; z <= z2; ++z)
                for (const VQMGridElement* element : populated.grid.GetQuadrant(x, z).Elements())
                {
                    const VQMRect<int>& r = element->GetGridRect();
                    visible += std::max(x1, r.x1) == x && std::max(z1, r.z1) == z;
                }
        benchmark::DoNotOptimize(visible);
    }
}

void BM_FlatListVisibleScan(benchmark::State& state)
{
    cPopulatedGrid populated;
    std::vector<FlatEntry> flat;
    populated.FillFlatList(flat);
    int64_t frame = 0;
    for (auto _ : state)
    {
        const VQMRect<float> view = View(frame++);
        int visible = 0;
        for (const FlatEntry& entry : flat)
            visible += Overlaps(entry.rect, view);
        benchmark::DoNotOptimize(visible);
    }
}
} // namespace

QM_BENCHMARK(BM_QuadGridInsert)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_FlatListInsert)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_QuadGridMove)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_FlatListMove)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_QuadGridVisibleWalk)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_FlatListVisibleScan)->Unit(benchmark::kMicrosecond);

QM_BENCH_RATIO("BM_QuadGridInsert", "BM_FlatListInsert");
QM_BENCH_RATIO("BM_QuadGridMove", "BM_FlatListMove");
QM_BENCH_RATIO("BM_QuadGridVisibleWalk", "BM_FlatListVisibleScan");
} // namespace bench_quadgrid
