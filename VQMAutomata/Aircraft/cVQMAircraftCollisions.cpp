/*
 * Finds what an aircraft has run into and where it can get out again, and closes a player-drive
 * tick. The search takes an axis-aligned box, which CollisionBox can fill, and hands back at most
 * one occupant with a reference the caller must release. FindBoxExit then works from that
 * occupant's centre and box alone, with the two helpers first finding a point on the way out and
 * then naming the face it lies on.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMAutomata/Aircraft/cVQMAircraft.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMBuildingPropFilter.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// What an aircraft may fly into: buildings, the props aircraft care about
// and network pieces, each an axis-aligned box that is left through its
// nearest side or its top.

namespace
{
// Props lower than this over the ground are not obstacles.
constexpr float kPropClearance = 6.0f;

// Clips the way from centre to far at the first face it crosses. With a side 10 from the centre
// and far at 50 along x, t falls to 0.2 and the point lies on that side. If far is still inside, t
// stays 1 and far itself is returned. An axis without movement is skipped, which avoids dividing
// by zero.
cQ3DVector3 BoxExitPoint(const cQ3DVector3& centre, const cQ3DVector3& far, const cQ3DVector3& boxMin,
                         const cQ3DVector3& boxMax)
{
    const cQ3DVector3 way = far - centre;
    float t = 1.0f;
    for (int axis : {0, 2})
    {
        if (way[axis] > 0.0f)
            t = std::min(t, (boxMax[axis] - centre[axis]) / way[axis]);
        else if (way[axis] < 0.0f)
            t = std::min(t, (boxMin[axis] - centre[axis]) / way[axis]);
    }
    // Only an upward way is cut here, so a downward one may end below the box's bottom.
    if (way.y > 0.0f)
        t = std::min(t, (boxMax.y - centre.y) / way.y);
    // A negative t arises when the centre lies outside its own box; 0 then keeps the point at the
    // centre instead of behind it.
    return centre + way * std::max(t, 0.0f);
}

void NearestBoxFace(const cQ3DVector3& point, const cQ3DVector3& boxMin, const cQ3DVector3& boxMax, int& axis,
                    float& sign)
{
    struct Face
    {
        int axis;
        float sign;
        float distance;
    };
    // On equal distances the earlier entry wins, so a point on the edge of the +x and +z sides
    // counts as +x.
    const Face faces[] = {{0, -1.0f, std::fabs(point.x - boxMin.x)},
                          {0, 1.0f, std::fabs(point.x - boxMax.x)},
                          {1, 1.0f, std::fabs(point.y - boxMax.y)},
                          {2, -1.0f, std::fabs(point.z - boxMin.z)},
                          {2, 1.0f, std::fabs(point.z - boxMax.z)}};
    const Face* nearest =
        std::min_element(std::begin(faces), std::end(faces),
                         [](const Face& a, const Face& b) { return a.distance < b.distance; });
    axis = nearest->axis;
    sign = nearest->sign;
}
} // namespace

cIVQMOccupant* cVQMAircraft::FindCollidingOccupant(cQ3DVector3& boxMin, cQ3DVector3& boxMax)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!occupants)
        return nullptr;
    ilist<cIVQMOccupant*> found;
    occupants->GetOccupantsByBBox(found, &boxMin.x, &boxMax.x, cIVQMOccupant::kTypeBuilding, 1);
    if (found.empty())
    {
        // This changes the caller's box, and the network search below uses it too. With ground at
        // 100 and a top of 104 the bottom becomes 103, not 106, so the box never turns upside
        // down.
        boxMin.y = std::min(GetAltitude(mPosition) + kPropClearance, boxMax.y - 1.0f);
        cVQMAircraftManager* manager = CityAircraftManager();
        if (cVQMBuildingPropFilter* props = manager ? manager->GetRunwayPropFilter() : nullptr)
            occupants->GetOccupantsByBBox(found, &boxMin.x, &boxMax.x, props, 1);
        if (found.empty())
            occupants->GetOccupantsByBBox(found, &boxMin.x, &boxMax.x, cIVQMOccupant::kTypeNetwork, 1);
    }
    // The result needs its own reference, taken before the list gives up those it holds.
    cIVQMOccupant* first = found.empty() ? nullptr : found.front();
    if (first)
        first->AddRef();
    occupants->ReleaseOccupantList(found);
    return first;
}

void cVQMAircraft::CollisionBox(cQ3DVector3& boxMin, cQ3DVector3& boxMax)
{
    GetBoundingBox(&boxMin.x, &boxMax.x);
    // A minimum above the maximum on x marks a box that was never filled; the other axes are not
    // tested.
    if (boxMin.x <= boxMax.x)
        return;
    const cQ3DVector3 reach{GetRadius(), GetRadius(), GetRadius()};
    boxMin = mPosition - reach;
    boxMax = mPosition + reach;
}

cVQMAircraft::tBoxExit cVQMAircraft::FindBoxExit(cIVQMOccupant* occupant) const
{
    tBoxExit exit;
    cQ3DVector3 boxMin;
    occupant->GetPosition(&exit.centre.x);
    occupant->GetBoundingBox(&boxMin.x, &exit.boxMax.x);
    // The way is stretched because BoxExitPoint never goes past far: an aircraft 2 from the centre
    // of a box 50 wide to each side aims at 200 and is cut at 50. An aircraft exactly at the
    // centre has no direction, so the point stays at the centre and the nearest face is chosen
    // from there.
    exit.point =
        BoxExitPoint(exit.centre, exit.centre + (mPosition - exit.centre) * kExitReach, boxMin, exit.boxMax);
    NearestBoxFace(exit.point, boxMin, exit.boxMax, exit.axis, exit.sign);
    return exit;
}

void cVQMAircraft::EndPlayerDriveTick(const cQ3DVector3& from, float ms)
{
    // The move must be finished first, since the speed is measured from the resulting position.
    // Covering 5 units in 50 ms gives 0.1 units per millisecond; a tick without time gives 0
    // instead of a division by zero.
    FinishMove(true, true);
    mfActualSpeed = ms > 0.0f ? (mPosition - from).GetLength() / ms : 0.0f;
    auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), tAutomataState::kTypePlayerDrive);
    if (drive && WL::spOccupantManager)
        WL::spOccupantManager->PositionToOccupantManagerCell(mPosition.x, mPosition.z, drive->cellX,
                                                             drive->cellZ);
}
