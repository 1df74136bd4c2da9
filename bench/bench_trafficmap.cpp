#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPiece.h"
#include "VQMAutomata/cVQMPathInfo.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <memory>
#include <utility>
#include <vector>

// The traffic network map built for a 256 x 256 city with a road on every
// cell, one usable-piece message a piece, against allocating and linking as
// many records into a grid in a plain loop.
namespace
{
constexpr int kTrafficMapCitySide = 256;
constexpr uint32 kTrafficMapRoad = 0x1 | cVQMTrafficNetworkMap::kFlagUsable;

class cTrafficMapBenchWorld
{
public:
    cTrafficMapBenchWorld()
    {
        WL::spOccupantManager = nullptr;
        WL::spViewUtilities = nullptr;
        WL::spMS2 = nullptr;
        mPaths->SetType(cIVQMPathInfo::kResourceType);
        cIVQMPathInfo::tPath* path = mPaths->NewPath(0x01000002);
        path->mPoints = {{0.0f, 0.0f, 8.0f}, {16.0f, 0.0f, 8.0f}};
        mPieces.reserve(size_t(kTrafficMapCitySide) * kTrafficMapCitySide);
        for (int z = 0; z < kTrafficMapCitySide; ++z)
            for (int x = 0; x < kTrafficMapCitySide; ++x)
            {
                auto& piece = *mPieces.emplace_back(
                    std::make_unique<cNetworkMapTestPiece>(kTrafficMapRoad, VQMRect<int>{x, z, x, z}));
                piece.mpPiecePaths = mPaths;
            }
        mMessage->SetType(cVQMTrafficNetworkMap::kMsgNetworkUsableChanged);
        mMessage->SetData1(1);
    }
    cTrafficMapBenchWorld(const cTrafficMapBenchWorld&) = delete;
    cTrafficMapBenchWorld& operator=(const cTrafficMapBenchWorld&) = delete;

    // Every piece reported usable to the map.
    void Build(cVQMTrafficNetworkMap& map)
    {
        for (const auto& piece : mPieces)
        {
            mMessage->SetIHBUnknown(static_cast<cIVQMNetworkOccupant*>(piece.get()));
            map.DoMessage(static_cast<cIHBMessage2*>(mMessage));
        }
    }
    size_t PieceCount() const { return mPieces.size(); }

private:
    cSizedCity mCity{kTrafficMapCitySide, kTrafficMapCitySide};
    cJXAutoRefCount<cVQMPathInfo> mPaths{new cVQMPathInfo};
    std::vector<std::unique_ptr<cNetworkMapTestPiece>> mPieces;
    cJXAutoRefCount<cJXMessage2Standard> mMessage{new cJXMessage2Standard};
};

void BM_TrafficMapBuild(benchmark::State& state)
{
    cTrafficMapBenchWorld world;
    for (auto _ : state)
    {
        state.PauseTiming();
        cJXAutoRefCount<cVQMTrafficNetworkMap> map(new cVQMTrafficNetworkMap);
        map->Init();
        state.ResumeTiming();
        world.Build(*map);
        benchmark::ClobberMemory();
        state.PauseTiming();
        map->Shutdown();
        map = nullptr;
        state.ResumeTiming();
    }
    state.counters["pieces"] = double(world.PieceCount());
}

// The least a build needs: a record allocated for each piece, given its
// piece and a reference, and linked at the head of its cell.
void BM_BareTileLinking(benchmark::State& state)
{
    cTrafficMapBenchWorld world;
    const size_t count = world.PieceCount();
    cNetworkMapTestPiece piece(kTrafficMapRoad, {0, 0, 0, 0});
    std::vector<tVQMTrafficTileInfo*> grid(count, nullptr);
    for (auto _ : state)
    {
        for (size_t cell = 0; cell < count; ++cell)
        {
            auto* tile = new tVQMTrafficTileInfo;
            tile->piece = &piece;
            piece.AddRef();
            tile->next = grid[cell];
            grid[cell] = tile;
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        for (tVQMTrafficTileInfo*& head : grid)
        {
            head->piece->Release();
            delete std::exchange(head, nullptr);
        }
        state.ResumeTiming();
    }
}
} // namespace

QM_BENCHMARK(BM_TrafficMapBuild)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_BareTileLinking)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_TrafficMapBuild", "BM_BareTileLinking");
