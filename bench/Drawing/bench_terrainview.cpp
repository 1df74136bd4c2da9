#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/Terrain/cTRNTerrain.h"
#include "VQM000App/Terrain/cTRNTerrainConfig.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench_terrainview
{
// One frame of the terrain view's culling and one mesh-subset pass over a
// 256 x 256 cell city seen whole, through the draw context on a driver that
// only counts, against a plain pass that reads the same vertex rows and
// draws each whole row. The budget is 1 ms a frame.
namespace
{
constexpr int kCells = 256;
constexpr int kVerts = kCells + 1;

// A driver that counts the draws it is given.
class cCountingDrawDriver : public cFakeGDriver
{
public:
    cCountingDrawDriver() : cFakeGDriver(0x7E57BE4D) { AddRef(); }
    void GetVideoModeInfo(sGDMode& out) override
    {
        out = sGDMode{};
        out.textureUnits = 2;
    }
    int32 InterleavedArrays(eGDVertexFormat, int32 stride, const void*) override
    {
        ++mBinds;
        return stride;
    }
    void DrawElements(eGDPrimType, int32 count, eGDType, const void*) override { mIndices += count; }

    int64 mBinds = 0;
    int64 mIndices = 0;
};

float Height(int x, int z)
{
    return 50.0f + 30.0f * std::sin(float(x) * 0.07f) * std::cos(float(z) * 0.05f);
}

// The whole city inside the frustum, nothing below its bottom.
cTRNTerrainView3D::cFrustumInfo WholeCityFrustum()
{
    cTRNTerrainView3D::cFrustumInfo frustum;
    frustum.zExtent[0] = -100.0f;
    frustum.zExtent[1] = kCells * 16.0f + 100.0f;
    const float side1[4] = {-100.0f, 0, 0, 1};
    const float side2[4] = {kCells * 16.0f + 100.0f, 0, 0, 1};
    std::copy(side1, side1 + 4, frustum.side1);
    std::copy(side2, side2 + 4, frustum.side2);
    const float plane[4] = {0, 1, 0, 1000};
    std::copy(plane, plane + 4, frustum.bottomPlane);
    return frustum;
}

class cViewBench
{
public:
    cViewBench()
    {
        mTerrain->Init();
        for (int z = 0; z < kVerts; ++z)
            for (int x = 0; x < kVerts; ++x)
                mTerrain->SetAltitude(mTerrain->GetVertIndex(x, z), Height(x, z));
        mView->Init(mTerrain);
        mProperties.AddRef();
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
    }
    ~cViewBench()
    {
        mView->Shutdown();
        mView = nullptr;
        cTRNTerrainView3D::StaticShutdown(nullptr);
    }

    cSizedCity mCity{kCells, kCells};
    cJXAutoRefCount<cTRNTerrain> mTerrain{new cTRNTerrain};
    cJXAutoRefCount<cTRNTerrainView3D> mView{new cTRNTerrainView3D};
    cCountingDrawDriver mDriver;
    cVQMRenderProperties mProperties;
    VQMDrawContext mContext;
};

void BM_TerrainViewWindowAndSubset(benchmark::State& state)
{
    cViewBench bench;
    const cTRNTerrainView3D::cFrustumInfo frustum = WholeCityFrustum();
    const cJXRect whole{0, 0, kVerts, kVerts};
    for (auto _ : state)
    {
        bench.mView->ComputeWindow(frustum, false);
        bench.mView->DrawTerrainMeshSubsetInDrawFrustum(whole, &bench.mContext);
    }
    benchmark::DoNotOptimize(bench.mDriver.mIndices);
}

// Reads each row's heights, as any culling must, and draws the row whole.
void BM_PlainRowPass(benchmark::State& state)
{
    cViewBench bench;
    const std::vector<cTRNTerrainView3D::cPoint>& points = cTRNTerrainView3D::TerrainPoints();
    const uint16* indices = cTRNTerrainView3D::RowTriangleIndices(0);
    for (auto _ : state)
    {
        float highest = 0.0f;
        for (int j = 0; j < kCells; ++j)
        {
            for (int i = 0; i < kVerts; ++i)
                highest = std::max(highest, points[size_t(i + j * kVerts)].y);
            bench.mContext.SetVertexBuffer(kGDVertexFormatV3F_C4UB_2T2F, 2 * kVerts,
                                           &points[size_t(j * kVerts)]);
            bench.mContext.SetIndexBuffer(6 * kCells, indices + size_t(j) * 6 * kCells);
            bench.mContext.DrawPrimsIndexed(kGDPrimTriangles, 0, 6 * kCells);
        }
        benchmark::DoNotOptimize(highest);
    }
    benchmark::DoNotOptimize(bench.mDriver.mIndices);
}

// The terrain type's three ground textures, known to the binding factory
// before the view starts; the process's configuration is put back after.
class cSurfaceTextures
{
public:
    static constexpr uint32 kTextures[] = {1, 2, 3};
    static constexpr int kZoom = 1;

    cSurfaceTextures()
    {
        for (uint32 number : kTextures)
        {
            cTRNTerrainConfig::Get().Ini().AddToTerrainTypeTextureList(number);
            mBindings->KnowByKey(cTRNTerrainView3D::kTerrainImageGroup, kZoom * 256 + number);
        }
        WL::spTextureBindingFactory = mBindings;
    }
    ~cSurfaceTextures()
    {
        WL::spTextureBindingFactory = nullptr;
        cTRNTerrainConfig::Get().Ini() = mSaved;
    }

private:
    cTRNTerrainIniSettings mSaved = cTRNTerrainConfig::Get().Ini();
    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
};

// A whole city seen at once, every vertex covered by the three textures.
class cSurfaceBench
{
public:
    cSurfaceBench()
    {
        for (uint32 z = 0; z < kVerts; ++z)
        {
            for (uint32 x = 0; x < kVerts; ++x)
            {
                cTRNTerrain::tTerrainVertex& vertex = mView.mTerrain->GetVertexRecord(x, z);
                vertex.coverType1 = 1, vertex.coverWeight1 = 100;
                vertex.coverType2 = 2, vertex.coverWeight2 = 80;
                vertex.coverType3 = 3, vertex.coverWeight3 = 60;
            }
        }
        mView.mView->MarkTextureSpanInfoDirty(0, kCells - 1);
        mView.mView->ComputeWindow(WholeCityFrustum(), false);
        mView.mContext.mZoom = cSurfaceTextures::kZoom;
        // The first frame takes the zoom, the textures and the spans.
        mView.mView->DrawTerrainLayersInWindows(&mView.mContext, nullptr);
    }

    cSurfaceTextures mTextures;
    cViewBench mView;
};

// A frame of the ground: lit colours, the base pass and the three texture
// passes over their spans.
void BM_GroundSurfaceSpanPasses(benchmark::State& state)
{
    cSurfaceBench bench;
    for (auto _ : state)
        bench.mView.mView->DrawTerrainLayersInWindows(&bench.mView.mContext, nullptr);
    benchmark::DoNotOptimize(bench.mView.mDriver.mIndices);
}

// The same with every row's spans recomputed, as after the cover of the
// whole city changed.
void BM_GroundSurfaceSpanPassesWithNewSpans(benchmark::State& state)
{
    cSurfaceBench bench;
    for (auto _ : state)
    {
        bench.mView.mView->MarkTextureSpanInfoDirty(0, kCells - 1);
        bench.mView.mView->DrawTerrainLayersInWindows(&bench.mView.mContext, nullptr);
    }
    benchmark::DoNotOptimize(bench.mView.mDriver.mIndices);
}

// The untextured base pass alone over the same window.
void BM_GroundSurfaceBasePass(benchmark::State& state)
{
    cSurfaceBench bench;
    const cJXRect whole{0, 0, kVerts, kVerts};
    for (auto _ : state)
        bench.mView.mView->DrawTerrainMeshSubsetInDrawFrustum(whole, &bench.mView.mContext);
    benchmark::DoNotOptimize(bench.mView.mDriver.mIndices);
}
} // namespace

QM_BENCHMARK(BM_TerrainViewWindowAndSubset)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_PlainRowPass)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_TerrainViewWindowAndSubset", "BM_PlainRowPass");
QM_BENCHMARK(BM_GroundSurfaceSpanPasses)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_GroundSurfaceSpanPassesWithNewSpans)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_GroundSurfaceBasePass)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("BM_GroundSurfaceSpanPasses", "BM_GroundSurfaceBasePass");
QM_BENCH_RATIO("BM_GroundSurfaceSpanPassesWithNewSpans", "BM_GroundSurfaceBasePass");
} // namespace bench_terrainview
