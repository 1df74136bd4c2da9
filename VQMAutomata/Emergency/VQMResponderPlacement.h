#pragma once
#include "HBFrame/Jaxell/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

class cIVQMNetworkOccupant;
class cVQMAutomaton;

// Where the people an emergency vehicle puts on the street stand, and how
// able they are.

// Moves the point into the city's cells; y is left alone. Without a city
// nothing changes.
void VQMClampToCityBounds(cQ3DVector3& point);

// The point at ground level: clamped into the city, at the road's height
// there.
cQ3DVector3 VQMOnRoadInCity(cQ3DVector3 point);

// 0 to 2: the first competence threshold of the tuning that the competence
// reaches; 3 below all of them.
uint8 VQMCompetenceLevel(float competence);

// The index into a table of one entry per level 0 to 2: level 3 takes
// level 2's entry.
inline uint8 VQMCompetenceTableIndex(uint8 level)
{
    return level < 2 ? level : 2;
}

// The camera's look direction reversed, to face the camera; +z without a
// view.
cQ3DVector3 VQMTowardsCamera();

// A point `aside` metres off the vehicle's side, on its model's negative x
// axis; the other side when that point's cell leaves the cells of the piece
// the vehicle stands on.
cQ3DVector3 VQMBesideVehicle(cVQMAutomaton& vehicle, cIVQMNetworkOccupant* piece, float aside);
