/*
 * Turns held keys into control positions and lets the flight model move the airplane by them.
 * TranslatePlayerDriveCommands changes mControls a little each tick at the rates in mRates, and
 * ClampControls brings the results back into range before the state reads them. Single presses
 * take another path, through HandlePlayerDriveCommand, and act once. Entering the player drive
 * state loads the player's parameters and leaving it loads the airplane's own again, so the two
 * state handlers have to stay paired.
 */
#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// The player flies with the keys: throttle, bank, climb and dive, a landing
// glide, the water drop or the skywriting and its colour. The airplane's
// own flight model does the rest, at the pilot rates of its group.

namespace
{
constexpr float kSnapToZero = 0.01f;
constexpr float kFasterBack = 3.0f;
constexpr float kFlapsRetractPerSecond = 0.2f;
constexpr float kTrimClimbSpeed = 1.0f;
constexpr float kBrakeThrottlePerSpeed = 0.04f;

// Never inverted: tuning may make the low end higher than the high end.
float SafeClamp(float value, float low, float high)
{
    // The low end wins when the two cross: low 0.4 and high 0.2 give 0.4 for every value.
    // std::clamp is undefined for such a pair.
    return std::max(low, std::min(high, value));
}

float SnapSmall(float value)
{
    return std::fabs(value) < kSnapToZero ? 0.0f : value;
}

// Moving toward the other side is faster than moving further out.
float Steer(float value, float rate, float t, float direction)
{
    // A product below zero means the control still leans to the other side. With direction 1, rate
    // 1 and t 0.1, -0.5 becomes -0.2, while 0.5 becomes 0.6.
    const float boost = value * direction < 0.0f ? kFasterBack : 1.0f;
    return value + direction * rate * t * boost;
}

bool IsHeld(const tAutomataStatePlayerDrive& state, uint32 command)
{
    return state.holdTime[command] >= 0.0f;
}
} // namespace

bool cVQMAirplane::HandleEnterState(tAutomataState* state)
{
    const bool handled = cVQMAircraft::HandleEnterState(state);
    if (auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(state, tAutomataState::kTypePlayerDrive))
    {
        LoadPlayerDriveParameters();
        drive->shotsFired = 0;
        if (meState != kParked)
            StartSound(kSoundEngineRunning);
    }
    else
        ClearAutopilotMemory();
    if (state && state->type == kStateFightFire)
        mDispatchTarget = mDestination;
    mbDropping = false;
    return handled;
}

bool cVQMAirplane::HandleExitState(const tAutomataState* state)
{
    const bool handled = cVQMAircraft::HandleExitState(state);
    if (state && state->type == tAutomataState::kTypePlayerDrive)
    {
        LoadDriveParameters();
        ClearAutopilotMemory();
    }
    mbDropping = false;
    return handled;
}

void cVQMAirplane::ClearAutopilotMemory()
{
    miTakeOffPhase = 0;
    miLandingPhase = 0;
    miLeg = 0;
    miLegPhase = 0;
}

bool cVQMAirplane::DoPlayerDriveTick(float ms)
{
    const bool result = cVQMAutomaton::DoPlayerDriveTick(ms);
    const cQ3DVector3 from = mPosition;
    // A 500 ms frame still moves the airplane by only 0.2 s. The old position is taken after the
    // base tick, so it is the one just before this move.
    UpdatePhysics(std::min(0.2f, ms * 0.001f));
    UpdateLighting();
    UpdateEffects();
    EndPlayerDriveTick(from, ms);
    return result;
}

bool cVQMAirplane::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float ms)
{
    cVQMAutomaton::TranslatePlayerDriveCommands(state, ms);
    const float t = ms * 0.001f;
    // Decay factors for released controls: a 50 ms tick gives k1 = 0.95 and k2 = 0.9. The floor of
    // zero matters in long ticks, where 1.5 s would give k1 = -0.5 and flip the control to the
    // other side.
    const float k1 = std::max(0.0f, 1.0f - t);
    const float k2 = std::max(0.0f, 1.0f - 2.0f * t);
    if (IsHeld(*state, kCommandDrop))
        TranslateDrop(*state);
    TranslateThrottle(*state, t, k1);
    TranslateBank(*state, t, k2);
    TranslatePitch(*state, t, k1, k2);
    ClampControls();

    const float speed = mVelocity.GetLength();
    SetSpeed(speed * 0.001f, 0.0f);
    // Braking is reported as a positive value that fades with speed: throttle -0.8 at speed 10
    // gives min(0.8, 0.4) = 0.4, and at standstill 0.
    state->throttle = mControls.throttle >= 0.0f
                          ? mControls.throttle
                          : std::min(-mControls.throttle, kBrakeThrottlePerSpeed * speed);
    state->steeringAngle = mControls.aileron * mFlight.aileronMax;
    return true;
}

void cVQMAirplane::TranslateDrop(tAutomataStatePlayerDrive& state)
{
    RegEffects().Update();
    // When the effect fails to start, fireReady stays set, so the next tick with the key held
    // tries again and no shot is counted.
    if (!state.fireReady || !StartNamedEffects("jetbomb", cIVQMVisualEffect::kTransitionSoft, false))
        return;
    state.firingTimer = 0.0f;
    state.fireReady = false;
    ++state.shotsFired;
}

void cVQMAirplane::TranslateThrottle(const tAutomataStatePlayerDrive& state, float t, float k1)
{
    // Up wins when both keys are held. With neither, the throttle keeps its setting in the air and
    // decays on the ground.
    if (IsHeld(state, kCommandThrottleUp))
        mControls.throttle += mRates.accelRate * t;
    else if (IsHeld(state, kCommandThrottleDown))
        mControls.throttle -= mRates.accelRate * t;
    else if (IsOnGround())
        mControls.throttle *= k1;
}

void cVQMAirplane::TranslateBank(const tAutomataStatePlayerDrive& state, float t, float k2)
{
    if (IsHeld(state, kCommandBankLeft) || IsHeld(state, kCommandBankRight))
    {
        const float direction = IsHeld(state, kCommandBankLeft) ? -1.0f : 1.0f;
        mControls.aileron = Steer(mControls.aileron, mRates.bankRate, t, direction);
        mControls.rudder = Steer(mControls.rudder, mRates.rudderRate, t, direction);
    }
    else
    {
        // Scaling alone would only creep towards zero, so the rest is snapped: 0.0105 times 0.9 is
        // 0.00945, below 0.01, and becomes 0.
        mControls.aileron = SnapSmall(mControls.aileron * k2);
        mControls.rudder = SnapSmall(mControls.rudder * k2);
    }
    if (IsOnGround())
        mControls.aileron = 0.0f;
}

void cVQMAirplane::TranslatePitch(const tAutomataStatePlayerDrive& state, float t, float k1, float k2)
{
    Controls& c = mControls;
    if (IsHeld(state, kCommandClimb))
    {
        c.elevator += mRates.climbRate * t;
        c.flaps += mRates.flapRateClimb * t;
        c.trim *= k2;
        return;
    }
    if (IsHeld(state, kCommandDive))
    {
        if (IsHeld(state, kCommandThrottleDown))
        {
            // The landing glide: a gentle nose, flaps out, engine back.
            c.elevator = c.elevator < mRates.landingElevator
                             ? std::min(c.elevator + mRates.diveRate * t, mRates.landingElevator)
                             : mRates.landingElevator;
            c.flaps += mRates.flapRateDive * t;
            // Unless throttle up is held too, TranslateThrottle has already taken one step off in
            // this tick, so the engine comes back twice as fast until it reaches landingThrottle.
            if (c.throttle > mRates.landingThrottle)
                c.throttle -= mRates.accelRate * t;
        }
        else
            c.elevator -= mRates.diveRate * t;
        c.trim *= k2;
        return;
    }
    c.flaps = SnapSmall(c.flaps * std::max(0.0f, 1.0f - kFlapsRetractPerSecond * t));
    c.elevator *= k1;
    // The trim moves only once the elevator has decayed to almost nothing. At a vertical speed
    // between -1 and 1 it stays as it is.
    if (std::fabs(c.elevator) < kSnapToZero)
    {
        c.elevator = 0.0f;
        // The trim holds the height the player leaves the stick at.
        if (mVelocity.y < -kTrimClimbSpeed)
            c.trim += mRates.trimRate * t;
        else if (mVelocity.y > kTrimClimbSpeed)
            c.trim -= mRates.trimRate * t;
    }
}

void cVQMAirplane::ClampControls()
{
    Controls& c = mControls;
    c.elevator = SafeClamp(c.elevator, -1.0f, 1.0f);
    c.aileron = SafeClamp(c.aileron, -1.0f, 1.0f);
    c.rudder = SafeClamp(c.rudder, -1.0f, 1.0f);
    // Braking down to -1 is possible only on the ground. After lift-off a throttle below
    // minThrottle is raised to it at once.
    c.throttle = SafeClamp(c.throttle, IsOnGround() ? -1.0f : mRates.minThrottle, 1.0f);
    c.flaps = SafeClamp(c.flaps, 0.0f, 1.0f);
    c.trim = SafeClamp(c.trim, -mRates.maxTrim, mRates.maxTrim);
}

bool cVQMAirplane::HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed)
{
    const bool handled = cVQMAircraft::HandlePlayerDriveCommand(command, pressed);
    if (!pressed)
        return handled;
    if (command == kCommandNextColor && IsSkywriter())
    {
        NextSkywritingColor();
        return true;
    }
    if (command == kCommandDrop)
    {
        PressDrop();
        return true;
    }
    return handled;
}

void cVQMAirplane::NextSkywritingColor()
{
    if (mpDropEffect)
        mpDropEffect->Stop(cIVQMVisualEffect::kTransitionSoft);
    mpDropEffect = nullptr;
    miSkywritingColor = (miSkywritingColor + 1) % kSkywritingColorCount;
    mpDropEffect = CreateEffect(kSkywritingEffectName[miSkywritingColor]);
    if (mpDropEffect && mbDropping)
        mpDropEffect->Start(cIVQMVisualEffect::kTransitionSoft);
}

void cVQMAirplane::PressDrop()
{
    // A skywriter's key switches the trail on and off. A water bomber spends one load per drop,
    // and a press while one is running is ignored, so it costs no second load.
    if (IsSkywriter())
        mbDropping = !mbDropping;
    else if (IsWaterBomber() && !mbDropping && miLoads > 0)
    {
        --miLoads;
        mbDropping = true;
        mfDropTimer = kDropSeconds;
    }
}
