#include "VQMAutomata/Vehicles/cVQMVehicle.h"

// The player-drive operations answer as the bases do until the driving
// model fills them in.

bool cVQMVehicle::HandleEnterState(tAutomataState* state)
{
    return cVQMTrafficAutomaton::HandleEnterState(state);
}

bool cVQMVehicle::DoPlayerDriveTick(float)
{
    return false;
}

bool cVQMVehicle::TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt)
{
    return cVQMTrafficAutomaton::TranslatePlayerDriveCommands(state, dt);
}

bool cVQMVehicle::DoPlayerDriveOffRoadTick(float, tAutomataStatePlayerDrive*, float,
                                           tAutomataPlayerDriveParams*, cIVQMNetworkOccupant*)
{
    return true;
}

void cVQMVehicle::RestrictPlayerDrivePosition(const cQ3DVector3&, cQ3DVector3&) {}

bool cVQMVehicle::GetPlayerDriveLotIntersection(const cQ3DVector3&, const cQ3DVector3&, cQ3DVector2*,
                                                cQ3DVector2*)
{
    return false;
}

bool cVQMVehicle::DoCollisionCheck(cQ3DVector3&, float&)
{
    return false;
}
