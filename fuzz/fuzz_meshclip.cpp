// A mesh from arbitrary bytes (layout, box, mode, vertices, indices and
// primitive records) clipped as a network model's mesh is. The output's
// indices name output vertices, its primitives lie within its index list,
// and every primitive keeps whole triangles.
#include "VQMNetworks/cVQMPolygonClipper.h"
#include "fuzz/FuzzRequire.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Takes fixed-size values from the front of the input; zeros once it runs
// out.
class cFuzzBytes
{
public:
    cFuzzBytes(const uint8_t* data, size_t size) : mpData(data), mSize(size) {}

    // A value cut short by the end of the input keeps the bytes that were left and has zeros for
    // the rest: with one byte left, a uint16 gets that byte first in memory and then a zero. The
    // pointer moves by what was copied, so it never passes the end.
    template <class T> T Take()
    {
        T value{};
        const size_t count = mSize < sizeof(T) ? mSize : sizeof(T);
        std::memcpy(&value, mpData, count);
        mpData += count;
        mSize -= count;
        return value;
    }
    size_t Left() const { return mSize; }

private:
    const uint8_t* mpData;
    size_t mSize;
};

template <class V> void ClipMesh(cFuzzBytes& bytes, bool yOnly)
{
    // Braces evaluate left to right, so the coordinates use up the input in the order written.
    // They stay raw: a box may be inverted or hold NaN.
    cQ3DVector3 minimum{bytes.Take<float>(), bytes.Take<float>(), bytes.Take<float>()};
    cQ3DVector3 maximum{bytes.Take<float>(), bytes.Take<float>(), bytes.Take<float>()};
    // Zero to seven spare bytes follow each vertex, so vertices can be packed or lie at odd
    // addresses.
    const uint16 stride = uint16(sizeof(V) + bytes.Take<uint8_t>() % 8);
    std::vector<uint8> vertices(size_t(bytes.Take<uint8_t>()) * stride);
    for (uint8& byte : vertices)
        byte = bytes.Take<uint8_t>();
    // Up to 255 indices, not limited to the vertex count: they may name vertices the block lacks.
    std::vector<uint16> indices(bytes.Take<uint8_t>());
    for (uint16& index : indices)
        index = bytes.Take<uint16>();
    std::vector<cQ3DPrimitiveData> primitives(bytes.Take<uint8_t>() % 8);
    for (cQ3DPrimitiveData& primitive : primitives)
    {
        primitive.mFirst = bytes.Take<uint16>();
        primitive.mCount = bytes.Take<uint16>();
    }
    const bool indexed = bytes.Take<uint8_t>() & 1;

    using Clipper = cVQMPolygonClipper<V>;
    Clipper* clipper = Clipper::Allocate();
    clipper->SetClipBox(minimum, maximum, yOnly);
    clipper->SetSource(vertices.data(), vertices.size(), stride);
    // The records are rewritten in place: the first kept ones describe the output, which the
    // checks below rely on.
    const uint32 kept = clipper->AddPrimitives(primitives.data(), indexed ? indices.data() : nullptr,
                                               indices.size(), uint32(primitives.size()));
    std::vector<uint8> outVertices;
    std::vector<uint16> outIndices;
    const uint32 vertexCount = clipper->MoveTo(outVertices, outIndices);
    Clipper::Free(clipper);

    FuzzRequire(kept <= primitives.size());
    FuzzRequire(outVertices.size() == size_t(vertexCount) * sizeof(V));
    FuzzRequire(outIndices.size() % 3 == 0);
    for (uint16 index : outIndices)
        FuzzRequire(index < vertexCount);
    // Kept primitives must tile the output indices without gap or overlap: counts of 6 and 3 need
    // firsts of 0 and 6, and 9 indices in all.
    size_t next = 0;
    for (uint32 position = 0; position < kept; ++position)
    {
        FuzzRequire(primitives[position].mFirst == next);
        FuzzRequire(primitives[position].mCount > 0 && primitives[position].mCount % 3 == 0);
        next += primitives[position].mCount;
    }
    FuzzRequire(next == outIndices.size());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cFuzzBytes bytes(data, size);
    // Bit 0 picks the vertex layout and bit 1 the box test's yOnly, so a mode of 3 sets both.
    const uint8_t mode = bytes.Take<uint8_t>();
    if (mode & 1)
        ClipMesh<sVF_V3F_C4UB_T2F>(bytes, mode & 2);
    else
        ClipMesh<sVF_V3F_T2F>(bytes, mode & 2);
    return 0;
}
