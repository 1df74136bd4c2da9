/*
 * Turns the drawing calls of network pieces into calls on the VQMDrawContext that comes with each
 * of them. The object holds just a table of render states, packed in the constructor and picked by
 * SetRenderState. Indexed triangles use the vertices last given to SetVertexBuffer, while the
 * other primitive calls bring their own. DrawModelMeshes draws a complete model by itself, setting
 * placement, material state and, on request, the light for its meshes; it does not put the
 * transform or the render state back.
 */
#include "VQM000App/Renderer/cVQMNetworkDrawContext.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Graphic/KorGLHelp/sVF_V3F_C4UB_T2F.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/VQMDrawContext.h"

namespace
{
// Pieces are drawn only by the city renderer, whose context this is.
VQMDrawContext& Context(cIQ3DModelRenderer* context)
{
    // The cast is unchecked, so passing a renderer of another type is undefined behaviour.
    return *static_cast<VQMDrawContext*>(context);
}

// A copy, so that the instance's material, which other draws of the model
// read, keeps its own blending.
cQ3DMaterial BlendedBySourceAlpha(const cQ3DMaterial& material)
{
    cQ3DMaterial blended = material;
    // Together these weigh the new colour by its alpha and what is already drawn by the rest:
    // alpha 0.25 keeps three quarters of the background.
    blended.mRenderFlags |= cQ3DMaterial::kBlend;
    blended.mBlendSrc = kGDBlendSourceAlpha;
    blended.mBlendDst = kGDBlendOneMinusSourceAlpha;
    return blended;
}
} // namespace

cVQMNetworkDrawContext::cVQMNetworkDrawContext()
{
    // Entries are filled by enumerator, so the order of these statements does not matter. A state
    // added to the enum needs its own statement here, or SetRenderState would pass on an entry
    // that was never packed.
    mRenderStates[kRenderStateBlended].PackRenderState(true, true, true, true, true, 1, true, 3, 4, 5, 4,
                                                       0.1f, 1, -1);
    mRenderStates[kRenderStateNoBlend].PackRenderState(true, true, true, false, false, 1, true, 3, -1, -1, -1,
                                                       -1.0f, 1, -1);
    mRenderStates[kRenderStateHighlight].PackRenderState(true, true, true, true, true, 1, true, 2, 1, 1, 4,
                                                         0.1f, 1, -1);
    // The same arguments as kRenderStateNoBlend except the seventh, which is false here.
    mRenderStates[kRenderStateTrench].PackRenderState(true, true, true, false, false, 1, false, 3, -1, -1, -1,
                                                      -1.0f, 1, -1);
    mRenderStates[kRenderStateUndergroundBody].PackRenderState(true, true, true, false, true, 1, false, 3, 4,
                                                               5, -1, -1.0f, 1, -1);
    // Differs from kRenderStateUndergroundBody in the sixth argument alone, 0 instead of 1.
    mRenderStates[kRenderStateUndergroundHighlight].PackRenderState(true, true, true, false, true, 0, false,
                                                                    3, 4, 5, -1, -1.0f, 1, -1);
    mRenderStates[kRenderStatePowerPole].PackRenderState(true, true, true, true, false, 1, false, 3, 4, 5, 4,
                                                         0.1f, 1, -1);
}

bool cVQMNetworkDrawContext::QueryInterface(uint32 iid, void** out)
{
    // An unknown id returns before out is written, so callers must go by the result and not by the
    // pointer.
    if (iid != cIVQMNetworkDrawContext::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIVQMNetworkDrawContext*>(this);
    // This reference belongs to the caller, who has to release it.
    AddRef();
    return true;
}

uint32 cVQMNetworkDrawContext::AddRef()
{
    // The interface's counting is routed to cJXRefCount, so both bases share one count. Release
    // does the same.
    return cJXRefCount::AddRef();
}

uint32 cVQMNetworkDrawContext::Release()
{
    return cJXRefCount::Release();
}

cIVQMLightingManager* cVQMNetworkDrawContext::GetLightingManager(cIQ3DModelRenderer* context)
{
    return Context(context).GetLightingManager();
}

void cVQMNetworkDrawContext::SetRenderState(cIQ3DModelRenderer* context, eRenderState state)
{
    // The state is used as an index without a range check and must be below kRenderStateCount.
    Context(context).SetRenderState(mRenderStates[state]);
}

void cVQMNetworkDrawContext::ResetModelViewTransform(cIQ3DModelRenderer* context)
{
    Context(context).ResetModelViewTransform();
}

void cVQMNetworkDrawContext::SetSelfLitShade(cIQ3DModelRenderer* context, const cQ3DVector3& shade)
{
    Context(context).SetSelfLitShade(shade);
}

void cVQMNetworkDrawContext::ResetShade(cIQ3DModelRenderer* context)
{
    Context(context).ResetShade();
}

void cVQMNetworkDrawContext::SetTextureSampling(cIQ3DModelRenderer* context, eTextureWrap wrap)
{
    // Both clamping modes take the same branch here and are told apart by the minifying filter
    // below, where kWrapClampMipmapped alone reads mipmaps. A repeated texture is filtered without
    // them.
    const eGDTextureParam mode = wrap == kWrapRepeat ? kGDRepeat : kGDClamp;
    Context(context).SetTexWrapModes(mode, mode, 0);
    Context(context).SetTexFiltering(kGDLinear,
                                     wrap == kWrapClampMipmapped ? kGDLinearMipmapLinear : kGDLinear, 0);
}

void cVQMNetworkDrawContext::SetTexture(cIQ3DModelRenderer* context, const cQ3DTextureBinding* texture)
{
    // A null binding is passed on as id 0 and does not leave the previous texture selected.
    Context(context).SetTexture(texture ? int(texture->GetTextureID()) : 0, 0);
}

void cVQMNetworkDrawContext::SetVertexBuffer(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices,
                                             int count)
{
    // DrawIndexedTriangles refers to these vertices by uint16 index, so it can reach no vertex
    // past 65535.
    Context(context).SetVertexBuffer(kGDVertexFormatV3F_C4UB_T2F, unsigned(count), vertices);
}

void cVQMNetworkDrawContext::DrawIndexedTriangles(cIQ3DModelRenderer* context, const uint16* indices,
                                                  int count)
{
    Context(context).DrawPrimsIndexed(kGDPrimTriangles, count, indices);
}

void cVQMNetworkDrawContext::DrawTriangles(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices,
                                           int count)
{
    Context(context).DrawPrims(kGDPrimTriangles, kGDVertexFormatV3F_C4UB_T2F, unsigned(count), vertices);
}

void cVQMNetworkDrawContext::DrawQuads(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices,
                                       int count)
{
    Context(context).DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_C4UB_T2F, unsigned(count), vertices);
}

void cVQMNetworkDrawContext::DrawTriangleStrip(cIQ3DModelRenderer* context, const sVF_V3F_C4UB_T2F* vertices,
                                               int count)
{
    Context(context).DrawPrims(kGDPrimTriangleStrip, kGDVertexFormatV3F_C4UB_T2F, unsigned(count), vertices);
}

void cVQMNetworkDrawContext::DrawModelMeshes(cIQ3DModelRenderer* context, cIQ3DModelInstance* instance,
                                             const cQ3DMatrix4& placement, uint32 options)
{
    cJXAutoRefCount<cIQ3DMeshAndMaterial> meshes;
    // An instance that is null or offers no meshes is skipped quietly, before the context is
    // touched.
    if (!instance || !instance->QueryInterface(cIQ3DMeshAndMaterial::kIID, meshes.AsPPVoidParam()) || !meshes)
        return;
    VQMDrawContext& draw = Context(context);
    draw.SetModelTransform(placement);
    VQMDrawAttributes attributes = instance->GetDrawAttributes();
    for (uint32 i = 0; i < meshes->MeshCount(); ++i)
    {
        // Without this option the meshes take whatever shade the caller has set. With it the shade
        // is set and reset around each mesh, so the model's light does not carry over to the next
        // draw.
        if (options & kModelMeshOwnLight)
            draw.SetModelShade(instance, nullptr);
        // This replaces a packed state chosen earlier through SetRenderState, so a caller that
        // goes on drawing its own geometry must choose its state again.
        draw.SetRenderState(BlendedBySourceAlpha(meshes->Material(i)), &attributes);
        // Comes after the material's state so that the option has the last word on culling.
        if (options & kModelMeshNoCulling)
            draw.EnableCullFaceFlag(false);
        draw.RenderMesh(meshes->Mesh(i));
        if (options & kModelMeshOwnLight)
            draw.ResetShade();
    }
    // A faded instance leaves its fade behind in the driver.
    draw.ResetTransparency();
}

int cVQMNetworkDrawContext::GetPassNumber(cIQ3DModelRenderer* context)
{
    return int(Context(context).mPassNumber);
}
