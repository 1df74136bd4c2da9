/*
 * Runs what a vehicle does when it is hit, leaves town, pulls aside or falls. The two tick methods
 * fetch their own record from the current state, do nothing when another state is there or the
 * vehicle is marked for removal, and otherwise move it through MoveTo. What has to last between
 * ticks, such as timers, the saved heading and the fall speed, lives in that record. Tick times
 * are in milliseconds.
 */
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/States/tAutomataStatePlummet.h"
#include "VQMAutomata/States/tAutomataStatePullOver.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <algorithm>
#include <cmath>

namespace
{
// How far a hit knocks the heading aside.
constexpr float kHitHeadingNudge = 0.5f;
constexpr float kPullOverKph = 15.0f;
constexpr float kPullOverSpeedSeconds = 1.0f;
constexpr float kPullOverMoveMs = 1000.0f;
// Sideways, in radii per second.
constexpr float kPullOverSideRadiiPerSecond = 1.5f;
// A cell where this many roads meet has room to rejoin the traffic.
constexpr int kPullOverJunctionConnections = 4;
constexpr float kPlummetTiltScale = 0.01f;
constexpr float kPlummetTiltBand = 0.05f;
// Metres per millisecond gained each millisecond of the fall.
constexpr float kPlummetGravity = -3.0f / 3600.0f;
// The sinking speed in water.
constexpr float kPlummetSinkSpeed = 1.0f / 3600.0f;

// Draws again when the vector is nearly zero, since normalising that gives no usable direction.
cQ3DVector3 RandomUnitVector()
{
    cQ3DVector3 v;
    do
    {
        v = {float(cVQMAutomaton::sRandom.RandomDoubleRangeUniform(-1.0, 1.0)),
             float(cVQMAutomaton::sRandom.RandomDoubleRangeUniform(-1.0, 1.0)),
             float(cVQMAutomaton::sRandom.RandomDoubleRangeUniform(-1.0, 1.0))};
    } while (v.GetLength() < 0.001f);
    v.Normalize();
    return v;
}

cQ3DVector3 Unit(cQ3DVector3 v)
{
    v.Normalize();
    return v;
}
} // namespace

bool cVQMVehicle::HandleCollision(cIVQMAutomaton*, const cQ3DVector3&)
{
    if (cIHBMessageServer2* server = WL::spMS2)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(kMsgVehicleHit);
        server->MessagePost(message, false);
    }
    // A vehicle already colliding keeps its running state, so repeated hits neither stack a second
    // one nor turn the heading again. The message above is posted for those hits too.
    const tAutomataState* top = GetState();
    if (top && top->type == kStateCollide)
        return true;
    // Against a unit heading, a nudge of length 0.5 turns it by at most 30 degrees, as asin(0.5)
    // is 30 degrees.
    const cQ3DVector3 heading = Unit(mOrientation + RandomUnitVector() * kHitHeadingNudge);
    MoveTo(nullptr, &heading.x);
    SetAutomataFlag(kFlagRemoveCalled, true);
    return PushState(kStateCollide, nullptr, kCollideMs, false, 0, 0, nullptr);
}

bool cVQMVehicle::SkipTown()
{
    SetAutomataFlag(kSkipTownFlags, true);
    SetCellLifespan(uint8(sRandom.RandomUint32Uniform(kSkipTownLifespanLimit)));
    return false;
}

bool cVQMVehicle::DoPullOverTick(float dt)
{
    auto* state = tAutomataState::As<tAutomataStatePullOver>(GetState(), kStatePullOver);
    if (!state || GetMarkedForRemove())
        return true;
    // Zero elapsed time marks the first tick; the addition at the end keeps the setup from running
    // again.
    if (state->elapsed == 0.0f)
        BeginPullOver(*state);
    if (state->elapsed < kPullOverMoveMs)
        MoveAsidePullingOver(dt, *state);
    else
    {
        MoveTo(nullptr, &state->savedHeading.x);
        if (PullOverCanEnd(*state))
        {
            // The popped state may no longer exist, so the method returns here without touching
            // elapsed.
            PopState();
            return true;
        }
    }
    state->elapsed += dt;
    return true;
}

void cVQMVehicle::BeginPullOver(tAutomataStatePullOver& state)
{
    SetSpeed(kPullOverKph * kKphToMetresPerMs, kPullOverSpeedSeconds);
    state.savedHeading = Unit(mOrientation);
    const cQ3DVector3& h = state.savedHeading;
    // A quarter turn on the ground plane: heading (1, 0, 0) gives side (0, 0, 1). With the
    // occupant towards +z the product below is negative and the side flips to (0, 0, -1), away
    // from it. Without an occupant the first side stands.
    state.sideDirection = {-h.z, h.y, h.x};
    cIVQMOccupant* occupant = state.controller ? state.controller->GetOccupant() : nullptr;
    if (!occupant)
        return;
    cQ3DVector3 occupantPosition;
    occupant->GetPosition(&occupantPosition.x);
    const cQ3DVector3 away = mPosition - occupantPosition;
    const cQ3DVector3& side = state.sideDirection;
    if (side.x * away.x + side.y * away.y + side.z * away.z < 0.0f)
        state.sideDirection = side * -1.0f;
}

void cVQMVehicle::MoveAsidePullingOver(float dt, const tAutomataStatePullOver& state)
{
    const float speed = GetCurrentSpeed();
    if (speed * dt > 0.0f)
    {
        // Forward by the speed, sideways by the radius: a radius of 2 and a dt of 40 give a side
        // step of 2 * 1.5 * 40 / 1000 = 0.12. With a network map, the road's altitude then
        // replaces the height.
        cQ3DVector3 next =
            mPosition + Unit(mOrientation) * (speed * dt) +
            Unit(state.sideDirection) * (mfRadius * kPullOverSideRadiiPerSecond * dt / 1000.0f);
        if (cIVQMTrafficNetworkMap* map = TrafficNetworkMap())
            next.y = map->GetRoadAltitude(next.x, next.z);
        cQ3DVector3 heading = Unit(next - mPosition);
        if (!std::isfinite(heading.y))
            heading = mOrientation;
        MoveTo(&next.x, &heading.x);
    }
    mfActualSpeed = 0.0f;
}

// A junction ends the wait even while the controller still covers the vehicle. With no controller,
// a junction is the one way this answers true.
bool cVQMVehicle::PullOverCanEnd(const tAutomataStatePullOver& state)
{
    int cellX = 0;
    int cellZ = 0;
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    if (traffic && CellOfPosition(mPosition, cellX, cellZ) &&
        traffic->GetConnectionCount(cIVQMTrafficSimulator::kTransitNetworkRoad, cellX, cellZ) >=
            kPullOverJunctionConnections)
        return true;
    return state.controller && !state.controller->IsPointWithinRadius(&mPosition.x, nullptr);
}

bool cVQMVehicle::DoPlummetTick(float dt)
{
    auto* state = tAutomataState::As<tAutomataStatePlummet>(GetState(), kStatePlummet);
    if (!state || GetMarkedForRemove())
        return true;
    // The tick that uses up tiltTime still tilts; the fall starts with the next one.
    if (state->tiltTime > 0.0f)
        TiltWhileFalling(*state, dt);
    else
        FallWhilePlummeting(*state, dt);
    return true;
}

void cVQMVehicle::TiltWhileFalling(tAutomataStatePlummet& state, float dt)
{
    state.tiltTime -= dt;
    cQ3DVector3 heading = mOrientation;
    // Rocks the nose about baseHeight: from a y and base of 0, with a rate of 1 and a dt of 20, y
    // would grow by 0.2, so it is held at 0.05 and the rate turns to -1. The position is not moved
    // in this phase.
    heading.y += dt * kPlummetTiltScale * state.tiltRate;
    const float low = state.baseHeight - kPlummetTiltBand;
    const float high = state.baseHeight + kPlummetTiltBand;
    if (heading.y < low || heading.y > high)
    {
        heading.y = std::clamp(heading.y, low, high);
        state.tiltRate = -state.tiltRate;
    }
    heading.Normalize();
    MoveTo(nullptr, &heading.x);
}

void cVQMVehicle::FallWhilePlummeting(tAutomataStatePlummet& state, float dt)
{
    cQ3DVector3 position = mPosition;
    position.y += state.fallSpeed * dt;
    if (state.effectTimer > 0.0f)
    {
        state.effectTimer -= dt;
        if (state.effectTimer <= 0.0f)
        {
            if (state.effect)
                state.effect->Stop(cIVQMVisualEffect::kTransitionSoft);
            state.effect = nullptr;
            Remove(false);
        }
    }
    // Asked again because Remove may have been called just above.
    if (!GetMarkedForRemove())
    {
        state.fallSpeed += dt * kPlummetGravity;
        int cellX = 0;
        int cellZ = 0;
        cITRNTerrainMap* terrain = WL::spTerrainMap;
        if (!terrain || !CellOfPosition(position, cellX, cellZ))
            Remove(false);
        else
        {
            const float ground = terrain->GetAltitude(position.x, position.z);
            // The higher of ground and water stops the fall: with ground at 240 and water at 250,
            // y 249 meets the water, while ground at 255 makes y 254 a landing.
            const float surface = std::max(ground, terrain->GetWaterLevel(position.x, position.z));
            // A running effectTimer means the surface was already met, so no second splash is
            // made.
            if (position.y <= surface && state.effectTimer <= 0.0f)
                HitSurfaceWhileFalling(state, position, ground);
        }
    }
    MoveTo(&position.x, nullptr);
}

void cVQMVehicle::HitSurfaceWhileFalling(tAutomataStatePlummet& state, const cQ3DVector3& position,
                                         float ground)
{
    state.fallSpeed = kPlummetSinkSpeed;
    if (position.y <= ground)
    {
        state.effectTimer = 0.0f;
        Remove(false);
        return;
    }
    cIVQMVisualEffect* splash = nullptr;
    if (WL::spEffectsManager && WL::spEffectsManager->CreateVisualEffect("car_splash", &splash) && splash)
    {
        state.effect = splash;
        splash->Release();
        cQ3DTransform transform;
        transform.translation = position;
        transform.partMask = cQ3DTransform::kTranslation;
        state.effect->SetSourceTransform(transform);
        state.effect->Start(cIVQMVisualEffect::kTransitionSoft);
    }
    // One random time drives both the fade and the removal: 0.4 gives a fade of 0.4 seconds and a
    // timer of 400. The timer is set even when no splash could be made, because its running out is
    // what leads to Remove.
    const float seconds = float(sRandom.RandomDoubleUniform());
    SetOpacity(0.0f, seconds);
    state.effectTimer = seconds * 1000.0f;
}
