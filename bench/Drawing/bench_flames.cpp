#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DIndexArray.h"
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DVertexArray.h"
#include "VQMLib/Occupants/VQMFirePoints.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_flames
{
namespace
{
// A 20,000-triangle model: a 100 x 100 grid of squares, two triangles
// each, over 101 x 101 shared vertices, a little bumpy so that some faces
// look up and some do not.
constexpr int kSquares = 100;
constexpr uint32 kFlames = 40;

cQ3DModelInstance& Model()
{
    static cQ3DModelInstance* model = []
    {
        cJXAutoRefCount<cQ3DVertexArray> vertices(new cQ3DVertexArray);
        vertices->SetCount((kSquares + 1) * (kSquares + 1));
        for (int row = 0; row <= kSquares; ++row)
            for (int column = 0; column <= kSquares; ++column)
                vertices->SetPosition(row * (kSquares + 1) + column,
                                      {float(column), float(row), float((row * 7 + column * 3) % 5)});
        cJXAutoRefCount<cQ3DIndexArray> indices(new cQ3DIndexArray);
        for (int row = 0; row < kSquares; ++row)
            for (int column = 0; column < kSquares; ++column)
            {
                const uint16 corner = uint16(row * (kSquares + 1) + column);
                const uint16 right = uint16(corner + 1);
                const uint16 up = uint16(corner + kSquares + 1);
                indices->mIndices.insert(indices->mIndices.end(),
                                         {corner, right, up, right, uint16(up + 1), up});
            }
        auto* made = new cQ3DModelInstance;
        made->AddRef();
        made->GetModelData().mMeshes.push_back({vertices, indices, {}});
        return made;
    }();
    return *model;
}

// Every view change places all of a fire's flames anew.
void BM_PointsOnModel(benchmark::State& state)
{
    cIQ3DModelInstance* models[] = {&Model()};
    cJXRandom random(5);
    std::vector<FirePoint> points;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(VQMFirePoints::GetPointsOnModels(kFlames, models, 1, random, points));
        benchmark::DoNotOptimize(points.data());
    }
}

// The floor: one pass over the model's indices, reading each triangle's
// corners.
void BM_PassOverIndices(benchmark::State& state)
{
    const cQ3DMesh& mesh = Model().GetModelData().mMeshes[0];
    const std::vector<uint16>& indices = mesh.mpIndexArray->mIndices;
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (uint16 index : indices)
            sum += mesh.mpVertexArray->GetPosition(index).z;
        benchmark::DoNotOptimize(sum);
    }
}
} // namespace

QM_BENCHMARK(BM_PointsOnModel);
QM_BENCHMARK(BM_PassOverIndices);
QM_BENCH_RATIO("BM_PointsOnModel", "BM_PassOverIndices");
} // namespace bench_flames
