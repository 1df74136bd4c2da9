#pragma once
#include "HBFrame/Graphic/GDTypes.h"

// One group of a mesh: how count entries from first on form primitives.
// First counts index entries, or vertices when the mesh has no index array.
// Also the 12-byte stored form: type, first, count.
struct cQ3DPrimitiveData
{
    eGDPrimType mType = kGDPrimTriangles;
    uint32 mFirst = 0;
    uint32 mCount = 0;
};

namespace nQ3D
{
// Triangles that a walk visits in a group of count entries; points and lines
// count as degenerate triangles, quads as two triangles each. 0 for an
// unknown type or too few entries.
uint32 GetTriangleCountFromPrimitiveType(eGDPrimType type, uint32 count);
} // namespace nQ3D
