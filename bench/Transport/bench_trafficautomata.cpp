#include "VQMAutomata/tests/TrafficAutomaton/FollowingTrafficWorld.h"
#include "bench/cBenchRatio.h"
#include "bench/cBenchRoadGrid.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_trafficautomata
{
// One frame of 2,000 cars on a 64 x 64 grid of road pieces, each with a
// lookahead of six pieces: every car finds its leader again and takes its
// path tick (lights, safe distance, interpolation along the piece's path,
// the move). Against it, a plain loop moving 2,000 points by the same
// distances. The frame has 5 ms.
namespace
{
constexpr int kTrafficCars = 2000;
constexpr int kTrafficLookahead = 6;
constexpr float kTrafficFrameMs = 33.0f;
static_assert(cBenchRoadGrid::kRoadType == cFollowingTrafficWorld::kRoadType);

struct tTrafficCar
{
    cFollowingTestAutomaton* automaton;
    cQ3DVector3 start;
    const cIVQMPathInfo::Points* points;
    // Metres per millisecond.
    float speed;
};

// The grid, its path sets and the cars, scattered one to a piece with room
// for their lookahead before the east edge.
class cTrafficGrid
{
public:
    cTrafficGrid()
    {
        mGrid.LayOn(mWorld.mMap);
        for (const cBenchRoadGrid::tCarStart& start :
             mGrid.ScatterCars(kTrafficCars, kTrafficLookahead, 0x7AFF))
            AddCar(start);
        for (tTrafficCar& car : mCars)
            car.automaton->SetLeader(car.automaton->FindLeader());
    }

    // Every car back at its start, moving at its own speed.
    void Reset()
    {
        for (tTrafficCar& car : mCars)
        {
            car.automaton->Place(car.start);
            car.automaton->Follow(car.points, 0);
            car.automaton->HoldSpeed(car.speed);
            car.automaton->SetAutomataFlag(
                cVQMAutomaton::kFlagReachedDestination | cVQMAutomaton::kFlagStopped, false);
        }
    }
    void Frame(uint32 tick)
    {
        for (tTrafficCar& car : mCars)
        {
            car.automaton->SetLeader(car.automaton->FindLeader());
            car.automaton->DoAnimationTick(tick, kTrafficFrameMs);
        }
    }
    const std::vector<tTrafficCar>& Cars() const { return mCars; }

private:
    void AddCar(const cBenchRoadGrid::tCarStart& start)
    {
        cFollowingTestAutomaton* automaton =
            mWorld.Make(mWorld.mMap.PieceAt(start.x, start.z), cBenchRoadGrid::kEast, start.position);
        automaton->SetRadius(2.0f);
        automaton->FollowOn(start.paths, start.points);
        automaton->HoldSpeed(start.speed);
        for (int ahead = 0; ahead < kTrafficLookahead; ++ahead)
            automaton->mLookahead.push_back(
                {mWorld.mMap.PieceAt(start.x + ahead, start.z), cBenchRoadGrid::kEast, false});
        mCars.push_back({automaton, start.position, start.points, start.speed});
    }

    cBenchRoadGrid mGrid;
    cFollowingTrafficWorld mWorld;
    std::vector<tTrafficCar> mCars;
};
void BM_TrafficFrame(benchmark::State& state)
{
    cTrafficGrid grid;
    uint32 tick = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        grid.Reset();
        state.ResumeTiming();
        grid.Frame(++tick);
    }
}
QM_BENCHMARK(BM_TrafficFrame)->Unit(benchmark::kMillisecond);

void BM_PlainTrafficPoints(benchmark::State& state)
{
    cTrafficGrid grid;
    std::vector<cQ3DVector3> points;
    std::vector<float> steps;
    for (const tTrafficCar& car : grid.Cars())
    {
        points.push_back(car.start);
        steps.push_back(car.speed * kTrafficFrameMs);
    }
    const std::vector<cQ3DVector3> starts = points;
    const cQ3DVector3 east{1, 0, 0};
    for (auto _ : state)
    {
        state.PauseTiming();
        points = starts;
        state.ResumeTiming();
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = points[i] + east * steps[i];
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_PlainTrafficPoints)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_TrafficFrame", "BM_PlainTrafficPoints");
} // namespace
} // namespace bench_trafficautomata
