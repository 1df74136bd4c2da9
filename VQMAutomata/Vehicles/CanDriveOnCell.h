#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>

class cIVQMLotManager;
struct cQ3DVector2;
struct cQ3DVector3;

// Whether the player's car may stand on city cell (cellX, cellZ); (x, z) is
// the point in metres where the car would stand, for the height of a raised
// piece. Water, power poles and landfill block; a drivable network piece
// allows unless it rides on pylons more than 1 m up; a developed lot blocks
// unless it is a small building on a lot of zone type 7.
bool CanDriveOnCell(int cellX, int cellZ, cIVQMLotManager* lotManager, uint32 cellCountX, uint32 cellCountZ,
                    float x, float z);

// Walks the straight move from `from` to `to` cell by cell (16 m cells) and
// finds where it first enters a cell the predicate refuses. Only leaving
// drivable ground counts: a move that starts on a blocked cell, ends on a
// drivable one or stays in its cell finds nothing. The hit is the crossing
// (moved 0.1 m back when moving towards +x or +z), the normal the unit
// normal of the crossed boundary facing back along the move.
bool FindBlockedCellCrossing(const cQ3DVector3& from, const cQ3DVector3& to,
                             const std::function<bool(int, int)>& drivable, cQ3DVector2* hit,
                             cQ3DVector2* normal);
