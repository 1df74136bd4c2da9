#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAudio/Ambience/cIVQMAmbienceFilter.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayerTuning.h"

#include <map>
#include <vector>

class cIVQMAmbienceCellFilter;
class cIVQMAmbienceHandleFilter;
class cIVQMAmbienceOccupantFilter;
class cIVQMAudioAmbienceContext;
class cIVQMOccupant;

// An ambience layer's three filter lists: all of the first must hold, none
// of the second, at least one of the third. One instance per filter class
// is shared by every layer, so the filters' one-item caches serve all of
// them when they test the same cell or occupant in turn.
class cVQMAudioAmbienceFilterSet
{
public:
    using tFilterIDLists = std::vector<uint32>[cVQMAudioAmbienceLayerTuning::kFilterLists];

    ~cVQMAudioAmbienceFilterSet() { RemoveAll(); }

    // Unknown classes and filters that fail to start are left out.
    void Create(const tFilterIDLists& classIDs, cIVQMAudioAmbienceContext& context);
    void RemoveAll();

    // Whether the game's state lets the layer play.
    bool HoldsForState() const;
    // Whether a sampled cell or occupant belongs to the layer.
    bool HoldsForCell(int32 x, int32 z) const;
    bool HoldsForOccupant(cIVQMOccupant* occupant) const;

    // Shuts down and drops the shared filters.
    static void ReleaseShared();

private:
    struct tEntry
    {
        cJXAutoRefCount<cIVQMAmbienceFilter> filter;
        // Faces of the same object; the reference above keeps them.
        cIVQMAmbienceHandleFilter* state = nullptr;
        cIVQMAmbienceOccupantFilter* occupant = nullptr;
        cIVQMAmbienceCellFilter* cell = nullptr;
    };
    using tList = std::vector<tEntry>;

    static cIVQMAmbienceFilter* Shared(uint32 classID, cIVQMAudioAmbienceContext& context);
    static tEntry EntryFor(cIVQMAmbienceFilter* filter);
    template <class tTest> bool Holds(const tTest& test) const;

    tList mLists[cVQMAudioAmbienceLayerTuning::kFilterLists];
    static std::map<uint32, cJXAutoRefCount<cIVQMAmbienceFilter>> sShared;
};
