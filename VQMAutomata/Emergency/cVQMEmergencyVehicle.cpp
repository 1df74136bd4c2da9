/*
 * Keeps an emergency vehicle's dispatch state and switches its automaton states, flags, lights and
 * siren to match. SetDispatchState is the centre: it tells listeners of a change and then applies
 * what the new state needs. The emergency flag it raises or clears then decides how the vehicle
 * collides, whether it can be attracted and what happens when the road under it is removed. While
 * a player drive is on the state stack, the dispatch state stays as it is.
 */
#include "VQMAutomata/Emergency/cVQMEmergencyVehicle.h"

#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"

#include <cstdio>
#include <string>

namespace
{
// Indexed by dispatch state, so the order must follow the state numbers 0 to 6.
const char* const kDispatchStateWords[] = {" [at station]",    " [route blocked]", " [done]",
                                           " [en route]",      " [no resources]",  " [handling event]",
                                           " [returning home]"};
} // namespace

cVQMEmergencyVehicle::cVQMEmergencyVehicle(cVQMTrafficAutomataManager* manager,
                                           const cHBPersistResourceKey& modelKey)
    : cVQMVehicle(manager, modelKey), mSirenInstance(NewSoundInstanceID())
{
}

cVQMEmergencyVehicle::~cVQMEmergencyVehicle() = default;

bool cVQMEmergencyVehicle::Init()
{
    if (cVQMOccupant::IsInitialized())
        return true;
    if (!cVQMVehicle::Init())
        return false;
    if (CheckAutomataFlag(kFlagEmergency))
    {
        // Read from a save while answering a call.
        ShowEmergencyLights(true);
        const float speed = EmergencySpeed();
        // The default speed is replaced along with the current one, so both hold the emergency
        // speed.
        mfDefaultSpeed = speed;
        SetSpeed(speed, 1.0f);
    }
    return true;
}

bool cVQMEmergencyVehicle::Shutdown()
{
    mpSourceOccupant = nullptr;
    mpEmergencyLights = nullptr;
    StopSiren();
    return cVQMVehicle::Shutdown();
}

float cVQMEmergencyVehicle::EmergencySpeed()
{
    return float(cVQMAutomataManager::sTuningParams.mEmergencyTimer) * kKphToMetresPerMs;
}

float cVQMEmergencyVehicle::ArrivalRadius()
{
    // The tuning value counts cells: 3 gives 48 metres.
    return float(cVQMAutomataManager::sTuningParams.mRepathCountArrival) * kCellSize;
}

bool cVQMEmergencyVehicle::PlayerDriveOnStack()
{
    return FindState(kStatePlayerDrive) != nullptr;
}

void cVQMEmergencyVehicle::SetDispatchState(cIVQMDispatchManager::tDispatchState state)
{
    // Dropping a repeated state keeps listeners from hearing the same change twice and the siren
    // from being started again.
    if (state == mDispatchState || PlayerDriveOnStack())
        return;
    mDispatchState = state;
    // Sent after the field is set but before the switch, so the flags and lights of the old state
    // still stand at this point.
    SendCallbackMessage(kEventDispatchStateChanged, uint32(state));
    switch (state)
    {
    case 1:
        StopSiren();
        SendPathBlockedMessage();
        break;
    case 3:
        // The state is entered before the flags are raised: leaving the old state gives back the
        // flags it found on entry, which could undo flags raised earlier.
        SetState(kStateEnRoute, nullptr, -1.0f, false, 0, 0, nullptr);
        SetAutomataFlag(kFlagEmergency | kEnRouteFlags, true);
        ShowEmergencyLights(true);
        StartSiren();
        break;
    case 6:
        // Emptied first for the same reason: flags restored by the states being left must not
        // overwrite the changes below.
        EmptyStateStack();
        SetAutomataFlag(kFlagEmergency, false);
        SetAutomataFlag(kFlagDrivenOrColliding, true);
        SetAutomataFlag(kFlagIgnoreLights | kFlagIgnoreSpeedLimit, false);
        ShowEmergencyLights(false);
        StopSiren();
        break;
    default:
        StopSiren();
        break;
    }
}

bool cVQMEmergencyVehicle::ReturnToSourceOccupant()
{
    if (mDispatchState == 6 || PlayerDriveOnStack())
        return false;
    // Must come before the push, because going to state 6 empties the state stack and would take
    // the teleport state with it.
    SetDispatchState(6);
    return PushState(kStateTeleport, nullptr, -1.0f, false, 0, 0, nullptr);
}

bool cVQMEmergencyVehicle::HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed)
{
    if (uint32(command) != kLightsCommand)
        return cVQMVehicle::HandlePlayerDriveCommand(command, pressed);
    // Only the press toggles the lights; the release is still reported as handled.
    if (pressed)
        ShowEmergencyLights(!mpEmergencyLights);
    return true;
}

void cVQMEmergencyVehicle::HandleDispatched(const cQ3DVector3& point, cIVQMOccupant* occupant)
{
    cVQMAutomaton::HandleDispatched(point, occupant);
    mDispatchDestination = point;
    if (CheckAutomataFlag(kFlagTeleporting))
    {
        // A vehicle called again while fading away is made fully opaque for the new call.
        SetAutomataFlag(kFlagTeleporting, false);
        SetOpacity(1.0f, 0.0f);
    }
    // Without an occupant the earlier source stays, so the vehicle keeps its way home.
    if (occupant)
        mpSourceOccupant = occupant;
    if (mRoute.empty())
        return;
    const cIVQMPathFinder::RouteData& last = mRoute.back();
    if (CellHasNetworkType(last.x, last.z, kNoArrivalNetworkMask))
        AppendRouteToNearbyRoad(last.x, last.z, point);
}

bool cVQMEmergencyVehicle::ShouldCollide(cVQMAutomaton* other)
{
    if (!CheckAutomataFlag(kFlagEmergency))
        return cVQMAutomaton::ShouldCollide(other);
    // On a call, only other emergency vehicles can block this one.
    if (!other || other == this || !other->CheckAutomataFlag(kFlagEmergency))
        return false;
    if (!other->CheckAutomataFlag(kFlagStopped))
        return true;
    // A stopped emergency vehicle blocks only near the end of the way, with no route left and
    // fewer than three lookahead entries; before that it is passed through.
    return mRoute.empty() && mLookahead.size() < 3;
}

void cVQMEmergencyVehicle::UpdateAttraction()
{
    const tAutomataState* top = GetState();
    if (CheckAutomataFlag(kFlagEmergency) || (top && top->type == tAutomataState::kTypeChase))
    {
        mpAttractionController = nullptr;
        return;
    }
    cVQMAutomaton::UpdateAttraction();
}

void cVQMEmergencyVehicle::HandleNetworkOccupantRemoved()
{
    // On a call, losing the piece below is handled as the end of the route instead of by the
    // ordinary traffic rule.
    if (CheckAutomataFlag(kFlagEmergency))
        HandleReachedRouteDestination();
    else
        cVQMTrafficAutomaton::HandleNetworkOccupantRemoved();
}

const cJXString& cVQMEmergencyVehicle::GetDebugExtraText() const
{
    std::string text = cVQMVehicle::GetDebugExtraText().ToChar();
    if (mDispatchState >= 0 && mDispatchState <= 6)
        text += kDispatchStateWords[mDispatchState];
    if (CheckAutomataFlag(kFlagRepathing))
    {
        char attempts[40];
        std::snprintf(attempts, sizeof attempts, " repath attempts: %d", int(mRepathAttempts));
        text += attempts;
    }
    // Kept in a member because a reference is returned; the next call overwrites the text.
    mDebugText.FromChar(text.c_str());
    return mDebugText;
}
