/*
 * Collects primitives in growing vertex and index arrays and draws them in chunks of limited size.
 * A caller sets a format, asks for room with GetPrimVertices and GetPrimIndices, fills it in, may
 * trim the result with KeepPrims, and calls Draw, which empties the pool but keeps its memory.
 * Initialisers run when an array grows, so constant parts such as colours and quad indices need
 * not be written for every batch.
 */
#include "VQMLib/Drawing/cVQMPrimitivePool.h"

#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"

#include <algorithm>
#include <cstring>

namespace
{
// V3F_C4UB_T2F: position, colour bytes, texture position.
constexpr uint32 kQuadStride = 24;
constexpr uint32 kColorOffset = 12;
constexpr uint32 kTexOffset = 16;

struct cQuadTexCoords
{
    float uv[4][2];
};
// Corners run (0,0), (0,1), (1,1), (1,0). The flipped sets replace v or u by one minus itself.
constexpr cQuadTexCoords kPlain{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
constexpr cQuadTexCoords kVFlip{{{0, 1}, {0, 0}, {1, 0}, {1, 1}}};
constexpr cQuadTexCoords kHFlip{{{1, 0}, {1, 1}, {0, 1}, {0, 0}}};

// Writes the colour and the texture position but leaves the 12 position bytes to the caller. The
// corner is counted from first, which must therefore be the start of a quad.
void InitQuadVertices(uint8* vertices, uint32 first, uint32 last, const cQuadTexCoords& coords)
{
    const uint8 white[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    for (uint32 i = first; i < last; ++i)
    {
        uint8* vertex = vertices + size_t(i) * kQuadStride;
        std::memcpy(vertex + kColorOffset, white, sizeof white);
        std::memcpy(vertex + kTexOffset, coords.uv[(i - first) % 4], 2 * sizeof(float));
    }
}

// The largest whole number of primitives' entries that fits one draw call.
uint32 ChunkOf(uint32 perPrim)
{
    // Rounding down keeps a primitive from being split between two calls: a limit of 1000 with 6
    // entries each would give 996. The test avoids a division by zero.
    return perPrim ? cVQMPrimitivePool::kMaxChunk / perPrim * perPrim : cVQMPrimitivePool::kMaxChunk;
}
} // namespace

cVQMPrimitivePool::cVQMPrimitivePool()
{
    SetFormat(kGDPrimQuads, 4, 0, kGDVertexFormatV3F_C4UB_T2F, nullptr, nullptr);
}

void cVQMPrimitivePool::SetFormat(eGDPrimType primType, uint32 vertsPerPrim, uint32 indicesPerPrim,
                                  eGDVertexFormat format, tVertexInit vertexInit, tIndexInit indexInit)
{
    mPrimType = primType;
    mVertsPerPrim = vertsPerPrim;
    mIndicesPerPrim = indicesPerPrim;
    mVertexFormat = format;
    mVertexStride = nJXKorGL::StandardVFStride(format);
    mVertexInit = vertexInit;
    mIndexInit = indexInit;
    // Old contents were laid out for the old stride, and emptying the arrays also makes the new
    // initialisers run, as they do so only on growth.
    mVertices.clear();
    mIndices.clear();
    mVerticesUsed = mIndicesUsed = 0;
}

void cVQMPrimitivePool::RestartArrays()
{
    mVerticesUsed = mIndicesUsed = 0;
}

// Growing may move the array, so pointers from earlier calls must not be used after another call.
uint8* cVQMPrimitivePool::GetPrimVertices(uint32 n)
{
    const uint32 first = mVerticesUsed;
    const uint32 last = first + n * mVertsPerPrim;
    const size_t needed = size_t(last) * mVertexStride;
    // Room that already exists is handed out as the last batch left it, without running the
    // initialiser.
    if (needed > mVertices.size())
    {
        mVertices.resize(needed);
        if (mVertexInit)
            mVertexInit(mVertices.data(), first, last);
    }
    mVerticesUsed = last;
    return mVertices.data() + size_t(first) * mVertexStride;
}

uint16* cVQMPrimitivePool::GetPrimIndices(uint32 n)
{
    const uint32 first = mIndicesUsed;
    const uint32 last = first + n * mIndicesPerPrim;
    if (last > mIndices.size())
    {
        const uint32 oldSize = uint32(mIndices.size());
        mIndices.resize(last);
        // Only the new tail is initialised, as entries before oldSize were set when the array
        // first grew over them.
        if (mIndexInit)
            mIndexInit(mIndices.data(), oldSize, last);
    }
    mIndicesUsed = last;
    return mIndices.data() + first;
}

void cVQMPrimitivePool::KeepPrims(uint32 n)
{
    // This can only shrink the batch; asking to keep more than was handed out changes nothing.
    mVerticesUsed = std::min(mVerticesUsed, n * mVertsPerPrim);
    mIndicesUsed = std::min(mIndicesUsed, n * mIndicesPerPrim);
}

void cVQMPrimitivePool::Draw(cIVQMDrawContext& context)
{
    if (mIndicesUsed > 0)
        DrawIndexed(context);
    else if (mVerticesUsed > 0)
        DrawUnindexed(context);
    mVerticesUsed = mIndicesUsed = 0;
}

void cVQMPrimitivePool::DrawIndexed(cIVQMDrawContext& context)
{
    // Each chunk is drawn from its own first vertex, so that the 16-bit
    // indices stay in range however many primitives there are.
    const uint32 chunk = ChunkOf(mIndicesPerPrim);
    mChunkIndices.resize(chunk);
    // Chunks are taken from the end, so a short one comes last, at the start of the array. With
    // 1500 indices and a chunk of 600, the draws cover 900 to 1500, 300 to 900 and 0 to 300.
    for (uint32 end = mIndicesUsed; end > 0;)
    {
        const uint32 start = end > chunk ? end - chunk : 0;
        // The division is exact because start falls on a primitive boundary. With 6 indices and 4
        // vertices each, start 900 means primitive 150 and base vertex 600.
        const uint32 firstPrim = start / mIndicesPerPrim;
        const uint32 baseVertex = firstPrim * mVertsPerPrim;
        const uint32 prims = (end - start + mIndicesPerPrim - 1) / mIndicesPerPrim;
        const uint32 vertexCount =
            std::min(prims * mVertsPerPrim, mVerticesUsed > baseVertex ? mVerticesUsed - baseVertex : 0);
        const uint16* indices = mIndices.data() + start;
        if (baseVertex > 0)
        {
            // The subtraction also undoes 16-bit wrapping: vertex 70000 is stored as 4464, and
            // with base 69800 the cast gives 200, as it should.
            for (uint32 i = start; i < end; ++i)
                mChunkIndices[i - start] = uint16(mIndices[i] - baseVertex);
            indices = mChunkIndices.data();
        }
        context.SetVertexBuffer(mVertexFormat, vertexCount,
                                mVertices.data() + size_t(baseVertex) * mVertexStride);
        context.DrawPrimsIndexed(mPrimType, int(end - start), indices);
        end = start;
    }
}

void cVQMPrimitivePool::DrawUnindexed(cIVQMDrawContext& context)
{
    // One buffer serves all the chunks here, since each draw call passes its own start and no
    // 16-bit indices are involved.
    context.SetVertexBuffer(mVertexFormat, mVerticesUsed, mVertices.data());
    const uint32 chunk = ChunkOf(mVertsPerPrim);
    for (uint32 end = mVerticesUsed; end > 0;)
    {
        const uint32 start = end > chunk ? end - chunk : 0;
        context.DrawPrims(mPrimType, int(start), int(end - start));
        end = start;
    }
}

// The initialisers assume the 24-byte V3F_C4UB_T2F layout and four vertices per primitive, so they
// fit only such a format.
void cVQMPrimitivePool::QuadVertexInit_V3F_C4UB_T2F(uint8* vertices, uint32 first, uint32 last)
{
    InitQuadVertices(vertices, first, last, kPlain);
}

void cVQMPrimitivePool::VFlip_QuadVertexInit_V3F_C4UB_T2F(uint8* vertices, uint32 first, uint32 last)
{
    InitQuadVertices(vertices, first, last, kVFlip);
}

void cVQMPrimitivePool::HFlip_QuadVertexInit_V3F_C4UB_T2F(uint8* vertices, uint32 first, uint32 last)
{
    InitQuadVertices(vertices, first, last, kHFlip);
}

void cVQMPrimitivePool::QuadTriListIndexInit(uint16* indices, uint32 first, uint32 last)
{
    static constexpr uint16 kPattern[6] = {0, 1, 2, 0, 2, 3};
    // The index is counted from the start of the array, so a range added later continues the
    // numbering: entries 12 to 17 become 8, 9, 10, 8, 10, 11.
    for (uint32 i = first; i < last; ++i)
        indices[i] = uint16(4 * (i / 6) + kPattern[i % 6]);
}
