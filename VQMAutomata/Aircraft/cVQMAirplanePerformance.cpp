/*
 * MeasureSlope and CalculateTurnRate repeat MeasurementStep from the same starting speed until the
 * result hardly changes. The runs use the airplane's own mVelocity, mfPitch, mfRoll and mfHeading,
 * and end with mVelocity at zero, so calling one in mid-flight would stop the airplane.
 */
#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include <algorithm>
#include <cmath>

// The autopilot plans with the airplane's own climb, descent and turn
// figures: each is a short flight with fixed controls from the take-off
// speed, until the figure settles.

namespace
{
// A figure that never settles ends after 100 steps of 0.1, or 10 simulated seconds.
constexpr int kMeasurementSteps = 100;
constexpr float kMeasurementSeconds = 0.1f;
constexpr float kSettledClimb = 0.05f;
constexpr float kSettledTurnRate = 0.001f;
} // namespace

void cVQMAirplane::MeasurementStep(const Controls& controls, cQ3DVector3& facing, cQ3DTransform& scratch)
{
    const cQ3DVector3 force = CalculateForces(mVelocity, facing, controls);
    mVelocity = mVelocity + force * (kMeasurementSeconds / mFlight.mass);
    const float speed = mVelocity.GetLength();
    // The same speed limit as in UpdatePhysics keeps the figures within what real flight can
    // reach.
    if (speed > mFlight.maxSpeed)
        mVelocity *= mFlight.maxSpeed / speed;
    UpdateOrientation(mVelocity, facing, controls, scratch, kMeasurementSeconds);
}

cQ3DVector3 cVQMAirplane::StartMeasurement()
{
    const float e = mFlight.elevatorMax;
    // A unit vector: the nose starts raised by the largest elevator angle.
    const cQ3DVector3 facing{0.0f, std::sin(e), std::cos(e)};
    mVelocity = facing * mFlight.takeOffSpeed;
    return facing;
}

float cVQMAirplane::MeasureSlope(const Controls& controls)
{
    cQ3DVector3 facing = StartMeasurement();
    cQ3DTransform scratch;
    for (int step = 0; step < kMeasurementSteps; ++step)
    {
        const float climb = mVelocity.y;
        MeasurementStep(controls, facing, scratch);
        if (std::fabs(mVelocity.y - climb) < kSettledClimb)
            break;
    }
    // Height change per unit travelled along z: 5 up over 25 ahead gives 0.2. Descents come out
    // positive too.
    const float slope = std::fabs(mVelocity.y / mVelocity.z);
    mVelocity = {};
    return slope;
}

float cVQMAirplane::CalculateClimbSlope()
{
    Controls climb;
    climb.elevator = 1.0f;
    climb.throttle = 1.0f;
    climb.flaps = 1.0f;
    return MeasureSlope(climb);
}

float cVQMAirplane::CalculateDescentSlope()
{
    Controls descent;
    descent.elevator = -1.0f;
    descent.throttle = mRates.landingThrottle;
    descent.flaps = 1.0f;
    return MeasureSlope(descent);
}

float cVQMAirplane::CalculateTurnRate()
{
    Controls turn;
    turn.elevator = mRates.landingElevator;
    turn.aileron = 1.0f;
    turn.rudder = 1.0f;
    turn.throttle = mRates.landingThrottle;
    turn.flaps = 1.0f;
    cQ3DVector3 facing = StartMeasurement();
    cQ3DTransform scratch;
    float rate = 0.0f;
    for (int step = 0; step < kMeasurementSteps; ++step)
    {
        const cQ3DVector3 before = facing;
        MeasurementStep(turn, facing, scratch);
        const float previous = rate;
        // The angle the nose swept in one step, per second: 0.05 radians in 0.1 seconds is 0.5.
        rate = std::acos(std::clamp(before.dot(facing), -1.0f, 1.0f)) / kMeasurementSeconds;
        if (std::fabs(rate - previous) < kSettledTurnRate)
            break;
    }
    mVelocity = {};
    return rate;
}
