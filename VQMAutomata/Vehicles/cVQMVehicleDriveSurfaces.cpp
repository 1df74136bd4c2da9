#include "Q3DLib/cQ3DVector2.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Vehicles/CanDriveOnCell.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Off the road: the ground or structure under the car, the front and back
// axle model that slides by the grip, and the lots that stop it.

namespace
{
constexpr uint32 kSurfaceDrivableFlags = 0x1F4F;
constexpr uint32 kSurfaceStructureFlags = 0x40341004;
constexpr uint32 kSurfaceTunnelFlag = 0x80000;
constexpr uint32 kSurfacePathType = 1;
// A piece whose surface is this far above the point is another level.
constexpr float kSurfaceMaxRise = 4.0f;
// Deeper than this under the ground the car is inside a tunnel.
constexpr float kSurfaceTunnelDepth = 2.0f;
constexpr float kSurfaceCellSide = 16.0f;
constexpr float kSurfaceTinyLength = 0.00001f;
// How hard a wall turns the car: slightly more than a mirror would.
constexpr float kSurfaceWallBounce = 1.1f;
// A slide keeping less of the heading than this stops the car.
constexpr float kSurfaceMinSlide = 0.9f;
constexpr uint32 kSurfaceOffRoadSound = 5;
constexpr uint32 kSurfaceDustSound = 16;

float GroundAt(const cQ3DVector3& point)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    return terrain ? terrain->GetAltitude(point.x, point.z) : 0.0f;
}

// The height the car would ride at on the piece: a structure's lanes, or
// of the lanes and the piece's own surface the one nearer the point.
float SurfaceHeightOnPiece(cIVQMNetworkOccupant& piece, cIVQMPathInfo& paths, const cQ3DVector3& point)
{
    const float altitude = piece.GetAltitude(point.x, point.z);
    cQ3DVector3 snapped = point;
    uint32 key = 0;
    if (paths.SnapPointToAnyPath(snapped, kSurfacePathType, key) < 0)
        return altitude;
    if (piece.HasAnyNetworkFlag(kSurfaceStructureFlags))
        return snapped.y;
    return std::fabs(snapped.y - point.y) < std::fabs(altitude - point.y) ? snapped.y : altitude;
}

// Whether the car may stand on the city's cell, judged at the cell's middle.
bool IsDrivableCityCell(const cIVQMCity& city, int x, int z)
{
    const uint32 countX = uint32(std::max(city.CellCountX(), 0));
    const uint32 countZ = uint32(std::max(city.CellCountZ(), 0));
    return CanDriveOnCell(x, z, WL::spLotManager, countX, countZ, (float(x) + 0.5f) * kSurfaceCellSide,
                          (float(z) + 0.5f) * kSurfaceCellSide);
}

int SurfaceCellOf(float metres)
{
    return int(std::floor(metres / kSurfaceCellSide));
}

// Where the segment from a to b crosses the segment from c to d across the
// ground, as the share of the way from a to b; false when it does not.
bool Check2DIntersection(const cQ3DVector3& a, const cQ3DVector3& b, const cQ3DVector3& c,
                         const cQ3DVector3& d, float& share)
{
    const float rx = b.x - a.x, rz = b.z - a.z, sx = d.x - c.x, sz = d.z - c.z;
    const float across = rx * sz - rz * sx;
    if (std::fabs(across) < kSurfaceTinyLength)
        return false;
    const float qx = c.x - a.x, qz = c.z - a.z;
    share = (qx * sz - qz * sx) / across;
    const float along = (qx * rz - qz * rx) / across;
    return share >= 0.0f && share <= 1.0f && along >= 0.0f && along <= 1.0f;
}

cQ3DVector3 UnitOr(const cQ3DVector3& vector, const cQ3DVector3& fallback)
{
    const float length = vector.GetLength();
    return length < kSurfaceTinyLength ? fallback : vector * (1.0f / length);
}
} // namespace

cIVQMNetworkOccupant* cVQMVehicle::PlayerDriveGetNetwork(tAutomataStatePlayerDrive* state, bool& onStructure,
                                                         const cQ3DVector3& point, cQ3DVector3* surfacePoint)
{
    onStructure = false;
    int cellX = 0;
    int cellZ = 0;
    if (!CellOfPosition(point, cellX, cellZ))
        return nullptr;
    const float ground = GroundAt(point);
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    cIVQMNetworkOccupant* chosen = nullptr;
    float chosenHeight = 0.0f;
    for (tVQMTrafficTileInfo* tile = map ? map->SafeGetTileInfoAtCell(cellX, cellZ) : nullptr; tile;
         tile = tile->next)
    {
        cIVQMNetworkOccupant* piece = tile->piece;
        cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
        if (!paths || !piece->HasAnyNetworkFlag(kSurfaceDrivableFlags) ||
            !paths->GetBestPath(kSurfacePathType, kAnyEdge, kAnyEdge, mPosition, nullptr, nullptr))
            continue;
        const float height = SurfaceHeightOnPiece(*piece, *paths, point);
        if (height - point.y < kSurfaceMaxRise && (!chosen || height < chosenHeight))
        {
            chosen = piece;
            chosenHeight = height;
        }
    }
    float height = ground;
    if (chosen && chosen->HasAnyNetworkFlag(kSurfaceTunnelFlag))
        state->lastStructurePiece = chosen;
    if (chosen && chosen->HasAnyNetworkFlag(kSurfaceTunnelFlag | kSurfaceStructureFlags))
    {
        onStructure = true;
        height = chosenHeight;
    }
    else if (!chosen && !state->offRoad && point.y < ground - kSurfaceTunnelDepth &&
             state->lastStructurePiece)
    {
        chosen = state->lastStructurePiece;
        onStructure = true;
        height = chosen->GetAltitude(point.x, point.z);
    }
    if (surfacePoint)
        *surfacePoint = {point.x, height, point.z};
    return chosen;
}

bool cVQMVehicle::GetPlayerDriveLotIntersection(const cQ3DVector3& from, const cQ3DVector3& to,
                                                cQ3DVector2* hit, cQ3DVector2* normal)
{
    cIVQMCity* city = WL::City();
    if (!city)
        return false;
    const auto drivable = [city](int x, int z) { return IsDrivableCityCell(*city, x, z); };
    return FindBlockedCellCrossing(from, to, drivable, hit, normal);
}

bool cVQMVehicle::HoldOutsideClosedLot(const cQ3DVector3& from, cQ3DVector3& to)
{
    const cIVQMCity* city = WL::City();
    if (!city || IsDrivableCityCell(*city, SurfaceCellOf(to.x), SurfaceCellOf(to.z)))
        return false;
    const cQ3DVector3 wanted = to;
    RestrictPlayerDrivePosition(from, to);
    return to.x != wanted.x || to.z != wanted.z;
}

void cVQMVehicle::RestrictPlayerDrivePosition(const cQ3DVector3& from, cQ3DVector3& to)
{
    const float reach = (to - from).GetLength();
    cIVQMLot* lot = reach > kSurfaceTinyLength && WL::spLotManager ? WL::spLotManager->GetLot(to) : nullptr;
    if (!lot)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const float x1 = float(cells.x1) * kSurfaceCellSide;
    const float z1 = float(cells.z1) * kSurfaceCellSide;
    const float x2 = float(cells.x2 + 1) * kSurfaceCellSide;
    const float z2 = float(cells.z2 + 1) * kSurfaceCellSide;
    const cQ3DVector3 corners[4] = {{x1, from.y, z1}, {x2, from.y, z1}, {x2, from.y, z2}, {x1, from.y, z2}};
    // The way enters the lot where it first crosses one of its sides.
    float nearest = FLT_MAX;
    for (int edge = 0; edge < 4; ++edge)
        if (float share = 0.0f;
            Check2DIntersection(from, to, corners[edge], corners[(edge + 1) % 4], share) && share < nearest)
            nearest = share;
    if (nearest <= 1.0f)
        to = {from.x + (to.x - from.x) * nearest, from.y, from.z + (to.z - from.z) * nearest};
}

void cVQMVehicle::HitWall(tAutomataStatePlayerDrive* state, const cQ3DVector3& front,
                          const cQ3DVector2& normal, cQ3DVector3& heading)
{
    const cQ3DVector2 flat = [&heading]
    {
        const float length = std::hypot(heading.x, heading.z);
        return length > 0.0f ? cQ3DVector2{heading.x / length, heading.z / length} : cQ3DVector2{};
    }();
    const float along = flat.dot(normal) * kSurfaceWallBounce;
    const cQ3DVector2 slide{flat.x - normal.x * along, flat.y - normal.y * along};
    const float kept = std::hypot(slide.x, slide.y);
    float speed = 0.0f;
    if (kept >= kSurfaceMinSlide)
    {
        heading = {slide.x / kept, 0.0f, slide.y / kept};
        speed = GetCurrentSpeed() * kept;
    }
    DriveOnAfterHit(state, speed);
    state->heading = heading;
    state->backPoint = front - heading * GetRadius();
}

void cVQMVehicle::DriveOnAfterHit(tAutomataStatePlayerDrive* state, float speed)
{
    state->throttle = 0.0f;
    JumpToSpeed(speed);
    state->driveSpeed = speed;
}

bool cVQMVehicle::DoPlayerDriveOffRoadTick(float, tAutomataStatePlayerDrive* state, float distance,
                                           tAutomataPlayerDriveParams* params, cIVQMNetworkOccupant*)
{
    if (distance == 0.0f)
        return true;
    const float radius = GetRadius();
    const cQ3DVector3 forward = SteeredHeading(mOrientation, state->steeringAngle);
    if (IsUninitVector(mPathPosition))
        mPathPosition = mPosition + mOrientation * (radius * 0.5f);
    const cQ3DVector3 oldFront = mPathPosition;
    const cQ3DVector3 movedFront = oldFront + forward * distance;
    const cQ3DVector3 movedBack = state->backPoint + state->heading * distance;
    cQ3DVector3 heading = UnitOr(movedFront - movedBack, forward);
    bool onStructure = false;
    // Backing up, the back leads: it stops where it would enter a lot the
    // car may not drive on, as the front does at a wall.
    cQ3DVector3 back = state->backPoint + heading * distance;
    bool held = HoldOutsideClosedLot(state->backPoint, back);
    PlayerDriveGetNetwork(state, onStructure, back, &state->backPoint);
    const cQ3DVector3 candidate = state->backPoint + heading * radius;
    cQ3DVector2 hit;
    cQ3DVector2 normal;
    cQ3DVector3 front;
    if (GetPlayerDriveLotIntersection(oldFront, candidate, &hit, &normal))
    {
        PlayerDriveGetNetwork(state, onStructure, {hit.x, state->backPoint.y, hit.y}, &front);
        HitWall(state, front, normal, heading);
    }
    else
    {
        // The wall check above only sees a front leaving open ground; one
        // that already stands on a closed cell is held at the next lot.
        cQ3DVector3 target{candidate.x, state->backPoint.y, candidate.z};
        held = HoldOutsideClosedLot(oldFront, target) || held;
        PlayerDriveGetNetwork(state, onStructure, target, &front);
        heading = UnitOr(front - state->backPoint, mOrientation);
        state->backPoint = front - heading * radius;
        state->heading = state->heading + (heading - state->heading) * params->mGripPercentage;
        if (held)
            DriveOnAfterHit(state, 0.0f);
    }
    mPathPosition = front;
    state->previousHeading = heading;
    const cQ3DVector3 middle = (front + state->backPoint) * 0.5f;
    const float place[3] = {middle.x, middle.y, middle.z};
    const float direction[3] = {heading.x, heading.y, heading.z};
    MoveTo(place, direction);
    return true;
}

void cVQMVehicle::SoundOffRoad(tAutomataStatePlayerDrive* state, cIVQMNetworkOccupant* piece)
{
    cIVQMLYRAEvents* audio = WL::LYRA();
    if (piece && state->offRoad && audio)
        audio->StartSound(kSurfaceOffRoadSound);
    const bool dusty = !mpNetworkOccupant && GetCurrentSpeed() != 0.0f;
    if (audio)
        dusty ? audio->StartSound(kSurfaceDustSound) : audio->EndSound(kSurfaceDustSound);
    if (dusty && audio)
        audio->StartSound(kSurfaceOffRoadSound);
    dusty ? StartNamedEffects("haze", 0, false) : StopNamedEffects("haze", 0);
}

void cVQMVehicle::DrivePlayerOffRoad(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params,
                                     cIVQMNetworkOccupant* piece, uint32 substeps, float time, float distance)
{
    SetAutomataFlag(kFlagIgnorePaths, true);
    if (piece != mpNetworkOccupant.operator->())
        SetPath(piece, 0, nullptr, true);
    SoundOffRoad(state, piece);
    for (uint32 step = 0; step < substeps; ++step)
    {
        DoPlayerDriveOffRoadTick(time, state, distance, params, piece);
        if (CollideWhileDriving(state, params))
            break;
    }
}
