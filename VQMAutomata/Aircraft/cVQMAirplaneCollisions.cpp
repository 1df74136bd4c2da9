#include "VQMAutomata/Aircraft/cVQMAirplane.h"

#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMBuildingPropFilter.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

// An airplane that flies into a building, an airport prop or a network
// piece is pushed back out through the nearest face of the obstacle's box
// and bounces off it.

namespace
{
// Props lower than this over the ground are not obstacles.
constexpr float kPropClearance = 6.0f;
constexpr float kBounce = 2.0f;
constexpr float kMinBounceSpeed = 0.1f;
constexpr float kExitReach = 100.0f;

struct Box
{
    cQ3DVector3 min;
    cQ3DVector3 max;
};

// The point on the way from the centre toward the far point where that way
// leaves the box through a side or the top; the box has no bottom face.
cQ3DVector3 ExitPoint(const cQ3DVector3& centre, const cQ3DVector3& far, const Box& box)
{
    const cQ3DVector3 way = far - centre;
    float t = 1.0f;
    for (int axis : {0, 2})
    {
        if (way[axis] > 0.0f)
            t = std::min(t, (box.max[axis] - centre[axis]) / way[axis]);
        else if (way[axis] < 0.0f)
            t = std::min(t, (box.min[axis] - centre[axis]) / way[axis]);
    }
    if (way.y > 0.0f)
        t = std::min(t, (box.max.y - centre.y) / way.y);
    return centre + way * std::max(t, 0.0f);
}

// The face nearest to the point: its axis and its outward sign.
void NearestFace(const cQ3DVector3& point, const Box& box, int& axis, float& sign)
{
    struct Face
    {
        int axis;
        float sign;
        float distance;
    };
    const Face faces[] = {{0, -1.0f, std::fabs(point.x - box.min.x)},
                          {0, 1.0f, std::fabs(point.x - box.max.x)},
                          {1, 1.0f, std::fabs(point.y - box.max.y)},
                          {2, -1.0f, std::fabs(point.z - box.min.z)},
                          {2, 1.0f, std::fabs(point.z - box.max.z)}};
    const Face* nearest =
        std::min_element(std::begin(faces), std::end(faces),
                         [](const Face& a, const Face& b) { return a.distance < b.distance; });
    axis = nearest->axis;
    sign = nearest->sign;
}
} // namespace

cIVQMOccupant* cVQMAirplane::FindCollidingOccupant(cQ3DVector3& boxMin, cQ3DVector3& boxMax)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    ilist<cIVQMOccupant*> found;
    occupants->GetOccupantsByBBox(found, &boxMin.x, &boxMax.x, cIVQMOccupant::kTypeBuilding, 1);
    if (found.empty())
    {
        boxMin.y = std::min(GetAltitude(mPosition) + kPropClearance, boxMax.y - 1.0f);
        cVQMAircraftManager* manager = CityAircraftManager();
        if (cVQMBuildingPropFilter* props = manager ? manager->GetRunwayPropFilter() : nullptr)
            occupants->GetOccupantsByBBox(found, &boxMin.x, &boxMax.x, props, 1);
        if (found.empty())
            occupants->GetOccupantsByBBox(found, &boxMin.x, &boxMax.x, cIVQMOccupant::kTypeNetwork, 1);
    }
    cIVQMOccupant* first = found.empty() ? nullptr : found.front();
    if (first)
        first->AddRef();
    occupants->ReleaseOccupantList(found);
    return first;
}

void cVQMAirplane::DetectCollisions()
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!WL::spOccupantManager || !terrain || !terrain->LocationIsInBounds(mPosition.x, mPosition.z))
        return;
    cQ3DVector3 boxMin, boxMax;
    GetBoundingBox(&boxMin.x, &boxMax.x);
    if (boxMin.x > boxMax.x)
    {
        // No model has given the airplane a box yet.
        const cQ3DVector3 reach{GetRadius(), GetRadius(), GetRadius()};
        boxMin = mPosition - reach;
        boxMax = mPosition + reach;
    }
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
    cQ3DVector3 centre;
    Box box;
    occupant->GetPosition(&centre.x);
    occupant->GetBoundingBox(&box.min.x, &box.max.x);
    const cQ3DVector3 exit = ExitPoint(centre, centre + (mPosition - centre) * kExitReach, box);
    int axis = 0;
    float sign = 1.0f;
    NearestFace(exit, box, axis, sign);
    const bool beyond = std::fabs(exit[axis] - centre[axis]) > std::fabs(mPosition[axis] - centre[axis]);
    if (axis == 1)
    {
        if (beyond)
            mPosition.y = box.max.y;
        if (mVelocity.y < 0.0f)
            mVelocity.y = -mVelocity.y;
        return;
    }
    if (beyond)
        mPosition[axis] = exit[axis];
    cQ3DVector3 normal;
    normal[axis] = sign;
    mVelocity = mVelocity + normal * (kBounce * std::max(kMinBounceSpeed, -mVelocity.dot(normal)));
    mVelocity.y = std::min(mVelocity.y, 0.0f);
    if (mVelocity.GetLength() > 0.0001f)
    {
        mOrientation = mVelocity;
        mOrientation.Normalize();
        SetHeadingFromFacing();
    }
}
