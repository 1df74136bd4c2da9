/*
 * Keeps an occupant's models and overlays in step with a visible bit. Each model in the list
 * carries a reference, and adding, removing or showing models touches the renderer only when that
 * bit and the renderer's presence call for it. Overlays need a second bit as well, so both must be
 * set before one is enabled. The zoom and rotation masks share the state word with these bits. The
 * overlay manager is looked up when an overlay is added and then cached for later updates and
 * removal.
 */
#include "VQMLib/Occupants/cVQM3DPlaceableObject.h"

#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
const VQMOccupantAllocation sPlaceableObjectAllocation{sizeof(cVQM3DPlaceableObject)};
} // namespace

cVQM3DPlaceableObject::cVQM3DPlaceableObject() = default;

cVQM3DPlaceableObject::~cVQM3DPlaceableObject()
{
    // When Release deletes the object the model list is already empty, so what is left to take
    // down here is the overlays.
    RemoveAll();
}

void* cVQM3DPlaceableObject::operator new(std::size_t size)
{
    return sPlaceableObjectAllocation.Allocate(size);
}

void cVQM3DPlaceableObject::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

bool cVQM3DPlaceableObject::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIVQM3DPlaceableObject::kIID && iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIVQM3DPlaceableObject*>(this);
    AddRef();
    return true;
}

uint32 cVQM3DPlaceableObject::AddRef()
{
    return uint32(++mRefCount);
}

uint32 cVQM3DPlaceableObject::Release()
{
    // The last reference is not counted down: the count stays at 1 during the teardown, so a
    // paired AddRef and Release made meanwhile cannot start a second delete.
    if (mRefCount >= 2)
        return uint32(--mRefCount);
    // Models left inserted would outlive their link in the renderer's grid.
    if (IsVisible())
        RemoveModelsFromRenderer();
    ReleaseModels(false);
    delete this;
    return 0;
}

uint32 cVQM3DPlaceableObject::GetModelCount()
{
    return uint32(mModels.size());
}

void cVQM3DPlaceableObject::GetModels(cIQ3DModelInstance** out, uint32& count)
{
    // With 6 models held, room for 4 writes 4, and room for 10 writes 6 and sets count to 6.
    count = std::min(count, GetModelCount());
    std::copy_n(mModels.begin(), count, out);
}

bool cVQM3DPlaceableObject::AddModel(cIQ3DModelInstance* model)
{
    if (!model)
        return false;
    model->AddRef();
    mModels.push_back(model);
    // A hidden link only stores the model; SetVisibility inserts it when the link is shown.
    if (IsVisible() && WL::spRenderer)
        WL::spRenderer->InsertModel(model);
    return true;
}

bool cVQM3DPlaceableObject::RemoveModel(cIQ3DModelInstance* model)
{
    // Also for a model not held: the caller may have inserted it itself.
    if (IsVisible() && WL::spRenderer)
        WL::spRenderer->RemoveModel(model);
    const auto found = std::find(mModels.begin(), mModels.end(), model);
    if (found == mModels.end())
        return false;
    // The last model fills the first slot, which saves shifting the list but changes its order: A,
    // B, C without A becomes C, B.
    if (found == mModels.begin())
    {
        *found = mModels.back();
        mModels.pop_back();
    }
    else
        mModels.erase(found);
    // Released only after leaving the list, since this may be the model's last reference.
    model->Release();
    return true;
}

bool cVQM3DPlaceableObject::AddOverlay(uint32 overlayID)
{
    // The ID is kept even when no manager can be found yet.
    mOverlayIDs.push_back(overlayID);
    if (cITRNOverlayManager* manager = FindOverlayManager())
        manager->SetOverlayEnabled(overlayID, AreOverlaysShown() && IsVisible());
    return true;
}

void cVQM3DPlaceableObject::SetVisibility(bool visible)
{
    // Without this check a repeated call would insert or remove every model a second time.
    if (visible == IsVisible())
        return;
    // Must come before UpdateOverlays, which reads the new bit.
    SetStateBit(kStateVisible, visible);
    UpdateOverlays();
    if (visible)
        InsertModelsIntoRenderer();
    else
        RemoveModelsFromRenderer();
}

void cVQM3DPlaceableObject::SetOverlaysVisible(bool shown)
{
    if (shown == AreOverlaysShown())
        return;
    SetStateBit(kStateOverlaysShown, shown);
    // A hidden link's overlays are already off, so the bit alone is stored and takes effect at the
    // next showing.
    if (IsVisible())
        UpdateOverlays();
}

bool cVQM3DPlaceableObject::IsVisible() const
{
    return (mState & kStateVisible) != 0;
}

void cVQM3DPlaceableObject::RemoveAll()
{
    // Has to run while the list is still full, because ReleaseModels empties it. The visible bit
    // is left as it is.
    if (IsVisible())
        RemoveModelsFromRenderer();
    ReleaseModels(true);
    RemoveOverlays();
    SetZoomLevelsCreatedFor(0);
    SetRotationsCreatedFor(0);
}

uint32 cVQM3DPlaceableObject::GetZoomLevelsCreatedFor() const
{
    return GetStateField(kZoomShift, kZoomMask);
}

void cVQM3DPlaceableObject::SetZoomLevelsCreatedFor(uint32 mask)
{
    SetStateField(kZoomShift, kZoomMask, mask);
}

uint32 cVQM3DPlaceableObject::GetRotationsCreatedFor() const
{
    return GetStateField(kRotationShift, kRotationMask);
}

void cVQM3DPlaceableObject::SetRotationsCreatedFor(uint32 mask)
{
    SetStateField(kRotationShift, kRotationMask, mask);
}

void cVQM3DPlaceableObject::SetStateBit(uint32 bit, bool on)
{
    mState = on ? (mState | bit) : (mState & ~bit);
}

void cVQM3DPlaceableObject::SetStateField(uint32 shift, uint32 mask, uint32 value)
{
    // Clears the field, then writes only the bits that fit, so neighbouring fields survive: with
    // mask 0x1F, a value of 0x3F is stored as 0x1F.
    mState = (mState & ~(mask << shift)) | ((value & mask) << shift);
}

uint32 cVQM3DPlaceableObject::GetStateField(uint32 shift, uint32 mask) const
{
    return (mState >> shift) & mask;
}

void cVQM3DPlaceableObject::InsertModelsIntoRenderer()
{
    if (!WL::spRenderer)
        return;
    for (cIQ3DModelInstance* model : mModels)
        WL::spRenderer->InsertModel(model);
}

void cVQM3DPlaceableObject::RemoveModelsFromRenderer()
{
    if (!WL::spRenderer)
        return;
    for (cIQ3DModelInstance* model : mModels)
        WL::spRenderer->RemoveModel(model);
}

void cVQM3DPlaceableObject::ReleaseModels(bool clearOwners)
{
    // Taken out first, so that a model's release cannot reach a half-emptied list.
    std::vector<cIQ3DModelInstance*> models;
    models.swap(mModels);
    for (cIQ3DModelInstance* model : models)
    {
        if (clearOwners)
            model->SetOwner(nullptr);
        model->Release();
    }
}

void cVQM3DPlaceableObject::UpdateOverlays()
{
    if (!mpOverlayManager)
        return;
    const bool enabled = AreOverlaysShown() && IsVisible();
    for (uint32 overlayID : mOverlayIDs)
        mpOverlayManager->SetOverlayEnabled(overlayID, enabled);
}

void cVQM3DPlaceableObject::RemoveOverlays()
{
    if (mpOverlayManager)
        for (uint32 overlayID : mOverlayIDs)
            mpOverlayManager->RemoveOverlay(overlayID);
    mOverlayIDs.clear();
}

cITRNOverlayManager* cVQM3DPlaceableObject::FindOverlayManager()
{
    // A failed lookup is not remembered, so the next added overlay tries again.
    if (!mpOverlayManager)
        if (cITRNTerrainView* view = WL::TerrainView())
            mpOverlayManager = view->GetOverlayManager(cITRNTerrainView::kStaticLand);
    return mpOverlayManager;
}
