/*
 * Times two searches over identical street worlds and pairs them up as ratios. Each benchmark
 * builds its own cBenchStreets before the timed loop, then runs either the simulator's path finder
 * or PlainAStar on it for every iteration. The world's constructor writes the step cost into
 * static tables of the simulator, so the latest world built sets the speed for all of them. Both
 * benchmarks report the length of their last search, which lets the two results be compared.
 */
#include "VQM000App/tests/City/TrafficMapsWorld.h"
#include "VQMSim/Traffic/VQMRouteEdges.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstdlib>
#include <functional>
#include <queue>
#include <vector>

// One trip search corner to corner across a 256 x 256 street grid: the path
// finder's FindPath against a plain A* with std::priority_queue over the
// same cells, costs and estimate. The argument is the street's minutes per
// cell in thousandths: 24 is a 40 km/h street of 16 m cells, where the
// estimate (in cells) leads the search almost straight; 1000 makes steps
// cost as much as the estimate, so that both searches spread.
namespace
{
constexpr int kCells = 256;
constexpr uint8 kStreet = 3;
constexpr uint8 kCar = cIVQMTrafficSimulator::kTravelTypeCar;
constexpr uint16 kAllPaths = 0xFFFF;

struct cBenchStreets
{
    explicit cBenchStreets(int64_t thousandthsPerCell) : world(kCells, kCells), sim(*world.mpSim)
    {
        minutesPerCell = float(thousandthsPerCell) / 1000.0f;
        // The table is one flat array with a row of kNetworkTypes entries per travel type, so this
        // sets only the car's entry for this network type.
        cVQMTrafficSimulator::mfInverseMaximumSpeed[kCar * cVQMTrafficSimulator::kNetworkTypes + kStreet] =
            minutesPerCell;
        cVQMTrafficSimulator::mbTravelTypeAffectedByTraffic[kCar] = false;
        weight = sim.mTuning.mfHeuristicWeight;
        for (int x = 0; x < kCells; ++x)
            for (int z = 0; z < kCells; ++z)
            {
                world.Network(1, x, z, kStreet, 400.0f, 4);
                // The index packs x into the high byte and z into the low byte, so cell (1, 2) is
                // record 258. This holds only while kCells is at most 256.
                cVQMTrafficSimulator::PathNodeInfo& record = sim.mpPathNodeInfo[(x << 8) | z];
                record.mConnections[kCar] = kAllPaths;
                std::fill(std::begin(record.mTurnMasks), std::end(record.mTurnMasks), 0xFFFF);
            }
        cIVQMPathFinder* made = nullptr;
        sim.CreatePathFinder(&made);
        finder = static_cast<cVQMPathFinder*>(made);
        // The finder member has taken its own hold by now, so the reference handed out by
        // CreatePathFinder can be given back.
        made->Release();
        finder->ClearAllTravelTypeFlags();
        finder->SetTravelTypeFlag(1u << kCar, true);
        finder->SetTripDestinationFilter(cIVQMPathFinder::kDestinationRect);
        finder->SetStartRect({0, 0, 0, 0});
        finder->SetEndRect({kCells - 1, kCells - 1, kCells - 1, kCells - 1});
    }

    // Must stay ahead of sim, which is bound to world.mpSim, and of finder: members are built in
    // this order and destroyed in reverse, so the finder lets go before the world does.
    cTrafficMapsWorld world;
    cTrafficMapsSimulator& sim;
    cJXAutoRefCount<cVQMPathFinder> finder;
    float minutesPerCell = 1.0f;
    float weight = 1.0f;
};

void BM_FindPathAcrossStreets(benchmark::State& state)
{
    cBenchStreets streets(state.range(0));
    size_t nodes = 0;
    for (auto _ : state)
    {
        streets.finder->SetMaxTripLength(1.0e6f);
        benchmark::DoNotOptimize(streets.finder->FindPath());
        nodes += streets.finder->GetNodeCount();
    }
    state.counters["length"] = streets.finder->GetTripLength();
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
QM_BENCHMARK(BM_FindPathAcrossStreets)->Arg(24)->Arg(1000)->Unit(benchmark::kMillisecond);

// A* over cells: the same step cost and the same estimate (cells to the end
// cell, times the tuned weight; none within four cells of the start).
float PlainAStar(const cBenchStreets& streets, size_t& pushed)
{
    const int endX = kCells - 1, endZ = kCells - 1;
    // From cell (10, 20) the estimate is 245 + 235 = 480 cells, times the weight.
    auto estimate = [&](int x, int z)
    { return (x <= 4 && z <= 4) ? 0.0f : float((endX - x) + (endZ - z)) * streets.weight; };
    using Entry = std::pair<float, int>;
    // With std::greater the smallest total comes out first, and equal totals come out by lower
    // cell number.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    std::vector<float> best(size_t(kCells * kCells), FLT_MAX);
    std::vector<bool> closed(size_t(kCells * kCells), false);
    // The search starts from the two neighbours of the corner, cells (1, 0) and (0, 1), both at
    // cost zero, so the first step is not charged.
    for (const int start : {1 * kCells + 0, 0 * kCells + 1})
    {
        best[size_t(start)] = 0.0f;
        open.push({estimate(start / kCells, start % kCells), start});
    }
    pushed = 2;
    while (!open.empty())
    {
        const int cell = open.top().second;
        open.pop();
        // Entries are not updated in the queue. A cell reached more cheaply is pushed again, and
        // its older entries are dropped here once it has been closed.
        if (closed[size_t(cell)])
            continue;
        closed[size_t(cell)] = true;
        const int x = cell / kCells, z = cell % kCells;
        // Stops one cell short of the end. A route without detours from (1, 0) to (254, 255) takes
        // 508 steps, which is 12.192 at argument 24 before extra costs.
        if (std::abs(x - endX) + std::abs(z - endZ) <= 1)
            return best[size_t(cell)];
        for (uint8 edge = 0; edge < 4; ++edge)
        {
            const int nx = x + kDX[edge], nz = z + kDZ[edge];
            if (nx < 0 || nz < 0 || nx >= kCells || nz >= kCells)
                continue;
            const size_t next = size_t(nx * kCells + nz);
            const cVQMTrafficSimulator::NetworkInfo* info = streets.sim.GetNetworkInfo(1, nx, nz);
            const float cost = best[size_t(cell)] + streets.minutesPerCell + info->mExtraCost;
            if (closed[next] || cost >= best[next])
                continue;
            best[next] = cost;
            open.push({cost + estimate(nx, nz), int(next)});
            ++pushed;
        }
    }
    return -1.0f;
}

void BM_PlainAStarAcrossStreets(benchmark::State& state)
{
    cBenchStreets streets(state.range(0));
    size_t nodes = 0;
    float length = 0.0f;
    for (auto _ : state)
    {
        size_t pushed = 0;
        length = PlainAStar(streets, pushed);
        benchmark::DoNotOptimize(length);
        nodes += pushed;
    }
    state.counters["length"] = length;
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
QM_BENCHMARK(BM_PlainAStarAcrossStreets)->Arg(24)->Arg(1000)->Unit(benchmark::kMillisecond);

// The names must match the registered ones, including the argument after the slash.
QM_BENCH_RATIO("BM_FindPathAcrossStreets/24", "BM_PlainAStarAcrossStreets/24");
QM_BENCH_RATIO("BM_FindPathAcrossStreets/1000", "BM_PlainAStarAcrossStreets/1000");
} // namespace
