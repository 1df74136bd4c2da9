/*
 * Times the network tool's height smoothing and support test on one prepared avenue, against bare
 * altitude reads over the same region. A single fixture, built on first use, installs a fake city
 * and terrain as the globals, builds a tool whose drag state is written directly, and smooths once
 * to learn the region's vertices. Both benchmarks share that fixture, so the tool's state carries
 * over from one iteration to the next.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bench_terrainsolving
{
// Fitting an avenue dragged 64 steps over hills: the height solve of the
// widest try followed by the test that the ground can be shaped under it,
// against a pass that only reads the terrain altitude of every vertex of the
// same region, the least any such test must do.
namespace
{
using eNetworkType = cIVQMNetworkManager::eNetworkType;
constexpr eNetworkType kAvenue = cIVQMNetworkManager::kAvenue;
constexpr int kCityCells = 128;
constexpr int kSteps = 64;
constexpr uint32 kFirstX = 30;
constexpr uint32 kFirstZ = 60;
constexpr int kWidestTry = 3;
constexpr uint32 kAvenuePiece = 0x5D000100;
constexpr uint32 kAlongX = 0x00010001;

class cHillyTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    // One more vertex than cells: 129 to a row.
    static constexpr int kVerticesPerRow = kCityCells + 1;

    uint32 CellCountX() override { return kCityCells; }
    uint32 CellCountZ() override { return kCityCells; }
    // Row by row, and GetVertex is the exact inverse: vertex (30, 60) is 60 * 129 + 30 = 7770, and
    // 7770 % 129 = 30, 7770 / 129 = 60. The two must change together.
    int GetVertIndex(int x, int z) const override { return z * kVerticesPerRow + x; }
    void GetVertex(int index, int& x, int& z) const override
    {
        x = index % kVerticesPerRow;
        z = index / kVerticesPerRow;
    }
    // Nothing is stored: the height is worked out on each call, so the baseline's reads include
    // the trigonometry. Heights stay within 120 plus or minus 33, far below MaxAllowedHeight.
    float GetAltitude(int index) const override
    {
        const float x = float(index % kVerticesPerRow);
        const float z = float(index / kVerticesPerRow);
        return 120.0f + 18.0f * std::sin(x / 9.0f) + 11.0f * std::cos(z / 7.0f) +
               4.0f * std::sin((x + z) / 3.0f);
    }
    float MaxAllowedHeight() override { return 1000.0f; }
};

// Its size has to agree with the terrain's, so both take it from kCityCells.
class cAvenueCity : public cFakeCity
{
public:
    int32 CellCountX() const override { return kCityCells; }
    int32 CellCountZ() const override { return kCityCells; }
};

// An avenue tool of the city with a solved two-cell-wide drag along x.
class cBenchAvenueTool : public cVQMNetworkTool
{
public:
    cBenchAvenueTool() : cVQMNetworkTool(kAvenue)
    {
        // This table is static and shared by type, so the values outlast the tool and apply to
        // later users of the avenue entry in this process.
        tPlacementParams& params = sNetworkTypeInfo[kAvenue].mPlacementParams;
        params.mMaxSlopeAngle = 0.2f;
        params.mMaxSmoothnessAngle = 0.1f;
        params.mThirdAngle = 0.2f;
        params.mMaxGroundRaise = 40.0f;
        params.mMaxGroundLower = 40.0f;
        params.mTerrainHeightTolerance = 30.0f;
        params.mPlaneTolerance = 30.0f;
        // Without an exemplar this only derives the rises from the angles.
        sNetworkTypeInfo[kAvenue].LoadPlacementParams(0);
        Init();
        DragAvenue();
    }

    // The smoothing region, or the drag's cells while no height solve has
    // widened it.
    const tCellKeySet& Region() const { return mPositionChangedCells; }
    // Lets the baseline read through the tool's own terrain pointer.
    float Ground(uint32 vertex) const { return mpTerrain->GetAltitude(int(vertex)); }

private:
    void DragAvenue()
    {
        for (int32 step = 0; step < kSteps; ++step)
        {
            // Each step refers to its two cells by index, so the index is taken before they are
            // added. Step 5 has cells (35, 60) and (35, 61) at indices 10 and 11.
            const int32 first = int32(mDraggedCells.size());
            mDraggedCells.push_back({kFirstX + uint32(step), kFirstZ});
            mDraggedCells.push_back({kFirstX + uint32(step), kFirstZ + 1});
            mDraggedSteps.push_back({first, first + 1, tDraggedStep::kRegular});
        }
        mTotalStepCount = mStraightStepCount = mValidStepCount = kSteps;
        mStraightDirection = 4;
        mbMajorAxisX = true;
        // The records have to exist before the loop below, which looks each one up by key and
        // writes to it.
        CreateCellInfosForCurrentPlacementTiles(kAvenue);
        for (const VQMPoint<uint32>& cell : mDraggedCells)
        {
            const uint32 key = cVQMNetworkCellInfo::MakeKey(cell.x, cell.z);
            cVQMNetworkCellInfo* record = GetCellInfo(key);
            record->mEdges[kAvenue].SetWord(kAlongX);
            // The combined edges derive from the per-type ones, so this follows SetWord.
            record->RecomputeEdgesFromAllTypes();
            // Taken before the push, the size is the index of the entry about to be added: 0 for
            // the first cell, 127 for the last of the 128.
            record->mSolvedCellIndex = int32(mSolvedCells.size());
            mSolvedCells.push_back({kAvenuePiece, 0, key});
            mPositionChangedCells.insert(key);
        }
    }
};

struct AvenueFixture
{
    AvenueFixture()
    {
        // The globals come first because the tool's constructor already runs Init and lays the
        // drag.
        WL::spCity = &city;
        WL::spTerrain = &terrain;
        tool = cJXAutoRefCount<cBenchAvenueTool>(new cBenchAvenueTool);
        // Until a solve has run, Region holds just the drag's cells; this call widens it, so the
        // baseline covers the ground the solve works on.
        tool->SmoothenNetwork(kWidestTry);
        for (uint32 key : tool->Region())
            if (const cVQMNetworkCellInfo* record = tool->GetCellInfo(key))
                vertices.insert(vertices.end(), std::begin(record->mVertexIndices),
                                std::end(record->mVertexIndices));
        // Neighbouring cells share vertices, and std::unique removes only adjacent repeats, hence
        // the sort. Each vertex is then read once per pass.
        std::sort(vertices.begin(), vertices.end());
        vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    }

    // Members are destroyed in reverse order, so the tool goes while the city and terrain it was
    // built on still exist.
    cAvenueCity city;
    cHillyTerrain terrain;
    cJXAutoRefCount<cBenchAvenueTool> tool;
    std::vector<uint32> vertices;
};

AvenueFixture& Avenue()
{
    // The benchmark library may call a benchmark function several times while it settles the
    // iteration count; the static keeps the setup to one run, outside the timed loops.
    static AvenueFixture fixture;
    return fixture;
}

void BM_SmoothAndSupportAvenue(benchmark::State& state)
{
    AvenueFixture& fixture = Avenue();
    int64_t smoothed = 0, supported = 0;
    for (auto _ : state)
    {
        // The support test runs after the smoothing in each iteration, on the tool state that the
        // solve leaves behind.
        smoothed += fixture.tool->SmoothenNetwork(kWidestTry);
        supported += fixture.tool->CanTilesBeSupportedOnTerrain(kAvenue);
    }
    state.counters["cells"] = double(fixture.tool->Region().size());
    // The results are summed and averaged over the iterations, so a call that returns 1 each time
    // shows as 1, and a lower figure reveals iterations that returned 0.
    state.counters["smoothed"] = benchmark::Counter(double(smoothed), benchmark::Counter::kAvgIterations);
    state.counters["supported"] = benchmark::Counter(double(supported), benchmark::Counter::kAvgIterations);
}

void BM_ReadRegionAltitudes(benchmark::State& state)
{
    AvenueFixture& fixture = Avenue();
    for (auto _ : state)
    {
        float sum = 0;
        for (uint32 vertex : fixture.vertices)
            sum += fixture.tool->Ground(vertex);
        // Keeps the otherwise unused sum, and with it the reads, from being optimised away.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["vertices"] = double(fixture.vertices.size());
}
} // namespace

QM_BENCHMARK(BM_SmoothAndSupportAvenue)->Unit(benchmark::kMillisecond);
QM_BENCHMARK(BM_ReadRegionAltitudes)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_SmoothAndSupportAvenue", "BM_ReadRegionAltitudes");
} // namespace bench_terrainsolving
