/*
 * Places one frame of a model in the world. Counting goes to the mesh and material base, drawing
 * and picking are passed on to the renderer and the pick helper, and bounds are fetched from the
 * model when first needed. SetModelResource() ties these together, since the first material
 * decides the draw class and attributes.
 */
#include "Q3DLib/cQ3DModelInstance.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/Q3DPick.h"
#include "Q3DLib/cIQ3DModelRenderer.h"

namespace
{
// What a material that brightens what lies behind it draws with: unlit, in
// its attribute colour.
constexpr uint8 kBrighteningDrawFlags =
    VQMDrawAttributes::kFade | VQMDrawAttributes::kAttributeColor | VQMDrawAttributes::kForcedShade;
constexpr uint8 kBrighteningStageMode = 0;

bool IsBrightening(const cQ3DMaterial& material)
{
    // These factors give source * destination + destination, which is never darker than what was
    // there.
    return material.mBlendSrc == kGDBlendDestinationColor && material.mBlendDst == kGDBlendOne;
}

uint16 WithDrawClass(uint16 properties, int drawClass)
{
    // The old class bits are cleared first so that two classes cannot mix.
    return uint16((properties & ~cIQ3DModelInstance::kPropertyDrawClassMask) | drawClass);
}
} // namespace

bool cQ3DModelInstance::QueryInterface(uint32 iid, void** out)
{
    // The unknown interface shares its pointer with the mesh interface, whichever base is asked,
    // so comparing unknown pointers tells whether two interfaces belong to one object.
    if (iid == cIQ3DModelInstance::kIID)
        *out = static_cast<cIQ3DModelInstance*>(this);
    else if (iid == cIQ3DMeshAndMaterial::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIQ3DMeshAndMaterial*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cQ3DModelInstance::AddRef()
{
    return cQ3DMeshAndMaterial::AddRef();
}

uint32 cQ3DModelInstance::Release()
{
    return cQ3DMeshAndMaterial::Release();
}

void cQ3DModelInstance::GetBounds(cQ3DBoundingBox& out)
{
    // Without a model the recalculation fails and the flag stays set: the box held so far is
    // given, and the next call tries again.
    if (mBoundsStale)
        RecalculateBounds();
    out = mModelBounds;
}

void cQ3DModelInstance::GetWorldBounds(cQ3DBoundingBox& out)
{
    GetBounds(out);
    nQ3D::TransformBoundingBox(&mTransform, out);
}

void cQ3DModelInstance::GetTransform(cQ3DTransform& out) const
{
    out = mTransform;
}

void cQ3DModelInstance::SetTransform(const cQ3DTransform& transform)
{
    // The bounds stay valid: they are in model space.
    mTransform = transform;
}

bool cQ3DModelInstance::Pick(cVQMPickContext* context)
{
    return nQ3D::ModelPick(context, this, this);
}

int32 cQ3DModelInstance::Draw(cIQ3DModelRenderer* context, bool highlight)
{
    context->RenderModelInstance(this, this, &mDrawAttributes, highlight);
    return kDrawDone;
}

uint32 cQ3DModelInstance::GetSortValue(uint32& out) const
{
    out = 0;
    if (!mData.mMaterials.empty())
    {
        // A first stage without a binding sorts as 0, like an instance without materials.
        const cQ3DTextureBinding* binding = mData.mMaterials.front().mStages[0].mpBinding;
        if (binding)
            out = binding->GetTextureID();
    }
    return out;
}

cIQ3DResModel* cQ3DModelInstance::GetResModel() const
{
    return mpResModel;
}

void cQ3DModelInstance::SetModelResource(cIQ3DResModel* model)
{
    // Compared before the assignment below. Showing another frame of the same model keeps the
    // cached box.
    if (model != mpResModel)
        mBoundsStale = true;
    mpResModel = model;
    if (!mData.mMaterials.empty())
        ApplyFirstMaterial();
}

void cQ3DModelInstance::ApplyFirstMaterial()
{
    // Changes the instance's own copy of the material, never the model's.
    cQ3DMaterial& material = mData.mMaterials.front();
    // Tested before plain blending, because brightening needs more than the draw class: no depth
    // writes, its own draw attributes and another stage mode.
    if (IsBrightening(material))
    {
        mProperties = WithDrawClass(mProperties, kPropertyDrawClassBlended);
        material.mRenderFlags &= uint16(~cQ3DMaterial::kDepthWrites);
        mDrawAttributes.mFlags |= kBrighteningDrawFlags;
        material.mStages[0].mEnvMode = kBrighteningStageMode;
    }
    else if (material.mRenderFlags & cQ3DMaterial::kBlend)
        mProperties = WithDrawClass(mProperties, kPropertyDrawClassBlended);
}

bool cQ3DModelInstance::RecalculateBounds()
{
    if (!mpResModel)
        return false;
    mpResModel->GetModelBounds(mModelBounds);
    mBoundsStale = false;
    return true;
}
