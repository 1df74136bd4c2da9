/*
 * Each law compares position, velocity and facing with a target and moves the fields of mControls
 * toward it through MoveToward, so a control changes by at most its rate times dt in one call.
 * Nothing here moves the airplane itself: the physics step turns the controls into motion.
 * AI_FollowRay and AI_TurnToVector keep no memory between calls, while AI_FollowVectorAndTurn
 * carries its progress in miLegPhase. Angles, sides and distances to lines are taken in the x-z
 * plane, so height plays no part in them.
 */
#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "VQMLib/Utility/VQMGeometryUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The autopilot's hands: small laws that move each control toward a target
// at the pilot's rates. The manoeuvres are built from them.

namespace
{
constexpr float kTwoDegrees = 0.034906585f;
constexpr float kSixDegrees = 0.10471976f;
constexpr float kTwelveDegrees = 0.20943952f;
constexpr float kStoppedSpeed = 0.1f;
constexpr float kGroundRudder = 0.2f;
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kNoSide = 0.01f;
constexpr float kHeightBand = 5.0f;
constexpr float kLevelClimb = 0.5f;
constexpr float kLongestLead = 5.0f;
constexpr float kOnTheLine = 5.0f;

struct Flat
{
    float x;
    float z;
};

Flat Horizontal(const cQ3DVector3& v)
{
    const float length = std::hypot(v.x, v.z);
    // A vector with no horizontal part yields zeros instead of a division by zero. HorizontalAngle
    // then gives a quarter turn and SideOf gives 0.
    return length > 0.0f ? Flat{v.x / length, v.z / length} : Flat{0.0f, 0.0f};
}
} // namespace

void cVQMAirplane::MoveToward(float& control, float target, float rate, float dt)
{
    // With rate 0.5 and dt 0.1 a control at 0 heading for 1 goes to 0.05. A zero, negative or NaN
    // step leaves the control alone, since std::clamp needs its lower bound not above its upper
    // one.
    const float step = rate * dt;
    if (step > 0.0f)
        control += std::clamp(target - control, -step, step);
}

float cVQMAirplane::HorizontalAngle(const cQ3DVector3& from, const cQ3DVector3& to)
{
    const Flat a = Horizontal(from), b = Horizontal(to);
    // Rounding can put the product of two unit vectors just past 1, where acos would return NaN.
    return std::acos(std::clamp(a.x * b.x + a.z * b.z, -1.0f, 1.0f));
}

// Negative when the target lies on the model's +x side, so that a negative
// rudder turns toward it.
float cVQMAirplane::SideOf(const cQ3DVector3& facing, const cQ3DVector3& target)
{
    const Flat f = Horizontal(facing), t = Horizontal(target);
    // This is the sine of the angle between the two: facing +z with the target toward +x gives -1.
    // It is also near 0 for a target straight behind, so it can't tell ahead from behind without
    // HorizontalAngle.
    return t.z * f.x - t.x * f.z;
}

float cVQMAirplane::HorizontalDistance(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

float cVQMAirplane::HorizontalDistanceToLine(const cQ3DVector3& point, const cQ3DVector3& origin,
                                             const cQ3DVector3& direction)
{
    // A direction without a horizontal part defines no line, so the distance to the origin stands
    // in for it.
    if (direction.x == 0.0f && direction.z == 0.0f)
        return HorizontalDistance(point, origin);
    const float flatPoint[3] = {point.x, 0.0f, point.z};
    const float flatOrigin[3] = {origin.x, 0.0f, origin.z};
    const float flatDirection[3] = {direction.x, 0.0f, direction.z};
    return VQMGeometryUtilities::PointDistanceToRay(flatPoint, flatOrigin, flatDirection);
}

float cVQMAirplane::UsableFigure(float figure)
{
    // NaN, infinity, zero and negative figures all become 0, which callers can test as "no
    // figure".
    return std::isfinite(figure) && figure > 0.0f ? figure : 0.0f;
}

bool cVQMAirplane::AI_Stop(float dt)
{
    // Only speed along the nose counts, so an airplane moving backward is already stopped. The
    // controls are then zeroed at once, not at the pilot's rates.
    const float forward = mVelocity.dot(mOrientation);
    if (forward < kStoppedSpeed)
    {
        mControls = Controls{};
        return true;
    }
    // The throttle target below grows with speed: -0.6 at a forward speed of 20, and full reverse
    // from about 33.
    MoveToward(mControls.elevator, 1.0f, mRates.climbRate, dt);
    MoveToward(mControls.aileron, 0.0f, mRates.bankRate, dt);
    MoveToward(mControls.rudder, 0.0f, mRates.rudderRate, dt);
    // Reverse thrust brakes.
    MoveToward(mControls.throttle, std::clamp(-0.03f * forward, -1.0f, 0.0f), mRates.accelRate, dt);
    // Flaps enlarge the drag computed in CalculateForces, which helps the braking.
    MoveToward(mControls.flaps, 1.0f, mRates.flapRateClimb, dt);
    MoveToward(mControls.trim, 0.0f, mRates.trimRate, dt);
    return false;
}

void cVQMAirplane::AI_Taxi(const cQ3DVector3& target, float dt)
{
    const cQ3DVector3 toTarget = target - mPosition;
    const float angle = HorizontalAngle(mOrientation, toTarget);
    float side = SideOf(mOrientation, toTarget);
    // A target straight behind has no side to turn to: pick one, or the
    // airplane would stand still for good.
    if (angle > kQuarterTurn && std::fabs(side) < kNoSide)
        side = kGroundRudder;
    const float speed = mVelocity.GetLength();
    // The heading follows the rudder even at zero speed, so a standing airplane can turn on the
    // spot. In a turn the throttle below is never positive. Otherwise, at speed 5 with 10 units to
    // go, -0.5 + 0.2 is held at -0.2, while at speed 2 with 100 to go it is held at 0.03.
    MoveToward(mControls.rudder, std::clamp(side, -kGroundRudder, kGroundRudder), mRates.rudderRate, dt);
    // Slow through turns; otherwise a pace that falls as the target nears.
    const float throttle = angle > kTwelveDegrees
                               ? std::clamp(-0.002f * speed, -0.1f, 0.0f)
                               : std::clamp(-0.1f * speed + 0.02f * toTarget.GetLength(), -0.2f, 0.03f);
    MoveToward(mControls.throttle, throttle, mRates.accelRate, dt);
    MoveToward(mControls.elevator, 0.0f, mRates.climbRate, dt);
    MoveToward(mControls.aileron, 0.0f, mRates.bankRate, dt);
    MoveToward(mControls.flaps, 0.0f, mRates.flapRateClimb, dt);
    MoveToward(mControls.trim, 0.0f, mRates.trimRate, dt);
}

bool cVQMAirplane::AI_TurnToVector(const cQ3DVector3& direction, float dt)
{
    const float angle = HorizontalAngle(mOrientation, direction);
    const float side = SideOf(mOrientation, direction);
    if (angle > kTwoDegrees)
        MoveToward(mControls.aileron, side, mRates.bankRate, dt);
    const float rudder = IsOnGround() ? std::clamp(side, -kGroundRudder, kGroundRudder) : side;
    MoveToward(mControls.rudder, rudder, mRates.rudderRate, dt);
    // Six degrees is enough to report success, though the aileron keeps correcting down to two.
    return angle < kSixDegrees;
}

int cVQMAirplane::AI_ApproachAltitude(float height, bool landing, float dt)
{
    MoveToward(mControls.flaps, landing ? 1.0f : 0.0f, mRates.accelRate, dt);
    MoveToward(mControls.trim, 0.0f, mRates.trimRate, dt);
    // The result is 1 when too low, -1 when too high and 0 inside the band. For a height of 100, y
    // = 93 leaves a gap of 7 and climbs. At y = 98 the elevator moves only if the vertical speed
    // is beyond 0.5 either way, and then only toward maxTrim or its negative.
    const float gap = height - mPosition.y;
    const float pull = mRates.climbRate * 0.1f;
    int result = 0;
    float throttle = landing ? mRates.landingThrottle : 1.0f;
    if (gap >= kHeightBand)
    {
        MoveToward(mControls.elevator, 1.0f, pull, dt);
        throttle = landing ? 2.0f * mRates.landingThrottle : 1.0f;
        result = 1;
    }
    else if (gap <= -kHeightBand)
    {
        MoveToward(mControls.elevator, -1.0f, pull, dt);
        throttle = mRates.landingThrottle;
        result = -1;
    }
    else if (mVelocity.y < -kLevelClimb && mControls.elevator < mRates.maxTrim)
        MoveToward(mControls.elevator, mRates.maxTrim, pull, dt);
    else if (mVelocity.y > kLevelClimb && mControls.elevator > -mRates.maxTrim)
        MoveToward(mControls.elevator, -mRates.maxTrim, pull, dt);
    MoveToward(mControls.throttle, throttle, mRates.accelRate, dt);
    ClampControls();
    return result;
}

bool cVQMAirplane::AI_FollowVectorAndTurn(const cQ3DVector3& toWaypoint, const cQ3DVector3& waypoint,
                                          const cQ3DVector3& nextLeg, float dt)
{
    // Phase 0 flies the incoming leg, phase 1 turns, and phase 2 follows the next leg and returns
    // true. A finished phase falls through to the next in the same call. The phase only moves
    // forward here, so it must be 0 before a new waypoint is begun.
    if (miLegPhase == 0)
    {
        // Start the turn early enough to roll out onto the next leg.
        const float turn = HorizontalAngle(toWaypoint, nextLeg);
        const float rate = UsableFigure(mfTurnRate);
        // The lead is in seconds: a quarter turn at 1 radian per second gives 3.14, while at 0.5
        // the 6.28 is cut to 5. Without a usable turn rate the longest lead applies.
        const float lead = rate > 0.0f ? std::min(kLongestLead, 2.0f * turn / rate) : kLongestLead;
        const Flat facing = Horizontal(mOrientation);
        const cQ3DVector3 ahead = waypoint - mPosition;
        const float speed = std::hypot(mVelocity.x, mVelocity.z);
        // The distance is measured along the nose, so it is negative once the waypoint is behind,
        // and the turn then starts at once.
        const float timeToWaypoint = speed > 0.0f ? (facing.x * ahead.x + facing.z * ahead.z) / speed
                                                  : std::numeric_limits<float>::infinity();
        // Written as a negation so that a NaN time keeps the airplane on the incoming leg.
        if (!(lead > timeToWaypoint))
        {
            AI_FollowRay(waypoint, toWaypoint, dt);
            return false;
        }
        miLegPhase = 1;
    }
    if (miLegPhase == 1)
    {
        const float angle = HorizontalAngle(mOrientation, nextLeg);
        const float side = SideOf(mOrientation, nextLeg);
        if (angle > kTwoDegrees)
            MoveToward(mControls.aileron, side, mRates.bankRate, dt);
        MoveToward(mControls.rudder, side, mRates.rudderRate, dt);
        if (angle >= kSixDegrees)
            return false;
        miLegPhase = 2;
    }
    AI_FollowRay(waypoint, nextLeg, dt);
    return true;
}

bool cVQMAirplane::AI_FollowRay(const cQ3DVector3& origin, const cQ3DVector3& direction, float dt)
{
    const float offLine = HorizontalDistanceToLine(mPosition, origin, direction);
    const float point2D[2] = {mPosition.x, mPosition.z};
    const float start2D[2] = {origin.x, origin.z};
    const float along2D[2] = {direction.x, direction.z};
    const float sideOfLine =
        VQMGeometryUtilities::PointRelativeToRay2D(point2D, start2D, along2D) >= 0.0f ? 1.0f : -1.0f;
    // The bank grows with the distance: 0.3 at 30 units off the line, full from 100 units.
    MoveToward(mControls.aileron, sideOfLine * std::clamp(0.01f * offLine, 0.0f, 1.0f), mRates.bankRate, dt);

    const float angle = HorizontalAngle(mOrientation, direction);
    // The cosine term is gentle near the line's direction and strong far from it: about 0.02 at 10
    // degrees, 1.5 at 90. A side of exactly 0 counts as positive, so a line pointing straight
    // behind still gets a turn.
    float rudder = 1.5f * (1.0f - std::cos(angle)) * (SideOf(mOrientation, direction) < 0.0f ? -1.0f : 1.0f);
    if (offLine > kOnTheLine)
        rudder += sideOfLine * 0.001f * offLine;
    MoveToward(mControls.rudder, rudder, mRates.rudderRate, dt);
    return angle < kSixDegrees && offLine < kOnTheLine;
}
