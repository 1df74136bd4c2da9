/*
 * Sorts a layer's instances into groups by distance and keeps each group's sounds in line with the
 * registered definitions. Inserting, removing and updating all find a group, change it and then
 * pass it through UpdateLayerGroup, which starts, stops and moves its sounds. Groups arise only
 * when an instance finds none near enough, and go only through DeleteGroup, which refuses while
 * the outbox is disconnected.
 */
#include "VQMAudio/tVQMAudioScapeLayer.h"

#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/cIVQMAudioScapeManager.h"
#include "VQMAudio/cVQMAudioScapeOutbox.h"

#include <algorithm>

tVQMAudioScapeLayer::tVQMAudioScapeLayer(const cJXString& name, uint32 layerID, uint32 flags, float radius)
    : mName(name), mLayerID(layerID), mFlags(flags), mRadius(radius)
{
}

bool tVQMAudioScapeLayer::RegisterSound(const tVQMAudioScapeSoundDef& definition)
{
    // A sound ID may be registered once per layer. Existing groups take up a new definition the
    // next time they pass through UpdateLayerGroup.
    const auto taken =
        std::any_of(mSounds.begin(), mSounds.end(),
                    [&](const tVQMAudioScapeSoundDef& sound) { return sound.soundID == definition.soundID; });
    if (taken)
        return false;
    mSounds.push_back(definition);
    return true;
}

bool tVQMAudioScapeLayer::UnregisterSound(uint32 soundID)
{
    const auto found =
        std::find_if(mSounds.begin(), mSounds.end(),
                     [soundID](const tVQMAudioScapeSoundDef& sound) { return sound.soundID == soundID; });
    if (found == mSounds.end())
        return false;
    // Only the definition goes; this call does not touch copies that groups are playing.
    mSounds.erase(found);
    return true;
}

bool tVQMAudioScapeLayer::InsertInstance(uint32 instanceID, const cQ3DVector3& position,
                                         const tVQMAudioScapeSoundDef* perInsertion,
                                         cVQMAudioScapeOutbox& outbox)
{
    // Positions-only layers keep no records, so there a repeated ID cannot be noticed and counts
    // as another instance.
    if (!HasFlag(cIVQMAudioScapeManager::kFlagPositionsOnly) && GroupOf(instanceID) != mGroups.end())
        return false;
    AddInstanceToCorrectGroup(instanceID, position, perInsertion, outbox);
    ++mInstanceCount;
    return true;
}

bool tVQMAudioScapeLayer::RemoveInstance(uint32 instanceID, cVQMAudioScapeOutbox& outbox)
{
    // Looks through records, so on a positions-only layer this finds nothing and the result is
    // false.
    const auto group = GroupOf(instanceID);
    if (group == mGroups.end())
        return false;
    TakeOut(group, instanceID, outbox);
    --mInstanceCount;
    return true;
}

void tVQMAudioScapeLayer::UpdateInstance(uint32 instanceID, const cQ3DVector3& position, float radius,
                                         cVQMAudioScapeOutbox& outbox)
{
    const auto found = GroupOf(instanceID);
    if (found == mGroups.end())
        return;
    tVQMAudioScapeGroup& group = **found;
    // The move comes first, so the distance below is measured from a centre that already includes
    // the new position. With records at x = 0 and 10, group radius 50 and a given radius of 0,
    // moving the second to 200 puts the centre at 100; the distance of 100 exceeds 50 and the
    // instance changes group. A lone instance carries its centre along and stays.
    group.MoveInstance(instanceID, position);
    UpdateLayerGroup(group, nullptr, outbox);
    if ((position - group.GetCenter()).GetLength() <= radius + group.GetRadius())
        return;
    // This may destroy the group, so the reference to it must not be used afterwards. The layer's
    // count stays as it is, since the instance comes straight back in.
    TakeOut(found, instanceID, outbox);
    AddInstanceToCorrectGroup(instanceID, position, nullptr, outbox);
}

void tVQMAudioScapeLayer::Clear(cVQMAudioScapeOutbox& outbox)
{
    if (HasFlag(cIVQMAudioScapeManager::kFlagKeepGroupsOnClear))
    {
        // Goes by positions, not records, so groups of a positions-only layer count as filled. A
        // group thus outlives the clear that empties it and is dropped at the next one if nothing
        // joined it in between.
        DeleteGroupsWhere([](const tVQMAudioScapeGroup& group) { return group.GetPositionCount() == 0; },
                          outbox);
        // Centre and sounds remain, so instances inserted again nearby rejoin the group without
        // restarting its sounds.
        for (const auto& group : mGroups)
            group->RemoveAllInstances();
    }
    else
    {
        for (const auto& group : mGroups)
        {
            group->RemoveAllInstances();
            group->StopAllSounds(outbox);
        }
        // While disconnected the groups stay in the list, emptied and with nothing marked as
        // playing.
        DeleteGroupsWhere([](const tVQMAudioScapeGroup&) { return true; }, outbox);
    }
    mInstanceCount = 0;
}

void tVQMAudioScapeLayer::RemoveAllInstances(bool keepGroups, cVQMAudioScapeOutbox& outbox)
{
    for (const auto& group : mGroups)
        group->RemoveAllInstances();
    // Here the caller decides, not the layer's flag. The groups' sounds are stopped by
    // DeleteGroup.
    if (!keepGroups)
        DeleteGroupsWhere([](const tVQMAudioScapeGroup&) { return true; }, outbox);
    mInstanceCount = 0;
}

void tVQMAudioScapeLayer::StepVolumes(cVQMAudioScapeOutbox& outbox)
{
    for (const auto& group : mGroups)
        group->StepVolume(outbox);
}

void tVQMAudioScapeLayer::AddInstanceToCorrectGroup(uint32 instanceID, const cQ3DVector3& position,
                                                    const tVQMAudioScapeSoundDef* perInsertion,
                                                    cVQMAudioScapeOutbox& outbox)
{
    tVQMAudioScapeGroup* group = NearestGroup(position);
    if (!group)
    {
        // The new group starts with no positions counted; CenterAddPosition below enters the
        // first.
        mGroups.push_back(std::make_unique<tVQMAudioScapeGroup>(position, mRadius));
        group = mGroups.back().get();
    }
    if (!HasFlag(cIVQMAudioScapeManager::kFlagPositionsOnly))
        group->AddInstance(instanceID, position);
    // Record and centre must both be up to date before UpdateLayerGroup, which judges the sounds
    // by the count and sends the centre as their position.
    group->CenterAddPosition(position);
    UpdateLayerGroup(*group, perInsertion, outbox);
}

// Within its radius, the nearest; the earlier of two as near.
tVQMAudioScapeGroup* tVQMAudioScapeLayer::NearestGroup(const cQ3DVector3& position) const
{
    tVQMAudioScapeGroup* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (const auto& group : mGroups)
    {
        const float distance = (position - group->GetCenter()).GetLength();
        // Written as a negation so that a NaN distance is passed over too.
        if (!(distance <= group->GetRadius()))
            continue;
        if (!nearest || distance < nearestDistance)
        {
            nearest = group.get();
            nearestDistance = distance;
        }
    }
    return nearest;
}

void tVQMAudioScapeLayer::UpdateLayerGroup(tVQMAudioScapeGroup& group,
                                           const tVQMAudioScapeSoundDef* perInsertion,
                                           cVQMAudioScapeOutbox& outbox) const
{
    // This definition is not kept in mSounds, so later updates without it neither start nor stop
    // its sound.
    if (perInsertion)
        group.HandleSound(*perInsertion, outbox);
    for (const tVQMAudioScapeSoundDef& sound : mSounds)
        group.HandleSound(sound, outbox);
    // Comes last so that a sound started just above is given its position as well.
    group.UpdatePositions(outbox);
}

tVQMAudioScapeLayer::tGroups::iterator tVQMAudioScapeLayer::GroupOf(uint32 instanceID)
{
    return std::find_if(mGroups.begin(), mGroups.end(),
                        [instanceID](const auto& group)
                        { return group->FindInstance(instanceID) != nullptr; });
}

void tVQMAudioScapeLayer::TakeOut(tGroups::iterator group, uint32 instanceID, cVQMAudioScapeOutbox& outbox)
{
    (*group)->RemoveInstance(instanceID);
    // The lower count may put some sounds out of range, and the rest must follow the shifted
    // centre. This matters when the group stays.
    UpdateLayerGroup(**group, nullptr, outbox);
    // The erase invalidates iterators into mGroups from this group on, so callers must not use
    // theirs again.
    if (!(*group)->HasRecords() && DeleteGroup(**group, outbox))
        mGroups.erase(group);
}

void tVQMAudioScapeLayer::DeleteGroupsWhere(const std::function<bool(const tVQMAudioScapeGroup&)>& picked,
                                            cVQMAudioScapeOutbox& outbox)
{
    tGroups kept;
    // DeleteGroup runs only for picked groups, and one it refuses is kept. Survivors keep their
    // order, on which NearestGroup's choice between equally near groups depends.
    for (auto& group : mGroups)
        if (!picked(*group) || !DeleteGroup(*group, outbox))
            kept.push_back(std::move(group));
    mGroups = std::move(kept);
}

bool tVQMAudioScapeLayer::DeleteGroup(tVQMAudioScapeGroup& group, cVQMAudioScapeOutbox& outbox)
{
    // A disconnected outbox gathers no stop events, so the group is left as it is and the caller
    // keeps it.
    if (!outbox.IsConnected())
        return false;
    group.StopAllSounds(outbox);
    return true;
}
