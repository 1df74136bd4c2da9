#pragma once
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Automaton/tKeyEffect.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class cIVQMOccupant;
struct tAutomataDriveParams;
struct tAutomataPlayerDriveParams;
struct tControllerTemplate;

// A scripted occupant or automata group. An occupant belongs to a group
// when its occupant-group list names the group's ID. Groups form a tree: a
// group is also every group above it. The automata scripts build the groups
// and keep them for the life of the city.
class cVQMOccupantGroupTemplate : public cVQMOccupantFilter
{
public:
    // How the scripts' store finds its groups; the maps do not own them.
    using tNameMap = std::unordered_map<std::string, cVQMOccupantGroupTemplate*>;
    using tIDMap = std::unordered_map<uint32, cVQMOccupantGroupTemplate*>;

    // An interpreter reference the group does not hold.
    static constexpr int16 kNoTableRef = -2;

    explicit cVQMOccupantGroupTemplate(uint32 groupID, cVQMOccupantGroupTemplate* parent = nullptr);
    // Public, unlike other filters': a group may also live in its owner's
    // storage rather than by its reference count.
    ~cVQMOccupantGroupTemplate() override;

    uint32 GetGroupID() const { return mGroupID; }
    cVQMOccupantGroupTemplate* GetParent() const { return mpParent; }
    // Refuses (false, parent unchanged) a parent that is this group or has it
    // above it, so every walk up the tree ends.
    bool SetParent(cVQMOccupantGroupTemplate* parent);
    // The number of groups above, 0 for a group without a parent.
    uint32 GetGroupHierarchyDepth() const;
    // The first class ID set on this group or above, 0 for none.
    uint32 GetClassID() const;
    // True for this group or one above it.
    bool IsOccupantGroup(uint32 groupID) const;
    // The nonzero IDs of this group and those above, its own first; made on
    // the first call that finds it empty.
    cJXVariant& GetGroupIDVariant();
    // The occupant lists this group's own ID, and wins the percentage draw.
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;
    // False when the group does not know the animation name.
    bool GetAnimOffset(const cJXString& name, uint32& offset) const;
    // False, and effect unchanged, when the command has no key effect.
    bool GetKeyEffect(cIVQMAutomaton::ePlayerDriveCommand command, tKeyEffect& effect) const;
    // The group keeps the record the scripts gave it and points at it; null
    // forgets it. Answers the record to fill.
    tAutomataDriveParams* AdoptDriveParams(std::unique_ptr<tAutomataDriveParams> params);
    tAutomataPlayerDriveParams* AdoptPlayerDriveParams(std::unique_ptr<tAutomataPlayerDriveParams> params);
    // Makes the percentage draws repeatable.
    void SeedInclusionDraws(uint32 seed) { mInclusionDraws.Seed(seed); }

    uint32 mClassID = 0;
    // The chance that a listed occupant is included, and that an occupant
    // joining the group gets its controllers.
    float mPercentage = 1.0f;
    std::vector<const tControllerTemplate*> mControllerTemplates;
    std::map<std::string, uint32> mAnimOffsets;
    std::vector<cHBPersistResourceKey> mModels;
    // The script tables of the group and of its parent, held only while the
    // scripts are imported.
    int16 mOwnTableRef = kNoTableRef;
    int16 mParentTableRef = kNoTableRef;
    std::vector<uint32> mTrailerGroupIDs;
    // Resolved to mTrailerGroupIDs once every group is known.
    std::vector<cJXString> mTrailerNames;
    // Kilometres per hour; the automata use the range only when the low end
    // is above 0.
    int32 mMinKph = 0;
    int32 mMaxKph = 0;
    // Null when the group has no flight or sailing model.
    const tAutomataDriveParams* mpDriveParams = nullptr;
    // Null when the group cannot be driven.
    const tAutomataPlayerDriveParams* mpPlayerDriveParams = nullptr;
    uint32 mCSIImage = 0;
    // The building group the automata come from, 0 for none.
    uint32 mSourceBuildingGroup = 0;
    // By the low 8 bits of the player-drive command.
    std::map<uint8, tKeyEffect> mKeyEffects;

private:
    // True as soon as visit answers true for this group or one above it.
    template <class tVisit> bool AnyGroupUp(tVisit&& visit) const;

    uint32 mGroupID;
    cVQMOccupantGroupTemplate* mpParent = nullptr;
    cJXVariant mGroupIDVariant;
    std::unique_ptr<tAutomataDriveParams> mpOwnDriveParams;
    std::unique_ptr<tAutomataPlayerDriveParams> mpOwnPlayerDriveParams;
    cJXRandom mInclusionDraws;
};
