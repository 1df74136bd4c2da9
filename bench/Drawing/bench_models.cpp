// Reading a model record of 30 meshes and 10,000 vertices, each mesh with
// its own blocks and textured material, against a plain copy of its bytes.
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "Q3DLib/cQ3DMaterialManager.h"
#include "Q3DLib/cQ3DResModel.h"
#include "Q3DLib/cQ3DResModelFactory.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <cstring>

namespace bench_models
{
namespace
{
using namespace nModelRecordBuilder;

constexpr uint32 kMeshes = 30;
// 10,000 does not divide by 30: each mesh gets 333 vertices and the remaining 10 go to the first
// ten meshes, so 10 * 334 + 20 * 333 = 10,000.
constexpr uint32 kVertices = 10000;

// A strip of vertices along x, drawn as a triangle list through its indices.
void AddMesh(cModel& model, uint32 vertices)
{
    // The mesh's number is read before anything is added. Each list gains one entry per call, so
    // this number is also the position of the mesh's vertex, index, primitive and material
    // entries.
    const int16 place = int16(model.mMeshes.size());
    cVertexBlock block;
    cIndexBlock indices;
    for (uint32 i = 0; i < vertices; ++i)
    {
        // Each vertex is five floats, a position and a texture coordinate pair. In mesh 2, vertex
        // 5 becomes 2, 1, 2, 0.625, 0.
        block.mFloats.insert(block.mFloats.end(),
                             {float(i / 2), float(i % 2), float(place), float(i) / 8, 0});
        // From the third vertex on, each one closes a triangle with the two before it, so 334
        // vertices give 332 triangles and 996 indices.
        if (i >= 2)
            indices.mIndices.insert(indices.mIndices.end(), {uint16(i - 2), uint16(i - 1), uint16(i)});
    }
    model.mVertexBlocks.push_back(block);
    // The index count must be read before the next statement moves the index block away.
    model.mPrimitiveBlocks.push_back({{kGDPrimTriangles, 0, uint32(indices.mIndices.size())}});
    model.mIndexBlocks.push_back(std::move(indices));
    // The last value differs for each mesh, from 0x1000 to 0x101D, so no two materials name the
    // same texture.
    model.mMaterials.push_back({0x2, 0, 3, 0, 0, 0, {{uint32(0x1000 + place)}}});
    model.mMeshes.push_back({"mesh", 0, {{place, place, place, place}}});
}

const std::vector<uint8>& Record()
{
    // The record is built on the first call and shared afterwards; both benchmarks call Record
    // before their loops, so building it is not timed.
    static const std::vector<uint8> record = []
    {
        cModel model;
        for (uint32 i = 0; i < kMeshes; ++i)
            AddMesh(model, kVertices / kMeshes + (i < kVertices % kMeshes ? 1 : 0));
        return Build(model);
    }();
    return record;
}

void BM_SerialRead(benchmark::State& state)
{
    TestFramework running;
    running.Start(cJXAutoRefCount<cQ3DMaterialManager>(new cQ3DMaterialManager));
    cJXAutoRefCount<cMemoryRecord> record(new cMemoryRecord({cIQ3DResModel::kType, 1, 1}, nullptr, Record()));
    cQ3DResModelFactory factory;
    // The factory is a local, so this reference keeps balanced releases from bringing its count to
    // zero.
    factory.AddRef();
    for (auto _ : state)
    {
        // The previous read left the position further on, so the record is rewound before each
        // one.
        record->SeekAbsolute(0);
        // Every iteration creates a new resource and drops it at the end, so creation and release
        // are timed together with the read.
        cJXAutoRefCount<cIHBPersistResource> resource;
        factory.CreateInstance(cIQ3DResModel::kType, cIHBPersistResource::kIID, resource.AsPPVoidParam());
        resource->SetKey(record->GetKey());
        if (!factory.SerialRead(*resource, *record))
            state.SkipWithError("the model was refused");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Record().size()));
}

void BM_CopyBytes(benchmark::State& state)
{
    const std::vector<uint8>& record = Record();
    std::vector<uint8> copy(record.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), record.data(), record.size());
        benchmark::ClobberMemory();
    }
    // Both benchmarks report the same number of bytes per iteration, so their throughputs compare
    // directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(record.size()));
}
} // namespace

QM_BENCHMARK(BM_SerialRead);
QM_BENCHMARK(BM_CopyBytes);
QM_BENCH_RATIO("BM_SerialRead", "BM_CopyBytes");
} // namespace bench_models
