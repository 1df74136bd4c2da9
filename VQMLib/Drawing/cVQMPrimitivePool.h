#pragma once
#include "HBFrame/Graphic/GDTypes.h"

#include <vector>

class cIVQMDrawContext;

// A growable store of primitives' vertices and indices that is refilled every
// frame and drawn through the draw context. What never changes from frame to
// frame (texture positions, index patterns) is written by the initialisers
// once, when the storage grows; the caller then writes only what moves.
class cVQMPrimitivePool
{
public:
    // Fill new entries [first, last) of the storage.
    using tVertexInit = void (*)(uint8* vertices, uint32 first, uint32 last);
    using tIndexInit = void (*)(uint16* indices, uint32 first, uint32 last);

    // The most indices (or, unindexed, vertices) handed to one draw call.
    static constexpr uint32 kMaxChunk = 1536;

    // Quads of format V3F_C4UB_T2F, unindexed, without initialisers.
    cVQMPrimitivePool();
    virtual ~cVQMPrimitivePool() = default;
    cVQMPrimitivePool(const cVQMPrimitivePool&) = default;
    cVQMPrimitivePool& operator=(const cVQMPrimitivePool&) = default;

    // Empties the storage.
    void SetFormat(eGDPrimType primType, uint32 vertsPerPrim, uint32 indicesPerPrim, eGDVertexFormat format,
                   tVertexInit vertexInit, tIndexInit indexInit);
    // Hands out from the start again; what was written stays for reuse.
    void RestartArrays();
    // Room for n more primitives, valid until the next request.
    uint8* GetPrimVertices(uint32 n);
    uint16* GetPrimIndices(uint32 n);
    // Only the first n primitives handed out since the restart are drawn.
    void KeepPrims(uint32 n);
    // Draws what was handed out since the restart, and consumes it.
    void Draw(cIVQMDrawContext& context);

    uint32 VerticesUsed() const { return mVerticesUsed; }
    uint32 IndicesUsed() const { return mIndicesUsed; }
    const uint16* Indices() const { return mIndices.data(); }
    const uint8* Vertices() const { return mVertices.data(); }
    uint32 VertexStride() const { return mVertexStride; }

    // Quads of V3F_C4UB_T2F: opaque white and the texture positions of the
    // four corners, plain or flipped.
    static void QuadVertexInit_V3F_C4UB_T2F(uint8* vertices, uint32 first, uint32 last);
    static void VFlip_QuadVertexInit_V3F_C4UB_T2F(uint8* vertices, uint32 first, uint32 last);
    static void HFlip_QuadVertexInit_V3F_C4UB_T2F(uint8* vertices, uint32 first, uint32 last);
    // Each quad as the two triangles (0, 1, 2) and (0, 2, 3) of its vertices.
    static void QuadTriListIndexInit(uint16* indices, uint32 first, uint32 last);

private:
    void DrawIndexed(cIVQMDrawContext& context);
    void DrawUnindexed(cIVQMDrawContext& context);

    eGDPrimType mPrimType = kGDPrimQuads;
    uint32 mVertsPerPrim = 4;
    uint32 mIndicesPerPrim = 0;
    eGDVertexFormat mVertexFormat = kGDVertexFormatV3F_C4UB_T2F;
    std::vector<uint8> mVertices;
    uint32 mVertexStride = 0;
    uint32 mVerticesUsed = 0;
    tVertexInit mVertexInit = nullptr;
    std::vector<uint16> mIndices;
    uint32 mIndicesUsed = 0;
    tIndexInit mIndexInit = nullptr;
    // One chunk's indices, rebased onto the chunk's first vertex.
    std::vector<uint16> mChunkIndices;
};
