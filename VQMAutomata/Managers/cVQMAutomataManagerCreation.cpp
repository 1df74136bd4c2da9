/*
 * Creates automata, keeps them in the manager's list and decides how many may stay and which are
 * shown. CreateAutomaton has CreateAutomatonInternal check the limits, pick a catalogue entry and
 * build the object, then hands it to AddAutomaton, which lists it and files it with the occupant
 * manager and renderer. Removal either asks the automaton to leave by itself or undoes those steps
 * at once. The list owns one reference per automaton, and mAutomataCount and mTickNext must be
 * kept in step with it.
 */
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cIVQMAutomataDebugView.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr float kSoftMaximumFactor = 1.25f;

cIVQMCitySituationManager* CitySituations()
{
    return WL::City() ? WL::City()->GetCitySituationManager() : nullptr;
}

// A new object of the class through the class registry, with one reference.
cVQMAutomaton* CreateAutomatonOfClass(uint32 classID)
{
    cIHBCOM* registry = ZADID();
    cIVQMAutomaton* created = nullptr;
    if (!registry ||
        !registry->GetClassObject(classID, cIVQMAutomaton::kIID, reinterpret_cast<void**>(&created)) ||
        !created)
        return nullptr;
    // The cast pointer carries the one reference from the registry on to the caller. An object
    // that is no cVQMAutomaton is released, as nobody else would do it.
    if (auto* automaton = dynamic_cast<cVQMAutomaton*>(created))
        return automaton;
    created->Release();
    return nullptr;
}

// An automaton made without a catalogue entry belongs to its template's
// group and every group above it.
void AddTemplateGroups(cVQMAutomaton& automaton, cVQMOccupantGroupTemplate& groupTemplate)
{
    const cJXVariant& groups = groupTemplate.GetGroupIDVariant();
    // The pointer may be null, which ends the loop below before the first group.
    const uint32* ids = groups.RefUint32();
    for (uint32 i = 0; ids && i < groups.GetCount(); ++i)
        automaton.AddOccupantGroup(ids[i]);
}
} // namespace

cVQMAutomaton* cVQMAutomataManager::AsAutomatonBase(cIVQMAutomaton* automaton)
{
    return dynamic_cast<cVQMAutomaton*>(automaton);
}

cVQMOccupantGroupTemplate* cVQMAutomataManager::GroupTemplateOf(uint32 group) const
{
    // The manager's own script system comes first, then the city's. An unknown group falls back to
    // the default group, and the result can still be null, so callers have to test it.
    cIVQMAutomataScriptSystem* scripts = mpScriptSystem;
    if (!scripts && WL::City())
        scripts = WL::City()->GetAutomataScriptSystem();
    if (!scripts)
        return nullptr;
    if (cVQMOccupantGroupTemplate* found = scripts->GetAutomataGroup(group))
        return found;
    return scripts->GetAutomataGroup(mDefaultAutomataGroup);
}

uint8 cVQMAutomataManager::EffectivePriority(uint32 group, uint8 priority) const
{
    // Always-kept automata pass unchanged. Others are raised to situation priority, whatever they
    // asked for, while their group has a situation available and fewer automata are tracked than
    // GetMaxCSI allows.
    if (priority == kPriorityAlways)
        return priority;
    cIVQMCitySituationManager* situations = CitySituations();
    if (situations && situations->IsSituationAvailable(group) &&
        situations->GetTrackedAutomataCount() < situations->GetMaxCSI())
        return kPrioritySituation;
    return priority;
}

cVQMAutomaton* cVQMAutomataManager::CreateAutomatonInternal(uint32 group, uint32 flags,
                                                            const cHBPersistResourceKey& key,
                                                            const tExemplarData* entry, uint8 priority)
{
    // This comes before the checks because a raised priority can pass them: priority 0 is refused
    // while the manager is inactive, but not once raised.
    priority = EffectivePriority(group, priority);
    if (priority == 0 && !mbActive)
        return nullptr;
    // AdjustCountForAutomaton is tried first, so it may send an automaton away even when the
    // priority or the flag would have let the new one through.
    if (mAutomataCount > uint32(std::max(mMaxCount, 0)) && !AdjustCountForAutomaton(priority) &&
        priority != kPriorityAlways && !(flags & kCreateBeyondSoftMaximum))
        return nullptr;

    if (!entry)
        entry = key.instance != 0 ? FindExemplarFromModelKey(key) : ChooseRandomExemplar(group, 0, -1, -1);
    // The entry's group replaces the requested one, so the template and the class ID below follow
    // the entry actually chosen.
    if (entry)
        group = entry->automataGroup;
    cVQMOccupantGroupTemplate* groupTemplate = GroupTemplateOf(group);
    const uint32 classID =
        groupTemplate && groupTemplate->GetClassID() != 0 ? groupTemplate->GetClassID() : mDefaultClassID;
    cVQMAutomaton* automaton = CreateAutomatonOfClass(classID);
    if (!automaton)
        return nullptr;

    automaton->SetPriority(priority);
    automaton->SetAutomataFlag(flags, true);
    // A model key from the caller wins over the entry's model. With neither, no model instance is
    // added.
    if (key.instance != 0)
        automaton->AddModelInstance(key);
    else if (entry)
        automaton->AddModelInstance(entry->modelKey);
    if (entry)
    {
        automaton->SetDefaultExemplar(entry->exemplar);
        // The loop is bounded by the array size as well as the stored count, so a larger count
        // does not read past the array.
        for (uint8 i = 0; i < std::min<uint32>(entry->occupantGroupCount, tExemplarData::kMaxOccupantGroups);
             ++i)
            automaton->AddOccupantGroup(entry->occupantGroups[i]);
        if (entry->noLighting)
            automaton->SetAutomataFlag(cVQMAutomaton::kFlagNoLighting, true);
    }
    else if (groupTemplate)
        AddTemplateGroups(*automaton, *groupTemplate);
    automaton->SetAutomataGroup(groupTemplate);
    // The first call makes it fully transparent at once, and the second starts the fade in from
    // there.
    automaton->SetOpacity(0.0f, 0.0f);
    automaton->SetOpacity(1.0f, sTuningParams.GetFadeDuration());
    return automaton;
}

cIVQMAutomaton* cVQMAutomataManager::CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                                     const cHBPersistResourceKey& key,
                                                     cIHBMessageTarget2* target, uint8 priority,
                                                     const cQ3DVector3* direction)
{
    cVQMAutomaton* created = CreateAutomatonInternal(group, flags, key, nullptr, priority);
    if (!created)
        return nullptr;
    // Callback, position and direction are set before AddAutomaton, which runs Init and files the
    // automaton, so both see the final values.
    if (target)
        created->AddCallback(target);
    created->SetPosition(&position.x);
    if (direction)
        created->SetOrientation(&direction->x);
    AddAutomaton(created);
    // The list holds it from here.
    created->Release();
    // The returned pointer carries no reference; a caller that keeps it has to add its own.
    return created;
}

bool cVQMAutomataManager::AddAutomaton(cIVQMAutomaton* automaton)
{
    if (!automaton)
        return false;
    // The list takes its own reference, which RemoveAutomaton or ReleaseAutomataList gives back;
    // the caller's reference is untouched.
    automaton->AddRef();
    automaton->Init();
    mAutomata.push_back(automaton);
    ++mAutomataCount;
    JoinTrackedSets(automaton);
    if (cVQMAutomaton* base = AsAutomatonBase(automaton))
        AddAutomatonInternal(base);
    automaton->SetVisible(ShouldShow(automaton, CurrentViewFilter()));
    return true;
}

bool cVQMAutomataManager::AddAutomatonInternal(cVQMAutomaton* automaton)
{
    // An automaton that is invisible or already filed is left alone, so it is not filed twice.
    if (!automaton->IsFlagSet(cIVQMOccupant::kFlagVisible) || automaton->IsFlagSet(cIVQMOccupant::kFlagFiled))
        return false;
    if (!automaton->PlaceInOccupantManager(true))
        return false;
    if (!automaton->IsFlagSet(cIVQMOccupant::kFlagShown))
        automaton->PlaceInRenderer(true);
    return true;
}

bool cVQMAutomataManager::RemoveAutomatonInternal(cVQMAutomaton* automaton)
{
    // Undoes AddAutomatonInternal in reverse, renderer first. Each flag is tested by itself, so a
    // half-placed automaton is handled too.
    if (automaton->IsFlagSet(cIVQMOccupant::kFlagShown))
        automaton->PlaceInRenderer(false);
    if (automaton->IsFlagSet(cIVQMOccupant::kFlagFiled))
        automaton->PlaceInOccupantManager(false);
    return true;
}

bool cVQMAutomataManager::RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately)
{
    if (!automaton)
        return false;
    cVQMAutomaton* base = AsAutomatonBase(automaton);
    // The gentle way only asks the automaton to leave; it is not taken off the list here.
    if (!immediately)
        return automaton->Remove(false);
    if (base)
    {
        // Listeners are told first, while the automaton is still listed, initialised and
        // referenced.
        base->SendCallbackMessage(cIVQMAutomaton::kEventRemovedAtOnce, 0);
        base->SetMarkedForRemove(true);
        // The debug tool lets go of it.
        if (spDebugView)
            spDebugView->AutomatonRemoved(base);
    }
    LeaveTrackedSets(automaton);
    const auto listed = std::find(mAutomata.begin(), mAutomata.end(), automaton);
    if (listed == mAutomata.end())
        return false;
    // Erasing invalidates an iterator to that element, so the stored tick position steps on to the
    // next one beforehand.
    if (listed == mTickNext)
        ++mTickNext;
    mAutomata.erase(listed);
    --mAutomataCount;
    StopFollowing(automaton);
    if (base)
        RemoveAutomatonInternal(base);
    // The list's reference goes last, after Shutdown, because the object may be destroyed by it.
    automaton->Shutdown();
    automaton->Release();
    return true;
}

void cVQMAutomataManager::ReleaseAutomataList()
{
    for (auto& [group, set] : mTrackedGroups)
        ReleaseAutomatonSet(set);
    mTrackedGroups.clear();
    // The list is emptied before any automaton is shut down, so a removal that comes back into the
    // manager finds nothing to erase and the loop's own list stays unchanged. mTickNext must be
    // reset as it referred to the old elements.
    std::list<cIVQMAutomaton*> automata = std::exchange(mAutomata, {});
    mTickNext = mAutomata.end();
    mAutomataCount = 0;
    for (cIVQMAutomaton* automaton : automata)
    {
        if (cVQMAutomaton* base = AsAutomatonBase(automaton))
            RemoveAutomatonInternal(base);
        StopFollowing(automaton);
        automaton->Shutdown();
        automaton->Release();
    }
}

void cVQMAutomataManager::DestroyAutomata()
{
    ReleaseAutomataList();
}

bool cVQMAutomataManager::SetMaxCount(int32 count)
{
    count = std::clamp(count, 0, kMaxCountLimit);
    if (count == mMaxCount)
        return true;
    if (uint32(count) < mAutomataCount)
        ShrinkToMaxCount(count);
    mMaxCount = count;
    // The fraction is cut off: a maximum of 200 gives 250, and 50 gives 62.
    mSoftMaxCount = int32(float(count) * kSoftMaximumFactor);
    return true;
}

// Automata already leaving count as gone; the others fade out from the
// front, sparing collision-class and always-kept automata.
void cVQMAutomataManager::ShrinkToMaxCount(int32 count)
{
    // With 120 automata and a count of 100 the surplus is 20; if 5 met on the way are already
    // leaving, 15 others are asked to go. Fewer go when the rest are spared. The loop needs
    // Remove(false) to leave the list itself unchanged.
    int64 surplus = int64(mAutomataCount) - count;
    for (cIVQMAutomaton* automaton : mAutomata)
    {
        if (surplus <= 0)
            return;
        if (automaton->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove))
            --surplus;
        else if (!automaton->CheckAutomataFlag(cVQMAutomaton::kFlagCollisionClass) &&
                 automaton->GetPriority() != kPriorityAlways)
        {
            RemoveAutomaton(automaton, false);
            --surplus;
        }
    }
}

bool cVQMAutomataManager::AdjustCountForAutomaton(uint8 priority)
{
    // With a maximum of 100 the soft maximum is 125: at 110 a newcomer can still push someone out,
    // at 125 it cannot. Priority 0 never displaces anyone.
    if (priority == 0 || int64(mAutomataCount) >= mSoftMaxCount)
        return false;
    // The first automaton of lower priority is taken, not the lowest. True means one was asked to
    // leave, not that the count has already dropped.
    for (cIVQMAutomaton* automaton : mAutomata)
        if (automaton && automaton->GetPriority() < priority)
            return automaton->Remove(false), true;
    return false;
}

cJXAutoRefCount<cIVQMOccupantFilter> cVQMAutomataManager::CurrentViewFilter()
{
    cVQMViewFilterInformation info;
    // A null result means that no filter applies, which ShouldShow takes as showing everything
    // while the manager is active.
    if (cIVQMView3DWin* view = WL::spView3D; view && view->GetCurrentViewFilterInfo(info))
        return info.mpFilter;
    return nullptr;
}

bool cVQMAutomataManager::ShouldShow(cIVQMAutomaton* automaton, cIVQMOccupantFilter* filter) const
{
    if (!mbActive)
        return false;
    cIVQMOccupant* occupant = automaton->AsOccupant();
    // An automaton without an occupant cannot be matched against a filter, so it counts as
    // included.
    return !filter || !occupant || filter->IsOccupantIncluded(occupant);
}

void cVQMAutomataManager::ApplyVisibility(cIVQMOccupantFilter* filter)
{
    for (cIVQMAutomaton* automaton : mAutomata)
        automaton->SetVisible(ShouldShow(automaton, filter));
}
