#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_T2F.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DPrimitiveData.h"
#include "Q3DLib/cQ3DVector3.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

// Cuts the triangles of one mesh against an axis-aligned box, either on the
// two horizontal planes only or on the four vertical ones, into a compact
// vertex list, a 16-bit index list and rewritten primitives. Source
// vertices are shared through an index map so uncut triangles keep sharing
// them; cut vertices are never shared. One spare clipper per vertex layout
// is recycled: clipping runs whenever a clipped network model is built, on
// the main thread only.
template <class V> class cVQMPolygonClipper
{
public:
    // Outcode bits: which side of the box a point lies beyond.
    enum : uint8
    {
        kBelowMinX = 0x01,
        kBelowMinZ = 0x02,
        kAboveMaxX = 0x04,
        kAboveMaxZ = 0x08,
        kBelowMinY = 0x10,
        kAboveMaxY = 0x20,
        kXPlanes = 0x05,
        kZPlanes = 0x0A,
        kYPlanes = 0x30,
    };
    // The largest polygon one triangle can become.
    static constexpr int kMaxPolygonSize = 16;
    // A mesh's vertex count is 16-bit.
    static constexpr size_t kMaxOutputVertices = 65535;

    static cVQMPolygonClipper* Allocate();
    static void Free(cVQMPolygonClipper* clipper);
    static bool StaticShutdown(void* data);

    void SetClipBox(const cQ3DVector3& minimum, const cQ3DVector3& maximum, bool yOnly);
    // The mesh's vertices: byteCount bytes, stride bytes from one to the
    // next. Model data come from files, so triangles naming a vertex or an
    // index beyond the mesh are dropped.
    void SetSource(const uint8* vertices, size_t byteCount, uint16 stride);
    // Clips every primitive as a triangle list and rewrites the records in
    // place; those left without triangles are removed. Null indices: the
    // mesh has no index list. Answers the number kept.
    uint32 AddPrimitives(cQ3DPrimitiveData* primitives, const uint16* indices, size_t indexCount,
                         uint32 primitiveCount);
    // Hands the output over; answers the output vertex count.
    uint32 MoveTo(std::vector<uint8>& vertexBytes, std::vector<uint16>& indices);
    // The output needs more vertices than 16-bit indices can name; the
    // caller keeps its unclipped arrays.
    bool HasOverflowed() const { return mbOverflowed; }

    const std::vector<V>& GetOutputVertices() const { return mOutputVerts; }
    const std::vector<uint16>& GetOutputIndices() const { return mOutputIndices; }

private:
    // A polygon corner: its vertex, its outcode on all six planes and the
    // source vertex it is, or -1 for a cut vertex.
    struct tCorner
    {
        V mVertex;
        uint8 mOutcode;
        int64 mSourceIndex;
    };
    struct tPolygon
    {
        tCorner mCorners[kMaxPolygonSize];
        int mCount = 0;

        void Add(const tCorner& corner)
        {
            if (mCount < kMaxPolygonSize)
                mCorners[mCount++] = corner;
        }
    };

    void AddPrimitive(const uint16* indices, uint32 first, uint32 count);
    bool SourceIndexAt(const uint16* indices, size_t position, uint32& vertex) const;
    void ClipPolygonY(const tPolygon& triangle);
    void ClipPolygonXZ(const tPolygon& triangle);
    void ClipPass(const tPolygon& input, uint8 mask, int axis, tPolygon& output) const;
    void EmitFan(const tPolygon& polygon);
    uint16 TranslateOriginalVertIndex(uint32 sourceIndex);
    uint16 AppendVertex(const V& vertex);
    V ComputeLineToRectIntersection(uint8 code, const V& outside, const V& inside) const;
    V SourceVertex(uint32 index) const;
    tCorner SourceCorner(uint32 index) const;
    tCorner CutCorner(const V& vertex) const;
    uint8 Outcode(const V& vertex) const;

    cQ3DVector3 mClipMin;
    cQ3DVector3 mClipMax;
    const uint8* mpSourceVerts = nullptr;
    uint16 mSourceStride = 0;
    size_t mSourceVertexCount = 0;
    size_t mSourceIndexCount = 0;
    std::vector<V> mOutputVerts;
    std::vector<uint16> mOutputIndices;
    std::unordered_map<uint32, uint16> mIndexTranslation;
    bool mbYOnly = false;
    bool mbOverflowed = false;

    static bool sbInited;
    static cVQMPolygonClipper* spCachedClipper;
};
