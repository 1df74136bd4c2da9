#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

class cIVQMNetworkOccupant;
class cVQMAutomaton;

// Where the people an emergency vehicle puts on the street stand.

// Moves the point into the city's cells; y is left alone. Without a city
// nothing changes.
void VQMClampToCityBounds(cQ3DVector3& point);

// The point at ground level: clamped into the city, at the road's height
// there.
cQ3DVector3 VQMOnRoadInCity(cQ3DVector3 point);

// The camera's look direction reversed, to face the camera; +z without a
// view.
cQ3DVector3 VQMTowardsCamera();

// A point `aside` metres off the vehicle's side, on its model's negative x
// axis; the other side when that point's cell leaves the cells of the piece
// the vehicle stands on.
cQ3DVector3 VQMBesideVehicle(cVQMAutomaton& vehicle, cIVQMNetworkOccupant* piece, float aside);
