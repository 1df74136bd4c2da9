// 65,536 marked cells, a whole 256 × 256 city, drawn through the marked cell
// view against the least any drawing of them must do: one upload of the same
// vertices, already built, to a driver that copies what it is given.
#include "HBFrame/Graphic/tests/FakeGDriver.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace bench_markedcells
{
namespace
{
constexpr int kMarkedBenchSide = 256;
constexpr size_t kMarkedBenchVertexBytes = sizeof(VQMMarkedCellView::cVertex);

// Gently sloping ground, every other cell split the other way.
class cMarkedBenchTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    uint32 CellCountX() override { return kMarkedBenchSide; }
    uint32 CellCountZ() override { return kMarkedBenchSide; }
    // The ground rises by a millimetre per index if altitudes are in metres, so neighbouring
    // corners differ in height and the cells aren't flat.
    float GetAltitude(int index) const override { return 0.001f * float(index); }
    // The split alternates like a chessboard: cell (0,0) is unflipped, (1,0) and (0,1) are
    // flipped, (1,1) is unflipped again.
    bool IsTriangulationFlipped(uint32 x, uint32 z) const override { return ((x + z) & 1) != 0; }
};

// Copies the vertices every draw reaches into a buffer of its own, as an
// upload to the graphics card would.
class cUploadingDriver : public cFakeGDriver
{
public:
    // The driver lives as a plain member, not on the heap, so it holds a reference to itself;
    // users that add and release theirs then never bring the count to zero.
    cUploadingDriver() : cFakeGDriver(0x7E57BE4D) { AddRef(); }
    int32 InterleavedArrays(eGDVertexFormat, int32 stride, const void* data) override
    {
        // Only the pointer is kept and nothing is copied until a draw, so the caller's vertices
        // must stay alive and in place until then.
        mpVertices = static_cast<const uint8*>(data);
        return stride;
    }
    // The copy starts at the beginning of the array, not at first: a draw with first 4 and count 8
    // uploads 12 vertices.
    void DrawArrays(eGDPrimType, int32 first, int32 count) override { Upload(size_t(first + count)); }
    void DrawElements(eGDPrimType, int32 count, eGDType, const void* indices) override
    {
        const uint16* list = static_cast<const uint16*>(indices);
        // The highest index decides how much is copied: indices 0, 1, 2, 2, 1, 5 reach six
        // vertices. The list must not be empty, since the result of max_element is dereferenced.
        Upload(size_t(*std::max_element(list, list + count)) + 1);
    }

    std::vector<uint8> mUploaded;
    int64 mDraws = 0;

private:
    void Upload(size_t vertices)
    {
        const size_t bytes = vertices * kMarkedBenchVertexBytes;
        // The buffer only grows, so once the largest draw has been seen, later frames pay for the
        // copy alone.
        if (mUploaded.size() < bytes)
            mUploaded.resize(bytes);
        std::memcpy(mUploaded.data(), mpVertices, bytes);
        ++mDraws;
    }

    const uint8* mpVertices = nullptr;
};

struct cMarkedBenchWorld
{
    // The globals and the driver are in place before the context is initialised. The context is
    // the last member, so it is also the first to be destroyed, while what it points to still
    // exists.
    cMarkedBenchWorld()
    {
        WL::spTerrain = &terrain;
        WL::spRenderProperties = &properties;
        properties.AddRef();
        context.SetDriver(&driver);
        context.SetRenderProperties(&properties);
        context.Init();
    }
    ~cMarkedBenchWorld()
    {
        WL::spRenderProperties = nullptr;
        WL::spTerrain = nullptr;
    }

    cMarkedBenchTerrain terrain;
    cVQMRenderProperties properties;
    cUploadingDriver driver;
    VQMDrawContext context;
};

void DrawMarkedCells(benchmark::State& state)
{
    cMarkedBenchWorld world;
    cJXAutoRefCount<VQMMarkedCellView> view(new VQMMarkedCellView);
    view->Init();
    // All 65,536 cells are marked once before the timing, so the loop measures Update and not the
    // marking.
    for (int x = 0; x < kMarkedBenchSide; ++x)
        for (int z = 0; z < kMarkedBenchSide; ++z)
            view->AddMarkedCell(x, z);
    for (auto _ : state)
        view->Update(&world.context);
    // The driver counts draws over the whole run; dividing by the iterations shows into how many
    // draws a frame is split.
    state.counters["draws/frame"] = double(world.driver.mDraws) / double(state.iterations());
    view->Shutdown();
}

void UploadBuiltVertices(benchmark::State& state)
{
    cMarkedBenchWorld world;
    // Four corners for each cell, none shared, give 262,144 vertices.
    std::vector<VQMMarkedCellView::cVertex> vertices(size_t(kMarkedBenchSide) * kMarkedBenchSide * 4);
    for (size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {float(i), 1.0f, float(i), 0x80C000C0};
    for (auto _ : state)
    {
        // The buffer is set again in every iteration, so each one makes the full path from the
        // context to the driver's copy.
        world.context.SetVertexBuffer(kGDVertexFormatV3F_C4UB, unsigned(vertices.size()), vertices.data());
        world.context.DrawPrims(kGDPrimQuads, 0, int(vertices.size()));
        benchmark::DoNotOptimize(world.driver.mUploaded.data());
    }
}
} // namespace

QM_BENCHMARK(DrawMarkedCells)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(UploadBuiltVertices)->Unit(benchmark::kMillisecond);
QM_BENCH_RATIO("DrawMarkedCells", "UploadBuiltVertices");
} // namespace bench_markedcells
