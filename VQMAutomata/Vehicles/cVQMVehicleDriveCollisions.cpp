#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Models/AutomataOBB.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <vector>

// The driven car against the other automata around it: who is hit, how
// hard, and what that does to the car's speed and damage.

namespace
{
// Other vehicles are looked for this far around the car's box.
constexpr float kCollisionSearchMargin = 24.0f;
// Boxes must overlap this much along x or z before the shapes are tested.
constexpr float kCollisionMinOverlap = 1.0f;
// An automaton at least this many times the car's area is not knocked
// aside; it decides the hit.
constexpr float kCollisionHeavyRatio = 2.0f;
constexpr uint32 kCollisionCrashSound = 7;
// Relative speeds (m/ms) up to this do no damage.
constexpr float kCollisionHarmlessSpeed = 0.01f;
constexpr float kCollisionDamagePerSpeed = 2000.0f;
// From this mass ratio on, the damage grows with it.
constexpr float kCollisionCrushingRatio = 5.0f;
// The boxes are built at this offset from where the models stand: the
// models' transforms already place them.
constexpr cQ3DVector3 kCollisionModelPlace{};

struct tCollisionBox
{
    float min[3];
    float max[3];
};

float OverlapAlong(const tCollisionBox& a, const tCollisionBox& b, int axis)
{
    return std::min(a.max[axis], b.max[axis]) - std::max(a.min[axis], b.min[axis]);
}

cQ3DVector3 OverlapCentre(const tCollisionBox& a, const tCollisionBox& b)
{
    cQ3DVector3 centre;
    for (int axis = 0; axis < 3; ++axis)
        centre[axis] = (std::max(a.min[axis], b.min[axis]) + std::min(a.max[axis], b.max[axis])) * 0.5f;
    return centre;
}

struct tNearOccupant
{
    cJXAutoRefCount<cIVQMOccupant> occupant;
    tCollisionBox bounds;
};

struct tCollisionSearch
{
    const cIVQMOccupant* self = nullptr;
    tCollisionBox own;
    std::vector<tNearOccupant> near;
};

// Keeps the occupants whose boxes reach far enough into the vehicle's.
bool KeepOverlappingOccupant(cIVQMOccupant* occupant, void* data)
{
    auto& search = *static_cast<tCollisionSearch*>(data);
    if (occupant == search.self)
        return true;
    tCollisionBox bounds;
    occupant->GetBoundingBox(bounds.min, bounds.max);
    if (OverlapAlong(search.own, bounds, 0) > kCollisionMinOverlap ||
        OverlapAlong(search.own, bounds, 2) > kCollisionMinOverlap)
        search.near.push_back({cJXAutoRefCount<cIVQMOccupant>(occupant), bounds});
    return true;
}

float BoxArea(const cVQMAutomaton::AutomataOBB& box)
{
    return 4.0f * box.halfLength * box.halfWidth;
}

} // namespace

bool cVQMVehicle::DoCollisionCheck(cQ3DVector3& normal, float& impact)
{
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    if (!occupants)
        return false;
    cQ3DVector3 heading = mOrientation;
    if (heading.GetLength() > 0.0f)
        heading.Normalize();
    const cQ3DVector3 own = heading * GetCurrentSpeed();
    tCollisionSearch search;
    search.self = AsOccupant();
    GetBoundingBox(search.own.min, search.own.max);
    tCollisionBox reach = search.own;
    for (int axis = 0; axis < 3; ++axis)
    {
        reach.min[axis] -= kCollisionSearchMargin;
        reach.max[axis] += kCollisionSearchMargin;
    }
    // Lent, the search costs no references; only the few close enough are
    // kept to be tested and hit once the walk is over.
    const cJXAutoRefCount<cIVQMOccupantFilter> vehicles(
        new cVQMOccupantTypeFilter(cIVQMOccupant::kTypeVehicle));
    occupants->LendOccupantsByBBox(KeepOverlappingOccupant, &search, reach.min, reach.max, vehicles);
    if (search.near.empty())
        return false;
    const AutomataOBB ownBox(this, kCollisionModelPlace, 1.0f);
    const float ownArea = BoxArea(ownBox);
    const bool driven = GetState() && GetState()->type == tAutomataState::kTypePlayerDrive;
    uint32 count = 0;
    float fastest = -1.0f;
    for (const tNearOccupant& near : search.near)
    {
        auto* other = dynamic_cast<cVQMAutomaton*>(near.occupant.operator->());
        if (!other || other->GetMarkedForRemove() || !ShouldCollide(other))
            continue;
        const AutomataOBB otherBox(other, kCollisionModelPlace, 1.0f);
        if (!ownBox.TestForCollision(otherBox))
            continue;
        float facing[3];
        other->GetOrientation(facing);
        const cQ3DVector3 relative =
            cQ3DVector3{facing[0], facing[1], facing[2]} * other->GetActualSpeed() - own;
        const float ratio = ownArea > 0.0f ? BoxArea(otherBox) / ownArea : kCollisionHeavyRatio;
        const float speed = relative.GetLength();
        if (ratio >= kCollisionHeavyRatio || speed > fastest)
        {
            normal = relative;
            impact = ratio;
        }
        fastest = std::max(fastest, speed);
        if (ratio < kCollisionHeavyRatio)
            other->HandleCollision(this, OverlapCentre(search.own, near.bounds));
        if (cIVQMLYRAEvents* audio = WL::LYRA(); audio && driven)
        {
            audio->EndSound(kCollisionCrashSound);
            audio->StartSound(kCollisionCrashSound);
        }
        ++count;
    }
    return count > 0;
}

void cVQMVehicle::ResolveCollision(cQ3DVector3 normal, float impact, tAutomataStatePlayerDrive* state,
                                   tAutomataPlayerDriveParams* params)
{
    // A density left out of the tuning means the car weighs as much as
    // what it hits.
    const float density = params->mRelativeDensity != 0.0f ? params->mRelativeDensity : 1.0f;
    impact /= density;
    const float speed = normal.GetLength();
    if (speed > kCollisionHarmlessSpeed)
    {
        const double scale = impact >= kCollisionCrushingRatio ? double(impact) : 1.0;
        const double amount = double(speed - kCollisionHarmlessSpeed) * kCollisionDamagePerSpeed * scale;
        state->damage = AddDamage(state->damage, amount);
    }
    UpdateAfterDamage(state, params);
    const float current = GetCurrentSpeed();
    const float pushed = impact * mOrientation.dot(normal) + current;
    const float kept = std::max(0.0f, std::min(current, pushed));
    JumpToSpeed(kept);
    state->driveSpeed = kept;
    if (kept == 0.0f)
        state->throttle = 0.0f;
}

bool cVQMVehicle::CollideWhileDriving(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params)
{
    cQ3DVector3 normal;
    float impact = 0.0f;
    if (!DoCollisionCheck(normal, impact))
        return false;
    ResolveCollision(normal, impact, state, params);
    return true;
}
