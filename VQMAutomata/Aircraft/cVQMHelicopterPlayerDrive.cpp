/*
 * Turns the keys a player holds into three stick values and flies the helicopter with them.
 * Entering the player-drive state loads the player's tuning and centres the stick, and leaving it
 * loads the general tuning again. In each tick the base class has the commands translated first,
 * which fills the control record, and only then does the physics step use that record. The stick
 * values live on between ticks, so keys change them gradually.
 */
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/Catalog/cVQMOccupantGroupTemplate.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// The player flies with a stick of three values, each from -100 to 100:
// turn, forward and climb. Keys move them at the rates of the group's
// player-drive table; released, turn and forward drift back to rest and the
// collective holds the height the player left.

namespace
{
constexpr float kTurnRestSnap = 1.0f;
// Shrinking by a factor alone would never quite reach zero, so a small remainder is cut off.
constexpr float kForwardRestSnap = 5.0f;
// While only turning the helicopter keeps a speed in this band, m/s.
constexpr float kTurnSpeedMin = 3.0f;
constexpr float kTurnSpeedMax = 30.0f;
// Farther than this from home the started helicopter is airborne.
constexpr float kAirborneDistance = 32.0f;

// A key pushing against the value's sign moves it faster by the factor.
void Push(float& value, float direction, float rate, float a, float returnFactor)
{
    // With value -40, direction 1, rate 50, a = 0.02 and factor 3 the value moves by 3 to -37;
    // from zero or above it would move by 1.
    const float boost = value * direction < 0.0f ? returnFactor : 1.0f;
    value += direction * a * rate * boost;
}

// The factor is held at zero or more, so a very long tick centres the value instead of flipping
// its sign.
float Decay(float value, float factor, float snap)
{
    value *= std::max(0.0f, factor);
    return std::fabs(value) < snap ? 0.0f : value;
}
} // namespace

bool cVQMHelicopter::HandleEnterState(tAutomataState* state)
{
    const bool handled = cVQMAircraft::HandleEnterState(state);
    auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(state, tAutomataState::kTypePlayerDrive);
    if (!drive)
        return handled;
    // Also works without a flight record; then just the stick rates are loaded.
    LoadPlayerDriveParameters(mpFlight ? &mpFlight->type : nullptr);
    OnPlayerTakeOver();
    // The speed gauge shows the stick's forward value.
    drive->speedGaugeMin = -kCommandRange;
    drive->topSpeed = kCommandRange;
    drive->repeatLimit[kCommandFire] = siNumberShells;
    drive->repeatCount[kCommandFire] = 0;
    drive->repeatDelay[kCommandFire] = sfFiringMillisecondDelay;
    // Without this the first tick would fly with the stick left over from an earlier drive.
    mfForwardValue = mfTurnValue = mfClimbValue = 0.0f;
    return handled;
}

bool cVQMHelicopter::HandleExitState(const tAutomataState* state)
{
    const bool handled = cVQMAircraft::HandleExitState(state);
    if (!state)
        return handled;
    if (state->type == kStateHold)
        SetDispatchState(kDispatchLeftHold);
    if (state->type == tAutomataState::kTypePlayerDrive && mpFlight)
    {
        LoadDriveParameters(&mpFlight->type);
        // The flight keeps its own copies of the mass, so the reloaded tuning takes effect only
        // once they are refreshed.
        mpFlight->motion.mass = mpFlight->rotationalInertia = mpFlight->type.mass;
    }
    return handled;
}

// Taking the current height as the one to hold keeps a helicopter that is taken over in flight
// from climbing or sinking toward an old target.
void cVQMHelicopter::OnPlayerTakeOver()
{
    mfHoldAltitude = mPosition.y;
    if (IsPlayerDriven() && FlightState() == HELI_DATA::kAirborne)
        StartSound(kSoundEngineRunning);
}

bool cVQMHelicopter::DoPlayerDriveTick(float ms)
{
    // Must be saved before the physics moves the helicopter, as the end of the tick is given the
    // starting position.
    const cQ3DVector3 before = mPosition;
    // The base counts the keys' hold times and translates them.
    if (!cVQMAutomaton::DoPlayerDriveTick(ms))
        return false;
    // Caps the step at 0.2 s, so a tick of 500 ms moves the helicopter by just 0.2 s and the
    // integration stays in reach of its step size. The stick values still use the full time.
    UpdatePhysics(std::min(0.2f, 0.001f * ms));
    UpdateLighting();
    UpdateEffects();
    UpdateSpotlight();
    EndPlayerDriveTick(before, ms);
    return true;
}

bool cVQMHelicopter::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* drive, float ms)
{
    cVQMAutomaton::TranslatePlayerDriveCommands(drive, ms);
    if (!mpFlight || !mpControl)
        return true;
    HELI_DATA& d = *mpFlight;
    if (drive->IsHeld(kCommandFire))
        TranslateFire(*drive);
    const cVQMOccupantGroupTemplate* group = GetAutomataGroup();
    if (group ? group->IsOccupantGroup(kSirenGroup) : GetAutomataGroupID() == kSirenGroup)
        drive->IsHeld(kCommandSiren) ? StartSound(kSoundSiren) : EndSound(kSoundSiren);
    if (!d.engineRunning)
    {
        // With the engine off the stick stays centred and the climb key serves as the starter.
        mfForwardValue = mfTurnValue = mfClimbValue = 0.0f;
        if (drive->IsHeld(kCommandClimb))
            SetHelicopterState(HELI_DATA::kEngineStarted);
    }
    else if (d.rotorSpeed >= kFullRotorSpeed)
    {
        // Until the rotor is at full speed neither branch runs, so the values stay at the zero set
        // while the engine was off. The factor a is the tick in seconds.
        const float a = 0.001f * ms;
        TranslateTurn(*drive, a);
        TranslateForward(*drive, a);
        TranslateClimb(*drive, a);
    }
    HELI_CONTROL& c = *mpControl;
    c.rollCommand = mfTurnValue;
    // The sign is turned because ApplyStickToAttitude turns it again: a positive forward value
    // ends as positive pitch, nose down, which pushes ahead.
    c.pitchCommand = -mfForwardValue;
    c.collective = mfClimbValue;
    c.pedal = std::clamp(-mfTurnValue, -kCommandRange, kCommandRange);
    ApplyStickToAttitude();
    TranslateSpotlight(*drive);
    // Looks for the started state alone, so the switch and its effects happen once per start and
    // not in every tick.
    if (d.flightState == HELI_DATA::kEngineStarted && (mPosition - mHome).GetLength() > kAirborneDistance)
        SetHelicopterState(HELI_DATA::kAirborne);
    // Flight units per second become thousands of metres per second: 100 gives 0.03.
    SetSpeed(d.motion.velocity.GetLength() * kFlightUnit * 0.001f, 0.0f);
    const float bankMax = d.type.bankMax * kRadiansPerTenth;
    // The view leans in proportion to the turn value: with a bank limit of 30 degrees, a value of
    // 50 tilts it by 15 degrees, given in radians.
    drive->viewRoll = bankMax * mfTurnValue / kCommandRange;
    drive->viewRollLimit = bankMax;
    return true;
}

void cVQMHelicopter::TranslateFire(tAutomataStatePlayerDrive& drive)
{
    RegEffects().Update();
    if (!drive.available[kCommandFire])
        return;
    // The second effect is tried only if the first does not start. If neither starts, nothing is
    // counted and the shot remains available.
    if (!StartNamedEffects("helicoptermissle", cIVQMVisualEffect::kTransitionSoft, false) &&
        !StartNamedEffects("ufolaser", cIVQMVisualEffect::kTransitionSoft, false))
        return;
    drive.repeatTimer[kCommandFire] = 0.0f;
    drive.available[kCommandFire] = false;
    ++drive.repeatCount[kCommandFire];
}

void cVQMHelicopter::TranslateTurn(const tAutomataStatePlayerDrive& drive, float a)
{
    const bool left = drive.IsHeld(kCommandTurnLeft);
    const bool right = drive.IsHeld(kCommandTurnRight);
    if (left)
        Push(mfTurnValue, -1.0f, mfTurnCommandRate, a, mfReturnToCentreFactor);
    if (right)
        Push(mfTurnValue, 1.0f, mfTurnCommandRate, a, mfReturnToCentreFactor);
    // A tick of 20 ms keeps 96 percent of the value, so 50 becomes 48. With both keys held there
    // is no decay, and both pushes apply in turn.
    if (!left && !right)
        mfTurnValue = Decay(mfTurnValue, 1.0f - 2.0f * a, kTurnRestSnap);
    mfTurnValue = std::clamp(mfTurnValue, -kCommandRange, kCommandRange);
}

void cVQMHelicopter::TranslateForward(const tAutomataStatePlayerDrive& drive, float a)
{
    const bool forward = drive.IsHeld(kCommandForward);
    const bool back = drive.IsHeld(kCommandBack);
    if (forward)
        Push(mfForwardValue, 1.0f, mfForwardCommandRate, a, mfReturnToCentreFactor);
    if (back)
        Push(mfForwardValue, -1.0f, mfForwardCommandRate, a, mfReturnToCentreFactor);
    if (!forward && !back)
    {
        const bool turning = drive.IsHeld(kCommandTurnLeft) || drive.IsHeld(kCommandTurnRight);
        // Converted to metres per second to match the turn limits.
        const float speed = mpFlight->horizontalSpeed * kFlightUnit;
        // A turn on the spot is no turn: the helicopter keeps some way on.
        if (turning && speed < kTurnSpeedMin)
            mfForwardValue += a * mfForwardCommandRate;
        else if (turning && speed > kTurnSpeedMax)
            mfForwardValue -= a * mfForwardCommandRate;
        else if (turning)
            mfForwardValue *= std::max(0.0f, 1.0f - a);
        else
            mfForwardValue = Decay(mfForwardValue, 1.0f - a, kForwardRestSnap);
    }
    mfForwardValue = std::clamp(mfForwardValue, -kCommandRange, kCommandRange);
}

void cVQMHelicopter::TranslateClimb(const tAutomataStatePlayerDrive& drive, float a)
{
    const bool climb = drive.IsHeld(kCommandClimb);
    const bool descend = drive.IsHeld(kCommandDescend);
    if (climb)
        mfClimbValue += a * mfClimbRate;
    if (descend)
        mfClimbValue -= a * mfClimbRate;
    if (climb || descend)
        mfHoldAltitude = mPosition.y;
    else if (FlightState() != HELI_DATA::kParked)
    {
        // The hover control works on the collective in the control record, so the current value is
        // lent to it and the result taken back. Skipping either copy would make the lever jump
        // when the key is released.
        mpControl->collective = mfClimbValue;
        AI_ControlHover(mfHoldAltitude, a);
        mfClimbValue = mpControl->collective;
    }
    // Also bounds what the hover control returned. The lower end has its own constant, unlike turn
    // and forward.
    mfClimbValue = std::clamp(mfClimbValue, kLowestCollective, kCommandRange);
}

void cVQMHelicopter::TranslateSpotlight(tAutomataStatePlayerDrive& drive)
{
    mbSpotlightWanted = drive.spotlight;
    if (!drive.IsHeld(kCommandAimSpotlight))
        return;
    cQ3DVector3 picked;
    cIVQM3DRender* renderer = WL::spRenderer;
    // When nothing is picked the old target stays, yet the light is still switched on below.
    if (renderer && renderer->PickTerrain(drive.pointerX, drive.pointerY, &picked.x, true, true))
    {
        mSpotlightTarget = picked;
        drive.targetPoint = picked;
    }
    drive.spotlight = true;
    mbSpotlightWanted = true;
}
