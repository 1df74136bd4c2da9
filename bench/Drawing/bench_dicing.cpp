#include "Q3DLib/cQ3DMeshAndMaterial.h"
#include "Q3DLib/cQ3DModelData.h"
#include "Q3DLib/cQ3DTriangleIterator.h"
#include "VQMEffects/cVQMGeometrySourcedParticlesEffect.h"
#include "VQMEffects/cVQMParticlesDescription.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>

namespace bench_dicing
{
namespace
{
constexpr uint32 kTriangles = 5000;
// Right triangles whose long edge alone reaches the cut size of a dice of 1:
// each becomes two pieces.
constexpr float kLegs = 11.5f;

// One textured mesh of separate triangles, laid out on a floor.
cJXAutoRefCount<cQ3DMeshAndMaterial> FloorOfTriangles()
{
    cJXAutoRefCount<cQ3DMeshAndMaterial> geometry(new cQ3DMeshAndMaterial());
    cQ3DMesh mesh;
    mesh.mpVertexArray = new cQ3DVertexArray();
    mesh.mpVertexArray->SetFormat(kGDVertexFormatV3F_T2F);
    mesh.mpVertexArray->SetCount(uint16(kTriangles * 3 / 5));
    mesh.mpIndexArray = new cQ3DIndexArray();
    // 3,000 vertices shared by the triangles in a strip-like walk.
    for (uint32 v = 0; v < mesh.mpVertexArray->GetCount(); ++v)
    {
        const float x = float(v % 60) * kLegs;
        const float z = float(v / 60) * kLegs;
        mesh.mpVertexArray->SetPosition(v, {x, 0.0f, z});
        const float uv[2] = {x / 100.0f, z / 100.0f};
        std::memcpy(mesh.mpVertexArray->GetVertex(v) + 12, uv, sizeof uv);
    }
    for (uint32 t = 0; t < kTriangles; ++t)
    {
        // Never from the end of a row, whose next vertex starts the following row.
        const uint32 square = t / 2;
        const uint16 corner = uint16(square / 59 * 60 + square % 59);
        if (t % 2 == 0)
            mesh.mpIndexArray->mIndices.insert(mesh.mpIndexArray->mIndices.end(),
                                               {corner, uint16(corner + 1), uint16(corner + 60)});
        else
            mesh.mpIndexArray->mIndices.insert(
                mesh.mpIndexArray->mIndices.end(),
                {uint16(corner + 1), uint16(corner + 61), uint16(corner + 60)});
    }
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray();
    mesh.mpPrimitiveArray->mGroups.push_back({kGDPrimTriangles, 0, kTriangles * 3});
    geometry->GetModelData().mMeshes.push_back(mesh);
    cQ3DMaterial material;
    material.mTextureCount = 1;
    geometry->GetModelData().mMaterials.push_back(material);
    return geometry;
}

// The model cut at a dice of 1 into its pieces, each a particle.
void BM_DicingModel(benchmark::State& state)
{
    const cJXAutoRefCount<cQ3DMeshAndMaterial> geometry = FloorOfTriangles();
    cJXAutoRefCount<cVQMParticlesDescription> description(new cVQMParticlesDescription());
    description->mFlags3 = cVQMParticlesDescription::kParticleModel;
    description->mDiceSize = 1.0f;
    cJXAutoRefCount<cVQMGeometrySourcedParticlesEffect> burst(new cVQMGeometrySourcedParticlesEffect());
    burst->SetDescription(description);
    burst->SetGeometrySource(geometry);
    burst->Init();
    burst->Start(cIVQMVisualEffect::kTransitionSoft);
    for (auto _ : state)
    {
        burst->CreateParticlesFromModelTriangles();
        state.PauseTiming();
        if (burst->LiveCount() != int32(kTriangles * 2))
            state.SkipWithError("not two pieces a triangle");
        burst->Stop(cIVQMVisualEffect::kTransitionHard);
        burst->Start(cIVQMVisualEffect::kTransitionSoft);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64(state.iterations()) * kTriangles);
}
QM_BENCHMARK(BM_DicingModel);

// What the cut must at least do: walk the triangles once and read their corners.
void BM_DicingTriangleWalk(benchmark::State& state)
{
    const cJXAutoRefCount<cQ3DMeshAndMaterial> geometry = FloorOfTriangles();
    const cQ3DMesh& mesh = geometry->Mesh(0);
    for (auto _ : state)
    {
        cQ3DTriangleIterator walk;
        walk.Init(mesh, 0);
        cQ3DVector3 corners[3];
        float sum = 0.0f;
        while (walk.GetNextTrianglePoints(corners))
            sum += corners[0].x + corners[1].y + corners[2].z;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64(state.iterations()) * kTriangles);
}
QM_BENCHMARK(BM_DicingTriangleWalk);
QM_BENCH_RATIO("BM_DicingModel", "BM_DicingTriangleWalk");
} // namespace
} // namespace bench_dicing
