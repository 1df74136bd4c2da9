#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/Helpers/VQMCrimeScene.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMLib/Utility/VQMPoint.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"

#include <cmath>

// The autopilot looks at the helicopter's behaviour each tick: it flies home
// and parks, flies to a goal, holds over it with the light on, chases the
// player's car, or searches for crime, a jam or the latest accident and
// sends itself there. A goal one helicopter has taken no other takes.

namespace
{
// Closer than this the goal is reached, metres.
constexpr float kGoalReach = 4.0f;
constexpr float kGoalSeconds = 10.0f;
constexpr float kChaseSeconds = 2.0f;
// A chased car farther than this is lost from sight: the helicopter
// reappears this close to it.
constexpr float kChaseLostDistance = 192.0f;
constexpr float kChaseCatchUpDistance = 128.0f;
// Closer than this the helicopter hovers this high over the chased car.
constexpr float kChaseCloseDistance = 32.0f;
constexpr float kChaseHeight = 20.0f;
// Going home: beyond the first distance it flies toward the pad, beyond the
// second it keeps a safe height, within the third it glides onto the pad.
constexpr float kHomeSteerDistance = 8.0f;
constexpr float kHomeSlopeDistance = 48.0f;
constexpr float kHomeGlideDistance = 24.0f;
constexpr float kGlideSlopeOffset = 2.0f;

cQ3DVector3 Level(cQ3DVector3 vector)
{
    vector.y = 0.0f;
    return vector;
}
} // namespace

void cVQMHelicopter::AI_PursueGoal(float dt)
{
    if (!mpFlight || !mpControl)
        return;
    switch (GetBehavior())
    {
    case kStateFlyToGoal:
        return PursueFlyToGoal(dt);
    case kStateChase:
        return PursueChase(dt);
    case kStateHold:
        return PursueHold(dt);
    case kStateCrimeSearch:
        return PursueCrimeSearch();
    case kStateTrafficSearch:
        return PursueTrafficSearch();
    case kStateAccident:
        return PursueAccident();
    case tAutomataState::kTypePlayerDrive:
        return;
    case kStateReturnHome:
    case tAutomataState::kTypeNone:
        break;
    default:
        // A behaviour the helicopter has no use for: it goes home instead.
        PopState();
        break;
    }
    if (GetBehavior() == kStateReturnHome)
    {
        if (FlightState() != HELI_DATA::kParked)
            SetDispatchState(kDispatchReturning);
        else
        {
            SetDispatchState(kDispatchParked);
            PopState();
        }
    }
    PursueHome(dt);
}

void cVQMHelicopter::PursueFlyToGoal(float dt)
{
    SetDispatchState(kDispatchFlying);
    AI_StartEngine();
    SetSpotlight(false);
    const cQ3DVector3 offset = Level(mDestination - mPosition);
    if (offset.GetLength() > kGoalReach)
        AI_ControlMoveXZ(offset, kGoalSeconds, dt);
    else
        PopState();
    AI_ControlLiftOverBuildings(dt);
}

void cVQMHelicopter::PursueChase(float dt)
{
    auto* chase = tAutomataState::As<tAutomataStateChase>(GetState(), kStateChase);
    cIVQMAutomaton* target = chase ? static_cast<cIVQMAutomaton*>(chase->target) : nullptr;
    if (!target || target->GetBehavior() != tAutomataState::kTypePlayerDrive)
    {
        PopState();
        return;
    }
    cQ3DVector3 at, facing;
    target->GetPosition(&at.x);
    target->GetOrientation(&facing.x);
    const cQ3DVector3 aim = at + facing * (target->GetCurrentSpeed() * 1000.0f * dt);
    cQ3DVector3 offset = Level(aim - mPosition);
    const float distance = offset.GetLength();
    AI_StartEngine();
    SetSpotlight(true);
    AI_AimSpotlight(aim, dt);
    if (distance > kChaseLostDistance)
    {
        // Out of sight, the helicopter catches up unseen.
        const float fade = cVQMAutomataManager::sTuningParams.GetFadeDuration();
        if (GetOpacity() >= 1.0f)
            SetOpacity(0.0f, fade);
        else if (GetOpacity() <= 0.0f)
        {
            cQ3DVector3 back = mPosition - aim;
            back.Normalize();
            mPosition = aim + back * kChaseCatchUpDistance;
            mpFlight->body.position = mPosition * (1.0f / kFlightUnit);
            SetOpacity(1.0f, fade);
        }
    }
    AI_ControlMoveXZ(offset, kChaseSeconds, dt);
    if (distance <= kChaseCloseDistance)
    {
        AI_ControlHover(aim.y + kChaseHeight, dt);
        return;
    }
    AI_ControlLiftOverBuildings(dt);
}

void cVQMHelicopter::PursueHold(float dt)
{
    SetDispatchState(kDispatchHolding);
    AI_StartEngine();
    SetSpotlight(true);
    cQ3DVector3 ground = mDestination;
    ground.y = GetAltitude(mDestination);
    AI_AimSpotlight(ground, dt);
    if (FindState(kStateCrimeSearch))
        RespondToCrimeScene();
    AI_ControlMaintainPositionXZ(dt);
    AI_ControlLiftOverBuildings(dt);
}

void cVQMHelicopter::PursueCrimeSearch()
{
    GiveUpGoal();
    cIVQMCrimeSimulator* crime = WL::spCrimeSim;
    cIVQMCity* city = WL::spCity;
    int32 x = 0, z = 0;
    if (!crime || !city || !crime->GetCrimeHotspot(nullptr, &x, &z))
    {
        PushState(kStateReturnHome, nullptr, 0.0f, false, 0, 0, nullptr);
        return;
    }
    cQ3DVector3 goal;
    city->CellCenterToPosition(x, z, goal.x, goal.z);
    ClaimGoal(goal);
}

void cVQMHelicopter::PursueTrafficSearch()
{
    GiveUpGoal();
    cIVQMTrafficSimulator* traffic = WL::spTrafficSim;
    cIVQMSimGrid<uint8>* congestion = traffic ? traffic->GetCongestionMap() : nullptr;
    cVQMAircraftManager* manager = CityAircraftManager();
    if (congestion && congestion->GetTractCountX() > 0 && congestion->GetTractCountZ() > 0)
    {
        RandomIterator tracts(
            cJXRect{0, 0, congestion->GetTractCountX() - 1, congestion->GetTractCountZ() - 1}, true);
        tracts.Reset(true);
        int32 x = 0, z = 0;
        while (tracts.Next(x, z))
        {
            if (congestion->GetTractValue(x, z) == 0)
                continue;
            cQ3DVector3 goal;
            congestion->TractCenterToPosition(x, z, goal.x, goal.z);
            if (manager && manager->IsPositionClaimed(goal))
                continue;
            ClaimGoal(goal);
            return;
        }
    }
    PushState(kStateReturnHome, nullptr, 0.0f, false, 0, 0, nullptr);
}

void cVQMHelicopter::PursueAccident()
{
    GiveUpGoal();
    PushState(kStateReturnHome, nullptr, 0.0f, false, 0, 0, nullptr);
    auto* vehicles = dynamic_cast<cVQMTrafficAutomataManager*>(WL::spVehicleManager);
    cVQMTrafficEffectManager* effects = vehicles ? vehicles->GetTrafficEffects() : nullptr;
    cIVQMCity* city = WL::spCity;
    VQMPoint<int> cell;
    if (!effects || !city || !effects->GetMostRecentAccidentLocation(cell))
        return;
    cQ3DVector3 goal;
    city->CellCenterToPosition(cell.x, cell.z, goal.x, goal.z);
    ClaimGoal(goal);
}

bool cVQMHelicopter::ClaimGoal(const cQ3DVector3& goal)
{
    cVQMAircraftManager* manager = CityAircraftManager();
    if (manager && manager->IsPositionClaimed(goal))
    {
        mDestination = kUninit3DVector;
        return false;
    }
    mDestination = goal;
    if (manager)
        manager->ClaimPosition(goal);
    PushState(kStateHold, nullptr, kHoldMilliseconds, false, 0, 0, nullptr);
    PushState(kStateFlyToGoal, nullptr, 0.0f, false, 0, 0, nullptr);
    return true;
}

void cVQMHelicopter::GiveUpGoal()
{
    if (IsUninitVector(mDestination))
        return;
    if (cVQMAircraftManager* manager = CityAircraftManager())
        manager->ReleasePosition(mDestination);
    mDestination = kUninit3DVector;
}

void cVQMHelicopter::PursueHome(float dt)
{
    if (FlightState() == HELI_DATA::kParked)
    {
        AI_ControlReset(dt);
        SetSpotlight(false);
        return;
    }
    AI_StartEngine();
    SetSpotlight(false);
    const cQ3DVector3 offset = mHome - mPosition;
    const float across = std::hypot(offset.x, offset.z);
    if (across > kHomeSteerDistance)
        AI_ControlMoveXZ(offset, kGoalSeconds, dt);
    else
        AI_ControlMaintainPositionXZ(dt);
    // Far out it keeps a safe height; nearer it comes down a slope to the
    // pad.
    if (across > kHomeSlopeDistance)
        AI_ControlLiftOverBuildings(dt);
    else
        AI_ControlHover(mHome.y + across - kGlideSlopeOffset, dt);
    if (offset.GetLength() < kHomeGlideDistance)
        mbGlideToPad = true;
}

void cVQMHelicopter::AI_StartEngine()
{
    const HELI_DATA& d = *mpFlight;
    if (d.flightState == HELI_DATA::kEngineStarted && d.rotorSpeed >= kFullRotorSpeed &&
        d.motion.velocity.y > 0.0f)
        SetHelicopterState(HELI_DATA::kAirborne);
    else if (d.flightState == HELI_DATA::kParked)
        SetHelicopterState(HELI_DATA::kEngineStarted);
}

void cVQMHelicopter::RespondToCrimeScene()
{
    if (VQMCrimeScene::ResolveCrimeProps(mPosition) > 0)
        return;
    // The hold runs every tick: a criminal already held is not held again,
    // or his stack would grow by a state a tick.
    cIVQMAutomaton* criminal = VQMCrimeScene::FadeNearestCriminal(mPosition);
    if (criminal && criminal->GetBehavior() != tAutomataState::kTypeIdle)
        criminal->PushState(tAutomataState::kTypeIdle, nullptr, VQMCrimeScene::kCriminalHoldMs, true, 0, 0,
                            nullptr);
}
