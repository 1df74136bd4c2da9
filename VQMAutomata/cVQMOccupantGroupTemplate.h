#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "HBFrame/Jaxell/cJXString.h"
#include "VQMAutomata/tKeyEffect.h"

#include <map>
#include <string>
#include <vector>

class cIVQMOccupant;
struct tAutomataPlayerDriveParams;
struct tControllerTemplate;

// A scripted occupant or automata group. Groups form a tree: a group is
// also every group above it. The automata scripts build and keep them.
class cVQMOccupantGroupTemplate
{
public:
    explicit cVQMOccupantGroupTemplate(uint32 groupID, cVQMOccupantGroupTemplate* parent = nullptr);

    uint32 GetGroupID() const { return mGroupID; }
    cVQMOccupantGroupTemplate* GetParent() const { return mpParent; }
    // 0 for a group without a parent.
    uint32 GetGroupHierarchyDepth() const;
    // The automaton class of the group, 0 for none.
    uint32 GetClassID() const { return mClassID; }
    // True for this group or one above it.
    bool IsOccupantGroup(uint32 groupID) const;
    // The group as an occupant filter.
    bool IsOccupantIncluded(cIVQMOccupant* occupant) const;
    // False when the group does not know the animation name.
    bool GetAnimOffset(const cJXString& name, uint32& offset) const;

    uint32 mClassID = 0;
    int32 mMinKph = 0;
    int32 mMaxKph = 0;
    // The building group the automata come from, 0 for none.
    uint32 mSourceBuildingGroup = 0;
    std::vector<const tControllerTemplate*> mControllerTemplates;
    float mControllerProbability = 0.0f;
    // Null when the group cannot be driven.
    const tAutomataPlayerDriveParams* mpPlayerDriveParams = nullptr;
    std::map<std::string, uint32> mAnimOffsets;
    // By player-drive command.
    std::map<uint8, tKeyEffect> mKeyEffects;

private:
    uint32 mGroupID;
    cVQMOccupantGroupTemplate* mpParent;
};
