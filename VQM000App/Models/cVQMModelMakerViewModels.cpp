/*
 * Fits the models of a single occupant to a new view or to its construction progress, with as
 * little rebuilding as possible. The renderer link keeps one bit mask of zooms and one of
 * rotations its models were made for, and LoadOccupantModelsForZoomAndRotation compares these with
 * the wanted view. Depending on the model IDs of the old and the new view, it leaves the models
 * alone, turns them in place, or removes and adds them. Construction progress is handled apart
 * from that, by moving existing models and telling the renderer.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <bit>
#include <cmath>
#include <vector>

namespace
{
using Help = VQMOccupantModelHelp;

constexpr uint32 kRebuildOnRotationProperty = 0x4835C6A6;
// Animated models that face the world rather than the view stay as made.
constexpr uint32 kWorldFacingAnimatedClass = 0xAA123BF9;
// A building under construction sinks a little deeper than its height.
constexpr float kConstructionSinkFactor = 1.05f;
constexpr int kChangeKindProperties = 5;

// The lowest bit set, or none when the mask is empty.
int LowestBit(uint32 mask, int none)
{
    // A mask of binary 10100 gives 2. The empty mask is tested first because counting its trailing
    // zeros would give 32, not the caller's marker for none.
    return mask ? std::countr_zero(mask) : none;
}
} // namespace

void cVQMModelMaker::LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int zoom, int rotation)
{
    if (!occupant || zoom < 0 || zoom >= kZoomCount || rotation < 0 || rotation >= 4)
        return;
    cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
    const uint32 zoomMask = link ? link->GetZoomLevelsCreatedFor() : 0;
    const uint32 rotationMask = link ? link->GetRotationsCreatedFor() : 0;
    // Both bits must be set, as the two masks are kept separately: zoom 2 and rotation 1 need bit
    // 4 in the first and bit 2 in the second.
    if ((zoomMask & (1u << zoom)) && (rotationMask & (1u << rotation)))
        return;
    const uint32 type = occupant->GetType();
    if (!link || link->GetModelCount() == 0)
    {
        AddModels(occupant, zoom, rotation, type, true);
        return;
    }
    // Tested only after the branch for missing models, so such an occupant still gets its models
    // once and then keeps them through later view changes.
    if (cVQMModelMakerUtility::GetOccupantModelClass(occupant) == kWorldFacingAnimatedClass)
        return;
    const int oldZoom = LowestBit(zoomMask, kZoomCount);
    const int oldRotation = LowestBit(rotationMask, 4);
    std::vector<uint32> newIDs, oldIDs;
    CollectViewModelIDs(occupant, zoom, rotation, newIDs);
    // With an empty mask there is no old view to ask about; oldIDs stays empty and any new ID
    // leads to a rebuild.
    if (oldZoom < kZoomCount && oldRotation < 4)
        CollectViewModelIDs(occupant, oldZoom, oldRotation, oldIDs);
    // The comparison covers the order of the IDs as well as their values.
    if (newIDs == oldIDs)
    {
        // Only the zoom differs and the models are the same, so nothing is touched. The zoom mask
        // is not extended either, so the next call for this zoom compares the IDs again.
        if (rotation == oldRotation)
            return;
        // Equal IDs are not enough for an occupant with this property: a new rotation rebuilds its
        // models.
        if (!Help::HasProperty(occupant->AsPropertyHolder(), kRebuildOnRotationProperty))
        {
            TurnModelsInPlace(occupant, zoom, rotation);
            return;
        }
    }
    RemoveModels(occupant, type);
    AddModels(occupant, zoom, rotation, type, true);
}

// Old and new view must be queried with the same state, orientation and world flag, so that a
// difference between the lists comes from the view alone.
void cVQMModelMaker::CollectViewModelIDs(cIVQMOccupant* occupant, int zoom, int rotation,
                                         std::vector<uint32>& ids)
{
    uint32 state = 0;
    int32 orientation = 0;
    cVQMModelMakerUtility::GetOccupantOrientationAndState(occupant, state, orientation);
    const bool worldModel =
        Help::HasProperty(occupant->AsPropertyHolder(), cVQMModelMakerUtility::kWorldModelProperty);
    cVQMModelMakerUtility::GetAllModelInstanceIDs(ids, nullptr, occupant, zoom, rotation, orientation,
                                                  worldModel, state, nullptr, nullptr);
}

// The same models serve the new rotation: they only face the camera anew.
// World models already face the world and stay.
bool cVQMModelMaker::TurnModelsInPlace(cIVQMOccupant* occupant, int zoom, int rotation)
{
    if (Help::HasProperty(occupant->AsPropertyHolder(), cVQMModelMakerUtility::kWorldModelProperty))
        return false;
    cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
    // The matrix is built from the absolute yaw and replaces the old rotation, so repeated turns
    // do not add up; a yaw of 0 gives the identity.
    const float yaw = GetViewYawAngle();
    const float c = std::cos(yaw), s = std::sin(yaw);
    for (cIQ3DModelInstance* model : Help::LinkModels(link))
    {
        cQ3DTransform transform;
        model->GetTransform(transform);
        transform.rotation = {{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}};
        transform.partMask |= cQ3DTransform::kRotation;
        model->SetTransform(transform);
    }
    // The masks are replaced, not extended, because the models now face this one view: zoom 3 and
    // rotation 2 leave 8 and 4. Going back to the former rotation therefore turns them again.
    link->SetZoomLevelsCreatedFor(1u << zoom);
    link->SetRotationsCreatedFor(1u << rotation);
    return true;
}

// A building rises out of the ground while it is built; its shadows show
// once it is complete.
void cVQMModelMaker::DoBuildingCompletionChanged(cIVQMOccupant* occupant)
{
    auto building = Help::As<cIVQMBuildingOccupant>(occupant);
    cIVQM3DPlaceableObject* link = occupant ? occupant->GetPlaceableObject() : nullptr;
    if (!building || !link)
        return;
    const float completion = building->GetCompletionPercent().GetFraction();
    const bool complete = completion >= 1.0f;
    link->SetOverlaysVisible(complete);
    float position[3] = {};
    occupant->GetPosition(position);
    for (cIQ3DModelInstance* model : Help::LinkModels(link))
    {
        cQ3DBoundingBox bounds;
        model->GetWorldBounds(bounds);
        const float height = bounds.maximum.y - bounds.minimum.y;
        cQ3DTransform transform;
        model->GetTransform(transform);
        // Starting from the occupant's own position each time keeps the offset absolute, so
        // repeated progress updates do not sink the model further and further.
        transform.translation = {position[0], position[1], position[2]};
        // A model 20 m high at a completion of 0.25 is lowered by 20 * 0.75 * 1.05 = 15.75 m. At 0
        // it is lowered by 21 m, which puts a model standing on the ground wholly below it.
        if (!complete)
            transform.translation.y -= height * (1.0f - completion) * kConstructionSinkFactor;
        transform.partMask |= cQ3DTransform::kTranslation;
        model->SetTransform(transform);
        const bool inserted = mpRenderer && mpRenderer->IsModelInserted(model);
        const int before = model->GetProperties();
        // The model is marked dynamic while it is still rising and loses the mark on completion;
        // other property bits are preserved.
        const int after = complete ? before & ~cIQ3DModelInstance::kPropertyDynamic
                                   : before | cIQ3DModelInstance::kPropertyDynamic;
        if (after != before)
        {
            model->SetProperties(after);
            if (inserted)
                mpRenderer->ChangeModel(model, kChangeKindProperties);
        }
        // The transform changed even if the properties did not, so an inserted model is reported
        // as moved on each update.
        if (inserted)
            mpRenderer->MoveModel(model);
    }
}
