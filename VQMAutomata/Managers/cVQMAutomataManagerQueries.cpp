/*
 * Answers questions about groups, building counts, chases, places and collisions for the automata
 * manager. Automata of a tracked group sit in a set that holds a reference to each member; group
 * queries use that set if there is one and walk the whole list otherwise, and the group chase is
 * built on such a query. Building counts live in a map where only groups already entered are
 * counted. The catalogue is created by ScanExemplars, which has to run before the lookups at the
 * end and before the group tracking that relies on them.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMLib/Occupants/cVQMOccupantGroupOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace
{
// Landfill groups count the landfill's tiles rather than buildings.
constexpr uint32 kLandfillGroupBits = 0x1406;
constexpr uint32 kLandfillGroupVariant = 4;
// Group parents are followed no further, so that a cyclic template ends.
constexpr int kMaxGroupWalk = 32;
constexpr float kCellWidth = 16.0f;

// Accepts two ids that differ only in the variant bit: 0x1402 | 4 gives 0x1406 and 0x1406 stays as
// it is, while 0x1400 becomes 0x1404 and fails.
bool IsLandfillGroup(uint32 group)
{
    return (group | kLandfillGroupVariant) == kLandfillGroupBits;
}

float DistanceSquared(const cQ3DVector3& a, const cQ3DVector3& b)
{
    const cQ3DVector3 d = b - a;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

cQ3DVector3 PositionOf(cIVQMAutomaton* automaton)
{
    cQ3DVector3 position;
    automaton->GetPosition(&position.x);
    return position;
}

// Without a city the plain grid formula stands, so cell 3 has its centre at 3.5 * 16 = 56. The
// height is left at 0 for the caller to fill in.
cQ3DVector3 CellCentre(int32 x, int32 z)
{
    cQ3DVector3 centre{(float(x) + 0.5f) * kCellWidth, 0.0f, (float(z) + 0.5f) * kCellWidth};
    if (cIVQMCity* city = WL::City())
        city->CellCenterToPosition(x, z, centre.x, centre.z);
    return centre;
}

// Gives a rectangle of one cell, both corners being the same. The fallback rounds down rather than
// towards zero, so x = 40 lies in cell 2 and x = -1 in cell -1, not in cell 0.
VQMRect<int32> CellOf(const cQ3DVector3& position)
{
    int32 x = int32(std::floor(position.x / kCellWidth));
    int32 z = int32(std::floor(position.z / kCellWidth));
    if (cIVQMCity* city = WL::City())
        city->PositionToCell(position.x, position.z, x, z);
    return {x, z, x, z};
}
} // namespace

// Group tracking.

void cVQMAutomataManager::JoinTrackedSets(cIVQMAutomaton* automaton)
{
    // Only an automaton that is an occupant can belong to a group. Insert reports whether the
    // member is new, so joining twice takes no second reference.
    const cIVQMOccupant* occupant = automaton->AsOccupant();
    if (!occupant)
        return;
    for (auto& [group, set] : mTrackedGroups)
        if (occupant->IsOccupantGroup(group) && set.insert(automaton).second)
            automaton->AddRef();
}

// Gives back just the references taken on joining, because erase returns 0 for a set that did not
// hold the automaton.
void cVQMAutomataManager::LeaveTrackedSets(cIVQMAutomaton* automaton)
{
    for (auto& [group, set] : mTrackedGroups)
        if (set.erase(automaton) != 0)
            automaton->Release();
}

void cVQMAutomataManager::HandleOccupantGroupChanged(cIVQMAutomaton* automaton)
{
    if (automaton)
        JoinTrackedSets(automaton);
}

// The result is true on all paths, even when the group cannot be created or is tracked already, so
// it does not tell whether a set exists.
bool cVQMAutomataManager::TrackAutomataGroupInstances(uint32 group, bool track)
{
    if (!track)
    {
        if (const auto tracked = mTrackedGroups.find(group); tracked != mTrackedGroups.end())
        {
            // The set holds raw pointers, so erasing the entry alone would leave its references
            // behind.
            ReleaseAutomatonSet(tracked->second);
            mTrackedGroups.erase(tracked);
        }
        return true;
    }
    if (!CanCreateGroup(group) || mTrackedGroups.count(group))
        return true;
    tAutomatonSet& set = mTrackedGroups[group];
    for (cIVQMAutomaton* automaton : mAutomata)
    {
        const cIVQMOccupant* occupant = automaton->AsOccupant();
        if (occupant && occupant->IsOccupantGroup(group) && set.insert(automaton).second)
            automaton->AddRef();
    }
    return true;
}

// Adds to the caller's set with one reference per automaton added, to be given back through
// ReleaseAutomatonSet. The set is not emptied first, so members it had on entry also make the
// result true.
bool cVQMAutomataManager::GetInstancesOfGroup(uint32 group, tAutomatonSet& set)
{
    const auto tracked = mTrackedGroups.find(group);
    auto collect = [&](cIVQMAutomaton* automaton)
    {
        if (!automaton || automaton->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove))
            return;
        const cIVQMOccupant* occupant = automaton->AsOccupant();
        if (occupant && occupant->IsOccupantGroup(group) && set.insert(automaton).second)
            automaton->AddRef();
    };
    // Both sources pass the same checks, so a tracked automaton that no longer reports the group
    // is left out.
    if (tracked != mTrackedGroups.end())
        for (cIVQMAutomaton* automaton : tracked->second)
            collect(automaton);
    else
        for (cIVQMAutomaton* automaton : mAutomata)
            collect(automaton);
    return !set.empty();
}

bool cVQMAutomataManager::ReleaseAutomatonSet(tAutomatonSet& set)
{
    // Moving the members out first keeps the caller's set from showing released entries while
    // Release runs. The clear is there because a moved-from set is not guaranteed to be empty.
    tAutomatonSet members = std::move(set);
    set.clear();
    for (cIVQMAutomaton* automaton : members)
        automaton->Release();
    return true;
}

// Group counts.

void cVQMAutomataManager::SeedTrackedBuildingsMap()
{
    if (!mpScriptSystem)
        return;
    for (uint32 group : mpScriptSystem->GetTrackBuildingGroups())
        mGroupCounts.emplace(group, 0);
}

// Only the sign of change matters: 5 adds one just as 1 does, and 0 or less takes one away. Groups
// without an entry are ignored rather than added, and a count of 0 stays at 0 instead of going
// below.
void cVQMAutomataManager::CountBuildingGroups(cIVQMOccupant* occupant, int32 change)
{
    std::set<uint32> groups;
    if (!occupant || !occupant->GetOccupantGroups(groups))
        return;
    for (uint32 group : groups)
    {
        const auto counted = mGroupCounts.find(group);
        if (counted == mGroupCounts.end())
            continue;
        if (change > 0)
            ++counted->second;
        else if (counted->second > 0)
            --counted->second;
    }
}

void cVQMAutomataManager::HandleNewBuilding(cIVQMOccupant* building)
{
    CountBuildingGroups(building, 1);
}

// The keys stay and only their values start again from 0, since the keys decide which groups are
// counted.
void cVQMAutomataManager::RecountSourceBuildings()
{
    std::vector<uint32> groups;
    for (auto& [group, count] : mGroupCounts)
    {
        count = 0;
        groups.push_back(group);
    }
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants || groups.empty())
        return;
    cVQMOccupantGroupOccupantFilter filter(groups);
    // The filter lives on the stack, so a reference of its own keeps matched AddRef and Release
    // calls from bringing its count to zero.
    filter.AddRef();
    ilist<cIVQMOccupant*> found;
    occupants->GetOccupantsByBBox(found, nullptr, nullptr, &filter, std::numeric_limits<uint32>::max());
    for (cIVQMOccupant* occupant : found)
        CountBuildingGroups(occupant, 1);
    occupants->ReleaseOccupantList(found);
}

// Landfill groups never reach the map. For the others, 0 means either that no building is counted
// or that the group has no entry.
uint32 cVQMAutomataManager::GetSourceBuildingCount(uint32 group)
{
    if (IsLandfillGroup(group))
        return WL::spLandfillDeveloper ? WL::spLandfillDeveloper->GetLandfillTileCount() : 0;
    const auto counted = mGroupCounts.find(group);
    return counted == mGroupCounts.end() ? 0 : counted->second;
}

// The nearest template with a nonzero source group decides, starting with the group's own and
// climbing through the parents, even if the count found for it is 0.
uint32 cVQMAutomataManager::GetSourceBuildingCountForAutomataGroup(uint32 group)
{
    if (!mpScriptSystem)
        return 0;
    const cVQMOccupantGroupTemplate* groupTemplate = mpScriptSystem->GetAutomataGroup(group);
    for (int step = 0; groupTemplate && step < kMaxGroupWalk;
         ++step, groupTemplate = groupTemplate->GetParent())
        if (groupTemplate->mSourceBuildingGroup != 0)
            return GetSourceBuildingCount(groupTemplate->mSourceBuildingGroup);
    return 0;
}

// Chases.

bool cVQMAutomataManager::ChaseAutomaton(cIVQMAutomaton* chaser, cIVQMAutomaton* target)
{
    if (!chaser || !target || chaser == target || chaser->FindState(tAutomataState::kTypePlayerDrive) ||
        chaser->FindState(tAutomataState::kTypeChase) ||
        chaser->CheckAutomataFlag(cVQMAutomaton::kFlagSpecialRoute | cVQMAutomaton::kFlagMarkedForRemove))
        return false;
    if (!chaser->PushState(tAutomataState::kTypeChase, nullptr, -1.0f, false, 0, 0, nullptr))
        return false;
    // PushState reports only success or failure, so the new state is fetched here to be given its
    // target.
    auto* chase = tAutomataState::As<tAutomataStateChase>(chaser->GetState(), tAutomataState::kTypeChase);
    if (!chase)
        return false;
    chase->target = target;
    cJXAutoRefCount<cIHBMessageTarget2> listener;
    if (chaser->QueryInterface(cIHBMessageTarget2::kIID, listener.AsPPVoidParam()) && listener)
        target->AddCallback(listener);
    return true;
}

// With all set, the result is true once a member is in reach, whether or not it took up the chase.
// Otherwise it is the answer of the nearest member, and no other is tried if that one refuses.
bool cVQMAutomataManager::ChaseAutomaton(uint32 group, float radius, cIVQMAutomaton* target, bool all)
{
    if (!target)
        return false;
    const cQ3DVector3 at = PositionOf(target);
    // Distances are compared squared: a radius of 10 gives 100, so a member 6 off in x and 7 off
    // in z (85) is in reach, while one exactly 10 away is not.
    const float reach = radius * radius;
    tAutomatonSet members;
    GetInstancesOfGroup(group, members);
    bool result = false;
    cIVQMAutomaton* nearest = nullptr;
    float nearestDistance = reach;
    for (cIVQMAutomaton* member : members)
    {
        const float distance = DistanceSquared(PositionOf(member), at);
        if (distance >= reach)
            continue;
        if (all)
            result = (ChaseAutomaton(member, target), true);
        else if (distance < nearestDistance)
            nearest = member, nearestDistance = distance;
    }
    if (!all && nearest)
        result = ChaseAutomaton(nearest, target);
    ReleaseAutomatonSet(members);
    return result;
}

// Places.

bool cVQMAutomataManager::GetRandomCreationPoint(uint32 group, const cQ3DVector3& centre, float low,
                                                 float high, cQ3DVector3& point, uint32 flags,
                                                 const cQ3DVector3*)
{
    if (!CanCreateGroup(group))
        return false;
    // The distance is drawn from zero up to the greater of the two bounds, capped at the terrain's
    // extent along x.
    float reach = std::max(high, low);
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (terrain)
        reach = std::min(reach, float(terrain->CellCountX()) * terrain->CellWidth());
    const float radius = reach * float(mRandom.RandomDoubleUniform());
    const bool ignoreTerrain = flags & cVQMAutomaton::kFlagIgnoreTerrain;
    cQ3DVector3 direction;
    // Maps a draw of 0.8 to 0.6 and one of 0.3 to -0.4, so the direction can point either way.
    direction.x = float(2.0 * mRandom.RandomDoubleUniform() - 1.0);
    direction.y = ignoreTerrain ? float(mRandom.RandomDoubleUniform()) : 0.0f;
    direction.z = float(2.0 * mRandom.RandomDoubleUniform() - 1.0);
    // A zero direction keeps the centre rather than dividing by zero.
    const float length =
        std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    direction = length > 0.0f ? direction * (1.0f / length) : cQ3DVector3{};
    point = centre + direction * radius;
    // The altitude depends on the final x and z, so it is read last. Without a terrain the point
    // keeps the centre's height.
    if (!ignoreTerrain && terrain)
        point.y = terrain->GetAltitude(point.x, point.z);
    return true;
}

bool cVQMAutomataManager::TranslateDispatchLocation(const tDispatchLocation& location, VQMRect<int32>& cells)
{
    switch (location.kind)
    {
    case tDispatchLocation::kOccupant:
        if (!location.occupant)
            return false;
        if (location.occupant->GetType() != cIVQMOccupant::kTypeBuilding)
        {
            float position[3];
            location.occupant->GetPosition(position);
            cells = CellOf({position[0], position[1], position[2]});
            return true;
        }
        location.occupant->GetBoundingCityCells(cells);
        // The building's own cells are the fallback; a lot found at their corner replaces them
        // with its rectangle.
        if (cIVQMLotManager* lots = WL::spLotManager)
            if (cIVQMLot* lot = lots->GetLot(cells.x1, cells.z2, false))
                lot->GetBoundingRect(cells);
        return true;
    case tDispatchLocation::kPosition:
        cells = CellOf(location.position);
        return true;
    case tDispatchLocation::kCell:
        cells = {location.cellX, location.cellZ, location.cellX, location.cellZ};
        return true;
    case tDispatchLocation::kCellRect:
        cells = {location.cellX, location.cellZ, location.cellX2, location.cellZ2};
        return true;
    default:
        return false;
    }
}

bool cVQMAutomataManager::TranslateDispatchLocation(const tDispatchLocation& location, cQ3DVector3& point)
{
    // Occupants and positions bring their own height and return at once. The cell kinds settle
    // only x and z, then leave the switch to take the road altitude there, or 0 without a traffic
    // map.
    switch (location.kind)
    {
    case tDispatchLocation::kOccupant:
        if (!location.occupant)
            return false;
        location.occupant->GetPosition(&point.x);
        return true;
    case tDispatchLocation::kPosition:
        point = location.position;
        return true;
    case tDispatchLocation::kCell:
        point = CellCentre(location.cellX, location.cellZ);
        break;
    case tDispatchLocation::kCellRect:
        // Halfway between the two corner centres: by the plain grid formula, cells 2 and 5 have
        // centres 40 and 88, which gives 64.
        point = (CellCentre(location.cellX, location.cellZ) + CellCentre(location.cellX2, location.cellZ2)) *
                0.5f;
        break;
    default:
        return false;
    }
    point.y = mpTrafficNetworkMap ? mpTrafficNetworkMap->GetRoadAltitude(point.x, point.z) : 0.0f;
    return true;
}

// Collisions: the closest automaton whose circle meets the given one's,
// the later one on a tie.
cVQMAutomaton* cVQMAutomataManager::GetCollidingAutomaton(cVQMAutomaton* automaton, float margin)
{
    if (!automaton)
        return nullptr;
    cQ3DVector3 position;
    automaton->GetCollidePosition(position);
    const float radius = automaton->GetRadius();
    cVQMAutomaton* closest = nullptr;
    // Starting at 0 also sets the limit, so only automata that touch or overlap within the margin
    // are accepted.
    float closestGap = 0.0f;
    for (cIVQMAutomaton* listed : mAutomata)
    {
        cVQMAutomaton* other = AsAutomatonBase(listed);
        if (!other || other == automaton || !automaton->ShouldCollide(other))
            continue;
        cQ3DVector3 otherPosition;
        other->GetCollidePosition(otherPosition);
        // Negative when the circles overlap: a distance of 10 with radii 4 and 5 and a margin of 2
        // gives 10 - 11 = -1. The smallest gap wins, not the shortest distance between centres.
        const float gap =
            std::sqrt(DistanceSquared(position, otherPosition)) - (other->GetRadius() + radius + margin);
        if (gap <= closestGap)
            closest = other, closestGap = gap;
    }
    return closest;
}

// The catalogue's lookups; its choices draw on the manager's generator.

bool cVQMAutomataManager::CanCreateGroup(uint32 group) const
{
    // The catalogue pointer is not checked here or in the lookups below, so it has to exist by
    // now.
    return mpExemplarCatalog->CanCreateGroup(group);
}

const cIVQMAutomataManager::tExemplarDataVector& cVQMAutomataManager::GetExemplarData()
{
    return mpExemplarCatalog->GetExemplarData();
}

const cIVQMAutomataManager::tExemplarDataMap& cVQMAutomataManager::GetExemplarDataMap()
{
    return mpExemplarCatalog->GetExemplarDataMap();
}

const cIVQMAutomataManager::tExemplarData*
cVQMAutomataManager::FindExemplarFromModelKey(const cHBPersistResourceKey& key)
{
    return mpExemplarCatalog->FindExemplarFromModelKey(key);
}

// The source building groups of the catalogued automata are counted from
// the start, though no building of them stands yet.
void cVQMAutomataManager::ScanExemplars()
{
    // A repeated scan replaces the catalogue, but emplace leaves counts that are already in the
    // map unchanged.
    mpExemplarCatalog = std::make_unique<cVQMAutomataExemplarCatalog>(mExemplarType, mDefaultAutomataGroup);
    mpExemplarCatalog->ScanExemplars();
    for (uint32 group : mpExemplarCatalog->GetSourceBuildingGroups())
        mGroupCounts.emplace(group, 0);
}

void cVQMAutomataManager::InitExemplarData(tExemplarData& entry, cIKZResExemplar* exemplar)
{
    mpExemplarCatalog->InitExemplarData(entry, exemplar);
}

const cIVQMAutomataManager::tExemplarData*
cVQMAutomataManager::ChooseRandomExemplar(uint32 group, uint32 layer, int32 cellX, int32 cellZ)
{
    return mpExemplarCatalog->ChooseRandomExemplar(group, layer, cellX, cellZ, mRandom);
}

const cIVQMAutomataManager::tExemplarData*
cVQMAutomataManager::ChooseRandomExemplarByFilter(uint32 group, uint32 layerMask, uint32 mask1, uint32 mask2,
                                                  uint32 mask3)
{
    return mpExemplarCatalog->ChooseRandomExemplarByFilter(group, layerMask, mask1, mask2, mask3, mRandom);
}

const cIVQMAutomataManager::tExemplarData*
cVQMAutomataManager::ChooseExemplarByCrimeType(uint32 group, uint32 crimeType, uint32 layer)
{
    return mpExemplarCatalog->ChooseExemplarByCrimeType(group, crimeType, layer, mRandom);
}
