/*
 * Times two parts of terrain lighting, vertex colouring and the hill-shadow search, each beside a
 * simple loop over arrays of the same size. The lighting manager finds its terrain and render
 * properties through the WL globals, so its benchmark sets them before Init and clears them after
 * Shutdown. The shadow grid is given the terrain directly and copies its heights before the timing
 * starts. All heights and normals come from fixed formulas, so every run does the same work, and
 * the ratios at the end pair each real pass with its plain one.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMLightingManager.h"
#include "VQM000App/Terrain/VQMHillShadowGrid.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench_lighting
{
// The terrain's lighting of a 256 x 256 cell city: every row's vertex
// colours with hill shadows and haze, and one hill-shadow pass over the
// whole grid, each against a plain pass that reads and writes the same
// arrays.
namespace
{
constexpr int kCells = 256;
// Vertices sit on the cell corners, so a side of 256 cells has 257 of them and the whole grid
// 66,049.
constexpr int kVerts = kCells + 1;
constexpr int kNormalStride = 3 * int(sizeof(float));
// Six bytes per vertex hold both of its colours, side by side.
constexpr int kColorStride = 6;
const cQ3DVector3 kSun{0.70710677f, -0.70710677f, 0.2f};

// The product of sine and cosine stays within -1 and 1, so heights lie between 20 and 80.
float Height(int x, int z)
{
    return 50.0f + 30.0f * std::sin(float(x) * 0.07f) * std::cos(float(z) * 0.05f);
}

// Rolling hills, read through the terrain map's interface.
class cHillyTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool IsInitialized() override { return true; }
    uint32 CellCountX() override { return kCells; }
    uint32 CellCountZ() override { return kCells; }
    // Both ends of the rectangle are included, and the steps count floats, not bytes. With x1 = z1
    // = 0, rowStep 257 and columnStep 1, the height at (3, 2) goes to out[517].
    void GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep) override
    {
        for (int z = r.z1; z <= r.z2; ++z)
            for (int x = r.x1; x <= r.x2; ++x)
                out[(z - r.z1) * rowStep + (x - r.x1) * columnStep] = Height(x, z);
    }
};

std::vector<float> Normals()
{
    std::vector<float> normals(size_t(kVerts) * kVerts * 3);
    for (size_t i = 0; i < normals.size(); i += 3)
    {
        // The sideways parts never exceed 0.3 against an upward 1, so after normalising y stays
        // above 0.92 and no normal points down.
        cQ3DVector3 n{std::sin(float(i) * 0.01f) * 0.3f, 1.0f, std::cos(float(i) * 0.013f) * 0.3f};
        n.Normalize();
        normals[i] = n.x, normals[i + 1] = n.y, normals[i + 2] = n.z;
    }
    return normals;
}

void BM_LightingTerrainVertexColors(benchmark::State& state)
{
    cFakeRenderProperties properties;
    properties.mInts[cIVQMRenderProperties::kShadowQuality] = 2;
    cHillyTerrain terrain;
    // The globals hold plain pointers to these locals, so they have to be set before the manager
    // starts and cleared before the locals go out of scope.
    WL::spRenderProperties = &properties;
    WL::spTerrain = &terrain;
    WL::spTerrainMap = &terrain;
    cVQMLightingManager manager;
    manager.Init();
    manager.SetTimeOfDay(10.0f);
    // The manager is told that the 3D view's services are ready by a message handed straight to
    // DoMessage, with no message server in between.
    cJXAutoRefCount<cJXMessage2Standard> ready(new cJXMessage2Standard);
    ready->SetType(cVQMLightingManager::kView3DServicesReadyMessage);
    manager.DoMessage(ready);
    const std::vector<float> normals = Normals();
    std::vector<uint8> colors(size_t(kVerts) * kVerts * kColorStride);
    for (auto _ : state)
    {
        // Each call colours one row. Row 1 starts at float 771 of the normals (257 * 3) and at
        // byte 1542 of the colours (257 * 6).
        for (int z = 0; z < kVerts; ++z)
            manager.GetTerrainVertexColors(z, 0, kVerts, &normals[size_t(z) * kVerts * 3], kNormalStride,
                                           &colors[size_t(z) * kVerts * kColorStride], kColorStride);
        benchmark::DoNotOptimize(colors.data());
    }
    // Shutdown comes before the globals are cleared, so the manager can still reach the terrain
    // and properties while it stops.
    manager.Shutdown();
    WL::spRenderProperties = nullptr;
    WL::spTerrain = nullptr;
    WL::spTerrainMap = nullptr;
    state.SetItemsProcessed(state.iterations() * kVerts * kVerts);
}

// Each vertex's normal read and both colours written as bytes of its y.
void BM_PlainVertexColorPass(benchmark::State& state)
{
    const std::vector<float> normals = Normals();
    std::vector<uint8> colors(size_t(kVerts) * kVerts * kColorStride);
    for (auto _ : state)
    {
        for (size_t i = 0; i < size_t(kVerts) * kVerts; ++i)
        {
            // y lies between 0.92 and 1, so the product stays between 234 and 255 and fits the
            // byte.
            const uint8 shade = uint8(normals[i * 3 + 1] * 255.0f);
            std::fill_n(&colors[i * kColorStride], kColorStride, shade);
        }
        benchmark::DoNotOptimize(colors.data());
    }
    state.SetItemsProcessed(state.iterations() * kVerts * kVerts);
}

void BM_LightingFindHillShadows(benchmark::State& state)
{
    cHillyTerrain terrain;
    VQMHillShadowGrid grid;
    grid.Resize(kVerts, kVerts);
    grid.SetRotation(1);
    // The rectangle is inclusive, so 0 to 256 fills all 257 vertices of each side.
    grid.ReadHeights(terrain, {0, 0, kCells, kCells});
    VQMRect<int> changed;
    bool raised = false;
    for (auto _ : state)
    {
        // A peak comes and goes, so that some shadows move each time.
        raised = !raised;
        // The flag is flipped first, so the first iteration raises the vertex by 40 and the second
        // puts it back. The height is computed afresh from the formula, so nothing accumulates
        // over the iterations.
        grid.SetHeight(100, 100, Height(100, 100) + (raised ? 40.0f : 0.0f));
        benchmark::DoNotOptimize(grid.FindHillShadows(kSun, 16.0f, 0.7f, changed));
    }
    state.SetItemsProcessed(state.iterations() * kVerts * kVerts);
}

// Each shadow height written as the larger of itself and the ground.
void BM_PlainShadowPass(benchmark::State& state)
{
    std::vector<float> heights(size_t(kVerts) * kVerts);
    for (int z = 0; z < kVerts; ++z)
        for (int x = 0; x < kVerts; ++x)
            heights[size_t(z) * kVerts + size_t(x)] = Height(x, z);
    std::vector<float> shadows(heights.size(), 0.0f);
    for (auto _ : state)
    {
        // The first pass lifts every shadow from 0 to the ground height. Later passes lower it by
        // 0.5 and take the ground again, so the values settle while each element is still read and
        // written.
        for (size_t i = 0; i < heights.size(); ++i)
            shadows[i] = std::max(shadows[i] - 0.5f, heights[i]);
        benchmark::DoNotOptimize(shadows.data());
    }
    state.SetItemsProcessed(state.iterations() * kVerts * kVerts);
}
} // namespace

QM_BENCHMARK(BM_LightingTerrainVertexColors);
QM_BENCHMARK(BM_PlainVertexColorPass);
QM_BENCHMARK(BM_LightingFindHillShadows);
QM_BENCHMARK(BM_PlainShadowPass);

// The strings repeat the names of the benchmark functions, so renaming a function means changing
// its string here too.
QM_BENCH_RATIO("BM_LightingTerrainVertexColors", "BM_PlainVertexColorPass");
QM_BENCH_RATIO("BM_LightingFindHillShadows", "BM_PlainShadowPass");
} // namespace bench_lighting
