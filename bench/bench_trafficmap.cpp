/*
 * Runs two pairs of benchmarks, each setting a traffic class against a bare loop over the same
 * kind of records. The first pair sends one message per piece to a fresh network map, or links one
 * record per cell by hand. The second ticks a block of intersections, or counts down the timers in
 * those same records directly. The worlds are built before timing starts, and the map's setup and
 * teardown are kept out of the measured time by pausing the clock.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficIntersections.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPiece.h"
#include "VQMAutomata/VQMPathKey.h"
#include "VQMAutomata/cVQMPathInfo.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <map>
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

// Holds the pieces and the one message used to report them. All pieces share a single path set, so
// making them costs no path data per cell.
class cTrafficMapBenchWorld
{
public:
    cTrafficMapBenchWorld()
    {
        // These pointers live outside the world: they are cleared here, and this class does not
        // put them back.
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
                // Both corners of the rectangle are the same cell, so a piece covers exactly one.
                // With z as the outer loop, the piece at (3, 2) is number 2 * 256 + 3 = 515.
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
            // Only the subject changes between sends. Reusing the message keeps its allocation out
            // of the timed build.
            mMessage->SetIHBUnknown(static_cast<cIVQMNetworkOccupant*>(piece.get()));
            map.DoMessage(static_cast<cIHBMessage2*>(mMessage));
        }
    }
    size_t PieceCount() const { return mPieces.size(); }

private:
    // Declared first, so the city is set up before the other members and outlives them.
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
        // Each iteration needs a new map, or pieces from the previous build would still be in it.
        // Creating and shutting it down happens while the clock is paused.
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
    // One piece stands in for all 65,536 records. Its reference count rises by that many in a pass
    // and falls by as many in the cleanup.
    cNetworkMapTestPiece piece(kTrafficMapRoad, {0, 0, 0, 0});
    std::vector<tVQMTrafficTileInfo*> grid(count, nullptr);
    for (auto _ : state)
    {
        for (size_t cell = 0; cell < count; ++cell)
        {
            auto* tile = new tVQMTrafficTileInfo;
            tile->piece = &piece;
            piece.AddRef();
            // The cleanup leaves every head null, so next is null here, but the old head is still
            // read as a real insertion would do.
            tile->next = grid[cell];
            grid[cell] = tile;
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        for (tVQMTrafficTileInfo*& head : grid)
        {
            // The piece is released first because its pointer is read from the record about to be
            // deleted. The exchange empties the slot for the next pass.
            head->piece->Release();
            delete std::exchange(head, nullptr);
        }
        state.ResumeTiming();
    }
}

// One intersection tick with 2,000 stop-light intersections in view, a
// 50 x 40 block of road pieces whose lights do not join (no connected
// paths), against a plain pass counting down the same records' timers.
constexpr int kLightsBenchWidth = 50;
constexpr int kLightsBenchHeight = 40;
constexpr uint32 kLightsFrameMs = 16;

// Stands in for the network map with a fixed block of tiles, all of them in view.
class cLightsBenchMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override
    {
        // Cells outside the block have no tile. Inside, tiles lie row by row, so (3, 2) is 2 * 50
        // + 3 = 103 and the last is 1999.
        if (x < 0 || z < 0 || x >= kLightsBenchWidth || z >= kLightsBenchHeight)
            return nullptr;
        return &mTiles[size_t(z) * kLightsBenchWidth + size_t(x)];
    }
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant*, int, bool, uint32) override
    {
        // No edge leads to another tile, so a search for joined lights finds no neighbour.
        return nullptr;
    }
    const VQMRect<int>& GetVisibleCellRect() override { return mVisible; }

    // Never resized, so the tile pointers handed out stay valid as long as the map.
    std::vector<tVQMTrafficTileInfo> mTiles{size_t(kLightsBenchWidth) * kLightsBenchHeight};
    VQMRect<int> mVisible{0, 0, kLightsBenchWidth - 1, kLightsBenchHeight - 1};
};

class cLightsBenchWorld
{
public:
    cLightsBenchWorld()
    {
        mPaths->SetType(cIVQMPathInfo::kResourceType);
        // One stop point for each of the four edges. The position is the same for all; only the
        // edge in the key tells them apart.
        for (uint32 edge = 0; edge < 4; ++edge)
            mPaths->NewStopPoint({8.0f, 0.0f, 8.0f}, VQMPathKey::Make(VQMPathKey::kKindStopPoint, 1, 0, edge,
                                                                      VQMPathKey::kNoEdge));
        for (int z = 0; z < kLightsBenchHeight; ++z)
            for (int x = 0; x < kLightsBenchWidth; ++x)
            {
                auto& piece = *mPieces.emplace_back(
                    std::make_unique<cNetworkMapTestPiece>(kTrafficMapRoad, VQMRect<int>{x, z, x, z}));
                piece.mpPiecePaths = mPaths;
                // Sets bits 0 to 3, one for each edge given a stop point above.
                piece.mActiveEdges = 0xF;
                // The tile gets its piece before the intersection is added, so a lookup of this
                // cell during the add already finds it.
                mMap.GetTileInfoAtCell(x, z)->piece = &piece;
                mLights.AddIntersection(&piece);
            }
    }
    cLightsBenchWorld(const cLightsBenchWorld&) = delete;
    cLightsBenchWorld& operator=(const cLightsBenchWorld&) = delete;
    // Clears the intersections while the pieces and the map they refer to still exist.
    ~cLightsBenchWorld() { mLights.ClearIntersectionMap(); }

    cVQMTrafficIntersections& Lights() { return mLights; }

private:
    cSizedCity mCity{kLightsBenchWidth, kLightsBenchHeight};
    cJXAutoRefCount<cVQMPathInfo> mPaths{new cVQMPathInfo};
    std::vector<std::unique_ptr<cNetworkMapTestPiece>> mPieces;
    cLightsBenchMap mMap;
    // Declared after mMap because it is constructed with a reference to it.
    cVQMTrafficIntersections mLights{mMap};
};

void BM_IntersectionTick(benchmark::State& state)
{
    cLightsBenchWorld world;
    for (auto _ : state)
    {
        // The lights are not reset between iterations, so each tick carries on from the last and
        // the cost of phase changes is spread over the run.
        world.Lights().TickIntersections(kLightsFrameMs);
        benchmark::ClobberMemory();
    }
    state.counters["intersections"] = double(world.Lights().GetIntersectionMap().size());
}

// The least a tick does: every stop-light edge of every record counted
// down, and switched when its time is up.
void BM_BareLightPass(benchmark::State& state)
{
    cLightsBenchWorld world;
    // The pointers are gathered before timing and stay valid because nothing is added or removed
    // afterwards. The timed pass therefore skips the walk through the map.
    std::vector<cVQMTrafficIntersections::IntersectionArray*> records;
    for (auto& [piece, record] : world.Lights().GetIntersectionMap())
        records.push_back(&record);
    // The timers run in seconds, so a 16 ms frame takes off 0.016.
    const float seconds = float(kLightsFrameMs) / 1000.0f;
    for (auto _ : state)
    {
        for (cVQMTrafficIntersections::IntersectionArray* record : records)
            for (auto& edge : record->edges)
            {
                if (edge.control != cVQMTrafficIntersections::kControlStopLight)
                    continue;
                edge.timer -= seconds;
                if (edge.timer <= 0.0f)
                {
                    // The state flips before the timer is loaded, so the new phase gets its own
                    // duration. A timer at 0.010 falls to -0.006 and restarts at the full green or
                    // red time; the 0.006 overshoot is not carried over.
                    edge.go = uint8(edge.go ^ 1);
                    edge.timer = edge.go ? edge.greenTime : edge.redTime;
                }
            }
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_TrafficMapBuild)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_BareTileLinking)->Unit(benchmark::kMillisecond);
// Benchmarks are paired by name, so renaming a function means changing its string here too.
QM_BENCH_RATIO("BM_TrafficMapBuild", "BM_BareTileLinking");
QM_BENCHMARK(BM_IntersectionTick)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_BareLightPass)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_IntersectionTick", "BM_BareLightPass");
