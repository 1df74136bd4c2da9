#pragma once
#include "HBFrame/Graphic/KorGLHelp/VertexFormat.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <cstring>
#include <vector>

// A draw context that draws nothing and notes the geometry it is handed:
// each indexed or unindexed draw with the vertices it reads, and the
// settings that decide how they look.
class cRecordingDrawContext : public cIVQMDrawContext
{
public:
    struct cDraw
    {
        eGDPrimType mType = kGDPrimTriangles;
        // Indexed draws only.
        std::vector<uint16> mIndices;
        int mFirst = 0;
        int mCount = 0;
        // The vertex array set when it was drawn, as it was then.
        eGDVertexFormat mFormat = kGDVertexFormatV3F_C4UB_T2F;
        const void* mpVertices = nullptr;
        std::vector<uint8> mVertexBytes;
    };

    // Off, draws note their sizes only, for timing.
    bool mbKeepGeometry = true;
    std::vector<cDraw> mDraws;
    std::vector<int> mTextures;
    std::vector<cVQMPackedRenderState> mStates;
    int mSelfLitShades = 0;
    int mShadeResets = 0;
    int mMeshesDrawn = 0;
    cQ3DCamera* mpCamera = nullptr;

    int32 GetPassNumber() const override { return 0; }
    int32 GetViewUpdateReason() const override { return 0; }
    cIVQMLightingManager* GetLightingManager() const override { return nullptr; }
    cIVQMRenderProperties* GetRenderProperties() const override { return nullptr; }
    cIVQMViewObject3D* GetTerrainView() const override { return nullptr; }
    cIVQMViewUtilities* GetViewUtilities() const override { return nullptr; }
    int32 GetZoom() const override { return 0; }
    int32 GetRotation() const override { return 0; }
    cQ3DCamera* GetCamera() const override { return mpCamera; }
    float GetPixelWorldSize() const override { return 1.0f; }
    void RenderModelInstance(cIQ3DModelInstance*, cIQ3DMeshAndMaterial*, VQMDrawAttributes*, bool) override {}
    void RenderSprite(cIQ3DModelInstance*, const VQMDrawAttributes&, uint32, const cQ3DSpriteVertex*) override
    {
    }

    void ResetModelViewTransform() override {}
    void SetModelTransform(const cQ3DTransform&) override {}
    void SetModelTransform(const cQ3DMatrix4&) override {}
    void GetModelViewMatrix(float*) const override {}
    void SetDepthOffset(int) override {}

    void EnableBlendStateFlag(bool) override {}
    void EnableTextureStateFlag(bool, int) override {}
    void SetTexture(int id, int) override { mTextures.push_back(id); }
    void SetTexCoord(eGDTexCoordSource, int) override {}
    void SetTexWrapModes(eGDTextureParam, eGDTextureParam, int) override {}
    void SetTexFiltering(eGDTextureParam, eGDTextureParam, int) override {}
    void SetTexCombiner(const cGDCombiner&, int) override {}
    void SetTexColor(const cQ3DVector4&) override {}
    void SetTexTransform4(const cQ3DMatrix4&, int) override {}
    void ClearTexTransform(int) override {}

    void SetRenderState(const cVQMPackedRenderState& state) override { mStates.push_back(state); }
    void SetDefaultRenderState() override {}
    void SetRenderState(const cQ3DMaterial&, VQMDrawAttributes*) override {}
    void SetDefaultRenderStateUnilaterally() override {}
    void SetCamera(cQ3DCamera* camera) override { mpCamera = camera; }

    void SetShade(const cQ3DVector3&) override {}
    void SetSelfLitShade(const cQ3DVector3&) override { ++mSelfLitShades; }
    void SetModelShade(cIQ3DModelInstance*, cQ3DVector3*) override {}
    void ResetShade() override { ++mShadeResets; }
    void SetTransparency(float) override {}
    void ResetTransparency() override {}

    void DrawPrims(eGDPrimType type, eGDVertexFormat format, unsigned count, const void* data) override
    {
        SetVertexBuffer(format, count, data);
        DrawPrims(type, 0, int(count));
    }
    void DrawPrims(eGDPrimType type, int first, int count) override
    {
        cDraw& draw = Noted(type, count);
        draw.mFirst = first;
        if (mbKeepGeometry)
            KeepVertices(draw, size_t(first + count));
    }
    void SetVertexBuffer(eGDVertexFormat format, unsigned count, const void* data) override
    {
        mFormat = format;
        mVertexCount = count;
        mpVertices = data;
    }
    void DrawPrimsIndexed(eGDPrimType type, int count, const unsigned short* indices) override
    {
        cDraw& draw = Noted(type, count);
        if (!mbKeepGeometry)
            return;
        draw.mIndices.assign(indices, indices + count);
        KeepVertices(draw, mVertexCount);
    }
    void RenderMesh(const cQ3DMesh&) override { ++mMeshesDrawn; }
    void DrawBoundingBox(const cQ3DBoundingBox&, const cQ3DVector4&) override {}

    // A drawn vertex's position, colour bytes and texture position (V3F_C4UB_T2F).
    static void ReadVertex(const cDraw& draw, size_t vertex, float* xyz, uint8* rgba, float* uv)
    {
        const uint8* at = draw.mVertexBytes.data() + vertex * nJXKorGL::StandardVFStride(draw.mFormat);
        std::memcpy(xyz, at, 3 * sizeof(float));
        std::memcpy(rgba, at + 12, 4);
        std::memcpy(uv, at + 16, 2 * sizeof(float));
    }

private:
    cDraw& Noted(eGDPrimType type, int count)
    {
        cDraw& draw = mDraws.emplace_back();
        draw.mType = type;
        draw.mCount = count;
        draw.mFormat = mFormat;
        draw.mpVertices = mpVertices;
        return draw;
    }
    void KeepVertices(cDraw& draw, size_t count) const
    {
        const auto* bytes = static_cast<const uint8*>(mpVertices);
        if (bytes)
            draw.mVertexBytes.assign(bytes, bytes + count * nJXKorGL::StandardVFStride(mFormat));
    }

    eGDVertexFormat mFormat = kGDVertexFormatV3F_C4UB_T2F;
    unsigned mVertexCount = 0;
    const void* mpVertices = nullptr;
};
