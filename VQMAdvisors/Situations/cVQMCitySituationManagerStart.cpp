/*
 * Starts missions and joyrides, from a GUID, an occupant or an automata group. Each way looks for
 * an automaton the player can drive and, except when an occupant is given, creates one near its
 * source building if none is found. With offer set the situation is only proposed; otherwise
 * ActivateSituation follows at once. Sets filled by GetInstancesOfGroup must go back through
 * release_set.
 */
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAdvisors/Advice/cIVQMAdvice.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/System/cIVQMAdvisor.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// How far from the source building a new automaton may be placed.
constexpr float kCreationRadius = 64.0f;

// The situation of the advisor's current advice with the GUID; null for
// none.
cJXAutoRefCount<cIVQMCitySituationAdvice> SituationByGuid(uint32 guid)
{
    cJXAutoRefCount<cIVQMCitySituationAdvice> situation;
    cIVQMAdvisor* advisor = cVQMCitySituationManager::situations_advisor();
    cIVQMAdvice* advice = advisor ? advisor->GetAdviceByGUID(int32(guid)) : nullptr;
    // Advice of another kind may carry the GUID; it counts as not found.
    if (advice && !advice->QueryInterface(cIVQMCitySituationAdvice::kIID, situation.AsPPVoidParam()))
        situation = nullptr;
    return situation;
}

cJXAutoRefCount<cIVQMAutomaton> AutomatonOf(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    if (occupant && !occupant->QueryInterface(cIVQMAutomaton::kIID, automaton.AsPPVoidParam()))
        automaton = nullptr;
    return automaton;
}

// The first building group the group or one above it names; 0 for none.
uint32 SourceBuildingGroup(uint32 group)
{
    cIVQMCity* city = WL::spCity;
    cIVQMAutomataScriptSystem* scripts = city ? city->GetAutomataScriptSystem() : nullptr;
    // Goes up the parents until one names a building: if the group names none but its parent names
    // 7, the result is 7. Without a city or script system the loop does not run.
    for (cVQMOccupantGroupTemplate* found = scripts ? scripts->GetAutomataGroup(group) : nullptr; found;
         found = found->GetParent())
        if (found->mSourceBuildingGroup != 0)
            return found->mSourceBuildingGroup;
    return 0;
}
} // namespace

// A group of 0 means all groups of the situation; any other value limits the search to that one.
// Existing automata are tried first, and one is created only if none of them could start the
// mission.
bool cVQMCitySituationManager::InitiateSituationByGuid(uint32 guid, bool offer, uint32 group)
{
    cJXAutoRefCount<cIVQMCitySituationAdvice> advice = SituationByGuid(guid);
    if (!advice)
        return false;
    const std::vector<uint32> groups = group != 0 ? std::vector<uint32>{group} : advice->GetAutomataGroups();
    if (start_with_existing(advice, groups, offer))
        return true;
    cIVQMAutomaton* created = CreateAutomatonForPlayerDrive(groups);
    if (!created)
    {
        // With no automaton to be had, the situation is still initiated as an offer without one,
        // yet the caller gets false.
        InitiateSituation(advice, nullptr, true);
        return false;
    }
    const bool started = offer ? InitiateSituationForOccupant(created->AsOccupant(), advice)
                               : InitiateSituation(advice, created, false);
    if (!started)
    {
        // An automaton created for a mission that did not start is taken away again.
        created->Remove(false);
        return false;
    }
    // An offer is not activated here.
    if (!offer)
        ActivateSituation();
    return true;
}

// Tries the drivable instances one after another until one starts the mission, so a refusal by the
// first does not end the search.
bool cVQMCitySituationManager::start_with_existing(cIVQMCitySituationAdvice* advice,
                                                   const std::vector<uint32>& groups, bool offer)
{
    tTrackedSet set;
    GetInstancesOfGroup(groups, set);
    bool started = false;
    for (cIVQMAutomaton* automaton : set)
    {
        if (!CanPlayerDrive(automaton))
            continue;
        if (offer)
            started = InitiateSituationForOccupant(automaton->AsOccupant(), advice);
        else if ((started = InitiateSituation(advice, automaton, false)))
            ActivateSituation();
        if (started)
            break;
    }
    release_set(set);
    return started;
}

// Always makes an offer. Given an advice it uses that; with null it searches the tracked
// situations for one that fits the automaton.
bool cVQMCitySituationManager::InitiateSituationForOccupant(cIVQMOccupant* occupant,
                                                            cIVQMCitySituationAdvice* advice)
{
    cJXAutoRefCount<cIVQMAutomaton> automaton = AutomatonOf(occupant);
    if (!automaton)
        return false;
    if (advice)
        return InitiateSituation(advice, automaton, true);
    // Runs from the back, so the track added last wins when several fit.
    for (auto track = mSituationTracks.rbegin(); track != mSituationTracks.rend(); ++track)
    {
        if (!track->advice)
            continue;
        if (track->automaton == automaton || track->advice->IsAutomatonRelevant(automaton))
        {
            // A reference of its own keeps the advice alive even if initiating it changes the
            // tracks.
            cJXAutoRefCount<cIVQMCitySituationAdvice> chosen(track->advice);
            return InitiateSituation(chosen, automaton, true);
        }
    }
    return false;
}

// A tracked situation that fits the group has priority, and its result is final: if it fails to
// start, no joyride takes its place. The joyride comes only when no track fits and the caller
// allows it.
bool cVQMCitySituationManager::InitiateSituationByAutomataGroup(uint32 group, bool offer, bool joyride)
{
    const cIVQMCitySituationAdvice::tGroups groups{group};
    for (auto track = mSituationTracks.rbegin(); track != mSituationTracks.rend(); ++track)
        if (track->advice && track->advice->IsGroupRelevant(groups))
            return InitiateSituationByGuid(uint32(track->advice->AsAdvice()->GetGUID()), offer, group);
    if (!joyride)
        return false;
    // A vehicle already in the city is preferred to a new one.
    cJXAutoRefCount<cIVQMAutomaton> vehicle = first_drivable(groups);
    if (!vehicle)
        vehicle = CreateAutomatonForPlayerDrive(groups);
    if (!vehicle)
        return false;
    StartJoyride(vehicle, true, nullptr);
    return true;
}

cJXAutoRefCount<cIVQMAutomaton> cVQMCitySituationManager::first_drivable(const std::vector<uint32>& groups)
{
    tTrackedSet set;
    GetInstancesOfGroup(groups, set);
    cJXAutoRefCount<cIVQMAutomaton> found;
    for (cIVQMAutomaton* automaton : set)
        if (CanPlayerDrive(automaton))
        {
            // Takes its own reference before release_set gives up the set, so the automaton can be
            // returned.
            found = automaton;
            break;
        }
    release_set(set);
    return found;
}

void cVQMCitySituationManager::StartJoyride(cIVQMAutomaton* automaton, bool countdown,
                                            cIHBMessageTarget2* callback)
{
    // Set before the message and the change of view, so that both already find it in place.
    mbCountdownPending = countdown;
    SendSituationMessage(kMsgSituationState, nullptr, 1);
    cVQMAutomataManager::EnterPlayerDriveView(automaton, callback);
}

void cVQMCitySituationManager::TreatAutomatonAsGroup(cIVQMAutomaton* automaton, uint32 group)
{
    if (!automaton)
        return;
    // The group must be added first, so that HandleInsertAutomaton sees the automaton as a member
    // of it.
    automaton->AsOccupant()->AddOccupantGroup(group);
    HandleInsertAutomaton(automaton);
}

// Takes the groups in their order and, for each, asks every automata manager for a point near the
// source building. The first automaton created is returned; null means that no group had both a
// building and a manager able to place one.
cIVQMAutomaton* cVQMCitySituationManager::CreateAutomatonForPlayerDrive(const std::vector<uint32>& groups)
{
    cIVQMCity* city = WL::spCity;
    if (!city || !city->GetAutomataScriptSystem())
        return nullptr;
    for (uint32 group : groups)
    {
        cIVQMOccupant* source = FindOccupantByGroup(SourceBuildingGroup(group));
        // A group whose source building is not in the city is passed over, as there is no place to
        // start from.
        if (!source)
            continue;
        cQ3DVector3 position;
        // The call fills three floats from this address, so x, y and z must lie next to each
        // other.
        source->GetPosition(&position.x);
        for (cIVQMAutomataManager* manager : mAutomataManagers)
        {
            cQ3DVector3 point;
            if (!manager->GetRandomCreationPoint(group, position, 0.0f, kCreationRadius, point,
                                                 kCreationFlags, nullptr))
                continue;
            if (cIVQMAutomaton* created =
                    manager->CreateAutomaton(group, point, kCreationFlags, cHBPersistResourceKey(0, 0, 0),
                                             nullptr, kCreationPriority, nullptr))
                return created;
        }
    }
    return nullptr;
}
