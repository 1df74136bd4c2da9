#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// An airplane that flies into a building, an airport prop or a network
// piece is pushed back out through the nearest face of the obstacle's box
// and bounces off it.

namespace
{
constexpr float kBounce = 2.0f;
constexpr float kMinBounceSpeed = 0.1f;
} // namespace

void cVQMAirplane::DetectCollisions()
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!WL::spOccupantManager || !terrain || !terrain->LocationIsInBounds(mPosition.x, mPosition.z))
        return;
    cQ3DVector3 boxMin, boxMax;
    CollisionBox(boxMin, boxMax);
    cIVQMOccupant* occupant = FindCollidingOccupant(boxMin, boxMax);
    if (!occupant)
        return;
    if (IsPlayerDriven())
    {
        StartSound(kSoundCollision);
        StartSound(kSoundCollision);
    }
    PushOutOf(occupant);
    occupant->Release();
}

void cVQMAirplane::PushOutOf(cIVQMOccupant* occupant)
{
    const tBoxExit found = FindBoxExit(occupant);
    const cQ3DVector3& centre = found.centre;
    const cQ3DVector3& exit = found.point;
    const int axis = found.axis;
    const bool beyond = std::fabs(exit[axis] - centre[axis]) > std::fabs(mPosition[axis] - centre[axis]);
    if (axis == 1)
    {
        if (beyond)
            mPosition.y = found.boxMax.y;
        if (mVelocity.y < 0.0f)
            mVelocity.y = -mVelocity.y;
        return;
    }
    if (beyond)
        mPosition[axis] = exit[axis];
    cQ3DVector3 normal;
    normal[axis] = found.sign;
    mVelocity = mVelocity + normal * (kBounce * std::max(kMinBounceSpeed, -mVelocity.dot(normal)));
    mVelocity.y = std::min(mVelocity.y, 0.0f);
    if (mVelocity.GetLength() > 0.0001f)
    {
        mOrientation = mVelocity;
        mOrientation.Normalize();
        SetHeadingFromFacing();
    }
}
