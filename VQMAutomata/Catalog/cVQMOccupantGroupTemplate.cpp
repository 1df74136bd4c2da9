/*
 * Answers questions about a tree of occupant groups by walking from one group up its parent links.
 * Depth, inherited class ID, membership and the ID list all go through AnyGroupUp and differ only
 * in the visitor they pass. SetParent uses the same walk to refuse a loop. Including an occupant
 * looks at this group's own ID alone, then may take a random draw.
 */
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"

#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

namespace
{
// Walks are bounded even for a tree built by hand with a loop in it.
constexpr uint32 kMaxGroupChain = 32;
} // namespace

cVQMOccupantGroupTemplate::cVQMOccupantGroupTemplate(uint32 groupID, cVQMOccupantGroupTemplate* parent)
    : mGroupID(groupID), mpParent(parent)
{
}

// Defined here because the header only declares the two parameter records, and unique_ptr needs
// their full types to delete them.
cVQMOccupantGroupTemplate::~cVQMOccupantGroupTemplate() = default;

tAutomataDriveParams*
cVQMOccupantGroupTemplate::AdoptDriveParams(std::unique_ptr<tAutomataDriveParams> params)
{
    // A record adopted earlier is deleted here, so pointers to it must not be kept across this
    // call.
    mpOwnDriveParams = std::move(params);
    mpDriveParams = mpOwnDriveParams.get();
    return mpOwnDriveParams.get();
}

tAutomataPlayerDriveParams*
cVQMOccupantGroupTemplate::AdoptPlayerDriveParams(std::unique_ptr<tAutomataPlayerDriveParams> params)
{
    mpOwnPlayerDriveParams = std::move(params);
    mpPlayerDriveParams = mpOwnPlayerDriveParams.get();
    return mpOwnPlayerDriveParams.get();
}

template <class tVisit> bool cVQMOccupantGroupTemplate::AnyGroupUp(tVisit&& visit) const
{
    uint32 steps = 0;
    // The group itself is step 0, so at most 33 groups are visited: this one and 32 above it.
    for (const cVQMOccupantGroupTemplate* group = this; group && steps <= kMaxGroupChain;
         group = group->mpParent, ++steps)
        if (visit(*group))
            return true;
    return false;
}

bool cVQMOccupantGroupTemplate::SetParent(cVQMOccupantGroupTemplate* parent)
{
    if (parent &&
        parent->AnyGroupUp([this](const cVQMOccupantGroupTemplate& group) { return &group == this; }))
        return false;
    mpParent = parent;
    // This group's list came from the old chain; once emptied, it is built again by the next
    // GetGroupIDVariant.
    mGroupIDVariant.Destroy();
    return true;
}

uint32 cVQMOccupantGroupTemplate::GetGroupHierarchyDepth() const
{
    uint32 groups = 0;
    AnyGroupUp(
        [&groups](const cVQMOccupantGroupTemplate&)
        {
            ++groups;
            return false;
        });
    // The walk counts this group too, so the subtraction cannot wrap: with a parent and a
    // grandparent it counts 3 and answers 2.
    return groups - 1;
}

uint32 cVQMOccupantGroupTemplate::GetClassID() const
{
    uint32 classID = 0;
    AnyGroupUp(
        [&classID](const cVQMOccupantGroupTemplate& group)
        {
            classID = group.mClassID;
            return classID != 0;
        });
    return classID;
}

bool cVQMOccupantGroupTemplate::IsOccupantGroup(uint32 groupID) const
{
    return AnyGroupUp([groupID](const cVQMOccupantGroupTemplate& group)
                      { return group.mGroupID == groupID; });
}

cJXVariant& cVQMOccupantGroupTemplate::GetGroupIDVariant()
{
    if (mGroupIDVariant.GetCount() != 0)
        return mGroupIDVariant;
    std::vector<uint32> ids;
    AnyGroupUp(
        [&ids](const cVQMOccupantGroupTemplate& group)
        {
            if (group.mGroupID != 0)
                ids.push_back(group.mGroupID);
            return false;
        });
    if (!ids.empty())
        mGroupIDVariant.RefUint32(ids.data(), uint32(ids.size()));
    return mGroupIDVariant;
}

bool cVQMOccupantGroupTemplate::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || mGroupID == 0 || !occupant->IsOccupantGroup(mGroupID))
        return false;
    // A percentage of 1 or more uses up no draw; 0.25 includes the occupant when the draw is at
    // most 0.25, decided afresh on each call.
    return mPercentage >= 1.0f || double(mPercentage) >= mInclusionDraws.RandomDoubleUniform();
}

bool cVQMOccupantGroupTemplate::GetAnimOffset(const cJXString& name, uint32& offset) const
{
    const auto found = mAnimOffsets.find(std::string(name.Data(), name.Strlen()));
    if (found == mAnimOffsets.end())
        return false;
    offset = found->second;
    return true;
}

bool cVQMOccupantGroupTemplate::GetKeyEffect(cIVQMAutomaton::ePlayerDriveCommand command,
                                             tKeyEffect& effect) const
{
    const auto found = mKeyEffects.find(uint8(command));
    if (found == mKeyEffects.end())
        return false;
    effect = found->second;
    return true;
}
