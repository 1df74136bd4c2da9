#include "VQM000App/Occupants/cVQMOccupantManager.h"
#include "VQMAutomata/Pedestrians/cVQMPedestrianManager.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMAutomata/tests/Fixtures/BoxedAutomaton.h"
#include "VQMAutomata/tests/Pedestrians/PedestrianWorld.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "bench/cBenchRatio.h"
#include "bench/cBenchRoadGrid.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace bench_vehiclespedestrians
{
// One frame of the city's street life on a dense 64 x 64 grid of road
// pieces: the vehicle manager's tick over 2,000 vehicles (every one finds
// its leader again, then its path tick: lights, safe distance, the path
// offset, the move through the occupant manager) and the pedestrian
// manager's tick over 2,000 pedestrians walking in pairs close enough to
// push each other, every one due for its collision test in the same frame.
// Against it, a plain loop moving 4,000 points by the same distances. The
// frame has 5 ms; the longest of 1,000 frames is reported too.
namespace
{
constexpr int kStreetVehicles = 2000;
constexpr int kStreetPedestrianPairs = 1000;
constexpr int kStreetLookahead = 6;
constexpr int kStreetFrames = 1000;
constexpr float kStreetFrameMs = 33.0f;
constexpr float kStreetCitySide = cBenchRoadGrid::kSide * cBenchRoadGrid::kCell;
// Partners stand this far apart, well inside the push distance.
constexpr float kStreetPairGap = 0.6f;
static_assert(kStreetPairGap < cVQMPedestrian::kPushDistance);

// The city as large as the grid.
class cStreetCity : public cTrafficTestCity
{
public:
    float SizeX() const override { return kStreetCitySide; }
    float SizeZ() const override { return kStreetCitySide; }
    int32 CellCountX() const override { return cBenchRoadGrid::kSide; }
    int32 CellCountZ() const override { return cBenchRoadGrid::kSide; }
};

class cStreetTerrain : public cVehicleTerrain
{
public:
    bool LocationIsInBounds(float x, float z) const override
    {
        return x >= 0.0f && z >= 0.0f && x < kStreetCitySide && z < kStreetCitySide;
    }
};

// A vehicle set on a piece's path with its lookahead laid out.
class cStreetVehicle : public cTestVehicle
{
public:
    using cTestVehicle::cTestVehicle;

    void DriveOn(cIVQMPathInfo* paths, cIVQMNetworkOccupant* piece, const Points* points)
    {
        StandOn(piece, cBenchRoadGrid::kEast, points);
        mpPathInfo = paths;
    }
    void LookAhead(cIVQMNetworkOccupant* piece)
    {
        mLookahead.push_back({piece, cBenchRoadGrid::kEast, false});
    }
    // A car's body, so that the occupant manager files it by its box.
    void GiveBody()
    {
        mModels.emplace_back(new cBoxedModelInstance(kFourByTwoModel));
        UpdateBoundingBox();
    }

protected:
    ~cStreetVehicle() override = default;
};

// A pedestrian walking a straight line in the bee-line state.
class cStreetPedestrian : public cTestPedestrian
{
public:
    using cTestPedestrian::cTestPedestrian;

    // The way it walks this frame, unpushed; its attraction is worked out
    // again after the step, so it is set afresh before every frame.
    void WalkTowards(const cQ3DVector3& heading)
    {
        mAttractionVector = heading;
        mbPushed = false;
    }
    // A person's body, so that the occupant manager files it by its box
    // and the collision test finds it.
    bool MakeModelInstance(const cHBPersistResourceKey&, cIQ3DModelInstanceAnimated** out) override
    {
        static constexpr cQ3DBoundingBox kBody{{-0.25f, 0.0f, -0.25f}, {0.25f, 1.8f, 0.25f}};
        *out = new cBoxedModelInstance(kBody);
        (*out)->AddRef();
        return true;
    }

protected:
    ~cStreetPedestrian() override = default;
};

struct tStreetVehicle
{
    cStreetVehicle* vehicle;
    cQ3DVector3 start;
    const cIVQMPathInfo::Points* points;
    float speed;
};

struct tStreetPedestrian
{
    cStreetPedestrian* pedestrian;
    cQ3DVector3 start;
    cQ3DVector3 heading;
    float speed;
};

// The grid with both managers of the street life, a real occupant manager
// filing every automaton, and the neighbours the automata reach; every
// global pointer it sets is cleared again.
class cStreetLife
{
public:
    cStreetLife()
    {
        mGrid.LayOn(mMap);
        // The whole grid in view, so that no automaton leaves for being
        // off the screen.
        mView.mRect[2] = mView.mRect[3] = kStreetCitySide;
        mOccupants->SetCitySize(kStreetCitySide, kStreetCitySide);
        mOccupants->Init();
        Bind();
        mVehicles->AddRef();
        mPedestrians->AddRef();
        mVehicles->SetMaxCount(kStreetVehicles);
        mPedestrians->SetMaxCount(2 * kStreetPedestrianPairs);
        mVehicles->HandleViewChanged();
        mPedestrians->HandleViewChanged();
        for (const cBenchRoadGrid::tCarStart& start :
             mGrid.ScatterCars(kStreetVehicles, kStreetLookahead, 0x7AFF))
            AddVehicle(start);
        AddPedestrians();
        Reset();
        Unbind();
    }
    ~cStreetLife()
    {
        Bind();
        mVehicles->DestroyAutomata();
        mPedestrians->DestroyAutomata();
        mVehicles->Release();
        mPedestrians->Release();
        mOccupants->Shutdown();
        Unbind();
    }
    cStreetLife(const cStreetLife&) = delete;
    cStreetLife& operator=(const cStreetLife&) = delete;

    // The neighbours the automata reach, set while the street is built,
    // timed or taken down, and cleared again for the other benchmarks.
    void Bind()
    {
        WL::spCity = &mCity;
        WL::spTrafficNetworkMap = &mMap;
        WL::spTerrainMap = &mTerrain;
        WL::spEffectsManager = &mEffects;
        WL::spMS2 = &mMessages;
        WL::spViewUtilities = &mView;
        WL::spOccupantManager = mOccupants;
    }
    void Unbind()
    {
        WL::spOccupantManager = nullptr;
        WL::spCity = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spTerrainMap = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spMS2 = nullptr;
        WL::spViewUtilities = nullptr;
    }

    // Every automaton back at its start, moving at its own speed; every
    // pedestrian due for its collision test.
    void Reset()
    {
        const cQ3DVector3 east{1, 0, 0};
        for (tStreetVehicle& car : mStreetVehicles)
        {
            car.vehicle->MoveTo(&car.start.x, &east.x);
            car.vehicle->Follow(car.points, 0);
            car.vehicle->HoldSpeed(car.speed);
            car.vehicle->SetAutomataFlag(cVQMAutomaton::kFlagReachedDestination | cVQMAutomaton::kFlagStopped,
                                         false);
        }
        for (tStreetPedestrian& walker : mStreetPedestrians)
        {
            walker.pedestrian->MoveTo(&walker.start.x, &walker.heading.x);
            walker.pedestrian->HoldSpeed(walker.speed);
            walker.pedestrian->WalkTowards(walker.heading);
            walker.pedestrian->WaitForCollisionTest(cVQMPedestrian::kCollisionTestMs);
        }
    }
    // The ticks count on across repetitions, as the game's do.
    void Frame()
    {
        ++mTick;
        for (tStreetVehicle& car : mStreetVehicles)
            car.vehicle->SetLeader(car.vehicle->FindLeader());
        mVehicles->DoAnimationTick(mTick, kStreetFrameMs);
        mPedestrians->DoAnimationTick(mTick, kStreetFrameMs);
    }

    // Where each automaton starts and how far it goes in a frame.
    std::vector<std::pair<cQ3DVector3, cQ3DVector3>> Steps() const
    {
        std::vector<std::pair<cQ3DVector3, cQ3DVector3>> steps;
        for (const tStreetVehicle& car : mStreetVehicles)
            steps.emplace_back(car.start, cQ3DVector3{car.speed * kStreetFrameMs, 0, 0});
        for (const tStreetPedestrian& walker : mStreetPedestrians)
            steps.emplace_back(walker.start, walker.heading * (walker.speed * kStreetFrameMs));
        return steps;
    }
    uint32 AutomataCount() const { return mVehicles->GetAutomataCount() + mPedestrians->GetAutomataCount(); }

private:
    void AddVehicle(const cBenchRoadGrid::tCarStart& start)
    {
        cJXAutoRefCount<cStreetVehicle> vehicle(new cStreetVehicle(mVehicles));
        vehicle->SetSelfControlling(true);
        vehicle->SetRadius(2.0f);
        cLaneTestPiece* piece = mMap.PieceAt(start.x, start.z);
        vehicle->DriveOn(start.paths, piece, start.points);
        for (int ahead = 0; ahead < kStreetLookahead; ++ahead)
            vehicle->LookAhead(mMap.PieceAt(start.x + ahead, start.z));
        vehicle->Place(start.position);
        mVehicles->AddAutomaton(vehicle);
        vehicle->GiveBody();
        mMap.EnterNetwork(vehicle, piece);
        mStreetVehicles.push_back({vehicle, start.position, start.points, start.speed});
    }

    // Pairs side by side on the sidewalks of distinct pieces, walking north
    // or south at 3 to 6 km/h.
    void AddPedestrians()
    {
        std::mt19937 random(0x9ED5);
        std::uniform_int_distribution<int> cell(0, cBenchRoadGrid::kSide - 1);
        std::uniform_real_distribution<float> kph(3.0f, 6.0f);
        std::bernoulli_distribution north;
        std::set<std::pair<int, int>> taken;
        while (int(taken.size()) < kStreetPedestrianPairs)
        {
            const int x = cell(random);
            const int z = cell(random);
            if (!taken.insert({x, z}).second)
                continue;
            const cQ3DVector3 corner{float(x) * cBenchRoadGrid::kCell + 1.0f, 0,
                                     float(z) * cBenchRoadGrid::kCell + cBenchRoadGrid::kCell / 2};
            const cQ3DVector3 heading{0, 0, north(random) ? -1.0f : 1.0f};
            const float speed = kph(random) * cVQMAutomaton::kKphToMetresPerMs;
            AddPedestrian(corner, heading, speed);
            AddPedestrian(corner + cQ3DVector3{kStreetPairGap, 0, 0}, heading, speed);
        }
    }
    void AddPedestrian(const cQ3DVector3& start, const cQ3DVector3& heading, float speed)
    {
        cJXAutoRefCount<cStreetPedestrian> pedestrian(new cStreetPedestrian(mPedestrians));
        pedestrian->SetSelfControlling(true);
        pedestrian->Place(start);
        mPedestrians->AddAutomaton(pedestrian);
        pedestrian->PushState(cVQMPedestrian::kStateBeeLine, nullptr, -1.0f, false, 0, 0, nullptr);
        mStreetPedestrians.push_back({pedestrian, start, heading, speed});
    }

    // The path sets outlive everything that drives on them.
    cBenchRoadGrid mGrid;
    cAutomatonWorld mWorld;
    cLaneTestNetworkMap mMap;
    cStreetCity mCity;
    cStreetTerrain mTerrain;
    cFakeEffectsManager mEffects;
    cFakeMessageServer2 mMessages;
    cNullVQMViewUtilities mView;
    cJXAutoRefCount<cVQMOccupantManager> mOccupants{new cVQMOccupantManager};
    cVQMVehicleManager* mVehicles = new cVQMVehicleManager;
    cVQMPedestrianManager* mPedestrians = new cVQMPedestrianManager;
    std::vector<tStreetVehicle> mStreetVehicles;
    std::vector<tStreetPedestrian> mStreetPedestrians;
    uint32 mTick = 0;
};

// The street of every repetition, built once, as the game keeps its automata
// from frame to frame. Built anew for each repetition, it stood on what the
// last one freed: its automata, models and list nodes came out further apart
// each time, and each repetition timed a more scattered frame than the one
// before.
cStreetLife& SharedStreet()
{
    static cStreetLife* street = new cStreetLife;
    return *street;
}

// The thread's own processor time: on a shared machine a frame's wall time
// also holds the time other processes had the core.
double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1.0e6;
}

constexpr double kStreetLongestFrameMs = 8.0;

void BM_StreetLifeFrame(benchmark::State& state)
{
    cStreetLife& street = SharedStreet();
    street.Bind();
    double longestMs = 0.0;
    double longestThreadMs = 0.0;
    int longFrames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        street.Reset();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        const double threadBegin = ThreadMs();
        street.Frame();
        const double threadTook = ThreadMs() - threadBegin;
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - begin;
        longestMs = std::max(longestMs, took.count());
        longestThreadMs = std::max(longestThreadMs, threadTook);
        longFrames += took.count() > kStreetLongestFrameMs;
    }
    street.Unbind();
    state.counters["longest_frame_ms"] = longestMs;
    state.counters["longest_frame_thread_ms"] = longestThreadMs;
    state.counters["frames_over_8ms"] = longFrames;
    state.counters["automata"] = street.AutomataCount();
}
QM_BENCHMARK(BM_StreetLifeFrame)->Unit(benchmark::kMillisecond)->Iterations(kStreetFrames);

void BM_PlainStreetPoints(benchmark::State& state)
{
    std::vector<cQ3DVector3> starts;
    std::vector<cQ3DVector3> steps;
    for (const auto& [start, step] : SharedStreet().Steps())
    {
        starts.push_back(start);
        steps.push_back(step);
    }
    std::vector<cQ3DVector3> points;
    for (auto _ : state)
    {
        state.PauseTiming();
        points = starts;
        state.ResumeTiming();
        for (size_t i = 0; i < points.size(); ++i)
            points[i] = points[i] + steps[i];
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_PlainStreetPoints)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_StreetLifeFrame/iterations:1000", "BM_PlainStreetPoints");
} // namespace
} // namespace bench_vehiclespedestrians
