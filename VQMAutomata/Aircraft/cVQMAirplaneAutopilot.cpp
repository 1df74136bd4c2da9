/*
 * Steers an airplane that flies by itself, one small step per tick, by serving the goal on top of
 * the state stack. A goal that is done pops itself, and the one below it carries on in the next
 * tick. Take-off and landing are phase machines whose progress lives in miTakeOffPhase and
 * miLandingPhase, and each resets the other's phase when it starts. Both use mApproachBox, first
 * for the runway to leave from and later for the landing circuit. The steps mostly work through
 * the turn, altitude and taxi helpers, but the final approach also moves the airplane directly.
 */
#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

// The autopilot serves the goal on top of the state stack: take off, fly to
// a point, fight a fire, drop water, land at home. An airplane with nothing
// to do lands, stops, or goes home.

namespace
{
constexpr float kRunwayRun = 200.0f;
constexpr float kAtRunwayStart = 3.0f;
constexpr float kOffRunwayLine = 10.0f;
constexpr float kClimbOut = 100.0f;
constexpr float kPassDistance = 640.0f;
constexpr float kBehind = -0.5f;
constexpr float kArrivalFactor = 0.15f;
constexpr float kNearCircuit = 200.0f;
constexpr float kBelowGlide = 5.0f;
constexpr float kRollOutSpeed = 10.0f;
constexpr float kAtHome = 5.0f;
constexpr float kAbreastOfHome = 10.0f;
} // namespace

void cVQMAirplane::AI_PursueGoal(float dt)
{
    switch (GetBehavior())
    {
    case kStateLandAtHome:
        // States 0 and 4 last through the landing and any other becomes 6. An airplane sent home
        // without loads therefore keeps the 4 that PursueFightFire gave it.
        if (mDispatchState != 0 && mDispatchState != 4)
            SetDispatchState(6);
        if (AI_Land(dt))
        {
            SetDispatchState(0);
            PopState();
        }
        return;
    case kStateFlyToDestination:
    {
        if (IsUninitVector(mDestination))
        {
            PopState();
            return;
        }
        // A copy is clipped, so the stored destination stays as it was given.
        cQ3DVector3 destination = mDestination;
        ClipToWorld(destination);
        if (AI_GotoDestination(destination, dt))
            PopState();
        return;
    }
    case kStateDropWater:
        SetDispatchState(5);
        // The flag tells the first tick from the later ones: the first starts the two-second timer
        // and takes one load, the later ones wait for DoAnimationTick to run the timer down.
        if (!mbDropping)
        {
            mbDropping = true;
            mfDropTimer = kDropSeconds;
            --miLoads;
        }
        else if (mfDropTimer <= 0.0f)
        {
            mbDropping = false;
            PopState();
        }
        return;
    case kStateFightFire:
        PursueFightFire();
        return;
    default:
        // A goal the autopilot does not serve is dropped. PursueIdle then acts if the stack is
        // empty, so several such goals unwind one per tick.
        if (GetState())
            PopState();
        PursueIdle(dt);
    }
}

void cVQMAirplane::PursueFightFire()
{
    cQ3DVector3 fire;
    const bool found = FindFireNearLocation(mDispatchTarget, fire);
    if (found)
        mDestination = fire;
    if (miLoads <= 0)
    {
        SetDispatchState(4);
        // The fire goal stays on the stack beneath the landing, so it is taken up again once the
        // airplane is down.
        PushState(kStateLandAtHome, nullptr, -1.0f, false, 0, 0, nullptr);
        return;
    }
    if (!found)
    {
        PopState();
        SetDispatchState(3);
        PushState(kStateLandAtHome, nullptr, -1.0f, false, 0, 0, nullptr);
    }
    else
        SetDispatchState(3);
    // The goal pushed last is served first: the airplane flies to mDestination and drops its water
    // after it arrives.
    PushState(kStateDropWater, nullptr, -1.0f, false, 0, 0, nullptr);
    PushState(kStateFlyToDestination, nullptr, -1.0f, false, 0, 0, nullptr);
}

void cVQMAirplane::PursueIdle(float dt)
{
    if (GetState())
        return;
    if (meState >= kTakingOff)
        PushState(kStateLandAtHome, nullptr, -1.0f, false, 0, 0, nullptr);
    else if (meState == kRolling)
        AI_Stop(dt);
    else
        FadeHome();
}

// A parked airplane away from its airport fades out and back in at home.
void cVQMAirplane::FadeHome()
{
    cIVQMLotManager* lots = WL::spLotManager;
    if (!lots || lots->GetLot(mPosition) == lots->GetLot(mHome))
        return;
    const float fade = cVQMAutomataManager::sTuningParams.GetFadeDuration();
    const float opacity = GetOpacity();
    // The move takes several ticks: a fully visible airplane starts to fade, a half-faded one is
    // left alone, and the jump home waits until it cannot be seen.
    if (opacity >= 1.0f)
        SetOpacity(0.0f, fade);
    else if (opacity <= 0.0f)
    {
        mPosition = mHome;
        mVelocity = {};
        SetOpacity(1.0f, fade);
    }
}

bool cVQMAirplane::AI_TakeOff(float dt)
{
    cQ3DVector3* box = mApproachBox;
    switch (miTakeOffPhase)
    {
    case 0:
    {
        miLandingPhase = 0;
        miLegPhase = 0;
        cQ3DVector3 start, direction;
        // On failure the phase stays 0, so nothing later works with an unset runway.
        if (!PickRunwayDirection(mPosition, start, direction, false))
            return false;
        mOrigin = mPosition;
        box[0] = start;
        box[1] = start + direction * kRunwayRun;
        miTakeOffPhase = 1;
        break;
    }
    case 1:
        if (HorizontalDistance(mPosition, box[0]) < kAtRunwayStart)
        {
            if (AI_Stop(dt))
                miTakeOffPhase = 2;
            break;
        }
        {
            const cQ3DVector3 runway = box[1] - box[0];
            // With the runway running along z from (0, 0), an airplane at x 30, z 50 is 30 m off
            // the line and heads for x 0, z 50. Once it is within 10 m of the line it turns for
            // the start.
            if (HorizontalDistanceToLine(mPosition, box[0], runway) > kOffRunwayLine)
            {
                // Onto the runway's line first, then along it to its start.
                cQ3DVector3 flat{runway.x, 0.0f, runway.z};
                flat.Normalize();
                const cQ3DVector3 nearest = box[0] + flat * (mPosition - box[0]).dot(flat);
                AI_Taxi(nearest, dt);
            }
            else
                AI_Taxi(box[0], dt);
        }
        break;
    case 2:
        if (AI_TurnToVector(box[1] - box[0], dt))
            miTakeOffPhase = 3;
        break;
    default:
        AI_TurnToVector(box[1] - box[0], dt);
        // The target height moves up with the airplane and is always 100 m above it, so the climb
        // goes on until the state becomes kFlying.
        AI_ApproachAltitude(mPosition.y + kClimbOut, false, dt);
        break;
    }
    return meState == kFlying;
}

bool cVQMAirplane::AI_GotoDestination(const cQ3DVector3& destination, float dt)
{
    if (meState <= kTakingOff)
    {
        AI_TakeOff(dt);
        return false;
    }
    const cQ3DVector3 toDestination = destination - mPosition;
    const float u = toDestination.GetLength();
    cQ3DVector3 ahead = toDestination;
    ahead.Normalize();
    cQ3DVector3 fromOrigin = destination - mOrigin;
    const float d = fromOrigin.GetLength();
    fromOrigin.Normalize();
    // Seen from the origin the airplane has passed the destination.
    if (u < kPassDistance && fromOrigin.dot(ahead) < kBehind)
    {
        mOrigin = mPosition;
        miLegPhase = 0;
    }

    bool aligned = false;
    if (d < kPassDistance)
    {
        // Too close to turn onto: fly out to the side and come back over it.
        cQ3DVector3 aside = fromOrigin.cross(kWorldUp);
        aside.Normalize();
        // The waypoint is measured from mOrigin and not from the moving airplane, so it stays put
        // from tick to tick.
        cQ3DVector3 waypoint = mOrigin + aside * kPassDistance;
        ClipToWorld(waypoint);
        if (miLeg == 0)
        {
            if (AI_TurnToVector(waypoint - mOrigin, dt))
            {
                ++miLeg;
                miLegPhase = 0;
            }
        }
        else
        {
            aligned = AI_FollowVectorAndTurn(waypoint - mPosition, waypoint, destination - waypoint, dt);
            // The turn back is over but the destination lies well behind the nose, so the fly-out
            // starts again from here.
            if (miLegPhase == 2 && ahead.dot(mOrientation) < kBehind)
            {
                mOrigin = mPosition;
                miLeg = 0;
                miLegPhase = 0;
            }
        }
    }
    else
        aligned = AI_TurnToVector(toDestination, dt);

    float target = destination.y;
    const float floor = Floor();
    if (floor > target)
        target = std::min(destination.y + UsableFigure(mfDescentSlope) * u, floor);
    AI_ApproachAltitude(target, false, dt);

    const float height = std::max(0.0f, mPosition.y - GetAltitude(destination));
    // Arrival comes earlier for a high or fast airplane: 100 m up at 50 m/s it counts as there
    // within 10 * 50 * 0.15 = 75 m. At or below the destination's ground height the product is 0
    // and it does not arrive.
    return aligned && std::sqrt(height) * mVelocity.GetLength() * kArrivalFactor > u;
}

bool cVQMAirplane::AI_Land(float dt)
{
    switch (miLandingPhase)
    {
    case 0:
    {
        miTakeOffPhase = 0;
        // An airplane already on the ground needs no circuit and goes straight to the roll-out.
        if (IsOnGround())
        {
            miLandingPhase = 4;
            return false;
        }
        mOrigin = mPosition;
        cQ3DVector3 touchdown, direction;
        if (!PickRunwayDirection(mHome, touchdown, direction, true))
            return false;
        PickApproachBox(touchdown, direction);
        miLeg = 0;
        miLegPhase = 0;
        miLandingPhase = 1;
        return false;
    }
    case 1:
        if (LandReachCircuit(dt))
        {
            miLandingPhase = 2;
            miLegPhase = 0;
        }
        return false;
    case 2:
        LandCircuit(dt);
        return false;
    case 3:
        LandDescent(dt);
        return false;
    default:
        return LandRollOut(dt);
    }
}

bool cVQMAirplane::LandReachCircuit(float dt)
{
    const cQ3DVector3* box = mApproachBox;
    const cQ3DVector3 leg = box[1] - box[0];
    // A positive value means the first corner is still ahead, measured along the first leg. The
    // circuit is joined just then, so that the airplane enters it in the right direction.
    const float s = (box[0] - mPosition).dot(leg);
    // Come in one leg before the circuit's first corner when it lies close
    // or behind.
    const bool tooClose = (box[0] - mOrigin).GetLength() < kNearCircuit || s < 0.0f;
    const cQ3DVector3 aim = tooClose ? box[0] - leg - mOrigin : box[0] - mPosition;
    const bool aligned = AI_TurnToVector(aim, dt);
    AI_ApproachAltitude(box[0].y, false, dt);
    return s > 0.0f && aligned;
}

void cVQMAirplane::LandCircuit(float dt)
{
    const cQ3DVector3* box = mApproachBox;
    const int next = (miLeg + 1) % 4;
    if (AI_FollowVectorAndTurn(box[miLeg] - mPosition, box[miLeg], box[next] - box[miLeg], dt))
    {
        miLeg = next;
        miLegPhase = 0;
    }
    // The floor is held between the heights of corners 2 and 0. With corners at 80 m and 200 m, a
    // floor of 120 m is used as it is and one of 250 m becomes 200 m.
    const float target = std::max(std::min(Floor(), box[0].y), box[2].y);
    // The descent can begin on any leg; miLeg carries over, so LandDescent goes on from the same
    // corner.
    if (AI_ApproachAltitude(target, false, dt) == 0)
        miLandingPhase = 3;
}

float cVQMAirplane::LegProgress(int prev) const
{
    const float legLength = HorizontalDistance(mApproachBox[miLeg], mApproachBox[prev]);
    // Two corners at the same place count as a finished leg, which avoids a division by zero.
    if (!(legLength > 0.0f))
        return 1.0f;
    return std::clamp(HorizontalDistance(mPosition, mApproachBox[prev]) / legLength, 0.0f, 1.0f);
}

void cVQMAirplane::LandDescent(float dt)
{
    const cQ3DVector3* box = mApproachBox;
    const int prev = miLeg == 0 ? 3 : miLeg - 1;
    const float t = LegProgress(prev);
    // Halfway between corners at 100 m and 60 m the glide height is 80 m, and the airplane aims 5
    // m lower, at 75 m, or at the floor if that is lower still.
    const float glide = box[prev].y * (1.0f - t) + box[miLeg].y * t;
    const float target = std::min(glide - kBelowGlide, Floor());
    if (miLeg < 3)
    {
        const int next = miLeg + 1;
        if (AI_FollowVectorAndTurn(box[miLeg] - mPosition, box[miLeg], box[next] - box[miLeg], dt))
        {
            miLeg = next;
            miLegPhase = 0;
        }
        AI_ApproachAltitude(std::max(target, box[2].y), true, dt);
    }
    else
    {
        AI_FollowRay(box[3], mRunwayEnd - box[3], dt);
        AI_ApproachAltitude(target, true, dt);
        // Between the touchdown point and the far end of the runway neither branch below applies,
        // and the airplane just keeps to the line and sinks.
        const bool touchdownAhead = (box[3] - mPosition).dot(mVelocity) > 0.0f;
        if (touchdownAhead)
            DrawOntoRunway(t, target, dt);
        else if ((mRunwayEnd - mPosition).dot(mVelocity) < 0.0f)
            miLandingPhase = 0; // missed: both runway ends behind
    }
    // This comes last so that an airplane on the ground rolls out even if the test above has just
    // called the approach missed.
    if (IsOnGround())
        miLandingPhase = 4;
}

// Over the second half of the final leg the airplane is drawn onto the
// runway's line, height and direction.
void cVQMAirplane::DrawOntoRunway(float t, float target, float dt)
{
    const cQ3DVector3* box = mApproachBox;
    // The pull is 0 up to the middle of the leg and then grows: at t 0.75 with a step of 0.1 s, k
    // is 0.05 and 5 percent of each gap is closed.
    const float k = std::clamp(std::clamp(2.0f * t - 1.0f, 0.0f, 1.0f) * dt, 0.0f, 1.0f);
    const cQ3DVector3 onLine = box[2] + (box[3] - box[2]) * t;
    mPosition.x += (onLine.x - mPosition.x) * k;
    mPosition.z += (onLine.z - mPosition.z) * k;
    mPosition.y += (target - mPosition.y) * k;
    cQ3DVector3 runway = mRunwayEnd - box[3];
    runway.Normalize();
    cQ3DVector3 facing = mOrientation + (runway - mOrientation) * k;
    facing.Normalize();
    mOrientation = facing;
    SetHeadingFromFacing();
    cQ3DVector3 flat{facing.x, 0.0f, facing.z};
    flat.Normalize();
    // The speed along the new facing is kept and the sideways part is lost, so the airplane does
    // not drift off the line. The vertical speed is left alone.
    const float along = mVelocity.dot(flat);
    mVelocity.x = flat.x * along;
    mVelocity.z = flat.z * along;
}

bool cVQMAirplane::LandRollOut(float dt)
{
    if (!IsOnGround())
        SetAirplaneState(kRolling);
    // It brakes to 10 m/s before any taxiing, since the steps below steer toward points on the
    // ground.
    if (mVelocity.GetLength() > kRollOutSpeed)
    {
        AI_Stop(dt);
        return false;
    }
    if (HorizontalDistance(mPosition, mHome) < kAtHome)
        return AI_Stop(dt);
    cQ3DVector3 runway = mRunwayEnd - mApproachBox[3];
    runway.Normalize();
    // This is the signed distance along the runway to the point abreast of home. With home 300 m
    // ahead and 50 m aside, the airplane follows the runway's direction until 10 m are left and
    // then turns straight for home. A negative value sends it back the other way.
    const float s = (mHome - mPosition).dot(runway);
    AI_Taxi(std::fabs(s) > kAbreastOfHome ? mPosition + runway * s : mHome, dt);
    return false;
}
