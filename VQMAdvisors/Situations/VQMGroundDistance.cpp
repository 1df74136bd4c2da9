/*
 * Compares squared ground distances, so no square root is needed; the y difference never enters
 * the sum.
 */
#include "VQMAdvisors/Situations/VQMGroundDistance.h"

#include "Q3DLib/cQ3DVector3.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

float VQMGroundDistance::Squared(const cQ3DVector3& a, const cQ3DVector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

bool VQMGroundDistance::IsAtLeast(cIVQMOccupant& occupant, const cQ3DVector3& centre,
                                  float minDistanceSquared)
{
    if (minDistanceSquared <= 0.0f)
        return true;
    cQ3DVector3 position;
    occupant.GetPosition(&position.x);
    // The limit is already squared: a distance of 16 has to come in as 256.
    return Squared(position, centre) >= minDistanceSquared;
}
