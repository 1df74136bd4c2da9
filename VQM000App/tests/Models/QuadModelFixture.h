#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DModelInstance.h"
#include "Q3DLib/cQ3DTextureBinding.h"

#include <cstring>

// A vertex of format 10: position, colour, one texture coordinate.
struct sQuadVertex
{
    float x, y, z;
    uint8 rgba[4];
    float u, v;
};

// Adds a mesh of one quad through the four corners, in order.
inline void AddQuadMesh(cQ3DModelData& data, const sQuadVertex (&corners)[4])
{
    cQ3DMesh& mesh = data.mMeshes.emplace_back();
    mesh.mpVertexArray = new cQ3DVertexArray;
    mesh.mpVertexArray->SetFormat(kGDVertexFormatV3F_C4UB_T2F, sizeof(sQuadVertex));
    mesh.mpVertexArray->SetCount(4);
    std::memcpy(mesh.mpVertexArray->GetData(), corners, sizeof corners);
    mesh.mpPrimitiveArray = new cQ3DPrimitiveArray;
    mesh.mpPrimitiveArray->mGroups.push_back({kGDPrimQuads, 0, 4});
}

// An instance that reports the quad's own box, as a resource model would.
class cBoundedQuadInstance : public cQ3DModelInstance
{
public:
    explicit cBoundedQuadInstance(float size) : mSize(size) {}
    void GetBounds(cQ3DBoundingBox& out) override { out = {{0, 0, 0}, {mSize, mSize, 0}}; }

private:
    float mSize;
};

// A model instance of one quad over (0, 0)..(size, size) at z = 0, white,
// with texture coordinates 0..1, drawn with one material that binds the given
// driver textures on its stages. The bindings live as long as this fixture.
class cQuadModel
{
public:
    cQuadModel(float size, const uint32* textureIDs, int textures, uint8 secondMode = 2)
        : mpInstance(new cBoundedQuadInstance(size))
    {
        cQ3DModelData& data = mpInstance->GetModelData();
        const sQuadVertex corners[4] = {{0, 0, 0, {255, 255, 255, 255}, 0, 1},
                                        {size, 0, 0, {255, 255, 255, 255}, 1, 1},
                                        {size, size, 0, {255, 255, 255, 255}, 1, 0},
                                        {0, size, 0, {255, 255, 255, 255}, 0, 0}};
        AddQuadMesh(data, corners);

        cQ3DMaterial& material = data.mMaterials.emplace_back();
        material.mRenderFlags = cQ3DMaterial::kColorWrites | cQ3DMaterial::kDepthWrites |
                                cQ3DMaterial::kDepthTest | cQ3DMaterial::kTextured;
        material.mDepthFunc = kGDTestLessEqual;
        material.mBlendSrc = kGDBlendSourceAlpha;
        material.mBlendDst = kGDBlendOneMinusSourceAlpha;
        material.mAlphaFunc = kGDTestGreater;
        material.mTextureCount = uint8(textures);
        for (int stage = 0; stage < textures; ++stage)
        {
            mIDs[stage] = textureIDs[stage];
            material.mStages[stage].mpBinding = new cQ3DTextureBinding(&mIDs[stage], 1, nullptr);
            material.mStages[stage].mMagFilter = kGDNearest;
            material.mStages[stage].mMinFilter = kGDNearest;
            material.mStages[stage].mWrapS = material.mStages[stage].mWrapT = kGDClamp;
        }
        material.mStages[1].mEnvMode = secondMode;
    }

    cQ3DModelInstance* Instance() { return mpInstance; }
    cQ3DMaterial& Material() { return mpInstance->GetModelData().mMaterials.front(); }

private:
    uint32 mIDs[2] = {};
    cJXAutoRefCount<cQ3DModelInstance> mpInstance;
};
