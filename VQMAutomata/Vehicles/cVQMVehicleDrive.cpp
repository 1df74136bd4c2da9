/*
 * Runs the player-driven vehicle for one frame, with the drive state record carrying throttle,
 * steering angle and driven speed from frame to frame. TranslatePlayerDriveCommands fills throttle
 * and angle from the key hold times, and PlayerDriveUpdateSpeed turns the throttle into a speed
 * within the tuned limits and bends it by the slope. DoPlayerDriveTick first settles whether the
 * vehicle is off the road, then updates the speed, and only then moves, because each step reads
 * what the one before it stored. The limits and rates come from the vehicle's group chain, and
 * without them no driving takes place.
 */
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The player at the wheel: keys become throttle and steering, throttle
// becomes speed, and each frame moves the vehicle on or off the road in
// steps short enough for the collision tests.

namespace
{
// The first five values index holdTime in the drive state; the two after them name a sound and an
// event.
constexpr uint32 kDriveAccelerate = 0;
constexpr uint32 kDriveBrake = 1;
constexpr uint32 kDriveSteerPositive = 2;
constexpr uint32 kDriveSteerNegative = 3;
constexpr uint32 kDriveLeaveRoad = 4;
constexpr uint32 kDriveReversingSound = 18;
constexpr auto kDriveEventOffRoad = cIVQMAutomaton::tAutomataEvent(10);
// A frame longer than this is driven in several steps.
constexpr float kDriveSubstepMs = 33.0f;
// Slopes gentler than this do not change the speed.
constexpr float kDriveFlatSlope = 0.2f;
// Off the road a forward climb steeper than this stalls.
constexpr float kDriveStallSlope = 0.8f;
constexpr float kDriveSlopePull = -0.0003f;
// Vehicles of this group never roll against the way they are driven.
constexpr uint32 kDriveNoRollbackGroup = 0x4202;

bool IsHeld(const tAutomataStatePlayerDrive& state, uint32 command)
{
    return state.holdTime[command] >= 0.0f;
}

// Not the opposite of IsHeld: a negative time other than the inactive mark is neither held nor up.
bool IsUp(const tAutomataStatePlayerDrive& state, uint32 command)
{
    return state.holdTime[command] == tAutomataStatePlayerDrive::kDriveCommand_INACTIVE;
}

// The value moved towards 0 by the step without passing it.
float TowardsZero(float value, float step)
{
    return value > 0.0f ? std::max(0.0f, value - step) : std::min(0.0f, value + step);
}

int SignOf(float value)
{
    return (value > 0.0f) - (value < 0.0f);
}

// The steering rate: off the road it grows with the speed across the
// tuned range.
float SteeringRate(const tAutomataPlayerDriveParams& params, bool offRoad, float actualSpeed)
{
    if (!offRoad)
        return params.mTurnPerSec;
    // A maximum speed of zero gives the low end of the range instead of a division by zero.
    const float share =
        params.mMaxSpeed > 0.0f ? std::clamp(actualSpeed / params.mMaxSpeed, 0.0f, 1.0f) : 0.0f;
    return params.mOffRoadTurnAngleRangeLow +
           (params.mOffRoadTurnAngleRangeHigh - params.mOffRoadTurnAngleRangeLow) * share;
}

void Steer(tAutomataStatePlayerDrive& state, const tAutomataPlayerDriveParams& params, float rate,
           float seconds, bool offRoad)
{
    // Each key works on its own, so holding both cancels out. Steering back from the other side
    // adds the self-centring to the turn: at angle 0.3 with a turn step of 0.1 and a restore step
    // of 0.05, the negative key gives 0.2 and then 0.15.
    float& angle = state.steeringAngle;
    if (IsHeld(state, kDriveSteerNegative))
        angle -= rate * seconds;
    else if (angle < 0.0f)
        angle = TowardsZero(angle, params.mRestoreTurnPerSec * seconds);
    if (IsHeld(state, kDriveSteerPositive))
        angle += rate * seconds;
    else if (angle > 0.0f)
        angle = TowardsZero(angle, params.mRestoreTurnPerSec * seconds);
    // On the road the wheel may turn up to a quarter circle either way; the tuned limit holds only
    // off it.
    const float limit = offRoad ? params.mMaxTurnAngle : std::numbers::pi_v<float> / 2.0f;
    angle = std::clamp(angle, -limit, limit);
}

// The speed after the slope under the heading: climbing costs speed,
// and the slope always pulls downhill.
float SlopedSpeed(float speed, float headingY, bool onNetwork, float dt)
{
    const float slope = std::fabs(headingY);
    if (slope <= kDriveFlatSlope)
        return speed;
    // Reversing with the nose down counts as climbing, since speed and headingY are then both
    // negative. A standing vehicle counts as downhill and gets the pull alone.
    const bool downhill = SignOf(speed) != SignOf(headingY);
    // A climb at slope 0.4 keeps 0.9 of the speed on the network and 0.8 off it.
    if (!downhill && onNetwork)
        speed *= (4.0f - slope) * 0.25f;
    else if (!downhill)
        speed = slope > kDriveStallSlope ? 0.0f : speed * (2.0f - slope) * 0.5f;
    // The product is negative for a rising heading and positive for a falling one. After a stall
    // at headingY 0.9 a 20 ms frame gives about -0.0049, so the vehicle starts to roll back.
    return speed + headingY * slope * kDriveSlopePull * dt;
}
} // namespace

tAutomataPlayerDriveParams* cVQMVehicle::PlayerDriveParams() const
{
    for (const cVQMOccupantGroupTemplate* group = GetAutomataGroup(); group; group = group->GetParent())
        if (group->mpPlayerDriveParams)
            // The scripts keep the records; the drive calls take them as
            // they are declared, and none writes to them.
            return const_cast<tAutomataPlayerDriveParams*>(group->mpPlayerDriveParams);
    return nullptr;
}

cQ3DVector3 cVQMVehicle::SteeredHeading(const cQ3DVector3& heading, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The y part stays as it was, so steering alone changes neither the slope nor the length of
    // the heading.
    return {heading.x * c + heading.z * s, heading.y, heading.z * c - heading.x * s};
}

void cVQMVehicle::JumpToSpeed(float speed)
{
    mSpeedTween = {speed, speed, 0.0f, 0.0f};
}

bool cVQMVehicle::HandleEnterState(tAutomataState* state)
{
    if (auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(state, tAutomataState::kTypePlayerDrive))
    {
        drive->index = 0;
        const tAutomataPlayerDriveParams* params = PlayerDriveParams();
        drive->topSpeed = params ? params->mMaxSpeed : 1.0f;
    }
    return cVQMTrafficAutomaton::HandleEnterState(state);
}

bool cVQMVehicle::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt)
{
    const tAutomataPlayerDriveParams* params = PlayerDriveParams();
    if (!params)
        return false;
    const float speed = GetCurrentSpeed();
    const float seconds = dt / 1000.0f;
    // The acceleration rate applies only when the key pushes the way the vehicle already moves.
    // From a standstill, and against the motion, the deceleration rate is used.
    const bool speedingUp =
        (IsHeld(*state, kDriveAccelerate) && speed > 0.0f) || (IsHeld(*state, kDriveBrake) && speed < 0.0f);
    const float rate = speedingUp ? params->mAccelPerSecond : params->mDecelPerSecond;
    // The throttle builds up while a key is held, with accelerate winning over brake, and drops to
    // zero once both are released.
    if (IsHeld(*state, kDriveAccelerate))
        state->throttle += rate * seconds;
    else if (IsHeld(*state, kDriveBrake))
        state->throttle -= rate * seconds;
    else
        state->throttle = 0.0f;
    const bool offRoad = CheckAutomataFlag(kFlagIgnorePaths);
    Steer(*state, *params, SteeringRate(*params, offRoad, GetActualSpeed()), seconds, offRoad);
    return cVQMTrafficAutomaton::TranslatePlayerDriveCommands(state, dt);
}

void cVQMVehicle::PlayerDriveUpdateSpeed(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params,
                                         bool reverseStart, bool onNetwork, float dt)
{
    const float modifier = onNetwork ? 1.0f : params->mOffRoadSpeedModifier;
    const float upper = params->mMaxSpeed * modifier;
    const float reverse = params->mMinSpeed * modifier;
    float drive = state->driveSpeed;
    // Only off the road does the brake turn into reverse.
    const bool mayReverse = (drive < 0.0f && state->offRoad) || (drive == 0.0f && reverseStart);
    const float lower = mayReverse ? reverse : 0.0f;
    drive = std::max(lower, std::min(upper, drive + state->throttle * dt));
    if (IsUp(*state, kDriveAccelerate) && IsUp(*state, kDriveBrake))
        drive = TowardsZero(drive, dt / 1000.0f * params->mDecaySpeedPerSec);
    // Stored before the slope is applied, so the slope works on the driven speed afresh each frame
    // and its effect does not pile up.
    state->driveSpeed = drive;
    float speed = SlopedSpeed(drive, mOrientation.y, onNetwork, dt);
    // With a driven speed of 0 the signs differ as soon as the slope pulls, so these vehicles also
    // stand still on a hill.
    if (IsOccupantGroup(kDriveNoRollbackGroup) && SignOf(speed) != SignOf(drive))
        speed = 0.0f;
    if (!state->offRoad && speed < 0.0f)
        speed = 0.0f;
    JumpToSpeed(speed);
}

bool cVQMVehicle::DoPlayerDriveTick(float dt)
{
    const cQ3DVector3 start = mPosition;
    auto* state = tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), tAutomataState::kTypePlayerDrive);
    tAutomataPlayerDriveParams* params = state ? PlayerDriveParams() : nullptr;
    if (!params)
        return false;
    // Damage equal to the hit points still drives; above them the vehicle no longer moves, but the
    // tick counts as handled.
    if (float(state->damage) > params->mHitPoints)
        return true;
    // Must be read before the base tick. Compared with itself afterwards, the hold time could
    // never show a fresh press and reverse would not start.
    const float brakeBefore = state->holdTime[kDriveBrake];
    if (cIVQMLYRAEvents* audio = WL::LYRA())
        GetCurrentSpeed() < 0.0f ? audio->StartSound(kDriveReversingSound)
                                 : audio->EndSound(kDriveReversingSound);
    if (!cVQMTrafficAutomaton::DoPlayerDriveTick(dt))
        return false;
    bool onStructure = false;
    cIVQMNetworkOccupant* piece = PlayerDriveGetNetwork(state, onStructure, GetPathPos(), nullptr);
    // While the leave-road key is held, a road piece under the vehicle no longer keeps it on the
    // road, but a structure does.
    const bool offRoad = IsHeld(*state, kDriveLeaveRoad) ? !onStructure : !piece;
    if (offRoad != state->offRoad)
    {
        SendCallbackMessage(kDriveEventOffRoad, offRoad);
        state->offRoad = offRoad;
    }
    const bool reverseStart = brakeBefore <= 0.0f && state->holdTime[kDriveBrake] > 0.0f && offRoad;
    PlayerDriveUpdateSpeed(state, params, reverseStart, piece != nullptr, dt);
    // A 70 ms frame gives 3 steps of about 23.3 ms, and distance is the way covered in one of
    // them, negative in reverse. A frame of 0 ms gives no steps and skips the division.
    const uint32 substeps = dt > 0.0f ? uint32(std::ceil(dt / kDriveSubstepMs)) : 0;
    const float time = substeps ? dt / float(substeps) : 0.0f;
    const float distance = time * GetCurrentSpeed();
    if (piece && !offRoad)
    {
        // The vehicle is gone by now, so neither its state nor its position is used again.
        if (!DrivePlayerOnRoad(state, params, piece, substeps, distance))
            return true;
    }
    else
        DrivePlayerOffRoad(state, params, piece, substeps, time, distance);
    if (state->damageEffect)
    {
        cQ3DTransform transform;
        transform.translation = mPosition;
        transform.partMask = cQ3DTransform::kTranslation;
        state->damageEffect->SetEffectTransform(transform);
    }
    ReportToDriveView(*state);
    TakeLavaDamage(state, params);
    // Measured from the way really covered, so a vehicle held by a wall shows a low value even if
    // its tween speed is high.
    mfActualSpeed = dt > 0.0f ? (mPosition - start).GetLength() / dt : 0.0f;
    return true;
}

void cVQMVehicle::ReportToDriveView(tAutomataStatePlayerDrive& state)
{
    tPlayerDriveViewRecord* view = state.viewRecord;
    if (!view)
        return;
    view->x = mPosition.x;
    view->z = mPosition.z;
    // Facing +z gives 0 and facing +x gives minus a quarter turn.
    view->yaw = -std::atan2(mOrientation.x, mOrientation.z);
    view->height = mPosition.y + view->heightOffset;
    // Speeds are in metres per millisecond: 0.01 becomes 10 metres per second. In reverse the
    // velocity points against the heading.
    const float perSecond = GetCurrentSpeed() * 1000.0f;
    view->velocityX = mOrientation.x * perSecond;
    view->velocityZ = mOrientation.z * perSecond;
}
