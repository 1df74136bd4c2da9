/*
 * Draws the shore ripples as textured, alpha-blended quad strips. Update finds the shores and
 * builds their ripples on its first call, then sets the shared render state and walks the shores,
 * culling each one by its box before DrawRipple culls and submits its ripples. The geometry
 * belongs to one zoom level, held in mZoom, and is rebuilt when the context reports another.
 */
#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Water/cTRNWaterRipple.h"
#include "VQMLib/Windows/WLAccessors.h"

static_assert(sizeof(cTRNWaterRipple::tRippleVertex) == 24, "the driver's vertex format 10");

namespace
{
// On unless the player turned the water effects off.
bool RippleWaterEffectsShown()
{
    const cIVQMRenderProperties* properties = WL::spRenderProperties;
    // Without a properties service the effects count as on.
    return !properties || properties->BoolValue(cIVQMRenderProperties::kRenderWaterEffects);
}
} // namespace

void cTRNWaterRipple::BuildRenderState()
{
    // The packed state is kept for later frames, so only the first drawing call pays for building
    // it.
    if (sbRenderStateMade)
        return;
    sRenderState.PackRenderState(true, false, true, false, true, 1, true, kGDTestLessEqual,
                                 kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, -1, -1.0f, 1, -1);
    sbRenderStateMade = true;
}

bool cTRNWaterRipple::IsVisible(VQMDrawContext* context, const tBoundingBox& box)
{
    const VQMViewUtilities* utilities = context->GetViewUtilities();
    // A context without view utilities culls nothing: every box counts as visible.
    return !utilities || utilities->IsBoundingBoxInViewFrustum(box.min, box.max);
}

bool cTRNWaterRipple::Update(VQMDrawContext* context)
{
    if (!mbFirstUpdateDone)
    {
        // This runs ahead of the checks below, so shores are detected even when the first call has
        // no context or the effects are off.
        mbFirstUpdateDone = true;
        DetectShores();
        CreateRipples();
    }
    if (!context || mShores.empty() || !RippleWaterEffectsShown())
        return true;
    BuildRenderState();
    context->SetRenderState(sRenderState);
    context->ResetModelViewTransform();
    // A zoom outside the range is pinned to the nearest level, so -1 becomes 0.
    const int zoom = std::clamp(int(context->GetZoom()), 0, TRNRippleTuning::kZoomLevels - 1);
    if (zoom != mZoom)
    {
        mZoom = zoom;
        CreateRipples();
    }
    for (const tShore& shore : mShores)
    {
        if (shore.ripples.empty() || !IsVisible(context, shore.box))
            continue;
        for (const tRipple& ripple : shore.ripples)
            DrawRipple(ripple, context);
    }
    return true;
}

void cTRNWaterRipple::DrawRipple(const tRipple& ripple, VQMDrawContext* context)
{
    if (!mpTexture || ripple.vertices.empty() || !IsVisible(context, ripple.box))
        return;
    context->SetTexture(int(mpTexture->GetTextureID(ripple.currentFrame)), 0);
    context->DrawPrims(kGDPrimQuadStrip, kGDVertexFormatV3F_C4UB_T2F, unsigned(ripple.vertices.size()),
                       ripple.vertices.data());
}
