/*
 * Turns the player's held and tapped commands into the boat's speed, steering, effects and gauges,
 * then moves the boat. TranslatePlayerDriveCommands runs the steps in a fixed order: the throttle
 * sets mSpeed, which the water ski and rope steps read, and the steering sets the value that the
 * gauges show. DoPlayerDriveTick slows a boat whose throttles are both released, then moves it and
 * checks for collisions. The hold times in the drive state are input and output at once, as
 * throttle and steering rewrite them to match what the boat is really doing.
 */
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Watercraft/VQMWatercraftGeometry.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kBoatViewRollPerTurn = -0.125f;
constexpr float kBoatTwoPi = 2.0f * std::numbers::pi_v<float>;

// -1 below 0, +1 otherwise (also for 0).
float BoatSign(float value)
{
    // Because 0 counts as positive, a boat at rest is on the forward side in the comparisons made
    // by TranslateThrottle.
    return value < 0.0f ? -1.0f : 1.0f;
}

// value moved to target when within step of it, else by step towards
// direction.
float SpeedStepTowards(float value, float target, float step, float direction)
{
    return std::fabs(target - value) < step ? target : value + direction * step;
}
} // namespace

bool cVQMWatercraft::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt)
{
    // Without drive parameters nothing is translated, and the state and the boat stay unchanged.
    if (!FindPlayerDriveParams())
        return false;
    TranslateThrottle(*state, dt);
    TranslateSpecialAction(*state);
    TranslateWaterSki(*state);
    TranslateSteering(*state, dt);
    TranslateRope(*state);
    UpdateDriveGauges(*state);
    mSpeedTween.SetDesired(std::fabs(mSpeed), 0.0f);
    return cVQMAutomaton::TranslatePlayerDriveCommands(state, dt);
}

void cVQMWatercraft::TranslateThrottle(tAutomataStatePlayerDrive& state, float dt)
{
    float* hold = state.holdTime;
    float throttle = 0.0f;
    // Forward wins when both throttles are held long enough. A reverse hold becomes a negative
    // throttle, so the sign carries the direction from here on.
    if (hold[kCommandForward] >= mForwardInertialTime)
    {
        mThrottleMode = kThrottleForward;
        throttle = hold[kCommandForward];
    }
    else if (hold[kCommandReverse] >= mReverseInertialTime)
    {
        mThrottleMode = kThrottleReverse;
        throttle = -hold[kCommandReverse];
    }
    else
        mThrottleMode = kThrottleNone;
    state.throttle = throttle;
    if (throttle == 0.0f)
        return;

    const float full = mMaxSpeedChangePerMillisecond * dt;
    // Here mDecelPerSecond works as a factor on the full step: a full step of 0.5 and a factor of
    // 3 give a brake step of 1.5.
    const float brake = mDecelPerSecond * full;
    const float target = std::clamp(AccelerationFunction(throttle), mMinSpeed, mMaxSpeed);
    if (mSpeed != 0.0f && BoatSign(target) != BoatSign(mSpeed))
    {
        // Against the way the boat goes: brake first, and start the other
        // throttle from its inertial point once stopped.
        if (mSpeed > 0.0f)
        {
            mSpeed = SpeedStepTowards(mSpeed, target, brake, -1.0f);
            hold[kCommandReverse] = mReverseInertialTime;
        }
        else
        {
            // The signs differ here, so the two sizes add up to the distance between speed and
            // target. From -2 to 3 that is 5: a brake step of 6 lands on 3, while a step of 1
            // gives -1.
            mSpeed = std::fabs(target) + std::fabs(mSpeed) < brake ? target : mSpeed + brake;
            hold[kCommandForward] = mForwardInertialTime;
        }
    }
    else if (BoatSign(throttle) != BoatSign(mSpeed))
        mSpeed = SpeedStepTowards(mSpeed, target, throttle < 0.0f ? brake : full, BoatSign(throttle));
    else if (std::fabs(target) > std::fabs(mSpeed))
        mSpeed = SpeedStepTowards(mSpeed, target, full, BoatSign(throttle));
    else
        // The curve is ahead of the boat: the throttle time follows the
        // speed the boat has.
        hold[mSpeed > 0.0f ? kCommandForward : kCommandReverse] = AccelerationFunctionInverse(mSpeed);
}

void cVQMWatercraft::TranslateSpecialAction(tAutomataStatePlayerDrive& state)
{
    // A negative hold time means that the command is not pressed.
    if (state.holdTime[kCommandSpecialAction] < 0.0f)
        return;
    RegEffects().Update();
    // The effect is started only while the action is available, and a failed start returns before
    // the count goes up, so it uses up none of the repeats set in EnterPlayerDriveState.
    if (!state.available[kCommandSpecialAction] ||
        !StartNamedEffects(cJXString("whalefire"), cIVQMVisualEffect::kTransitionSoft, false))
        return;
    state.repeatTimer[kCommandSpecialAction] = 0.0f;
    state.available[kCommandSpecialAction] = false;
    ++state.repeatCount[kCommandSpecialAction];
}

void cVQMWatercraft::TranslateWaterSki(tAutomataStatePlayerDrive& state)
{
    if (!IsOccupantGroup(kGroupWaterSki) || !mWaterSkiEffect)
        return;
    cIVQMVisualEffect& ski = *mWaterSkiEffect;
    // Each tap toggles the skier, but a start needs forward speed. The transform is set before
    // Start so that the effect begins at the boat.
    if (state.tapped[kCommandSpecialAction])
    {
        if (ski.IsStarted())
            ski.Stop(cIVQMVisualEffect::kTransitionHard);
        else if (mSpeed > 0.0f)
        {
            ski.SetSourceTransform(BoatTransform());
            ski.Start(cIVQMVisualEffect::kTransitionSoft);
        }
    }
    if (!ski.IsStarted())
        return;
    if (mSpeed <= 0.0f)
        ski.Stop(cIVQMVisualEffect::kTransitionHard);
    else
        ski.SetSourceTransform(BoatTransform());
}

// Steering grows with the time a turn command is held and returns to centre when it is released.
// The negative side is handled first, so it wins if both commands are held while the steering is
// centred or negative.
void cVQMWatercraft::TranslateSteering(tAutomataStatePlayerDrive& state, float dt)
{
    const float seconds = dt / 1000.0f;
    const float restore = mRestoreTurnsPerSecond * seconds;
    const float quickRestore = mSwitchTurnDirectionsModifier * restore;
    float& positiveHold = state.holdTime[kCommandTurnPositive];
    float& negativeHold = state.holdTime[kCommandTurnNegative];
    float turn = state.steering;

    // A press while the steering is still deflected goes on from there.
    if (negativeHold >= 0.0f && turn <= 0.0f)
    {
        if (turn < -negativeHold * mTurnsPerSecond)
            negativeHold = -turn / mTurnsPerSecond - dt;
        turn = -mTurnsPerSecond * negativeHold;
    }
    else if (turn < 0.0f)
    {
        float step = restore;
        // The opposite command speeds up the return, and its hold time is kept at zero until the
        // steering reaches centre. From -0.3, with restore 0.1 and a modifier of 2, the turn goes
        // to -0.1 and then stops at 0.
        if (positiveHold > 0.0f)
        {
            step = std::max(step, quickRestore);
            positiveHold = 0.0f;
        }
        turn = std::min(0.0f, turn + step);
    }

    if (positiveHold >= 0.0f && turn >= 0.0f)
    {
        // The hold time is raised to match the present deflection, so the wheel does not jump
        // back. With turn 0.5, mTurnsPerSecond 0.01, no hold yet and a dt of 10, the hold becomes
        // 60 and the turn 0.6.
        if (turn > positiveHold * mTurnsPerSecond)
            positiveHold = turn / mTurnsPerSecond + dt;
        turn = mTurnsPerSecond * positiveHold;
    }
    else if (turn > 0.0f)
    {
        float step = restore;
        if (negativeHold > 0.0f)
        {
            step = std::max(step, quickRestore);
            negativeHold = 0.0f;
        }
        turn = std::max(0.0f, turn - step);
    }

    turn = std::clamp(turn, mMinTurn, mMaxTurn);
    state.steering = turn;
    mTurn = turn;
}

void cVQMWatercraft::TranslateRope(tAutomataStatePlayerDrive& state)
{
    // The rope goes out only from a tug standing still.
    if (GetAutomataGroupID() == kGroupTug && mSpeed == 0.0f && state.tapped[kCommandRope])
    {
        if (mTowedBoat)
            EndTowing();
        else
        {
            mbRopeThrown = true;
            if (mRopeThrowEffect && !mRopeThrowEffect->IsStarted())
            {
                mRopeThrowEffect->SetSourceTransform(BoatTransform());
                mRopeThrowEffect->Start(cIVQMVisualEffect::kTransitionSoft);
            }
        }
    }
    if (mRopeThrowEffect && mRopeThrowEffect->IsStarted())
        mRopeThrowEffect->SetSourceTransform(BoatTransform());
}

void cVQMWatercraft::UpdateDriveGauges(tAutomataStatePlayerDrive& state)
{
    state.viewRoll = kBoatViewRollPerTurn * state.steering;
    state.headingGaugeMin = 0.0f;
    state.headingGaugeMax = kBoatTwoPi;
    const cQ3DVector3 forward = mOrientation;
    // The bearing is 0 towards -z and grows towards +x: facing +x gives a quarter turn, facing -x
    // three quarters. The clamp keeps rounding from pushing the value outside the domain of acos.
    const float bearing = std::acos(std::clamp(-forward.z, -1.0f, 1.0f));
    state.headingGauge = forward.x >= 0.0f ? bearing : kBoatTwoPi - bearing;
}

bool cVQMWatercraft::DoPlayerDriveTick(float dt)
{
    cVQMAutomaton::DoPlayerDriveTick(dt);
    if (mTowedBoat)
    {
        // Driving past the towed boat ends the tow.
        const cQ3DVector3 towards = nBoatGeometry::Normalized(mTowedBoat->mPosition - mPosition);
        // A positive dot product puts the towed boat in the half ahead of this one.
        if (nBoatGeometry::Dot(mOrientation, towards) > 0.0f)
            EndTowing();
    }
    if (auto* state =
            tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), tAutomataState::kTypePlayerDrive))
        DecaySpeed(*state, dt);
    // This check can itself push a removal state when the boat has left the city. The clamp limits
    // how far one long frame moves the boat.
    if (Engine_MovementPossible())
    {
        Movement_PositionNew(std::clamp(dt, 0.0f, mMaxMillisecondDelta));
        Engine_DetectCollision();
    }
    return true;
}

void cVQMWatercraft::DecaySpeed(tAutomataStatePlayerDrive& state, float dt)
{
    const float released = tAutomataStatePlayerDrive::kDriveCommand_INACTIVE;
    if (state.holdTime[kCommandForward] != released || state.holdTime[kCommandReverse] != released ||
        mSpeed == 0.0f)
        return;
    // Slowing stops at zero and never reverses the boat: a rate of 2 over 500 ms takes off 1, so a
    // speed of 0.6 becomes 0.
    const float decay = mDecaySpeedPerSecond * dt / 1000.0f;
    mSpeed = mSpeed > 0.0f ? std::max(0.0f, mSpeed - decay) : std::min(0.0f, mSpeed + decay);
}
