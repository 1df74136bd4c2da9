/*
 * Draws a manager's overlays by drawing the terrain or water mesh again over each overlay's
 * rectangle with a projected texture. DrawOverlays collects the slots, from the cell index for a
 * static manager with culling and from all used slots otherwise, then runs the decal pass and one
 * of two shadow passes over that list. The overlay matrices map world positions, so the passes
 * multiply them by the inverse model view to cancel the view first. Both passes change the depth
 * offset, which is saved before and put back after them.
 */
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "Q3DLib/cQ3DVector4.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/TerrainView/TRNOverlayGeometry.h"
#include "VQM000App/TerrainView/cTRNOverlayManager.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/TerrainView/cTRNVertBufExtn.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cstring>

namespace
{
// Below this strength a shadow is not worth a pass.
constexpr float kFaintestShadow = 0.05f;
constexpr int kAlphaTestFunction = 6;
constexpr int kDecalDepthOffset = 2;
constexpr int kShadowDepthOffset = 3;
constexpr int kShadowDebugGenericAlone = 4;

// The context's own properties win over the global set. With neither, the caller's default
// decides: false for snapshots and true for decals, shadows and the second stage, so a plain setup
// draws everything.
bool OverlayDrawProperty(VQMDrawContext* context, uint32 index, bool absent)
{
    const cIVQMRenderProperties* properties = context->GetRenderProperties();
    if (!properties)
        properties = WL::spRenderProperties;
    return properties ? properties->BoolValue(index) : absent;
}
} // namespace

void cTRNOverlayManager::InitDrawStates()
{
    // depth function, blend source, blend destination, stage 0 mode
    constexpr int kDecalModes[4][4] = {{3, 4, 5, 1}, {3, 4, 1, 1}, {3, 0, 2, 1}, {4, 4, 5, 1}};
    // An overlay's mDrawMode indexes these states; the shadow state has a slot of its own,
    // kDrawModeShadow.
    for (int mode = 0; mode < 4; ++mode)
    {
        const int* m = kDecalModes[mode];
        mRenderStates[mode].PackRenderState(true, false, true, false, true, 1, false, m[0], m[1], m[2], -1,
                                            -1.0f, m[3], -1);
    }
    mRenderStates[kDrawModeShadow].PackRenderState(true, true, true, true, true, 1, false, 1, 4, 5, 4, 0.5f,
                                                   -1, -1);
    mShadowStage0Combiner = {0, {2, 3, 1}, 1, {0, 2, 1}, 0, 0};
    mGenericShadowStage1Combiner = {0, {1, 3, 1}, 1, {0, 1, 1}, 0, 0};
    mGenericShadowAloneCombiner = {0, {0, 3, 1}, 0, {0, 3, 1}, 0, 0};
}

void cTRNOverlayManager::DrawOverlays(VQMDrawContext* context)
{
    const bool snapshot = OverlayDrawProperty(context, cIVQMRenderProperties::kRenderSnapshot, false);
    // Snapshots show the cached image only.
    if (mbDynamic && snapshot)
        return;
    context->ResetModelViewTransform();
    cQ3DMatrix4 modelView;
    context->GetModelViewMatrix(&modelView.m[0][0]);
    const cQ3DMatrix4 inverseModelView = TRNInverseMatrix(modelView);
    const int savedDepthOffset = context->GetDepthOffset();

    // Both finders clear the list before filling it, so nothing from an earlier draw survives.
    std::vector<uint32>& list = sOverlaysToDraw;
    // A dynamic manager's overlays are never filed by cell, because RegisterOverlay skips them, so
    // it must walk all slots.
    if (!mbDynamic && mbUseCulling)
        SDSFindOverlaysToDraw(list);
    else
        FindAllOverlays(list);
    // Held for this draw alone: DrawRect picks its mesh call by this pointer. It is released below
    // if it was obtained, and then cleared.
    mpVertBufExtn = cTRNVertBufExtn::GetVertexBufferExtension(context->GetDriver());
    if (!list.empty())
    {
        if (OverlayDrawProperty(context, cIVQMRenderProperties::kRenderDecals, true))
            DrawDecals(inverseModelView, context, list);
        if (OverlayDrawProperty(context, cIVQMRenderProperties::kRenderShadows, true))
        {
            // The full pass needs two texture stages, so both the quality and the property must
            // allow it; otherwise each shadow is drawn with the generic texture alone.
            if (mShadowQuality > 2 &&
                OverlayDrawProperty(context, cIVQMRenderProperties::kUseSecondStage, true))
                DrawShadows(inverseModelView, context, list);
            else
                DrawShadowsRough(inverseModelView, context, list);
        }
    }
    context->ClearTexTransform(0);
    context->SetDepthOffset(savedDepthOffset);
    if (mpVertBufExtn)
        cTRNVertBufExtn::ReleaseVertexBufferExtension();
    mpVertBufExtn = nullptr;
}

bool cTRNOverlayManager::IsDrawable(const cOverlay& overlay, uint8 flags) const
{
    // An empty rectangle would still widen into a strip of cells.
    return (overlay.mFlags & flags) == flags && !overlay.mRect.IsEmpty();
}

uint32 cTRNOverlayManager::TextureIdOf(cOverlay& overlay) const
{
    // A binding takes precedence over a text texture; with neither the ID is 0.
    if (overlay.mpTexture)
        return overlay.mpTexture->GetTextureID();
    return overlay.mpTextTexture ? overlay.mpTextTexture->GetTextureId() : 0;
}

void cTRNOverlayManager::DrawDecals(const cQ3DMatrix4& inverseModelView, VQMDrawContext* context,
                                    const std::vector<uint32>& list)
{
    context->SetDepthOffset(kDecalDepthOffset);
    mDecalsDrawn = 0;
    const bool snapshot = OverlayDrawProperty(context, cIVQMRenderProperties::kRenderSnapshot, false);
    // During a snapshot an overlay also needs kInSnapshots, which AddRingDecal does not ask for.
    const uint8 wanted = kEnabled | kDecalPass | (snapshot ? kInSnapshots : 0);
    cIHBGDriver* driver = context->GetDriver();
    for (uint32 index : list)
    {
        if (!mOverlays.IsInUse(index) || !IsDrawable(mOverlays[index], wanted))
            continue;
        cOverlay& overlay = mOverlays[index];
        context->SetTransparency(overlay.mAlpha);
        const bool selfLit = overlay.mFlags & kSelfLit;
        if (selfLit)
            context->SetSelfLitShade(overlay.mColor);
        else
            context->SetShade(overlay.mColor);
        // Vertex colours are switched off for a self-lit decal, so those of the mesh do not tint
        // it.
        driver->EnableVertexColors(!selfLit, false);
        context->SetRenderState(mRenderStates[overlay.mDrawMode]);
        context->SetTexture(int(TextureIdOf(overlay)), 0);
        context->SetTexFiltering(kGDLinear, kGDLinearMipmapLinear, 0);
        // Tested first so that it wins over kTiled. A single decal is clamped, since its rectangle
        // is rounded out to whole cells and the picture would otherwise start again past its edge.
        if (overlay.mFlags & kHeightMapMapping)
            context->SetTexWrapModes(kGDRepeat, kGDClamp, 0);
        else if (overlay.mFlags & kTiled)
            context->SetTexWrapModes(kGDRepeat, kGDRepeat, 0);
        else
            context->SetTexWrapModes(kGDClamp, kGDClamp, 0);
        context->SetTexTransform4(inverseModelView * overlay.mTextureMatrix, 0);
        DrawRect(context, overlay.mRect);
        ++mDecalsDrawn;
    }
    // Settings made for one overlay must not leak into what is drawn next.
    context->ResetTransparency();
    context->ResetShade();
    driver->EnableVertexColors(true, true);
}

// Sets up what both shadow passes share. A false result means there is no lighting manager; the
// callers then return at once, and ShadowStrengthAt can rely on having one.
bool cTRNOverlayManager::BeginShadowPass(VQMDrawContext* context, cShadowParams& params)
{
    mShadowsDrawn = 0;
    cIVQMLightingManager* lighting = LightingManager(context);
    if (!lighting)
        return false;
    context->SetRenderState(mRenderStates[kDrawModeShadow]);
    lighting->GetShadowParams(&params.mStrength, &params.mReference, &params.mColor);
    context->EnableAlphaTestFlag(params.mReference > 0.0f);
    SetShadowStrength(context, params, params.mStrength);
    return true;
}

void cTRNOverlayManager::SetShadowStrength(VQMDrawContext* context, const cShadowParams& params,
                                           float strength)
{
    // The threshold shrinks with the strength, which is also the alpha of the texture colour:
    // strength 0.5 and reference 0.4 test against 0.2. A fixed threshold could cut a weak shadow
    // away altogether.
    if (params.mReference > 0.0f)
        context->SetAlphaFunc(kAlphaTestFunction, strength * params.mReference);
    context->SetTexColor({params.mColor.x, params.mColor.y, params.mColor.z, strength});
}

// Every shadow uses the one generic texture, bound once before the loop, so just the matrix and
// rectangle change per overlay. Strength stays at the value from BeginShadowPass; the location is
// not taken into account.
void cTRNOverlayManager::DrawShadowsRough(const cQ3DMatrix4& inverseModelView, VQMDrawContext* context,
                                          const std::vector<uint32>& list)
{
    cShadowParams params;
    if (!BeginShadowPass(context, params))
        return;
    cIHBGDriver* driver = context->GetDriver();
    // Noted so that a state which was already enabled stays enabled afterwards.
    const bool wasEnabled = driver->IsEnabled(kGDStateIgnored);
    driver->Enable(kGDStateIgnored);
    context->SetTexture(mpGenericShadowTexture ? int(mpGenericShadowTexture->GetTextureID()) : 0, 0);
    context->SetTexFiltering(kGDLinear, kGDLinear, 0);
    context->SetTexWrapModes(kGDClamp, kGDClamp, 0);
    context->SetTexCombiner(mShadowStage0Combiner, 0);
    context->SetDepthOffset(kShadowDepthOffset);
    for (uint32 index : list)
    {
        if (!mOverlays.IsInUse(index) || !IsDrawable(mOverlays[index], kEnabled | kShadow))
            continue;
        context->SetTexTransform4(inverseModelView * mOverlays[index].mShadowMatrix, 0);
        DrawRect(context, mOverlays[index].mRect);
        ++mShadowsDrawn;
    }
    if (!wasEnabled)
        driver->Disable(kGDStateIgnored);
}

float cTRNOverlayManager::ShadowStrengthAt(VQMDrawContext* context, const cJXRect& rect, float base) const
{
    // Hills shade the ground, not the water.
    if (mbOnWater)
        return base;
    // Half the cell width turns the sum of two edges into their midpoint: cells 4 to 8 at width 16
    // give 12 * 8 = 96, the middle of 64 to 128.
    const float half = mCellWidth / 2;
    const cQ3DVector2 centre{float(rect.left + rect.right) * half, float(rect.top + rect.bottom) * half};
    return base * LightingManager(context)->GetShadowStrengthFromLocation(centre);
}

void cTRNOverlayManager::DrawShadows(const cQ3DMatrix4& inverseModelView, VQMDrawContext* context,
                                     const std::vector<uint32>& list)
{
    cShadowParams params;
    if (!BeginShadowPass(context, params))
        return;
    context->SetTexFiltering(kGDLinear, kGDLinear, 0);
    context->SetTexCombiner(mShadowStage0Combiner, 0);
    // Normally stage 0 takes the overlay's own texture and stage 1 the generic shadow. In this
    // debug mode the generic texture moves to stage 0 and is drawn without the other.
    const bool genericAlone = mShadowDebug == kShadowDebugGenericAlone;
    if (mpGenericShadowTexture)
    {
        const int stage = genericAlone ? 0 : 1;
        context->EnableTextureStateFlag(true, stage);
        context->SetTexture(int(mpGenericShadowTexture->GetTextureID()), stage);
        context->SetTexFiltering(kGDNearest, kGDNearest, stage);
        context->SetTexWrapModes(kGDClamp, kGDClamp, stage);
        context->SetTexCombiner(genericAlone ? mGenericShadowAloneCombiner : mGenericShadowStage1Combiner,
                                stage);
    }
    context->SetDepthOffset(kShadowDepthOffset);
    for (uint32 index : list)
    {
        if (!mOverlays.IsInUse(index) || !IsDrawable(mOverlays[index], kEnabled | kShadow))
            continue;
        cOverlay& overlay = mOverlays[index];
        if (genericAlone)
            context->SetTexTransform4(inverseModelView * overlay.mShadowMatrix, 0);
        else
        {
            context->SetTexture(int(TextureIdOf(overlay)), 0);
            context->SetTexWrapModes(kGDRepeat, kGDRepeat, 0);
            context->SetTexTransform4(inverseModelView * overlay.mTextureMatrix, 0);
            context->SetTexTransform4(inverseModelView * overlay.mShadowMatrix, 1);
            const float here = ShadowStrengthAt(context, overlay.mRect, params.mStrength);
            if (here < kFaintestShadow)
                continue;
            // Strength varies by place here, so colour and threshold are set anew for each
            // overlay.
            SetShadowStrength(context, params, here);
        }
        const cJXRect& r = overlay.mRect;
        // A rectangle has one more vertex than cells each way: 3 by 2 cells make 4 * 3 = 12. If
        // fewer of them are water, the rectangle reaches over the shore and needs the mixed mesh.
        const int64 vertices = (int64(r.right) - r.left + 1) * (int64(r.bottom) - r.top + 1);
        if (mbOnWater && mpTerrain &&
            mpTerrain->NumberOfWaterVertices(VQMRect<int>{r.left, r.top, r.right, r.bottom}) < vertices)
            DrawMixedWaterAndLandRect(context, r);
        else
            DrawRect(context, r);
        ++mShadowsDrawn;
    }
    // Left on, stage 1 would lay the generic shadow over later drawing.
    context->EnableTextureStateFlag(false, 1);
}

void cTRNOverlayManager::DrawRect(VQMDrawContext* context, const cJXRect& rect)
{
    if (!mpView)
        return;
    // Turns an end-exclusive cell range into an end-exclusive vertex range: cells 3 to 5 use
    // vertices 3, 4 and 5, so the range ends at 6.
    const cJXRect vertices{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    if (mbOnWater)
    {
        // Static overlays belong to the cached image and use the draw frustum; dynamic ones are
        // drawn over it and use the view frustum.
        if (mbDynamic)
            mpView->DrawWaterSurfaceSubsetInViewFrustum(vertices, context);
        else
            mpView->DrawWaterSurfaceSubsetInDrawFrustum(vertices, context);
    }
    else if (mpVertBufExtn)
    {
        if (mbDynamic)
            mpView->DrawTerrainMeshSubsetWithVertBufExtensionInViewFrustum(context, mpVertBufExtn, vertices);
        else
            mpView->DrawTerrainMeshSubsetWithVertBufExtensionInDrawFrustum(context, mpVertBufExtn, vertices);
    }
    else if (mbDynamic)
        mpView->DrawTerrainMeshSubsetInViewFrustum(vertices, context);
    else
        mpView->DrawTerrainMeshSubsetInDrawFrustum(vertices, context);
}

void cTRNOverlayManager::DrawMixedWaterAndLandRect(VQMDrawContext* context, const cJXRect& rect)
{
    if (!mpView)
        return;
    const cJXRect vertices{rect.left, rect.top, rect.right + 1, rect.bottom + 1};
    if (mbDynamic)
        mpView->DrawMixedMeshSubsetInViewFrustum(vertices, context);
    else
        mpView->DrawMixedMeshSubsetInDrawFrustum(vertices, context);
}
