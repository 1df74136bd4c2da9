/*
 * UpdatePhysics drives one step: it computes the forces, proposes a new position and velocity,
 * lets MoveOnGround or MoveInAir correct them, and only then stores them, resolves collisions and
 * turns the airplane. The state decides which rules apply, and it is compared by order: values up
 * to kRolling count as on the ground, those above as airborne. CalculateForces and
 * UpdateOrientation are also used by the performance measurements, so a change to them changes the
 * autopilot's figures.
 */
#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

// The airplane is a point mass: thrust along the nose, lift across the
// motion and the wing, drag against the motion, weight. On the ground it
// rolls along its facing and keeps off lots other than its airport's, off
// water and off steep slopes; in the air away from an airport it never
// sinks below a safe height.

namespace
{
constexpr float kHalfPi = 1.57079633f;
constexpr float kTinySpeed = 0.0001f;
constexpr float kParkSpeed = 0.1f;
constexpr float kSafeHeight = 10.0f;
constexpr float kPlayerSafeHeight = 30.0f;
constexpr float kMaxGroundSlope = 0.3926991f;
constexpr float kShortStep = 0.1f;

// The body axes of an attitude: the nose, the right wing and the top.
struct BodyAxes
{
    cQ3DVector3 forward;
    cQ3DVector3 right;
    cQ3DVector3 up;
};

// Pitch lifts the nose, heading h turns a level nose into (-sin h, 0, cos h),
// and a positive roll lowers the right wing (the model's -x side).
BodyAxes AxesOf(float pitch, float heading, float roll)
{
    const float sp = std::sin(pitch), cp = std::cos(pitch);
    const float sh = std::sin(heading), ch = std::cos(heading);
    const float sr = std::sin(roll), cr = std::cos(roll);
    // With all angles 0 the nose is (0, 0, 1), the right wing (-1, 0, 0) and the top (0, 1, 0).
    const cQ3DVector3 levelRight{-ch, 0.0f, -sh};
    const cQ3DVector3 levelUp{sp * sh, cp, -sp * ch};
    BodyAxes axes;
    axes.forward = {-sh * cp, sp, ch * cp};
    axes.right = levelRight * cr - levelUp * sr;
    axes.up = levelUp * cr + levelRight * sr;
    axes.right.Normalize();
    return axes;
}

bool IsFinite(const cQ3DVector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float StepToward(float value, float target, float maxStep)
{
    // Also turns away a NaN step; std::clamp needs ordered bounds.
    if (!(maxStep > 0.0f))
        return value;
    return value + std::clamp(target - value, -maxStep, maxStep);
}
} // namespace

cQ3DVector3 cVQMAirplane::CalculateForces(const cQ3DVector3& v, const cQ3DVector3& f, const Controls& c) const
{
    const FlightParams& p = mFlight;
    const float s = v.GetLength();
    // Nearly at rest there is no direction of motion to divide out, so the nose stands in for it.
    const cQ3DVector3 d = s < kTinySpeed ? f : v * (1.0f / s);
    const BodyAxes axes = AxesOf(mfPitch, mfHeading, mfRoll);

    const float horizontalMotion = std::sqrt(std::max(0.0f, 1.0f - d.y * d.y));
    const float horizontalNose = std::sqrt(std::max(0.0f, 1.0f - f.y * f.y));
    // The angle between nose and motion in pitch only; sideways slip does not enter. Level motion
    // with the nose 10 degrees up gives 10 degrees.
    const float alpha = std::clamp(
        std::acos(std::clamp(d.y * f.y + horizontalMotion * horizontalNose, -1.0f, 1.0f)), 0.0f, kHalfPi);
    const float q = 0.5f * s * s * p.wingArea * (1.0f + c.flaps * p.flapsMax);

    float lift = 0.0f;
    // The lift factor runs in a straight line from level flight to its climb value at the stall
    // angle, then on to the full-stall value at 90 degrees. With a stall angle of 0.3 and factors
    // 0.2 and 1.0, an angle of 0.15 gives 0.6.
    if (alpha <= p.stallAngle)
        lift =
            p.liftFactorLevelFlight + (p.liftFactorMaxClimb - p.liftFactorLevelFlight) * alpha / p.stallAngle;
    else
        lift = p.liftFactorMaxClimb + (p.liftFactorFullStall - p.liftFactorMaxClimb) *
                                          (alpha - p.stallAngle) / (kHalfPi - p.stallAngle);
    // Across both the wing and the motion, so a bank tilts the lift sideways and pulls the
    // airplane round.
    cQ3DVector3 liftAxis = axes.right.cross(d);
    liftAxis.Normalize();
    const cQ3DVector3 liftForce = liftAxis * (lift * q);

    float thrust = p.throttleMax * c.throttle;
    // On the ground the brakes stop the airplane; they never reverse it.
    if (meState <= kRolling && c.throttle < 0.0f && v.dot(f) < 0.0f)
        thrust = 0.0f;

    const float weight = kGravity * p.mass;
    // Scaled so that with flaps up and no angle of attack the drag at maxSpeed equals full thrust:
    // 0.1 * 0.5 / 0.05 = 1 times throttleMax.
    float drag = (alpha * alpha + 0.1f) * p.throttleMax * q / (0.05f * p.maxSpeed * p.maxSpeed * p.wingArea);
    // Rolling friction acts on the part of the weight that the wings don't carry, and fades out as
    // lift reaches the weight.
    if (meState <= kRolling && liftForce.y < weight)
        drag += (1.0f - liftForce.y / weight) * s * 0.1f * p.mass;

    return liftForce + f * thrust - d * drag + cQ3DVector3{0.0f, -weight, 0.0f};
}

void cVQMAirplane::UpdateOrientation(const cQ3DVector3& velocity, cQ3DVector3& facing,
                                     const Controls& controls, cQ3DTransform& transform, float dt)
{
    const FlightParams& p = mFlight;
    const bool airborne = meState > kRolling;
    // A slow airplane on the ground keeps its pitch here, because MoveOnGround sets it from the
    // runway or the terrain.
    if (!airborne && velocity.GetLength() < p.takeOffSpeed)
        mfRoll = 0.0f;
    else
    {
        mfPitch = StepToward(mfPitch, (controls.elevator + controls.trim) * p.elevatorMax,
                             p.elevatorChangeRate * dt);
        mfRoll =
            airborne ? StepToward(mfRoll, controls.aileron * p.aileronMax, p.aileronChangeRate * dt) : 0.0f;
    }
    // Speed plays no part, and the rudder works twice as hard on the ground. A negative rudder
    // lowers the heading and swings the nose toward +x, which matches the sign of SideOf.
    mfHeading += dt * controls.rudder * p.rudderMax * (airborne ? 1.0f : 2.0f);

    const BodyAxes axes = AxesOf(mfPitch, mfHeading, mfRoll);
    // The right wing is on the model's -x side, so the x column is its opposite.
    transform.rotation = cQ3DMatrix3::FromColumns(-axes.right, axes.up, axes.forward);
    transform.partMask |= cQ3DTransform::kRotation;
    facing = axes.forward;
}

void cVQMAirplane::SetAirplaneState(State state)
{
    // Setting the current state again must not refill the loads or replay the sounds.
    if (state == meState)
        return;
    const bool driven = IsPlayerDriven();
    if (state == kRolling)
    {
        // Every entry into kRolling refills the loads, whether from parking or from landing.
        miLoads = kFullLoads;
        if (driven && meState == kParked)
            StartSound(kSoundEngineStart);
        if (driven && meState == kFlying)
        {
            // Ended first so that a touchdown sound still playing starts afresh.
            EndSound(kSoundTouchdown);
            StartSound(kSoundTouchdown);
        }
    }
    else if (state == kParked && driven)
    {
        EndSound(kSoundEngineStart);
        EndSound(kSoundEngineRunning);
        EndSound(kSoundEngineStop);
        StartSound(kSoundEngineStop);
    }
    meState = state;
}

bool cVQMAirplane::IsOverRunway(bool inside, const cQ3DVector3& from, const cQ3DVector3& velocity)
{
    cVQMAircraftManager* manager = CityAircraftManager();
    if (!inside || !manager)
        return false;
    std::vector<cQ3DVector3> runways;
    manager->GetRunwayList(from, runways);
    // The second query looks one second of flight ahead.
    if (runways.empty())
        manager->GetRunwayList(from + velocity, runways);
    return !runways.empty();
}

bool cVQMAirplane::IsGroundBlocked(const cQ3DVector3& from, const cQ3DVector3& to, bool overRunway) const
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    // Leaving the map counts as blocked. This test also comes before the cell lookup below, whose
    // unsigned casts need coordinates on the map.
    if (!terrain || !terrain->LocationIsInBounds(to.x, to.z))
        return true;
    // Over a runway lots are allowed and the slope is not tested, but water still blocks.
    if (!overRunway && WL::spLotManager && WL::spLotManager->GetLot(to))
        return true;
    const float cell = terrain->CellWidth();
    if (cell > 0.0f && terrain->CellHasWater(uint32(to.x / cell), uint32(to.z / cell)))
        return true;
    if (overRunway)
        return false;
    const cQ3DVector3 step = to - from;
    const float horizontal = std::hypot(step.x, step.z);
    // A very short step gives no reliable slope, so the pitch of the nose is used. Only climbs are
    // blocked: 0.5 up over 1 across is 0.46 radians, above the limit of 0.39, while a downhill
    // slope is negative and passes.
    const float slope = step.GetLength() < kShortStep ? std::asin(std::clamp(mOrientation.y, -1.0f, 1.0f))
                                                      : std::atan2(step.y, horizontal);
    return slope > kMaxGroundSlope;
}

void cVQMAirplane::MoveOnGround(cQ3DVector3& to, cQ3DVector3& velocity, const cQ3DVector3& from, bool,
                                bool overRunway, float ground)
{
    to.y = ground;
    if (IsGroundBlocked(from, to, overRunway))
    {
        // The whole step is undone, height included, and the airplane stands still.
        to = from;
        velocity = {};
        return;
    }
    const float speed = mVelocity.GetLength();
    // Take-off needs both an upward velocity and more than the take-off speed, the latter judged
    // by the speed before this step.
    if (velocity.y > 0.0f && speed > mFlight.takeOffSpeed)
        SetAirplaneState(kTakingOff);
    else if (speed < mFlight.takeOffSpeed)
    {
        const cQ3DVector3 step = to - from;
        const float horizontal = std::hypot(step.x, step.z);
        // A runway is treated as level; elsewhere the nose follows the slope, and a very short
        // step keeps the last pitch.
        if (overRunway)
            mfPitch = 0.0f;
        else if (step.GetLength() >= kShortStep)
            mfPitch = std::atan2(step.y, horizontal);
        velocity.y = 0.0f;
    }
}

void cVQMAirplane::TouchDown(cQ3DVector3& to, bool inside, float ground)
{
    to.y = ground;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    // Outside the city there is nothing to roll on, so the airplane stays in flight. Over water
    // only the height is corrected and the state is left as it was.
    if (!inside)
    {
        SetAirplaneState(kFlying);
        return;
    }
    const float cell = terrain ? terrain->CellWidth() : 0.0f;
    const bool water = cell > 0.0f && terrain->CellHasWater(uint32(to.x / cell), uint32(to.z / cell));
    if (!water)
        SetAirplaneState(kRolling);
}

void cVQMAirplane::MoveInAir(cQ3DVector3& to, cQ3DVector3& velocity, const cQ3DVector3& from, bool inside,
                             bool overRunway, float ground)
{
    const float safe = ground + (IsPlayerDriven() ? kPlayerSafeHeight : kSafeHeight);
    // Away from a runway a flying airplane never gets as far as TouchDown: with the ground at 100
    // it is held at 110 or above, or at 130 when the player flies it.
    if (meState == kFlying && !overRunway)
    {
        if (to.y < safe)
        {
            to.y = safe;
            velocity.y = std::max(velocity.y, 0.0f);
        }
        return;
    }
    // Taking off lasts until the safe height is passed. If it became flying sooner, the floor
    // above would lift the airplane to that height in one jump.
    if (meState == kTakingOff && to.y > safe)
        SetAirplaneState(kFlying);
    if (meState <= kRolling)
    {
        MoveOnGround(to, velocity, from, inside, overRunway, ground);
        return;
    }
    if (ground >= to.y)
        TouchDown(to, inside, ground);
}

bool cVQMAirplane::IsFlightStateFinite() const
{
    return IsFinite(mPosition) && IsFinite(mVelocity) && IsFinite(mOrientation) && std::isfinite(mfPitch) &&
           std::isfinite(mfRoll) && std::isfinite(mfHeading);
}

void cVQMAirplane::ParkIfIdle()
{
    // Parking needs throttle, rudder and motion all idle, and happens only from kRolling.
    if (meState == kRolling && std::fabs(mControls.throttle) < kIdleControl &&
        std::fabs(mControls.rudder) < kIdleControl && mVelocity.GetLength() < kParkSpeed)
        SetAirplaneState(kParked);
}

void cVQMAirplane::UpdatePhysics(float dt)
{
    // Kept so that a step that ends in NaN or infinity can be taken back.
    const cQ3DVector3 oldPosition = mPosition, oldFacing = mOrientation;
    const float oldPitch = mfPitch, oldRoll = mfRoll, oldHeading = mfHeading;

    const float speed = mVelocity.GetLength();
    if (speed < kTinySpeed)
        mVelocity = {};
    else if (speed > mFlight.maxSpeed)
        mVelocity *= mFlight.maxSpeed / speed;

    const cQ3DVector3 force = CalculateForces(mVelocity, mOrientation, mControls);
    cQ3DVector3 velocity = mVelocity + force * (dt / mFlight.mass);
    // Moves by the mean of the old and new velocity: from 10 to 12 over 0.1 seconds is 1.1 units.
    cQ3DVector3 to = mPosition + (mVelocity + velocity) * (dt * 0.5f);

    cITRNTerrainMap* terrain = WL::spTerrainMap;
    const bool inside = terrain && terrain->LocationIsInBounds(to.x, to.z);
    const float ground = GetAltitude(to);
    const bool overRunway = IsOverRunway(inside, mPosition, velocity);

    // Reverse throttle alone does not wake a parked airplane, but rudder to either side does.
    if (meState == kParked &&
        (mControls.throttle > kIdleControl || std::fabs(mControls.rudder) > kIdleControl))
        SetAirplaneState(kRolling);
    if (meState == kParked)
        MoveOnGround(to, velocity, mPosition, inside, overRunway, ground);
    else
        MoveInAir(to, velocity, mPosition, inside, overRunway, ground);

    // Stored before DetectCollisions, which reads and corrects the members rather than the local
    // values.
    mPosition = to;
    mVelocity = velocity;
    DetectCollisions();
    ClipToWorld(mPosition);

    cQ3DTransform transform;
    UpdateOrientation(mVelocity, mOrientation, mControls, transform, dt);
    // On the ground the wheels allow no sideways slide: only the part of the velocity along the
    // new nose is kept.
    if (IsOnGround())
        mVelocity = mOrientation * mVelocity.dot(mOrientation);
    ParkIfIdle();

    // Tuning that breaks the flight model must not carry the airplane off
    // to no place: the step is dropped and the airplane stops.
    if (!IsFlightStateFinite())
    {
        mPosition = oldPosition;
        mOrientation = oldFacing;
        mfPitch = oldPitch, mfRoll = oldRoll, mfHeading = oldHeading;
        mVelocity = {};
        // A time step of 0 changes no angle and only rebuilds the facing and the rotation. If the
        // old values were already broken, the angles go to 0 and it is done again.
        UpdateOrientation(mVelocity, mOrientation, Controls{}, transform, 0.0f);
        if (!IsFlightStateFinite())
        {
            mfPitch = mfRoll = mfHeading = 0.0f;
            UpdateOrientation(mVelocity, mOrientation, Controls{}, transform, 0.0f);
        }
    }
    // Filled in last, because the position may just have been taken back.
    transform.translation = mPosition;
    transform.partMask |= cQ3DTransform::kTranslation;
    SetTransform(transform);
}
