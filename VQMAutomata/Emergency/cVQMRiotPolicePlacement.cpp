#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Emergency/cVQMPatrolCar.h"
#include "VQMAutomata/Emergency/cVQMRiotPolice.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <cmath>

namespace
{
constexpr float kQuarterTurn = 1.5707964f;
constexpr cQ3DVector3 kUp{0.0f, 1.0f, 0.0f};
constexpr cQ3DVector3 kModelBack{0.0f, 0.0f, -1.0f};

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

int CellOf(float metres)
{
    return int(std::floor(metres / cVQMRiotPolice::kCellSize));
}

float IntoCity(float value, int32 cells)
{
    const float edge = float(cells) * cVQMRiotPolice::kCellSize;
    if (value < 0.0f)
        return 0.0f;
    return value >= edge ? edge - 1.0f : value;
}
} // namespace

void cVQMRiotPolice::ClampToCityBounds(cQ3DVector3& point)
{
    cIVQMCity* city = WL::City();
    if (!city)
        return;
    point.x = IntoCity(point.x, city->CellCountX());
    point.z = IntoCity(point.z, city->CellCountZ());
}

cQ3DVector3 cVQMRiotPolice::OnRoad(cQ3DVector3 point)
{
    ClampToCityBounds(point);
    if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
        point.y = map->GetRoadAltitude(point.x, point.z);
    return point;
}

bool cVQMRiotPolice::CameraFacing(cQ3DVector3& direction)
{
    cIVQMViewUtilities* view = WL::spViewUtilities;
    if (!view)
        return false;
    direction = -view->GetViewDirection();
    direction.Normalize();
    return true;
}

void cVQMRiotPolice::FaceCamera()
{
    cQ3DVector3 facing;
    if (CameraFacing(facing))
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
    const cQ3DVector3 car = PositionOf(*mpPatrolCar);
    cQ3DTransform transform;
    if (!mpPatrolCar->GetTransform(transform))
        nQ3D::AlignZToDirWithYUp(OrientationOf(*mpPatrolCar), transform.rotation);
    // Off the car's left flank: its model looks along its own z axis.
    transform.Rotate(kUp, kQuarterTurn);
    const cQ3DVector3 aside = (transform.rotation * kModelBack) * (kBesideCarDistance * transform.scale);
    uint32 pieceX = 0;
    uint32 pieceZ = 0;
    piece->GetOccupiedCell(pieceX, pieceZ);
    cQ3DVector3 spot = car + aside;
    if (CellOf(spot.x) != int(pieceX) || CellOf(spot.z) != int(pieceZ))
        spot = car - aside;
    const cQ3DVector3 placed = OnRoad(spot);
    cQ3DVector3 facing;
    MoveTo(&placed.x, CameraFacing(facing) ? &facing.x : nullptr);
    return true;
}

void cVQMRiotPolice::StandAheadOfCar()
{
    const cQ3DVector3 car = PositionOf(*mpPatrolCar);
    cQ3DVector3 heading = mpPatrolCar->GetDispatchDestination() - car;
    if (heading.GetLength() >= kShortestHeading)
        heading.Normalize();
    else
        heading = OrientationOf(*mpPatrolCar);
    const cQ3DVector3 placed = OnRoad(car + heading * kAheadOfCarDistance);
    MoveTo(&placed.x, &heading.x);
    PostCarSound(kMsgPlacedAtScene);
}
