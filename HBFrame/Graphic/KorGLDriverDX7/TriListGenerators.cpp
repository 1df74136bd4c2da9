/*
 * Rewrites strips, fans, quads and quad strips as triangle lists of 16-bit indices. The count
 * functions decide how many indices a primitive yields, and callers can size the output with them
 * before a generator fills it. Plain generators number the vertices from 0, while the indexed ones
 * look each position up in the caller's indices. FindIndexRange and FastAddOffset help to check
 * and shift indices when draws are joined. No function here checks the size of the output or keeps
 * state.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/TriListGenerators.h"

#include <algorithm>

namespace nKGLDX7
{
uint32 TriListIndexCountForStrip(uint32 vertexCount)
{
    // Fans use this count too. Five vertices give 3 * 3 = 9 indices; without the test, a count of
    // 1 would wrap around in unsigned arithmetic.
    return vertexCount < 3 ? 0 : 3 * (vertexCount - 2);
}

uint32 TriListIndexCountForQuads(uint32 vertexCount)
{
    // Dividing first drops an incomplete quad: 10 vertices give 2 * 6 = 12.
    return vertexCount / 4 * 6;
}

// Only whole pairs after the first make quads.
uint32 TriListIndexCountForQuadStrip(uint32 vertexCount)
{
    // Seven vertices give (3 - 1) * 6 = 12, the odd one being dropped. The test keeps 0 / 2 - 1
    // from wrapping.
    return vertexCount < 4 ? 0 : (vertexCount / 2 - 1) * 6;
}

uint32 GenerateIndexedTriListForTriangleStrip(uint32 vertexCount, uint16* out)
{
    const uint32 triangles = TriListIndexCountForStrip(vertexCount) / 3;
    for (uint32 k = 0; k < triangles; ++k, out += 3)
    {
        // Strips alternate their winding, so odd triangles swap their first two vertices to face
        // the same way: 0 1 2, then 2 1 3, then 2 3 4.
        const bool odd = k & 1;
        out[0] = uint16(odd ? k + 1 : k);
        out[1] = uint16(odd ? k : k + 1);
        out[2] = uint16(k + 2);
    }
    return triangles * 3;
}

uint32 GenerateIndexedTriListForTriangleFan(uint32 vertexCount, uint16* out)
{
    const uint32 triangles = TriListIndexCountForStrip(vertexCount) / 3;
    for (uint32 k = 0; k < triangles; ++k, out += 3)
    {
        // All triangles share vertex 0: five vertices give 0 1 2, 0 2 3, 0 3 4.
        out[0] = 0;
        out[1] = uint16(k + 1);
        out[2] = uint16(k + 2);
    }
    return triangles * 3;
}

uint32 GenerateIndexedTriListForQuads(uint32 vertexCount, uint16* out)
{
    const uint32 count = TriListIndexCountForQuads(vertexCount);
    // Adding 3 to v, rather than subtracting from the count, avoids wrapping for short input and
    // stops at the last whole quad.
    for (uint32 v = 0; v + 3 < vertexCount; v += 4, out += 6)
    {
        const uint16 quad[6] = {uint16(v), uint16(v + 1), uint16(v + 2),
                                uint16(v), uint16(v + 2), uint16(v + 3)};
        std::copy(quad, quad + 6, out);
    }
    return count;
}

uint32 GenerateIndexedTriListForQuadStrip(uint32 vertexCount, uint16* out)
{
    const uint32 count = TriListIndexCountForQuadStrip(vertexCount);
    // A quad takes two new vertices and six indices, so count / 3 is the limit for v. Six vertices
    // give 12 indices and v = 0 and 2.
    for (uint32 v = 0; v < count / 3; v += 2, out += 6)
    {
        // A quad strip zigzags, so the outline runs v, v + 1, v + 3, v + 2; the first quad becomes
        // 0 1 3 and 0 3 2.
        const uint16 quad[6] = {uint16(v), uint16(v + 1), uint16(v + 3),
                                uint16(v), uint16(v + 3), uint16(v + 2)};
        std::copy(quad, quad + 6, out);
    }
    return count;
}

template <typename Index>
uint32 GenerateIndexedTriListForIndexedTriangleStrip(uint32 count, const Index* in, uint16* out)
{
    const uint32 triangles = TriListIndexCountForStrip(count) / 3;
    // With no whole triangle the input is not read, so it may be empty.
    uint16 a = triangles ? uint16(in[0]) : 0;
    uint16 b = triangles ? uint16(in[1]) : 0;
    // The new index replaces a after an even triangle and b after an odd one, which keeps the
    // winding. Input 5 6 7 8 9 gives 5 6 7, 7 6 8, 7 8 9.
    for (uint32 k = 0; k < triangles; ++k, out += 3)
    {
        const uint16 c = uint16(in[k + 2]);
        out[0] = a;
        out[1] = b;
        out[2] = c;
        (k & 1 ? b : a) = c;
    }
    return triangles * 3;
}

template <typename Index>
uint32 GenerateIndexedTriListForIndexedTriangleFan(uint32 count, const Index* in, uint16* out)
{
    const uint32 triangles = TriListIndexCountForStrip(count) / 3;
    // Output grows faster than input is read, so out must not overlap in.
    for (uint32 k = 0; k < triangles; ++k, out += 3)
    {
        out[0] = uint16(in[0]);
        out[1] = uint16(in[k + 1]);
        out[2] = uint16(in[k + 2]);
    }
    return triangles * 3;
}

template <typename Index>
uint32 GenerateIndexedTriListForIndexedQuads(uint32 count, const Index* in, uint16* out)
{
    for (uint32 j = 0; j + 3 < count; j += 4, out += 6)
    {
        const uint16 quad[6] = {uint16(in[j]), uint16(in[j + 1]), uint16(in[j + 2]),
                                uint16(in[j]), uint16(in[j + 2]), uint16(in[j + 3])};
        std::copy(quad, quad + 6, out);
    }
    return TriListIndexCountForQuads(count);
}

template <typename Index>
uint32 GenerateIndexedTriListForIndexedQuadStrip(uint32 count, const Index* in, uint16* out)
{
    const uint32 written = TriListIndexCountForQuadStrip(count);
    for (uint32 j = 0; j < written / 3; j += 2, out += 6)
    {
        // Cuts each quad along the other diagonal than the unindexed form, 0 1 2 and 1 3 2, with
        // the same winding.
        const uint16 quad[6] = {uint16(in[j]),     uint16(in[j + 1]), uint16(in[j + 2]),
                                uint16(in[j + 1]), uint16(in[j + 3]), uint16(in[j + 2])};
        std::copy(quad, quad + 6, out);
    }
    return written;
}

template <typename Index> uint32 ConvertIndicesToUint16(uint32 count, const Index* in, uint16* out)
{
    // Values above 65535 lose their upper bits, so 65537 would become 1; check the range
    // beforehand.
    std::transform(in, in + count, out, [](Index index) { return uint16(index); });
    return count;
}

template <typename Index>
void FindIndexRange(uint32 count, const Index* in, uint32& smallest, uint32& largest)
{
    // Finds both ends in one pass. An empty range would yield the end pointer, which must not be
    // read, hence the need for a count above 0.
    const auto [low, high] = std::minmax_element(in, in + count);
    smallest = uint32(*low);
    largest = uint32(*high);
}

void FastAddOffset(uint16* indices, uint32 count, int32 offset)
{
    // The offset may be negative. The sum is cut to 16 bits, so 3 with offset -5 becomes 65534;
    // callers must keep results in range.
    for (uint32 i = 0; i < count; ++i)
        indices[i] = uint16(int32(indices[i]) + offset);
}

// The templates are defined in this source file, so other sources can link only to the index types
// instantiated here.
#define KGLDX7_INSTANTIATE_INDEXED(Index)                                                                    \
    template uint32 GenerateIndexedTriListForIndexedTriangleStrip(uint32, const Index*, uint16*);            \
    template uint32 GenerateIndexedTriListForIndexedTriangleFan(uint32, const Index*, uint16*);              \
    template uint32 GenerateIndexedTriListForIndexedQuads(uint32, const Index*, uint16*);                    \
    template uint32 GenerateIndexedTriListForIndexedQuadStrip(uint32, const Index*, uint16*);                \
    template uint32 ConvertIndicesToUint16(uint32, const Index*, uint16*);                                   \
    template void FindIndexRange(uint32, const Index*, uint32&, uint32&);
KGLDX7_INSTANTIATE_INDEXED(uint8)
KGLDX7_INSTANTIATE_INDEXED(uint16)
KGLDX7_INSTANTIATE_INDEXED(uint32)
#undef KGLDX7_INSTANTIATE_INDEXED
} // namespace nKGLDX7
