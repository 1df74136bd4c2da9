// A mesh from arbitrary bytes (layout, stride, vertices, indices, primitive
// records, box and planes) put through a network model instance as a piece
// does: cut to the box, mirrored, bent onto two planes. After the cut every
// index names a vertex and the groups tile the index list; after mirroring
// every group lies within the mesh.
#include "Q3DLib/cQ3DMesh.h"
#include "VQMNetworks/Pieces/cVQMNetworkOccupantModelInstance.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz_meshclip
{
namespace
{
// Takes fixed-size values from the front of the input; zeros once it runs
// out.
class cFuzzBytes
{
public:
    cFuzzBytes(const uint8_t* data, size_t size) : mpData(data), mSize(size) {}

    // Copies at most what is left into a zeroed value. With two bytes left, Take<float>() fills
    // the first two bytes and leaves the other two zero, and the next call copies nothing. T must
    // be trivially copyable.
    template <class T> T Take()
    {
        T value{};
        const size_t count = mSize < sizeof(T) ? mSize : sizeof(T);
        std::memcpy(&value, mpData, count);
        mpData += count;
        mSize -= count;
        return value;
    }
    // The braces fix the order of the three reads as x, y, z. Any bit pattern can come out, NaN
    // and infinity included.
    cQ3DVector3 TakeVector() { return {Take<float>(), Take<float>(), Take<float>()}; }

private:
    const uint8_t* mpData;
    size_t mSize;
};

cQ3DMesh TakeMesh(cFuzzBytes& bytes, eGDVertexFormat format, bool indexed)
{
    cQ3DMesh mesh;
    mesh.mpVertexArray = new cQ3DVertexArray;
    // Position, colour and texture coordinates take 12 + 4 + 8 = 24 bytes; without colour they
    // take 20. The added 0 to 7 bytes also give strides that are no multiple of four: a byte of 13
    // adds 5, so 20 becomes 25.
    const uint16 standard = format == kGDVertexFormatV3F_C4UB_T2F ? 24 : 20;
    mesh.mpVertexArray->SetFormat(format, uint16(standard + bytes.Take<uint8_t>() % 8));
    mesh.mpVertexArray->SetCount(bytes.Take<uint8_t>());
    const size_t byteCount = size_t(mesh.mpVertexArray->GetCount()) * mesh.mpVertexArray->GetStride();
    for (size_t index = 0; index < byteCount; ++index)
        mesh.mpVertexArray->GetData()[index] = bytes.Take<uint8_t>();
    // This byte is consumed for an unindexed mesh too; only the indices depend on the flag. They
    // are full 16-bit values, not reduced to the vertex count, so the cut has to cope with ones
    // that name no vertex.
    const size_t indexCount = bytes.Take<uint8_t>();
    if (indexed)
    {
        mesh.mpIndexArray = new cQ3DIndexArray;
        for (size_t index = 0; index < indexCount; ++index)
            mesh.mpIndexArray->mIndices.push_back(bytes.Take<uint16>());
    }
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    mesh.mpPrimitiveArray->mGroups.resize(bytes.Take<uint8_t>() % 8);
    for (cQ3DPrimitiveData& group : mesh.mpPrimitiveArray->mGroups)
    {
        // First and count are unrelated to the index list, which has at most 255 entries, so a
        // group may start or end far beyond it.
        group.mFirst = bytes.Take<uint16>();
        group.mCount = bytes.Take<uint16>();
    }
    return mesh;
}

void RequireCutMesh(const cQ3DMesh& mesh)
{
    FuzzRequire(mesh.mpIndexArray && mesh.mpPrimitiveArray);
    const std::vector<uint16>& indices = mesh.mpIndexArray->mIndices;
    FuzzRequire(indices.size() % 3 == 0);
    for (uint16 index : indices)
        FuzzRequire(index < mesh.mpVertexArray->GetCount());
    // Tracks where the next group must start. Six indices in groups (0, 3) and (3, 3) move it 0,
    // 3, 6; a gap, an overlap or an empty group fails. A mesh cut away entirely passes with no
    // indices and no groups.
    size_t next = 0;
    for (const cQ3DPrimitiveData& group : mesh.mpPrimitiveArray->mGroups)
    {
        FuzzRequire(group.mFirst == next && group.mCount > 0 && group.mCount % 3 == 0);
        next += group.mCount;
    }
    FuzzRequire(next == indices.size());
}

void RequireGroupsWithinMesh(const cQ3DMesh& mesh)
{
    FuzzRequire(mesh.mpIndexArray && mesh.mpPrimitiveArray);
    // Widened before adding, so a large first and count cannot wrap round to a small sum.
    for (const cQ3DPrimitiveData& group : mesh.mpPrimitiveArray->mGroups)
        FuzzRequire(uint64_t(group.mFirst) + group.mCount <= mesh.mpIndexArray->mIndices.size());
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzBytes bytes(data, size);
    const uint8_t mode = bytes.Take<uint8_t>();
    const eGDVertexFormat formats[] = {kGDVertexFormatV3F_T2F, eGDVertexFormat(0x80004001),
                                       kGDVertexFormatV3F_C4UB_T2F, kGDVertexFormatV3F};
    // Bits 0 and 1 pick the format and the higher bits are switches. Mode 26 is 16 + 8 + 2:
    // formats[2], indexed, flipped, not yOnly.
    const eGDVertexFormat format = formats[mode & 3];
    const bool yOnly = mode & 4;
    const bool indexed = mode & 8;
    const bool flip = mode & 16;
    const cQ3DVector3 minimum = bytes.TakeVector();
    const cQ3DVector3 maximum = bytes.TakeVector();

    cJXAutoRefCount<cVQMNetworkOccupantModelInstance> instance(new cVQMNetworkOccupantModelInstance);
    instance->GetModelData().mMeshes.push_back(TakeMesh(bytes, format, indexed));
    const cQ3DMesh& mesh = instance->GetModelData().mMeshes[0];
    const cQ3DVertexArray* uncut = mesh.mpVertexArray;
    instance->Clip(&minimum, &maximum, yOnly);
    // A replaced vertex array is the sign that a cut took place. Otherwise the mesh may still hold
    // its raw indices and groups, which need not pass.
    if (mesh.mpVertexArray != uncut)
        RequireCutMesh(mesh);
    instance->FlipAndLight(flip);
    if (flip)
        RequireGroupsWithinMesh(mesh);
    const cQ3DVector3 planeA = bytes.TakeVector();
    const cQ3DVector3 planeB = bytes.TakeVector();
    const cQ3DVector3 offset = bytes.TakeVector();
    // The vectors are read into locals first because the order in which call arguments are
    // evaluated is not fixed.
    instance->Deform(bytes.Take<uint8_t>() % 5, flip, planeA, planeB, offset, mode & 32);
    return 0;
}
} // namespace fuzz_meshclip

QM_FUZZ_ENTRY(meshclip)
