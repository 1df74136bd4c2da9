#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Overlays/VQMTrainJunctionView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/TrafficNetwork/VQMTrafficNetworkMapTypes.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <memory>
#include <vector>

namespace bench_trainjunctions
{
// One frame of the train junction view over 40 x 40 visible cells: every
// cell a rail piece with a junction of three routes on one edge, against
// the same cells of plain rail without a junction.
namespace
{
constexpr int kSide = 40;

// Both the map's junction answer and the path table build their keys here, which is what makes
// them match.
uint32 Key(uint32 lane, uint32 exit)
{
    return VQMPathKey::Make(VQMPathKey::kKindPath, 2, lane, 0, exit);
}

// Counts the draws and does nothing else.
class cSilentDriver : public cFakeGDriver
{
public:
    // Takes a reference of its own, since the driver lives as a plain member of the bench and is
    // not owned through its count.
    cSilentDriver() : cFakeGDriver(0x7E57BE4D) { AddRef(); }
    void GetVideoModeInfo(sGDMode& out) override
    {
        out = sGDMode{};
        out.textureUnits = 2;
    }
    void DrawArrays(eGDPrimType, int32, int32) override { ++mDraws; }
    uint32 mDraws = 0;
};

class cRailMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    explicit cRailMap(bool junctions) : mbJunctions(junctions) { mTiles.resize(kSide * kSide); }
    tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override
    {
        // Tiles are stored with x as the major index: cell (2, 5) is entry 2 * 40 + 5 = 85. Cells
        // outside the map give null.
        return x >= 0 && z >= 0 && x < kSide && z < kSide ? &mTiles[size_t(x * kSide + z)] : nullptr;
    }
    const VQMRect<int>& GetVisibleCellRect() override { return mCells; }
    uint32 GetTrainJunctionKeys(cIVQMNetworkOccupant*, int edge, std::vector<uint32>& keys,
                                uint16& current) override
    {
        // Only edge 0 carries a junction; for other edges the result is 0 and keys and current are
        // left untouched.
        if (!mbJunctions || edge != 0)
            return 0;
        keys = {Key(0, 2), Key(0, 3), Key(0, 1)};
        current = 0;
        return uint32(keys.size());
    }

    bool mbJunctions;
    // The far corner names the last cell, 39, not the side length.
    VQMRect<int> mCells{0, 0, kSide - 1, kSide - 1};
    std::vector<tVQMTrafficTileInfo> mTiles;
};

class cRailCity : public cSizedCity
{
public:
    cRailCity() : cSizedCity(kSide, kSide) {}
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return mpMap; }
    // Not owned, and null until the bench points it at its map.
    cIVQMTrafficNetworkMap* mpMap = nullptr;
};

class cJunctionBench
{
public:
    explicit cJunctionBench(bool junctions) : mMap(junctions)
    {
        cJXAutoRefCount<cVQMPathInfoFactory> factory(new cVQMPathInfoFactory);
        cIVQMPathInfo* made = nullptr;
        factory->CreateInstance(cIVQMPathInfo::kResourceType, cIVQMPathInfo::kIID,
                                reinterpret_cast<void**>(&made));
        // mPaths must take its own reference before made is released, or the new object would lose
        // its last one.
        mPaths = dynamic_cast<cVQMPathInfo*>(made);
        made->Release();
        // All three routes start at (0, 0, 8), the middle of edge 0. Exit 2 runs straight to x =
        // 16, while exits 3 and 1 bend at the centre towards a third coordinate of 16 and 0.
        const std::vector<std::pair<uint32, cIVQMPathInfo::Points>> routes{
            {Key(0, 2), {{0, 0, 8}, {8, 0, 8}, {16, 0, 8}}},
            {Key(0, 3), {{0, 0, 8}, {6, 0, 9}, {8, 0, 12}, {8, 0, 16}}},
            {Key(0, 1), {{0, 0, 8}, {6, 0, 7}, {8, 0, 4}, {8, 0, 0}}}};
        for (const auto& [key, points] : routes)
            mPaths->NewPath(key)->mPoints = points;
        // Every tile shares this one piece, so a path lookup on any cell finds the same three
        // routes.
        mPiece.mpPiecePaths = mPaths;
        for (tVQMTrafficTileInfo& tile : mMap.mTiles)
            tile.piece = &mPiece;
        mCity.mpMap = &mMap;
        mBindings.AddRef();
        // Walks the whole number range with both ends included, so any instance between the two
        // constants is known as well.
        for (uint32 instance = VQMTrainJunctionView::kRightTurnTextures[0];
             instance <= VQMTrainJunctionView::kStraightTextures[1]; ++instance)
            mBindings.KnowByKey(VQMTrainJunctionView::kTextureGroup, instance);
        WL::spTextureBindingFactory = &mBindings;
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
        mView->Init();
    }
    ~cJunctionBench()
    {
        // The view shuts down while the factory is still reachable; the global is then cleared
        // because mBindings dies with this object.
        mView->Shutdown();
        WL::spTextureBindingFactory = nullptr;
    }

    cRailCity mCity;
    cRailMap mMap;
    cJXAutoRefCount<cVQMPathInfo> mPaths;
    cUncounted<cNullVQMNetworkOccupant> mPiece;
    cFakeTextureBindingFactory mBindings;
    cVQMRenderProperties mProperties;
    cSilentDriver mDriver;
    VQMDrawContext mContext;
    // Declared last, so it is destroyed first, while the context, driver and map still exist.
    cJXAutoRefCount<VQMTrainJunctionView> mView{new VQMTrainJunctionView};
};

void RunFrames(benchmark::State& state, bool junctions)
{
    cJunctionBench bench(junctions);
    for (auto _ : state)
        bench.mView->Update(&bench.mContext);
    // The driver's count runs on over all frames, so 300 draws in 100 iterations report as 3.
    state.counters["draws/frame"] = double(bench.mDriver.mDraws) / double(state.iterations());
}

void BM_JunctionFrame(benchmark::State& state)
{
    RunFrames(state, true);
}

void BM_PlainRailFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
} // namespace

QM_BENCHMARK(BM_JunctionFrame)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_PlainRailFrame)->Unit(benchmark::kMicrosecond);
// Shows what the junctions add over the same cells of bare rail.
QM_BENCH_RATIO("BM_JunctionFrame", "BM_PlainRailFrame");
} // namespace bench_trainjunctions
