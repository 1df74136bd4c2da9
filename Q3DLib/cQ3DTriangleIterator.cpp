/*
 * Turns the entry range of one mesh group into a stream of triangles. Init clamps the range and
 * counts the triangles, EntriesOf maps a triangle number to three entries, and the GetNext methods
 * look those up as vertex numbers or positions. The iterator keeps plain pointers into the mesh's
 * arrays, so these must stay alive and unresized during the walk.
 */
#include "Q3DLib/cQ3DTriangleIterator.h"

#include "Q3DLib/cQ3DMesh.h"

#include <algorithm>

bool cQ3DTriangleIterator::Init(const cQ3DMesh& mesh, uint32 group)
{
    *this = {};
    const cQ3DVertexArray* vertices = mesh.mpVertexArray;
    const cQ3DPrimitiveArray* groups = mesh.mpPrimitiveArray;
    if (!vertices || !groups || group >= groups->mGroups.size())
        return false;
    const cQ3DPrimitiveData& data = groups->mGroups[group];
    mType = data.mType;
    mpVertexArray = vertices;
    const cQ3DIndexArray* indices = mesh.mpIndexArray;
    if (indices)
        mpIndices = indices->mIndices.data();
    // A group reaching past its array is walked as far as the array goes.
    const uint64 available = indices ? indices->mIndices.size() : vertices->GetCount();
    // The start is clamped before the count, so the subtraction cannot go below zero. With 16
    // entries available, first 10 and count 20 become 10 and 6.
    mFirst = uint32(std::min<uint64>(data.mFirst, available));
    mCount = uint32(std::min<uint64>(data.mCount, available - mFirst));
    mTriangleCount = nQ3D::GetTriangleCountFromPrimitiveType(mType, mCount);
    return true;
}

void cQ3DTriangleIterator::EntriesOf(uint32 t, uint32 entries[3]) const
{
    auto set = [entries](uint32 a, uint32 b, uint32 c)
    {
        entries[0] = a;
        entries[1] = b;
        entries[2] = c;
    };
    switch (mType)
    {
    case kGDPrimTriangles:
        return set(3 * t, 3 * t + 1, 3 * t + 2);
    case kGDPrimTriangleStrip:
        return set(t, t + 1, t + 2);
    case kGDPrimTriangleFan:
        return set(0, t + 1, t + 2);
    case kGDPrimPoints:
        return set(t, t, t);
    case kGDPrimLines:
        // The third corner repeats the first, which gives a triangle without area.
        return set(2 * t, 2 * t + 1, 2 * t);
    case kGDPrimLineStrip:
        return set(t, t + 1, t);
    // The same two triangles per quad as the driver draws.
    case kGDPrimQuads:
    {
        const uint32 b = 4 * (t / 2);
        // Triangle 3 is the second half of quad 1: b is 4 and the entries are 4, 6, 7.
        return t % 2 == 0 ? set(b, b + 1, b + 2) : set(b, b + 2, b + 3);
    }
    case kGDPrimQuadStrip:
    {
        const uint32 b = 2 * (t / 2);
        // Each quad advances by two entries and shares an edge with the one before. Triangle 3 has
        // b = 2 and gives 2, 5, 4.
        return t % 2 == 0 ? set(b, b + 1, b + 3) : set(b, b + 3, b + 2);
    }
    }
    set(0, 0, 0);
}

bool cQ3DTriangleIterator::GetNextTriangleIndices(uint32 out[3])
{
    if (mTriangle >= mTriangleCount)
        return false;
    uint32 entries[3];
    EntriesOf(mTriangle++, entries);
    for (int corner = 0; corner < 3; ++corner)
    {
        const uint32 entry = mFirst + entries[corner];
        // Without an index array the entry is itself the vertex number.
        out[corner] = mpIndices ? mpIndices[entry] : entry;
    }
    return true;
}

bool cQ3DTriangleIterator::GetNextTrianglePoints(cQ3DVector3 out[3])
{
    uint32 indices[3];
    if (!GetNextTriangleIndices(indices))
        return false;
    for (int corner = 0; corner < 3; ++corner)
    {
        // Index values come from the mesh and are not checked by Init. By now the triangle is
        // consumed and out may be partly written, so out is only valid after true.
        if (indices[corner] >= mpVertexArray->GetCount())
            return false;
        out[corner] = mpVertexArray->GetPosition(indices[corner]);
    }
    return true;
}
