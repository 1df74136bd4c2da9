/*
 * Stands in for a draw context and records vertices, textures and counts of meshes, models and
 * material states, while its other drawing calls do nothing. Vertices arrive either straight
 * through DrawPrims or by SetVertexBuffer followed by the DrawPrims that takes a range, which
 * forwards to the first. SetTexture has to come before the draw it belongs to, since a draw is
 * stored with the texture current at that moment.
 */
#pragma once
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"

#include <vector>

// A draw context that keeps what particle systems hand it: the unindexed
// draws of vertices of format 10 with their texture, and the meshes drawn
// whole.
class cPieceDrawRecorder : public cIVQMDrawContext
{
public:
    struct cDraw
    {
        int mTexture = 0;
        std::vector<sVF_V3F_C4UB_T2F> mVertices;
    };

    std::vector<cDraw> mDraws;
    int mMeshesDrawn = 0;
    int mMaterialStates = 0;
    int mModelsDrawn = 0;
    // A plain pointer that is neither counted nor freed here, so the camera has to outlive its use
    // through GetCamera.
    cQ3DCamera* mpCamera = nullptr;

    size_t VertexCount() const
    {
        size_t count = 0;
        for (const cDraw& draw : mDraws)
            count += draw.mVertices.size();
        return count;
    }

    int32 GetPassNumber() const override { return 0; }
    int32 GetViewUpdateReason() const override { return 0; }
    // This getter and the three after it return null, so code drawn through this recorder has to
    // do without those services.
    cIVQMLightingManager* GetLightingManager() const override { return nullptr; }
    cIVQMRenderProperties* GetRenderProperties() const override { return nullptr; }
    cIVQMViewObject3D* GetTerrainView() const override { return nullptr; }
    cIVQMViewUtilities* GetViewUtilities() const override { return nullptr; }
    void ResetModelViewTransform() override {}
    void SetModelTransform(const cQ3DTransform&) override {}
    void SetModelTransform(const cQ3DMatrix4&) override {}
    void GetModelViewMatrix(float*) const override {}
    void SetDepthOffset(int) override {}
    void EnableBlendStateFlag(bool) override {}
    void EnableTextureStateFlag(bool, int) override {}
    void SetTexture(int id, int stage) override
    {
        // Only stage 0 is kept. The id stays in force for later draws until another call for stage
        // 0 replaces it.
        if (stage == 0)
            mTexture = id;
    }
    void SetTexCoord(eGDTexCoordSource, int) override {}
    void SetTexWrapModes(eGDTextureParam, eGDTextureParam, int) override {}
    void SetTexFiltering(eGDTextureParam, eGDTextureParam, int) override {}
    void SetTexCombiner(const cGDCombiner&, int) override {}
    void SetTexColor(const cQ3DVector4&) override {}
    void SetTexTransform4(const cQ3DMatrix4&, int) override {}
    void ClearTexTransform(int) override {}
    void SetRenderState(const cVQMPackedRenderState&) override {}
    void SetDefaultRenderState() override {}
    // Just the overload that takes a material is counted; a packed render state passes without a
    // trace.
    void SetRenderState(const cQ3DMaterial&, VQMDrawAttributes*) override { ++mMaterialStates; }
    void SetDefaultRenderStateUnilaterally() override {}
    void SetCamera(cQ3DCamera* camera) override { mpCamera = camera; }
    void SetShade(const cQ3DVector3&) override {}
    void SetSelfLitShade(const cQ3DVector3&) override {}
    void SetModelShade(cIQ3DModelInstance*, cQ3DVector3*) override {}
    void ResetShade() override {}
    void SetTransparency(float) override {}
    void ResetTransparency() override {}
    void DrawPrims(eGDPrimType, eGDVertexFormat format, unsigned count, const void* data) override
    {
        // Data in another format would be misread by the cast below, so such a draw is dropped and
        // adds nothing to VertexCount.
        if (format != kGDVertexFormatV3F_C4UB_T2F)
            return;
        const auto* vertices = static_cast<const sVF_V3F_C4UB_T2F*>(data);
        // The vertices are copied at once, so the caller may reuse or free its memory after the
        // call.
        mDraws.push_back({mTexture, {vertices, vertices + count}});
    }
    void DrawPrims(eGDPrimType type, int first, int count) override
    {
        // A range counts in vertices: first 6 and count 6 store vertices 6 to 11. Without a buffer
        // nothing is recorded, and the format check is left to the overload called here.
        if (mpBuffer)
            DrawPrims(type, mBufferFormat, unsigned(count), mpBuffer + first);
    }
    void SetVertexBuffer(eGDVertexFormat format, unsigned, const void* data) override
    {
        mBufferFormat = format;
        // Only the pointer is kept, so the data has to stay alive and unchanged until the range
        // draws that use it are done.
        mpBuffer = static_cast<const sVF_V3F_C4UB_T2F*>(data);
    }
    void DrawPrimsIndexed(eGDPrimType, int, const unsigned short*) override {}
    void RenderMesh(const cQ3DMesh&) override { ++mMeshesDrawn; }
    void DrawBoundingBox(const cQ3DBoundingBox&, const cQ3DVector4&) override {}
    void RenderModelInstance(cIQ3DModelInstance*, cIQ3DMeshAndMaterial*, VQMDrawAttributes*, bool) override
    {
        ++mModelsDrawn;
    }
    int32 GetZoom() const override { return 0; }
    int32 GetRotation() const override { return 0; }
    cQ3DCamera* GetCamera() const override { return mpCamera; }
    float GetPixelWorldSize() const override { return 1.0f; }
    void RenderSprite(cIQ3DModelInstance*, const VQMDrawAttributes&, uint32, const cQ3DSpriteVertex*) override
    {
    }

private:
    int mTexture = 0;
    eGDVertexFormat mBufferFormat = kGDVertexFormatV3F_C4UB_T2F;
    const sVF_V3F_C4UB_T2F* mpBuffer = nullptr;
};
