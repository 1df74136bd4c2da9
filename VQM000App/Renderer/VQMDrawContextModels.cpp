/*
 * Draws models by turning their materials into packed render states and texture stage settings.
 * RenderModelInstance sets the transform and shade once, then a state and a draw for each mesh.
 * Where the second texture stage is not in use, it draws a mesh with two textures again, with the
 * second texture laid over the first. The transform must come before the material, because
 * generated texture coordinates read mModelViewMatrix. Bounding boxes go through the same state
 * and mesh calls.
 */
#include "HBFrame/Graphic/cIHBGDriver.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMaterial.h"
#include "Q3DLib/cQ3DMesh.h"
#include "Q3DLib/cQ3DMeshBuilder.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <algorithm>
#include <cstring>

namespace
{
using tState = cVQMPackedRenderState;
using tAttributes = VQMDrawAttributes;

constexpr cQ3DVector4 kInstanceBoxColor{1, 0, 0, 1};
constexpr cQ3DVector4 kOccupantBoxColor{0, 0, 1, 0.5f};

uint32 BoundTexture(const cQ3DTextureStage& stage)
{
    return stage.mpBinding ? stage.mpBinding->GetTextureID() : 0;
}

// Made on first use and then shared. It has no textures, blends by alpha, and leaves culling off
// so that sides facing away are drawn too.
const tState& BoxState()
{
    static const tState state = []
    {
        tState made;
        made.PackRenderState(true, true, true, false, true, 0, false, kGDTestLessEqual, kGDBlendSourceAlpha,
                             kGDBlendOneMinusSourceAlpha, -1, -1.0f, kGDModulate, -1);
        return made;
    }();
    return state;
}

// One builder serves all boxes, so a mesh taken from it lasts only until the next box clears it.
cQ3DMeshBuilder& BoxMesh()
{
    static cQ3DMeshBuilder builder;
    return builder;
}
} // namespace

// Merges the material's flags with the model's attributes into one packed state, then sets the
// texture stages. Null attributes mean no flags and a value of 1.
void VQMDrawContext::SetRenderState(const cQ3DMaterial& material, VQMDrawAttributes* attributes)
{
    const uint8 flags = attributes ? attributes->mFlags : 0;
    const float value = attributes ? attributes->mValue : 1.0f;
    float alphaRef = float(material.mAlphaRef) / 255.0f;
    bool fade = false;
    // Here mValue is a grey level. Forced shade shuts out fading, because fading would read the
    // same field as an alpha.
    if (flags & tAttributes::kForcedShade)
        mpDriver->ColorMultiplier(value, value, value);
    else
    {
        fade = flags & tAttributes::kFade;
        if (fade && value < 1.0f)
        {
            // The reference shrinks along with the alpha, or texels that pass at full strength
            // would vanish during a fade. With a greater-than test, a reference of 0.5 at a fade
            // of 0.4 becomes 0.2, and a texel of alpha 0.6, now 0.24, still passes.
            alphaRef *= value;
            mpDriver->AlphaMultiplier(value);
        }
    }

    const uint16 renderFlags = material.mRenderFlags;
    bool depthWrites = renderFlags & cQ3DMaterial::kDepthWrites;
    bool depthTest = renderFlags & cQ3DMaterial::kDepthTest;
    // Both flags stop depth writes. kDepthFunction4 alone turns the test on even if the material
    // has it off; with kNoDepthTest also set, the test stays off.
    if (flags & (tAttributes::kNoDepthTest | tAttributes::kDepthFunction4))
    {
        depthWrites = false;
        depthTest = !(flags & tAttributes::kNoDepthTest);
    }
    const int textures = material.mTextureCount;
    tState state;
    // A fading model gets plain alpha blending whatever its material asks for. The greater test
    // shows it only where something nearer is already in the depth buffer. An environment mode of
    // -1 marks a stage without a texture.
    state.PackRenderState(
        renderFlags & cQ3DMaterial::kColorWrites, depthWrites, depthTest,
        renderFlags & cQ3DMaterial::kAlphaTest, (renderFlags & cQ3DMaterial::kBlend) || fade, textures,
        renderFlags & cQ3DMaterial::kCullBackFaces,
        (flags & tAttributes::kDepthFunction4) ? int(kGDTestGreater) : material.mDepthFunc,
        fade ? int(kGDBlendSourceAlpha) : material.mBlendSrc,
        fade ? int(kGDBlendOneMinusSourceAlpha) : material.mBlendDst, material.mAlphaFunc, alphaRef,
        textures > 0 ? material.mStages[0].mEnvMode : -1, textures > 1 ? material.mStages[1].mEnvMode : -1);
    SetRenderState(state);

    if (!(renderFlags & cQ3DMaterial::kTextured))
        return;
    // Keeps the loop inside the material's stage array if mTextureCount is larger.
    const int stages = std::min(textures, int(cQ3DMaterial::kStageCount));
    for (int stage = 0; stage < stages; ++stage)
        ApplyMaterialStage(material, stage);
}

void VQMDrawContext::ApplyMaterialStage(const cQ3DMaterial& material, int stage)
{
    const cQ3DTextureStage& texture = material.mStages[stage];
    SetTexture(int(BoundTexture(texture)), stage);
    SetTexCoord(eGDTexCoordSource(texture.mCoordSource), stage);
    SetTexWrapModes(eGDTextureParam(texture.mWrapS), eGDTextureParam(texture.mWrapT), stage);
    SetTexFiltering(eGDTextureParam(texture.mMagFilter), eGDTextureParam(texture.mMinFilter), stage);
    if (texture.mEnvMode == cQ3DTextureStage::kCombinerMode)
        SetTexCombiner(mMaterialCombiner, stage);
    SetTexEnvMode(texture.mEnvMode, stage);
    // A matrix left by an earlier material would shift or scale this texture, so it is cleared
    // when none is generated.
    if (!(texture.mTransform & cQ3DTextureStage::kGenerateMatrix))
    {
        ClearTexTransform(stage);
        return;
    }
    // Eye-space position relative to the model's origin, in units of the
    // texture's scale, with v reversed.
    const float s = 1.0f / texture.mTextureScale;
    cQ3DMatrix4 matrix;
    matrix.m[0][0] = s;
    matrix.m[1][1] = -s;
    // Elements 12 and 13 are the model's origin in eye space. Subtracting it keeps the texture
    // fixed to the model when the view scrolls. The offset goes in the last row, not in the last
    // column as in ToMatrix.
    matrix.m[3][0] = -mModelViewMatrix[12] * s;
    matrix.m[3][1] = mModelViewMatrix[13] * s;
    SetTexTransform4(matrix, stage);
}

void VQMDrawContext::SetRenderStateHighlight(VQMHighlightType type)
{
    SetRenderState(mHighlightState);
    // SetTexColor names no stage, so stage 0 is selected first.
    mpDriver->TexStage(0);
    SetTexColor(GetHighlightColor(type));
    SetTexCombiner(mHighlightCombiner, 0);
}

// Adds the material's first texture to the plain highlight; further textures are not used. Null
// attributes select highlight type 0.
void VQMDrawContext::SetRenderStateHighlight(const cQ3DMaterial& material, VQMDrawAttributes* attributes)
{
    SetRenderStateHighlight(VQMHighlightType(attributes ? attributes->mHighlightType : 0));
    if (material.mTextureCount == 0)
        return;
    const cQ3DTextureStage& texture = material.mStages[0];
    // Always bound: the highlight state does not know what stage 0 holds.
    mpDriver->SetTexture(0, BoundTexture(texture));
    // The line above went past SetTexture, so the copy is updated by hand; otherwise a later
    // request would be compared with an old id.
    mStages[0].mTextureID = int32(BoundTexture(texture));
    SetTexCoord(eGDTexCoordSource(texture.mCoordSource), 0);
    SetTexWrapModes(eGDTextureParam(texture.mWrapS), eGDTextureParam(texture.mWrapT), 0);
    SetTexFiltering(eGDTextureParam(texture.mMagFilter), eGDTextureParam(texture.mMinFilter), 0);
}

// Moves the settings remembered for stage 1 onto stage 0 and prepares blending for a second pass
// over the same mesh. If the cached state has no second texture, nothing changes.
void VQMDrawContext::SetEmulatedSecondStageRenderState()
{
    if (!(mCachedState & tState::kTexture1))
        return;
    // A copy, not a reference, so the source stays fixed whatever the setters below do to mStages.
    const cStageInfo second = mStages[1];
    SetTexture(second.mTextureID, 0);
    SetTexCoord(eGDTexCoordSource(second.mCoordSource), 0);
    SetTexWrapModes(eGDTextureParam(second.mWrapU), eGDTextureParam(second.mWrapV), 0);
    SetTexFiltering(eGDTextureParam(second.mMagFilter), eGDTextureParam(second.mMinFilter), 0);
    if (second.mbMatrixSet)
    {
        cQ3DMatrix4 matrix;
        std::memcpy(&matrix.m[0][0], second.mMatrix, sizeof second.mMatrix);
        SetTexTransform4(matrix, 0);
    }
    else
        ClearTexTransform(0);
    // The same mesh under the same transform gives the same depths, so equal picks the surface the
    // first pass wrote.
    SetDepthFunc(kGDTestEqual);
    // Pixels cut away by the alpha test of the first pass wrote no depth, so the equal test takes
    // over from it.
    EnableAlphaTestFlag(false);

    // The second texture goes over the first as its mode would have put it.
    switch (tState::kStage1Mode.Get(mCachedState))
    {
    // The second texture covers the first by its own alpha a: second * a + first * (1 - a).
    case kGDDecal:
        SetTexEnvMode(kGDReplace, 0);
        SetBlendFunc(kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha);
        EnableBlendStateFlag(true);
        break;
    // Source times zero plus destination times source colour is a plain product: 0.8 on screen
    // under a texel of 0.5 becomes 0.4.
    case kGDModulate:
        SetBlendFunc(kGDBlendZero, kGDBlendSourceColor);
        EnableBlendStateFlag(true);
        break;
    // Without blending the second texture simply overwrites the first.
    case kGDReplace:
        SetTexEnvMode(kGDReplace, 0);
        EnableBlendStateFlag(false);
        break;
    default:
        EnableBlendStateFlag(mCachedState & tState::kBlend);
        break;
    }
}

// Draws with whatever state and transform are set. A mesh without vertices or primitive groups
// draws nothing; one without indices takes its vertices in order.
void VQMDrawContext::RenderMesh(const cQ3DMesh& mesh)
{
    const cQ3DVertexArray* vertices = mesh.mpVertexArray;
    if (!vertices || vertices->GetCount() == 0 || !mesh.mpPrimitiveArray)
        return;
    mpDriver->InterleavedArrays(vertices->GetFormat(), 0, vertices->GetData());
    const cQ3DIndexArray* indices = mesh.mpIndexArray;
    for (const cQ3DPrimitiveData& group : mesh.mpPrimitiveArray->mGroups)
    {
        if (indices)
        {
            mpIndexBuffer = indices->mIndices.data();
            // mFirst and mCount count indices here, but vertices in the branch without an index
            // array.
            mpDriver->DrawElements(group.mType, int32(group.mCount), kGDTypeUnsignedShort,
                                   mpIndexBuffer + group.mFirst);
        }
        else
            mpDriver->DrawArrays(group.mType, int32(group.mFirst), int32(group.mCount));
    }
}

void VQMDrawContext::RenderModelInstance(cIQ3DModelInstance* instance, cIQ3DMeshAndMaterial* meshes,
                                         VQMDrawAttributes* attributes, bool highlight)
{
    VQMDrawAttributes plain;
    if (!attributes)
        attributes = &plain;
    // A model with a forced shade has no highlight pass.
    if (highlight && (attributes->mFlags & tAttributes::kForcedShade))
        return;
    // Boxes replace the model in the normal pass only; the highlight pass still draws it.
    if (!highlight && BoolProperty(cIVQMRenderProperties::kShowBoundingBoxes))
    {
        DrawInstanceBoxes(instance);
        return;
    }
    if (BoolProperty(cIVQMRenderProperties::kNoPartialBackingStoreCopies) && SkipsSmallModel(instance))
        return;

    cQ3DTransform transform;
    instance->GetTransform(transform);
    SetModelTransform(transform);
    // In these cases mColor is the final colour, free of any light; otherwise it tints the light
    // found for the model.
    if (highlight || (attributes->mFlags & tAttributes::kAttributeColor))
        SetSelfLitShade(attributes->mColor);
    else
        SetModelShade(instance, &attributes->mColor);

    for (uint32 i = 0; i < meshes->MeshCount(); ++i)
    {
        const cQ3DMaterial& material = meshes->Material(i);
        if (highlight)
            SetRenderStateHighlight(material, attributes);
        else
            SetRenderState(material, attributes);
        RenderMesh(meshes->Mesh(i));
        if (!UseSecondStage() && material.mTextureCount == 2)
        {
            SetEmulatedSecondStageRenderState();
            RenderMesh(meshes->Mesh(i));
        }
    }
    ResetShade();
    // SetRenderState may have sent a fade, which ResetShade does not undo; without this the next
    // draw would be faded too.
    mpDriver->AlphaMultiplier(1.0f);
}

// Compares the longest side in pixels with the threshold. At 1.5 pixels per unit, a model 2 units
// long covers 3 pixels and is skipped under a threshold of 4; at 2 pixels per unit it covers 4 and
// is drawn. Without view utilities or properties no model is skipped.
bool VQMDrawContext::SkipsSmallModel(cIQ3DModelInstance* instance)
{
    if (!mpViewUtilities || !mpRenderProperties)
        return false;
    cQ3DBoundingBox box;
    instance->GetBounds(box);
    const cQ3DVector3 size = box.maximum - box.minimum;
    const float largest = std::max({size.x, size.y, size.z});
    return mpRenderProperties->FloatValue(cIVQMRenderProperties::kRenderModelThreshold) >
           largest * mpViewUtilities->GetPixelsPerWorldUnit();
}

void VQMDrawContext::DrawInstanceBoxes(cIQ3DModelInstance* instance)
{
    // Boxes are in world space.
    ResetModelViewTransform();
    cQ3DBoundingBox box = cQ3DBoundingBox::Empty();
    instance->GetWorldBounds(box);
    DrawBoundingBox(box, kInstanceBoxColor);

    cIHBUnknown* owner = instance->GetOwner();
    cIVQMOccupant* occupant = nullptr;
    if (!owner || !owner->QueryInterface(cIVQMOccupant::kIID, reinterpret_cast<void**>(&occupant)))
        return;
    float minimum[3];
    float maximum[3];
    occupant->GetBoundingBox(minimum, maximum);
    // A successful QueryInterface hands over a reference, given back as soon as the bounds are
    // copied out.
    occupant->Release();
    DrawBoundingBox({{minimum[0], minimum[1], minimum[2]}, {maximum[0], maximum[1], maximum[2]}},
                    kOccupantBoxColor);
}

void VQMDrawContext::DrawBoundingBox(const cQ3DBoundingBox& box, const cQ3DVector4& color)
{
    // A minimum beyond the maximum marks a box with nothing in it. A flat box, with both equal, is
    // still drawn.
    if (box.minimum.x > box.maximum.x)
        return;
    cQ3DMeshBuilder& builder = BoxMesh();
    builder.Clear();
    builder.SetDirLight({0.25f, 0.5f, 1.0f}).C(color);
    cQ3DVector3 corners[8];
    nQ3D::MakeBoxCorners(box, corners);
    nQ3D::AddBoxMesh(builder, corners);
    SetRenderState(BoxState());
    RenderMesh(builder.Mesh());
}
