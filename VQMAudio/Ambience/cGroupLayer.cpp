/*
 * Sorts incoming places into round groups: a place joins the first group that takes it, or founds
 * a new one. A sampling pass runs as Clear(true), a series of insertions, then ClearEmptyGroups,
 * and GetPositions reads the resulting centres. Identified instances are owned by the ID map while
 * groups hold plain pointers to them, so both sides have to change together. The group count is
 * kept beside the list and moves only in FoundGroup and EraseGroup.
 */
#include "VQMAudio/Ambience/cGroupLayer.h"

#include "VQMAudio/Ambience/cAudioGroup.h"
#include "VQMAudio/Ambience/cInstance.h"

#include <algorithm>
#include <iterator>

cGroupLayer::cGroupLayer(float radius) : mRadius(radius) {}

// Defined here because the unique_ptr members need the complete cAudioGroup and cInstance types to
// delete them.
cGroupLayer::~cGroupLayer() = default;

bool cGroupLayer::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID)
        return false;
    *out = static_cast<cIHBUnknown*>(this);
    AddRef();
    return true;
}

uint32 cGroupLayer::AddRef()
{
    return ++mRefCount;
}

uint32 cGroupLayer::Release()
{
    // The count starts at 0, so a release without an earlier AddRef deletes the layer too, instead
    // of wrapping the count.
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}

bool cGroupLayer::Init()
{
    return true;
}

bool cGroupLayer::Shutdown()
{
    Clear(false);
    return true;
}

void cGroupLayer::DeleteInstancesOf(cAudioGroup& group)
{
    for (cInstance* member : group.GetMembers())
        mInstances.erase(member->mID);
    // Until this call the group's list still holds pointers to the instances just deleted.
    group.Clear();
}

void cGroupLayer::EraseGroup(GroupList::iterator group)
{
    mGroups.erase(group);
    --mGroupCount;
}

void cGroupLayer::Clear(bool keepGroups)
{
    for (auto& group : mGroups)
        DeleteInstancesOf(*group);
    // Kept groups now have a count of 0, so those that gain no place before ClearEmptyGroups runs
    // are erased there.
    if (keepGroups)
        return;
    while (!mGroups.empty())
        EraseGroup(mGroups.begin());
}

void cGroupLayer::ClearEmptyGroups()
{
    for (auto group = mGroups.begin(); group != mGroups.end();)
    {
        // Taken before the erase, which invalidates the iterator of the erased group.
        const auto next = std::next(group);
        if ((*group)->GetCount() == 0)
            EraseGroup(group);
        group = next;
    }
}

cAudioGroup* cGroupLayer::FindGroupTaking(const cQ3DVector3& position, float radius) const
{
    // The first match wins, not the nearest: where groups overlap, the newest one takes the place.
    for (const auto& group : mGroups)
        if (group->Takes(position, radius))
            return group.get();
    return nullptr;
}

cAudioGroup& cGroupLayer::FoundGroup(const cQ3DVector3& centre, float radius)
{
    mGroups.push_front(std::make_unique<cAudioGroup>(centre, radius));
    ++mGroupCount;
    return *mGroups.front();
}

void cGroupLayer::_AddPositionToGroup(const cQ3DVector3& position, float radius)
{
    if (cAudioGroup* group = FindGroupTaking(position, radius))
        group->AddPlace();
    else
        FoundGroup(position, mRadius);
}

void cGroupLayer::_AddInstanceToGroup(cInstance* instance)
{
    if (cAudioGroup* group = FindGroupTaking(instance->mPosition, instance->mRadius))
        group->AddInstance(instance);
    else
        FoundGroup(instance->mPosition, mRadius).AddFounder(instance);
}

bool cGroupLayer::InsertInstance(const cQ3DVector3& position, float radius)
{
    _AddPositionToGroup(position, radius);
    return true;
}

bool cGroupLayer::InsertInstance(uint32 id, const cQ3DVector3& position, float radius)
{
    // Reserves the ID first, so a duplicate is refused before an instance is made or any group
    // changes.
    const auto [entry, inserted] = mInstances.try_emplace(id);
    if (!inserted)
        return false;
    entry->second = std::make_unique<cInstance>(id, position, radius);
    _AddInstanceToGroup(entry->second.get());
    return true;
}

bool cGroupLayer::RemoveInstance(uint32 id)
{
    const auto entry = mInstances.find(id);
    if (entry == mInstances.end())
        return false;
    // Moved out of the map so that the instance outlives the erase; its group still has to unlink
    // it, and it is deleted on return.
    const std::unique_ptr<cInstance> instance = std::move(entry->second);
    mInstances.erase(entry);
    if (instance->mGroup)
        instance->mGroup->RemoveInstance(instance.get());
    return true;
}

bool cGroupLayer::UpdateInstance(uint32 id, const cQ3DVector3& position, float radius)
{
    // The result is ignored on purpose of the insertion below: an unknown ID is simply inserted,
    // and a known one is free again. The moved instance may land in another group or found one.
    RemoveInstance(id);
    return InsertInstance(id, position, radius);
}

void cGroupLayer::Intersect(cGroupLayer* a, cGroupLayer* b, bool takeB)
{
    // Cleared before the sources are checked, so a missing source, or this layer given as one,
    // leaves it empty.
    Clear(false);
    cGroupLayer* source = takeB ? b : a;
    const cGroupLayer* other = takeB ? a : b;
    if (!source || !other || source == this || other == this)
        return;
    for (auto& group : source->mGroups)
        group->mbMatched = false;
    // Counts the source groups not yet copied, so that the search ends as soon as none is left.
    int32 unmatched = source->mGroupCount;
    for (const auto& otherGroup : other->mGroups)
    {
        for (auto& group : source->mGroups)
        {
            if (unmatched <= 0)
                return;
            if (group->mbMatched || !group->Overlaps(*otherGroup))
                continue;
            // The copy keeps the source group's own radius but not its members, and starts with
            // both counts at 1.
            FoundGroup(group->GetCentre(), group->GetRadius());
            group->mbMatched = true;
            --unmatched;
        }
    }
}

void cGroupLayer::GetPositions(const VQMRect<float>& rectangle, std::vector<cQ3DVector3>& out, int32& count,
                               uint32& total, bool clip) const
{
    out.clear();
    count = 0;
    total = 0;
    for (const auto& group : mGroups)
    {
        const cQ3DVector3& centre = group->GetCentre();
        // Centres on the border are inside, and height plays no part.
        if (clip && !(rectangle.x1 <= centre.x && centre.x <= rectangle.x2 && rectangle.z1 <= centre.z &&
                      centre.z <= rectangle.z2))
            continue;
        out.push_back(centre);
        ++count;
        total += group->GetPreviousCount();
    }
    // The centres come out newest last.
    std::reverse(out.begin(), out.end());
}
