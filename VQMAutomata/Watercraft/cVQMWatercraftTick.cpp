/*
 * Advances a boat by one tick in two parts: an animation tick for rope, sound, standstill and free
 * travel, and a state tick that acts on the state on top of the stack. The standstill check and
 * the travel run after the base animation tick, and only while it reports the automaton alive.
 * Both parts add to the same expiry timer, and overdue boats are removed by pushing a removal
 * state that the state tick then carries out. A boat in the following state is placed relative to
 * its tug instead of steering itself.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// A simulation slower than this counts as paused.
constexpr float kBoatPausedSpeedModifier = 0.00001f;
// A heading change below this does not count as moving.
constexpr float kBoatNoticeableTurn = 0.01f;
// A towed boat keeps its bow this far behind the tug's stern, past its own
// radius.
constexpr float kBoatTowGap = 10.0f;
} // namespace

// Answers false when the base tick does or when the boat has stood still too long. A paused
// simulation answers true before any timer moves, so boats do not age during a pause.
bool cVQMWatercraft::DoAnimationTick(uint32 tickCount, float dt)
{
    if (GetSpeedModifier() < kBoatPausedSpeedModifier)
        return true;
    if (mbTowable)
        mExpiryTime += dt;
    if (mExpiryTime > kExpiryMs)
        PushPlainState(kStateRemoveFading);
    if (mSpeed != 0.0f)
        UpdateActiveSound(dt);
    TickTowEffects();
    bool alive = cVQMAutomaton::DoAnimationTick(tickCount, dt);
    if (alive)
    {
        bool drop = false;
        TickStationary(dt, drop);
        if (drop)
            return false;
        TickAITravel(dt);
    }
    UpdateEffects();
    UpdateLighting();
    return alive;
}

void cVQMWatercraft::TickTowEffects()
{
    if (!mRopeConnectionEffect)
        return;
    // The rope's source has to follow the boat, so it is set on each tick, and before the start so
    // that the effect begins in the right place.
    if (mTowedBoat)
    {
        mRopeConnectionEffect->SetSourceTransform(BoatTransform());
        if (!mRopeConnectionEffect->IsStarted())
            mRopeConnectionEffect->Start(cIVQMVisualEffect::kTransitionSoft);
    }
    else if (mRopeConnectionEffect->IsStarted())
        mRopeConnectionEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
}

// Without a model to ask, the result carries only a translation, and the part mask is marked so
// that the translation counts as set.
cQ3DTransform cVQMWatercraft::BoatTransform()
{
    cQ3DTransform transform;
    if (!GetTransform(transform))
    {
        transform.translation = cVQMAutomaton::mPosition;
        transform.partMask |= cQ3DTransform::kTranslation;
    }
    return transform;
}

float cVQMWatercraft::SeaLevel()
{
    return WL::spTerrainMap ? WL::spTerrainMap->GetSeaLevel() : 0.0f;
}

bool cVQMWatercraft::IsStationary() const
{
    // Worked out once, on the first call, and kept from then on: a fifth of a cell, so a cell 16
    // wide gives 3.2.
    static const float sfNoticeableDistance = WL::City() ? WL::City()->CellWidthX() / 5.0f : 16.0f / 5.0f;
    return (mHeading - mPreviousHeading).GetLength() < kBoatNoticeableTurn && mSpeed == 0.0f &&
           (mPosition - mPreviousPosition).GetLength() < sfNoticeableDistance;
}

void cVQMWatercraft::TickStationary(float dt, bool& drop)
{
    // Any movement resets the timer, so both limits below measure one unbroken standstill.
    if (!IsStationary())
    {
        StartRegularEffects();
        mStationaryTime = 0.0f;
        return;
    }
    mStationaryTime += dt;
    if (mStationaryTime > kStationaryWakeMs)
        StopRegularEffects();
    // Boats that wait, moor, follow, undock or are driven may stand still.
    drop = mStationaryTime > kStationaryDropMs &&
           !HasAnyState({tAutomataState::kTypeIdle, kStateFollowing, kStateMoored, kStateWaiting,
                         kStateUndocking, tAutomataState::kTypePlayerDrive});
}

// The lifetime check comes before the moored and idle check, so a moored boat that is over its
// limit is still removed, although its travel time does not grow while it is moored.
void cVQMWatercraft::TickAITravel(float dt)
{
    if (mbWasTowed || mbTowable ||
        HasAnyState({tAutomataState::kTypePlayerDrive, kStateWaiting, kStateDocking, kStateUndocking,
                     kStateFollowing}))
        return;
    // A limit of zero means no limit, which is how a watched boat is let off below.
    if (mLifetimeLimit != 0.0f && mTravelTime > mLifetimeLimit)
    {
        // A watched boat lives on until it leaves the screen.
        cVQMWatercraftManager* manager = WatercraftManager();
        if (manager && manager->IsAutomatonOnscreen(this) && !FindState(kStateMoored))
        {
            SetAutomataFlag(kFlagDrivenOrColliding, false);
            mLifetimeLimit = 0.0f;
        }
        else
            PushPlainState(kStateRemoveFading);
        return;
    }
    if (FindState(kStateMoored) || TopStateIs(tAutomataState::kTypeIdle))
        return;
    mTravelTime += dt;
    if (!Engine_MovementPossible())
    {
        // A boat that cannot move is removed at once on land; elsewhere it stays and is tried
        // again on the next tick.
        if (OnLand())
            PushPlainState(kStateRemoveNow);
        return;
    }
    // With a cap of 50 and a dt of 80 the boat moves as if 50 had passed, while the travel time
    // has already taken the full 80.
    const float step = std::clamp(dt, 0.0f, mMaxMillisecondDelta);
    // A step of no time moves nothing; the steering divides by it.
    if (step <= 0.0f)
        return;
    Engine_AIBoatMotion(step);
    Movement_PositionNew(step);
    Engine_DetectCollision();
    Ferry_DockRequests();
    Ferry_ClearDockRequests();
}

// An empty stack counts as kTypeNone and goes straight to the base tick. The two removal states
// return at once, so the base tick does not run after Remove.
bool cVQMWatercraft::DoStateTick(float dt)
{
    const tAutomataState* top = GetState();
    switch (top ? top->type : tAutomataState::kTypeNone)
    {
    case tAutomataState::kTypeIdle:
        mExpiryTime += dt;
        if (mExpiryTime > kExpiryMs)
            PushPlainState(kStateRemoveFading);
        break;
    case kStateRunAground:
    case kStateSink:
        mCrashTime += dt;
        DoCrashSequenceTick(dt);
        break;
    case kStateRemoveNow:
        Remove(true);
        return true;
    case kStateRemoveFading:
        Remove(false);
        return true;
    case kStateDocking:
        if (!DoDockingTick(dt))
            PopState();
        break;
    case kStateWaiting:
        Ferry_DockRequests();
        break;
    case kStateFollowing:
        DoFollowingTick(dt);
        break;
    case kStateUndocking:
        if (!DoUndockingTick(dt))
            PopState();
        break;
    default:
        break;
    }
    return cVQMAutomaton::DoStateTick(dt);
}

// Answers false only without a tug. Stern and bow are both put at sea level, so the distance
// between them ignores height.
bool cVQMWatercraft::DoFollowingTick(float dt)
{
    if (!mTug)
        return false;
    const float seaLevel = SeaLevel();
    cQ3DVector3 position = cVQMAutomaton::mPosition;
    position.y = seaLevel;
    const cQ3DVector3 stern{mTug->mPosition.x - mTug->mHeading.x * mTug->GetRadius(), seaLevel,
                            mTug->mPosition.z - mTug->mHeading.z * mTug->GetRadius()};
    const cQ3DVector3 towards = nBoatGeometry::HorizontalDirection(position, stern);
    cQ3DVector3 forward = nBoatGeometry::Normalized(mOrientation);
    const float angle = nBoatGeometry::DegreesBetween(towards, forward);
    const float radius = GetRadius();
    cQ3DVector3 bow = mPosition + mHeading * radius;
    bow.y = seaLevel;
    const float distance = (stern - bow).GetLength();
    if ((angle < 1.0f && distance < 1.0f) || distance <= radius + kBoatTowGap)
        return true;
    // With a radius of 20 the boat holds still within 30 of the stern; at 50 it is moved 20
    // towards it in a single tick. Only the turn is limited by dt.
    position = position + nBoatGeometry::Normalized(stern - bow) * (distance - (radius + kBoatTowGap));
    nBoatGeometry::TurnTowards(forward, towards, mFerryMaxDockingOrientationChangePerMillisecond * dt);
    MoveTo(&position.x, &forward.x);
    // IsStationary compares these pairs, so the pull of the tug does not count as movement of the
    // boat's own.
    mPreviousPosition = mPosition;
    mPreviousHeading = mHeading;
    return true;
}
