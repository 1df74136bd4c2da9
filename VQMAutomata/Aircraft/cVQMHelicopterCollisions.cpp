/*
 * Runs one collision pass over a helicopter that is not parked: a touched occupant pushes it out
 * and may land it, then the clearance floor settles its height. The position exists twice,
 * mPosition in metres and the flight body's in units of 0.3 m, and the pass must leave both in
 * agreement. Contact changes velocity and attitude too; the floor changes position alone.
 */
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

// A helicopter that touches a building, a prop or a network piece leaves it
// through the nearest face of its box: over a roof it rests there (and parks
// when the roof is its pad), against a wall it is knocked about. Above all it
// keeps clear of the ground: 30 m, or 2 m over its own lot.

namespace
{
constexpr float kMinImpact = 0.1f;
constexpr float kKickPerImpact = 3.0f;
constexpr float kBouncePerImpact = 0.03f;
constexpr float kLandingReach = 8.0f;
constexpr float kSafeClearance = 30.0f;
constexpr float kPadClearance = 2.0f;
} // namespace

void cVQMHelicopter::DetectCollisions()
{
    if (FlightState() == HELI_DATA::kParked)
        return;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (terrain && terrain->LocationIsInBounds(mPosition.x, mPosition.z))
    {
        cQ3DVector3 boxMin, boxMax;
        CollisionBox(boxMin, boxMax);
        if (cIVQMOccupant* occupant = FindCollidingOccupant(boxMin, boxMax))
        {
            if (IsPlayerDriven() && FlightState() == HELI_DATA::kAirborne)
            {
                EndSound(kSoundCollision);
                StartSound(kSoundCollision);
            }
            PushOutOfBox(occupant);
            // The push-out writes only the flight body, so the metres are derived again before the
            // floor tests them.
            mPosition = mpFlight->body.position * kFlightUnit;
            occupant->Release();
        }
    }
    ApplyClearanceFloor();
}

void cVQMHelicopter::PushOutOfBox(cIVQMOccupant* occupant)
{
    HELI_DATA& d = *mpFlight;
    const tBoxExit found = FindBoxExit(occupant);
    const cQ3DVector3& centre = found.centre;
    const cQ3DVector3& exit = found.point;
    // True when the exit lies farther from the box's centre than the helicopter on that axis, so a
    // correction never pulls it inward.
    auto beyond = [&](int a) { return std::fabs(exit[a] - centre[a]) > std::fabs(mPosition[a] - centre[a]); };
    cQ3DVector3& v = d.motion.velocity;
    if (found.axis == 1)
    {
        if (beyond(1))
            d.body.position.y = exit.y / kFlightUnit;
        v.y = 0.0f;
        LandOnRoofIfHome();
        return;
    }
    for (int a : {0, 2})
        if (beyond(a))
            d.body.position[a] = exit[a] / kFlightUnit;
    cQ3DVector3 normal;
    normal[found.axis] = found.sign;
    // The speed against the normal; a grazing or receding contact still counts as 0.1. Meeting a
    // wall at 10 flight units a second adds 0.3 along the normal.
    const float impact = std::max(kMinImpact, -v.dot(normal));
    KickAttitude(normal, impact);
    v = v + normal * (impact * kBouncePerImpact);
    v.y = std::min(v.y, 0.0f);
}

void cVQMHelicopter::LandOnRoofIfHome()
{
    const uint32 state = FlightState();
    bool landing = state == HELI_DATA::kAirborne;
    // On the ground with the engine started only the player's descent lands.
    if (state == HELI_DATA::kEngineStarted && IsPlayerDriven() && mfClimbValue < 0.0f)
    {
        mfClimbValue = 0.0f;
        landing = true;
    }
    // Measured in all three axes, from mPosition as it was before the push-out, which is copied
    // back only later.
    if (landing && (mPosition - mHome).GetLength() <= kLandingReach)
        SetHelicopterState(HELI_DATA::kParked);
}

void cVQMHelicopter::KickAttitude(const cQ3DVector3& normal, float impact)
{
    cJXRandomSuper* random = cVQMAircraftManager::mpRandom;
    HELI_DATA& d = *mpFlight;
    auto kick = [&]()
    { return random ? kKickPerImpact * impact * float(random->RandomDoubleUniform()) : 0.0f; };
    const cQ3DVector3& v = d.motion.velocity;
    const float w = v.z * normal.x - v.x * normal.z;
    // Pitch is driven further the way it already leans, while a nonzero w gives roll and yaw
    // opposite signs.
    d.pitch += d.pitch > 0.0f ? kick() : -kick();
    d.roll += w > 0.0f ? kick() : -kick();
    d.yaw += w < 0.0f ? kick() : -kick();
}

bool cVQMHelicopter::IsOverHomeLot() const
{
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* here = lots ? lots->GetLot(mPosition) : nullptr;
    // Two points without a lot would compare equal, so a missing lot is ruled out first.
    return here && here == lots->GetLot(mHome);
}

void cVQMHelicopter::ApplyClearanceFloor()
{
    const float ground = GetAltitude(mPosition);
    // Above the larger clearance neither floor can bind, which saves the lot lookup. With the
    // ground at 100 m the floor is 130 m, or 102 m over the home lot.
    if (mPosition.y >= ground + kSafeClearance)
        return;
    const float floor = ground + (IsOverHomeLot() ? kPadClearance : kSafeClearance);
    if (mPosition.y >= floor)
        return;
    mPosition.y = floor;
    mpFlight->body.position.y = floor / kFlightUnit;
}
