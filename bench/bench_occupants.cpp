// The occupant manager's box, iteration and point queries over 250,000
// occupants of a 4096 m city, against a linear scan of the same occupants,
// on boxes of one 64 m cell and of 16 x 16 cells.
#include "VQM000App/cVQMOccupantManager.h"
#include "VQM000App/tests/TestOccupant.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

namespace
{
constexpr int kOccupants = 250000;
constexpr float kCitySide = 4096.0f;
constexpr float kCell = 64.0f;

// The manager and the vector hold the same objects: the queries go through the manager, the linear
// scans walk the vector. The vector's references also keep the occupants alive for as long as the
// city stands.
struct City
{
    cJXAutoRefCount<cVQMOccupantManager> manager{new cVQMOccupantManager};
    std::vector<cJXAutoRefCount<cTestOccupant>> occupants;

    City()
    {
        manager->SetCitySize(kCitySide, kCitySide);
        manager->Init();
        std::mt19937 random(7);
        // The 40 m held back is the longest side drawn below, so no occupant reaches past the
        // city's edge.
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

// Built on the first call and then shared by all the benchmarks here, so a benchmark has to leave
// the occupants as it found them. The callers fetch it before their timed loop, which keeps the
// building out of the measurement.
City& TheCity()
{
    static City city;
    return city;
}

// Query boxes of cells x cells world cells, at cell-aligned places.
struct Boxes
{
    std::vector<std::array<float, 3>> mins, maxs;

    explicit Boxes(int cells)
    {
        std::mt19937 random(11);
        // The upper bound is inclusive and leaves room for the whole box: with 16 cells the last
        // start is cell 48, and the box ends at 4095.5, still inside the city.
        std::uniform_int_distribution<int> cell(0, int(kCitySide / kCell) - cells);
        for (int i = 0; i < 256; ++i)
        {
            // The half metre on each side keeps a box off the cell borders, so it does not reach
            // into the neighbouring cells. One cell at index 3 spans 192.5 to 255.5 within 192 to
            // 256.
            const float x = kCell * float(cell(random)) + 0.5f, z = kCell * float(cell(random)) + 0.5f;
            mins.push_back({x, -1000.0f, z});
            maxs.push_back({x + kCell * float(cells) - 1.0f, 1000.0f, z + kCell * float(cells) - 1.0f});
        }
    }
};

// The comparisons are strict, so boxes that merely share a face do not overlap: an occupant ending
// at x = 192.5 is not found by a query starting there.
bool Overlaps(cIVQMOccupant* occupant, const float* min, const float* max)
{
    float low[3], high[3];
    occupant->GetBoundingBox(low, high);
    for (int axis = 0; axis < 3; ++axis)
        if (!(low[axis] < max[axis] && min[axis] < high[axis]))
            return false;
    return true;
}

// The data pointer is the caller's running total. The manager's iteration and the linear one both
// call this function, so the work per occupant is the same.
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
        found += list.size();
        // Handing the list back is part of using the query, so it is timed too.
        city.manager->ReleaseOccupantList(list);
        ++i;
    }
    // The average number of occupants per box. The passes cycle through 256 boxes, so it matches
    // the linear scan's figure closely only once both have run through enough of them.
    state.counters["found"] = double(found) / double(i);
}

void LinearBoxScan(benchmark::State& state)
{
    City& city = TheCity();
    const Boxes boxes(int(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        // Plain pointers are enough here, since the city keeps its references throughout.
        std::vector<cIVQMOccupant*> list;
        for (auto& occupant : city.occupants)
            if (Overlaps(occupant, boxes.mins[i % 256].data(), boxes.maxs[i % 256].data()))
                list.push_back(occupant);
        found += list.size();
        ++i;
    }
    state.counters["found"] = double(found) / double(i);
}

void Iteration(benchmark::State& state)
{
    City& city = TheCity();
    const Boxes boxes(int(state.range(0)));
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        // The total is not reset between passes; it is divided by the number of passes at the end.
        city.manager->IterateOccupantsByBBox(&Count, &found, boxes.mins[i % 256].data(),
                                             boxes.maxs[i % 256].data(),
                                             static_cast<cIVQMOccupantFilter*>(nullptr));
        ++i;
    }
    state.counters["found"] = double(found) / double(i);
}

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
        const auto& point = points[i++ % 256];
        if (city.manager->GetFirstOccupantByPosition(found, point[0], point[1],
                                                     static_cast<cIVQMOccupantFilter*>(nullptr)))
        {
            ++hits;
            // A found occupant comes with a reference for the caller, given back here so that
            // counts do not grow with each hit.
            found->Release();
        }
    }
    state.counters["hit"] = double(hits) / double(i);
}

void LinearPointScan(benchmark::State& state)
{
    City& city = TheCity();
    const auto points = Points();
    size_t i = 0, hits = 0;
    for (auto _ : state)
    {
        const auto& point = points[i++ % 256];
        // The scan stops at the first hit, while a miss walks all 250,000 occupants, so the time
        // depends on how many points hit.
        for (auto& occupant : city.occupants)
        {
            float low[3], high[3];
            occupant->GetBoundingBox(low, high);
            // The low edge belongs to the box and the high edge does not, so a point on the border
            // of two adjoining boxes is in one of them. Height is not tested; the point's second
            // coordinate is z.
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

BENCHMARK(BoxQuery)->Arg(1)->Arg(16);
BENCHMARK(LinearBoxScan)->Arg(1)->Arg(16);
BENCHMARK(Iteration)->Arg(1)->Arg(16);
BENCHMARK(LinearIteration)->Arg(1)->Arg(16);
BENCHMARK(PointQuery);
BENCHMARK(LinearPointScan);
