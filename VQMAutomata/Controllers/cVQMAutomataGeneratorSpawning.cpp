/*
 * Carries out one generator event, from an amount down to placed and controlled automata.
 * TriggerGenerator fixes the amount, the origin and, for generators that follow roads or rail, the
 * candidate cells, then repeats three steps: choose a point, create an automaton there, adopt it.
 * Free ground is chosen by angle and distance from the occupant's box, a network point by a cell
 * whose random spot is then snapped to the road or rail. The current group and its progress are
 * members, so a run can continue into the next event. Choices draw from mRandom, so reordering the
 * draws changes the results for a seed.
 */
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Controllers/cVQMAutomataGenerator.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// A generator's events: how many automata, where and of which group.

namespace
{
constexpr float kSpawnCellMetres = 16.0f;
// Far enough to leave any occupant's box on the way out.
constexpr float kSpawnRayLength = 10000.0f;
constexpr uint32 kSchoolGroups[] = {0x1503, 0x1504};
constexpr uint32 kHospitalGroup = 0x1507;

// An amount of automata as a whole number, within what one event may make;
// clamped before the conversion so that no value, NaN included, overflows.
int32 WholeAmount(double amount)
{
    if (!(amount > 0.0))
        return 0;
    // Rounds to the nearest whole number: 0.4 gives 0, 2.5 gives 3, and 1000 is cut to 25.
    return int32(std::lround(std::min(amount, double(cVQMAutomataGenerator::kMaxAmount))));
}

cIVQMLot* SpawnLotOf(cIVQMOccupant* occupant)
{
    return occupant && WL::spLotManager ? WL::spLotManager->GetOccupantLot(occupant) : nullptr;
}

float SpawnGroundHeight(float x, float z, float fallback)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    return terrain && terrain->LocationIsInBounds(x, z) ? terrain->GetAltitude(x, z) : fallback;
}

int32 SpawnCell(float metres)
{
    // Floor, not a plain cast, which would put positions just below 0 into cell 0: -1 m is cell
    // -1, and KeepInsideCity cuts it off.
    return int32(std::floor(metres / kSpawnCellMetres));
}

// Cells of an occupant's box grown by a distance, both corners inclusive.
struct tSpawnCellRange
{
    int32 x0;
    int32 z0;
    int32 x1;
    int32 z1;
};

// Indexes 0 and 2 are x and z; height plays no part. A box from 32 to 64 m grown by 16 m gives
// cells 1 to 5.
tSpawnCellRange GrownCells(const float* min, const float* max, float grow)
{
    return {SpawnCell(min[0] - grow), SpawnCell(min[2] - grow), SpawnCell(max[0] + grow),
            SpawnCell(max[2] + grow)};
}

// Keeps only the outer cells on the lot's front side: 0 is the side at the
// least z, then clockwise.
void KeepFacingSide(tSpawnCellRange& outer, const tSpawnCellRange& inner, int facing)
{
    switch (facing)
    {
    case 0:
        // The inner range's own edge stays in, since OnOrOutsideBorder accepts it: outer rows 2 to
        // 8 and inner rows 4 to 6 leave rows 2 to 4.
        outer.z1 = inner.z0;
        break;
    case 1:
        outer.x0 = inner.x1;
        break;
    case 2:
        outer.z0 = inner.z1;
        break;
    case 3:
        outer.x1 = inner.x0;
        break;
    default:
        break;
    }
}

// The city's cells, so that a huge radius never walks the world.
void KeepInsideCity(tSpawnCellRange& range)
{
    const cIVQMCity* city = WL::City();
    // Without a city the last cell is -1, which leaves the range empty.
    const int32 lastX = city ? city->CellCountX() - 1 : -1;
    const int32 lastZ = city ? city->CellCountZ() - 1 : -1;
    range = {std::max(range.x0, 0), std::max(range.z0, 0), std::min(range.x1, lastX),
             std::min(range.z1, lastZ)};
}

bool OnOrOutsideBorder(int32 x, int32 z, const tSpawnCellRange& inner)
{
    return x <= inner.x0 || x >= inner.x1 || z <= inner.z0 || z >= inner.z1;
}

cQ3DVector3 HorizontalDirection(const cQ3DVector3& from, const cQ3DVector3& to)
{
    const float length = std::hypot(to.x - from.x, to.z - from.z);
    return length > 0.0f ? cQ3DVector3{(to.x - from.x) / length, 0.0f, (to.z - from.z) / length}
                         : cQ3DVector3{0.0f, 0.0f, 0.0f};
}
} // namespace

// The amount is a number of attempts: one that finds no usable point, or whose creation yields no
// automaton, still uses up its turn. The time is not used here.
void cVQMAutomataGenerator::TriggerGenerator(const tControllerTime&, float factor)
{
    const tGeneratorTemplate* generatorTemplate = GeneratorTemplate();
    if (!generatorTemplate)
        return;
    const int32 amount = AmountFor(*generatorTemplate, factor);
    if (amount <= 0)
        return;
    cQ3DVector3 origin;
    if (CheckFlag(kControllerUseLotFacing))
        GetLotFacingPoint(&origin.x);
    else
        GetPosition(&origin.x);
    std::vector<tCell> cells;
    // Roads win when both flags are set. ChooseNetworkSpawnPoint picks its mask in the same order,
    // and the two must agree.
    if (CheckFlag(kControllerFollowRoads))
        GetNetworksInRadius(cells, kRoadNetworkMask);
    else if (CheckFlag(kControllerFollowRail))
        GetNetworksInRadius(cells, kRailNetworkMask);
    // ChooseSpawnPoint takes an empty list to mean free ground, so without this return a road or
    // rail generator would place automata off its network.
    if (CheckFlag(tControllerFlag(kControllerFollowRoads | kControllerFollowRail)) && cells.empty())
        return;
    // Read once, so a group chosen inside the loop does not change the limit of this event.
    const uint32 limit = SpawnLimit();
    for (int32 i = 0; i < amount && BelowLimit(limit); ++i)
    {
        cQ3DVector3 point;
        float distance = 0.0f;
        if (!ChooseSpawnPoint(cells, origin, point, distance))
            continue;
        if (!SpawnOne(point, distance))
            return;
        if (mLifetimeSpawnLimit != 0 && mSpawnedTotal >= mLifetimeSpawnLimit)
            return;
    }
}

int32 cVQMAutomataGenerator::AmountFor(const tGeneratorTemplate& generatorTemplate, float factor) const
{
    const double value = generatorTemplate.amountValue;
    switch (generatorTemplate.amountMode)
    {
    case tGeneratorTemplate::kAmountPopulation:
        return WL::spResidentialSim ? WholeAmount(double(WL::spResidentialSim->GetPopulation()) * value) : 0;
    case tGeneratorTemplate::kAmountOccupancy:
        return WholeAmount(double(OccupancyAmount()) * value);
    case tGeneratorTemplate::kAmountCount:
        // At least one, even when the product rounds to nothing: a factor of 0.2 and a value of 1
        // give 0, raised to 1. The other modes may give 0, which ends the event.
        return std::max(WholeAmount(double(factor) * value), 1);
    default:
        return 0;
    }
}

// Schools and hospitals give the number served, other buildings their lot's occupancy fraction, so
// the template's value is on a different scale for each: 40 served times 0.1 makes 4 automata, a
// fraction of 0.5 times 10 makes 5.
float cVQMAutomataGenerator::OccupancyAmount() const
{
    cIVQMOccupant* building = mpOccupant;
    if (!building || building->GetType() != cIVQMOccupant::kTypeBuilding)
        return 0.0f;
    cIVQMResidentialSimulator* residents = WL::spResidentialSim;
    cIVQMResidentialSimulator::tQueryData query;
    const bool school = std::any_of(std::begin(kSchoolGroups), std::end(kSchoolGroups),
                                    [building](uint32 group) { return building->IsOccupantGroup(group); });
    if (school)
        return residents && residents->GetSchoolQueryData(building, query) ? float(query.served) : 0.0f;
    if (building->IsOccupantGroup(kHospitalGroup))
        return residents && residents->GetHospitalQueryData(building, query) ? float(query.served) : 0.0f;
    cIVQMLot* lot = SpawnLotOf(building);
    return lot ? lot->GetOccupancy().GetFraction() : 0.0f;
}

void cVQMAutomataGenerator::GetNetworksInRadius(std::vector<tCell>& cells, uint32 networkMask)
{
    cells.clear();
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!map || !mpTemplate)
        return;
    float min[3];
    float max[3];
    GetOccupantBoundingBox(min, max);
    const float outerRadius = GetRadius();
    // With equal radii both rectangles would coincide and leave a ring one cell wide; an inner
    // radius of 0 starts the band at the occupant's box instead.
    const float innerRadius = mpTemplate->radius == outerRadius ? 0.0f : mpTemplate->radius;
    tSpawnCellRange outer = GrownCells(min, max, outerRadius);
    const tSpawnCellRange inner = GrownCells(min, max, innerRadius);
    if (CheckFlag(kControllerUseLotFacing))
        if (cIVQMLot* lot = SpawnLotOf(mpOccupant))
            KeepFacingSide(outer, inner, lot->GetFacing());
    // Must follow the facing step, which copies edges of the unclamped inner range into the outer
    // one.
    KeepInsideCity(outer);
    for (int32 z = outer.z0; z <= outer.z1; ++z)
        for (int32 x = outer.x0; x <= outer.x1; ++x)
            if (OnOrOutsideBorder(x, z, inner) && map->FindNetworkOccupant(x, z, networkMask, false))
                cells.push_back({x, z});
}

bool cVQMAutomataGenerator::ChooseSpawnPoint(const std::vector<tCell>& cells, const cQ3DVector3& origin,
                                             cQ3DVector3& point, float& distance)
{
    if (cells.empty())
    {
        ChooseFreeSpawnPoint(origin, point, distance);
        return true;
    }
    return ChooseNetworkSpawnPoint(cells, origin, point, distance);
}

void cVQMAutomataGenerator::ChooseFreeSpawnPoint(const cQ3DVector3& origin, cQ3DVector3& point,
                                                 float& distance)
{
    const float angle = float(mRandom.RandomDoubleRangeUniform(0.0, 2.0 * std::numbers::pi));
    distance = float(mRandom.RandomDoubleRangeUniform(mpTemplate->radius, GetRadius()));
    const cQ3DVector3 direction{std::sin(angle), 0.0f, std::cos(angle)};
    const cQ3DVector3 far{origin.x + direction.x * kSpawnRayLength, origin.y,
                          origin.z + direction.z * kSpawnRayLength};
    cQ3DVector3 start = origin;
    // The distance counts from where the ray crosses the box: with the origin at x 100, the edge
    // at 108 and a distance of 20 towards +x, the point is at 128. Without a crossing it counts
    // from the origin.
    if (!GetBoundingBoxIntersection(origin, far, start))
        start = origin;
    point = {start.x + direction.x * distance, 0.0f, start.z + direction.z * distance};
    point.y = SpawnGroundHeight(point.x, point.z, origin.y);
}

bool cVQMAutomataGenerator::ChooseNetworkSpawnPoint(const std::vector<tCell>& cells,
                                                    const cQ3DVector3& origin, cQ3DVector3& point,
                                                    float& distance)
{
    cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap;
    if (!map)
        return false;
    const tCell cell = cells[mRandom.RandomUint32Uniform(uint32(cells.size()))];
    point = {(float(cell.x) + float(mRandom.RandomDoubleUniform())) * kSpawnCellMetres, origin.y,
             (float(cell.z) + float(mRandom.RandomDoubleUniform())) * kSpawnCellMetres};
    cQ3DVector3 crossing;
    if (GetBoundingBoxIntersection(origin, point, crossing))
    {
        // Keep the point between the two radii from the occupant's edge.
        const float fromEdge = std::hypot(point.x - crossing.x, point.z - crossing.z);
        // std::clamp needs the template's radius to be no larger than GetRadius(). With radii of
        // 10 and 30, a point 50 m from the edge is pulled in to 30 m.
        const float bound = std::clamp(fromEdge, mpTemplate->radius, GetRadius());
        if (bound != fromEdge)
        {
            const cQ3DVector3 direction = HorizontalDirection(crossing, point);
            point = {crossing.x + direction.x * bound, point.y, crossing.z + direction.z * bound};
        }
    }
    const uint32 mask = CheckFlag(kControllerFollowRoads) ? kRoadNetworkMask : kRailNetworkMask;
    // A step of no length puts the point itself on the network.
    const cQ3DVector3 before = point;
    if (!map->ConstrainVectorToNetworkTile(before, point, mask))
        return false;
    // Height and distance wait until the snap has settled x and z. The distance here is the
    // straight line from the origin, height included, not the distance from the box's edge.
    point.y = map->GetRoadAltitude(point.x, point.z);
    distance =
        std::sqrt((point.x - origin.x) * (point.x - origin.x) + (point.y - origin.y) * (point.y - origin.y) +
                  (point.z - origin.z) * (point.z - origin.z));
    return true;
}

void cVQMAutomataGenerator::ChooseAutomataGroup()
{
    const std::vector<uint32>& groups = mpTemplate->automataGroups;
    // Group 0 stands for none chosen, so SpawnOne chooses again on its next call.
    mCurrentGroup = groups.empty() ? 0 : groups[mRandom.RandomUint32Uniform(uint32(groups.size()))];
    mSpawnedInGroup = 0;
    const tGeneratorTemplate* generatorTemplate = GeneratorTemplate();
    mGroupSize = mRandom.RandomSint32RangeUniform(
        generatorTemplate->groupSizeMin,
        std::max(generatorTemplate->groupSizeMin, generatorTemplate->groupSizeMax));
}

bool cVQMAutomataGenerator::SpawnOne(const cQ3DVector3& point, float distance)
{
    // A negative size is raised to 0 first; cast directly, it would become a huge unsigned number
    // and the run would not end. With a size of 3, the fourth automaton starts a new run.
    if (mCurrentGroup == 0 || mSpawnedInGroup >= uint32(std::max(mGroupSize, 0)))
        ChooseAutomataGroup();
    cIVQMAutomataManager* manager = cVQMAutomataManager::GetAutomataManagerForGroup(mCurrentGroup);
    if (!manager)
        return false;
    cIVQMAutomaton* automaton = manager->CreateAutomaton(mCurrentGroup, point, kSpawnedAutomatonFlags, {},
                                                         nullptr, GeneratorTemplate()->priority, nullptr);
    if (automaton)
        AdoptSpawned(automaton, point, distance);
    return true;
}

void cVQMAutomataGenerator::AdoptSpawned(cIVQMAutomaton* automaton, const cQ3DVector3& point, float distance)
{
    AddControlled(automaton);
    ++mSpawnedInGroup;
    if (cIVQMAutomataControllerManager* controllers = GetControllerManager())
    {
        cIHBMessageTarget2* target = nullptr;
        if (controllers->QueryInterface(cIHBMessageTarget2::kIID, reinterpret_cast<void**>(&target)))
        {
            automaton->AddCallback(target);
            target->Release();
        }
    }
    if (const tBehaviorTemplate* behavior = GetBehaviorTemplate(distance, point))
        automaton->PushBehavior(behavior, this);
    else
        automaton->PushState(tAutomataState::kTypeNone, this, -1.0f, false, 0, 0, nullptr);
    // Counted only under a lifetime limit, so the total is not a general tally of what was made.
    if (mLifetimeSpawnLimit != 0)
        ++mSpawnedTotal;
}
