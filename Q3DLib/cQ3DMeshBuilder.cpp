/*
 * Collects vertices and groups into two arrays, both made by the first Begin(). Normal, colour and
 * light are kept between calls and affect only the vertices that later P() calls add. A group
 * counts zero vertices until End() closes it, and Mesh() brings the bounds up to date.
 */
#include "Q3DLib/cQ3DMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Shading leaves 0.3 of the colour where the light does not reach.
constexpr float kDiffuse = 0.7f;
// For unit vectors, a face square to the light gets 0.7 + 0.3 = 1, one edge-on 0.3, and one facing
// away 0.3 - 0.7 = -0.4, which ends as black.
constexpr float kAmbient = 0.3f;

// 0..1 to 0..255 so that 1.0 gives 255 and 0.5 gives 128. Out-of-range
// values, as a normal facing away from the light gives, are clamped first.
uint8 ChannelByte(float value)
{
    const int32 q = int32(std::lround(std::clamp(value, 0.0f, 1.0f) * 256.0f));
    // Only 256 has bit 8 set, so it alone loses 1; cast as it stands it would wrap to 0.
    return uint8(q - (q >> 8));
}
} // namespace

cQ3DMeshBuilder& cQ3DMeshBuilder::Begin(eGDPrimType type)
{
    mbBuilding = true;
    if (!mMesh.mpVertexArray)
    {
        mMesh.mpVertexArray = new cQ3DVertexArray;
        mMesh.mpVertexArray->SetFormat(kGDVertexFormatV3F_C4UB);
    }
    if (!mMesh.mpPrimitiveArray)
        mMesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    // The group starts after the vertices already present, so groups share one array: after 24
    // vertices the next begins at 24.
    mMesh.mpPrimitiveArray->mGroups.push_back({type, mMesh.mpVertexArray->GetCount(), 0});
    return *this;
}

cQ3DMeshBuilder& cQ3DMeshBuilder::P(const cQ3DVector3& position)
{
    // Vertices come inside a group; the array counts them in 16 bits, and
    // more are not kept.
    if (!mMesh.mpVertexArray || mMesh.mpVertexArray->GetCount() == std::numeric_limits<uint16>::max())
        return *this;
    cQ3DVertexArray& vertices = *mMesh.mpVertexArray;
    const uint16 index = vertices.GetCount();
    vertices.SetCount(index + 1);
    vertices.SetPosition(index, position);
    WriteShadedColor(vertices.GetVertex(index) + sizeof(float) * 3);
    return *this;
}

void cQ3DMeshBuilder::WriteShadedColor(uint8* rgba) const
{
    const float shade = mNormal.dot(mLightDirection) * kDiffuse + kAmbient;
    rgba[0] = ChannelByte(mColor.x * shade);
    rgba[1] = ChannelByte(mColor.y * shade);
    rgba[2] = ChannelByte(mColor.z * shade);
    rgba[3] = ChannelByte(mColor.w);
}

cQ3DMeshBuilder& cQ3DMeshBuilder::N(const cQ3DVector3& normal)
{
    mNormal = normal;
    return *this;
}

cQ3DMeshBuilder& cQ3DMeshBuilder::C(const cQ3DVector3& rgb)
{
    return C(cQ3DVector4{rgb.x, rgb.y, rgb.z, 1.0f});
}

cQ3DMeshBuilder& cQ3DMeshBuilder::C(const cQ3DVector4& rgba)
{
    mColor = rgba;
    return *this;
}

cQ3DMeshBuilder& cQ3DMeshBuilder::SetDirLight(const cQ3DVector3& direction)
{
    mLightDirection = direction;
    return *this;
}

cQ3DMeshBuilder& cQ3DMeshBuilder::End()
{
    // Without a Begin(), or after Clear(), there is no group to close.
    if (!mMesh.mpPrimitiveArray || mMesh.mpPrimitiveArray->mGroups.empty())
        return *this;
    cQ3DPrimitiveData& group = mMesh.mpPrimitiveArray->mGroups.back();
    group.mCount = mMesh.mpVertexArray->GetCount() - group.mFirst;
    return *this;
}

void cQ3DMeshBuilder::Clear()
{
    // The arrays are emptied, not replaced, so a copied mesh that shares them is emptied too.
    if (mMesh.mpVertexArray)
        mMesh.mpVertexArray->SetCount(0);
    if (mMesh.mpPrimitiveArray)
        mMesh.mpPrimitiveArray->mGroups.clear();
}

cQ3DMesh& cQ3DMeshBuilder::Mesh()
{
    // The bounds are widened once per build, not on every call; the next Begin() arms this again.
    if (mbBuilding)
    {
        mMesh.mpVertexArray->ExtendBoundsByVertices();
        mbBuilding = false;
    }
    return mMesh;
}

namespace nQ3D
{
void AddBoxMesh(cQ3DMeshBuilder& builder, const cQ3DVector3 corners[8])
{
    struct cFace
    {
        cQ3DVector3 normal;
        int corners[4];
    };
    // Bit 0 of a corner number means the +x side, bit 1 +y and bit 2 +z, so the +x face has 1, 3,
    // 7 and 5. Corners repeat per face, 24 vertices from 8, because each face has its own shade.
    static constexpr cFace kFaces[] = {
        {{0, 0, -1}, {2, 3, 1, 0}}, {{0, 0, 1}, {4, 5, 7, 6}}, {{0, -1, 0}, {0, 1, 5, 4}},
        {{1, 0, 0}, {1, 3, 7, 5}},  {{0, 1, 0}, {3, 2, 6, 7}}, {{-1, 0, 0}, {2, 0, 4, 6}},
    };
    builder.Begin(kGDPrimQuads);
    for (const cFace& face : kFaces)
    {
        builder.N(face.normal);
        for (int corner : face.corners)
            builder.P(corners[corner]);
    }
    builder.End();
}
} // namespace nQ3D
