/*
 * Runs one helicopter's flight simulation: tuning tables fill a type record, stick commands and
 * engine state become thrust and torques, and each frame these are integrated into a new attitude
 * and position. UpdatePhysics drives it, handing the frame to NextFrame or to the glide home, then
 * brings mPosition, in metres, and the body, in flight units, back into step. The flight and
 * control records are the shared state, and methods leave values there for later steps, some for
 * the next frame. InitInstance has to create the flight record and PhysicsInit the control record
 * before UpdatePhysics does anything.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// The rotorcraft model: collective and cyclic tilt a rotor whose thrust,
// with gravity, drag, lift and a ground cushion, moves a point mass, while
// torques turn a body held as yaw, pitch and roll. Heights and speeds are in
// flight units of 0.3 m, angles in tenths of a degree.

namespace
{
constexpr float kFullTurn = 3600.0f;
constexpr float kRotorSpinUpPerSecond = 100.0f;
constexpr float kCrewWeight = 120.0f;
constexpr float kFuelWeight = 30.0f;
// Upright part of the rotor axis vector whose other two parts are stick values. Full stick, 100,
// gives a unit vector with 100 / 269.3 = 0.37 along that axis.
constexpr float kRotorUp = 250.0f;
constexpr float kGravity = 32.0f;
constexpr float kCushionHeight = 100.0f;
constexpr float kCushionForce = 8.0f;
constexpr float kLowSpeed = 160.0f;
constexpr float kBoostSpeed = 120.0f;
constexpr float kAngleLimit = 890.0f;
// At full stick, 100, this gives 2.5, so the commanded angle is 2.5 times the change rate: a rate
// of 100 asks for 250 tenths, or 25 degrees.
constexpr float kStickGain = 0.025f;

// A tuning value that is usable: zero, infinities and values that are not
// numbers leave the field as it was.
void TakeNonZero(float& field, float value, float scale = 1.0f)
{
    // The finite test looks at the scaled value, so a number that overflows only through scaling
    // is refused too. With scale 1000 / 0.3 a table speed of 0.06 becomes 200 flight units.
    const float scaled = value * scale;
    if (value != 0.0f && std::isfinite(scaled))
        field = scaled;
}

// Never inverted, also for a negative bound from odd tuning.
float Limit(float value, float bound)
{
    // The argument order matters for a value that is no number: every comparison with it fails, so
    // std::min yields the bound and the result is the upper limit.
    return std::max(-std::fabs(bound), std::min(std::fabs(bound), value));
}

// One Heun step of a rate driven by a torque against quadratic drag; a step
// that is no number keeps the rate.
float HeunRate(float rate, float torque, float drag, float inertia, float dt)
{
    auto resist = [drag](float w) { return -drag * w * std::fabs(w); };
    // The trial is a plain Euler step; the real step then averages the drag at its start and end.
    // Rate 0, torque 100, drag 2, inertia 10 and dt 0.1 give a trial of 1 and a result of 0.99.
    const float trial = rate + dt * (torque + resist(rate)) / inertia;
    const float next = rate + dt * (torque + (resist(rate) + resist(trial)) * 0.5f) / inertia;
    return std::isnan(next) ? rate : next;
}

// Replaces the rotation and leaves the translation alone. The mask marks the part as set, and the
// counter rises on every write, even of an equal value.
void SetRotation(cQ3DTransform& transform, const cQ3DMatrix3& rotation)
{
    transform.rotation = rotation;
    transform.partMask |= cQ3DTransform::kRotation;
    ++transform.changeCounter;
}

void SetTranslation(cQ3DTransform& transform, const cQ3DVector3& translation)
{
    transform.translation = translation;
    transform.partMask |= cQ3DTransform::kTranslation;
    ++transform.changeCounter;
}
} // namespace

// Share of the full weight left after taking off at most two crew members and the extra load. Base
// weight 930 with a crew of 2 weighs 930 + 240 + 30 = 1200, so without extra load the factor is
// 960 / 1200 = 0.8. More load makes it smaller and so weakens the pitch response to the stick.
float cVQMHelicopter::LoadFactor(const HELI_TYPE_DATA& type, int32 extraLoad)
{
    const float weight = float(type.baseWeight) + kCrewWeight * float(type.crewCount) + kFuelWeight;
    const float aboard = kCrewWeight * float(std::min(type.crewCount, 2)) + float(extraLoad);
    return (weight - aboard) / weight;
}

// Column 0 is the side axis, column 1 the rotor's up axis and column 2 the nose. At yaw 0 the nose
// points along +z, at yaw 900 along +x. Positive pitch lowers the nose and leans the up axis
// forward, so thrust then pushes ahead; negative pitch raises the nose.
cQ3DMatrix3 cVQMHelicopter::AttitudeMatrix(float yaw, float pitch, float roll)
{
    const float sy = std::sin(yaw * kRadiansPerTenth), cy = std::cos(yaw * kRadiansPerTenth);
    const float sp = std::sin(pitch * kRadiansPerTenth), cp = std::cos(pitch * kRadiansPerTenth);
    const float sr = std::sin(roll * kRadiansPerTenth), cr = std::cos(roll * kRadiansPerTenth);
    return {{{sy * sp * sr + cy * cr, sy * sp * cr - cy * sr, sy * cp},
             {cp * sr, cp * cr, -sp},
             {cy * sp * sr - sy * cr, cy * sp * cr + sy * sr, cy * cp}}};
}

void cVQMHelicopter::InitInstance(int)
{
    if (mpFlight)
        return;
    // One row of defaults serves every helicopter.
    mpFlight = std::make_unique<HELI_DATA>();
    // The player table goes first because both tables can set maxSpeed: a usable value in the
    // general table, loaded second, wins.
    LoadPlayerDriveParameters(&mpFlight->type);
    LoadDriveParameters(&mpFlight->type);
    mpFlight->extraLoad = 0;
}

// Without these records UpdatePhysics and ApplyStickToAttitude return at once. InitInstance and
// PhysicsInit can build them again.
void cVQMHelicopter::PhysicsShutdown()
{
    mpFlight.reset();
    mpControl.reset();
}

// Angles and angular rates are converted from radians to tenths of a degree. Only the type record
// changes: the mass and inertia used in flight are separate copies, so a caller that reloads
// during flight must copy type.mass into them.
void cVQMHelicopter::LoadDriveParameters(HELI_TYPE_DATA* type)
{
    const tAutomataDriveParams* table = FirstDriveParams();
    if (!table || !type)
        return;
    using Slot = tAutomataDriveParams;
    const float* slots = table->mSlots;
    HELI_TYPE_DATA& t = *type;
    TakeNonZero(t.bankMax, slots[Slot::kHelicopterBankMax], kTenthsPerRadian);
    TakeNonZero(t.pitchMax, slots[Slot::kHelicopterPitchMax], kTenthsPerRadian);
    TakeNonZero(t.pitchChangeRate, slots[Slot::kHelicopterPitchChangeRate], kTenthsPerRadian);
    TakeNonZero(t.yawRateMax, slots[Slot::kHelicopterYawRateMax], kTenthsPerRadian);
    TakeNonZero(t.bankChangeRate, slots[Slot::kHelicopterBankChangeRate], kTenthsPerRadian);
    TakeNonZero(t.mass, slots[Slot::kHelicopterMass]);
    TakeNonZero(t.power, slots[Slot::kHelicopterPower]);
    TakeNonZero(t.speedMultiplier, slots[Slot::kHelicopterSpeedMultiplier]);
    TakeNonZero(t.maxSpeed, slots[Slot::kHelicopterMaxSpeed], 1000.0f / kFlightUnit);
    TakeNonZero(t.dragFactor, slots[Slot::kHelicopterDragFactor]);
    TakeNonZero(t.rotationalDragFactor, slots[Slot::kHelicopterRotationalDragFactor]);
    TakeNonZero(t.bankMultiplier, slots[Slot::kHelicopterBankMultiplier]);
    TakeNonZero(t.pitchMultiplier, slots[Slot::kHelicopterPitchMultiplier]);
}

void cVQMHelicopter::LoadPlayerDriveParameters(HELI_TYPE_DATA* type)
{
    const tAutomataPlayerDriveParams* table = FirstPlayerDriveParams();
    if (!table)
        return;
    // A null type is allowed; the stick rates below belong to the helicopter itself and are still
    // loaded.
    if (type)
        TakeNonZero(type->maxSpeed, table->mMaxSpeed, 1000.0f / kFlightUnit);
    TakeNonZero(mfForwardCommandRate, table->mAccelRate);
    TakeNonZero(mfTurnCommandRate, table->mBankRate);
    TakeNonZero(mfClimbRate, table->mClimbRate);
    TakeNonZero(mfReturnToCentreFactor, table->mReturnToCenterFactor);
}

// Puts the helicopter at rest, level and parked at a position in metres. Tuning is kept and the
// mass is copied from it again. An existing control record is kept with its commands, so a reset
// does not centre the stick.
void cVQMHelicopter::PhysicsInit(HELI_DATA* data, const cQ3DVector3& position)
{
    if (!data)
        return;
    HELI_DATA& d = *data;
    d.body.position = position * (1.0f / kFlightUnit);
    SetRotation(d.body.physics, cQ3DMatrix3::Identity());
    SetRotation(d.body.display, cQ3DMatrix3::Identity());
    // This acts on mpFlight, not on the data argument, and may play the engine stop sound for a
    // player.
    SetHelicopterState(HELI_DATA::kParked);
    d.rotorSpeed = d.pitch = d.roll = d.yaw = 0.0f;
    d.pitchRate = d.yawRate = d.rollRate = 0.0f;
    d.motion.forwardSpeed = 0.0f;
    d.motion.velocity = {};
    d.speed = d.horizontalSpeed = 0.0f;
    d.motion.mass = d.rotationalInertia = d.type.mass;
    SetRotation(d.body.physics, AttitudeMatrix(d.yaw, d.pitch, d.roll));
    SetTranslation(d.body.physics, position);
    SetRotation(d.body.display,
                AttitudeMatrix(d.yaw, d.pitch * d.type.pitchMultiplier, d.roll * d.type.bankMultiplier));
    SetTranslation(d.body.display, position);
    SetTransform(d.body.display);
    if (!mpControl)
        mpControl = std::make_unique<HELI_CONTROL>();
}

// Switches the engine flag, sounds and rotor effects together with the state. There is no test for
// an unchanged state, so a repeated call restarts sounds and effects. The rotor speed is left
// alone: it follows the engine flag gradually in CalculateEnginePower.
void cVQMHelicopter::SetHelicopterState(uint32 state)
{
    if (!mpFlight)
        return;
    HELI_DATA& d = *mpFlight;
    if (state == HELI_DATA::kAirborne)
        d.engineRunning = 1;
    else if (state == HELI_DATA::kEngineStarted)
    {
        d.engineRunning = 1;
        if (IsPlayerDriven())
            StartSound(kSoundEngineStart);
    }
    else if (state == HELI_DATA::kParked)
    {
        d.engineRunning = 0;
        // Cleared here so that the frame after landing runs the normal model again, which holds a
        // parked body still.
        mbGlideToPad = false;
        d.motion.velocity = {};
        d.pitchRate = d.yawRate = d.rollRate = 0.0f;
        if (IsPlayerDriven())
        {
            for (uint32 event : {kSoundEngineStart, kSoundEngineRunning, kSoundEngineStop})
                EndSound(event);
            StartSound(kSoundEngineStop);
        }
    }
    d.flightState = state;
    const bool running = d.engineRunning != 0;
    EnableActiveSound(running);
    // Exactly one of the two effect sets runs, chosen by the engine flag rather than the state.
    cVQMModelRegEffects& on = running ? mSpinningRotorEffects : mStillRotorEffects;
    cVQMModelRegEffects& off = running ? mStillRotorEffects : mSpinningRotorEffects;
    on.StartAllEffects(cIVQMVisualEffect::kTransitionHard);
    off.StopAllEffects(cIVQMVisualEffect::kTransitionHard);
}

void cVQMHelicopter::ApplyStickToAttitude()
{
    if (!mpFlight || !mpControl)
        return;
    HELI_DATA& d = *mpFlight;
    const HELI_TYPE_DATA& t = d.type;
    // The stick sets the angle outright, replacing what the last frame integrated; the next
    // physics step then turns on from here. With change rate 200, load factor 0.8 and pitch
    // command -100 the pitch is 0.025 * 200 * 0.8 * 100 = 400 tenths, nose down, if pitchMax
    // allows it.
    d.pitch = Limit(kStickGain * t.pitchChangeRate * d.loadFactor * -mpControl->pitchCommand, t.pitchMax);
    d.roll = Limit(kStickGain * t.bankChangeRate * mpControl->rollCommand, t.bankMax);
}

void cVQMHelicopter::UpdatePhysics(float dt)
{
    if (!mpFlight || !mpControl)
        return;
    HELI_DATA& d = *mpFlight;
    if (mbGlideToPad)
        StepGlideToPad(dt);
    else
    {
        // NextFrame moves the body in flight units. From here on mPosition is the master, because
        // collisions, reset and clipping work on it and SyncTransforms copies it back.
        NextFrame(&d, dt);
        mPosition = d.body.position * kFlightUnit;
        mOrientation = Unit(d.body.physics.rotation.GetColumn(2));
        DetectCollisions();
    }
    // The test has to come before the clip and the sync, or a broken position would reach the body
    // and the displayed transform and spoil the following frames.
    if (HasNaN())
        ResetAtHome();
    ClipToWorld(mPosition);
    SyncTransforms();
}

// Close to home the model rests and the helicopter slides onto its pad.
void cVQMHelicopter::StepGlideToPad(float dt)
{
    AI_ControlReset(dt);
    const uint32 behavior = GetBehavior();
    // Any other behavior takes the helicopter out of the glide, and the next frame is simulated
    // normally.
    if (behavior != tAutomataState::kTypeNone && behavior != kStateReturnHome)
        mbGlideToPad = false;
    else if ((mPosition - mHome).GetLength() <= 1.0f)
    {
        mPosition = mHome;
        // Parking also ends the glide. The snap to home just before it removes the last metre,
        // which the proportional step would only approach.
        SetHelicopterState(HELI_DATA::kParked);
    }
    else
        mPosition = mPosition + (mHome - mPosition) * std::min(1.0f, dt / 3.0f);
    mpFlight->body.position = mPosition * (1.0f / kFlightUnit);
}

bool cVQMHelicopter::HasNaN() const
{
    // The body's own position needs no test, since mPosition was just taken from it. Infinite
    // values are not caught here.
    const cQ3DTransform& physics = mpFlight->body.physics;
    bool nan = std::isnan(mPosition.x) || std::isnan(mPosition.y) || std::isnan(mPosition.z);
    for (int i = 0; i < 3; ++i)
    {
        nan = nan || std::isnan(physics.translation[i]);
        for (int j = 0; j < 3; ++j)
            nan = nan || std::isnan(physics.rotation[i][j]);
    }
    return nan;
}

// Starts over parked on the pad: speed, rates and rotor speed are lost, so the engine must be
// started and the rotor spun up again.
void cVQMHelicopter::ResetAtHome()
{
    mPosition = mHome;
    mOrientation = kModelFacing;
    PhysicsInit(mpFlight.get(), mHome);
}

// Must run last in the frame, so that body, physics and display agree on the position after
// collisions and clipping. Rotations were already set by the attitude step.
void cVQMHelicopter::SyncTransforms()
{
    HELI_DATA& d = *mpFlight;
    d.body.position = mPosition * (1.0f / kFlightUnit);
    SetTranslation(d.body.physics, mPosition);
    SetTranslation(d.body.display, mPosition);
    SetTransform(d.body.display);
}

// The order matters: thrust is needed by the movement, the new attitude gives the direction of
// that thrust, and MoveXZReal works out the vertical speed that MoveYReal applies. mPosition is
// refreshed first because MoveYReal looks up the ground with it, at the place where the frame
// began.
void cVQMHelicopter::NextFrame(HELI_DATA* data, float dt)
{
    data->loadFactor = LoadFactor(data->type, data->extraLoad);
    mPosition = data->body.position * kFlightUnit;
    CalculateEnginePower(data, dt);
    YawPitchRollSlideReal(data, dt);
    MoveXZReal(data, dt);
    MoveYReal(data, dt);
}

void cVQMHelicopter::CalculateEnginePower(HELI_DATA* data, float dt)
{
    HELI_DATA& d = *data;
    HELI_CONTROL& c = *mpControl;
    if (d.engineRunning && d.rotorSpeed < kFullRotorSpeed)
        d.rotorSpeed = std::clamp(d.rotorSpeed + kRotorSpinUpPerSecond * dt, 0.0f, kFullRotorSpeed);
    else if (!d.engineRunning)
        d.rotorSpeed = std::clamp(d.rotorSpeed - kRotorSpinUpPerSecond * dt, 0.0f, kFullRotorSpeed);
    // Maps the collective from -100..100 to 0..1, so a centred lever gives half power.
    c.collectiveFraction = (c.collective + 100.0f) / 200.0f;
    c.thrust = 0.0f;
    const float vy = d.motion.velocity.y;
    const float mass = d.motion.mass;
    if (d.engineRunning)
    {
        // Thrust grows with rotor speed, so a rotor at half speed gives half the power.
        c.thrust =
            c.collectiveFraction * d.type.power * std::clamp(d.rotorSpeed / kFullRotorSpeed, 0.0f, 1.0f);
        // The air pushes back on a climbing rotor and helps a sinking one.
        c.thrust += vy < 0.0f ? 0.018f * vy * vy * mass : -4.0f * 0.018f * vy * vy * mass;
        return;
    }
    // Autorotation: the air the helicopter falls through turns the rotor.
    const float descent = 0.02352f * vy * vy * mass;
    // With the nose raised and some way on, raising the collective turns the fall into lift.
    // Sinking at 20 gives a descent term of 9.4 * mass, and full collective makes it 37.6 * mass,
    // more than the weight of 32 * mass.
    if (d.pitch < 0.0f && d.motion.forwardSpeed > 10.0f)
        c.thrust = 4.0f * descent * c.collectiveFraction;
    else
    {
        // Otherwise a low collective gives the most thrust, at most the plain descent term, and
        // full collective gives none. The clamp keeps the thrust from turning negative.
        c.collectiveFraction = std::clamp(c.collectiveFraction, 0.0f, 1.0f);
        c.thrust = descent * (1.0f - c.collectiveFraction);
    }
}

void cVQMHelicopter::YawPitchRollSlideReal(HELI_DATA* data, float dt)
{
    HELI_DATA& d = *data;
    const HELI_TYPE_DATA& t = d.type;
    const float forward = std::fabs(d.motion.forwardSpeed);
    // Weight for slow flight: 1 at rest, 0.75 at speed 40 and 0 from 160 up. It fades out the
    // pedal and raises the yaw drag.
    const float slow = forward < kLowSpeed ? (kLowSpeed - forward) / kLowSpeed : 0.0f;
    if (d.flightState == HELI_DATA::kParked)
    {
        // A parked body is kept level and still, but its yaw stays, so it rests facing the way it
        // landed.
        d.pitch = d.roll = 0.0f;
        d.pitchRate = d.yawRate = d.rollRate = 0.0f;
        SetRotation(d.body.physics, AttitudeMatrix(d.yaw, 0.0f, 0.0f));
    }
    else
    {
        HELI_CONTROL& c = *mpControl;
        c.rotorTilt = Unit({-c.rollCommand, kRotorUp, -c.pitchCommand});
        cQ3DVector3 vane;
        WeathervaneTransverseForce(&d, &vane);
        // The last term pulls the body back to level, so a held stick leads to an angle and not to
        // endless turning. In still air, full forward stick settles near 0.371 * 24 / 16 * 900 =
        // 501 tenths, before the limits.
        const float pitchTorque =
            vane.x + c.rotorTilt.z * t.power * 24.0f - d.pitch / 900.0f * t.power * 16.0f;
        const float rollTorque = vane.z + c.rotorTilt.x * t.power * 24.0f - d.roll / 900.0f * t.power * 14.0f;
        // Each axis takes a quarter of the other's torque, so pitching also rolls the body a
        // little and the reverse.
        const float u = pitchTorque + 0.25f * rollTorque;
        const float v = rollTorque + 0.25f * pitchTorque;
        const float inertia = d.rotationalInertia;
        const float drag = t.rotationalDragFactor;

        // Exactly no torque stops the rotation at once instead of letting drag wear it down.
        d.pitchRate = u == 0.0f ? 0.0f : HeunRate(d.pitchRate, u, drag * 0.025f, inertia, dt);
        d.pitchRate = Limit(d.pitchRate, t.pitchChangeRate);
        d.pitch += d.pitchRate * dt;

        d.rollRate = v == 0.0f ? 0.0f : HeunRate(d.rollRate, v, drag * 0.009f, inertia, dt);
        d.rollRate = Limit(d.rollRate, t.bankChangeRate);
        d.roll += d.rollRate * dt;

        // The cube makes small pedal movements gentle: half pedal gives an eighth of the full
        // torque.
        const float pedal = c.pedal * 0.01f;
        const float yawTorque =
            pedal * pedal * pedal * 50.0f * slow * t.power + vane.y - c.turnCoupling * d.roll;
        d.yawRate = HeunRate(d.yawRate, yawTorque, drag * (0.004f + 0.01f * (1.0f - slow)), inertia, dt);
        d.yawRate = Limit(d.yawRate, t.yawRateMax);
        d.yaw += d.yawRate * dt;
        // One correction is enough as long as a step turns less than a full turn; the yaw then
        // stays within 0 to 3600.
        if (d.yaw >= kFullTurn)
            d.yaw -= kFullTurn;
        else if (d.yaw < 0.0f)
            d.yaw += kFullTurn;

        // The fixed limit of 89 degrees holds whatever the tuning says, so the nose cannot reach
        // the vertical, where yaw and roll would become the same turn.
        d.pitch = Limit(Limit(d.pitch, kAngleLimit), t.pitchMax);
        d.roll = Limit(Limit(d.roll, kAngleLimit), t.bankMax);
        SetRotation(d.body.physics, AttitudeMatrix(d.yaw, d.pitch, d.roll));
    }
    // The multipliers change only the drawn lean; forces use the physics rotation.
    SetRotation(d.body.display,
                AttitudeMatrix(d.yaw, d.pitch * t.pitchMultiplier, d.roll * t.bankMultiplier));
}

// Torques from the air, growing with the square of the speed. The y part swings the nose toward
// the direction of travel and vanishes when flying straight along it; the x part raises the nose
// in forward flight, by 110 at speed 100. At rest all three are zero. It reads the rotation of the
// previous step, as the new one is not yet set.
void cVQMHelicopter::WeathervaneTransverseForce(HELI_DATA* data, cQ3DVector3* torque)
{
    const cQ3DVector3& v = data->motion.velocity;
    const float speed = v.GetLength();
    const cQ3DVector3 wind = speed > 0.0f ? v * (1.0f / speed) : v;
    const cQ3DMatrix3& rotation = data->body.physics.rotation;
    const float a = rotation.GetColumn(2).dot(wind);
    const float c = rotation.GetColumn(0).dot(wind);
    const float squared = speed * speed;
    const float side = c > 0.0f ? 1.0f : c < 0.0f ? -1.0f : 0.0f;
    torque->y = side * 0.1f * squared * (1.0f - std::fabs(a));
    torque->x = -0.011f * squared * a;
    torque->z = 0.5f * 0.011f * squared * a - 0.009f * squared * c;
}

// Builds a drag coefficient for each world axis from the body's three faces, each weighted by how
// far it points along that axis. Level, at half collective and speed 100 or more, the nose face
// gives 0.00035, the side 0.0065 and the top 0.023, so the body slips forward most easily.
void cVQMHelicopter::Get3dDrag(float collectiveFraction, HELI_DATA* data, cQ3DVector3* drag,
                               float horizontalSpeed)
{
    const HELI_DATA& d = *data;
    const float c = collectiveFraction;
    const float w = horizontalSpeed < 100.0f ? (100.0f - horizontalSpeed) / 100.0f : 0.0f;
    const cQ3DMatrix3& rotation = d.body.physics.rotation;
    const cQ3DVector3 right = rotation.GetColumn(0);
    const cQ3DVector3 up = rotation.GetColumn(1);
    const cQ3DVector3 nose = rotation.GetColumn(2);
    const float upFace = (0.001f * w + 0.04f) * c + (0.01f * w + 0.003f);
    cQ3DVector3 upDrag{0.25f * std::fabs(up.x) * upFace, std::fabs(up.y) * upFace,
                       0.25f * std::fabs(up.z) * upFace};
    // A raised nose without power brakes like a flare.
    if (!d.engineRunning && d.pitch < 0.0f && d.motion.forwardSpeed > 5.0f)
    {
        // Pitch is negative here, so e is positive. A nose raised by 300 tenths gives e = 4.67,
        // which multiplies the top's sideways drag by 5.67 and its vertical drag by 10.33.
        const float e = d.pitch / 900.0f * -14.0f;
        upDrag.x *= 1.0f + e;
        upDrag.z *= 1.0f + e;
        upDrag.y *= 1.0f + 2.0f * e;
    }
    const float noseFace = (0.0009f * w + 0.0005f) * c + (0.0003f * w + 0.0001f);
    const float sideFace = (0.001f * w + 0.005f) * c + (0.005f * w + 0.004f);
    for (int axis = 0; axis < 3; ++axis)
        (*drag)[axis] = std::fabs(nose[axis]) * noseFace + std::fabs(right[axis]) * sideFace + upDrag[axis];
}

float cVQMHelicopter::LiftCoeff(HELI_DATA* data)
{
    const cQ3DVector3& v = data->motion.velocity;
    const float speed = v.GetLength();
    const cQ3DVector3 wind = speed > 0.0f ? v * (-1.0f / speed) : cQ3DVector3{};
    // 0 means moving along the rotor's up axis, 1 moving against it and 0.5 flying level. Level
    // flight gives 0.05 / 0.35 * 0.2 / 64 = 0.00045, which at speed 200 lifts about 17.9 * mass,
    // over half the weight.
    const float h = (Unit(data->body.physics.rotation.GetColumn(1)).dot(wind) + 1.0f) * 0.5f;
    float coefficient = 0.0f;
    if (h <= 0.45f)
        coefficient = h / 0.45f * 0.5f - 0.5f;
    else if (h <= 0.7f)
        coefficient = (h - 0.45f) / 0.35f * 0.2f;
    else
        coefficient = (h - 0.7f) / -0.3f * 0.2f + 0.2f;
    return coefficient / 64.0f;
}

void cVQMHelicopter::Apply_Force(const cQ3DVector3& force, HELI_DATA::mv& motion, float dt,
                                 const cQ3DVector3& drag, float* speed)
{
    // The copy makes each axis use the velocity from the start of the step. The speed handed back
    // is that starting speed too, so the lift in the next frame works with a slightly older value.
    const cQ3DVector3 v = motion.velocity;
    const float s = v.GetLength();
    for (int axis = 0; axis < 3; ++axis)
        motion.velocity[axis] += (force[axis] - drag[axis] * v[axis] * 0.2f * s) / motion.mass * dt;
    *speed = s;
}

void cVQMHelicopter::MoveXZReal(HELI_DATA* data, float dt)
{
    HELI_DATA& d = *data;
    HELI_CONTROL& c = *mpControl;
    const HELI_TYPE_DATA& t = d.type;
    const float mass = d.motion.mass;
    // mOrientation is set after NextFrame, so this heading is the previous frame's, while the up
    // axis below is already the new one.
    d.facing = Unit(mOrientation);
    const cQ3DVector3 up = Unit(d.body.physics.rotation.GetColumn(1));
    c.bodyUp = up;
    cQ3DVector3 force = up * c.thrust;
    // Engine thrust is only 35 percent at rest and grows to full at speed 120; at 60 it is 67.5
    // percent. Hovering therefore needs more collective than cruising.
    if (d.engineRunning && d.horizontalSpeed < kBoostSpeed)
        force *= 0.35f + 0.65f * d.horizontalSpeed / kBoostSpeed;
    // A multiplier of 1 changes nothing; a smaller one adds push along the heading, so 0.6 while
    // facing along z makes the z force 1.4 times as large.
    force.x *= 1.0f + (1.0f - t.speedMultiplier) * std::fabs(d.facing.x);
    force.z *= 1.0f + (1.0f - t.speedMultiplier) * std::fabs(d.facing.z);
    force.y -= kGravity * mass;
    // Uses the ground or roof height that MoveYReal stored in the previous frame. A body below it
    // counts as touching, so the cushion peaks at 8 * mass, a quarter of the weight; at clearance
    // 25 it is 6 * mass.
    const float clearance = std::max(0.0f, d.body.position.y - d.groundOrRoofAltitude);
    if (clearance < kCushionHeight)
        force.y += kCushionForce * mass * (kCushionHeight - clearance) / kCushionHeight;
    cQ3DVector3 drag;
    Get3dDrag(c.collectiveFraction, &d, &drag, d.horizontalSpeed);
    drag *= t.dragFactor;
    force = force + up * (LiftCoeff(&d) * d.speed * d.speed * mass);
    c.force = force;
    Apply_Force(force, d.motion, dt, drag, &d.speed);

    cQ3DVector3& v = d.motion.velocity;
    d.horizontalSpeed = std::hypot(v.x, v.z);
    d.motion.forwardSpeed = v.x * d.facing.x + v.z * d.facing.z;
    // Read by the yaw torque of the next frame, so a banked helicopter turns more as it gets
    // faster: 0.51 at forward speed 50, and the cap of 1 from about 70.
    c.turnCoupling = std::min(1.0f, 0.0002f * d.motion.forwardSpeed * (1.0f + d.motion.forwardSpeed));
    const float speed = v.GetLength();
    // Scaling the whole vector keeps the direction of flight, so a fast dive also loses sinking
    // speed.
    if (speed > t.maxSpeed && speed > 0.0f)
        v *= std::fabs(t.maxSpeed) / speed;
    if (d.flightState == HELI_DATA::kParked)
    {
        d.horizontalSpeed = 0.0f;
        return;
    }
    d.body.position.x += v.x * dt;
    d.body.position.z += v.z * dt;
}

void cVQMHelicopter::MoveYReal(HELI_DATA* data, float dt)
{
    HELI_DATA& d = *data;
    // Done before any return below, because the ground cushion needs these heights even while the
    // rotor spins up.
    d.groundAltitude = GetAltitude(mPosition) / kFlightUnit;
    d.groundOrRoofAltitude = d.groundAltitude;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    cIVQMOccupant* building = nullptr;
    if (terrain && occupants && terrain->LocationIsInBounds(mPosition.x, mPosition.z) &&
        occupants->GetFirstOccupantByPosition(building, mPosition.x, mPosition.z,
                                              cIVQMOccupant::kTypeBuilding) &&
        building)
    {
        cQ3DVector3 boxMin, boxMax;
        // The call fills three floats from each address, so x, y and z must lie next to each other
        // in the vector. The top of the box then replaces the ground height.
        building->GetBoundingBox(&boxMin.x, &boxMax.x);
        d.groundOrRoofAltitude = boxMax.y / kFlightUnit;
        // Gives back the reference obtained with the lookup; an early exit added above this line
        // would have to do the same.
        building->Release();
    }
    float& vy = d.motion.velocity.y;
    // The rotor lifts nothing until it is at speed.
    if (d.engineRunning && d.rotorSpeed < kFullRotorSpeed)
    {
        // Drops the fall that gravity added in this frame; otherwise it would pile up during the
        // spin-up and be released all at once.
        vy = 0.0f;
        return;
    }
    if (d.flightState == HELI_DATA::kParked)
    {
        if (!d.engineRunning || vy < 0.0f)
            vy = 0.0f;
        if (!d.engineRunning)
            return;
    }
    d.body.position.y += vy * dt;
}
