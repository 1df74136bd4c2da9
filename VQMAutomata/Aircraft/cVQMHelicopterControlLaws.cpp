/*
 * Turns goals such as a height or an offset into small changes of the control record, which keeps
 * its values from tick to tick. The hover and lift laws touch only the collective, and the two XZ
 * laws only roll, pitch and pedal, so one of each can run in the same tick; the reset moves all
 * four. Two laws for the same command in one tick would step it twice. Flight data and control
 * record must both exist before a law is called.
 */
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"

#include <algorithm>
#include <cmath>

// The autopilot's hands: small laws that move the commands of the control
// record toward targets, each command by at most 100 a second, and then set
// the attitude from the stick.

namespace
{
constexpr float kCommandRatePerSecond = 100.0f;
constexpr float kIdleCollective = -100.0f;
// Above this the lift law looks for obstacles, metres, and descends at most
// this much below its target.
constexpr float kObstacleClearance = 20.0f;
constexpr float kMostDescent = 50.0f;
// Drifting faster than this mostly across the way to the goal, the
// helicopter first stops the drift.
constexpr float kDriftSpeed = 2.0f;
constexpr float kDriftAlignment = 0.4f;
constexpr float kSlowSpeed = 5.0f;
constexpr float kTurnPedal = 20.0f;
constexpr float kTurnRoll = 10.0f;
constexpr float kPredictionSeconds = 0.5f;
} // namespace

void cVQMHelicopter::MoveCommandToward(float& command, float target, float dt)
{
    // With dt at 0.05 s the step is 5: a command at 0 bound for 20 goes to 5, one at 18 lands
    // exactly on 20.
    const float step = kCommandRatePerSecond * dt;
    command += std::max(-step, std::min(step, target - command));
}

void cVQMHelicopter::SteerToward(float roll, float pitch, float pedal, float dt)
{
    HELI_CONTROL& c = *mpControl;
    MoveCommandToward(c.rollCommand, roll, dt);
    MoveCommandToward(c.pitchCommand, pitch, dt);
    MoveCommandToward(c.pedal, pedal, dt);
    c.pedal = std::clamp(c.pedal, -kCommandRange, kCommandRange);
    ApplyStickToAttitude();
}

cQ3DVector3 cVQMHelicopter::HorizontalVelocityMetres() const
{
    const cQ3DVector3& v = mpFlight->motion.velocity;
    return {kFlightUnit * v.x, 0.0f, kFlightUnit * v.z};
}

void cVQMHelicopter::AI_ControlReset(float dt)
{
    HELI_CONTROL& c = *mpControl;
    MoveCommandToward(c.collective, kIdleCollective, dt);
    SteerToward(0.0f, 0.0f, 0.0f, dt);
}

void cVQMHelicopter::AI_ControlHover(float altitude, float dt)
{
    HELI_CONTROL& c = *mpControl;
    const float w = kFlightUnit * mpFlight->motion.velocity.y;
    // A tenth of the height error expected in half a second is the wanted climb speed, and half
    // its difference from the real one changes the collective. Hanging 20 m too low gives +1, but
    // climbing at 2 m/s there gives -0.05, which damps overshoot. The change is per call; dt only
    // caps it.
    const float delta = ((altitude - (Height() + 0.5f * w)) / 10.0f - w) * 0.5f;
    const float step = kCommandRatePerSecond * dt;
    c.collective =
        std::clamp(c.collective + std::max(-step, std::min(step, delta)), kLowestCollective, kCommandRange);
}

void cVQMHelicopter::AI_ControlMaintainPositionXZ(float dt)
{
    const cQ3DTransform& body = mpFlight->body.physics;
    const cQ3DVector3 h = HorizontalVelocityMetres();
    const float scale = body.scale != 0.0f ? body.scale : 1.0f;
    // No point is remembered: the law only brakes drift, asking 10 of stick for each metre a
    // second, so 3 m/s along the nose asks for a pitch of 30.
    SteerToward(10.0f * body.rotation.GetColumn(0).dot(h) / scale,
                10.0f * body.rotation.GetColumn(2).dot(h) / scale, 0.0f, dt);
}

void cVQMHelicopter::AI_ControlMoveXZ(const cQ3DVector3& offset, float time, float dt)
{
    const float distance = offset.GetLength();
    if (distance == 0.0f)
    {
        SteerToward(0.0f, 0.0f, 0.0f, dt);
        return;
    }
    const HELI_DATA& d = *mpFlight;
    const cQ3DTransform& body = d.body.physics;
    const float scale = body.scale != 0.0f ? body.scale : 1.0f;
    const cQ3DVector3 right = body.rotation.GetColumn(0);
    const cQ3DVector3 nose = body.rotation.GetColumn(2);

    // Where the nose will point in half a second at the present turn rate.
    const float turn = d.yawRate * kPredictionSeconds * kRadiansPerTenth;
    const cQ3DVector3& f = mOrientation;
    // Steering by the predicted nose eases the turn before the real one arrives. A yaw rate of 200
    // tenths a second looks 10 degrees ahead.
    const cQ3DVector3 predicted = Unit(
        {f.x * std::cos(turn) + f.z * std::sin(turn), 0.0f, -f.x * std::sin(turn) + f.z * std::cos(turn)});
    const cQ3DVector3 toward = Unit({offset.x, 0.0f, offset.z});
    const cQ3DVector3 h = HorizontalVelocityMetres();
    const float speed = h.GetLength();
    const cQ3DVector3 heading = speed > 0.0f ? h * (1.0f / speed) : cQ3DVector3{};

    // A cosine under 0.4 means more than about 66 degrees off the line to the goal, either way;
    // flight straight away from it is left to the laws below.
    if (speed > kDriftSpeed && std::fabs(toward.dot(heading)) < kDriftAlignment)
    {
        const float across = right.dot(h) / scale;
        SteerToward(10.0f * across, 10.0f * nose.dot(h) / scale, -across, dt);
        return;
    }

    const float ahead = toward.dot(predicted);
    const float sine = toward.cross(predicted).GetLength();
    const float side = toward.x * predicted.z - toward.z * predicted.x;
    float pedal = side > 0.0f ? kTurnPedal : -kTurnPedal;
    float roll = side > 0.0f ? -kTurnRoll : kTurnRoll;
    const float along = predicted.dot(heading) * speed;
    bool forwardLaw = ahead > 0.0f || speed < kSlowSpeed;
    // Ahead, the turn fades with the angle: 30 degrees off halves it to pedal 10 and roll 5.
    // Behind, it stays full, as the sine would vanish for a goal directly astern.
    if (ahead > 0.0f)
    {
        pedal *= sine;
        roll *= sine;
    }
    float push = 0.0f;
    if (forwardLaw)
    {
        // Negative pitch drives forward, so subtracting the pitch command keeps the push already
        // applied and adds to it. With 200 m to go in 10 s, 10 m/s made good and pitch at -5, the
        // result is 2 + 5 = 7.
        const float wanted = 0.2f * (distance / time - along) - mpControl->pitchCommand;
        // The upper bound is applied last and wins: it shrinks to zero as the goal comes abeam.
        push = std::min(std::max(wanted, -10.0f * along), 50.0f * (1.0f - sine));
        push = std::clamp(push, -kCommandRange, kCommandRange);
    }
    else if (along > kSlowSpeed)
        push = std::clamp(-10.0f * along, -kCommandRange, kCommandRange);
    SteerToward(roll, -push, pedal, dt);
}

float cVQMHelicopter::ObstacleHeight(const cQ3DVector3& point) const
{
    float buildings = 0.0f;
    const float ground = GetAltitude(point);
    return GetBuildingsHeight(point, buildings) ? std::max(ground, buildings) : ground;
}

void cVQMHelicopter::AI_ControlLiftOverBuildings(float dt)
{
    const cQ3DVector3 ahead = mPosition + mpFlight->motion.velocity * kFlightUnit;
    const float ceiling =
        std::max({mHome.y, ObstacleHeight(mPosition), ObstacleHeight(ahead)}) + kObstacleClearance;
    const float y = Height();
    // Above the ceiling the target is mirrored below it to hasten the descent: with a ceiling of
    // 120 m, a height of 150 m aims for 90 m and 200 m for 70 m.
    AI_ControlHover(y > ceiling ? ceiling - std::min(y - ceiling, kMostDescent) : ceiling, dt);
}
