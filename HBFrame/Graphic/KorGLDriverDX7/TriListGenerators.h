#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Strips, fans, quads and quad strips turned into 16-bit triangle lists, so
// that consecutive draws can merge into one device call. Each generator
// takes the vertex (or index) count, writes exactly the number of indices
// its count function gives and returns it. Counts that make no whole
// primitive give 0 indices.
namespace nKGLDX7
{
uint32 TriListIndexCountForStrip(uint32 vertexCount);
uint32 TriListIndexCountForQuads(uint32 vertexCount);
uint32 TriListIndexCountForQuadStrip(uint32 vertexCount);

uint32 GenerateIndexedTriListForTriangleStrip(uint32 vertexCount, uint16* out);
uint32 GenerateIndexedTriListForTriangleFan(uint32 vertexCount, uint16* out);
uint32 GenerateIndexedTriListForQuads(uint32 vertexCount, uint16* out);
uint32 GenerateIndexedTriListForQuadStrip(uint32 vertexCount, uint16* out);

// The indexed forms read count indices of 8, 16 or 32 bits, all of which the
// caller has checked to fit 16 bits.
template <typename Index>
uint32 GenerateIndexedTriListForIndexedTriangleStrip(uint32 count, const Index* in, uint16* out);
template <typename Index>
uint32 GenerateIndexedTriListForIndexedTriangleFan(uint32 count, const Index* in, uint16* out);
template <typename Index>
uint32 GenerateIndexedTriListForIndexedQuads(uint32 count, const Index* in, uint16* out);
template <typename Index>
uint32 GenerateIndexedTriListForIndexedQuadStrip(uint32 count, const Index* in, uint16* out);
template <typename Index> uint32 ConvertIndicesToUint16(uint32 count, const Index* in, uint16* out);

// The smallest and largest of count indices (count above 0).
template <typename Index>
void FindIndexRange(uint32 count, const Index* in, uint32& smallest, uint32& largest);

// Adds offset to each of count indices.
void FastAddOffset(uint16* indices, uint32 count, int32 offset);
} // namespace nKGLDX7
