#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Platform/DirectX/Direct3DTypes.h"

namespace nKGLDX7
{
// One queued draw of vertex buffer 0.
struct cPrimitive
{
    D3DPRIMITIVETYPE primitiveType = D3DPT_TRIANGLELIST;
    int32 startVertex = 0;
    int32 vertexCount = 0;
    // Into the index pool, relative to startVertex; null when not indexed.
    uint16* indices = nullptr;
    int32 indexCount = 0;
    // Where the vertices were written; kept for inspection only.
    void* vertexData = nullptr;
    int32 vertexBytes = 0;
};
} // namespace nKGLDX7
