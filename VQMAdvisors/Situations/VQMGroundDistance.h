#pragma once

class cIVQMOccupant;
struct cQ3DVector3;

// Distances across the ground, heights left out.
namespace VQMGroundDistance
{
float Squared(const cQ3DVector3& a, const cQ3DVector3& b);
// Whether the occupant stands at least the distance from the centre; a
// minimum of 0 or below lets every occupant pass.
bool IsAtLeast(cIVQMOccupant& occupant, const cQ3DVector3& centre, float minDistanceSquared);
} // namespace VQMGroundDistance
