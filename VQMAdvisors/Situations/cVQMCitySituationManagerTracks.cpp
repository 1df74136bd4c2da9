/*
 * Links triggered situations to vehicles that can start them and shows an indicator over each such
 * vehicle. mSituationTracks is kept sorted and pairs an advice with its automaton and indicator,
 * while mTrackedAutomata holds a reference and a callback for each shown automaton. Triggering,
 * untriggering, insertion and removal events assign or free vehicles, with TrackAutomaton keeping
 * indicator, callback and reference in step. A track may wait without a vehicle until one appears
 * or a place under the GetMaxCSI limit comes free.
 */
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Catalog/cVQMAutomataTuningParams.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"

namespace
{
// The first picture of the automaton's group or of a group above it.
uint32 SituationImageOf(cIVQMAutomaton* automaton)
{
    // The automaton's own group wins over its parents. A result of 0 means no picture up the whole
    // chain, and TrackAutomaton then shows nothing.
    for (const cVQMOccupantGroupTemplate* group = automaton->GetAutomataGroup(); group;
         group = group->GetParent())
        if (group->mCSIImage != 0)
            return group->mCSIImage;
    return 0;
}
} // namespace

cIVQMDispatchVehicleView* cVQMCitySituationManager::vehicle_view() const
{
    return mpVehicleView;
}

tSituationTrack* cVQMCitySituationManager::find_track(cIVQMCitySituationAdvice* advice)
{
    for (tSituationTrack& track : mSituationTracks)
        if (track.advice == advice)
            return &track;
    return nullptr;
}

bool cVQMCitySituationManager::is_tracked(cIVQMAutomaton* automaton) const
{
    return mTrackedAutomata.count(automaton) != 0;
}

// Counterpart of GetInstancesOfGroup: a set filled there must come through here to give up its
// references, and it ends up empty.
void cVQMCitySituationManager::release_set(tTrackedSet& set)
{
    if (!mAutomataManagers.empty())
        mAutomataManagers.front()->ReleaseAutomatonSet(set);
    // Without a manager to hand them back to, the set lets go itself.
    for (cIVQMAutomaton* automaton : set)
        automaton->Release();
    set.clear();
}

// Can be called again for the same advice: the existing track is reused, and one that has a
// vehicle is left alone.
void cVQMCitySituationManager::HandleSituationTriggered(cIVQMCitySituationAdvice* advice)
{
    if (!advice)
        return;
    tSituationTrack* track = find_track(advice);
    if (!track)
    {
        mSituationTracks.emplace_front(advice);
        mSituationTracks.sort();
        // Looked up again because sorting may have moved the new track away from the front.
        track = find_track(advice);
    }
    if (track->automaton)
        return;
    cJXAutoRefCount<cIVQMAutomaton> candidate(FindAutomatonForSituation(advice));
    // The search returns a counted pointer and the holder has added its own reference, so the
    // first one is given back.
    if (candidate)
        candidate->Release();
    // The track stays in the list without a vehicle, so that a later insertion or a freed place
    // can still serve it.
    if (!candidate || GetTrackedAutomataCount() >= GetMaxCSI())
        return;
    TrackAutomaton(candidate, track->indicator, true);
    track->automaton = candidate;
}

// Drops the track of the advice, then offers the freed place to waiting tracks in their sorted
// order.
void cVQMCitySituationManager::HandleSituationUntriggered(cIVQMCitySituationAdvice* advice)
{
    if (!advice)
        return;
    for (auto track = mSituationTracks.begin(); track != mSituationTracks.end(); ++track)
        if (track->advice == advice)
        {
            if (track->automaton)
                TrackAutomaton(track->automaton, track->indicator, false);
            mSituationTracks.erase(track);
            // Erasing invalidates the iterator, so the loop must not advance it.
            break;
        }
    uint32 tracked = GetTrackedAutomataCount();
    const uint32 limit = GetMaxCSI();
    for (tSituationTrack& track : mSituationTracks)
    {
        // With a limit of 3 and one of three vehicles just released, the count is 2: one waiting
        // track gets a vehicle, then the loop stops.
        if (tracked >= limit)
            break;
        if (track.advice == advice || track.automaton)
            continue;
        cJXAutoRefCount<cIVQMAutomaton> found(FindAutomatonForSituation(track.advice));
        if (!found)
            continue;
        found->Release();
        TrackAutomaton(found, track.indicator, true);
        track.automaton = found;
        ++tracked;
    }
}

// Returns the first drivable automaton that no situation has yet, with a reference the caller must
// release.
cIVQMAutomaton* cVQMCitySituationManager::FindAutomatonForSituation(cIVQMCitySituationAdvice* advice)
{
    tTrackedSet instances;
    GetInstancesOfGroup(advice->GetAutomataGroups(), instances);
    cIVQMAutomaton* found = nullptr;
    for (cIVQMAutomaton* automaton : instances)
        if (CanPlayerDrive(automaton) && !is_tracked(automaton))
        {
            found = automaton;
            // Taken before the set is released, since the set's reference could be the last one.
            found->AddRef();
            break;
        }
    release_set(instances);
    return found;
}

// Adds to the set without emptying it, so the result is also true for entries that were there
// before the call.
bool cVQMCitySituationManager::GetInstancesOfGroup(const std::vector<uint32>& groups, tTrackedSet& set)
{
    for (uint32 group : groups)
        for (cIVQMAutomataManager* manager : mAutomataManagers)
            if (manager->CanCreateGroup(group))
                manager->GetInstancesOfGroup(group, set);
    return !set.empty();
}

// Requires a self-controlled automaton that is not being removed, wrecked or disabled, and that is
// neither colliding nor chasing. Null counts as not drivable.
bool cVQMCitySituationManager::CanPlayerDrive(cIVQMAutomaton* automaton) const
{
    if (!automaton || !automaton->CheckAutomataFlag(kAutomatonSelfControlled))
        return false;
    if (automaton->CheckAutomataFlag(kAutomatonRemoving) || automaton->CheckAutomataFlag(kAutomatonWrecked) ||
        automaton->CheckAutomataFlag(kAutomatonDisabled))
        return false;
    const uint32 behavior = automaton->GetBehavior();
    return behavior != kBehaviorCollide && behavior != kBehaviorChase;
}

// Switches indicator, callback and reference on or off together. The indicator is the caller's and
// is written here; 0 means none is shown.
void cVQMCitySituationManager::TrackAutomaton(cIVQMAutomaton* automaton, uint32& indicator, bool on)
{
    cIVQMDispatchVehicleView* view = vehicle_view();
    if (!view || !automaton)
        return;
    if (on)
    {
        const uint32 image = SituationImageOf(automaton);
        if (image == 0)
            return;
        indicator = view->TrackOccupant(automaton->AsOccupant(),
                                        cIVQMDispatchVehicleView::kTrackerSituationVehicle, image, nullptr);
        // Callback and reference are added on first entry alone, so they balance the single
        // removal below even if tracking is switched on twice.
        if (mTrackedAutomata.insert(automaton).second)
        {
            automaton->AddCallback(this);
            automaton->AddRef();
        }
        return;
    }
    if (indicator == 0)
        return;
    view->UntrackOccupant(indicator, false);
    indicator = 0;
    if (mTrackedAutomata.erase(automaton) != 0)
    {
        // The callback goes first, because the release may destroy the automaton.
        automaton->RemoveCallback(this);
        automaton->Release();
    }
}

void cVQMCitySituationManager::ClearTrackedAutomata()
{
    tTrackedSet tracked;
    // Emptying the member first means an event arriving during the loop finds the automaton no
    // longer tracked.
    tracked.swap(mTrackedAutomata);
    // The automata hold their callback targets counted: a manager left
    // among them would live on and keep hearing their events.
    for (cIVQMAutomaton* automaton : tracked)
    {
        automaton->RemoveCallback(this);
        automaton->Release();
    }
}

// Removes the indicators and tracks but leaves mTrackedAutomata alone; its callbacks and
// references are given up by ClearTrackedAutomata.
void cVQMCitySituationManager::ClearSituationTrackList()
{
    cIVQMDispatchVehicleView* view = vehicle_view();
    for (tSituationTrack& track : mSituationTracks)
    {
        track.advice = nullptr;
        if (view && track.indicator != 0)
            view->UntrackOccupant(track.indicator, false);
        track.automaton = nullptr;
        track.indicator = 0;
    }
    mSituationTracks.clear();
}

uint32 cVQMCitySituationManager::GetTrackedAutomataCount()
{
    return uint32(mTrackedAutomata.size());
}

// The limit lives in the shared tuning parameters, not in this object. Lowering it here does not
// untrack vehicles that already have an indicator.
void cVQMCitySituationManager::SetMaxCSI(uint8 count)
{
    cVQMAutomataManager::sTuningParams.mMaxCitySituationIndicators = count;
    if (cIVQMDispatchVehicleView* view = vehicle_view())
        view->SetIndicatorMax(cIVQMDispatchVehicleView::kTrackerSituationVehicle, count);
}

uint8 cVQMCitySituationManager::GetMaxCSI()
{
    return cVQMAutomataManager::sTuningParams.mMaxCitySituationIndicators;
}

bool cVQMCitySituationManager::HandleTuningParametersChanged()
{
    // Writing the value back over itself looks idle, but it passes a changed limit on to the view.
    SetMaxCSI(GetMaxCSI());
    return true;
}

void cVQMCitySituationManager::SetCSIVisible(bool visible)
{
    mbCSIVisible = visible;
    if (cIVQMDispatchVehicleView* view = vehicle_view())
        view->ShowAllIndicators(cIVQMDispatchVehicleView::kTrackerSituationVehicle, visible);
}

bool cVQMCitySituationManager::GetCSIVisible()
{
    return mbCSIVisible;
}

// Offers a new vehicle to the first track in sorted order that has none and finds it relevant. A
// track met earlier that already has this vehicle keeps it.
void cVQMCitySituationManager::HandleInsertAutomaton(cIVQMAutomaton* automaton)
{
    if (!CanPlayerDrive(automaton))
        return;
    const bool alreadyTracked = is_tracked(automaton);
    const uint32 limit = GetMaxCSI();
    uint32 holding = 0;
    auto chosen = mSituationTracks.end();
    for (auto track = mSituationTracks.begin(); track != mSituationTracks.end(); ++track)
    {
        if (track->automaton == automaton)
            return;
        if (track->automaton)
        {
            // Tracks ahead that already fill the limit leave no place: with a limit of 2 and the
            // first two tracks served, a third waiting track is not considered.
            if (++holding >= limit)
                return;
            continue;
        }
        if (track->advice && track->advice->IsAutomatonRelevant(automaton))
        {
            chosen = track;
            break;
        }
    }
    if (chosen == mSituationTracks.end())
        return;
    if (!alreadyTracked)
    {
        TrackAutomaton(automaton, chosen->indicator, true);
        chosen->automaton = automaton;
        return;
    }
    for (auto later = std::next(chosen); later != mSituationTracks.end(); ++later)
        if (later->automaton == automaton && *later < *chosen)
        {
            chosen->automaton = automaton;
            chosen->indicator = later->indicator;
            later->automaton = nullptr;
            later->indicator = 0;
            return;
        }
}

// Frees the track of a vehicle that goes away and looks for a replacement at once.
void cVQMCitySituationManager::HandleRemoveAutomaton(cIVQMAutomaton* automaton)
{
    if (!automaton || !is_tracked(automaton))
        return;
    for (tSituationTrack& track : mSituationTracks)
        if (track.automaton == automaton)
        {
            // The track may go while its situation looks for another vehicle.
            cJXAutoRefCount<cIVQMCitySituationAdvice> advice = track.advice;
            // Untracking comes first so that the count drops below the limit again before the new
            // search checks it.
            TrackAutomaton(automaton, track.indicator, false);
            // HandleSituationTriggered returns early for a track that has an automaton, so the
            // field must be empty before the call.
            track.automaton = nullptr;
            HandleSituationTriggered(advice);
            return;
        }
}
