/*
 * Keeps the byte buffer as long as count times stride and reads or writes positions at the start
 * of each vertex. Format and count setters both end in ResizeData, so they can come in either
 * order.
 */
#include "Q3DLib/cQ3DVertexArray.h"

#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"

#include <cstring>

void cQ3DVertexArray::SetFormat(eGDVertexFormat format)
{
    SetFormat(format, uint16(nJXKorGL::StandardVFStride(format)));
}

void cQ3DVertexArray::SetFormat(eGDVertexFormat format, uint16 stride)
{
    // Existing bytes stay where they are, so after a stride change the vertices have to be written
    // again.
    mFormat = format;
    mStride = stride;
    ResizeData();
}

void cQ3DVertexArray::SetCount(uint16 count)
{
    mCount = count;
    ResizeData();
}

void cQ3DVertexArray::ResizeData()
{
    // Widened first, because 65535 × 65535 would overflow a 32-bit int.
    mData.resize(size_t(mCount) * mStride);
}

cQ3DVector3 cQ3DVertexArray::GetPosition(uint32 index) const
{
    float xyz[3];
    // Copied bytewise, since the stride need not keep vertices aligned for floats.
    std::memcpy(xyz, GetVertex(index), sizeof xyz);
    return {xyz[0], xyz[1], xyz[2]};
}

void cQ3DVertexArray::SetPosition(uint32 index, const cQ3DVector3& position)
{
    const float xyz[3] = {position.x, position.y, position.z};
    std::memcpy(GetVertex(index), xyz, sizeof xyz);
}

void cQ3DVertexArray::ExtendBoundsByVertices()
{
    for (uint32 index = 0; index < mCount; ++index)
        mBounds.Extend(GetPosition(index));
}
