/*
 * Places the policeman in the street by his car's dispatch state and fades him in. Beside a
 * blocked car he faces the camera; at a scene he stands between car and destination, or past a
 * near one. The car must be set, which states 1 and 5 already imply.
 */
#include "VQMAutomata/Emergency/VQMResponderPlacement.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

namespace
{
cQ3DVector3 PositionOf(cIVQMAutomaton& automaton)
{
    float at[3] = {};
    automaton.GetPosition(at);
    return {at[0], at[1], at[2]};
}

cQ3DVector3 OrientationOf(cIVQMAutomaton& automaton)
{
    float heading[3] = {};
    automaton.GetOrientation(heading);
    return {heading[0], heading[1], heading[2]};
}
} // namespace

void cVQMRiotPolice::FaceCamera()
{
    const cQ3DVector3 facing = VQMTowardsCamera();
    // A null position passes on the facing alone.
    MoveTo(nullptr, &facing.x);
}

void cVQMRiotPolice::SetupRiotPolice()
{
    const int32 state = CarDispatchState();
    // One removed at once stays unseen.
    if (state == 1 && !StandBesideBlockedCar())
        return;
    if (state == 5)
        StandAheadOfCar();
    // Set to nothing at once, so that the next call has a full second of fade from unseen.
    SetOpacity(0.0f, 0.0f);
    SetOpacity(1.0f, kFadeInSeconds);
}

bool cVQMRiotPolice::StandBesideBlockedCar()
{
    cIVQMNetworkOccupant* piece = mpPatrolCar->GetNetworkOccupant();
    if (!piece)
    {
        Remove(true);
        return false;
    }
    const cQ3DVector3 placed = VQMOnRoadInCity(VQMBesideVehicle(*mpPatrolCar, piece, kBesideCarDistance));
    const cQ3DVector3 facing = VQMTowardsCamera();
    MoveTo(&placed.x, &facing.x);
    return true;
}

void cVQMRiotPolice::StandAheadOfCar()
{
    const cQ3DVector3 car = PositionOf(*mpPatrolCar);
    cQ3DVector3 heading = mpPatrolCar->GetDispatchDestination() - car;
    // Too short a heading cannot be normalised, so the car's own is used. With the destination 30
    // and 40 metres off along two axes, the length is 50 and the heading 0.6 and 0.8, which puts
    // him 4.8 and 6.4 metres from the car.
    if (heading.GetLength() >= kShortestHeading)
        heading.Normalize();
    else
        heading = OrientationOf(*mpPatrolCar);
    const cQ3DVector3 placed = VQMOnRoadInCity(car + heading * kAheadOfCarDistance);
    MoveTo(&placed.x, &heading.x);
    PostCarSound(kMsgPlacedAtScene);
}
