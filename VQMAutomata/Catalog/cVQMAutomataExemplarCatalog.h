#pragma once
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMAutomata/Catalog/tExemplarData.h"

#include <map>
#include <set>
#include <vector>

class cIKZPropertyHolder;
class cIVQMAutomataScriptSystem;

// The automaton exemplars one automata manager may make: an entry for every
// exemplar of the manager's exemplar type, and for every automata group the
// entries that belong to it. Built once as the manager starts, cleared as it
// shuts down; entries are addressed by pointer in between.
class cVQMAutomataExemplarCatalog
{
public:
    using tExemplarData = cIVQMAutomataManager::tExemplarData;
    using tGroupEntries = std::map<uint32, std::vector<uint32>>;

    // The resource type of automaton exemplars.
    static constexpr uint32 kExemplarResourceType = 0x6534284A;
    // What an automaton exemplar says of its automata: the occupant groups
    // they belong to, the automata group they are made as and their model.
    static constexpr uint32 kPropOccupantGroups = 0xAA1DD396;
    static constexpr uint32 kPropAutomataGroup = 0x2C23A3A1;
    static constexpr uint32 kPropModelKey = 0x09C80416;
    // The populate layers an exemplar's automata are spawned for; without
    // it the managers spawn none of them on their own.
    static constexpr uint32 kPropLayerMask = 0xC973C9AA;
    // Walks up group parents stop here, so a cyclic template cannot hang.
    static constexpr int kMaxGroupParentSteps = 32;

    cVQMAutomataExemplarCatalog(uint32 exemplarType, uint32 defaultGroup);
    ~cVQMAutomataExemplarCatalog() = default;
    cVQMAutomataExemplarCatalog(const cVQMAutomataExemplarCatalog&) = delete;
    cVQMAutomataExemplarCatalog& operator=(const cVQMAutomataExemplarCatalog&) = delete;

    // Rebuilds the catalogue from the resource manager's exemplars.
    void ScanExemplars();
    // Catalogues the exemplar of the key when it is of the manager's type.
    void EnumAutomatonExemplar(const cHBPersistResourceKey& key);
    void InitExemplarData(tExemplarData& entry, cIKZResExemplar* exemplar);
    // Empties the catalogue, letting go of every exemplar.
    void Clear();

    bool CanCreateGroup(uint32 group) const;
    // Group 0 is the default group. Cells of -1 or more filter by the
    // tile's masks; a nonzero layer keeps the entries serving it.
    const tExemplarData* ChooseRandomExemplar(uint32 group, uint32 layer, int cellX, int cellZ,
                                              cJXRandomSuper& random) const;
    const tExemplarData* ChooseRandomExemplarByFilter(uint32 group, uint32 layerMask, uint32 mask1,
                                                      uint32 mask2, uint32 mask3,
                                                      cJXRandomSuper& random) const;
    // Crime type 0 takes any.
    const tExemplarData* ChooseExemplarByCrimeType(uint32 group, uint32 crimeType, uint32 layer,
                                                   cJXRandomSuper& random) const;
    const tExemplarData* FindExemplarFromModelKey(const cHBPersistResourceKey& key) const;

    const std::vector<tExemplarData>& GetExemplarData() const { return mEntries; }
    const tGroupEntries& GetExemplarDataMap() const { return mGroupEntries; }
    // The first source building group of each chosen group template; the
    // manager counts its automata per such group.
    const std::set<uint32>& GetSourceBuildingGroups() const { return mSourceBuildingGroups; }

private:
    // The three selection masks of the traffic tile at the cell; every bit
    // where there is no tile.
    static void GetTileSelectionMasks(int cellX, int cellZ, uint32 masks[3]);
    static cIVQMAutomataScriptSystem* ScriptSystem();
    void ReadOccupantGroups(tExemplarData& entry, const cIKZPropertyHolder& holder) const;
    void ChooseAutomataGroup(tExemplarData& entry, const cIKZPropertyHolder& holder);
    static void ReadMasks(tExemplarData& entry, const cIKZPropertyHolder& holder);
    template <class tKeep>
    const tExemplarData* ChooseAmong(uint32 group, cJXRandomSuper& random, tKeep&& keep) const;

    uint32 mExemplarType;
    uint32 mDefaultGroup;
    std::vector<tExemplarData> mEntries;
    tGroupEntries mGroupEntries;
    std::set<uint32> mSourceBuildingGroups;
};
