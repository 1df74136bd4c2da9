/*
 * Lets the player put the fire crew out, take it in and aim its stream. Deploying and withdrawing
 * change the dispatch state through ReportDispatchState, which tells listeners without running
 * SetDispatchState. TranslatePlayerDriveCommands stores the aim in the player drive state, and
 * GetStreamTargetPoint reads it from there while the deploy command is held.
 */
#include "VQMAutomata/Emergency/cVQMFireTruck.h"

#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMAutomata/Emergency/VQMResponderPlacement.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

namespace
{
bool IsHeld(const tAutomataStatePlayerDrive& drive, uint32 command)
{
    // A negative time means not held; 0 already counts as held.
    return drive.holdTime[command] >= 0.0f;
}
} // namespace

void cVQMFireTruck::ReportDispatchState(cIVQMDispatchManager::tDispatchState state)
{
    mDispatchState = state;
    SendCallbackMessage(kEventDispatchStateChanged, uint32(state));
}

void cVQMFireTruck::DeployUnderPlayerControl()
{
    ReportDispatchState(5);
    CreateFireCrew();
}

bool cVQMFireTruck::HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed)
{
    switch (uint32(command))
    {
    case kAccelerateCommand:
    case kBrakeCommand:
        ReleaseFireCrew();
        break;
    case kDeployCommand:
        if (!mpFireCrew && GetActualSpeed() < kStandingSpeed)
            DeployUnderPlayerControl();
        break;
    case kWithdrawCommand:
        if (!pressed)
            break;
        // Withdraw works as a switch on the press: with a crew out it takes it in, with none and
        // the truck standing it deploys one.
        if (mpFireCrew)
        {
            ReportDispatchState(2);
            ReleaseFireCrew();
        }
        else if (std::fabs(GetCurrentSpeed()) < kStandingSpeed)
            DeployUnderPlayerControl();
        break;
    default:
        break;
    }
    return cVQMEmergencyVehicle::HandlePlayerDriveCommand(command, pressed);
}

cQ3DVector3 cVQMFireTruck::AimWithinReach(cQ3DVector3 point) const
{
    VQMClampToCityBounds(point);
    const float reach = cVQMAutomataManager::sTuningParams.mfFireRadius;
    cQ3DVector3 away = point - mPosition;
    // The point is already clamped to the city here. With a reach of 30, an aim 40 metres east of
    // the truck becomes 30 metres east. An aim on the truck itself returns at once, so Normalize
    // gets no zero vector.
    if (away.GetLength() <= reach)
        return point;
    away.Normalize();
    return mPosition + away * reach;
}

bool cVQMFireTruck::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt)
{
    cIVQM3DRender* renderer = WL::spRenderer;
    cQ3DVector3 picked;
    // A pick that misses keeps the last aim.
    if (state && renderer && IsHeld(*state, kDeployCommand) &&
        renderer->PickTerrain(state->pointerX, state->pointerY, &picked.x, true, true))
        state->targetPoint = AimWithinReach(picked);
    return cVQMEmergencyVehicle::TranslatePlayerDriveCommands(state, dt);
}

bool cVQMFireTruck::GetStreamTargetPoint(cQ3DVector3& out)
{
    const tAutomataStatePlayerDrive* drive = PlayerDriveState();
    if (!drive || !IsHeld(*drive, kDeployCommand))
        return false;
    out = drive->targetPoint;
    return true;
}
