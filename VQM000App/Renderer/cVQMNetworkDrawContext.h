/*
 * Joins the interface that network pieces draw through with the reference count that governs the
 * object's life. Methods take the renderer as an argument and store nothing from it, so one
 * instance can serve different contexts in turn. The packed states are the only data, and no
 * method changes them after construction.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXRefCount.h"
#include "VQM000App/Renderer/cIVQMNetworkDrawContext.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <array>

// The network pieces' way into the city renderer's draw context: each call
// forwards to the VQMDrawContext it is given, and the pieces' render states
// are packed here once.
class cVQMNetworkDrawContext : public cIVQMNetworkDrawContext, public cJXRefCount
{
public:
    cVQMNetworkDrawContext();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMLightingManager* GetLightingManager(cIQ3DModelRenderer* context) override;
    void SetRenderState(cIQ3DModelRenderer* context, eRenderState state) override;
    void ResetModelViewTransform(cIQ3DModelRenderer* context) override;
    void SetSelfLitShade(cIQ3DModelRenderer* context, const cQ3DVector3& shade) override;
    void ResetShade(cIQ3DModelRenderer* context) override;
    void SetTextureSampling(cIQ3DModelRenderer* context, eTextureWrap wrap) override;
    void SetTexture(cIQ3DModelRenderer* context, const cQ3DTextureBinding* texture) override;
    void SetVertexBuffer(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices, int count) override;
    void DrawIndexedTriangles(cIQ3DModelRenderer* context, const uint16* indices, int count) override;
    void DrawTriangles(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices, int count) override;
    void DrawQuads(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices, int count) override;
    void DrawTriangleStrip(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices, int count) override;
    void DrawModelMeshes(cIQ3DModelRenderer* context, cIQ3DModelInstance* instance,
                         const cQ3DMatrix4& placement, uint32 options) override;
    int GetPassNumber(cIQ3DModelRenderer* context) override;

    // Returns a reference into the table, so it is valid only while this object lives. The index
    // is not checked.
    const cVQMPackedRenderState& GetRenderState(eRenderState state) const { return mRenderStates[state]; }

protected:
    // Protected, so that outside code cannot delete the object or put it on the stack and has to
    // go through Release.
    ~cVQMNetworkDrawContext() override = default;

private:
    // Indexed directly by eRenderState, with kRenderStateCount as the size, so the enumerators
    // must stay below that count.
    std::array<cVQMPackedRenderState, kRenderStateCount> mRenderStates;
};
