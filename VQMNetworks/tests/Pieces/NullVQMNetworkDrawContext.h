/*
 * Stands in for the draw context where a test needs one but doesn't look at the drawing. The calls
 * that set state or draw do nothing, so a subclass can override just the ones it records. The two
 * queries answer with a null lighting manager and pass 0.
 */
#pragma once
#include "VQM000App/Renderer/cIVQMNetworkDrawContext.h"

// A draw context that draws nothing; tests override what they watch.
class cNullVQMNetworkDrawContext : public cIVQMNetworkDrawContext
{
public:
    // A test whose pieces are to be lit overrides this, as the default hands out no manager.
    cIVQMLightingManager* GetLightingManager(cIQ3DModelRenderer*) override { return nullptr; }
    void SetRenderState(cIQ3DModelRenderer*, eRenderState) override {}
    void ResetModelViewTransform(cIQ3DModelRenderer*) override {}
    void SetSelfLitShade(cIQ3DModelRenderer*, const cQ3DVector3&) override {}
    void ResetShade(cIQ3DModelRenderer*) override {}
    void SetTextureSampling(cIQ3DModelRenderer*, eTextureWrap) override {}
    void SetTexture(cIQ3DModelRenderer*, const cQ3DTextureBinding*) override {}
    void SetVertexBuffer(cIQ3DModelRenderer*, const sVF_V3F_C4UB_T2F*, int) override {}
    void DrawIndexedTriangles(cIQ3DModelRenderer*, const uint16*, int) override {}
    void DrawTriangles(cIQ3DModelRenderer*, const sVF_V3F_C4UB_T2F*, int) override {}
    void DrawQuads(cIQ3DModelRenderer*, const sVF_V3F_C4UB_T2F*, int) override {}
    void DrawTriangleStrip(cIQ3DModelRenderer*, const sVF_V3F_C4UB_T2F*, int) override {}
    void DrawModelMeshes(cIQ3DModelRenderer*, cIQ3DModelInstance*, const cQ3DMatrix4&, uint32) override {}
    int GetPassNumber(cIQ3DModelRenderer*) override { return 0; }
};
