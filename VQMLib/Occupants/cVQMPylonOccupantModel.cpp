/*
 * Builds, places, draws and picks a pylon's sign, one textured quad that turns about the vertical
 * axis to face the camera. RebuildModel works out size, texture, quad, transform, bounds and call
 * number, then tells the renderer and the occupant manager. Sizes are fixed in view units but
 * stored in world units, so they hold only for the zoom and pitch they were built with. Draw runs
 * a pending rebuild in pass 0, and both passes then use its result. Pick relies on the world
 * bounds of the last rebuild.
 */
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/VQMPickTypes.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
// A column of the sign's texture atlas, as fractions of the texture.
struct cPylonAtlas
{
    float columnWidth;
    float height;
};
// The resident's signs are 52 texels a column, 13/11 the height of the
// others' 44, so that the picture fits.
constexpr cPylonAtlas kResidentAtlas{52.0f / 256.0f, 150.0f / 256.0f * 13.0f / 11.0f};
constexpr cPylonAtlas kServiceAtlas{cVQMPylonOccupant::kSignWidth / cVQMPylonOccupant::kSignAtlasSide,
                                    cVQMPylonOccupant::kSignHeight / cVQMPylonOccupant::kSignAtlasSide};
// Must agree with the case in RebuildCurrentTexture that builds the resident's texture: the atlas
// and the texture are chosen separately, and a mismatch would cut the columns in the wrong places.
constexpr cVQMPylonOccupant::tDispatchType kResidentDispatch = 4;
constexpr float kSeeThroughAlpha = 0.4f;
// Just in front of the sign.
constexpr float kNumberDepth = 0.01f;

// One to one without a view.
float PylonWorldUnits(float viewUnits)
{
    return WL::spViewUtilities ? WL::spViewUtilities->ViewportUnitsToWorldUnits(viewUnits) : viewUnits;
}

// A height stretched against the view's pitch, so that it shows that many
// view units tall.
float PylonUprightUnits(float viewUnits)
{
    float pitch = 0.0f;
    if (WL::spViewUtilities)
    {
        float yaw = 0.0f, tilt = 0.0f;
        WL::spViewUtilities->GetCameraViewAngles(yaw, pitch, tilt);
    }
    // At a pitch of 60 degrees the cosine is 0.5, so the height doubles. Without a view the pitch
    // stays 0 and nothing is stretched.
    return PylonWorldUnits(viewUnits) / std::cos(pitch);
}

// Corners top-left, bottom-left, bottom-right, top-right.
cVQMPylonOccupant::cQuad PylonQuad(float halfWidth, float top, float bottom, float z, float u1, float v1,
                                   float u2, float v2)
{
    return {{{-halfWidth, top, z, u1, v1},
             {-halfWidth, bottom, z, u1, v2},
             {halfWidth, bottom, z, u2, v2},
             {halfWidth, top, z, u2, v1}}};
}

bool IsSnapshotDrawn(cIVQMDrawContext& context)
{
    const cIVQMRenderProperties* properties = context.GetRenderProperties();
    // The context's own properties win over the shared ones; with neither, the answer is false.
    if (!properties)
        properties = WL::spRenderProperties;
    return properties && properties->BoolValue(cIVQMRenderProperties::kRenderSnapshot);
}
} // namespace

void cVQMPylonOccupant::RebuildModel()
{
    // Only the height is corrected for pitch, since tilting the view foreshortens an upright
    // quad's height but not its width.
    const float halfWidth = PylonWorldUnits(kSignWidth) / 2.0f;
    const float height = PylonUprightUnits(kSignHeight);
    RebuildCurrentTexture();
    const cPylonAtlas& atlas = mDispatchType == kResidentDispatch ? kResidentAtlas : kServiceAtlas;
    // The blink phase overrides the UI state, and state 0 borrows column 1. A police sign in UI
    // state 2 spans u from 2 * 44 / 256 = 0.34375 to 0.515625.
    const int32 column = mbBlinkPhase ? kBlinkColumn : mUIState == 0 ? 1 : mUIState;
    const float left = float(column) * atlas.columnWidth;
    mQuad = PylonQuad(halfWidth, height, 0.0f, 0.0f, left, 0.0f, left + atlas.columnWidth, atlas.height);
    FaceCamera();
    // Needs the transform FaceCamera has just set, because the world bounds are derived from it.
    BuildBounds(halfWidth, height);
    if (mCallNumber != 0)
        BuildCallNumberTexture(height);
    else
        ReleaseNumberTexture();
    Replace();
    mbRebuildPending = false;
}

void cVQMPylonOccupant::FaceCamera()
{
    if (mTransform.scale != 1.0f)
    {
        mTransform.scale = 1.0f;
        ++mTransform.changeCounter;
    }
    // The rotation starts again from identity, so that turns from earlier rebuilds do not add up.
    mTransform.partMask &= ~(cQ3DTransform::kScale | cQ3DTransform::kRotation);
    mTransform.rotation = cQ3DMatrix3::Identity();
    if (WL::spViewUtilities)
    {
        const cQ3DVector3& look = WL::spViewUtilities->GetViewDirection();
        // Only the horizontal part of the view direction counts, which keeps the sign upright. A
        // view along -z gives an angle of 0, one along -x a quarter turn.
        mTransform.Rotate({0.0f, 1.0f, 0.0f}, std::atan2(-look.x, -look.z));
    }
}

void cVQMPylonOccupant::BuildBounds(float halfWidth, float height)
{
    mLocalBounds = {{-halfWidth, 0.0f, 0.0f}, {halfWidth, height, 0.0f}};
    mWorldBounds = mLocalBounds;
    nQ3D::TransformBoundingBox(&mTransform, mWorldBounds);
}

void cVQMPylonOccupant::Replace()
{
    // Also false when there is no renderer, whatever the flag says.
    const bool shown = IsFlagSet(kFlagShown) && WL::spRenderer;
    if (shown)
    {
        WL::spRenderer->MoveModel(this);
        WL::spRenderer->ChangeModel(this, 3);
    }
    if (IsFlagSet(kFlagFiled))
    {
        if (WL::spOccupantManager)
            WL::spOccupantManager->MoveOccupant(this, false);
    }
    else if (!shown)
        PlaceInOccupantManager(true);
    // Reads the flag again after the insertion above: a pylon goes into the renderer only once it
    // is filed with the occupant manager.
    if (!shown && IsFlagSet(kFlagFiled))
        PlaceInRenderer(true);
}

bool cVQMPylonOccupant::Pick(cVQMPickContext* context)
{
    if (!context || mUIState == 0)
        return false;
    // The bounds reach from the ground to the sign's top, so the lower edge is moved up to 50 view
    // units below the top, a third of the 150-unit sign.
    const float min[3] = {mWorldBounds.minimum.x, mWorldBounds.maximum.y - PylonUprightUnits(kPickHeight),
                          mWorldBounds.minimum.z};
    const float max[3] = {mWorldBounds.maximum.x, mWorldBounds.maximum.y, mWorldBounds.maximum.z};
    return VQMGeometryUtilities::PickBoundingBox(context, min, max);
}

int32 cVQMPylonOccupant::Draw(cIQ3DModelRenderer* renderer, bool skip)
{
    if (skip || !renderer)
        return kDrawDone;
    // The cast is unchecked: this model may only be drawn by a renderer that is a
    // cIVQMDrawContext.
    cIVQMDrawContext& context = *static_cast<cIVQMDrawContext*>(renderer);
    if (IsSnapshotDrawn(context))
        return kDrawDone;
    switch (context.GetPassNumber())
    {
    case 0:
        if (mbRebuildPending)
            RebuildModel();
        DrawSign(context, true);
        return kDrawAgain;
    case 1:
        DrawSign(context, false);
        if (!IsBlinking() && mCallNumber != 0 && mDispatchType != kResidentDispatch)
            DrawNumber(context);
        return kDrawDone;
    default:
        return kDrawDone;
    }
}

void cVQMPylonOccupant::DrawSign(cIVQMDrawContext& context, bool seeThrough)
{
    context.SetModelTransform(mTransform);
    context.ClearTexTransform(0);
    if (seeThrough)
        context.SetTransparency(kSeeThroughAlpha);
    else
        context.ResetTransparency();
    context.SetRenderState(seeThrough ? mSeeThroughState : mSolidState);
    context.SetTexture(int(mSignTextureID), 0);
    context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, 4, mQuad.data());
    // Puts the context back, so that the see-through alpha does not carry over to what is drawn
    // next.
    if (seeThrough)
        context.ResetTransparency();
}

// Sets neither transform nor render state: it relies on the ones DrawSign left in the same pass.
void cVQMPylonOccupant::DrawNumber(cIVQMDrawContext& context)
{
    context.SetTexture(int(mNumberTextureID), 0);
    context.DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, 4, mNumberQuad.data());
}

void cVQMPylonOccupant::BuildNumberQuad(float signHeight, float textWidth, float textHeight, float side)
{
    const float height = PylonUprightUnits(kNumberHeight);
    // At pitch 0, in view units, the number's top is at 150 - 14 - 9 = 127 and its bottom at 113.
    const float top = signHeight - height - PylonUprightUnits(kNumberTopGap);
    // The text sits in the texture's top left corner, so a text 20 by 14 in a side of 32 uses u up
    // to 0.625 and v up to 0.4375.
    mNumberQuad = PylonQuad(PylonWorldUnits(textWidth) / 2.0f, top, top - height, kNumberDepth, 0.0f, 0.0f,
                            textWidth / side, textHeight / side);
}
