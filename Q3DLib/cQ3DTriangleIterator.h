#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cQ3DVector3.h"

class cQ3DVertexArray;
struct cQ3DMesh;

// Walks the triangles of one group of a mesh, whatever its primitive type:
// points and lines come as degenerate triangles, quads as two triangles each.
// The walk never leaves the group's arrays.
class cQ3DTriangleIterator
{
public:
    // Starts a walk over group number group; false, with nothing to walk,
    // when the mesh has no such group.
    bool Init(const cQ3DMesh& mesh, uint32 group);
    // The vertex numbers of the next triangle; false when all were given.
    bool GetNextTriangleIndices(uint32 out[3]);
    // The positions of the next triangle; false when all were given or a
    // vertex number lies beyond the vertices.
    bool GetNextTrianglePoints(cQ3DVector3 out[3]);

    uint32 GetTriangleCount() const { return mTriangleCount; }

private:
    // Entry numbers of triangle t, counted from the group's first entry.
    void EntriesOf(uint32 t, uint32 entries[3]) const;

    eGDPrimType mType = kGDPrimTriangles;
    uint32 mFirst = 0;
    uint32 mCount = 0;
    const cQ3DVertexArray* mpVertexArray = nullptr;
    // Null without an index array; indices are always 16-bit.
    const uint16* mpIndices = nullptr;
    uint32 mTriangleCount = 0;
    uint32 mTriangle = 0;
};
