// The occupant manager's box, iteration and point queries over 250,000
// occupants of a 4096 m city, against a linear scan of the same occupants
// and against a packed R-tree of their boxes (the strong baseline), on boxes
// of one 64 m cell and of 16 x 16 cells, with references taken per occupant
// and lent without them.
#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQM000App/tests/Occupants/TestOccupant.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace bench_occupants
{
namespace
{
// The side divided by the cell size gives 64 cells along an axis, the range from which the query
// boxes draw their places.
constexpr int kOccupants = 250000;
constexpr float kCitySide = 4096.0f;
constexpr float kCell = 64.0f;

// The occupants vector holds counted references, which keeps alive the objects that the packed
// tree stores as raw pointers.
struct City
{
    cJXAutoRefCount<cVQMOccupantManager> manager{new cVQMOccupantManager};
    std::vector<cJXAutoRefCount<cTestOccupant>> occupants;

    City()
    {
        manager->SetCitySize(kCitySide, kCitySide);
        manager->Init();
        // With a fixed seed and one standard library the city comes out the same in each run, so
        // timings can be compared. Adding or moving a draw changes the occupants that follow it.
        std::mt19937 random(7);
        // Corners stay 40 short of the far edge, the largest side drawn below, so the biggest
        // building still ends inside: 4056 + 40 = 4096.
        std::uniform_real_distribution<float> place(0.0f, kCitySide - 40.0f);
        // Mostly trees and props of a few metres, some buildings of tens.
        std::uniform_real_distribution<float> small(1.0f, 8.0f), large(10.0f, 40.0f);
        occupants.reserve(kOccupants);
        for (int i = 0; i < kOccupants; ++i)
        {
            const float x = place(random), z = place(random);
            // One in ten is large, which makes 25,000 of the 250,000.
            const float side = i % 10 == 0 ? large(random) : small(random);
            occupants.emplace_back(new cTestOccupant(x, z, x + side, z + side));
            manager->InsertOccupant(occupants.back(), 0);
        }
    }
};

// Built at the first call and then shared by the benchmarks, which call it ahead of their timed
// loops so that filling the manager is not measured. Since they share it, a benchmark must leave
// the occupants as it found them.
City& TheCity()
{
    static City city;
    return city;
}

// A static R-tree packed by sort-tile-recursive over the x/z centres, 16
// entries a node, boxes stored in the nodes: what a spatial index that owns
// copies of the boxes does per query.
class cPackedRTree
{
public:
    struct Rect
    {
        float min[3], max[3];
    };
    // Nodes hold no child pointers. The children of node n are entries n * 16 to n * 16 + 15 of
    // the level below, so a level must stay in the order in which the one above it was built.
    static constexpr size_t kFanout = 16;

    // Sorts the boxes by x, cuts them into slices, sorts each slice by z, and then bounds runs of
    // 16 level by level until one bound is left. For 250,000 boxes the levels hold 15,625, 977,
    // 62, 4 and 1 bounds.
    explicit cPackedRTree(const std::vector<cJXAutoRefCount<cTestOccupant>>& occupants)
    {
        std::vector<std::pair<Rect, cIVQMOccupant*>> items;
        for (const auto& occupant : occupants)
        {
            Rect rect;
            occupant->GetBoundingBox(rect.min, rect.max);
            items.push_back({rect, occupant});
        }
        // This is twice the centre. Halving it would not change the order, which is all the sorts
        // need.
        const auto centre = [](const Rect& r, int axis) { return r.min[axis] + r.max[axis]; };
        std::sort(items.begin(), items.end(),
                  [&](const auto& a, const auto& b) { return centre(a.first, 0) < centre(b.first, 0); });
        const size_t leaves = (items.size() + kFanout - 1) / kFanout;
        // A slice is a whole number of leaves, so no leaf straddles two slices. With 15,625 leaves
        // the root is 125, and a slice takes 125 * 16 = 2,000 boxes.
        const size_t sliceItems = size_t(std::ceil(std::sqrt(double(leaves)))) * kFanout;
        for (size_t start = 0; start < items.size(); start += sliceItems)
            std::sort(items.begin() + long(start),
                      items.begin() + long(std::min(items.size(), start + sliceItems)),
                      [&](const auto& a, const auto& b) { return centre(a.first, 2) < centre(b.first, 2); });
        for (const auto& [rect, occupant] : items)
        {
            mLeafRects.push_back(rect);
            mLeafItems.push_back(occupant);
        }
        const std::vector<Rect>* below = &mLeafRects;
        // The body runs at least once, so even an empty or tiny set gets one level and Search has
        // a level to start from.
        do
        {
            std::vector<Rect> level;
            for (size_t start = 0; start < below->size(); start += kFanout)
            {
                // The bound starts from the run's first box, which spares a starting value for
                // empty bounds; the loop then widens it by the others.
                Rect bound = (*below)[start];
                for (size_t i = start + 1; i < std::min(below->size(), start + kFanout); ++i)
                    for (int axis = 0; axis < 3; ++axis)
                    {
                        bound.min[axis] = std::min(bound.min[axis], (*below)[i].min[axis]);
                        bound.max[axis] = std::max(bound.max[axis], (*below)[i].max[axis]);
                    }
                level.push_back(bound);
            }
            mLevels.push_back(std::move(level));
            // Taken again after the push, because growing mLevels can move the vectors it holds.
            // The new level is finished before the push, so the old pointer is no longer read by
            // then.
            below = &mLevels.back();
        } while (below->size() > 1);
    }

    // Calls fn(occupant) for each stored box that passes test(box, true),
    // under nodes whose bounds pass test(bound, false), until fn answers false.
    template <class tTest, class tFn> void Search(const tTest& test, const tFn& fn) const
    {
        // The top level is a single node's worth of entries, so the walk starts at node 0 there.
        Walk(int(mLevels.size()) - 1, 0, test, fn);
    }

private:
    // Level -1 stands for the stored boxes and level 0 for the bounds right above them. Entry i of
    // a level is node i of the level below: entry 3 of level 0 leads to boxes 48 to 63. The result
    // tells the caller whether to go on.
    template <class tTest, class tFn>
    bool Walk(int level, size_t node, const tTest& test, const tFn& fn) const
    {
        const std::vector<Rect>& rects = level < 0 ? mLeafRects : mLevels[size_t(level)];
        const size_t first = node * kFanout;
        // The last node of a level may be short. Node 976 over 15,625 entries starts at 15,616 and
        // has 9 of them, not 16.
        const size_t last = std::min(rects.size(), first + kFanout);
        for (size_t i = first; i < last; ++i)
        {
            if (!test(rects[i], level < 0))
                continue;
            // A false from fn is handed up through all the levels, so the whole search ends and
            // not just this node.
            if (level < 0 ? !fn(mLeafItems[i]) : !Walk(level - 1, i, test, fn))
                return false;
        }
        return true;
    }

    std::vector<Rect> mLeafRects;
    // Runs parallel to mLeafRects, index for index. The pointers are not counted, so the occupants
    // must outlive the tree.
    std::vector<cIVQMOccupant*> mLeafItems;
    std::vector<std::vector<Rect>> mLevels;
};

// Building the tree calls TheCity() first, so the city is completed earlier and, as a function
// static, destroyed later than the tree that points into it.
const cPackedRTree& TheTree()
{
    static const cPackedRTree tree(TheCity().occupants);
    return tree;
}

// Boxes overlap strictly, as the manager's queries take them; an inner
// node's bound may merely touch the query where one of its boxes overlaps.
bool Meets(const cPackedRTree::Rect& r, bool leaf, const float* min, const float* max)
{
    // A stored box that starts exactly where the query ends is refused, while an inner bound in
    // that position passes and costs no more than further tests below it.
    for (int axis = 0; axis < 3; ++axis)
        if (leaf ? !(r.min[axis] < max[axis] && min[axis] < r.max[axis])
                 : !(r.min[axis] <= max[axis] && min[axis] <= r.max[axis]))
            return false;
    return true;
}

// Query boxes of cells x cells world cells, at cell-aligned places.
struct Boxes
{
    std::vector<std::array<float, 3>> mins, maxs;

    // Draws 256 boxes from a fixed seed, so benchmarks given the same size ask the same queries.
    // The first cell runs from 0 to 63 for one cell and from 0 to 48 for sixteen, both ends
    // included, which keeps the far side within the city.
    explicit Boxes(int cells)
    {
        std::mt19937 random(11);
        std::uniform_int_distribution<int> cell(0, int(kCitySide / kCell) - cells);
        for (int i = 0; i < 256; ++i)
        {
            // The half metre here and the metre taken off below keep the box inside its cells. One
            // cell at index 2 gives 128.5 to 191.5, clear of the borders at 128 and 192.
            const float x = kCell * float(cell(random)) + 0.5f, z = kCell * float(cell(random)) + 0.5f;
            mins.push_back({x, -1000.0f, z});
            maxs.push_back({x + kCell * float(cells) - 1.0f, 1000.0f, z + kCell * float(cells) - 1.0f});
        }
    }
};

// Applies the same strict rule as a leaf in Meets, so the scans and the tree count alike. It asks
// the occupant for its box at each test, where the tree reads its own copy.
bool Overlaps(cIVQMOccupant* occupant, const float* min, const float* max)
{
    float low[3], high[3];
    occupant->GetBoundingBox(low, high);
    for (int axis = 0; axis < 3; ++axis)
        if (!(low[axis] < max[axis] && min[axis] < high[axis]))
            return false;
    return true;
}

// The data pointer must lead to a size_t. Answering true keeps the tree's search going, so that
// all matches are counted.
bool Count(cIVQMOccupant*, void* data)
{
    ++*static_cast<size_t*>(data);
    return true;
}

void BoxQuery(benchmark::State& state)
{
    City& city = TheCity();
    const Boxes boxes(int(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        ilist<cIVQMOccupant*> list;
        city.manager->GetOccupantsByBBox(list, boxes.mins[i % 256].data(), boxes.maxs[i % 256].data(),
                                         static_cast<cIVQMOccupantFilter*>(nullptr), 1u << 30);
        // The size is read before the list is handed back, since the release may empty it. Both
        // the filling and the release fall within the timed loop.
        found += list.size();
        city.manager->ReleaseOccupantList(list);
        ++i;
    }
    // An average per query. Two benchmarks of the same size may differ a little here, because
    // their iteration counts can end at different points in the round of 256 boxes.
    state.counters["found"] = double(found) / double(i);
}

// Tests all 250,000 occupants for each query and collects plain pointers, without taking
// references.
void LinearBoxScan(benchmark::State& state)
{
    City& city = TheCity();
    const Boxes boxes(int(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        std::vector<cIVQMOccupant*> list;
        for (auto& occupant : city.occupants)
            if (Overlaps(occupant, boxes.mins[i % 256].data(), boxes.maxs[i % 256].data()))
                list.push_back(occupant);
        found += list.size();
        ++i;
    }
    state.counters["found"] = double(found) / double(i);
}

// The manager reaches found through the callback's data pointer, so the count builds up over the
// whole run with no list in between.
void Iteration(benchmark::State& state)
{
    City& city = TheCity();
    const Boxes boxes(int(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        city.manager->IterateOccupantsByBBox(&Count, &found, boxes.mins[i % 256].data(),
                                             boxes.maxs[i % 256].data(),
                                             static_cast<cIVQMOccupantFilter*>(nullptr));
        ++i;
    }
    state.counters["found"] = double(found) / double(i);
}

// The form that lends each occupant to the callback without a reference.
void Lending(benchmark::State& state)
{
    City& city = TheCity();
    const Boxes boxes(int(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        // Uses the callback and boxes of Iteration, so the gap between the two timings shows what
        // the references cost.
        city.manager->LendOccupantsByBBox(&Count, &found, boxes.mins[i % 256].data(),
                                          boxes.maxs[i % 256].data(),
                                          static_cast<cIVQMOccupantFilter*>(nullptr));
        ++i;
    }
    state.counters["found"] = double(found) / double(i);
}

// The scan's counterpart to Iteration: matches go straight to Count and no list is built.
void LinearIteration(benchmark::State& state)
{
    City& city = TheCity();
    const Boxes boxes(int(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        for (auto& occupant : city.occupants)
            if (Overlaps(occupant, boxes.mins[i % 256].data(), boxes.maxs[i % 256].data()))
                Count(occupant, &found);
        ++i;
    }
    state.counters["found"] = double(found) / double(i);
}

void RTreeIteration(benchmark::State& state)
{
    // Fetched before the loop, so that sorting and packing stay out of the timing.
    const cPackedRTree& tree = TheTree();
    const Boxes boxes(int(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        const float* min = boxes.mins[i % 256].data();
        const float* max = boxes.maxs[i % 256].data();
        tree.Search([&](const cPackedRTree::Rect& r, bool leaf) { return Meets(r, leaf, min, max); },
                    [&](cIVQMOccupant* occupant) { return Count(occupant, &found); });
        ++i;
    }
    state.counters["found"] = double(found) / double(i);
}

// Places are x and z, so index 1 of a point is compared with axis 2 of a box. The fixed seed gives
// the three point benchmarks the same 256 places.
std::vector<std::array<float, 2>> Points()
{
    std::mt19937 random(13);
    std::uniform_real_distribution<float> place(0.0f, kCitySide);
    std::vector<std::array<float, 2>> points(256);
    for (auto& point : points)
        point = {place(random), place(random)};
    return points;
}

void PointQuery(benchmark::State& state)
{
    City& city = TheCity();
    const auto points = Points();
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        cIVQMOccupant* found = nullptr;
        // The index moves on here, so i equals the number of queries when the hit rate is worked
        // out.
        const auto& point = points[i++ % 256];
        if (city.manager->GetFirstOccupantByPosition(found, point[0], point[1],
                                                     static_cast<cIVQMOccupantFilter*>(nullptr)))
        {
            ++hits;
            // Gives back the reference that came with the occupant found; without this, references
            // would pile up on the shared city with each hit.
            found->Release();
        }
    }
    state.counters["hit"] = double(hits) / double(i);
}

void RTreePointQuery(benchmark::State& state)
{
    const cPackedRTree& tree = TheTree();
    const auto points = Points();
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        const auto& point = points[i++ % 256];
        // Height is ignored. A stored box takes in its low edge but not its high one: a side from
        // 10 to 14 holds a point at 10 and not one at 14. Inner bounds include both edges.
        const auto stands = [&](const cPackedRTree::Rect& r, bool leaf)
        {
            return leaf ? r.min[0] <= point[0] && point[0] < r.max[0] && r.min[2] <= point[1] &&
                              point[1] < r.max[2]
                        : r.min[0] <= point[0] && point[0] <= r.max[0] && r.min[2] <= point[1] &&
                              point[1] <= r.max[2];
        };
        tree.Search(stands,
                    [&](cIVQMOccupant*)
                    {
                        ++hits;
                        // Stops at the first match, so a query adds at most one hit. Which
                        // occupant is met first depends on the packing order, so hit rates can be
                        // compared but not the occupants found.
                        return false;
                    });
    }
    state.counters["hit"] = double(hits) / double(i);
}

// A hit ends the scan early, while a point on empty ground costs a test of all the occupants.
void LinearPointScan(benchmark::State& state)
{
    City& city = TheCity();
    const auto points = Points();
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        const auto& point = points[i++ % 256];
        for (auto& occupant : city.occupants)
        {
            float low[3], high[3];
            occupant->GetBoundingBox(low, high);
            if (low[0] <= point[0] && point[0] < high[0] && low[2] <= point[1] && point[1] < high[2])
            {
                ++hits;
                break;
            }
        }
    }
    state.counters["hit"] = double(hits) / double(i);
}
} // namespace

// The argument is the box side in cells, read through state.range(0). It also becomes the suffix
// of the benchmark's name, as in "Iteration/16".
QM_BENCHMARK(BoxQuery)->Arg(1)->Arg(16);
QM_BENCHMARK(LinearBoxScan)->Arg(1)->Arg(16);
QM_BENCHMARK(Iteration)->Arg(1)->Arg(16);
QM_BENCHMARK(Lending)->Arg(1)->Arg(16);
QM_BENCHMARK(LinearIteration)->Arg(1)->Arg(16);
QM_BENCHMARK(RTreeIteration)->Arg(1)->Arg(16);
QM_BENCHMARK(PointQuery);
QM_BENCHMARK(RTreePointQuery);
QM_BENCHMARK(LinearPointScan);
// The names must match the registered ones, suffix included, so a renamed function or changed
// argument has to be followed here.
QM_BENCH_RATIO("Iteration/1", "RTreeIteration/1");
QM_BENCH_RATIO("Iteration/16", "RTreeIteration/16");
QM_BENCH_RATIO("Lending/1", "RTreeIteration/1");
QM_BENCH_RATIO("Lending/16", "RTreeIteration/16");
QM_BENCH_RATIO("PointQuery", "RTreePointQuery");
} // namespace bench_occupants
