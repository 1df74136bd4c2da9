/*
 * Owns the state records on mStateStack, of which the last is the acting one. A behaviour template
 * is turned by PushBehavior into arguments for PushState, which runs HandleExitState on the
 * covered top and HandleEnterState on the new record; PopState runs the same pair in the other
 * direction. All states share mAutomataFlags, so entering saves the flags in the record and
 * leaving brings them back but for a few kept bits. A pop may itself push a remove state, so
 * callers must fetch the top again after each one.
 */
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/States/tAutomataStateAttachAnim.h"
#include "VQMAutomata/States/tAutomataStateBumped.h"
#include "VQMAutomata/States/tAutomataStateChase.h"
#include "VQMAutomata/States/tAutomataStateCollide.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/States/tAutomataStatePlopJump.h"
#include "VQMAutomata/States/tAutomataStatePlummet.h"
#include "VQMAutomata/States/tAutomataStatePullOver.h"
#include "VQMAutomata/States/tAutomataStateRandomWalk.h"
#include "VQMAutomata/States/tAutomataStateRiotLeader.h"
#include "VQMAutomata/States/tBehaviorTemplate.h"

#include <algorithm>
#include <iterator>
#include <utility>

// The behaviour-state stack: pushing covers the top state, popping uncovers
// the one below; each change runs the exit and enter handling.

namespace
{
// Bits a state does not restore on exit: marked for removal, ignoring
// attractors, dropped after load, attracted and initialised.
constexpr uint32 kFlagsKeptOnStateExit = 0x600C001;
} // namespace

// DoRandomWalkTick reads this one when its state was pushed without a template, which spares it
// null tests on each range.
const tBehaviorTemplate cVQMAutomaton::sDefaultBehaviorTemplate{};

// The type decides the record's class, and the code that enters and ticks a state casts by type,
// so a type with fields of its own needs a case here. The caller owns the record and still has to
// fill in its type. DiscardState deletes it through the base class.
tAutomataState* cVQMAutomaton::CreateAutomataState(uint32 type)
{
    switch (type)
    {
    case tAutomataState::kTypeRiotLeader:
        return new tAutomataStateRiotLeader;
    case tAutomataState::kTypeRandomWalk:
        return new tAutomataStateRandomWalk;
    case tAutomataState::kTypePlummet:
        return new tAutomataStatePlummet;
    case tAutomataState::kTypePlopJump:
        return new tAutomataStatePlopJump;
    case tAutomataState::kTypePlayerDrive:
        return new tAutomataStatePlayerDrive;
    case tAutomataState::kTypeBumped:
        return new tAutomataStateBumped;
    case tAutomataState::kTypeAttachAnim:
        return new tAutomataStateAttachAnim;
    case tAutomataState::kTypeCollide:
        return new tAutomataStateCollide;
    case tAutomataState::kTypePullOver:
        return new tAutomataStatePullOver;
    case tAutomataState::kTypeChase:
        return new tAutomataStateChase;
    default:
        return new tAutomataState;
    }
}

// The clearing call goes to SetState, which empties the stack and calls back here; the test for an
// empty stack ends that circle with false. Otherwise the result is true once the state is on the
// stack, whatever its controller answers on entry.
bool cVQMAutomaton::PushState(uint32 type, cIVQMAutomataController* controller, float timeoutMs, bool final,
                              uint32 anim, uint32 sfx, const tBehaviorTemplate* behavior)
{
    // Type 0 without a controller clears the stack.
    if (type == tAutomataState::kTypeNone && !controller)
        return !mStateStack.empty() && SetState(type, controller, timeoutMs, final, anim, sfx, behavior);
    // Only the top is compared: the same type and controller may lie deeper in the stack a second
    // time. A refused push leaves the running state's timeout and template as they were.
    tAutomataState* top = GetState();
    if (top && top->type == type && top->controller == controller)
        return false;
    // The covered state is left but keeps its record. When it is uncovered it is entered afresh,
    // while its timeout goes on from what was left.
    if (top)
        HandleExitState(top);
    tAutomataState* state = CreateAutomataState(type);
    mStateStack.push_back(state);
    state->type = type;
    state->controller = controller;
    state->timeout = timeoutMs;
    state->final = final;
    state->sfx = sfx;
    state->anim = anim;
    state->behavior = behavior;
    // Counted from the bottom, which is 0. HandleRemoveController numbers the records anew when it
    // takes some out of the middle.
    state->index = static_cast<uint32>(mStateStack.size() - 1);
    // Comes last because entering reads the fields filled in above and may look at the stack
    // through GetState.
    HandleEnterState(state);
    return true;
}

// Exit handling needs the record and so runs before it is freed. For a final state the remove
// state is put on top and the final one stays beneath it.
bool cVQMAutomaton::PopState()
{
    tAutomataState* top = GetState();
    if (!top)
        return false;
    HandleExitState(top);
    // A final state turns into the remove state instead of ending.
    if (top->final && top->type != tAutomataState::kTypeRemove)
        return PushState(tAutomataState::kTypeRemove, nullptr, -1.0f, false, 0, 0, nullptr);
    mStateStack.pop_back();
    DiscardState(top);
    // An automaton marked for removal does not start the animation and sound of the uncovered
    // state. If nothing lies below, GetState gives null and HandleEnterState reports state 0.
    if (!GetMarkedForRemove())
        HandleEnterState(GetState());
    return true;
}

// Replaces the whole stack one pop at a time, so covered states are entered and left again on the
// way down. With a walk under a chase, the chase is left, the walk entered and left, the empty
// stack reported, and then the new state entered.
bool cVQMAutomaton::SetState(uint32 type, cIVQMAutomataController* controller, float timeoutMs, bool final,
                             uint32 anim, uint32 sfx, const tBehaviorTemplate* behavior)
{
    while (!mStateStack.empty())
    {
        // Tested before the pop, which would turn a final state into the remove state. The states
        // above it are gone by then, and the new one is not pushed.
        if (mStateStack.back()->final)
            return false;
        if (!PopState())
            break;
    }
    return PushState(type, controller, timeoutMs, final, anim, sfx, behavior);
}

// Runs no exit handling: flags, sounds and messages are left alone. SetBehavior therefore leaves
// the top state first; the covered ones were left when they were covered.
void cVQMAutomaton::ClearStateStack()
{
    // Taken out first: a shutdown may call back into the automaton.
    std::vector<tAutomataState*> states;
    states.swap(mStateStack);
    for (tAutomataState* state : states)
    {
        state->Shutdown(this);
        DiscardState(state);
    }
}

// Ends a chase before the record goes. The caller takes the pointer out of mStateStack itself.
void cVQMAutomaton::DiscardState(tAutomataState* state)
{
    EndChase(state);
    delete state;
}

// The target would otherwise keep the automaton and tell it of events long
// after the chase.
void cVQMAutomaton::EndChase(tAutomataState* state)
{
    auto* chase = tAutomataState::As<tAutomataStateChase>(state, tAutomataState::kTypeChase);
    if (!chase || !chase->target)
        return;
    // This reference keeps the target alive until RemoveCallback returns, since clearing the field
    // may give up the last other one.
    const cJXAutoRefCount<cIVQMAutomaton> target = chase->target;
    chase->target = nullptr;
    target->RemoveCallback(static_cast<cIHBMessageTarget2*>(this));
}

// Unlike SetState, this is not stopped by a final state and does not enter the covered states on
// the way. A null behaviour leaves the stack empty and returns false.
bool cVQMAutomaton::SetBehavior(const tBehaviorTemplate* behavior, cIVQMAutomataController* controller)
{
    HandleExitState(GetState());
    ClearStateStack();
    return PushBehavior(behavior, controller);
}

bool cVQMAutomaton::PushBehavior(const tBehaviorTemplate* behavior, cIVQMAutomataController* controller)
{
    if (!behavior)
        return false;
    // 0 stands for no sound. The test for an empty list also keeps the draw from being asked for
    // an index out of nothing.
    uint32 sfx = 0;
    if (!behavior->sfx.empty())
        sfx = behavior->sfx[sRandom.RandomUint32Uniform(static_cast<uint32>(behavior->sfx.size()))];
    uint32 anim = 0;
    if (!behavior->anims.empty())
        anim = GetAnimOffsetByName(
            behavior->anims[sRandom.RandomUint32Uniform(static_cast<uint32>(behavior->anims.size()))]);
    // The record keeps the template's address, not a copy, so the template must outlive the state.
    return PushState(behavior->state, controller, behavior->GetTimeoutMilliseconds(), behavior->final, anim,
                     sfx, behavior);
}

tAutomataState* cVQMAutomaton::GetState()
{
    return mStateStack.empty() ? nullptr : mStateStack.back();
}

// Searches from the top down, so the uppermost of several states of one type is found. Drive keys
// use this to reach a drive state that is covered.
tAutomataState* cVQMAutomaton::FindState(uint32 type)
{
    for (auto it = mStateStack.rbegin(); it != mStateStack.rend(); ++it)
        if ((*it)->type == type)
            return *it;
    return nullptr;
}

// Starts at 1 because the bottom state has none below it. Null, the bottom state and a record not
// on the stack all give null.
tAutomataState* cVQMAutomaton::PrevState(tAutomataState* state)
{
    for (size_t i = 1; state && i < mStateStack.size(); ++i)
        if (mStateStack[i] == state)
            return mStateStack[i - 1];
    return nullptr;
}

uint32 cVQMAutomaton::GetBehavior()
{
    const tAutomataState* top = GetState();
    return top ? top->type : 0;
}

bool cVQMAutomaton::HandleEnterState(tAutomataState* state)
{
    if (!state)
    {
        PlayAnim(0u);
        SendCallbackMessage(kEventStateEntered, 0);
        return false;
    }
    // Saved before this entry sets any flag, so that HandleExitState can go back to what was there
    // before.
    state->savedFlags = mAutomataFlags;
    PlayAnim(state->anim);
    if (state->sfx != 0)
        StartSFX(state->sfx);
    EnterStateOfType(state);
    if (const tBehaviorTemplate* behavior = state->behavior)
    {
        // A template only turns bits on; an entry that is false leaves a bit set elsewhere as it
        // is.
        const std::pair<bool, uint32> templateFlags[] = {{behavior->ignorePaths, kFlagIgnorePaths},
                                                         {behavior->ignoreRoads, kFlagIgnoreRoads},
                                                         {behavior->ignoreTerrain, kFlagIgnoreTerrain},
                                                         {behavior->ignoreAttractors, kFlagIgnoreAttractors},
                                                         {behavior->avoidLots, kFlagAvoidLots},
                                                         {behavior->avoidRoads, kFlagAvoidRoads}};
        for (const auto& [on, bit] : templateFlags)
            if (on)
                SetAutomataFlag(bit, true);
        SetSpeedFromBehaviorTemplate(behavior);
    }
    if (state->type == tAutomataState::kTypeRemove)
        Remove(false);
    SendCallbackMessage(kEventStateEntered, state->type);
    return state->controller && state->controller->HandleEnterState(this, state->type);
}

void cVQMAutomaton::EnterStateOfType(tAutomataState* state)
{
    if (auto* walk = tAutomataState::As<tAutomataStateRandomWalk>(state, tAutomataState::kTypeRandomWalk))
    {
        walk->turnTimer = 0.0f;
        // A pause of 10 ms, in seconds. A first tick of 16 ms brings it to 0.006, and
        // UpdateRandomWalkPause then draws the walking time and sets the speed.
        walk->idleTimer = -0.01f;
        walk->heading = mOrientation;
        walk->idleAnimPlaying = false;
    }
    else if (auto* plummet = tAutomataState::As<tAutomataStatePlummet>(state, tAutomataState::kTypePlummet))
    {
        plummet->fallSpeed = -15.0f * kKphToMetresPerMs;
        plummet->tiltRate = 0.5f;
        plummet->baseHeight = mOrientation.y;
        plummet->tiltTime = static_cast<float>(sRandom.RandomDoubleRangeUniform(1.0, 2.5)) * 1000.0f;
        plummet->effectTimer = 0.0f;
        plummet->effect = nullptr;
    }
    else if (auto* jump = tAutomataState::As<tAutomataStatePlopJump>(state, tAutomataState::kTypePlopJump))
    {
        jump->groundHeight = mPosition.y;
        // 30 km/h is about 0.0083 metres per millisecond; with the pull in DoPlopJumpTick the rise
        // lasts some 150 ms and reaches about 0.6 metres. 50 km/h gives 250 ms and 1.7 metres.
        jump->verticalSpeed =
            static_cast<float>(sRandom.RandomDoubleRangeUniform(30.0, 50.0)) * kKphToMetresPerMs;
    }
    else if (auto* drive =
                 tAutomataState::As<tAutomataStatePlayerDrive>(state, tAutomataState::kTypePlayerDrive))
        EnterPlayerDrive(drive);
    else if (state->type == tAutomataState::kTypeMagnet)
        SetAutomataFlag(kFlagAttracted | kFlagIgnorePaths, true);
    else if (auto* collide = tAutomataState::As<tAutomataStateCollide>(state, tAutomataState::kTypeCollide))
        AddToCollisionSystem(collide);
}

// Runs when a state is covered as well as when it is popped, so it must leave the record fit to be
// entered again. Without a controller the answer is true.
bool cVQMAutomaton::HandleExitState(const tAutomataState* state)
{
    if (!state)
        return false;
    // The record is the stack's; exit handling may shut parts of it down.
    auto* owned = const_cast<tAutomataState*>(state);
    if (auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(owned, tAutomataState::kTypePlayerDrive))
    {
        std::fill(std::begin(drive->keyEffectActive), std::end(drive->keyEffectActive), false);
        StopKeyEffects();
        owned->Shutdown(this);
    }
    else if (state->type == tAutomataState::kTypeCollide)
        owned->Shutdown(this);
    else if (auto* attach =
                 tAutomataState::As<tAutomataStateAttachAnim>(owned, tAutomataState::kTypeAttachAnim))
    {
        if (attach->model)
            RemoveModelInstance(attach->model);
        attach->model = nullptr;
    }
    if (state->sfx != 0)
        StopSFX(state->sfx);
    // Kept bits survive and the saved ones come back. With 0x2 saved and 0x13 now, 0x13 &
    // 0x600C001 is 0x1, and the result is 0x3: 0x10 is dropped. A saved bit cleared meanwhile is
    // set again.
    mAutomataFlags = (mAutomataFlags & kFlagsKeptOnStateExit) | state->savedFlags;
    SendCallbackMessage(kEventStateLeft, state->type);
    return !state->controller || state->controller->HandleExitState(this, state->type);
}

// Null must return early, or it would match every state pushed without a controller. A final state
// on top answers the pop with a remove state that has no controller, which ends the first loop.
bool cVQMAutomaton::HandleRemoveController(cIVQMAutomataController* controller)
{
    if (!controller)
        return true;
    while (!mStateStack.empty() && mStateStack.back()->controller == controller)
        PopState();
    // Covered states of the controller go without exit handling.
    for (auto it = mStateStack.begin(); it != mStateStack.end();)
    {
        if ((*it)->controller == controller)
        {
            DiscardState(*it);
            it = mStateStack.erase(it);
        }
        else
            ++it;
    }
    for (size_t i = 0; i < mStateStack.size(); ++i)
        mStateStack[i]->index = static_cast<uint32>(i);
    // UpdateAttraction would otherwise go on asking a controller that is gone for its template.
    if (mpAttractionController == controller)
        mpAttractionController = nullptr;
    return true;
}

// The multiplier applies to the default speed as well as to a drawn one: 30 to 30 km/h with 1.5 to
// 1.5 gives 45. Equal ends skip the draw. Random walks call this after each pause and so draw a
// new speed.
void cVQMAutomaton::SetSpeedFromBehaviorTemplate(const tBehaviorTemplate* behavior)
{
    if (!behavior)
        return;
    float speed = GetDefaultSpeed();
    const auto& kph = behavior->kph;
    if (kph.min > 0 && kph.max > 0)
    {
        const int32 chosen =
            kph.min == kph.max ? kph.min : sRandom.RandomSint32RangeUniform(kph.min, kph.max);
        speed = static_cast<float>(chosen) * kKphToMetresPerMs;
    }
    const auto& multiply = behavior->kphMultiply;
    if (multiply.min == multiply.max)
        speed *= multiply.min;
    else
        speed *= static_cast<float>(sRandom.RandomDoubleRangeUniform(multiply.min, multiply.max));
    SetSpeed(speed, behavior->acceleration);
}
