/*
 * Turns the player's held commands into tank motion, tick by tick. TranslatePlayerDriveCommands
 * wraps the turret angle, steps the muzzle velocity, aims and fires, then moves the barrel and
 * tunes the velocity by the time held, and last updates sounds and gauges from the result.
 * DoPlayerDriveTick runs the base vehicle's drive first and then adds turning in place. Turret
 * angles are radians from the hull's heading on the ground plane. The two sound timers are static,
 * so all tanks share them.
 */
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Vehicles/cVQMTank.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The tank under the player's hand: the turret, the barrel, the muzzle
// velocity and the shot, and turning in place off the road.

float cVQMTank::sfTimeSinceLastTurretSoundEvent = 0.0f;
float cVQMTank::sfTimeSinceLastBarrelSoundEvent = 0.0f;

namespace
{
constexpr float kShortestHorizontal = 1e-6f;

// How long the command was held since the previous tick; a press since
// then counts from the press.
float HeldSincePreviousTick(const tAutomataStatePlayerDrive& state, uint32 command)
{
    if (!state.IsHeld(command))
        return 0.0f;
    // A negative previous time counts as zero: a hold of 20 against -1 gives 20, not 21, while 50
    // against 34 gives 16.
    return state.holdTime[command] - std::max(0.0f, state.previousHoldTime[command]);
}

void SoundWhileMoving(cIVQMLYRAEvents* audio, uint32 event, bool moving)
{
    if (!audio)
        return;
    if (moving)
        audio->StartSound(event);
    else
        audio->EndSound(event);
}

// True when the shared timer passed the interval and starts again.
bool SoundIntervalPassed(float& timer, float dt)
{
    timer += dt;
    if (timer <= cVQMTank::kSoundIntervalMs)
        return false;
    timer = 0.0f;
    return true;
}
} // namespace

std::optional<float> cVQMTank::TargetAngle(const cQ3DVector3& heading, const cQ3DVector3& direction)
{
    const float headingLength = std::hypot(heading.x, heading.z);
    const float directionLength = std::hypot(direction.x, direction.z);
    // The negated comparison also refuses a NaN length, before it can reach the divisions below.
    if (!(headingLength > kShortestHorizontal) || !(directionLength > kShortestHorizontal))
        return std::nullopt;
    const float hx = heading.x / headingLength;
    const float hz = heading.z / headingLength;
    const float dx = direction.x / directionLength;
    const float dz = direction.z / directionLength;
    // Rounding may carry the cosine of two unit vectors just past 1.
    const float angle = std::acos(std::clamp(hx * dx + hz * dz, -1.0f, 1.0f));
    // acos covers only half a turn, so the sign of the cross product picks the side. With heading
    // (0, 0, 1), direction (1, 0, 0) gives -1 and stays pi/2, while (-1, 0, 0) gives +1 and
    // becomes 3pi/2.
    return hx * dz - hz * dx > 0.0f ? kTwoPi - angle : angle;
}

float cVQMTank::TurretStep(float turret, float target, float limit)
{
    const float difference = target - turret;
    const float step = std::clamp(difference, -limit, limit);
    // Over half a turn apart, the way through zero is shorter, so the step is reversed: turret
    // 0.1, target 6.2 and limit 0.05 give -0.05.
    return std::fabs(difference) > std::numbers::pi_v<float> ? -step : step;
}

float cVQMTank::WrapTurretAngle(float angle)
{
    if (angle >= 0.0f && angle <= kTwoPi)
        return angle;
    // fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -0.5
    // becomes about 5.78, and 7.0 about 0.72.
    const float wrapped = std::fmod(angle, kTwoPi);
    return wrapped < 0.0f ? wrapped + kTwoPi : wrapped;
}

float cVQMTank::NextVelocityStep(float velocity)
{
    const float next = velocity + kVelocityStep;
    // Past the maximum the velocity starts again at the minimum; the outer max also lifts a value
    // that began below the range.
    return std::max(kMinVelocity, next > kMaxVelocity ? kMinVelocity : next);
}

bool cVQMTank::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt)
{
    if (!state)
        return false;
    mbAiming = true;
    mfMouseX = float(state->pointerX);
    mfMouseY = float(state->pointerY);
    if (!GetDisabled())
    {
        // Wrapped before the angle is remembered, so that the sound check doesn't take a jump of a
        // full turn for motion. Aiming may carry the angle just out of range until the next tick.
        mfTurretAngle = WrapTurretAngle(mfTurretAngle);
        const float turretBefore = mfTurretAngle;
        const float barrelBefore = mfBarrelAngle;
        StepVelocity(*state);
        if (state->IsHeld(kCommandAim))
            AimTurret(*state, dt);
        if (state->IsHeld(kCommandFire) && mBarrel.model && state->available[kCommandFire])
            Fire(*state);
        // Runs after Fire, so a shot in this tick still finds the barrel where the previous tick
        // left it.
        MoveBarrel(*state);
        TuneVelocity(*state);
        SoundTurretAndBarrel(turretBefore, barrelBefore, dt);
        FillGauges(*state);
    }
    // Reached by a disabled tank as well, which skips only the block above.
    return cVQMVehicle::TranslatePlayerDriveCommands(state, dt);
}

void cVQMTank::StepVelocity(tAutomataStatePlayerDrive& state)
{
    float& held = state.holdTime[kCommandVelocityStep];
    if (held < kVelocityStepMs)
        return;
    // Clearing the hold makes a command kept down step once per interval instead of on each tick.
    held = 0.0f;
    mfBarrelVelocity = NextVelocityStep(mfBarrelVelocity);
}

void cVQMTank::AimTurret(const tAutomataStatePlayerDrive& state, float dt)
{
    cIVQMView3DWin* view = WL::spView3D;
    float hit[3] = {};
    // Without a view or a terrain hit the turret keeps its angle.
    if (!view || !view->PickTerrain(state.pointerX, state.pointerY, hit, false))
        return;
    const cQ3DVector3 toHit{hit[0] - mPosition.x, 0.0f, hit[2] - mPosition.z};
    const std::optional<float> target = TargetAngle(mOrientation, toHit);
    if (target)
        mfTurretAngle += TurretStep(mfTurretAngle, *target, kMaxTurretRotationPerMs * dt);
}

void cVQMTank::MoveBarrel(const tAutomataStatePlayerDrive& state)
{
    const float held =
        HeldSincePreviousTick(state, kCommandRaiseBarrel) - HeldSincePreviousTick(state, kCommandLowerBarrel);
    mfBarrelAngle = std::clamp(mfBarrelAngle + held * kBarrelRadiansPerMs, 0.0f, kMaxBarrelAngle);
}

void cVQMTank::TuneVelocity(const tAutomataStatePlayerDrive& state)
{
    const float held =
        HeldSincePreviousTick(state, kCommandVelocityUp) - HeldSincePreviousTick(state, kCommandVelocityDown);
    mfBarrelVelocity = std::clamp(mfBarrelVelocity + held * kVelocityPerMs, kMinVelocity, kMaxVelocity);
}

void cVQMTank::SoundTurretAndBarrel(float turretBefore, float barrelBefore, float dt)
{
    cIVQMLYRAEvents* audio = WL::LYRA();
    // Compares only the turn made in the tick that completes the interval, not the motion summed
    // over it.
    if (SoundIntervalPassed(sfTimeSinceLastTurretSoundEvent, dt))
        SoundWhileMoving(audio, kTurretSound, std::fabs(mfTurretAngle - turretBefore) > kTurretSoundTurn);
    if (SoundIntervalPassed(sfTimeSinceLastBarrelSoundEvent, dt))
        SoundWhileMoving(audio, kBarrelSound, std::fabs(mfBarrelAngle - barrelBefore) > kBarrelSoundTurn);
}

void cVQMTank::FillGauges(tAutomataStatePlayerDrive& state) const
{
    state.gauges[kBarrelGauge].value = mfBarrelAngle;
    // The gauge counts the opposite way: a turret at pi/2 shows 3pi/2.
    state.gauges[kTurretGauge].value = kTwoPi - mfTurretAngle;
    state.gauges[kVelocityGauge].value = mfBarrelVelocity;
}

bool cVQMTank::DoPlayerDriveTick(float dt)
{
    const bool driven = cVQMVehicle::DoPlayerDriveTick(dt);
    auto* state = tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), tAutomataState::kTypePlayerDrive);
    if (!state)
        return driven;
    cIVQMLYRAEvents* audio = WL::LYRA();
    if (state->IsHeld(kCommandAccelerate) || state->IsHeld(kCommandBrake))
    {
        SoundWhileMoving(audio, kTurnInPlaceSound, false);
        return driven;
    }
    if (mpNetworkOccupant && !state->offRoad)
        return driven;
    const tAutomataPlayerDriveParams* params = PlayerDriveParams();
    if (!params)
        return false;
    float angle = 0.0f;
    // Taking the hold time and leaving zero means the same held time can't turn the hull twice.
    // The positive command wins when both are held.
    if (state->IsHeld(kCommandTurnPositive))
        angle = params->mTankTurnInPlace * std::exchange(state->holdTime[kCommandTurnPositive], 0.0f);
    else if (state->IsHeld(kCommandTurnNegative))
        angle = -params->mTankTurnInPlace * std::exchange(state->holdTime[kCommandTurnNegative], 0.0f);
    else
    {
        SoundWhileMoving(audio, kTurnInPlaceSound, false);
        return driven;
    }
    SoundWhileMoving(audio, kTurnInPlaceSound, true);
    TurnInPlace(*state, angle);
    return driven;
}

void cVQMTank::TurnInPlace(tAutomataStatePlayerDrive& state, float angle)
{
    // The hull pivots about its own position: with a radius of 8 the path position lands 4 ahead
    // and the back point 4 behind. Both headings are set alike, so the state holds no leftover
    // turn.
    const cQ3DVector3 facing = Rotated(mOrientation, HullAxis(mOrientation), angle);
    const float half = GetRadius() * 0.5f;
    SetPathPos(mPosition + facing * half);
    state.backPoint = mPosition - facing * half;
    state.heading = facing;
    state.previousHeading = facing;
    const float position[3] = {mPosition.x, mPosition.y, mPosition.z};
    const float direction[3] = {facing.x, facing.y, facing.z};
    MoveTo(position, direction);
    FinishMove(false, true);
}
