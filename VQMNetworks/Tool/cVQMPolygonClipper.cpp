/*
 * Clips indexed or plain triangle lists to a box. A caller takes a clipper with Allocate, sets the
 * box and the source, runs AddPrimitives, checks HasOverflowed, takes the arrays with MoveTo and
 * returns the clipper with Free. Each triangle is dropped, copied whole or cut, depending on the
 * outcodes of its corners. A cut runs one ClipPass per axis and then EmitFan turns the polygon
 * back into triangles. The output vectors and the index map grow across primitives until Free
 * empties them.
 */
#include "VQMNetworks/Tool/cVQMPolygonClipper.h"

#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Tool/cVQMPolygonClipperCommon.h"

#include <algorithm>
#include <cstring>

namespace
{
float Axis(const sVF_V3F_T2F& vertex, int axis)
{
    return axis == 0 ? vertex.x : axis == 1 ? vertex.y : vertex.z;
}

float Axis(const sVF_V3F_C4UB_T2F& vertex, int axis)
{
    return axis == 0 ? vertex.x : axis == 1 ? vertex.y : vertex.z;
}

// The order in which an outside point's planes are tried, and the axis and
// bound of each: min.x, min.y, min.z, max.x, max.y, max.z.
struct tPlane
{
    uint8 mBit;
    int mAxis;
    bool mbMaximum;
};
constexpr tPlane kIntersectionPlanes[] = {
    {0x01, 0, false}, {0x10, 1, false}, {0x02, 2, false}, {0x04, 0, true}, {0x20, 1, true}, {0x08, 2, true},
};
// Output starts with room for a few triangles; most meshes are small.
constexpr size_t kInitialOutputRoom = 12;
} // namespace

// These statics exist once per vertex layout, so each layout has its own spare and its own
// shutdown registration.
template <class V> bool cVQMPolygonClipper<V>::sbInited = false;
template <class V> cVQMPolygonClipper<V>* cVQMPolygonClipper<V>::spCachedClipper = nullptr;

template <class V> cVQMPolygonClipper<V>* cVQMPolygonClipper<V>::Allocate()
{
    if (!sbInited)
    {
        sbInited = true;
        spCachedClipper = new cVQMPolygonClipper;
        if (WL::spVQM)
            WL::spVQM->RegisterShutdownCallbackFunction(&StaticShutdown, nullptr);
    }
    cVQMPolygonClipper* clipper = spCachedClipper;
    // Emptying the slot marks the spare as lent out: a second Allocate before the matching Free
    // gets a separate clipper instead of sharing output vectors.
    spCachedClipper = nullptr;
    if (!clipper)
    {
        clipper = new cVQMPolygonClipper;
        clipper->mIndexTranslation.max_load_factor(1.0f);
    }
    return clipper;
}

template <class V> void cVQMPolygonClipper<V>::Free(cVQMPolygonClipper* clipper)
{
    if (!clipper)
        return;
    // With two clippers out at once, the first one returned becomes the spare and the second is
    // deleted here.
    if (spCachedClipper)
    {
        delete clipper;
        return;
    }
    // Clearing keeps the vectors' capacity for the next mesh. The index map and the overflow flag
    // must be reset too, or the next mesh would reuse stale vertex indices or report an overflow
    // it never had. The box and source settings stay, so each user has to set both.
    clipper->mOutputVerts.clear();
    clipper->mOutputIndices.clear();
    clipper->mIndexTranslation.clear();
    clipper->mbOverflowed = false;
    spCachedClipper = clipper;
}

template <class V> bool cVQMPolygonClipper<V>::StaticShutdown(void*)
{
    delete spCachedClipper;
    spCachedClipper = nullptr;
    // Lets a later Allocate build a new spare and register the callback again.
    sbInited = false;
    return true;
}

template <class V>
void cVQMPolygonClipper<V>::SetClipBox(const cQ3DVector3& minimum, const cQ3DVector3& maximum, bool yOnly)
{
    mClipMin = minimum;
    mClipMax = maximum;
    mbYOnly = yOnly;
}

template <class V>
void cVQMPolygonClipper<V>::SetSource(const uint8* vertices, size_t byteCount, uint16 stride)
{
    // Only the pointer is kept, so the vertex buffer must outlive the AddPrimitives calls.
    mpSourceVerts = vertices;
    mSourceStride = stride;
    mSourceVertexCount = 0;
    // The last vertex needs only its own bytes, not a full stride. With a 20-byte layout, a stride
    // of 24 and 100 bytes, this gives 80 / 24 + 1 = 4 vertices, the last occupying bytes 72 to 91.
    // The size checks come first so that the subtraction cannot wrap and the stride cannot be
    // zero.
    if (vertices && stride >= sizeof(V) && byteCount >= sizeof(V))
        mSourceVertexCount = (byteCount - sizeof(V)) / stride + 1;
    mOutputVerts.reserve(kInitialOutputRoom);
    mOutputIndices.reserve(kInitialOutputRoom);
}

template <class V>
uint32 cVQMPolygonClipper<V>::AddPrimitives(cQ3DPrimitiveData* primitives, const uint16* indices,
                                            size_t indexCount, uint32 primitiveCount)
{
    mSourceIndexCount = indexCount;
    uint32 kept = 0;
    for (uint32 position = 0; position < primitiveCount; ++position)
    {
        // Works on a copy because survivors are packed to the front of the same array. kept never
        // exceeds position, so no unread record is overwritten. Fields other than mFirst and
        // mCount carry over unchanged.
        cQ3DPrimitiveData primitive = primitives[position];
        const uint32 first = primitive.mFirst;
        const size_t indicesBefore = mOutputIndices.size();
        // Ranges now refer to the output list: if earlier primitives produced 12 indices, this one
        // starts at 12.
        primitive.mFirst = uint32(indicesBefore);
        AddPrimitive(indices, first, primitive.mCount);
        primitive.mCount = uint32(mOutputIndices.size() - indicesBefore);
        if (primitive.mCount)
            primitives[kept++] = primitive;
    }
    return kept;
}

template <class V>
uint32 cVQMPolygonClipper<V>::MoveTo(std::vector<uint8>& vertexBytes, std::vector<uint16>& indices)
{
    vertexBytes.resize(mOutputVerts.size() * sizeof(V));
    if (!mOutputVerts.empty())
        std::memcpy(vertexBytes.data(), mOutputVerts.data(), vertexBytes.size());
    // The swap leaves the caller's former indices in this clipper, where Free clears them. Take
    // the output once, after the last AddPrimitives.
    mOutputIndices.swap(indices);
    return uint32(mOutputVerts.size());
}

template <class V>
bool cVQMPolygonClipper<V>::SourceIndexAt(const uint16* indices, size_t position, uint32& vertex) const
{
    // Without an index list the position is itself the vertex number, and only the vertex bound
    // applies.
    if (indices)
    {
        if (position >= mSourceIndexCount)
            return false;
        vertex = indices[position];
    }
    else
        vertex = uint32(position);
    return vertex < mSourceVertexCount;
}

template <class V> void cVQMPolygonClipper<V>::AddPrimitive(const uint16* indices, uint32 first, uint32 count)
{
    // Adding to offset rather than subtracting from count keeps counts of 0 and 1 from wrapping. A
    // count of 7 gives triangles at offsets 0 and 3, and the leftover index is ignored.
    for (size_t offset = 0; offset + 2 < count; offset += 3)
    {
        uint32 vertices[3];
        bool valid = true;
        for (int corner = 0; corner < 3 && valid; ++corner)
            valid = SourceIndexAt(indices, size_t(first) + offset + corner, vertices[corner]);
        if (!valid)
            continue;
        tPolygon triangle;
        for (uint32 vertex : vertices)
            triangle.Add(SourceCorner(vertex));
        const uint8 c0 = triangle.mCorners[0].mOutcode;
        const uint8 c1 = triangle.mCorners[1].mOutcode;
        const uint8 c2 = triangle.mCorners[2].mOutcode;
        // A shared bit means all three corners lie beyond the same plane, so nothing can be
        // inside. All six planes are tested whichever axes are being cut. A triangle that passes a
        // box corner outside may share no bit; its clipped polygon then ends up with fewer than
        // three corners and EmitFan drops it.
        if (c0 & c1 & c2)
            continue;
        if (!(c0 | c1 | c2))
        {
            for (uint32 vertex : vertices)
                mOutputIndices.push_back(TranslateOriginalVertIndex(vertex));
            continue;
        }
        if (mbYOnly)
            ClipPolygonY(triangle);
        else
            ClipPolygonXZ(triangle);
    }
}

template <class V> void cVQMPolygonClipper<V>::ClipPolygonY(const tPolygon& triangle)
{
    tPolygon clipped;
    ClipPass(triangle, kYPlanes, 1, clipped);
    EmitFan(clipped);
}

template <class V> void cVQMPolygonClipper<V>::ClipPolygonXZ(const tPolygon& triangle)
{
    tPolygon clippedX;
    ClipPass(triangle, kXPlanes, 0, clippedX);
    tPolygon clipped;
    // Works on the X pass's result, whose cut corners have fresh outcodes. The mask ignores their
    // x bits, so rounding at an x plane cannot affect this pass.
    ClipPass(clippedX, kZPlanes, 2, clipped);
    EmitFan(clipped);
}

// One pass over the edges, the last closing back to the first corner,
// against the two planes of one axis.
template <class V>
void cVQMPolygonClipper<V>::ClipPass(const tPolygon& input, uint8 mask, int axis, tPolygon& output) const
{
    const float lower = mClipMin[axis];
    const float upper = mClipMax[axis];
    for (int index = 0; index < input.mCount; ++index)
    {
        const tCorner& a = input.mCorners[index];
        // An empty input never enters the loop, so the modulo never divides by zero.
        const tCorner& b = input.mCorners[(index + 1) % input.mCount];
        const uint8 codeA = a.mOutcode & mask;
        const uint8 codeB = b.mOutcode & mask;
        if (!codeA)
        {
            output.Add(a);
            // The outside corner is passed first, because the intersection is measured from it.
            // Leaving and entering edges both follow that order.
            if (codeB)
                output.Add(CutCorner(ComputeLineToRectIntersection(codeB, b.mVertex, a.mVertex)));
        }
        else if (!codeB)
            output.Add(CutCorner(ComputeLineToRectIntersection(codeA, a.mVertex, b.mVertex)));
        else if (!(codeA & b.mOutcode))
        {
            // From beyond one plane to beyond the opposite one: two crossings,
            // the nearer the edge's start first.
            const float start = Axis(a.mVertex, axis);
            const float span = Axis(b.mVertex, axis) - start;
            // With bounds 0 and 16, an edge from -4 to 28 has span 32, t1 = 0.125 and t2 = 0.625,
            // giving points at 0 and 16. In the reverse direction t1 is the larger, hence the min
            // and max below, which keep the corners in edge order. The span cannot be zero, as the
            // ends lie strictly beyond opposite planes.
            const float t1 = (lower - start) / span;
            const float t2 = (upper - start) / span;
            output.Add(
                CutCorner(cVQMPolygonClipperCommon::Interpolate(a.mVertex, b.mVertex, std::min(t1, t2))));
            output.Add(
                CutCorner(cVQMPolygonClipperCommon::Interpolate(a.mVertex, b.mVertex, std::max(t1, t2))));
        }
    }
}

template <class V> void cVQMPolygonClipper<V>::EmitFan(const tPolygon& polygon)
{
    if (polygon.mCount < 3)
        return;
    uint16 emitted[kMaxPolygonSize];
    for (int index = 0; index < polygon.mCount; ++index)
    {
        const tCorner& corner = polygon.mCorners[index];
        // Original corners go through the index map and stay shared with neighbouring triangles;
        // each cut corner gets a new vertex.
        emitted[index] = corner.mSourceIndex >= 0 ? TranslateOriginalVertIndex(uint32(corner.mSourceIndex))
                                                  : AppendVertex(corner.mVertex);
    }
    // Five corners 0 to 4 become triangles 0-1-2, 0-2-3 and 0-3-4. This relies on the polygon
    // being convex, which clipping a triangle by planes preserves, and it keeps the winding.
    for (int index = 2; index < polygon.mCount; ++index)
    {
        mOutputIndices.push_back(emitted[0]);
        mOutputIndices.push_back(emitted[index - 1]);
        mOutputIndices.push_back(emitted[index]);
    }
}

template <class V> uint16 cVQMPolygonClipper<V>::TranslateOriginalVertIndex(uint32 sourceIndex)
{
    const auto found = mIndexTranslation.find(sourceIndex);
    if (found != mIndexTranslation.end())
        return found->second;
    const uint16 index = AppendVertex(SourceVertex(sourceIndex));
    mIndexTranslation.emplace(sourceIndex, index);
    return index;
}

template <class V> uint16 cVQMPolygonClipper<V>::AppendVertex(const V& vertex)
{
    // Set when a 65536th vertex is added. Appending continues and later indices wrap, so the
    // output is usable only while the flag is clear.
    if (mOutputVerts.size() >= kMaxOutputVertices)
        mbOverflowed = true;
    const uint16 index = uint16(mOutputVerts.size());
    mOutputVerts.push_back(vertex);
    return index;
}

// Where the segment from the outside point enters the box: the latest
// crossing of the planes the point lies beyond.
template <class V>
V cVQMPolygonClipper<V>::ComputeLineToRectIntersection(uint8 code, const V& outside, const V& inside) const
{
    float t = 0.0f;
    for (const tPlane& plane : kIntersectionPlanes)
    {
        if (!(code & plane.mBit))
            continue;
        const float bound = plane.mbMaximum ? mClipMax[plane.mAxis] : mClipMin[plane.mAxis];
        const float start = Axis(outside, plane.mAxis);
        // From an outside x of 20 to an inside x of 12 with a maximum of 16, this is -4 / -8 =
        // 0.5. The outside point is strictly beyond the plane and the other is not, so the divisor
        // is not zero.
        const float crossing = (bound - start) / (Axis(inside, plane.mAxis) - start);
        if (t <= crossing)
            t = crossing;
    }
    return cVQMPolygonClipperCommon::Interpolate(outside, inside, t);
}

template <class V> V cVQMPolygonClipper<V>::SourceVertex(uint32 index) const
{
    V vertex;
    // Copied bytewise because the stride need not keep vertices aligned for V. The index must
    // already have passed SourceIndexAt.
    std::memcpy(&vertex, mpSourceVerts + size_t(index) * mSourceStride, sizeof(V));
    return vertex;
}

template <class V>
typename cVQMPolygonClipper<V>::tCorner cVQMPolygonClipper<V>::SourceCorner(uint32 index) const
{
    const V vertex = SourceVertex(index);
    return {vertex, Outcode(vertex), int64(index)};
}

template <class V>
typename cVQMPolygonClipper<V>::tCorner cVQMPolygonClipper<V>::CutCorner(const V& vertex) const
{
    // The outcode is computed anew since the cut point may still lie beyond a plane of the next
    // axis.
    return {vertex, Outcode(vertex), -1};
}

// Strict comparisons: a point on a bound, or with a NaN coordinate, is
// inside.
template <class V> uint8 cVQMPolygonClipper<V>::Outcode(const V& vertex) const
{
    uint8 code = 0;
    if (vertex.x < mClipMin.x)
        code |= kBelowMinX;
    if (vertex.z < mClipMin.z)
        code |= kBelowMinZ;
    if (vertex.x > mClipMax.x)
        code |= kAboveMaxX;
    if (vertex.z > mClipMax.z)
        code |= kAboveMaxZ;
    if (vertex.y < mClipMin.y)
        code |= kBelowMinY;
    if (vertex.y > mClipMax.y)
        code |= kAboveMaxY;
    return code;
}

// The template bodies live in this source file, so another vertex layout needs its own
// instantiation here, plus Axis and Interpolate overloads.
template class cVQMPolygonClipper<sVF_V3F_T2F>;
template class cVQMPolygonClipper<sVF_V3F_C4UB_T2F>;
