/*
 * Works out the controller's area in metres, mostly in x and z, with y as the height.
 * GetOccupantBoundingBox is the base for the rest: it yields a single point, the occupant's box or
 * the whole lot, and the other methods grow it by the radius, cut it with a segment or compare it
 * with the view. HandleViewChanged stores its result in the on-screen flag, which IsActive reads.
 */
#include "VQMAutomata/Controllers/cVQMAutomataController.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

// Where a controller is, how far it reaches and whether the player sees it.

namespace
{
constexpr float kControllerLotCellMetres = 16.0f;

// A lot's cells in metres, x and z.
struct tControllerLotArea
{
    float left;
    float top;
    float right;
    float bottom;
};

// Null when there is no occupant, no lot manager or no lot; callers then fall back to the position
// or the occupant's own box.
cIVQMLot* ControllerLotOf(cIVQMOccupant* occupant)
{
    return occupant && WL::spLotManager ? WL::spLotManager->GetOccupantLot(occupant) : nullptr;
}

tControllerLotArea ControllerLotArea(cIVQMLot* lot)
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    // The last cell belongs to the lot, so the far sides get one more cell: cells 3 to 5 run from
    // 48 m to 96 m, three cells wide.
    return {cells.x1 * kControllerLotCellMetres, cells.z1 * kControllerLotCellMetres,
            cells.x2 * kControllerLotCellMetres + kControllerLotCellMetres,
            cells.z2 * kControllerLotCellMetres + kControllerLotCellMetres};
}

// The terrain's height where it covers the point, else the fallback.
float ControllerGroundHeight(float x, float z, float fallback)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    return terrain && terrain->LocationIsInBounds(x, z) ? terrain->GetAltitude(x, z) : fallback;
}

// Where the segment p-q crosses the line at value along one axis, within
// [low, high] along the other; axis 0 is x, 2 is z.
bool SegmentCrossesBoxSide(const cQ3DVector3& p, const cQ3DVector3& q, int axis, float value, float low,
                           float high, cQ3DVector3& out)
{
    // Reads the vector as three floats in a row, so x, y and z must stay adjacent and in this
    // order.
    const float* a = &p.x;
    const float* b = &q.x;
    // Maps 0 to 2 and 2 to 0; an axis of 1 would map to itself and must not be passed.
    const int other = 2 - axis;
    // A segment parallel to the side is dropped before it can cause a division by zero. A positive
    // product means both ends lie on the same side; an end exactly on the line gives 0 and counts
    // as a crossing.
    if (a[axis] == b[axis] || (a[axis] - value) * (b[axis] - value) > 0.0f)
        return false;
    // The share of the way from p to q: from 10 to 30 with the side at 15, t is 0.25, so another
    // axis running from 0 to 8 is met at 2.
    const float t = (value - a[axis]) / (b[axis] - a[axis]);
    const float along = a[other] + t * (b[other] - a[other]);
    if (along < low || along > high)
        return false;
    // The output is written only after every test has passed, so a failed side leaves it untouched
    // for the next one.
    float* result = &out.x;
    result[axis] = value;
    result[other] = along;
    out.y = p.y + t * (q.y - p.y);
    return true;
}

float ControllerHorizontalDistance(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}
} // namespace

void cVQMAutomataController::PositionAtLotCenter()
{
    if (!mpOccupant)
        return;
    cIVQMLot* lot = ControllerLotOf(mpOccupant);
    if (!lot)
    {
        mpOccupant->GetPosition(&mPosition.x);
        return;
    }
    int x = 0;
    int z = 0;
    uint8 width = 0;
    uint8 depth = 0;
    lot->GetLocation(x, z);
    lot->GetSize(width, depth);
    float occupantPosition[3] = {};
    mpOccupant->GetPosition(occupantPosition);
    // A lot at cell 3 that is 2 cells wide has its centre at 48 + 16 = 64 m.
    mPosition.x = x * kControllerLotCellMetres + width * kControllerLotCellMetres * 0.5f;
    mPosition.z = z * kControllerLotCellMetres + depth * kControllerLotCellMetres * 0.5f;
    // Needs x and z set first. Off the terrain, the occupant's own height is used.
    mPosition.y = ControllerGroundHeight(mPosition.x, mPosition.z, occupantPosition[1]);
}

void cVQMAutomataController::GetOccupantBoundingBox(float* min, float* max)
{
    // The area shrinks to one point, with min equal to max. The null test also guards the occupant
    // calls below.
    if (!mpOccupant || CheckFlag(kControllerUseLotCenter) || CheckFlag(kControllerIgnoreLot))
    {
        GetPosition(min);
        std::copy_n(min, 3, max);
        return;
    }
    mpOccupant->GetBoundingBox(min, max);
    if (cIVQMLot* lot = ControllerLotOf(mpOccupant))
    {
        // Only x and z come from the lot; the heights stay those of the occupant's box.
        const tControllerLotArea area = ControllerLotArea(lot);
        min[0] = area.left;
        min[2] = area.top;
        max[0] = area.right;
        max[2] = area.bottom;
    }
}

void cVQMAutomataController::GetBoundingBox(float* min, float* max)
{
    GetOccupantBoundingBox(min, max);
    const float radius = GetRadius();
    min[0] -= radius;
    min[2] -= radius;
    max[0] += radius;
    max[2] += radius;
    // The clamp precedes the height lookups, so that they read the terrain at the final corners. A
    // corner off the terrain keeps its earlier y.
    if (cIVQMCity* city = WL::City())
    {
        min[0] = std::clamp(min[0], 0.0f, city->SizeX());
        max[0] = std::clamp(max[0], 0.0f, city->SizeX());
        min[2] = std::clamp(min[2], 0.0f, city->SizeZ());
        max[2] = std::clamp(max[2], 0.0f, city->SizeZ());
    }
    min[1] = ControllerGroundHeight(min[0], min[2], min[1]);
    max[1] = ControllerGroundHeight(max[0], max[2], max[1]);
}

bool cVQMAutomataController::GetBoundingBoxIntersection(const cQ3DVector3& p, const cQ3DVector3& q,
                                                        cQ3DVector3& out)
{
    cQ3DVector3 min;
    cQ3DVector3 max;
    GetOccupantBoundingBox(&min.x, &max.x);
    // The sides are tried in a fixed order, and the first one hit decides the result. For an area
    // that is a single point, a crossing falls on that point.
    return SegmentCrossesBoxSide(p, q, 0, min.x, min.z, max.z, out) ||
           SegmentCrossesBoxSide(p, q, 2, min.z, min.x, max.x, out) ||
           SegmentCrossesBoxSide(p, q, 0, max.x, min.z, max.z, out) ||
           SegmentCrossesBoxSide(p, q, 2, max.z, min.x, max.x, out);
}

void cVQMAutomataController::GetLotFacingPoint(float* point)
{
    cIVQMLot* lot = ControllerLotOf(mpOccupant);
    if (!lot)
    {
        GetPosition(point);
        return;
    }
    const tControllerLotArea area = ControllerLotArea(lot);
    const float midX = (area.left + area.right) * 0.5f;
    const float midZ = (area.top + area.bottom) * 0.5f;
    // Each point lies 1 m outside the middle of its side, indexed by the lot's facing. For cells 3
    // to 5 in x and cell 2 in z, facing 1 gives x = 97 and z = 40. The y of 0 is not a ground
    // height, so only x and z are usable.
    const cQ3DVector3 sides[] = {
        {midX, 0.0f, area.top - 1.0f},
        {area.right + 1.0f, 0.0f, midZ},
        {midX, 0.0f, area.bottom + 1.0f},
        {area.left - 1.0f, 0.0f, midZ},
    };
    // The clamp keeps an odd facing value from reading past the four sides.
    const cQ3DVector3& facing = sides[std::clamp(lot->GetFacing(), 0, 3)];
    std::copy_n(&facing.x, 3, point);
}

bool cVQMAutomataController::IsPointWithinRadius(const float* point, float* distance)
{
    cQ3DVector3 min;
    cQ3DVector3 max;
    GetOccupantBoundingBox(&min.x, &max.x);
    const float radius = GetRadius();
    // The reach is a rectangle, not a circle: with a radius of 10, a point 9 m past both sides of
    // a corner is accepted although it is about 12.7 m from that corner. On any false result the
    // distance is not written.
    if (point[0] < min.x - radius || point[0] > max.x + radius || point[2] < min.z - radius ||
        point[2] > max.z + radius)
        return false;
    if (CheckFlag(kControllerGroundOnly) &&
        point[1] - ControllerGroundHeight(point[0], point[2], 0.0f) > kGroundOnlyHeight)
        return false;
    if (!distance)
        return true;
    cQ3DVector3 reference;
    if (CheckFlag(kControllerUseLotFacing))
        GetLotFacingPoint(&reference.x);
    else
        GetPosition(&reference.x);
    const cQ3DVector3 target{point[0], point[1], point[2]};
    // The distance runs from where the line to the point leaves the area. With a reference at x =
    // 72 and a side at 96, a point at 100 on the same z is 4 m away; a point inside crosses no
    // side and is measured from the reference.
    cQ3DVector3 edge;
    *distance = ControllerHorizontalDistance(
        target, GetBoundingBoxIntersection(reference, target, edge) ? edge : reference);
    return true;
}

void cVQMAutomataController::HandleViewChanged()
{
    cIVQMViewUtilities* view = WL::spViewUtilities;
    // Without a view or terrain the on-screen flag keeps its last value.
    if (!view || !WL::spTerrainMap)
        return;
    bool visible = CheckFlag(kControllerPersistOffscreen);
    if (!visible)
    {
        // The ground the view shows, x and z: the controller is on screen when
        // its area reaches into it.
        float shown[4] = {};
        view->GetVisibleWorldRect(shown);
        float min[3] = {};
        float max[3] = {};
        GetBoundingBox(min, max);
        float position[3] = {};
        GetPosition(position);
        // The box is stretched to take in the controller's own position, which may lie outside it,
        // for example after the clamp to the city.
        min[0] = std::min(min[0], position[0]);
        min[2] = std::min(min[2], position[2]);
        max[0] = std::max(max[0], position[0]);
        max[2] = std::max(max[2], position[2]);
        // The view rectangle holds min x, min z, max x, max z. Two intervals overlap when each
        // starts before the other ends, and touching edges count as visible.
        visible = max[0] >= shown[0] && min[0] <= shown[2] && max[2] >= shown[1] && min[2] <= shown[3];
    }
    SetFlag(kControllerOnScreen, visible);
}
