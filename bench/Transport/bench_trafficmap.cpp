/*
 * Times three jobs of the traffic network map, each against a bare loop or copy: building it from
 * usable-piece messages, ticking stop-light intersections, and saving and loading its record. The
 * first two have a world class that makes the pieces and the shared path set, and every benchmark
 * using one builds a fresh world. The save and load benchmarks share a single fixture, built on
 * first use, which keeps a live map, an open segment file and a copy of the record's bytes. The
 * worlds and the fixture also set global service pointers, so construction order matters.
 */
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficIntersections.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"
#include "VQM000App/tests/City/ThroughRoadPiece.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPiece.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMLib/Saving/cVQMDBSegment.h"
#include "VQMLib/Saving/cVQMDBSegmentIStream.h"
#include "VQMLib/Saving/cVQMDBSegmentOStream.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/BenchRecordRoundTrip.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bench_trafficmap
{
// The traffic network map built for a 256 x 256 city with a road on every
// cell, one usable-piece message a piece, against allocating and linking as
// many records into a grid in a plain loop.
namespace
{
constexpr int kTrafficMapCitySide = 256;
constexpr uint32 kTrafficMapRoad = 0x1 | cVQMTrafficNetworkMap::kFlagUsable;

// Owns the 65,536 single-cell pieces and the one message that Build sends again and again. All
// pieces share one path set, so its cost does not grow with the city.
class cTrafficMapBenchWorld
{
public:
    cTrafficMapBenchWorld()
    {
        // These are global pointers, so the map under test finds no occupant manager, view
        // utilities or message server while it builds.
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
                // Both corners of the rectangle are inclusive, so {x, z, x, z} covers exactly one
                // cell.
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
            // Only the piece changes between sends; type and data were set once in the
            // constructor. The cast chooses which base of the piece is handed over as the unknown
            // pointer.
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
        // Creating, initializing and tearing down the map are kept out of the timing, so only the
        // handling of the messages is measured. Each run needs a new map, as a second build on the
        // same one would meet tiles already there.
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
    // One piece stands in for all cells, so its reference count climbs to 65,536 in a run and
    // falls back in the cleanup.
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
            // Setting the head back to null leaves the grid empty for the next run. Each cell
            // therefore never holds more than one record, and freeing just the head frees the
            // whole list.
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

// A map of 50 x 40 tiles stored row by row, so cell (3, 2) is tile 2 * 50 + 3 = 103. Cells outside
// the block give null. The tile vector is never resized, which keeps the returned pointers valid.
class cLightsBenchMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override
    {
        if (x < 0 || z < 0 || x >= kLightsBenchWidth || z >= kLightsBenchHeight)
            return nullptr;
        return &mTiles[size_t(z) * kLightsBenchWidth + size_t(x)];
    }
    // No neighbor is ever found across an edge, so each intersection stands alone.
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant*, int, bool, uint32) override
    {
        return nullptr;
    }
    const VQMRect<int>& GetVisibleCellRect() override { return mVisible; }

    std::vector<tVQMTrafficTileInfo> mTiles{size_t(kLightsBenchWidth) * kLightsBenchHeight};
    // Spans the whole block, corners included, so no intersection falls outside the view.
    VQMRect<int> mVisible{0, 0, kLightsBenchWidth - 1, kLightsBenchHeight - 1};
};

class cLightsBenchWorld
{
public:
    cLightsBenchWorld()
    {
        mPaths->SetType(cIVQMPathInfo::kResourceType);
        // One stop point for each of the four edges, all at the middle of the 16-metre cell. The
        // piece's active edge mask 0xF below has one bit for each of them.
        for (uint32 edge = 0; edge < 4; ++edge)
            mPaths->NewStopPoint({8.0f, 0.0f, 8.0f}, VQMPathKey::Make(VQMPathKey::kKindStopPoint, 1, 0, edge,
                                                                      VQMPathKey::kNoEdge));
        for (int z = 0; z < kLightsBenchHeight; ++z)
            for (int x = 0; x < kLightsBenchWidth; ++x)
            {
                auto& piece = *mPieces.emplace_back(
                    std::make_unique<cNetworkMapTestPiece>(kTrafficMapRoad, VQMRect<int>{x, z, x, z}));
                piece.mpPiecePaths = mPaths;
                piece.mActiveEdges = 0xF;
                mMap.GetTileInfoAtCell(x, z)->piece = &piece;
                // Comes last, when the piece has its paths and active edges and its tile already
                // points to it.
                mLights.AddIntersection(&piece);
            }
    }
    cLightsBenchWorld(const cLightsBenchWorld&) = delete;
    cLightsBenchWorld& operator=(const cLightsBenchWorld&) = delete;
    // The intersection map is keyed by piece, so it is emptied while the pieces and the tile map
    // are still alive.
    ~cLightsBenchWorld() { mLights.ClearIntersectionMap(); }

    cVQMTrafficIntersections& Lights() { return mLights; }

private:
    cSizedCity mCity{kLightsBenchWidth, kLightsBenchHeight};
    cJXAutoRefCount<cVQMPathInfo> mPaths{new cVQMPathInfo};
    std::vector<std::unique_ptr<cNetworkMapTestPiece>> mPieces;
    cLightsBenchMap mMap;
    // Built from mMap, so it must be declared after it. Members are destroyed in reverse order, so
    // it also goes before the map it was given.
    cVQMTrafficIntersections mLights{mMap};
};

void BM_IntersectionTick(benchmark::State& state)
{
    cLightsBenchWorld world;
    for (auto _ : state)
    {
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
    // Pointers into the intersection map stay good because nothing is added or removed during the
    // timed loop. Collecting them first keeps the walk over the map itself out of the timing.
    std::vector<cVQMTrafficIntersections::IntersectionArray*> records;
    for (auto& [piece, record] : world.Lights().GetIntersectionMap())
        records.push_back(&record);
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
                    edge.go = uint8(edge.go ^ 1);
                    // The new phase starts with its full time and the overshoot is dropped. With
                    // 0.010 s left, a 0.016 s frame brings the timer to -0.006; a red edge then
                    // turns green and gets all of greenTime.
                    edge.timer = edge.go ? edge.greenTime : edge.redTime;
                }
            }
        benchmark::ClobberMemory();
    }
}

// Saving and loading the map of a full 256 x 256 city through the game save
// segment: a saved road piece on every cell, each tile with two lanes of
// ticks, an automaton type's frequency, occupancy and flows, against a
// plain copy of the record's bytes. The pieces stay the segment's live
// objects, so a load reads the record only.
constexpr cHBPersistResourceKey kTrafficMapRecordKey{0x7EB50030, 0, 0};

class cTrafficMapRecordCity : public cSizedCity
{
public:
    cTrafficMapRecordCity() : cSizedCity(kTrafficMapCitySide, kTrafficMapCitySide)
    {
        // The pieces look for no path sets.
        mpNetworkManager = nullptr;
    }
};

// Holds everything the record benchmarks use: the framework, a map filled on every cell, the open
// segment and the record's raw bytes. Save and Load can be repeated in any order, since the
// constructor has already written the record once.
struct cTrafficMapRecordFixture
{
    cHBFramework framework;
    cTrafficMapRecordCity city;
    // The process ID in the name keeps two bench runs at the same time from writing to one file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("qm-bench-trafficmap-" + std::to_string(::getpid()) + ".vqm"))
                           .string();
    std::vector<cJXAutoRefCount<cThroughRoadPiece>> pieces;
    cJXAutoRefCount<cVQMTrafficNetworkMap> map{new cVQMTrafficNetworkMap};
    cJXAutoRefCount<cVQMDBSegment> segment{new cVQMDBSegment};
    std::vector<uint8> bytes;

    cTrafficMapRecordFixture()
    {
        // The framework is installed and started before the map and segment are initialized, and
        // the destructor takes it down only after both are released.
        cHBFramework::sSetFrameWork(&framework);
        framework.GetCOMObject()->RealInit();
        WL::spOccupantManager = nullptr;
        WL::spRM = nullptr;
        WL::spMS2 = nullptr;
        map->Init();
        for (int z = 0; z < kTrafficMapCitySide; ++z)
            for (int x = 0; x < kTrafficMapCitySide; ++x)
                AddRoad(x, z);
        segment->Init();
        segment->SetPath(cJXString(path.c_str()));
        // A failed setup step ends the process, so no timing is ever reported for a missing or
        // partial record.
        if (!segment->Open(true, true))
            std::abort();
        // The record has to exist before its size can be asked for and its bytes read back for the
        // plain copy.
        Save();
        bytes.resize(segment->GetRecordSize(kTrafficMapRecordKey));
        uint32 size = uint32(bytes.size());
        if (segment->ReadRecord(kTrafficMapRecordKey, bytes.data(), size) != bytes.size())
            std::abort();
    }
    ~cTrafficMapRecordFixture()
    {
        // The segment is closed and released first, then the map, then the pieces. The file is
        // removed last, when nothing holds it open.
        segment->Close();
        segment = nullptr;
        map->Shutdown();
        map = nullptr;
        pieces.clear();
        framework.GetCOMObject()->RealShutdown();
        cHBFramework::sSetFrameWork(nullptr);
        std::filesystem::remove(path);
    }
    cTrafficMapRecordFixture(const cTrafficMapRecordFixture&) = delete;
    cTrafficMapRecordFixture& operator=(const cTrafficMapRecordFixture&) = delete;

    void AddRoad(int x, int z)
    {
        cThroughRoadPiece& piece = *pieces.emplace_back(new cThroughRoadPiece);
        piece.Init(CellCorners(x, z).v);
        piece.SetNetworkFlag(1u << cIVQMNetworkManager::kRoad);
        piece.SetUsable(true);
        // Registers the piece with the map, so the tile fetched below exists and can be
        // dereferenced without a check.
        map->HandleNetworkOccupantUsable(&piece, false);
        map->GetLaneTick(&piece, 1, 1, 0, 2) = 0.5f;
        map->GetLaneTick(&piece, 1, 1, 2, 0) = 1.5f;
        map->GetAutosPerSecond(&piece, 1) = 0.25f;
        tVQMTrafficTileInfo& tile = *map->GetTileInfoAtCell(x, z);
        tile.occupancy[0] = uint16(x);
        tile.occupancy[2] = uint16(z);
        // Values differ from cell to cell and fit 16 bits: cell (3, 5) gets occupancies 3 and 5
        // and a flow of 8 both ways, and the far corner gets 510.
        tile.flow[0][2] = tile.flow[2][0] = uint16(x + z);
    }
    void Save()
    {
        cIVQMDBSegmentOStream* out = nullptr;
        // The steps run left to right and stop at the first failure, so the map is written only to
        // an opened stream and the stream is closed only after a good write. Its reference is
        // dropped after that.
        if (!segment->OpenOStream(kTrafficMapRecordKey, &out, true) || !map->Write(*out) ||
            !segment->CloseOStream(out))
            std::abort();
        out->Release();
    }
    void Load()
    {
        // Reads into a map of its own, so the fixture's map stays as it was and can be saved
        // again. The new map is released when the function returns.
        cJXAutoRefCount<cVQMTrafficNetworkMap> loaded(new cVQMTrafficNetworkMap);
        cIVQMDBSegmentIStream* in = nullptr;
        if (!segment->OpenIStream(kTrafficMapRecordKey, &in) || !loaded->Read(*in))
            std::abort();
        segment->CloseIStream(in);
        in->Release();
        benchmark::DoNotOptimize(loaded.operator->());
    }
};

cTrafficMapRecordFixture& TheTrafficMapRecordFixture()
{
    // Built at the first call and kept until the process exits, so a run that selects none of the
    // record benchmarks does not pay for the full city.
    static cTrafficMapRecordFixture fixture;
    return fixture;
}

void BM_SaveAndLoadTrafficMap(benchmark::State& state)
{
    BenchSaveAndLoadRecord(state, TheTrafficMapRecordFixture());
}

void BM_SaveTrafficMap(benchmark::State& state)
{
    BenchSaveRecord(state, TheTrafficMapRecordFixture());
}

void BM_LoadTrafficMap(benchmark::State& state)
{
    BenchLoadRecord(state, TheTrafficMapRecordFixture());
}

void BM_CopyTrafficMapBytes(benchmark::State& state)
{
    // Takes the bytes read back in the fixture's constructor, so the copy is exactly as long as
    // the record that was saved there.
    BenchCopyRecordBytes(state, TheTrafficMapRecordFixture().bytes);
}
} // namespace

QM_BENCHMARK(BM_TrafficMapBuild)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_BareTileLinking)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_TrafficMapBuild", "BM_BareTileLinking");
QM_BENCHMARK(BM_IntersectionTick)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_BareLightPass)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_IntersectionTick", "BM_BareLightPass");
QM_BENCHMARK(BM_SaveAndLoadTrafficMap)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_SaveTrafficMap)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_LoadTrafficMap)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_CopyTrafficMapBytes)->Unit(benchmark::kMillisecond);
// The ratio is taken for the round trip; saving and loading on their own are timed above only to
// show how it divides.
QM_BENCH_RATIO("BM_SaveAndLoadTrafficMap", "BM_CopyTrafficMapBytes");
} // namespace bench_trafficmap
