/*
 * Decides whether an ambience applies by asking three lists of filters: all of the first must
 * hold, none of the second, and at least one of the third if it has entries. Create fills the
 * lists from class IDs, drawing the filters from a map shared by all sets. Each entry records
 * which kinds of test its filter supports, and the HoldsFor methods run the same evaluation with a
 * different kind. ReleaseShared empties the shared map and shuts its filters down.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceFilterSet.h"

#include "VQMAudio/Ambience/cIVQMAmbienceCellFilter.h"
#include "VQMAudio/Ambience/cIVQMAmbienceHandleFilter.h"
#include "VQMAudio/Ambience/cIVQMAmbienceOccupantFilter.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceContext.h"

#include <optional>

std::map<uint32, cJXAutoRefCount<cIVQMAmbienceFilter>> cVQMAudioAmbienceFilterSet::sShared;

namespace
{
// The face of the filter under the interface, without a reference.
template <class tFace> tFace* AmbienceFaceOf(cIVQMAmbienceFilter* filter)
{
    // The reference from the query ends with this function, so the returned pointer is good only
    // while something else holds the filter.
    cJXAutoRefCount<tFace> face;
    if (!filter->QueryInterface(tFace::kIID, face.AsPPVoidParam()))
        return nullptr;
    return face;
}
} // namespace

cIVQMAmbienceFilter* cVQMAudioAmbienceFilterSet::Shared(uint32 classID, cIVQMAudioAmbienceContext& context)
{
    if (auto found = sShared.find(classID); found != sShared.end())
        return found->second;
    cJXAutoRefCount<cIVQMAmbienceFilter> filter = context.CreateFilter(classID);
    // A failure is not remembered: the class ID stays out of the map, and the next request tries
    // to create the filter again.
    if (!filter || !filter->Init())
        return nullptr;
    sShared[classID] = filter;
    return filter;
}

cVQMAudioAmbienceFilterSet::tEntry cVQMAudioAmbienceFilterSet::EntryFor(cIVQMAmbienceFilter* filter)
{
    tEntry entry;
    entry.filter = filter;
    // A kind the filter does not support leaves a null pointer, which the HoldsFor methods turn
    // into an abstention.
    entry.state = AmbienceFaceOf<cIVQMAmbienceHandleFilter>(filter);
    entry.occupant = AmbienceFaceOf<cIVQMAmbienceOccupantFilter>(filter);
    entry.cell = AmbienceFaceOf<cIVQMAmbienceCellFilter>(filter);
    return entry;
}

void cVQMAudioAmbienceFilterSet::Create(const tFilterIDLists& classIDs, cIVQMAudioAmbienceContext& context)
{
    RemoveAll();
    for (size_t list = 0; list < std::size(mLists); ++list)
        for (uint32 classID : classIDs[list])
            if (cIVQMAmbienceFilter* filter = Shared(classID, context))
                mLists[list].push_back(EntryFor(filter));
}

void cVQMAudioAmbienceFilterSet::RemoveAll()
{
    for (tList& list : mLists)
        list.clear();
}

void cVQMAudioAmbienceFilterSet::ReleaseShared()
{
    std::map<uint32, cJXAutoRefCount<cIVQMAmbienceFilter>> shared;
    // Emptied before any Shutdown runs, so a lookup made meanwhile cannot find a filter that is
    // being shut down. The map's references go when the local map does.
    shared.swap(sShared);
    for (auto& [classID, filter] : shared)
        filter->Shutdown();
}

// The three lists asked through one kind of test: a test answers nothing for
// a filter of another kind. Without any filter of the kind, nothing holds.
template <class tTest> bool cVQMAudioAmbienceFilterSet::Holds(const tTest& test) const
{
    using tTuning = cVQMAudioAmbienceLayerTuning;
    // Counts the filters that gave an answer, whether true or false; those that abstain add 0.
    int32 tested = 0;
    for (const tEntry& entry : mLists[tTuning::kListAllOf])
    {
        const std::optional<bool> answer = test(entry);
        if (answer && !*answer)
            return false;
        tested += answer.has_value();
    }
    for (const tEntry& entry : mLists[tTuning::kListNoneOf])
    {
        const std::optional<bool> answer = test(entry);
        if (answer && *answer)
            return false;
        tested += answer.has_value();
    }
    bool anyHeld = false;
    for (const tEntry& entry : mLists[tTuning::kListAnyOf])
    {
        const std::optional<bool> answer = test(entry);
        tested += answer.has_value();
        if (answer && *answer)
        {
            anyHeld = true;
            // The remaining filters are not asked; the count is already above 0, which is all that
            // matters below.
            break;
        }
    }
    // With a cell filter in the first list and only a state filter in the third, a cell question
    // gets one answer, yet fails even if the cell filter holds, since the state filter abstains.
    if (tested == 0)
        return false;
    // Any filter in the third list, of whatever kind, asks for one to hold.
    return mLists[tTuning::kListAnyOf].empty() || anyHeld;
}

bool cVQMAudioAmbienceFilterSet::HoldsForState() const
{
    return Holds([](const tEntry& entry) -> std::optional<bool>
                 { return entry.state ? std::optional<bool>(entry.state->IsTrue()) : std::nullopt; });
}

bool cVQMAudioAmbienceFilterSet::HoldsForCell(int32 x, int32 z) const
{
    return Holds([x, z](const tEntry& entry) -> std::optional<bool>
                 { return entry.cell ? std::optional<bool>(entry.cell->IsTrueCell(x, z)) : std::nullopt; });
}

bool cVQMAudioAmbienceFilterSet::HoldsForOccupant(cIVQMOccupant* occupant) const
{
    // Sets sharing a filter benefit from its stored answer when they are asked about the same
    // occupant one after another.
    return Holds(
        [occupant](const tEntry& entry) -> std::optional<bool> {
            return entry.occupant ? std::optional<bool>(entry.occupant->IsTrueOccupant(occupant))
                                  : std::nullopt;
        });
}
