#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQMAutomata/cVQMPathInfo.h"
#include "VQMAutomata/cVQMPathInfoFactory.h"
#include "VQMAutomata/tests/FollowingTrafficWorld.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

// One frame of 2,000 cars on a 64 x 64 grid of road pieces, each with a
// lookahead of six pieces: every car finds its leader again and takes its
// path tick (lights, safe distance, interpolation along the piece's path,
// the move). Against it, a plain loop moving 2,000 points by the same
// distances. The frame has 5 ms.
namespace
{
constexpr int kTrafficSide = 64;
constexpr int kTrafficCars = 2000;
constexpr int kTrafficLookahead = 6;
constexpr float kTrafficFrameMs = 33.0f;
constexpr float kTrafficCell = cLaneTestNetworkMap::kCellSide;
// Cars drive along +x in lane 0, entering by edge 0 and leaving by edge 2.
constexpr uint32 kTrafficEast =
    VQMPathKey::Make(VQMPathKey::kKindPath, cFollowingTrafficWorld::kRoadType, 0, 0, 2);

// A path set of the piece on the cell: a lane each way along x and z.
cJXAutoRefCount<cVQMPathInfo> TrafficPathSet(int x, int z)
{
    cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
    cIVQMPathInfo* made = nullptr;
    factory->CreateInstance(cIVQMPathInfo::kResourceType, cIVQMPathInfo::kIID,
                            reinterpret_cast<void**>(&made));
    cJXAutoRefCount<cVQMPathInfo> paths(static_cast<cVQMPathInfo*>(made));
    made->Release();
    const float left = x * kTrafficCell;
    const float top = z * kTrafficCell;
    const float middle = kTrafficCell / 2;
    auto lay = [&](uint32 entry, uint32 exit, cQ3DVector3 from, cQ3DVector3 to)
    {
        cIVQMPathInfo::tPath* path = paths->NewPath(
            VQMPathKey::Make(VQMPathKey::kKindPath, cFollowingTrafficWorld::kRoadType, 0, entry, exit));
        path->mPoints = {from, (from + to) * 0.5f, to};
        path->mLength = cVQMPathInfo::ComputePathLength(path->mPoints);
    };
    lay(0, 2, {left, 0, top + middle + 2}, {left + kTrafficCell, 0, top + middle + 2});
    lay(2, 0, {left + kTrafficCell, 0, top + middle - 2}, {left, 0, top + middle - 2});
    lay(1, 3, {left + middle - 2, 0, top}, {left + middle - 2, 0, top + kTrafficCell});
    lay(3, 1, {left + middle + 2, 0, top + kTrafficCell}, {left + middle + 2, 0, top});
    return paths;
}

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
        for (int z = 0; z < kTrafficSide; ++z)
            for (int x = 0; x < kTrafficSide; ++x)
                mPaths.push_back(TrafficPathSet(x, z));
        for (int z = 0; z < kTrafficSide; ++z)
            for (int x = 0; x < kTrafficSide; ++x)
                mWorld.mMap.AddPiece(x, z, mPaths[size_t(z * kTrafficSide + x)]);
        std::mt19937 random(0x7AFF);
        std::uniform_int_distribution<int> column(0, kTrafficSide - kTrafficLookahead);
        std::uniform_int_distribution<int> row(0, kTrafficSide - 1);
        std::uniform_real_distribution<float> kph(40.0f, 100.0f);
        std::uniform_real_distribution<float> along(0.0f, kTrafficCell / 2);
        std::set<std::pair<int, int>> taken;
        while (int(mCars.size()) < kTrafficCars)
        {
            const int x = column(random);
            const int z = row(random);
            if (!taken.insert({x, z}).second)
                continue;
            AddCar(x, z, along(random), kph(random) * cVQMAutomaton::kKphToMetresPerMs);
        }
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
    void AddCar(int x, int z, float along, float speed)
    {
        cVQMPathInfo* paths = mPaths[size_t(z * kTrafficSide + x)];
        const cIVQMPathInfo::Points* points = paths->GetPath(kTrafficEast, nullptr);
        const cQ3DVector3 start = points->front() + cQ3DVector3{along, 0, 0};
        cFollowingTestAutomaton* automaton = mWorld.Make(mWorld.mMap.PieceAt(x, z), kTrafficEast, start);
        automaton->SetRadius(2.0f);
        automaton->FollowOn(paths, points);
        automaton->HoldSpeed(speed);
        for (int ahead = 0; ahead < kTrafficLookahead; ++ahead)
            automaton->mLookahead.push_back({mWorld.mMap.PieceAt(x + ahead, z), kTrafficEast, false});
        mCars.push_back({automaton, start, points, speed});
    }

    std::vector<cJXAutoRefCount<cVQMPathInfo>> mPaths;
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
