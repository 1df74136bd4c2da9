/*
 * Runs the acting state for one frame. DoStateTick first counts down the timeout, then offers the
 * tick to the state's controller, and only if that declines calls the tick method for the type.
 * The tick methods move the automaton through MoveTo and may change the stack by way of PopState
 * or UpdateAttraction, so a state pointer taken earlier must not be used after those calls.
 * DoMessage ends chases from outside the tick, when the target reports that it is going.
 */
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataStateAttachAnim.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMAutomata/States/tAutomataStatePlopJump.h"
#include "VQMAutomata/States/tAutomataStateRandomWalk.h"
#include "VQMAutomata/States/tBehaviorTemplate.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// The per-frame dispatch to the top state and the states the base class
// ticks itself.

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kIdleAnimSpeed = 0.01f;
constexpr float kPausesOffTolerance = 0.0001f;
constexpr float kRandomWalkEpsilon = 0.00001f;
// Heading changes take this many milliseconds to follow the state's.
constexpr float kRandomWalkSteerMs = 500.0f;
// 200 km/h lost per second.
constexpr float kPlopJumpGravity = 5.5555563e-5f;
// Below this distance the automaton counts as arrived, which also keeps the step from being
// divided by a length of zero.
constexpr float kMagnetArrival = 0.0001f;
// Looping play modes never end the attached animation.
constexpr uint32 kPlayModeLoop = 2;
constexpr uint32 kPlayModeLoopBack = 3;

float UniformIn(cJXRandomSuper& random, float low, float high)
{
    return static_cast<float>(random.RandomDoubleRangeUniform(low, high));
}
} // namespace

bool cVQMAutomaton::DoStateTick(float dt)
{
    tAutomataState* top = GetState();
    if (!top)
        return false;
    // Zero or less means no limit; PopState passes -1 for the remove state. Only the top counts
    // down, so a covered state's time stands still.
    if (top->timeout > 0.0f)
    {
        top->timeout -= dt;
        // A limit used up exactly ends the state too; kept at 0 it would no
        // longer count down and the state would last for good.
        if (top->timeout <= 0.0f)
        {
            // The uncovered state is ticked in this same frame, but its own timeout is first
            // reduced in the next one.
            PopState();
            top = GetState();
            if (!top)
                return true;
        }
    }
    // A controller that returns true replaces the built-in tick for this frame.
    if (top->controller && top->controller->HandleStateTick(this, top->type, dt))
        return true;
    switch (top->type)
    {
    case tAutomataState::kTypeRemove:
        if (!GetMarkedForRemove())
            Remove(false);
        return true;
    case tAutomataState::kTypeIdle:
        return DoIdleTick(dt);
    case tAutomataState::kTypeScripted:
        return DoScriptedTick(dt);
    case tAutomataState::kTypeRandomWalk:
        return DoRandomWalkTick(dt);
    case tAutomataState::kTypePlopJump:
        return DoPlopJumpTick(dt);
    case tAutomataState::kTypePlayerDrive:
        return DoPlayerDriveTick(dt);
    case tAutomataState::kTypeMagnet:
        return DoMagnetTick(dt);
    case tAutomataState::kTypeAttachAnim:
        return DoAttachAnimTick(dt);
    case tAutomataState::kTypeCollide:
        return DoCollideTick(dt);
    default:
        return false;
    }
}

bool cVQMAutomaton::DoIdleTick(float)
{
    if (GetMarkedForRemove())
        return false;
    UpdateAttraction();
    return true;
}

bool cVQMAutomaton::DoScriptedTick(float)
{
    return !GetMarkedForRemove();
}

bool cVQMAutomaton::DoBumpedTick(float)
{
    return !GetMarkedForRemove();
}

// The sign of idleTimer tells the phase: below zero it is the seconds of pause left, counting up;
// above zero the seconds of walking left, counting down. True means the automaton stands still in
// this tick, including the one in which the pause ends.
bool cVQMAutomaton::UpdateRandomWalkPause(tAutomataStateRandomWalk* state, const tBehaviorTemplate& behavior,
                                          float seconds)
{
    if (state->idleTimer < 0.0f)
    {
        state->idleTimer += seconds;
        if (state->idleTimer >= 0.0f)
        {
            state->idleTimer = UniformIn(sRandom, behavior.idleDelay.min, behavior.idleDelay.max);
            SetSpeedFromBehaviorTemplate(&behavior);
            state->idleAnimPlaying = false;
            PlayAnim(state->anim);
        }
        else if (!state->idleAnimPlaying && GetCurrentSpeed() < kIdleAnimSpeed)
        {
            // Waits until braking has brought the speed down, and the flag keeps the animation
            // from starting over on each tick.
            state->idleAnimPlaying = true;
            PlayAnimByName(cJXString("idle"));
        }
        return true;
    }
    // An idleDelay.min of 0 differs from the epsilon by 0.00001 and turns pauses off; 2 seconds
    // leaves them on. The first short pause set on entry has passed by then, so the speed is
    // already chosen.
    const bool pausesOff = std::fabs(behavior.idleDelay.min - kRandomWalkEpsilon) < kPausesOffTolerance;
    if (pausesOff)
        return false;
    state->idleTimer -= seconds;
    if (state->idleTimer > 0.0f)
        return false;
    // Stored as a negative number to begin the pause: 3 seconds become -3.
    state->idleTimer = -UniformIn(sRandom, behavior.idleTime.min, behavior.idleTime.max);
    SetSpeed(0.0f, behavior.deceleration);
    return true;
}

void cVQMAutomaton::TurnRandomWalk(tAutomataStateRandomWalk* state, const tBehaviorTemplate& behavior,
                                   float seconds)
{
    state->turnTimer -= seconds;
    // A tick longer than the delay makes several turns. Adding the new delay rather than setting
    // it carries the overrun into the next wait.
    while (state->turnTimer <= 0.0f)
    {
        state->turnTimer += UniformIn(sRandom, behavior.walkDelay.min, behavior.walkDelay.max);
        // A zero delay would never end the loop.
        if (!(behavior.walkDelay.max > 0.0f))
            state->turnTimer = std::max(state->turnTimer, kRandomWalkEpsilon);
        // The epsilon leaves a range to draw from even with a spread of 0.
        const float spread = behavior.turn.spread + kRandomWalkEpsilon;
        const float r = UniformIn(sRandom, -spread, spread);
        float angle = std::atan2(state->heading.z, state->heading.x) + kTwoPi * r;
        // Base and spread are fractions of a full circle, and the sign of r picks the side. With
        // base 0.25 and spread 0.1, r = 0.05 turns by 18 + 90 = 108 degrees and r = -0.05 by -108.
        angle += r >= 0.0f ? kTwoPi * behavior.turn.base : -kTwoPi * behavior.turn.base;
        state->heading = {std::cos(angle), 0.0f, std::sin(angle)};
    }
}

// Pauses, turns and then takes one step. Template times are in seconds while dt is in
// milliseconds, hence the division.
bool cVQMAutomaton::DoRandomWalkTick(float dt)
{
    auto* state = tAutomataState::As<tAutomataStateRandomWalk>(GetState(), tAutomataState::kTypeRandomWalk);
    if (!state)
        return false;
    const tBehaviorTemplate& behavior = state->behavior ? *state->behavior : sDefaultBehaviorTemplate;
    const float seconds = dt / 1000.0f;
    if (UpdateRandomWalkPause(state, behavior, seconds))
        return true;
    TurnRandomWalk(state, behavior, seconds);
    const bool attracted = !CheckAutomataFlag(kFlagIgnoreAttractors);
    cQ3DVector3 steer = state->heading;
    if (attracted)
        steer = steer + mAttractionVector;
    // Blends in a share of the wanted heading rather than jumping to it: a tick of 50 ms adds a
    // tenth, so a turn of 90 degrees begins with a swing of nearly 6.
    cQ3DVector3 heading = mOrientation + steer * (dt / kRandomWalkSteerMs);
    heading.Normalize();
    cQ3DVector3 next = mPosition + heading * (GetCurrentSpeed() * GetSpeedModifier() * dt);
    // Off the roads only the height is adjusted, and not even that when terrain is ignored.
    // Otherwise the step is held to the road-like networks.
    if (CheckAutomataFlag(kFlagIgnoreRoads))
    {
        if (!CheckAutomataFlag(kFlagIgnoreTerrain) && WL::spTrafficNetworkMap)
            next.y = WL::spTrafficNetworkMap->GetRoadAltitude(next.x, next.z);
    }
    else if (WL::spTrafficNetworkMap)
        WL::spTrafficNetworkMap->ConstrainVectorToNetworkTile(mPosition, next, kRoadLikeNetworkMask);
    const float position[3] = {next.x, next.y, next.z};
    const float direction[3] = {heading.x, heading.y, heading.z};
    MoveTo(position, direction);
    // Comes last because it may pop this very state. The pull used above is therefore the one from
    // an earlier update.
    if (attracted)
        UpdateAttraction();
    return true;
}

bool cVQMAutomaton::DoPlopJumpTick(float dt)
{
    auto* state = tAutomataState::As<tAutomataStatePlopJump>(GetState(), tAutomataState::kTypePlopJump);
    if (GetMarkedForRemove() || !state)
        return false;
    float y = mPosition.y + state->verticalSpeed * dt;
    // Once down, the height is held at the ground and the speed no longer changes. Nothing here
    // ends the state; that takes its timeout or a pop from elsewhere.
    if (y < state->groundHeight)
        y = state->groundHeight;
    else
        state->verticalSpeed -= kPlopJumpGravity * dt;
    const float position[3] = {mPosition.x, y, mPosition.z};
    MoveTo(position, nullptr);
    return true;
}

bool cVQMAutomaton::DoMagnetTick(float)
{
    tAutomataState* state = GetState();
    if (GetMarkedForRemove() || !state)
        return false;
    if (cIVQMAutomataController* controller = state->controller)
    {
        float target[3] = {};
        controller->GetPosition(target);
        const cQ3DVector3 d = cQ3DVector3{target[0], target[1], target[2]} - mPosition;
        const float length = d.GetLength();
        if (length > kMagnetArrival)
        {
            // One step per tick, as the magnet pulls frame by frame.
            cQ3DVector3 next = mPosition + d * (GetCurrentSpeed() / length);
            if (!CheckAutomataFlag(kFlagIgnoreTerrain) && WL::spTrafficNetworkMap)
                next.y = WL::spTrafficNetworkMap->GetRoadAltitude(next.x, next.z);
            const float position[3] = {next.x, next.y, next.z};
            MoveTo(position, nullptr);
        }
    }
    // May pop the magnet state, so the state is not touched after it.
    UpdateAttraction();
    return true;
}

bool cVQMAutomaton::AttachAnim(const cHBPersistResourceKey& key, cQ3DAnimInfo::ePlayMode playMode,
                               bool handled, float timeoutMs)
{
    PushState(tAutomataState::kTypeAttachAnim, nullptr, timeoutMs, false, 0, 0, nullptr);
    // The push may be refused because an attach state without a controller is already on top; what
    // counts is the state found there now.
    auto* state = tAutomataState::As<tAutomataStateAttachAnim>(GetState(), tAutomataState::kTypeAttachAnim);
    if (!state)
        return false;
    state->handled = handled;
    state->playMode = static_cast<uint32>(playMode);
    // The size is compared as well as the result, so that back() below is sure to be the model
    // just added.
    const size_t before = mModels.size();
    if (!AddModelInstance(key) || mModels.size() == before)
        return false;
    state->model = mModels.back();
    state->model->SetPlayMode(static_cast<int>(playMode));
    // Starts out invisible; DoAttachAnimTick raises the opacity.
    state->opacity = 0.0f;
    state->model->SetOpacity(true, 0.0f);
    return true;
}

bool cVQMAutomaton::DoAttachAnimTick(float dt)
{
    auto* state = tAutomataState::As<tAutomataStateAttachAnim>(GetState(), tAutomataState::kTypeAttachAnim);
    if (GetMarkedForRemove() || !state)
        return false;
    cIQ3DModelInstanceAnimated* model = state->model;
    // There is no model when adding it failed or when HandleExitState removed it as the state was
    // covered. The tick then just gives the answer chosen in AttachAnim.
    if (!model)
        return state->handled;
    if (state->opacity < 1.0f)
    {
        // The attached model fades in over half the automata fade time.
        const float fadeMs = cVQMAutomataManager::sTuningParams.GetFadeDuration() * 500.0f;
        // A fade duration of 2 gives 1000 ms, so a tick of 50 ms adds 0.05 and the model is opaque
        // after about 20. A duration of 0 shows it at once and avoids the division.
        state->opacity = fadeMs > 0.0f ? std::min(1.0f, state->opacity + dt / fadeMs) : 1.0f;
        model->SetOpacity(true, state->opacity);
    }
    const bool loops = state->playMode == kPlayModeLoop || state->playMode == kPlayModeLoopBack;
    // Frames count from 0, so an animation of 30 frames ends at 29.
    if (!loops && model->GetFrame() >= model->GetFrameCount() - 1)
    {
        // Exit handling takes the model away and the pop frees the record, so nothing of either is
        // used afterwards.
        PopState();
        return true;
    }
    return state->handled;
}

// Gives the full way from the automaton to its target, not a unit vector. If the top state is no
// chase or has lost its target, the result is false and out is left untouched.
bool cVQMAutomaton::GetChaseVector(cQ3DVector3& out)
{
    auto* chase = tAutomataState::As<tAutomataStateChase>(GetState(), tAutomataState::kTypeChase);
    cIVQMAutomaton* target = chase ? static_cast<cIVQMAutomaton*>(chase->target) : nullptr;
    if (!target)
        return false;
    float targetPosition[3] = {};
    target->GetPosition(targetPosition);
    out = cQ3DVector3{targetPosition[0], targetPosition[1], targetPosition[2]} - mPosition;
    return true;
}

// The automaton as the callback target of the automaton it chases: the
// chase ends when the target goes.
bool cVQMAutomaton::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kMsgCallback)
        return false;
    auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const uint64 event = standard->GetData2();
    // Both removal events end the chase; any other is left unhandled.
    if (event != kEventRemoved && event != kEventRemovedAtOnce)
        return false;
    // Compared as a bare address, so it matches only if the sender is given as its cIVQMAutomaton
    // part, the same base the lambda casts to.
    const void* sender = standard->GetVoid1();
    const auto chasing = [sender](tAutomataState* state)
    {
        auto* chase = tAutomataState::As<tAutomataStateChase>(state, tAutomataState::kTypeChase);
        return chase && static_cast<cIVQMAutomaton*>(chase->target) == sender ? chase : nullptr;
    };
    // The going target drops its callbacks itself: taking this one off now,
    // in the middle of its list, would keep the message from the next.
    if (tAutomataStateChase* chase = chasing(GetState()))
    {
        // Cleared before the pop, so that EndChase finds no target and does not call
        // RemoveCallback.
        chase->target = nullptr;
        PopState();
        return true;
    }
    // A covered chase lets go of the target it can no longer follow.
    for (tAutomataState* state : mStateStack)
        if (tAutomataStateChase* chase = chasing(state))
            chase->target = nullptr;
    // A removal event counts as handled even if no state was chasing the sender.
    return true;
}
