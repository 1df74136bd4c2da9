/*
 * Times the clipping of an indexed triangle mesh against a box, beside a bare copy of the same
 * mesh's bytes. One mesh is built on first use and read by both benchmarks, so building it stays
 * outside the timed loops. Each clipping iteration takes a clipper, gives it the box and then the
 * vertices, adds the triangles, moves the result out and frees the clipper, so the set-up is part
 * of the measured cost.
 */
#include "VQMNetworks/Tool/cVQMPolygonClipper.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>
#include <random>
#include <vector>

namespace bench_meshclip
{
namespace
{
// A 10,000-triangle indexed mesh: every other triangle lies inside the 10 m
// box, the rest cross one of its walls.
struct MeshFixture
{
    std::vector<sVF_V3F_T2F> mVertices;
    std::vector<uint16> mIndices;

    MeshFixture()
    {
        // The fixed seed makes the mesh the same in every run, so timings can be compared.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> inside(1.0f, 9.0f);
        // The box ends at 10 in x and z, so values from 10.5 up are clearly outside and those from
        // 1 to 9 clearly inside.
        std::uniform_real_distribution<float> beyond(10.5f, 14.0f);
        for (int triangle = 0; triangle < 10000; ++triangle)
            for (int corner = 0; corner < 3; ++corner)
            {
                float x = inside(random);
                float z = inside(random);
                // Even triangles stay inside. Of the odd ones, 1, 5, 9 push their first corner
                // past the x wall and 3, 7, 11 past the z wall; the other two corners stay in, so
                // each crosses exactly one wall.
                if (triangle % 2 && corner == 0)
                    (triangle % 4 == 1 ? x : z) = beyond(random);
                // The index is taken before the vertex is added, so it names the vertex that
                // follows. No corner is shared, and the 30,000 vertices fit 16-bit indices; more
                // than 21,845 triangles would not.
                mIndices.push_back(uint16(mVertices.size()));
                mVertices.push_back({x, 1.0f, z, x / 10.0f, z / 10.0f});
            }
    }
};

const MeshFixture& Mesh()
{
    static const MeshFixture mesh;
    return mesh;
}

void BM_ClipMesh(benchmark::State& state)
{
    const MeshFixture& mesh = Mesh();
    // The output vectors live outside the loop and are handed to MoveTo again in each iteration.
    std::vector<uint8> vertexBytes;
    std::vector<uint16> indices;
    for (auto _ : state)
    {
        using Clipper = cVQMPolygonClipper<sVF_V3F_T2F>;
        Clipper* clipper = Clipper::Allocate();
        clipper->SetClipBox({0.0f, -1.0f, 0.0f}, {10.0f, 5.0f, 10.0f}, false);
        clipper->SetSource(reinterpret_cast<const uint8*>(mesh.mVertices.data()),
                           mesh.mVertices.size() * sizeof(sVF_V3F_T2F), sizeof(sVF_V3F_T2F));
        cQ3DPrimitiveData primitive{kGDPrimTriangles, 0, uint32(mesh.mIndices.size())};
        benchmark::DoNotOptimize(
            clipper->AddPrimitives(&primitive, mesh.mIndices.data(), mesh.mIndices.size(), 1));
        benchmark::DoNotOptimize(clipper->MoveTo(vertexBytes, indices));
        Clipper::Free(clipper);
    }
}

// The floor: copying the mesh's vertex and index bytes once.
void BM_CopyMeshBytes(benchmark::State& state)
{
    const MeshFixture& mesh = Mesh();
    // Both targets are allocated before the loop, so only the copying is timed.
    std::vector<uint8> vertexBytes(mesh.mVertices.size() * sizeof(sVF_V3F_T2F));
    std::vector<uint16> indices(mesh.mIndices.size());
    for (auto _ : state)
    {
        std::memcpy(vertexBytes.data(), mesh.mVertices.data(), vertexBytes.size());
        std::memcpy(indices.data(), mesh.mIndices.data(), indices.size() * sizeof(uint16));
        benchmark::DoNotOptimize(vertexBytes.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

QM_BENCHMARK(BM_ClipMesh)->Unit(benchmark::kMicrosecond);
QM_BENCHMARK(BM_CopyMeshBytes)->Unit(benchmark::kMicrosecond);
QM_BENCH_RATIO("BM_ClipMesh", "BM_CopyMeshBytes");
} // namespace bench_meshclip
