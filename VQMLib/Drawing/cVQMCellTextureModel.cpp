/*
 * Draws the ground texture of one map cell, either as a flat quad at the level of its lot or
 * draped over the terrain by the terrain view. Init stores the entry, builds the render states
 * that the models share and places the vertices, but leaves the texture and the light to the first
 * Draw. Draw calls FollowView, which reloads the texture when the zoom changes and relights the
 * quad when the zoom or the rotation changes. It then derives a draw mode from the entry and the
 * texture's alpha, and puts blended cells off past pass 0. Whether the cell is flat is settled in
 * SetupPositions, and both lighting and drawing depend on it.
 */
#include "VQMLib/Drawing/cVQMCellTextureModel.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBindingInfo.h"
#include "Q3DLib/cQ3DVector4.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>

namespace
{
constexpr float kCellTextureCellSize = 16.0f;
// The bounds stay this far inside the cell, so that a neighbour's cell
// texture is not taken for this one.
constexpr float kCellTextureInset = 0.1f;
// Room above and below the corners for the renderer's culling.
constexpr float kCellTextureHeightMargin = 2.0f;
// The renderer's repair of a model's area: draped cells draw there even
// outside the drawn part of the city.
constexpr int32 kCellTextureRepairModelReason = 8;
// Drivers without a signed add draw it as a modulation at half alpha.
constexpr uint8 kCellTextureAddSigned = 3;
constexpr uint8 kCellTextureModulate = 1;

// One set of packed states serves the models, since the states depend on the draw mode and not on
// the cell. The built flag keeps later Init calls from packing them again.
struct sCellTextureRenderStates
{
    cVQMPackedRenderState opaque;
    cVQMPackedRenderState translucent;
    cVQMPackedRenderState combine;
    bool built = false;
};

// The local static is constructed on the first call, so the states do not depend on the
// initialisation order of other globals.
sCellTextureRenderStates& CellTextureRenderStates()
{
    static sCellTextureRenderStates states;
    return states;
}

// The texture's own (u, v) at vertex 0 to 3 for each quarter turn.
void CellTextureTurn(int orientation, cVQMCellTextureModel::cVertex* vertices)
{
    static constexpr float kT0[4] = {0, 0, 1, 1};
    static constexpr float kT1[4] = {0, 1, 1, 0};
    static constexpr float kT2[4] = {1, 0, 0, 1};
    static constexpr float kT3[4] = {1, 1, 0, 0};
    // The orientation indexes the four tables directly, so the caller must have checked that it is
    // 0 to 3. Turn 0 gives vertices 0 to 3 the coordinates (0,0), (1,0), (0,1), (1,1), and turn 1
    // gives (0,1), (0,0), (1,1), (1,0).
    const float t0 = kT0[orientation], t1 = kT1[orientation], t2 = kT2[orientation], t3 = kT3[orientation];
    const float uv[4][2] = {{t0, t1}, {t2, t0}, {t1, t3}, {t3, t2}};
    for (int i = 0; i < 4; ++i)
    {
        vertices[i].u = uv[i][0];
        vertices[i].v = uv[i][1];
    }
}
} // namespace

cVQMCellTextureModel::cVQMCellTextureModel()
{
    SetProperties(kPropertiesConstructed);
}

void cVQMCellTextureModel::Init(const Specification& entry)
{
    mSpecification = entry;
    BuildRenderStates();
    SetProperties(kPropertiesInitialised);
    // Light is left out because no lighting manager is at hand here. The null terrain makes
    // SetupPositions fall back to WL::spTerrain.
    SetupVertices(true, false, nullptr, nullptr);
}

// Positions, bounds and flatness are kept, so this suits a change of texture, turn or mirroring,
// not a move to another cell.
void cVQMCellTextureModel::UpdateTextures(int zoom, const Specification& entry)
{
    mSpecification = entry;
    LoadTextures(zoom);
    UpdateTextureRotation();
}

cJXAutoRefCount<cQ3DTextureBinding> cVQMCellTextureModel::BindCellTexture(uint32 texture, uint32 offset)
{
    cJXAutoRefCount<cQ3DTextureBinding> binding;
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    if (!factory || texture == 0)
        return binding;
    // The zoom's own instance is preferred: texture 0x100 at offset 3 asks for 0x103 first and for
    // 0x100 if that fails. Offset 0 makes both tries the same.
    for (const uint32 instance : {texture + offset, texture})
    {
        auto** slot = reinterpret_cast<cQ3DTextureBinding**>(binding.AsPPVoidParam());
        // Success needs both a true result and a binding in the slot, or the loop goes on to the
        // plain texture.
        if (factory->GetBinding(cHBPersistResourceKey(kTextureType, kTextureGroup, instance), slot) &&
            binding)
            break;
    }
    return binding;
}

void cVQMCellTextureModel::LoadTextures(int zoom)
{
    // An entry without a texture leaves the present binding and alpha flag as they are.
    if (mSpecification.texture == 0)
        return;
    mpBinding = BindCellTexture(mSpecification.texture, uint32(zoom));
    // Cleared before the check, so that a failed binding does not keep the alpha flag of the
    // texture before it.
    mbTextureHasAlpha = false;
    if (mpBinding)
    {
        cQ3DTextureBindingInfo info;
        // The factory needs no null check here, because BindCellTexture returns a binding only
        // when there is a factory.
        WL::spTextureBindingFactory->GetBindingInfo(mpBinding, &info);
        mbTextureHasAlpha = info.mAlphaBits > 0;
    }
}

// A turn outside 0 to 3 leaves the coordinates, mirroring included, as
// they were, so that repeated updates do not flip them back and forth.
void cVQMCellTextureModel::UpdateTextureRotation()
{
    if (mSpecification.orientation > 3)
        return;
    // The coordinates are taken afresh from the tables before mirroring, so calling this twice
    // with a mirrored entry gives the same result as calling it once.
    CellTextureTurn(mSpecification.orientation, mVertices);
    for (int i = 0; i < 4; ++i)
    {
        // Mirroring swaps left and right in the texture after the turn: at turn 0, vertex 0 goes
        // from (0,0) to (1,0). The draped copy is made afterwards, so both ways of drawing agree.
        if (mSpecification.mirror)
            mVertices[i].u = 1.0f - mVertices[i].u;
        mDrapedUVs[i] = {mVertices[i].u, mVertices[i].v};
    }
}

// The altitude is written only when the result is true; otherwise the caller's value stays.
bool cVQMCellTextureModel::GetLevelLotAltitude(int x, int z, float& altitude)
{
    cIVQMLot* lot = WL::spLotManager ? WL::spLotManager->GetLot(x, z, false) : nullptr;
    if (!lot || !(lot->GetFlags() & cIVQMLot::kFlagLevelled))
        return false;
    altitude = lot->GetAltitude();
    return true;
}

// Positions come first because they decide mbFlat, which the lighting step tests. Draped cells get
// no vertex light, as their vertices are not what is drawn.
void cVQMCellTextureModel::SetupVertices(bool positions, bool lighting, cITRNTerrainMap* terrain,
                                         cIVQMLightingManager* lightingManager)
{
    if (positions)
        SetupPositions(terrain);
    if (lighting && mbFlat && lightingManager)
        SetupLighting(lightingManager);
}

void cVQMCellTextureModel::SetupPositions(cITRNTerrainMap* terrain)
{
    const int x = mSpecification.x, z = mSpecification.z;
    // While the developer forces base textures on empty lots, even a levelled lot is treated as
    // draped, because the flag is tested before the lot is looked up.
    const bool forced = WL::spLotDeveloper && WL::spLotDeveloper->GetForceEmptyLotBaseTextures();
    float level = 0.0f;
    mbFlat = !forced && GetLevelLotAltitude(x, z, level);
    // Corners (x, z), (x, z + 1), (x + 1, z + 1), (x + 1, z) as the map gives them.
    float corners[4] = {level, level, level, level};
    // A caller may pass its own terrain; null means the current one. With neither, a draped cell
    // keeps corners of height 0.
    if (!terrain)
        terrain = WL::spTerrain;
    if (!mbFlat && terrain)
        terrain->GetCellCornerAltitudes(uint32(x), uint32(z), corners);
    // The map goes round the cell, while a triangle strip needs a zigzag, so the corners are
    // reordered to (x, z), (x + 1, z), (x, z + 1), (x + 1, z + 1).
    const float heights[4] = {corners[0], corners[3], corners[1], corners[2]};
    const float x0 = kCellTextureCellSize * float(x), z0 = kCellTextureCellSize * float(z);
    for (int i = 0; i < 4; ++i)
    {
        // Bit 0 of the vertex number picks the x side and bit 1 the z side. Cell x = 3 starts at
        // 48, so vertices 0 and 2 lie at 48 and vertices 1 and 3 at 64.
        mVertices[i].x = x0 + (i & 1 ? kCellTextureCellSize : 0.0f);
        mVertices[i].y = heights[i];
        mVertices[i].z = z0 + (i & 2 ? kCellTextureCellSize : 0.0f);
        // Opaque white stands in until SetupLighting writes the real colours.
        std::fill(mVertices[i].rgba, mVertices[i].rgba + 4, uint8(255));
    }
    UpdateTextureRotation();
    const auto [lowest, highest] = std::minmax_element(heights, heights + 4);
    // For cell x = 3 with corners between 10 and 12 high, the box runs from 48.1 to 63.9 in x and
    // from 8 to 14 in y.
    mWorldBounds = {{x0 + kCellTextureInset, *lowest - kCellTextureHeightMargin, z0 + kCellTextureInset},
                    {x0 + kCellTextureCellSize - kCellTextureInset, *highest + kCellTextureHeightMargin,
                     z0 + kCellTextureCellSize - kCellTextureInset}};
}

// Each corner is lit at its own position with a normal pointing straight up, which fits because
// only level quads get here. The alpha comes from the entry, not from the light.
void cVQMCellTextureModel::SetupLighting(cIVQMLightingManager* lightingManager)
{
    for (cVertex& vertex : mVertices)
    {
        lightingManager->GetColor({vertex.x, vertex.y, vertex.z}, {0, 1, 0}, vertex.rgba[0], vertex.rgba[1],
                                  vertex.rgba[2]);
        vertex.rgba[3] = mSpecification.alpha;
    }
}

void cVQMCellTextureModel::GetWorldBounds(cQ3DBoundingBox& out)
{
    out = mWorldBounds;
}

bool cVQMCellTextureModel::Pick(cVQMPickContext*)
{
    return false;
}

void cVQMCellTextureModel::SetDrawAttributes(const VQMDrawAttributes&) {}

uint32 cVQMCellTextureModel::GetSortValue(uint32& out) const
{
    out = mpBinding ? mpBinding->GetTextureID() : mSpecification.texture;
    return out;
}

// Opaque cells write depth like the ground; translucent and tinted ones
// blend over it.
void cVQMCellTextureModel::BuildRenderStates()
{
    // Settings passed as -1 are left out of the state's mask. The opaque state does so for its
    // blend factors, since its blending is off.
    sCellTextureRenderStates& states = CellTextureRenderStates();
    if (states.built)
        return;
    states.opaque.PackRenderState(true, true, true, false, false, 1, false, kGDTestLessEqual, -1, -1, -1,
                                  -1.0f, kGDModulate, -1);
    states.translucent.PackRenderState(true, false, true, false, true, 1, false, kGDTestLessEqual,
                                       kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, -1, -1.0f,
                                       kGDModulate, -1);
    // Differs from the translucent state only in the stage 0 mode, which lets the combiner set by
    // ApplyCombiner take effect.
    states.combine.PackRenderState(true, false, true, false, true, 1, false, kGDTestLessEqual,
                                   kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, -1, -1.0f, kGDCombine,
                                   -1);
    states.built = true;
}

const cVQMPackedRenderState& cVQMCellTextureModel::RenderStateFor(eDrawMode mode)
{
    const sCellTextureRenderStates& states = CellTextureRenderStates();
    switch (mode)
    {
    case eDrawMode::kCombine:
        return states.combine;
    case eDrawMode::kTranslucent:
        return states.translucent;
    default:
        return states.opaque;
    }
}

// A combine operation wins over alpha, because its state blends as well. Without one, an alpha of
// 200 makes the cell translucent even if its texture has no alpha bits.
cVQMCellTextureModel::eDrawMode cVQMCellTextureModel::GetDrawMode() const
{
    if (mSpecification.combineMode != Specification::kNoCombine)
        return eDrawMode::kCombine;
    if (mbTextureHasAlpha || mSpecification.alpha != 255)
        return eDrawMode::kTranslucent;
    return eDrawMode::kOpaque;
}

int32 cVQMCellTextureModel::Draw(cIQ3DModelRenderer* renderer, bool skip)
{
    if (skip || !renderer)
        return kDrawDone;
    // The cast is unchecked, so the renderer passed in must be a cIVQMDrawContext.
    auto& context = *static_cast<cIVQMDrawContext*>(renderer);
    // Must come before the binding test, as the first draw loads the texture here, and before
    // GetDrawMode, which reads the alpha flag set by that load.
    FollowView(context);
    if (!mpBinding)
        return 0;
    const eDrawMode mode = GetDrawMode();
    // Blended cells wait for a later pass, over what is opaque.
    if (mode != eDrawMode::kOpaque && context.GetPassNumber() == 0)
        return kDrawAgain;
    context.ResetModelViewTransform();
    context.ResetShade();
    // A frame beyond the binding's images falls back to the first: frame 5 of a texture with 4
    // images draws image 0.
    const uint32 frame = mSpecification.frame < mpBinding->GetImageCount() ? mSpecification.frame : 0;
    ApplyDrawMode(context, mode);
    context.SetTexture(int(mpBinding->GetTextureID(frame)), 0);
    if (mbFlat)
        context.DrawPrims(kGDPrimTriangleStrip, kGDVertexFormatV3F_C4UB_T2F, 4, mVertices);
    else
        DrawDraped(context);
    return kDrawDone;
}

void cVQMCellTextureModel::FollowView(cIVQMDrawContext& context)
{
    cIVQMLightingManager* lighting = context.GetLightingManager();
    // mLastZoom starts at 255, so the first draw always enters here.
    if (context.GetZoom() != mLastZoom)
    {
        // The old mLastZoom tells whether this is the first draw, which places the vertices again;
        // later zoom changes only relight them. It must therefore be updated after this call.
        SetupVertices(mLastZoom == kNotDrawnYet, true, nullptr, lighting);
        mLastZoom = uint8(context.GetZoom());
        LoadTextures(context.GetZoom());
    }
    if (context.GetRotation() != mLastRotation)
    {
        SetupVertices(false, true, nullptr, lighting);
        mLastRotation = uint8(context.GetRotation());
    }
}

void cVQMCellTextureModel::ApplyDrawMode(cIVQMDrawContext& context, eDrawMode mode)
{
    // The state goes first and the combiner after it, since the combiner only matters under the
    // combine state.
    context.SetRenderState(RenderStateFor(mode));
    context.SetTexWrapModes(kGDClamp, kGDClamp, 0);
    if (mode == eDrawMode::kCombine)
        ApplyCombiner(context);
}

// The tint is the entry's colour under the day's light, combined with the
// texture by the entry's operation.
void cVQMCellTextureModel::ApplyCombiner(cIVQMDrawContext& context)
{
    uint8 operation = mSpecification.combineMode;
    float alpha = float(mSpecification.alpha) / 255.0f;
    const cIVQMRenderProperties* properties = context.GetRenderProperties();
    // An entry alpha of 200 gives about 0.78 normally, and about 0.39 when the signed add is
    // replaced.
    if (operation == kCellTextureAddSigned && properties &&
        properties->BoolValue(cIVQMRenderProperties::kNoAddSigned))
    {
        operation = kCellTextureModulate;
        alpha *= 0.5f;
    }
    // White light stands in when there is no lighting manager, so the entry's colour is then used
    // unchanged.
    cQ3DVector3 light{1, 1, 1};
    if (cIVQMLightingManager* lighting = context.GetLightingManager())
        lighting->GetGlobalLight(&light);
    // One factor turns the colour bytes into fractions and applies the light: red 128 under light
    // 0.5 becomes about 0.25. All three channels share it, so the light dims the tint without
    // shifting its hue, and the alpha is left alone.
    const float scale = light.x / 255.0f;
    cGDCombiner combiner{operation,
                         {kGDCombineTexture, kGDCombineConstant, 0},
                         kGDCombineModulate,
                         {kGDCombineTexture, kGDCombineConstant, 0},
                         0,
                         0};
    context.SetTexFiltering(kGDLinear, kGDLinear, 0);
    context.SetTexCombiner(combiner, 0);
    context.SetTexColor({float(mSpecification.red) * scale, float(mSpecification.green) * scale,
                         float(mSpecification.blue) * scale, alpha});
}

void cVQMCellTextureModel::DrawDraped(cIVQMDrawContext& context)
{
    cIVQMViewObject3D* drawer = context.GetTerrainView();
    cJXAutoRefCount<cITRNTerrainView> view;
    // Without a terrain view the cell is silently left out, and Draw still reports it as done.
    if (!drawer || !drawer->QueryInterface(cITRNTerrainView::kIID, view.AsPPVoidParam()) || !view)
        return;
    // The terrain view gets the cell and its texture coordinates, not mVertices, so the heights
    // stored there do not affect a draped cell.
    view->DrawTexturedTerrainQuad(&context, mSpecification.x, mSpecification.z, mDrapedUVs,
                                  float(mSpecification.alpha) / 255.0f,
                                  context.GetViewUpdateReason() == kCellTextureRepairModelReason);
}
