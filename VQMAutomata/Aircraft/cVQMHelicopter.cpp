/*
 * Sets a helicopter up at its home, moves it each tick and releases its effects at the end. Init
 * settles the home first, because the hold altitude, the physics and the spotlight target all
 * start from it. In DoAnimationTick the state runs first, then the goal is pursued, and the
 * physics, lighting, effects and spotlight follow from the result. The orientation is mirrored as
 * a yaw in mpFlight, so changes to it should go through SetOrientation.
 */
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"

#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/tShortestArc.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// A new direction points at least this high over the ground.
constexpr float kNewDirectionHeight = 100.0f;
// A placed helicopter starts in this part of the city, as fractions of its
// size.
constexpr float kPlacementFrom = 0.5f;
constexpr float kPlacementSpan = 0.25f;
constexpr float kAimHalfSqrt2 = 0.70710678f;
} // namespace

cVQMHelicopter::cVQMHelicopter(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey)
    : cVQMAircraft(manager, modelKey)
{
    mDestination = kUninit3DVector;
    mOrientation = kModelFacing;
}

cVQMHelicopter::~cVQMHelicopter()
{
    ReleaseEffects();
}

bool cVQMHelicopter::Init()
{
    if (IsInitialized())
        return true;
    cVQMAircraft::Init();
    StopNamedEffects("helicoptermissle", cIVQMVisualEffect::kTransitionHard);
    StopNamedEffects("ufolaser", cIVQMVisualEffect::kTransitionHard);
    mbGlideToPad = false;
    // A restored helicopter takes its position from mHome. A new one works the other way round and
    // derives mHome from where it stands.
    if (mbRestored)
        mPosition = mHome;
    else
        FindHelipadHome();
    mfHoldAltitude = mHome.y;
    InitInstance(0);
    PhysicsInit(mpFlight.get(), mPosition);
    // Setting the orientation to its own value looks idle, but the override also writes the yaw
    // into mpFlight, which has to come after PhysicsInit. The copy keeps the pointer from aiming
    // at the member being set.
    const cQ3DVector3 facing = mOrientation;
    SetOrientation(&facing.x);
    CreateEffects();
    mSpotlightAim = {0.0f, -kAimHalfSqrt2, kAimHalfSqrt2};
    mSpotlightTarget = mHome;
    AttachRotorEffects();
    return true;
}

// The pad is under the model's helipad point, not under the helicopter's
// origin: the helicopter steps back by that point's offset.
void cVQMHelicopter::FindHelipadHome()
{
    const cQ3DAnimInfo* info = mModels.empty() || !mModels.front() ? nullptr : mModels.front()->GetAnimInfo();
    const auto* points = info ? info->mRegPoints.Find("fx_00_helipad") : nullptr;
    if (points && !points->empty())
    {
        cQ3DVector3 facing = mOrientation;
        facing.Normalize();
        // The offset is given in the model's own axes, so it is turned to the current facing
        // first. For a helicopter facing like the model, an offset of (0, 0, 5) moves it by -5 in
        // z.
        mPosition = mPosition - tShortestArc::Between(kModelFacing, facing).Rotate(points->front().mOffset);
    }
    mHome = mPosition;
}

void cVQMHelicopter::CreateEffects()
{
    mpSpotlightBeam = FindRegEffect("fx_00_searchlight");
    mpSpotlightSpot = CreateEffect("copter_spotlight");
    mpLowFlightEffect = CreateEffect("heli_closetoground");
    mpGroundMarker = CreateEffect("aircraftindicate");
}

void cVQMHelicopter::AttachRotorEffects()
{
    cIQ3DModelInstanceAnimated* model = GetModelInstance();
    if (!model)
        return;
    const bool small = GetAutomataGroup() ? GetAutomataGroup()->IsOccupantGroup(kSmallRotorGroup)
                                          : GetAutomataGroupID() == kSmallRotorGroup;
    mStillRotorEffects.SetModel(model);
    mSpinningRotorEffects.SetModel(model);
    mStillRotorEffects.AddRegEffect("fx_00_rotor", small ? "mhelibladestill" : "helibladestill");
    mSpinningRotorEffects.AddRegEffect("fx_00_rotor", small ? "mheliblade" : "heliblade");
    mStillRotorEffects.Update();
    mSpinningRotorEffects.Update();
    // Only the still blades start here; the spinning set is attached but not yet started.
    mStillRotorEffects.StartAllEffects(cIVQMVisualEffect::kTransitionHard);
}

bool cVQMHelicopter::Shutdown()
{
    GiveUpGoal();
    const bool result = cVQMAircraft::Shutdown();
    ReleaseEffects();
    PhysicsShutdown();
    return result;
}

void cVQMHelicopter::ReleaseEffects()
{
    // Iterating over addresses lets the loop clear the members themselves. The destructor calls
    // this again after Shutdown, and the cleared pointers are then skipped.
    for (auto* effect : {&mpSpotlightBeam, &mpSpotlightSpot, &mpLowFlightEffect, &mpGroundMarker})
    {
        if (*effect)
            (*effect)->Stop(cIVQMVisualEffect::kTransitionHard);
        *effect = nullptr;
    }
    for (cVQMModelRegEffects* rotor : {&mStillRotorEffects, &mSpinningRotorEffects})
    {
        rotor->StopAllEffects(cIVQMVisualEffect::kTransitionHard);
        rotor->Shutdown();
    }
}

void cVQMHelicopter::SetOrientation(const float* facing)
{
    cVQMAircraft::SetOrientation(facing);
    if (!mpFlight)
        return;
    cQ3DVector3 unit = mOrientation;
    unit.Normalize();
    const tShortestArc turn = tShortestArc::Between(kModelFacing, unit);
    const float yaw = turn.Angle() * kTenthsPerRadian;
    // The side of the turn is read from the arc's vertical component: below zero the yaw is
    // negative, otherwise positive.
    mpFlight->yaw = turn.v.y < 0.0f ? -yaw : yaw;
}

void cVQMHelicopter::SetDispatchState(cIVQMDispatchManager::tDispatchState state)
{
    if (state == mDispatchState)
        return;
    cIVQMCity* city = WL::City();
    cIVQMAutomataControllerManager* controllers = city ? city->GetAutomataControllerManager() : nullptr;
    // Only helicopters that have a crime search state carry the riot repulsor, and only while
    // holding. Any other new state removes all controllers from this occupant. The early return
    // above keeps a repeated holding state from adding a second one.
    if (controllers && FindState(kStateCrimeSearch))
    {
        if (state == kDispatchHolding)
            controllers->AddControllerFromTemplateName(
                AsOccupant(), cIVQMAutomataControllerManager::kRiotRepulsorTemplate, nullptr);
        else
            controllers->RemoveControllers(AsOccupant());
    }
    // Stored before the message goes out, so a listener that asks for the state gets the new one.
    mDispatchState = state;
    SendCallbackMessage(kEventDispatchStateChanged, uint32(state));
}

bool cVQMHelicopter::IsChasingDrivenAutomaton()
{
    auto* chase = tAutomataState::As<tAutomataStateChase>(GetState(), kStateChase);
    cIVQMAutomaton* target = chase ? static_cast<cIVQMAutomaton*>(chase->target) : nullptr;
    return target && target->FindState(tAutomataState::kTypePlayerDrive);
}

bool cVQMHelicopter::DoAnimationTick(uint32, float ms)
{
    UpdateOpacity(ms);
    UpdateAnimation(ms);
    DoStateTick(ms);
    UpdateActiveSound(ms);
    float dt = ms * 0.001f;
    // Chasing the player runs at the player's pace.
    if (!IsPlayerDriven() && !IsChasingDrivenAutomaton())
        dt *= cVQMAutomataManager::sfSimSpeedModifier;
    // While the player drives, movement is skipped here, but opacity, animation, state, sound and
    // the ghost model are still updated.
    if (mpFlight && GetBehavior() != tAutomataState::kTypePlayerDrive)
    {
        // The cap comes after the speed modifier and so limits the scaled step: 100 ms at a
        // modifier of 3 is 0.3 s before the cap.
        dt = std::min(dt, kMaxStepSeconds);
        AI_PursueGoal(dt);
        UpdatePhysics(dt);
        UpdateLighting();
        UpdateEffects();
        UpdateSpotlight();
        FinishMove(true, true);
    }
    UpdateGhostModel();
    return true;
}

bool cVQMHelicopter::PlaceSelf()
{
    cIVQMCity* city = WL::spCity;
    cJXRandomSuper* random = cVQMAircraftManager::mpRandom;
    if (!GetSelfControlling() || !city || !random)
        return false;
    const float width = float(city->CellCountX()) * city->CellWidthX();
    const float depth = float(city->CellCountZ()) * city->CellWidthZ();
    cQ3DVector3 place;
    // Lands between 50 and 75 percent of the width: for 1024 units, from 512 to 768. Both x and z
    // must be set before the ground height is read.
    place.x = (kPlacementFrom + kPlacementSpan * float(random->RandomDoubleUniform())) * width;
    place.z = (kPlacementFrom + kPlacementSpan * float(random->RandomDoubleUniform())) * depth;
    place.y = GetAltitude(place) + kPlacementHeight;
    cQ3DVector3 direction;
    GetNewDirection(place, direction);
    SetPosition(&place.x);
    if (direction.GetLength() > 0.0f)
        SetOrientation(&direction.x);
    return true;
}

void cVQMHelicopter::GetNewDirection(const cQ3DVector3& from, cQ3DVector3& direction)
{
    cQ3DVector3 target = from;
    if (!RandomCityPoint(target.x, target.z))
        return;
    // The target is never below the starting height, so the direction is level or climbs. From
    // height 250, ground at 200 gives a target at 300, and ground at 100 gives 250.
    target.y = std::max(from.y, GetAltitude(target) + kNewDirectionHeight);
    direction = target - from;
    const float length = direction.GetLength();
    if (length > 0.0f)
        direction *= 1.0f / length;
}
