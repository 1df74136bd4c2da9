/*
 * Moves the driven car along the path points of the network piece under it, one substep at a time,
 * and crosses to the next piece when a path runs out. DrivePlayerOnRoad joins a path if the car
 * has none to follow, advances and checks for collisions in each substep, and tries lane changes
 * once at the end. The steps share the current piece, path key, points and index, which SetPath
 * and the index writes after it must keep in agreement. Candidate paths are snapped to first and
 * dropped if they lie on another level.
 */
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <cmath>

// Driving on the road: the vehicle keeps to the lanes of the piece under it
// and changes lane when the player steers hard or taps a side key.

namespace
{
constexpr uint32 kRoadPathType = 1;
constexpr uint32 kRoadSteerPositive = 2;
constexpr uint32 kRoadSteerNegative = 3;
constexpr uint32 kRoadOffRoadSound = 5;
constexpr uint32 kRoadDustSound = 16;
// A lane or path more than this above or below is another level.
constexpr float kRoadMaxLaneHeightChange = 4.0f;
// How far from the vehicle a path may start to be joined.
constexpr float kRoadJoinRadius = 16.0f;
constexpr float kRoadNextPieceRadius = 4.0f;
constexpr float kRoadTapSideLength = 5.0f;
constexpr float kRoadTapMinimumCosine = 0.8f;

// The limit itself is excluded: heights 10 and 13.9 match, 10 and 14 do not.
bool WithinLaneHeight(float a, float b)
{
    return std::fabs(a - b) < kRoadMaxLaneHeightChange;
}

cIVQMPathInfo::tPathType RoadPathType()
{
    return cIVQMPathInfo::tPathType(kRoadPathType);
}

// The keys of paths starting near the point towards the exit edge, or
// towards any edge when none goes that way.
std::vector<uint32> RoadPathsNear(cIVQMPathInfo& paths, const cQ3DVector3& point, uint8 entry, uint8 exit,
                                  float radius)
{
    std::vector<uint32> keys = paths.GetPathsNearStartPoint(RoadPathType(), point, entry, exit, radius);
    if (keys.empty())
        keys = paths.GetPathsNearStartPoint(RoadPathType(), point, entry, VQMPathKey::kNoEdge, radius);
    return keys;
}
} // namespace

// Takes the first key in the array's order that lies on the point's level, not the nearest one. On
// success the point is left snapped to that path and key and index describe it; on failure all
// three keep the caller's values.
const cVQMVehicle::Points* cVQMVehicle::ChoosePathFromKeyArray(cIVQMPathInfo* paths,
                                                               std::vector<uint32>& keys, cQ3DVector3& point,
                                                               uint32& key, int& index)
{
    if (!paths)
        return nullptr;
    for (uint32 candidate : keys)
    {
        const Points* points = paths->GetPath(candidate, nullptr);
        if (!points)
            continue;
        // Snapping moves the point in place, so it is put back after a rejected candidate.
        // Otherwise the next one would be measured from the wrong height.
        const cQ3DVector3 before = point;
        const int32 snapped = paths->SnapPointToPath(point, points);
        if (WithinLaneHeight(point.y, before.y))
        {
            key = candidate;
            index = snapped;
            return points;
        }
        point = before;
    }
    return nullptr;
}

// Puts the car on a path of the piece, preferring one that leaves by the edge it is steered
// towards. A piece without path info leaves the current path as it is, while one with no fitting
// path is still set, with kNoPathKey and no points.
void cVQMVehicle::JoinRoad(cIVQMNetworkOccupant* piece, cQ3DVector3 steered)
{
    cIVQMPathInfo* paths = piece->GetPathInfo();
    if (!paths)
        return;
    uint8 exit = VQMPathKey::kNoEdge;
    GetEdgeFromVector(piece, steered, exit, false);
    std::vector<uint32> keys =
        RoadPathsNear(*paths, GetPathPos(), VQMPathKey::kNoEdge, exit, kRoadJoinRadius);
    cQ3DVector3 point = GetPathPos();
    uint32 key = kNoPathKey;
    int index = 0;
    const Points* points = ChoosePathFromKeyArray(paths, keys, point, key, index);
    SetPath(piece, key, points, true);
    if (points)
        mPathPosIndex = index;
}

// Carries the car from the exit edge of its current path onto the neighbouring piece. Returns
// false when there is no neighbour, no path info or no path starting nearby, and the current path
// is then untouched.
bool cVQMVehicle::ChooseNewPlayerDriveDestination(cQ3DVector3& steeredHeading)
{
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    const uint8 exit = VQMPathKey::Exit(mPathKey);
    tVQMTrafficTileInfo* tile =
        map && mpNetworkOccupant
            ? map->GetTileInfoAtNeighborEdge(mpNetworkOccupant, exit, false, kRoadPathType)
            : nullptr;
    cIVQMNetworkOccupant* next = tile ? tile->piece : nullptr;
    cIVQMPathInfo* paths = next ? next->GetPathInfo() : nullptr;
    if (!paths)
        return false;
    uint8 nextExit = VQMPathKey::kNoEdge;
    GetEdgeFromVector(next, steeredHeading, nextExit, false);
    // The edge left by is the opposite edge of the next piece: leaving by 3 means entering by (3 +
    // 2) % 4 = 1.
    const std::vector<uint32> keys =
        RoadPathsNear(*paths, GetPathPos(), uint8((exit + 2) % 4), nextExit, kRoadNextPieceRadius);
    if (keys.empty())
        return false;
    SetPath(next, keys.front(), nullptr, true);
    // No points were handed to SetPath, so success is judged by whether the car has points
    // afterwards.
    return mpPathPoints != nullptr;
}

bool cVQMVehicle::AdvanceOnRoad(tAutomataStatePlayerDrive* state, float distance, cQ3DVector3& steered)
{
    cQ3DVector3 point;
    if (!InterpolateAlongPath(distance, GetPathPos(), point))
    {
        // The next piece is tried once, with the full distance again; failing there too ends the
        // drive on the road.
        if (!ChooseNewPlayerDriveDestination(steered) || !InterpolateAlongPath(distance, GetPathPos(), point))
            return false;
    }
    const cQ3DVector3 direction = point - GetPathPos();
    // A step that ends where it began has no direction, so the car keeps its heading.
    PlaceFrontOnPath(point, direction.GetLength() > 0.0f ? direction : mOrientation);
    mDestination = point;
    // DoPlayerDriveOffRoadTick starts from this back point and heading, so they are refreshed in
    // each step for a car that leaves the road.
    state->backPoint = point - mOrientation * GetRadius();
    state->heading = mOrientation;
    state->previousHeading = mOrientation;
    return true;
}

// Returns false only after the car has been removed because it could not advance. A car left
// without path points skips the steps and still returns true.
bool cVQMVehicle::DrivePlayerOnRoad(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params,
                                    cIVQMNetworkOccupant* piece, uint32 substeps, float distance)
{
    if (cIVQMLYRAEvents* audio = WL::LYRA())
    {
        audio->EndSound(kRoadOffRoadSound);
        audio->EndSound(kRoadDustSound);
    }
    StopNamedEffects("haze", 0);
    cQ3DVector3 steered = SteeredHeading(mOrientation, state->steeringAngle);
    // DrivePlayerOffRoad sets this flag, so a car coming back to the road has to find a path anew
    // before it can advance.
    if (CheckAutomataFlag(kFlagIgnorePaths) || IsUninitVector(GetPathPos()))
        JoinRoad(piece, steered);
    SetAutomataFlag(kFlagIgnorePaths, false);
    for (uint32 step = 0; step < substeps && mpPathPoints; ++step)
    {
        if (!AdvanceOnRoad(state, distance, steered))
        {
            Remove(false);
            return false;
        }
        // A hit ends the remaining substeps, but the lane changes below are still tried.
        if (CollideWhileDriving(state, params))
            break;
    }
    ChangeLaneBySteering(state, params, steered);
    ChangeLaneByTap(state);
    return true;
}

// Looks for a path from the same entry edge to the edge steered towards, and switches only if it
// differs from the current one. An angle exactly at the threshold does not count.
void cVQMVehicle::ChangeLaneBySteering(tAutomataStatePlayerDrive* state, tAutomataPlayerDriveParams* params,
                                       const cQ3DVector3& steered)
{
    if (!mpPathPoints || !mpPathInfo || std::fabs(state->steeringAngle) <= params->mTurnAngleThreshhold)
        return;
    uint8 exit = VQMPathKey::kNoEdge;
    GetEdgeFromVector(mpNetworkOccupant, steered, exit, false);
    uint32 key = kNoPathKey;
    const Points* points = mpPathInfo->GetBestPath(RoadPathType(), VQMPathKey::Entry(mPathKey), exit,
                                                   GetPathPos(), &key, nullptr);
    if (!points || points == mpPathPoints)
        return;
    // Snapping works on a copy, so a path on another level is refused without moving the car.
    cQ3DVector3 snapped = GetPathPos();
    const int32 index = mpPathInfo->SnapPointToPath(snapped, points);
    if (!WithinLaneHeight(snapped.y, GetPathPos().y))
        return;
    SetPath(mpNetworkOccupant, key, points, true);
    mPathPosIndex = index;
    mDestination = snapped;
}

// Does nothing for a car that is not moving forward. If both side keys were tapped, the positive
// side wins.
void cVQMVehicle::ChangeLaneByTap(tAutomataStatePlayerDrive* state)
{
    const bool towardsPositive = state->tapped[kRoadSteerPositive];
    if (GetActualSpeed() <= 0.0f || !mpPathPoints || !mpPathInfo ||
        !(towardsPositive || state->tapped[kRoadSteerNegative]))
        return;
    // The heading turned a quarter across the ground: (0, 0, 1) gives (1, 0, 0) for the positive
    // side and (-1, 0, 0) for the other.
    cQ3DVector3 side = towardsPositive ? cQ3DVector3{mOrientation.z, 0.0f, -mOrientation.x}
                                       : cQ3DVector3{-mOrientation.z, 0.0f, mOrientation.x};
    if (const float length = side.GetLength(); length > 0.0f)
        side *= kRoadTapSideLength / length;
    cQ3DVector3 found;
    uint32 key = kNoPathKey;
    int32 index = 0;
    // The side is 5 long against a heading of about 1, so the search direction points mostly
    // sideways: (0, 0, 1) becomes (5, 0, 1).
    if (!mpPathInfo->GetPathIntersection(mPathKey, mPosition, mOrientation + side, kRoadTapMinimumCosine,
                                         found, key, index))
        return;
    const Points* points = mpPathInfo->GetPath(key, nullptr);
    if (!points)
        return;
    // Snapped only to compare heights; the index used below is the one the intersection gave.
    mpPathInfo->SnapPointToPath(found, points);
    if (!WithinLaneHeight(found.y, mPosition.y))
        return;
    SetPath(mpNetworkOccupant, key, nullptr, true);
    mPathPosIndex = index;
}
