#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMAutomata/tests/TrafficManager/TrafficPopulateWorld.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <vector>

namespace bench_trafficpopulate
{
// One frame of the traffic population over 64 x 48 visible cells, every one
// a road piece with paths between all its edges, every layer enabled and
// every layer's densities set: the scans stop at the 5 ms budget and resume
// in the next frame. The longest of 1,000 frames is reported against the
// budget; the timer is read after every cell, so one cell's work may run
// over it.
//
// The response requests of new buildings against it: 200 requests, each for
// three cars to leave a building somewhere on a 128 x 128 road grid, served
// frame by frame until all are sent, beside population frames of the same
// grid in the same run.
namespace
{
constexpr int kPopulateColumns = 64;
constexpr int kPopulateRows = 48;
constexpr int kPopulateFrames = 1000;
constexpr float kPopulateFrameMs = 33.0f;
// The base manager refuses automata beyond its count; the test manager does
// not, so the bench holds them to the default maximum.
constexpr uint32 kPopulateMaxAutomata = 300;
constexpr int kResponseSide = 128;
constexpr int kResponseRequests = 200;
constexpr uint32 kResponseCars = 3;

class cBenchPopulateManager : public cPopulateManager
{
public:
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                    const cHBPersistResourceKey& key, cIHBMessageTarget2* target,
                                    uint8 priority, const cQ3DVector3* direction) override
    {
        if (GetAutomataCount() >= kPopulateMaxAutomata)
            return nullptr;
        return cPopulateManager::CreateAutomaton(group, position, flags, key, target, priority, direction);
    }
};

// A path of every road and pedestrian type between every two edges.
cJXAutoRefCount<cVQMPathInfo> PopulateRoadPaths()
{
    cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
    cIVQMPathInfo* made = nullptr;
    factory->CreateInstance(cIVQMPathInfo::kResourceType, cIVQMPathInfo::kIID,
                            reinterpret_cast<void**>(&made));
    cJXAutoRefCount<cVQMPathInfo> paths(static_cast<cVQMPathInfo*>(made));
    made->Release();
    for (uint32 type = 1; type <= 2; ++type)
        for (uint32 entry = 0; entry < 4; ++entry)
            for (uint32 exit = 0; exit < 4; ++exit)
                if (entry != exit)
                {
                    cIVQMPathInfo::tPath* path =
                        paths->NewPath(VQMPathKey::Make(VQMPathKey::kKindPath, type, 0, entry, exit));
                    path->mPoints = {{0, 0, 8}, {8, 0, 8}, {16, 0, 8}};
                    path->mLength = cVQMPathInfo::ComputePathLength(path->mPoints);
                }
    return paths;
}

// The grid, the city around it and a manager of the vehicle layers.
class cPopulateGrid
{
public:
    cPopulateGrid(int columns = kPopulateColumns, int rows = kPopulateRows)
        : mPaths(PopulateRoadPaths()), mGlobals(mCity, mView)
    {
        mCity.mPopulateSimulator.mfCapacity = 20.0f;
        mCity.mPopulateMap.mVisible = {0, 0, columns - 1, rows - 1};
        mPieces.reserve(size_t(columns * rows));
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < columns; ++x)
                LayRoad(x, z);
        for (uint32 layer = cVQMTrafficAutomataManager::kFirstPopulateLayer;
             layer <= cVQMTrafficAutomataManager::kLastPopulateLayer; ++layer)
            for (int entry = 0; entry < 4; ++entry)
                for (int exit = 0; exit < 4; ++exit)
                    mManager.mDensities[layer][size_t(entry)][size_t(exit)] = entry == exit ? 0.0f : 2.0f;
        mManager.mExemplar.modelKey = {1, 2, 3};
        mManager.Init();
    }
    ~cPopulateGrid() { mManager.Shutdown(); }

    // Milliseconds of one frame of population.
    double Frame()
    {
        const auto start = std::chrono::steady_clock::now();
        mManager.PopulateVisibleArea(kPopulateFrameMs);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // Buildings at fixed spread-out cells, each asking for cars to leave.
    void RequestResponses(int side)
    {
        for (int index = 0; index < kResponseRequests; ++index)
        {
            const float x = float((index * 37) % side) * 16.0f + 8.0f;
            const float z = float((index * 91) % side) * 16.0f + 8.0f;
            cPopulateBuilding& building = mBuildings.emplace_back(x, z);
            mManager.DispatchResponseAutomata(cPopulateManager::kGroup, &building, kResponseCars, true, 20,
                                              0);
        }
    }
    bool ResponsesPending() const { return !mManager.GetResponseList().empty(); }
    // Milliseconds of one frame of the response list.
    double ResponseFrame()
    {
        const auto start = std::chrono::steady_clock::now();
        mManager.UpdateResponseList(kPopulateFrameMs);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    // A building standing on one cell.
    class cPopulateBuilding : public cUncounted<cFakeOccupant>
    {
    public:
        cPopulateBuilding(float x, float z)
        {
            mMin[0] = mMax[0] = x;
            mMin[2] = mMax[2] = z;
        }
    };

    void LayRoad(int x, int z)
    {
        auto& piece = mPieces.emplace_back(std::make_unique<cPopulatePiece>());
        piece->SetTypes({cIVQMNetworkManager::kRoad});
        for (uint8 type = 1; type <= 2; ++type)
            for (uint8 entry = 0; entry < 4; ++entry)
                for (uint8 exit = 0; exit < 4; ++exit)
                    if (entry != exit)
                        piece->Connect(type, entry, exit);
        piece->mpPiecePaths = mPaths.operator->();
        piece->mPieceCellX = uint32(x);
        piece->mPieceCellZ = uint32(z);
        mCity.mPopulateMap.Lay(x, z, piece.get());
    }

    cAutomatonWorld mWorld;
    cPopulateCity mCity;
    cPopulateView mView;
    cJXAutoRefCount<cVQMPathInfo> mPaths;
    std::vector<std::unique_ptr<cPopulatePiece>> mPieces;
    cTrafficPopulateGlobals mGlobals;
    std::deque<cPopulateBuilding> mBuildings;
    cBenchPopulateManager mManager;
};

void BM_PopulateFrames(benchmark::State& state)
{
    double longest = 0.0;
    double total = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto grid = std::make_unique<cPopulateGrid>();
        state.ResumeTiming();
        for (int frame = 0; frame < kPopulateFrames; ++frame)
        {
            const double ms = grid->Frame();
            longest = std::max(longest, ms);
            total += ms;
        }
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["mean_frame_ms"] = total / (double(state.iterations()) * kPopulateFrames);
    state.counters["budget_ms"] = double(cVQMTrafficAutomataManager::kPopulateBudgetMs);
}
QM_BENCHMARK(BM_PopulateFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ResponseFrames(benchmark::State& state)
{
    double responseTotal = 0.0;
    double responseLongest = 0.0;
    int responseFrames = 0;
    double populateTotal = 0.0;
    int populateFrames = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto grid = std::make_unique<cPopulateGrid>(kResponseSide, kResponseSide);
        grid->RequestResponses(kResponseSide);
        state.ResumeTiming();
        while (grid->ResponsesPending())
        {
            const double ms = grid->ResponseFrame();
            responseLongest = std::max(responseLongest, ms);
            responseTotal += ms;
            ++responseFrames;
            populateTotal += grid->Frame();
            ++populateFrames;
        }
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.counters["response_frames"] = responseFrames;
    state.counters["mean_response_frame_ms"] = responseTotal / std::max(responseFrames, 1);
    state.counters["longest_response_frame_ms"] = responseLongest;
    state.counters["mean_population_frame_ms"] = populateTotal / std::max(populateFrames, 1);
}
QM_BENCHMARK(BM_ResponseFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace
} // namespace bench_trafficpopulate
