#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DSharedArray.h"

#include <vector>

// Interleaved vertices of one format; each begins with its position (three
// floats), so the stride is at least 12. Holds at most 65535 vertices.
class cQ3DVertexArray : public cQ3DSharedArray<cQ3DVertexArray>
{
public:
    static constexpr uint16 kDefaultStride = 20;

    eGDVertexFormat GetFormat() const { return mFormat; }
    uint16 GetStride() const { return mStride; }
    // The format with the stride the driver gives it (0 for a format it
    // cannot size). Keeps the vertex count, resizing the bytes.
    void SetFormat(eGDVertexFormat format);
    void SetFormat(eGDVertexFormat format, uint16 stride);

    uint16 GetCount() const { return mCount; }
    // Vertices beyond the old count are zero.
    void SetCount(uint16 count);

    uint8* GetData() { return mData.data(); }
    const uint8* GetData() const { return mData.data(); }
    uint8* GetVertex(uint32 index) { return mData.data() + size_t(index) * mStride; }
    const uint8* GetVertex(uint32 index) const { return mData.data() + size_t(index) * mStride; }
    // Vertex index's position; index must be below the count.
    cQ3DVector3 GetPosition(uint32 index) const;
    void SetPosition(uint32 index, const cQ3DVector3& position);

    const cQ3DBoundingBox& GetBounds() const { return mBounds; }
    void SetBounds(const cQ3DBoundingBox& bounds) { mBounds = bounds; }
    // Widens the box by every vertex's position; an empty box takes the first
    // one as both corners. Without vertices the box stays as it is.
    void ExtendBoundsByVertices();

private:
    void ResizeData();

    eGDVertexFormat mFormat = kGDVertexFormatV3F_T2F;
    uint16 mStride = kDefaultStride;
    uint16 mCount = 0;
    std::vector<uint8> mData;
    cQ3DBoundingBox mBounds = cQ3DBoundingBox::Empty();
};
