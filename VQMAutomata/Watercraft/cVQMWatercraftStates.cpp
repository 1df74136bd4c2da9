/*
 * Changes a boat's states and keeps its flags, timers and links to other boats in step with them.
 * Requests come in through SetStateInternal or PushPlainState, which push a state;
 * HandleEnterState and HandleExitState then apply what that state means, such as ending a tow,
 * stopping the boat or marking it for removal. Engine_MovementPossible reads the result to decide
 * whether the boat may move, and pushes a removal itself once the boat is out of bounds.
 */
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Watercraft/cVQMWatercraft.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// The wakes of every size of boat; a model shows those it has.
constexpr const char* kBoatWakeEffects[] = {"SMLWake", "SMLWash",   "MEDWake",
                                            "MEDWash", "LargeWake", "LargeWash"};
constexpr int32 kBoatSpecialActionUses = 15;
constexpr float kBoatSpecialActionRearmMs = 2000.0f;
} // namespace

bool cVQMWatercraft::HasAnyState(std::initializer_list<uint32> types)
{
    // Asks FindState for each type, whereas TopStateIs looks at the current state alone.
    return std::any_of(types.begin(), types.end(),
                       [this](uint32 type) { return FindState(type) != nullptr; });
}

bool cVQMWatercraft::TopStateIs(uint32 type)
{
    const tAutomataState* top = GetState();
    return top && top->type == type;
}

bool cVQMWatercraft::IsPlayerDriven()
{
    return TopStateIs(tAutomataState::kTypePlayerDrive);
}

void cVQMWatercraft::PushPlainState(uint32 type)
{
    PushState(type, nullptr, -1.0f, false, 0, 0, nullptr);
}

void cVQMWatercraft::SetStateInternal(eW_ChangeState change)
{
    switch (change)
    {
    case kChangeRemoveNow:
        PushPlainState(kStateRemoveNow);
        return;
    case kChangeRemove:
        PushPlainState(kStateRemoveFading);
        return;
    case kChangeRunAground:
        SendCallbackMessage(tAutomataEvent(kEventCrashed), 0);
        PushState(kStateRunAground, nullptr, mCrashSequenceMillisecondMax, true, 0, 0, nullptr);
        return;
    case kChangeSinkWithCloud:
        // Set before the fall through, so the flag is already in place when the sinking state is
        // entered.
        mbMushroomCloud = true;
        [[fallthrough]];
    case kChangeSink:
        SendCallbackMessage(tAutomataEvent(kEventCrashed), 0);
        PushState(kStateSink, nullptr, mCrashSequenceMillisecondMax, true, 0, 0, nullptr);
        return;
    }
}

void cVQMWatercraft::Crash_SetStateInternal(eW_ChangeState change, bool force)
{
    // Unless forced, a boat that the player does not drive fades away instead of playing the
    // crash.
    if (force || IsPlayerDriven())
        SetStateInternal(change);
    else
        PushPlainState(kStateRemoveFading);
}

cVQMWatercraft::CornerCellList cVQMWatercraft::CornerCells()
{
    VQMRect<int> cells;
    GetBoundingCityCells(cells);
    return {{{cells.x1, cells.z1}, {cells.x1, cells.z2}, {cells.x2, cells.z1}, {cells.x2, cells.z2}}};
}

bool cVQMWatercraft::OutOfBounds()
{
    cIVQMCity* city = WL::City();
    // Without a city no boat counts as out of bounds, so a missing city does not remove it.
    if (!city)
        return false;
    const CornerCellList corners = CornerCells();
    // One corner cell outside is enough, so a boat counts as out while most of it may still be
    // inside.
    return std::any_of(corners.begin(), corners.end(),
                       [city](const auto& corner)
                       { return !city->CellIsInBounds(corner.first, corner.second); });
}

bool cVQMWatercraft::OnLand()
{
    cIVQMCity* city = WL::City();
    if (!city || !WL::spTerrainMap)
        return false;
    int x = 0;
    int z = 0;
    city->PositionToCell(mPosition.x, mPosition.z, x, z);
    // Only the cell under the boat's position counts, and its highest point decides, so a shore
    // cell that is partly water is land. The bounds test comes first because the casts would turn
    // a negative cell into a huge index.
    return city->CellIsInBounds(x, z) &&
           WL::spTerrainMap->GetMaxSurfaceLevel(uint32(x), uint32(z)) > WL::spTerrainMap->GetSeaLevel();
}

// Has a side effect: a boat out of bounds is given the immediate removal state. A boat already
// marked for removal returns earlier, so that state is not pushed again.
bool cVQMWatercraft::Engine_MovementPossible()
{
    if (GetMarkedForRemove())
        return false;
    if (OutOfBounds())
    {
        PushPlainState(kStateRemoveNow);
        return false;
    }
    return !TopStateIs(kStateRunAground) && !TopStateIs(kStateSink);
}

void cVQMWatercraft::StartRegularEffects()
{
    for (const char* name : kBoatWakeEffects)
        StartNamedEffects(cJXString(name), cIVQMVisualEffect::kTransitionSoft, false);
}

void cVQMWatercraft::StopRegularEffects()
{
    for (const char* name : kBoatWakeEffects)
        StopNamedEffects(cJXString(name), cIVQMVisualEffect::kTransitionSoft);
}

bool cVQMWatercraft::HandleEnterState(tAutomataState* state)
{
    // The base class handles the state first, and its answer is returned whatever is done below.
    // On exit the order is reversed, with the base class last.
    const bool handled = cVQMAutomaton::HandleEnterState(state);
    if (!state)
        return handled;
    switch (state->type)
    {
    case tAutomataState::kTypePlayerDrive:
        EnterPlayerDriveState(static_cast<tAutomataStatePlayerDrive*>(state));
        EndTowing();
        EndDocking();
        break;
    case kStateRunAground:
    case kStateSink:
        SetAutomataFlag(kFlagRemoveCalled | kFlagDisabled, true);
        SendCallbackMessage(tAutomataEvent(kEventCrashed), 0);
        // Restarts the crash clock, so an earlier crash leaves no time on it.
        mCrashTime = 0.0f;
        EndTowing();
        EndDocking();
        break;
    case kStateRemoveNow:
    case kStateRemoveFading:
        SetAutomataFlag(kFlagRemoveCalled | kFlagDisabled, true);
        // Immediate and fading removal share all the rest; only this argument differs.
        Remove(state->type == kStateRemoveNow);
        EndTowing();
        EndDocking();
        break;
    case kStateDocking:
        SetAutomataFlag(kFlagRemoveCalled, true);
        mbDocking = true;
        mbNearDock = true;
        EndTowing();
        break;
    case kStateWaiting:
        SetAutomataFlag(kFlagRemoveCalled, true);
        mbQueueing = true;
        // A queueing boat must stand still, so speed and turn are dropped at once and not eased
        // down.
        mSpeed = mTurn = 0.0f;
        EndTowing();
        break;
    case kStateMoored:
        mSpeed = mTurn = 0.0f;
        EndTowing();
        EndDocking();
        break;
    case kStateFollowing:
        mbWasTowed = true;
        SetAutomataFlag(kFlagRemoveCalled, true);
        // EndTowing is not called here, unlike in the other cases: this boat is the one being
        // towed, and its link to the tug has to last as long as the state.
        EndDocking();
        break;
    default:
        break;
    }
    return handled;
}

void cVQMWatercraft::EnterPlayerDriveState(tAutomataStatePlayerDrive* state)
{
    EnableActiveSound(false);
    const tAutomataPlayerDriveParams* params = FindPlayerDriveParams();
    state->speedGaugeMin = 0.0f;
    // The top speed falls back to 1 when there are no parameters.
    state->topSpeed = params ? params->mMaxSpeed : 1.0f;
    state->viewRollLimit = mSideMotionPitchMaxAngle;
    state->repeatLimit[kCommandSpecialAction] = kBoatSpecialActionUses;
    // The count starts again at each entry, so every drive has its full number of uses.
    state->repeatCount[kCommandSpecialAction] = 0;
    state->repeatDelay[kCommandSpecialAction] = kBoatSpecialActionRearmMs;
}

bool cVQMWatercraft::HandleExitState(const tAutomataState* state)
{
    if (state)
    {
        switch (state->type)
        {
        case tAutomataState::kTypePlayerDrive:
            EnableActiveSound(true);
            EndTowing();
            break;
        case kStateDocking:
            mbDocking = false;
            // The next station is chosen on leaving the dock, after mbDocking has been cleared.
            Ferry_SwitchActiveStation();
            break;
        case kStateWaiting:
            SetAutomataFlag(kFlagRemoveCalled, false);
            mbQueueing = false;
            break;
        case kStateFollowing:
            SetAutomataFlag(kFlagRemoveCalled, false);
            // Runs whenever the following state ends, whatever ended it, so the tug does not keep
            // a pointer to a boat that no longer follows.
            LeaveTug();
            break;
        default:
            break;
        }
    }
    return cVQMAutomaton::HandleExitState(state);
}

void cVQMWatercraft::LeaveTug()
{
    // The link is held on both sides. The tug's side is cleared first, while mTug still leads to
    // it, and a boat without a tug passes through unchanged.
    if (mTug)
        mTug->mTowedBoat = nullptr;
    mTug = nullptr;
}
