/*
 * Answers questions about one group by following the raw parent pointers upwards. The walks stop
 * only at a null parent, so the chain must not loop and each parent must outlive its children.
 */
#include "VQMAutomata/cVQMOccupantGroupTemplate.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

cVQMOccupantGroupTemplate::cVQMOccupantGroupTemplate(uint32 groupID, cVQMOccupantGroupTemplate* parent)
    : mGroupID(groupID), mpParent(parent)
{
}

uint32 cVQMOccupantGroupTemplate::GetGroupHierarchyDepth() const
{
    // Counting starts at the parent, so a child of a root group gets 1 and a grandchild 2.
    uint32 depth = 0;
    for (const cVQMOccupantGroupTemplate* group = mpParent; group; group = group->mpParent)
        ++depth;
    return depth;
}

bool cVQMOccupantGroupTemplate::IsOccupantGroup(uint32 groupID) const
{
    // Starts with the group itself, unlike the depth count, so a group matches its own ID.
    for (const cVQMOccupantGroupTemplate* group = this; group; group = group->mpParent)
        if (group->mGroupID == groupID)
            return true;
    return false;
}

bool cVQMOccupantGroupTemplate::IsOccupantIncluded(cIVQMOccupant* occupant) const
{
    return occupant && occupant->IsOccupantGroup(mGroupID);
}

bool cVQMOccupantGroupTemplate::GetAnimOffset(const cJXString& name, uint32& offset) const
{
    const auto found = mAnimOffsets.find(name.Data());
    if (found == mAnimOffsets.end())
        return false;
    // Written only on a hit; after a miss the caller's offset keeps its earlier value.
    offset = found->second;
    return true;
}
