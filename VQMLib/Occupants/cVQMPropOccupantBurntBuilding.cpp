/*
 * Draws a burnt patch of ground as a single quad, with the prop acting as its own model instance.
 * SetBoundsFromOccupant copies a building's box and Rebuild turns it into four corners just above
 * the base. The shown flag moves the prop into and out of the renderer, which then calls Draw;
 * that needs both the quad and the textures loaded by Init. The quad is not saved, so a loaded
 * prop builds it again from its box in Init.
 */
#include "VQMLib/Occupants/cVQMPropOccupantBurntBuilding.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
constexpr int kBurntDepthOffset = 5;
constexpr int kBurntTextureStage = 0;

// The texture's world tiling as a transform of view-space positions, so that
// the ground texture stays put under the quad whatever the view.
cQ3DMatrix4 BurntTextureTransform(cQ3DVector3 origin, cIVQMViewUtilities* utilities)
{
    // Without view utilities the origin is used as it stands, unprojected.
    float projected[3] = {origin.x, origin.y, origin.z};
    if (utilities)
        utilities->ProjectPointToViewCoordinates(projected);
    const float scale = 1.0f / cVQMPropOccupantBurntBuilding::kTextureTile;
    cQ3DMatrix4 matrix;
    // The offsets in row 3 bring the projected origin to texture coordinate 0, 0. A point 40 units
    // to its right in view space gets 40 / 16 = 2.5, halfway through the third repeat. The second
    // axis is negated, so its offset has the opposite sign to the other two.
    matrix.m[0][0] = scale;
    matrix.m[1][1] = -scale;
    matrix.m[2][2] = scale;
    matrix.m[3][0] = -projected[0] * scale;
    matrix.m[3][1] = projected[1] * scale;
    matrix.m[3][2] = -projected[2] * scale;
    matrix.m[3][3] = 1.0f;
    return matrix;
}
} // namespace

bool cVQMPropOccupantBurntBuilding::QueryInterface(uint32 iid, void** out)
{
    return cVQMPropOccupant::QueryInterface(iid, out);
}

uint32 cVQMPropOccupantBurntBuilding::AddRef()
{
    // Both the prop side and the model instance side count here, so a reference taken through
    // either keeps the same object alive.
    return cVQMPropOccupant::AddRef();
}

uint32 cVQMPropOccupantBurntBuilding::Release()
{
    return cVQMPropOccupant::Release();
}

void cVQMPropOccupantBurntBuilding::SetAllFlags(uint32 flags)
{
    // The exclusive or leaves just the bits that change, so setting the shown flag again does
    // nothing here. The comparison needs the old flags and must come before the base call.
    if ((flags ^ GetFlags()) & kFlagShown)
        ShowInRenderer((flags & kFlagShown) != 0);
    cVQMPropOccupant::SetAllFlags(flags);
}

void cVQMPropOccupantBurntBuilding::ShowInRenderer(bool show)
{
    cIVQM3DRender* renderer = WL::spRenderer;
    if (!renderer)
        return;
    cIQ3DModelInstance* instance = this;
    // The renderer is asked instead of a flag kept here, so a repeated show or hide neither
    // inserts twice nor removes what is not there.
    const bool inserted = renderer->IsModelInserted(instance);
    if (!show && inserted)
        renderer->RemoveModel(instance);
    else if (show && !inserted)
        renderer->InsertModel(instance);
}

cIHBUnknown* cVQMPropOccupantBurntBuilding::GetOwner() const
{
    // No reference is added for the caller. The cast names one base, as the object has several.
    return static_cast<cIVQMOccupant*>(const_cast<cVQMPropOccupantBurntBuilding*>(this));
}

void cVQMPropOccupantBurntBuilding::SetOwner(cIHBUnknown*) {}

void cVQMPropOccupantBurntBuilding::GetWorldBounds(cQ3DBoundingBox& out)
{
    float min[3], max[3];
    GetBoundingBox(min, max);
    out = {{min[0], min[1], min[2]}, {max[0], max[1], max[2]}};
}

uint32 cVQMPropOccupantBurntBuilding::GetSortValue(uint32& out) const
{
    // The first texture can stand for all, since LoadTextures asks for the same key at every zoom
    // level.
    out = !mTextures.empty() && mTextures[0] ? mTextures[0]->GetTextureID() : 0;
    return out;
}

int32 cVQMPropOccupantBurntBuilding::Draw(cIQ3DModelRenderer* renderer, bool highlight)
{
    auto* context = dynamic_cast<cIVQMDrawContext*>(renderer);
    if (highlight || !mpQuad || !context)
        return kDrawDone;
    const int zoom = context->GetZoom();
    // With five textures zooms 0 to 4 pass. Before Init and after Shutdown the list is empty and
    // every zoom is turned away; an entry is null when its texture did not load.
    if (zoom < 0 || zoom >= int(mTextures.size()) || !mTextures[zoom])
        return kDrawDone;
    cQ3DVector3 shade{1.0f, 1.0f, 1.0f};
    // The corners are already world positions, so no model transform may be applied to them.
    context->ResetModelViewTransform();
    context->SetRenderState(mRenderState);
    context->SetModelShade(this, &shade);
    context->SetTexture(int(mTextures[zoom]->GetTextureID()), kBurntTextureStage);
    context->SetTexWrapModes(kGDRepeat, kGDRepeat, kBurntTextureStage);
    context->EnableBlendStateFlag(false);
    context->SetDepthOffset(kBurntDepthOffset);
    // Computed at each draw, because the projected origin changes with the view.
    context->SetTexTransform4(BurntTextureTransform(mTextureOrigin, context->GetViewUtilities()),
                              kBurntTextureStage);
    // The format means three position floats and two texture floats per vertex, which is why
    // Vertex keeps its two unused ones; without them the stride would be wrong.
    context->DrawPrims(kGDPrimQuads, kGDVertexFormatV3F_T2F, 4, mpQuad.get());
    // From here the state set above is undone, so that it does not leak into the models drawn
    // next.
    context->ClearTexTransform(kBurntTextureStage);
    context->ResetShade();
    context->SetDefaultRenderState();
    context->SetDepthOffset(0);
    return kDrawDone;
}

void cVQMPropOccupantBurntBuilding::SetBoundsFromOccupant(cIVQMOccupant* occupant)
{
    if (!occupant)
        return;
    float min[3], max[3];
    occupant->GetBoundingBox(min, max);
    // The box must be set before Rebuild, which reads it back through GetBoundingBox. mSavedBox is
    // a separate copy for the record.
    SetBoundingBox(min, max);
    mSavedBox = {{min[0], min[1], min[2]}, {max[0], max[1], max[2]}};
    Rebuild();
}

void cVQMPropOccupantBurntBuilding::Rebuild()
{
    if (!mpQuad)
        mpQuad = std::make_unique<Vertex[]>(4);
    float min[3], max[3];
    GetBoundingBox(min, max);
    const float y = min[1] + kQuadLift;
    // The corners go round the edge of the footprint; in another order the sides of the quad would
    // cross.
    const float corners[4][2] = {{min[0], min[2]}, {max[0], min[2]}, {max[0], max[2]}, {min[0], max[2]}};
    for (int i = 0; i < 4; ++i)
    {
        mpQuad[i].x = corners[i][0];
        mpQuad[i].y = y;
        mpQuad[i].z = corners[i][1];
    }
    const float scale = 1.0f / kTextureTile;
    mTextureOrigin = {min[0] * scale, min[1] * scale, min[2] * scale};
}

bool cVQMPropOccupantBurntBuilding::Init()
{
    if (IsInitialized())
        return true;
    cVQMPropOccupant::Init();
    if (mTextures.empty())
        LoadTextures();
    mRenderState.PackRenderState(true, true, true, false, true, 1, false, kGDTestLessEqual,
                                 kGDBlendSourceAlpha, kGDBlendOneMinusSourceAlpha, -1, -1.0f, kGDModulate,
                                 -1);
    // A new prop gets its quad from SetBoundsFromOccupant instead, since it has no building's box
    // yet.
    if (IsLoaded())
        Rebuild();
    return true;
}

void cVQMPropOccupantBurntBuilding::LoadTextures()
{
    // Sized before the factory is checked, so without a factory the list holds five null entries,
    // which Draw and GetSortValue test for.
    mTextures.resize(kZoomLevels);
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    if (!factory)
        return;
    for (auto& texture : mTextures)
    {
        cQ3DTextureBinding* binding = nullptr;
        if (factory->GetBinding(kTextureKey, &binding) && binding)
        {
            texture = binding;
            // The list entry holds its own reference, so the one GetBinding handed out is given
            // back.
            binding->Release();
        }
    }
}

bool cVQMPropOccupantBurntBuilding::Shutdown()
{
    if (!IsInitialized())
        return true;
    // The renderer must not keep drawing a prop that is going away.
    ShowInRenderer(false);
    cVQMPropOccupant::Shutdown();
    // Released last, once the renderer no longer has the instance and cannot call Draw on it.
    mTextures.clear();
    mpQuad.reset();
    return true;
}

bool cVQMPropOccupantBurntBuilding::Write(cIHBOStream& stream) const
{
    return WriteRecordOver(
        stream, kBurntRecordVersion, [&] { return cVQMPropOccupant::Write(stream); },
        [&]
        {
            for (const cQ3DVector3* corner : {&mSavedBox.minimum, &mSavedBox.maximum})
            {
                stream.SetFloat32(corner->x);
                stream.SetFloat32(corner->y);
                stream.SetFloat32(corner->z);
            }
        });
}

bool cVQMPropOccupantBurntBuilding::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    // Only version 3 is accepted, older records included in the refusal. The prop record follows
    // the version, then six floats, minimum corner first, in the order Write puts them.
    if (!stream.GetUint16(version) || version != kBurntRecordVersion)
        return false;
    if (!cVQMPropOccupant::Read(stream))
        return false;
    for (cQ3DVector3* corner : {&mSavedBox.minimum, &mSavedBox.maximum})
    {
        stream.GetFloat32(corner->x);
        stream.GetFloat32(corner->y);
        stream.GetFloat32(corner->z);
    }
    // The single reads are not checked; a failure in any of them shows up in the stream's error
    // here.
    return !stream.GetError();
}

uint32 cVQMPropOccupantBurntBuilding::GetHBCLSID() const
{
    return kCLSID;
}

cIHBUnknown* ZADID_CreatecVQMPropOccupantBurntBuilding()
{
    // The cast picks the prop side, as the model instance base makes a plain conversion ambiguous.
    // The caller takes the first reference.
    return static_cast<cIVQMPropOccupant*>(new cVQMPropOccupantBurntBuilding);
}
