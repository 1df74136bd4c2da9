/*
 * Gives fixed answers to the state, behaviour and state-tick calls of an automaton; clearing the
 * stack is the one operation that touches a member. The state lookups answer null, so a caller has
 * to check the pointer before it reads a type. Derived automata can put their own handling in
 * front and pass the rest on to these methods.
 */
#include "VQMAutomata/cVQMAutomaton.h"

// The behaviour-state stack answers as an automaton without states: nothing
// is pushed, ticks are not handled, so the straight move runs.

bool cVQMAutomaton::AttachAnim(const cHBPersistResourceKey&, cQ3DAnimInfo::ePlayMode, bool, float)
{
    return false;
}

// The arguments are ignored and false reports that no state was set, so a caller that depends on
// the state must look at the result.
bool cVQMAutomaton::SetState(uint32, cIVQMAutomataController*, float, bool, uint32, uint32,
                             const tBehaviorTemplate*)
{
    return false;
}

bool cVQMAutomaton::PushState(uint32, cIVQMAutomataController*, float, bool, uint32, uint32,
                              const tBehaviorTemplate*)
{
    return false;
}

bool cVQMAutomaton::PopState()
{
    return false;
}

bool cVQMAutomaton::SetBehavior(const tBehaviorTemplate*, cIVQMAutomataController*)
{
    return false;
}

bool cVQMAutomaton::PushBehavior(const tBehaviorTemplate*, cIVQMAutomataController*)
{
    return false;
}

// Null stands for an empty stack; the boat's state tick turns it into kTypeNone.
tAutomataState* cVQMAutomaton::GetState()
{
    return nullptr;
}

tAutomataState* cVQMAutomaton::FindState(uint32)
{
    return nullptr;
}

tAutomataState* cVQMAutomaton::PrevState(tAutomataState*)
{
    return nullptr;
}

uint32 cVQMAutomaton::GetBehavior()
{
    return 0;
}

bool cVQMAutomaton::HandlePlayerDriveCommand(ePlayerDriveCommand, bool)
{
    return false;
}

// True because no state here holds on to a controller, so there is nothing to let go of.
bool cVQMAutomaton::HandleRemoveController(cIVQMAutomataController*)
{
    return true;
}

void cVQMAutomaton::SetSpeedFromBehaviorTemplate(const tBehaviorTemplate*) {}

tAutomataState* cVQMAutomaton::CreateAutomataState(uint32)
{
    return nullptr;
}

void cVQMAutomaton::UpdateAttraction() {}

void cVQMAutomaton::ClearStateStack()
{
    mStateStack.clear();
}

// The boat's override ends with this answer, so its tick counts as unhandled unless it removed the
// boat.
bool cVQMAutomaton::DoStateTick(float)
{
    return false;
}

bool cVQMAutomaton::HandleEnterState(tAutomataState*)
{
    return false;
}

bool cVQMAutomaton::HandleExitState(const tAutomataState*)
{
    return false;
}

bool cVQMAutomaton::DoIdleTick(float)
{
    return false;
}

bool cVQMAutomaton::DoRandomWalkTick(float)
{
    return false;
}

bool cVQMAutomaton::DoPlopJumpTick(float)
{
    return false;
}

bool cVQMAutomaton::DoPlayerDriveTick(float)
{
    return false;
}

bool cVQMAutomaton::DoBumpedTick(float)
{
    return false;
}

bool cVQMAutomaton::DoMagnetTick(float)
{
    return false;
}

bool cVQMAutomaton::DoScriptedTick(float)
{
    return false;
}

bool cVQMAutomaton::DoAttachAnimTick(float)
{
    return false;
}

bool cVQMAutomaton::DoCollideTick(float)
{
    return false;
}

bool cVQMAutomaton::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive*, float)
{
    return true;
}

// The vector is left untouched, so it must not be read after a false.
bool cVQMAutomaton::GetChaseVector(cQ3DVector3&)
{
    return false;
}

bool cVQMAutomaton::AddToCollisionSystem(tAutomataStateCollide*)
{
    return false;
}

// The automaton as the callback target of the automaton it chases: only a
// chase state listens.
bool cVQMAutomaton::DoMessage(cIHBMessage2*)
{
    return false;
}
