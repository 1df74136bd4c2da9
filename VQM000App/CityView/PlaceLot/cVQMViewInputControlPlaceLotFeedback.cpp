/*
 * Draws what the player sees while a lot hangs at the cursor: local grid, coverage ring,
 * footprint, direction arrow, preview building and constraint areas. SetVisualUserFeedback is the
 * entry point and turns the whole set on or off according to whether the spot is on the map.
 * Effects are created on first use and then only moved. The footprint also depends on mbPlaceable,
 * which must still hold the previous state when feedback is drawn, because a difference from it is
 * what swaps the effect and the cursor.
 */
#include "Q3DLib/Q3DTextureMakers.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/CityView/PlaceLot/VQMPlaceLotFootprint.h"
#include "VQM000App/CityView/PlaceLot/cVQMViewInputControlPlaceLot.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr auto kPlaceLotTransition = cIVQMVisualEffect::kTransitionSoft;
constexpr const char* kPlaceLotFootprintOk = "building_footprint_ok";
constexpr const char* kPlaceLotFootprintNotOk = "building_footprint_notok";
constexpr const char* kPlaceLotArrow = "Lot_Direction_Arrow";
// Just under the footprint, so that its edges do not flicker against the
// lot's own.
constexpr float kPlaceLotFootprintScale = 0.99999f;
// Metres between the lot's front edge and the arrow.
constexpr float kPlaceLotArrowInset = 6.0f;

// Accepts null and effects that are not running, so callers need not check first.
void PlaceLotStop(cIVQMVisualEffect* effect)
{
    if (effect && effect->IsStarted())
        effect->Stop(kPlaceLotTransition);
}

// Places an effect at a position, turned about the vertical and scaled,
// and starts it when it is not running.
void PlaceLotPlace(cIVQMVisualEffect* effect, const cQ3DVector3& position, float turn, float scale)
{
    cQ3DTransform transform;
    transform.translation.SetValues(position.x, position.y, position.z);
    transform.scale = scale;
    transform.Rotate(cQ3DVector3{0, 1, 0}, turn);
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kScale | cQ3DTransform::kRotation;
    effect->SetSourceTransform(transform);
    if (!effect->IsStarted())
        effect->Start(kPlaceLotTransition);
}
} // namespace

// Returns null when there is no effects manager or it makes no effect, so each caller has to test
// the result.
cJXAutoRefCount<cIVQMVisualEffect> cVQMViewInputControlPlaceLot::CreateEffect(const char* name)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect;
    if (cIVQMEffectsManager* effects = WL::spEffectsManager)
        effects->CreateVisualEffect(name, reinterpret_cast<cIVQMVisualEffect**>(effect.AsPPVoidParam()));
    return effect;
}

// The effect is already running when it is returned, unturned and at the given scale.
cJXAutoRefCount<cIVQMVisualEffect>
cVQMViewInputControlPlaceLot::StartEffectAt(const char* name, const cQ3DVector3& position, float scale)
{
    cJXAutoRefCount<cIVQMVisualEffect> effect = CreateEffect(name);
    if (effect)
        PlaceLotPlace(effect, position, 0, scale);
    return effect;
}

// Builds the texture once and keeps it. The lot's size is read only here, so after a change to a
// lot of another size the old texture stays in use until ReleaseFootprintTexture is called.
void cVQMViewInputControlPlaceLot::MakeFootprintTexture()
{
    if (mpFootprintTexture)
        return;
    uint32 width = 0;
    uint32 depth = 0;
    if (cIVQMLotConfiguration* configuration = GetLotConfiguration())
        configuration->GetSize(width, depth);
    const VQMPlaceLotFootprint footprint =
        VQMPlaceLotFootprint::Make(kCellWidth * float(width), kCellWidth * float(depth));
    // Kept because ShowDirectionEffects scales the footprint effect by it; texture and size have
    // to come from the same footprint.
    mfFootprintWorldSize = footprint.worldSize;
    nQ3D::CreateTextureFromTexels(footprint.texels.data(), footprint.side, footprint.side,
                                  reinterpret_cast<cQ3DTextureBinding**>(mpFootprintTexture.AsPPVoidParam()));
}

void cVQMViewInputControlPlaceLot::ReleaseFootprintTexture()
{
    mpFootprintTexture = nullptr;
    mfFootprintWorldSize = 0;
}

// Needs mFacingInUse to be from 0 to 3, since it indexes the offsets of the arrow.
void cVQMViewInputControlPlaceLot::ShowDirectionEffects(bool placeable, const cQ3DVector3& position)
{
    const float quarter = float(std::numbers::pi) / 2;
    // The two states are separate effects, so a change of state stops the old one and creates the
    // other. The texture belongs to the effect object and must be passed again to each new one.
    if (!mpFootprintEffect || placeable != mbPlaceable)
    {
        PlaceLotStop(mpFootprintEffect);
        mpFootprintEffect = CreateEffect(placeable ? kPlaceLotFootprintOk : kPlaceLotFootprintNotOk);
        MakeFootprintTexture();
        if (mpFootprintEffect && mpFootprintTexture)
        {
            void* const texture[1] = {static_cast<cQ3DTextureBinding*>(mpFootprintTexture)};
            mpFootprintEffect->SetVoidParams(kFootprintTextureParam, texture, 1);
        }
    }
    if (mpFootprintEffect)
        PlaceLotPlace(mpFootprintEffect, position, float(mFacingInUse) * quarter,
                      kPlaceLotFootprintScale * mfFootprintWorldSize);
    if (!mpArrowEffect)
        mpArrowEffect = CreateEffect(kPlaceLotArrow);
    if (!mpArrowEffect)
        return;
    uint32 width = 0;
    uint32 depth = 0;
    if (cIVQMLotConfiguration* configuration = GetLotConfiguration())
        configuration->GetSize(width, depth);
    // Distance from the lot's centre to the arrow, cut to a whole number: a lot 64 metres deep
    // gives 32 - 6 = 26.
    const float reach = std::trunc(kCellWidth * float(depth) * 0.5f - kPlaceLotArrowInset);
    // One offset in x and z for each facing: 0 points to lower z, 1 to higher x, 2 to higher z and
    // 3 to lower x.
    const float ahead[4][2] = {{0, -reach}, {reach, 0}, {0, reach}, {-reach, 0}};
    const cQ3DVector3 front{position.x + ahead[mFacingInUse][0], position.y,
                            position.z + ahead[mFacingInUse][1]};
    PlaceLotPlace(mpArrowEffect, front, float(mFacingInUse) * -quarter, 1.0f);
}

// Clearing the pointers makes the next ShowDirectionEffects create both effects afresh, which a
// mere stop would not.
void cVQMViewInputControlPlaceLot::StopDirectionEffects()
{
    PlaceLotStop(mpFootprintEffect);
    PlaceLotStop(mpArrowEffect);
    mpFootprintEffect = nullptr;
    mpArrowEffect = nullptr;
}

// Off the map the footprint, arrow and ring are only stopped and can be started again, while the
// constraint areas are dropped altogether. Callers store the new placeable state after this call,
// not before.
void cVQMViewInputControlPlaceLot::SetVisualUserFeedback(bool placeable, bool onMap,
                                                         const cQ3DVector3& position)
{
    if (onMap)
    {
        mLocalGrid.SetPosition(position);
        ShowLocalGrid();
        // The effect is scaled by the diameter, hence twice the radius; a radius of 0 shows no
        // ring.
        if (mpPreviewCoverageEffect && mOuterRadius > 0)
            PlaceLotPlace(mpPreviewCoverageEffect, position, 0, 2.0f * mOuterRadius);
        ShowDirectionEffects(placeable, position);
        ShowPreviewBuilding(position, placeable, true);
        SetConstraintFeedback(position);
    }
    else
    {
        mLocalGrid.ShowEffect(false);
        PlaceLotStop(mpPreviewCoverageEffect);
        PlaceLotStop(mpFootprintEffect);
        PlaceLotStop(mpArrowEffect);
        ShowPreviewBuilding(position, placeable, false);
        StopConstraintFeedback();
    }
    if (placeable != mbPlaceable)
        SetCursor(placeable ? kPlaceableCursorID : kCursorID);
}

// The local grid would only double the terrain's own grid.
void cVQMViewInputControlPlaceLot::ShowLocalGrid()
{
    cITRNTerrainView* terrainView = WL::TerrainView();
    // Without a terrain view the local grid is shown.
    mLocalGrid.ShowEffect(!(terrainView && terrainView->GetDisplayGridFlag()));
}

// Passing false for the map hides everything at the last feedback position; the footprint and
// arrow are then dropped as well.
void cVQMViewInputControlPlaceLot::ShowPlacedFeedback()
{
    SetVisualUserFeedback(true, false, mFeedbackPosition);
    StopDirectionEffects();
}
