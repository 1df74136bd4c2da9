/*
 * Finds, creates, marks and drops the target of the active situation. FindTarget and CreateTarget
 * get the wanted groups from GetCurrentTargetGroups, search or spawn by success condition, script
 * and distance, and can pass the result to SetTarget. SetTarget first undoes the old target
 * through clear_target, then adds the indicator, arrow, registration and lot marker and restarts
 * the clock. ChooseNextTarget moves mCurrentTargetIndex along a target sequence, and mUsedTargets
 * keeps the distance searches from picking a former target again. The searches return pointers
 * without a reference for the caller.
 */
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "KZLua/cIKZLua.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/App/cIVQMGameDataRegistry.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Dispatch/cIVQMDispatchVehicleView.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMAdvisors/Scripting/cStackPosSaver.h"
#include "VQMAdvisors/Situations/VQMGroundDistance.h"
#include "VQMAdvisors/Situations/cVQMCitySituationManager.h"
#include "VQMAdvisors/Situations/cVQMOccupantFilterByGroupAndDistance.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMEffects/cIVQMEffectsManager.h"
#include "VQMEffects/cIVQMVisualEffect.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cfloat>
#include <cmath>
#include <optional>

namespace
{
using tRegistryPtr =
    cJXSysServPtr<cIVQMGameDataRegistry, cIVQMGameDataRegistry::kIID, cIVQMGameDataRegistry::kServiceID>;

constexpr uint32 kTrackerTarget = 5;
constexpr float kIndicatorFlashSeconds = 1.0f;
constexpr uint32 kGroupLandfill = 0x1406;
constexpr uint32 kGroupRemovableTargetA = 0x5005;
constexpr uint32 kGroupRemovableTargetB = 0x5006;
// Caps the whole-map search in FindOccupantByGroup, so the random choice there is made among ten
// candidates at most.
constexpr uint32 kCityWideLimit = 10;
constexpr float kArrowHeight = 10.0f;
// At or below this length point_arrow_at_target does not start the arrow, because dividing by it
// would give no usable direction.
constexpr float kArrowMinDistance = 0.001f;
// The cosine of a quarter turn as a float computes it.
constexpr float kQuarterTurnCosine = 1.1924881e-8f;
constexpr uint32 kLotMarkerRectParam = 12;
constexpr const char* kArrowEffect = "greenarrow";
constexpr const char* kLotMarkerEffect = "mission_selection_red";

// Turns the rows a quarter about the vertical, so that the arrow model
// points along the direction it was aligned with.
void TurnRowsAQuarter(cQ3DMatrix3& rotation)
{
    for (float* row : rotation.m)
    {
        // Both old values are read first because each new one needs both. The row 0, 0, 1 becomes
        // 1, 0 and nearly 0, and the row 1, 0, 0 becomes nearly 0, 0 and -1.
        const float x = row[0];
        const float z = row[2];
        row[0] = x * kQuarterTurnCosine + z;
        row[2] = z * kQuarterTurnCosine - x;
    }
}

// Takes the holder by reference so that it ends up null; a holder that is already empty passes
// through unharmed.
void StopEffect(cJXAutoRefCount<cIVQMVisualEffect>& effect)
{
    if (effect)
        effect->Stop(cIVQMVisualEffect::kTransitionSoft);
    effect = nullptr;
}
} // namespace

// Walks the list to a random offset, so the cost grows with its length. An empty list gives null,
// and the result carries no reference of its own.
cIVQMOccupant* cVQMCitySituationManager::ChooseRandomOccupant(ilist<cIVQMOccupant*>& list)
{
    if (list.empty())
        return nullptr;
    auto chosen = list.begin();
    // The offset must stay below the size: with four entries 0 to 3 are valid, and 4 would reach
    // the end, which cannot be dereferenced.
    std::advance(chosen, mRandom.RandomUint32Uniform(uint32(list.size())));
    return *chosen;
}

// Null stands for a missing occupant manager, a failed query and a box without matches alike.
cIVQMOccupant* cVQMCitySituationManager::random_occupant_in_box(const float* min, const float* max,
                                                                cIVQMOccupantFilter* filter, uint32 maxCount)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return nullptr;
    ilist<cIVQMOccupant*> list;
    cIVQMOccupant* chosen = occupants->GetOccupantsByBBox(list, min, max, filter, maxCount)
                                ? ChooseRandomOccupant(list)
                                : nullptr;
    // The list goes back on both outcomes, and after the choice is made, since choosing reads the
    // list.
    occupants->ReleaseOccupantList(list);
    return chosen;
}

// GetPosition writes through a float pointer, so x, y and z of the vector must lie next to one
// another in memory.
cQ3DVector3 cVQMCitySituationManager::position_of(cIVQMOccupant& occupant)
{
    cQ3DVector3 position;
    occupant.GetPosition(&position.x);
    return position;
}

// Replaces the content of groups with what the target must belong to now: the full group list of a
// plain situation, or the single current entry of a sequence. Without an active situation groups
// is left as it was passed in.
void cVQMCitySituationManager::GetCurrentTargetGroups(std::vector<uint32>& groups)
{
    if (!mpActiveSituation)
        return;
    if (!mpActiveSituation->HasTargetSequence())
    {
        groups = mpActiveSituation->GetTargetGroups();
        return;
    }
    const cIVQMCitySituationAdvice::tGroups& sequence = mpActiveSituation->GetTargetSequence();
    // ChooseNextTarget can leave the index past the end. With three entries an index of 3 goes
    // back to 0 here, which also keeps the access below within bounds.
    if (mCurrentTargetIndex >= sequence.size())
        mCurrentTargetIndex = 0;
    groups.clear();
    if (!sequence.empty())
        groups.push_back(sequence[mCurrentTargetIndex]);
}

// Looks for an existing occupant and, if set is true, makes it the target. Returning null leaves
// the present target in place, so a caller that wants it gone must clear it.
cIVQMOccupant* cVQMCitySituationManager::FindTarget(bool set)
{
    if (!mpActiveSituation || !mpActiveAutomaton)
        return nullptr;
    std::vector<uint32> groups;
    GetCurrentTargetGroups(groups);
    const cQ3DVector3 centre = position_of(*mpActiveAutomaton->AsOccupant());
    cIVQMOccupant* candidate = nullptr;
    const bool residentHome =
        mpActiveSituation->CheckSituationFlag(cIVQMCitySituationAdvice::kSituationFlagMyZellMission) &&
        std::find(groups.begin(), groups.end(), kGroupResidentHome) != groups.end();
    // The resident's home is tried ahead of the success condition, and this route checks neither
    // distance nor mUsedTargets. If it yields nothing, the ordinary search still runs.
    if (residentHome)
        candidate = FindOccupantByGroup(kGroupResidentHome);
    if (!candidate)
        candidate = find_target_by_condition(groups, centre);
    if (set && candidate)
        SetTarget(candidate);
    return candidate;
}

// Chooses the search by success condition. The caller must have checked the active situation and
// automaton, as both are used here without a test.
cIVQMOccupant* cVQMCitySituationManager::find_target_by_condition(const std::vector<uint32>& groups,
                                                                  const cQ3DVector3& centre)
{
    const float maxD = mpActiveSituation->GetMaxTargetDistance();
    // The minimum distance holds for the first target of a sequence; later ones may lie right
    // beside the vehicle.
    const float minD = mCurrentTargetIndex == 0 ? mpActiveSituation->GetMinTargetDistance() : 0.0f;
    switch (mpActiveSituation->GetSuccessCondition())
    {
    case cIVQMCitySituationAdvice::kConditionReachTarget:
    case cIVQMCitySituationAdvice::kConditionDisableTarget:
        // Vehicles are preferred to other occupants. The minimum is squared for both searches, the
        // maximum just for this one: limits of 50 and 200 arrive here as 2500 and 40000, while the
        // occupant search takes 2500 and a plain 200 for its box.
        if (cIVQMOccupant* found = find_automaton_target(groups, centre, minD * minD, maxD * maxD))
            return found;
        return find_occupant_target(groups, centre, minD * minD, maxD);
    case cIVQMCitySituationAdvice::kConditionScriptedTarget:
        return mScriptRefs[kScriptFindTarget] != kNoScriptRef
                   ? CallTargetScriptFunction(mScriptRefs[kScriptFindTarget], groups)
                   : nullptr;
    case cIVQMCitySituationAdvice::kConditionEscapeCity:
        return way_out_of_city();
    default:
        return nullptr;
    }
}

// The neighbour connection the active automaton would best leave by.
cIVQMOccupant* cVQMCitySituationManager::way_out_of_city()
{
    // The query fails for an automaton that is not a traffic automaton, and there is then no way
    // out to offer.
    cJXAutoRefCount<cVQMTrafficAutomaton> automaton;
    if (!mpActiveAutomaton->QueryInterface(cVQMTrafficAutomaton::kIID, automaton.AsPPVoidParam()) ||
        !automaton)
        return nullptr;
    cIVQMNetworkOccupant* connection = automaton->FindBestNeighborConnection();
    return connection ? connection->AsOccupant() : nullptr;
}

// Returns the first match in the order of the set, not a random or the nearest one. Both distance
// limits are squared, which saves a root for each automaton.
cIVQMOccupant* cVQMCitySituationManager::find_automaton_target(const std::vector<uint32>& groups,
                                                               const cQ3DVector3& centre, float minSq,
                                                               float maxSq)
{
    tTrackedSet set;
    GetInstancesOfGroup(groups, set);
    cIVQMOccupant* found = nullptr;
    for (cIVQMAutomaton* automaton : set)
    {
        if (!CanPlayerDrive(automaton))
            continue;
        cIVQMOccupant* occupant = automaton->AsOccupant();
        const float distance = VQMGroundDistance::Squared(position_of(*occupant), centre);
        // Both limits are inclusive: with 2500 and 40000, a vehicle exactly 50 or 200 away still
        // qualifies.
        if (distance >= minSq && distance <= maxSq && mUsedTargets.count(occupant) == 0)
        {
            found = occupant;
            break;
        }
    }
    // The loop leaves by break rather than return so that the set is handed back on success too.
    release_set(set);
    return found;
}

// Collects the matches in a box around the centre and picks one at random. The minimum distance
// goes to the filter; the maximum is expressed by the box alone.
cIVQMOccupant* cVQMCitySituationManager::find_occupant_target(const std::vector<uint32>& groups,
                                                              const cQ3DVector3& centre, float minSq,
                                                              float maxD)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return nullptr;
    // Height is left open, so occupants on hills or in valleys are not lost. The box is square:
    // with maxD 200, an occupant 190 away along both x and z is inside although its ground
    // distance is about 269.
    const float min[3] = {centre.x - maxD, -FLT_MAX, centre.z - maxD};
    const float max[3] = {centre.x + maxD, FLT_MAX, centre.z + maxD};
    cJXAutoRefCount<cVQMOccupantFilterByGroupAndDistance> filter(
        new cVQMOccupantFilterByGroupAndDistance(groups, minSq, centre));
    ilist<cIVQMOccupant*> list;
    cIVQMOccupant* chosen = nullptr;
    if (occupants->GetOccupantsByBBox(list, min, max, filter, kNoCountLimit))
    {
        // Used targets go before the choice; dropping them afterwards could turn a random hit on
        // one into a failed search while others remain.
        list.remove_if([this](cIVQMOccupant* occupant) { return mUsedTargets.count(occupant) != 0; });
        chosen = ChooseRandomOccupant(list);
    }
    occupants->ReleaseOccupantList(list);
    return chosen;
}

// Tries the resident's own residence for the home group, then a random match within the view, then
// one from the whole map. Group 0 stands for no group and finds nothing.
cIVQMOccupant* cVQMCitySituationManager::FindOccupantByGroup(uint32 group)
{
    if (group == kGroupResidentHome && mpResident)
        if (cIVQMBuildingOccupant* home = mpResident->GetResidence())
            return home->AsOccupant();
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants || group == 0)
        return nullptr;
    // The minimum distance of zero makes the origin passed as centre irrelevant, as no squared
    // distance is below zero.
    cJXAutoRefCount<cVQMOccupantFilterByGroupAndDistance> filter(
        new cVQMOccupantFilterByGroupAndDistance({group}, 0.0f, cQ3DVector3{}));
    if (cIVQMViewUtilities* view = WL::spViewUtilities)
    {
        float min[3];
        float max[3];
        view->GetViewFrustumBoundingBox(min, max);
        if (cIVQMOccupant* found = random_occupant_in_box(min, max, filter, kNoCountLimit))
            return found;
    }
    // Reached when there is no view or nothing matching in it; the open bounds cover the whole
    // map.
    const float min[3] = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    const float max[3] = {FLT_MAX, FLT_MAX, FLT_MAX};
    return random_occupant_in_box(min, max, filter, kCityWideLimit);
}

// Makes a new target instead of finding one. The situation's script goes first if it has a
// function for this, and a null from it falls back to spawning an automaton.
cIVQMOccupant* cVQMCitySituationManager::CreateTarget(bool set)
{
    if (!mpActiveSituation || !mpActiveAutomaton)
        return nullptr;
    std::vector<uint32> groups;
    GetCurrentTargetGroups(groups);
    cIVQMOccupant* candidate = nullptr;
    if (mScriptRefs[kScriptCreateTarget] != kNoScriptRef)
        candidate = CallTargetScriptFunction(mScriptRefs[kScriptCreateTarget], groups);
    if (!candidate)
        candidate = create_automaton_target(groups);
    if (!candidate)
        return nullptr;
    if (set)
        SetTarget(candidate);
    // Records the creation even when set is false and the new occupant has not become the target.
    mbTargetCreated = true;
    return candidate;
}

// Tries the groups in order for one manager before moving on to the next, and stops at the first
// automaton made. A group without a creation point in the distance range is passed over.
cIVQMOccupant* cVQMCitySituationManager::create_automaton_target(const std::vector<uint32>& groups)
{
    const cQ3DVector3 centre = position_of(*mpActiveAutomaton->AsOccupant());
    for (cIVQMAutomataManager* manager : mAutomataManagers)
        for (uint32 group : groups)
        {
            cQ3DVector3 point;
            if (!manager->GetRandomCreationPoint(group, centre, mpActiveSituation->GetMinTargetDistance(),
                                                 mpActiveSituation->GetMaxTargetDistance(), point,
                                                 kCreationFlags, nullptr))
                continue;
            if (cIVQMAutomaton* created =
                    manager->CreateAutomaton(group, point, kCreationFlags, cHBPersistResourceKey(0, 0, 0),
                                             nullptr, kCreationPriority, nullptr))
                return created->AsOccupant();
        }
    return nullptr;
}

// Calls a script function with the situation's table and an array of groups, and reads its single
// result back as an occupant. A reference that is not a function, or a result that is not an
// occupant, gives null.
cIVQMOccupant* cVQMCitySituationManager::CallTargetScriptFunction(int functionRef,
                                                                  const std::vector<uint32>& groups)
{
    if (!mpActiveSituation || !mpLua)
        return nullptr;
    // Restores the script stack on whichever return is taken, so the early exits need no pops of
    // their own.
    nsIHBLua5::cStackPosSaver saved(mpLua);
    mpLua->GetRef(functionRef);
    if (!mpLua->IsFunction(-1))
        return nullptr;
    mpLua->GetRef(mpActiveSituation->GetScriptTableRef());
    mpLua->NewTable();
    // The absolute index stays right while numbers are pushed above the table; a relative one
    // would shift.
    const int table = mpLua->GetTop();
    for (size_t i = 0; i < groups.size(); ++i)
    {
        mpLua->PushNumber(double(groups[i]));
        // Script arrays start at 1, so groups[0] is stored under 1 and groups[1] under 2.
        mpLua->RawSetI(table, int(i + 1));
    }
    // The two arguments are the situation's table and the groups, in that order; one result is
    // left on top for the lookup below.
    mpLua->CallProtected(2, 1);
    tRegistryPtr registry;
    cIHBUnknown* node = registry ? mpLua->ToDataRegistryNode(registry, -1) : nullptr;
    cJXAutoRefCount<cIVQMOccupant> occupant;
    if (!node || !node->QueryInterface(cIVQMOccupant::kIID, occupant.AsPPVoidParam()))
        return nullptr;
    // The city holds the occupant; the query's reference is not handed on.
    return occupant;
}

// Switches the target together with everything attached to it. Null just clears, leaving the time
// limit and elapsed time alone.
void cVQMCitySituationManager::SetTarget(cIVQMOccupant* target)
{
    // Setting the same target again must not restart its clock or add a second indicator and
    // callback.
    if (target == mpCurrentTarget)
        return;
    // Runs before the assignment because it undoes the registration and indicator of whatever
    // mpCurrentTarget still points at.
    clear_target();
    mpCurrentTarget = target;
    if (!target)
        return;
    if (cIVQMDispatchVehicleView* view = vehicle_view())
    {
        mTargetIndicator = view->TrackOccupant(target, kTrackerTarget, 0, nullptr);
        view->FlashIndicator(mTargetIndicator, true, kIndicatorFlashSeconds);
    }
    point_arrow_at_target();
    register_target();
    mark_target_lot();
    mTimeLimit = GetTimeLimitSecondsFromScript();
    // Time starts anew for each new target, so in a sequence the limit applies per target and not
    // to the whole run.
    mSituationTime = 0.0f;
    mUsedTargets.emplace(target, target);
}

// Reverses what SetTarget attached. It can be called without a target, in which case it just stops
// leftover effects and resets the fields.
void cVQMCitySituationManager::clear_target()
{
    if (mpCurrentTarget)
    {
        if (cIVQMDispatchVehicleView* view = vehicle_view())
            view->UntrackOccupant(mTargetIndicator, true);
        // Mirrors register_target: an automaton had a callback added, another occupant a registry
        // entry. mpCurrentTarget must still be set here, as GetTargetAsAutomaton reads it.
        if (cIVQMAutomaton* automaton = GetTargetAsAutomaton())
            automaton->RemoveCallback(this);
        else if (tRegistryPtr registry; registry)
            registry->RemoveChildEntry(mpCurrentTarget);
    }
    StopEffect(mpTargetLotMarker);
    StopEffect(mpTargetArrow);
    mpCurrentTarget = nullptr;
    mTargetIndicator = 0;
}

// Places an arrow above the active automaton, not above the target, and turns it towards the
// target.
void cVQMCitySituationManager::point_arrow_at_target()
{
    if (!WL::spEffectsManager)
        return;
    mpTargetArrow = create_effect(kArrowEffect);
    if (!mpTargetArrow || !mpActiveAutomaton)
        return;
    const cQ3DVector3 from = position_of(*mpActiveAutomaton->AsOccupant());
    const cQ3DVector3 to = position_of(*mpCurrentTarget);
    const cQ3DVector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (length <= kArrowMinDistance)
        return;
    cQ3DTransform transform;
    // Dividing by the length gives a unit direction: an offset of 30, 0, 40 has length 50 and
    // becomes 0.6, 0, 0.8.
    nQ3D::AlignZToDirWithYUp(cQ3DVector3{d.x / length, d.y / length, d.z / length}, transform.rotation);
    TurnRowsAQuarter(transform.rotation);
    transform.translation = cQ3DVector3{from.x, from.y + kArrowHeight, from.z};
    transform.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kRotation;
    mpTargetArrow->SetSourceTransform(transform);
    mpTargetArrow->Start(cIVQMVisualEffect::kTransitionSoft);
}

// Makes the target known to the registry. An automaton registers itself and reports its events to
// this manager; another occupant is entered as a child of the manager's own entry.
void cVQMCitySituationManager::register_target()
{
    if (cIVQMAutomaton* automaton = GetTargetAsAutomaton())
    {
        automaton->SetAutomataFlag(kAutomatonSituationVehicle, true);
        automaton->AddCallback(this);
        automaton->RegisterInGameDataRegistry();
        return;
    }
    tRegistryPtr registry;
    if (!registry)
        return;
    const cIVQMGameDataRegistry::tEntryID parent =
        registry->GetEntryID(static_cast<cIVQMCitySituationManager*>(this));
    // An id of 0 means the manager has no entry, so there is no parent to hang the target under.
    if (parent != 0)
        registry->AddChildEntry(mpCurrentTarget, "", parent, 0, nullptr);
}

// The cells under the target's landfill zone or its lot; none for a
// landfill zone without cells or a target without a lot.
std::optional<VQMRect<int>> cVQMCitySituationManager::target_lot_rect()
{
    cIVQMLandfillDeveloper* landfill = WL::spLandfillDeveloper;
    cIVQMCity* city = WL::spCity;
    // A landfill target is looked up by the cell it stands on. If that cell has no zone, the
    // search goes on with the lot below.
    if (mpCurrentTarget->IsOccupantGroup(kGroupLandfill) && landfill && city)
    {
        const cQ3DVector3 position = position_of(*mpCurrentTarget);
        int x = 0;
        int z = 0;
        city->PositionToCell(position.x, position.z, x, z);
        if (cVQMLandfillZone* zone = landfill->GetLandfillZoneFromCell(x, z))
        {
            // A zone without cells keeps the bounds of an empty region.
            if (zone->GetRect() == VQMRect<int>{} && !zone->GetRegion().IsCellIncluded(0, 0))
                return std::nullopt;
            return zone->GetRect();
        }
    }
    cIVQMLot* lot = mpLotManager ? mpLotManager->GetOccupantLot(mpCurrentTarget) : nullptr;
    if (!lot)
        return std::nullopt;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    return cells;
}

void cVQMCitySituationManager::mark_target_lot()
{
    const std::optional<VQMRect<int>> cells = target_lot_rect();
    if (!cells || !WL::spEffectsManager)
        return;
    mpTargetLotMarker = create_effect(kLotMarkerEffect);
    if (!mpTargetLotMarker)
        return;
    // The far cell is part of the rectangle, so its outer edge lies one further: cells 4 to 6 give
    // edges 4 and 7, three cells wide.
    const float edges[4] = {float(cells->x1), float(cells->z1), float(cells->x2 + 1), float(cells->z2 + 1)};
    mpTargetLotMarker->SetFloatParams(kLotMarkerRectParam, edges, 4);
    mpTargetLotMarker->Start(cIVQMVisualEffect::kTransitionHard);
}

// Moves a target sequence on by one and searches for that target. False means there is no
// sequence, it has run out, or no occupant was found for the new entry.
bool cVQMCitySituationManager::ChooseNextTarget()
{
    if (!mpActiveSituation || !mpActiveSituation->HasTargetSequence())
        return false;
    // Stays advanced even when the sequence has run out: with three entries, index 2 becomes 3 and
    // the result is false.
    ++mCurrentTargetIndex;
    if (mCurrentTargetIndex >= mpActiveSituation->GetTargetSequence().size())
        return false;
    const bool found = FindTarget(true) != nullptr;
    if (found && mpActiveAutomaton)
        mpActiveAutomaton->StartSFX(kNextTargetSound);
    // Sent whether or not a target was found, because the index has changed in both cases.
    SendSituationMessage(kMsgTargetIndexChanged, mpActiveSituation, mCurrentTargetIndex);
    return found;
}

// Decides what the loss of the target means. Without a success script the condition decides:
// losing a target to be reached is a failure, losing one to be disabled leads to the next or to
// success.
cIVQMCitySituationManager::eSuccessResult cVQMCitySituationManager::HandleTargetRemoved()
{
    eSuccessResult result = mStatus;
    if (mScriptRefs[kScriptCheckSuccess] == kNoScriptRef)
    {
        const uint32 condition = mpActiveSituation ? mpActiveSituation->GetSuccessCondition() : 0;
        if (condition == cIVQMCitySituationAdvice::kConditionDisableTarget && !ChooseNextTarget())
            result = kResultSuccess;
        else if (condition == cIVQMCitySituationAdvice::kConditionReachTarget)
            result = kResultFailure;
    }
    else if (mpCurrentTarget && (mpCurrentTarget->IsOccupantGroup(kGroupRemovableTargetA) ||
                                 mpCurrentTarget->IsOccupantGroup(kGroupRemovableTargetB)))
    {
        // With a success script, losing a target of these groups does not settle the outcome: a
        // replacement is sought, and the target is cleared if there is none.
        if (!FindTarget(true))
            SetTarget(nullptr);
    }
    HandleStatusChanged(result);
    return result;
}

// Null for a target that is not an automaton, which is how callers tell the two kinds of
// registration apart.
cIVQMAutomaton* cVQMCitySituationManager::GetTargetAsAutomaton()
{
    cJXAutoRefCount<cIVQMAutomaton> automaton;
    if (!mpCurrentTarget || !mpCurrentTarget->QueryInterface(cIVQMAutomaton::kIID, automaton.AsPPVoidParam()))
        return nullptr;
    // The manager's own reference to the target keeps it alive.
    return automaton;
}
