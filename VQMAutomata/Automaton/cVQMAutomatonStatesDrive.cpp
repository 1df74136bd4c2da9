/*
 * Turns key presses into per-command hold times, taps and availability. HandlePlayerDriveCommand
 * marks a key as down or up in holdTime, DoPlayerDriveTick adds the frame time to the keys that
 * are down, and TranslatePlayerDriveCommands compares the result with the previous tick. A
 * negative hold time means the key is up.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cfloat>

// The player-drive keys: the base class keeps how long each is held, which
// were tapped and which may act; the vehicle gives them meaning.

namespace
{
constexpr float kTapMs = 250.0f;
// The audio event of a command used up.
constexpr uint32 kDriveCommandRefusedSound = 20;
} // namespace

void cVQMAutomaton::EnterPlayerDrive(tAutomataStatePlayerDrive* state)
{
    state->throttle = 0.0f;
    state->driveSpeed = 0.0f;
    state->heading = mOrientation;
    state->previousHeading = mOrientation;
    // Half a radius behind the centre: with a radius of 4 and a heading of length 1, 2 metres
    // back.
    state->backPoint = mPosition - mOrientation * (GetRadius() * 0.5f);
    state->damage = 0;
    state->damageEffect = nullptr;
    state->offRoad = false;
    state->wasOffRoad = false;
    state->ResetCommands();
    // DoPlayerDriveTick does nothing for an automaton marked for removal, so the mark has to go.
    SetMarkedForRemove(false);
    SetOpacity(1.0f, 0.0f);
    SetAutomataFlag(kFlagAttracted | kFlagSelfControlling | kFlagDrivenOrColliding, true);
    mSpeedTween.Zero();
}

bool cVQMAutomaton::HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed)
{
    // Looks through the whole stack, so that a key let go while another state covers the drive
    // does not stay down.
    auto* state = tAutomataState::As<tAutomataStatePlayerDrive>(FindState(tAutomataState::kTypePlayerDrive),
                                                                tAutomataState::kTypePlayerDrive);
    if (!state || command >= tAutomataStatePlayerDrive::kCommandCount)
        return false;
    float& hold = state->holdTime[command];
    if (pressed)
    {
        // Repeated presses of a held key neither restart its time nor send a second message.
        if (hold < 0.0f)
        {
            hold = 0.0f;
            SendCallbackMessage(kEventDriveCommandPressed, command);
        }
        return true;
    }
    if (hold >= 0.0f)
        SendCallbackMessage(kEventDriveCommandReleased, command);
    hold = tAutomataStatePlayerDrive::kDriveCommand_INACTIVE;
    return true;
}

bool cVQMAutomaton::DoPlayerDriveTick(float dt)
{
    auto* state = tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), tAutomataState::kTypePlayerDrive);
    if (GetMarkedForRemove() || !state)
        return false;
    // The cap keeps the time finite, since the tap test below subtracts two of these values.
    for (float& hold : state->holdTime)
        if (hold >= 0.0f)
            hold = hold + dt < FLT_MAX ? hold + dt : FLT_MAX;
    TranslatePlayerDriveCommands(state, dt);
    if (WL::spOccupantManager)
        WL::spOccupantManager->PositionToOccupantManagerCell(mPosition.x, mPosition.z, state->cellX,
                                                             state->cellZ);
    return true;
}

bool cVQMAutomaton::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt)
{
    for (uint32 i = 0; i < tAutomataStatePlayerDrive::kCommandCount; ++i)
    {
        // Positive only on the tick after a release. A key still held goes from 100 to 116 and
        // gives -16; one let go after 180 ms counts as a tap, one after 400 ms does not.
        const float released = state->previousHoldTime[i] - state->holdTime[i];
        state->tapped[i] = released > 0.0f && released < kTapMs;
        state->previousHoldTime[i] = state->holdTime[i];
        const bool usedUp = state->repeatLimit[i] != tAutomataStatePlayerDrive::kNoRepeatLimit &&
                            state->repeatCount[i] >= state->repeatLimit[i];
        // A used-up command stays unavailable whatever its delay, and its sound starts over on
        // each tick that the key is held.
        if (usedUp)
        {
            state->available[i] = false;
            if (state->holdTime[i] >= 0.0f && WL::LYRA())
            {
                WL::LYRA()->EndSound(kDriveCommandRefusedSound);
                WL::LYRA()->StartSound(kDriveCommandRefusedSound);
            }
        }
        else if (!state->available[i])
        {
            // Runs only while the command is unavailable. With a delay of 500 and ticks of 16 ms,
            // it is free again on the 32nd, at 512.
            state->repeatTimer[i] += dt;
            if (state->repeatTimer[i] >= state->repeatDelay[i])
            {
                state->available[i] = true;
                state->repeatTimer[i] = 0.0f;
            }
        }
    }
    return true;
}
