/*
 * Works out where people put on the street by a vehicle stand and which way they face. City points
 * are clamped first and then given the road's height, so the height belongs to the point returned.
 * A point beside a vehicle comes from its model rotation, or from its heading when it has no
 * model, and is checked against the cells of the piece below it.
 */
#include "VQMAutomata/Emergency/VQMResponderPlacement.h"

#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Automaton/cVQMAutomaton.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kCellMetres = 16.0f;

float ClampedToCells(float value, int32 cells)
{
    // The limit stops a metre short of the far edge so the point stays in the last cell: 64 cells
    // give 1023, which is cell 63, while 1024 would be cell 64. It needs at least one cell, as
    // clamp requires ordered bounds.
    return std::clamp(value, 0.0f, float(cells) * kCellMetres - 1.0f);
}

int CellOf(float metres)
{
    // Floor, not truncation, keeps points just outside the city out of cell 0: -0.5 gives cell -1.
    return int(std::floor(metres / kCellMetres));
}

// The vehicle's model rotation; a model-less vehicle turned to its heading.
cQ3DTransform VehicleTransform(cVQMAutomaton& vehicle)
{
    cQ3DTransform transform;
    if (vehicle.GetTransform(transform))
        return transform;
    cQ3DVector3 heading;
    vehicle.GetOrientation(&heading.x);
    nQ3D::AlignZToDirWithYUp(heading, transform.rotation);
    return transform;
}
} // namespace

void VQMClampToCityBounds(cQ3DVector3& point)
{
    cIVQMCity* city = WL::City();
    if (!city)
        return;
    point.x = ClampedToCells(point.x, city->CellCountX());
    point.z = ClampedToCells(point.z, city->CellCountZ());
}

cQ3DVector3 VQMOnRoadInCity(cQ3DVector3 point)
{
    VQMClampToCityBounds(point);
    if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
        point.y = map->GetRoadAltitude(point.x, point.z);
    return point;
}

cQ3DVector3 VQMTowardsCamera()
{
    cIVQMViewUtilities* view = WL::spViewUtilities;
    if (!view)
        return {0.0f, 0.0f, 1.0f};
    cQ3DVector3 towards = -view->GetViewDirection();
    towards.Normalize();
    return towards;
}

cQ3DVector3 VQMBesideVehicle(cVQMAutomaton& vehicle, cIVQMNetworkOccupant* piece, float aside)
{
    const cQ3DTransform transform = VehicleTransform(vehicle);
    // The offset grows with the model: 2 metres aside at scale 1.5 gives 3.
    const cQ3DVector3 side = transform.rotation * cQ3DVector3{-1.0f, 0.0f, 0.0f} * (aside * transform.scale);
    cQ3DVector3 position;
    vehicle.GetPosition(&position.x);
    const cQ3DVector3 first = position + side;
    if (!piece || !piece->AsOccupant())
        return first;
    VQMRect<int> cells;
    piece->AsOccupant()->GetBoundingCityCells(cells);
    const int x = CellOf(first.x);
    const int z = CellOf(first.z);
    // Both ends are inclusive. A vehicle at x = 17 on a piece covering only cell 1, with a side of
    // -3, gives x = 14 in cell 0, so the answer becomes x = 20, back in cell 1. The second side is
    // not tested itself.
    const bool onPiece = x >= cells.x1 && x <= cells.x2 && z >= cells.z1 && z <= cells.z2;
    return onPiece ? first : position - side;
}
