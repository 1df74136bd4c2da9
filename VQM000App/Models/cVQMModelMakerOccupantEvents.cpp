/*
 * Turns occupant events into changes of the models that stand for them in the 3D view. The
 * handlers reject a null occupant or a type outside the model type filter, queue the event while a
 * deferral is open, and otherwise act at once on the occupant's models.
 * EnableDeferredOccupantOperations counts nested deferrals; closing the last one drops redundant
 * queue entries and replays the rest through the same handlers. A replay reads the occupant's type
 * and flags at that moment, since an entry holds little beyond the occupant and the operation.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "Q3DLib/VQMDrawTypes.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"

#include <algorithm>

namespace
{
// Looks only at an existing placeable object and creates none; an occupant without one counts as
// having no models.
bool HasModels(cIVQMOccupant* occupant)
{
    cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject();
    return link && link->GetModelCount() > 0;
}

bool MovesWithOccupant(uint32 type)
{
    return type == cIVQMOccupant::kTypeFlora || type == cIVQMOccupant::kTypeProp;
}
} // namespace

// Without a filter no type qualifies, so the occupant handlers ignore their events until one is
// set.
bool cVQMModelMaker::IsModelType(uint32 type) const
{
    return mpModelTypeFilter && mpModelTypeFilter->IsOccupantTypeIncluded(type);
}

// The default is the reverse of IsModelType: with no view filter every occupant is accepted.
bool cVQMModelMaker::IsAcceptedByViewFilter(cIVQMOccupant* occupant) const
{
    return !mpViewFilter || mpViewFilter->IsOccupantIncluded(occupant);
}

// While a deferral is open the event is queued instead of handled.
bool cVQMModelMaker::Defer(cIVQMOccupant* occupant, eOperation operation)
{
    if (mDeferralDepth <= 0)
        return false;
    mDeferred.emplace_back(occupant, operation);
    return true;
}

void cVQMModelMaker::DoOccupantCreated(cIVQMOccupant* occupant, bool, uint32 type)
{
    // Defer has to stay last in this condition because it queues as a side effect.
    // Short-circuiting keeps null occupants and types without models out of the queue, and Replay
    // relies on that when it dereferences the occupant.
    if (!occupant || !IsModelType(type) || Defer(occupant, eOperation::kCreated))
        return;
    occupant->GetOrCreatePlaceableObject();
    mCurrentZoom = mZoom;
    // Models that are already there are kept, so a repeated creation event does not add a second
    // set.
    if (HasModels(occupant))
        return;
    // The new models are not made visible here; that is left to a later DoOccupantShown.
    AddModels(occupant, mZoom, mRotation, type, false);
}

void cVQMModelMaker::DoOccupantDestroyed(cIVQMOccupant* occupant, bool, uint32 type)
{
    if (!occupant || !IsModelType(type) || Defer(occupant, eOperation::kDestroyed))
        return;
    RemoveModels(occupant, type);
}

void cVQMModelMaker::DoOccupantInserted(cIVQMOccupant* occupant, bool flag, uint32 type)
{
    if (!occupant || !IsModelType(type))
        return;
    // An insertion that does not show the occupant is not worth queueing.
    if (mDeferralDepth > 0)
    {
        if (flag)
            Defer(occupant, eOperation::kInserted);
        return;
    }
    if (flag)
        DoOccupantShown(occupant, true, type);
}

void cVQMModelMaker::DoOccupantRemoved(cIVQMOccupant* occupant, bool, uint32 type)
{
    if (!occupant || !IsModelType(type) || Defer(occupant, eOperation::kRemoved))
        return;
    DoOccupantShown(occupant, false, type);
}

void cVQMModelMaker::DoOccupantShown(cIVQMOccupant* occupant, bool flag, uint32 type)
{
    if (!occupant || !IsModelType(type))
        return;
    // The queued entry does not record the flag, and Replay takes the visible state from the
    // occupant instead. The animation is switched right away, without asking the view filter, and
    // is set again on replay.
    if (Defer(occupant, eOperation::kShown))
    {
        SetOccupantAnimation(occupant, flag);
        return;
    }
    // The view filter can veto showing but not hiding: a true flag with a rejected occupant ends
    // in the same state as a false flag.
    const bool shown = flag && IsAcceptedByViewFilter(occupant);
    if (shown)
        occupant->SetFlag(cIVQMOccupant::kFlagShown);
    else
        occupant->ClearFlag(cIVQMOccupant::kFlagShown);
    if (mpTerrainHidingFilter && mpTerrainHidingFilter->IsOccupantTypeIncluded(type) && !mbBulkUpdate)
        UpdateTerrainHidingForOccupant(occupant);
    if (cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject())
        link->SetVisibility(shown);
    SetOccupantAnimation(occupant, shown);
}

void cVQMModelMaker::DoOccupantChanged(cIVQMOccupant* occupant, bool flag, uint32 type)
{
    if (!occupant || !IsModelType(type) || Defer(occupant, eOperation::kChanged))
        return;
    // Changes to an occupant without the filed flag are dropped, even when they were queued first.
    if (!occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
        return;
    if (!flag)
    {
        if (cIVQM3DPlaceableObject* link = occupant->GetPlaceableObject())
            link->SetVisibility(false);
        return;
    }
    // A change rebuilds the models from scratch. Removal comes first because AddModels adds to
    // what is there; an occupant the view filter rejects ends up with none.
    RemoveModels(occupant, type);
    if (IsAcceptedByViewFilter(occupant))
        AddModels(occupant, mZoom, mRotation, type, true);
}

void cVQMModelMaker::DoOccupantMoved(cIVQMOccupant* occupant, bool, uint32 type)
{
    if (!occupant || !IsModelType(type) || !MovesWithOccupant(type))
        return;
    if (Defer(occupant, eOperation::kMoved))
        return;
    float position[3] = {};
    occupant->GetPosition(position);
    for (cIQ3DModelInstance* model : VQMOccupantModelHelp::LinkModels(occupant->GetPlaceableObject()))
    {
        // The transform is read back first so that only its translation is replaced and the rest
        // of the placement survives. The renderer is told only about models it already holds.
        cQ3DTransform transform;
        model->GetTransform(transform);
        transform.translation = {position[0], position[1], position[2]};
        transform.partMask |= cQ3DTransform::kTranslation;
        model->SetTransform(transform);
        if (mpRenderer && mpRenderer->IsModelInserted(model))
            mpRenderer->MoveModel(model);
    }
}

void cVQMModelMaker::DoOccupantHilighted(cIVQMOccupant* occupant, uint8 oldHighlight, uint8 newHighlight)
{
    if (!occupant || !IsModelType(occupant->GetType()))
        return;
    // Defer is sure to append while the depth is above zero, so back() is the entry just queued
    // and can take the two highlight values. Equal values are queued as well and fall out on
    // replay at the comparison below.
    if (mDeferralDepth > 0)
    {
        Defer(occupant, eOperation::kHighlighted);
        mDeferred.back().oldHighlight = oldHighlight;
        mDeferred.back().newHighlight = newHighlight;
        return;
    }
    if (oldHighlight == newHighlight)
        return;
    for (cIQ3DModelInstance* model : VQMOccupantModelHelp::LinkModels(occupant->GetPlaceableObject()))
    {
        VQMDrawAttributes attributes = model->GetDrawAttributes();
        // Highlight 0 means none and clears the flag. The cast is needed because ~ widens the
        // operand to int.
        if (newHighlight != 0)
            attributes.mFlags |= VQMDrawAttributes::kHighlighted;
        else
            attributes.mFlags &= uint8(~VQMDrawAttributes::kHighlighted);
        attributes.mHighlightType = newHighlight;
        model->SetDrawAttributes(attributes);
        if (mpRenderer && mpRenderer->IsModelInserted(model))
            mpRenderer->ChangeModel(model, 1);
    }
}

// Calls nest. With two deferrals open the first disable takes the depth from 2 to 1 and commits
// nothing; the second takes it from 1 to 0 and commits the queue.
void cVQMModelMaker::EnableDeferredOccupantOperations(bool enable)
{
    const int32 before = mDeferralDepth;
    mDeferralDepth += enable ? 1 : -1;
    if (before > 0 && mDeferralDepth <= 0 && !mDeferred.empty())
        CommitDeferredOperations();
}

void cVQMModelMaker::CommitDeferredOperations()
{
    // Both passes mark entries in place instead of erasing them, so order and indices hold. This
    // one goes first so that an insertion voided by a destruction no longer counts in the next
    // pass.
    CancelCreatedAndDestroyed();
    CancelChangesOfInserted();
    // Replaying may queue again only if a new deferral opens meanwhile: take
    // the queue first so that such entries are kept for their own commit.
    std::vector<DeferredOccupantOperation> queue;
    queue.swap(mDeferred);
    for (const DeferredOccupantOperation& entry : queue)
        if (entry.operation != eOperation::kCancelled)
            Replay(entry);
}

// Everything queued for an occupant before its destruction is void; one
// created within the same burst never existed for the view at all.
void cVQMModelMaker::CancelCreatedAndDestroyed()
{
    // The test and decrement in one step let the unsigned index run down to 0 and make an empty
    // queue harmless.
    for (size_t end = mDeferred.size(); end-- > 0;)
    {
        DeferredOccupantOperation& destroyed = mDeferred[end];
        if (destroyed.operation != eOperation::kDestroyed)
            continue;
        for (size_t i = end; i-- > 0;)
        {
            DeferredOccupantOperation& earlier = mDeferred[i];
            if (earlier.occupant != destroyed.occupant || earlier.operation == eOperation::kCancelled)
                continue;
            const bool created = earlier.operation == eOperation::kCreated;
            earlier.operation = eOperation::kCancelled;
            earlier.occupant = nullptr;
            if (created)
            {
                destroyed.operation = eOperation::kCancelled;
                destroyed.occupant = nullptr;
                // The search ends at the creation, so entries for the same pointer from before it
                // stay. In destroyed, created, destroyed for one pointer, the last two cancel each
                // other and the first destruction is still replayed.
                break;
            }
        }
    }
}

// An insertion replays with the occupant's current state, so a later change
// adds nothing to it.
void cVQMModelMaker::CancelChangesOfInserted()
{
    for (size_t end = mDeferred.size(); end-- > 0;)
    {
        DeferredOccupantOperation& changed = mDeferred[end];
        if (changed.operation != eOperation::kChanged)
            continue;
        // Only insertions ahead of the change count. In changed, inserted, changed for one
        // occupant, the first change is replayed and the last is dropped.
        const bool inserted = std::any_of(mDeferred.begin(), mDeferred.begin() + std::ptrdiff_t(end),
                                          [&](const DeferredOccupantOperation& earlier) {
                                              return earlier.operation == eOperation::kInserted &&
                                                     earlier.occupant == changed.occupant;
                                          });
        if (inserted)
        {
            changed.operation = eOperation::kCancelled;
            changed.occupant = nullptr;
        }
    }
}

void cVQMModelMaker::Replay(const DeferredOccupantOperation& entry)
{
    // The caller must filter out cancelled entries, because their occupant is null and is
    // dereferenced before the switch.
    cIVQMOccupant* occupant = entry.occupant;
    const bool visible = occupant->IsFlagSet(cIVQMOccupant::kFlagVisible);
    const uint32 type = occupant->GetType();
    switch (entry.operation)
    {
    case eOperation::kCreated:
        DoOccupantCreated(occupant, false, type);
        break;
    case eOperation::kDestroyed:
        DoOccupantDestroyed(occupant, false, type);
        break;
    case eOperation::kShown:
        DoOccupantShown(occupant, visible, type);
        break;
    case eOperation::kChanged:
        DoOccupantChanged(occupant, visible, type);
        break;
    case eOperation::kMoved:
        DoOccupantMoved(occupant, false, type);
        break;
    case eOperation::kHighlighted:
        DoOccupantHilighted(occupant, entry.oldHighlight, entry.newHighlight);
        break;
    case eOperation::kInserted:
        DoOccupantInserted(occupant, visible, type);
        break;
    case eOperation::kRemoved:
        DoOccupantRemoved(occupant, false, type);
        break;
    case eOperation::kCancelled:
        break;
    }
}
