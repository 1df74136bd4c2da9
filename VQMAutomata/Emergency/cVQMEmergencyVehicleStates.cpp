/*
 * Runs the states of an emergency vehicle: driving to a call, waiting out a blocked road, standing
 * at the scene, and fading out before the trip home. The state on top of the stack picks the tick.
 * The end of a route leads either to the handling-event state or to repathing with an idle state
 * above it, and repathing ends in a new route or in removal. Dispatch changes on these paths go
 * through SetDispatchState, which the fire truck and patrol car override to manage their crews.
 */
#include "VQMAutomata/Emergency/cVQMEmergencyVehicle.h"

#include "VQMAutomata/Automaton/tDispatchLocation.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/States/tAutomataState.h"

namespace
{
float RepathWaitMs()
{
    // The tuning value is taken as seconds here: 2 gives an idle wait of 2000 ms.
    return cVQMAutomataManager::sTuningParams.mfRepathDistance * 1000.0f;
}

float FadeSeconds()
{
    return cVQMAutomataManager::sTuningParams.GetFadeDuration();
}
} // namespace

bool cVQMEmergencyVehicle::DoStateTick(float dt)
{
    tAutomataState* top = GetState();
    if (!top)
        return false;
    switch (top->type)
    {
    case kStateEnRoute:
        return DoEnRouteTick(dt);
    case kStateRepathing:
        return DoRepathingTick(dt);
    case kStateHandlingEvent:
        return DoHandlingEventTick(dt);
    case kStateTeleport:
        return DoTeleportTick(dt);
    default:
        break;
    }
    const bool handled = cVQMVehicle::DoStateTick(dt);
    // A base tick that replaced the top state counts as handled even when it returned false.
    return handled || GetState() != top;
}

bool cVQMEmergencyVehicle::HandleEnterState(tAutomataState* state)
{
    const uint32 type = state ? state->type : tAutomataState::kTypeNone;
    if (type == kStatePlayerDrive)
    {
        cVQMVehicle::HandleEnterState(state);
        // Set directly, not through SetDispatchState, so the overrides that release or deploy
        // crews do not run on this change; listeners still get the message.
        mDispatchState = 3;
        SendCallbackMessage(kEventDispatchStateChanged, uint32(mDispatchState));
        ShowEmergencyLights(false);
        StopSiren();
        return true;
    }
    if (type == tAutomataState::kTypeChase)
        ShowEmergencyLights(true);
    else if (type == kStateTeleport)
        SetOpacity(0.0f, FadeSeconds());
    return cVQMVehicle::HandleEnterState(state);
}

bool cVQMEmergencyVehicle::HandleExitState(const tAutomataState* state)
{
    if (state && (state->type == kStatePlayerDrive || state->type == tAutomataState::kTypeChase))
        ShowEmergencyLights(false);
    return cVQMTrafficAutomaton::HandleExitState(state);
}

bool cVQMEmergencyVehicle::DoAnimationTick(uint32 tickCount, float dt)
{
    const bool result = cVQMVehicle::DoAnimationTick(tickCount, dt);
    if (CheckAutomataFlag(kFlagEmergency) && !GetMarkedForRemove())
    {
        RemoveSurroundingAutomata(mpNetworkOccupant, int(cVQMAutomataManager::sTuningParams.mEmergencyByte));
        PlaceSiren();
    }
    return result;
}

// On arrival ChooseNewDestination is asked first, and a true answer keeps the vehicle going, as
// the fire truck uses for its last stretch. After a refusal a special route ends in
// HandleReachedRouteDestination, while other vehicles are removed.
bool cVQMEmergencyVehicle::DoEnRouteTick(float dt)
{
    if (!GetReachedDestination())
    {
        if (mpNetworkOccupant)
        {
            if (CheckAutomataFlag(kFlagIgnorePaths))
                DoStraightLineTick(dt);
            else
                DoPathTick(dt);
        }
    }
    else if (!GetMarkedForRemove() && !ChooseNewDestination())
    {
        if (GetSpecialRouteFlag())
            HandleReachedRouteDestination();
        else
            RemoveFading();
    }
    if (!ValidateNetworkOccupant())
    {
        RemoveFading();
        return true;
    }
    if (!mRoute.empty() && CheckAutomataFlag(kFlagStopped) && mpLeader &&
        mpLeader->CheckAutomataFlag(kFlagStopped))
        SetLeader(FindLeader());
    return true;
}

bool cVQMEmergencyVehicle::DoRepathingTick(float)
{
    // A failed check is tolerated on the first try, while the count is still 0, and ends the
    // vehicle on later ones.
    if (!ValidateNetworkOccupant() && mRepathAttempts != 0)
    {
        RemoveFading();
        return true;
    }
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    if (manager &&
        manager->Dispatch(this, tDispatchLocation::AtOccupant(nullptr),
                          tDispatchLocation::AtPosition(mDispatchDestination), 0, kRepathMinRouteCells))
    {
        // The new en-route state is popped again: the new route is driven
        // under default route following.
        KeepFlagsAcross(
            [this]
            {
                SetDispatchState(3);
                KeepFlagsAcross([this] { PopState(); });
            });
        mRepathAttempts = 0;
        return true;
    }
    ++mRepathAttempts;
    // The count is raised before the test: with a limit of 3, three failures wait and try again
    // and the fourth removes the vehicle.
    if (mRepathAttempts > cVQMAutomataManager::sTuningParams.mRepathCountEmergency)
    {
        RemoveFading();
        return true;
    }
    SendPathBlockedMessage();
    WaitBeforeRepath();
    return true;
}

bool cVQMEmergencyVehicle::DoHandlingEventTick(float)
{
    return true;
}

bool cVQMEmergencyVehicle::DoTeleportTick(float)
{
    // Nothing happens until the fade begun on entering the state has brought the opacity down to
    // kTeleportOpacity.
    if (mOpacityTween.GetValue() > kTeleportOpacity || GetMarkedForRemove())
        return true;
    SetOpacity(1.0f, FadeSeconds());
    if (!mpSourceOccupant || (SourcePosition() - mPosition).GetLength() < ArrivalRadius())
    {
        RemoveFading();
        return true;
    }
    DriveHome();
    return true;
}

void cVQMEmergencyVehicle::DriveHome()
{
    SetDispatchState(6);
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    if (manager && manager->Dispatch(this, tDispatchLocation::AtOccupant(nullptr),
                                     tDispatchLocation::AtOccupant(mpSourceOccupant), kFlagSelfControlling,
                                     kHomeMinRouteCells))
    {
        mRepathAttempts = 0;
        KeepFlagsAcross([this] { EmptyStateStack(); });
        return;
    }
    RemoveFading();
}

void cVQMEmergencyVehicle::HandleReachedRouteDestination()
{
    if (!CheckAutomataFlag(kFlagEmergency) || (mDispatchState != 1 && mDispatchState != 3))
    {
        cVQMAutomaton::HandleReachedRouteDestination();
        return;
    }
    // State 1 means the block is already reported and repathing is under way, so nothing is pushed
    // twice.
    if (mDispatchState == 1)
        return;
    SendCallbackMessage(kEventReachedRouteDestination, 0);
    mRepathAttempts = 0;
    if (CloseEnoughToDispatchDestination())
    {
        SetAutomataFlag(kFlagReachedDestination, false);
        SetOpacity(1.0f, 0.0f);
        SetState(kStateHandlingEvent, nullptr, -1.0f, false, 0, 0, nullptr);
        SetAutomataFlag(kFlagIgnoreAttractors, true);
        // Comes last because the patrol car's override may push an arrest or idle state, which has
        // to lie above the handling-event state set here.
        SetDispatchState(5);
        return;
    }
    SetDispatchState(1);
    mRepathAttempts = 0;
    // Repathing goes in first and the idle state above it, so the vehicle waits before its first
    // new try.
    PushState(kStateRepathing, nullptr, -1.0f, false, 0, 0, nullptr);
    WaitBeforeRepath();
}

void cVQMEmergencyVehicle::WaitBeforeRepath()
{
    PushState(tAutomataState::kTypeIdle, nullptr, RepathWaitMs(), false, 0, 0, nullptr);
}

void cVQMEmergencyVehicle::RemoveFading()
{
    Remove(false);
}
