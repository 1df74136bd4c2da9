/*
 * Drives a vehicle along the points of its network path. DoPathTick turns speed into a distance,
 * caps it with GetSafeDistance, walks that far along the path and lets PlaceFrontOnPath set the
 * vehicle down. mPathPosition is the front's point on the path, while mPosition lies half of
 * mfRadius behind it, so the two must be kept in step. StartTrip and PlaceAtPathStart set the
 * starting point, and HandleNetworkOccupantRemoved deals with the loss of the piece underneath.
 */
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
// Below this a segment gives no direction.
constexpr float kfAutomatonOrientationEpsilon = 0.00001f;
constexpr float kVehicleLeaderSpeedSeconds = 0.5f;
// What the vehicle keeps from the leader's back, and from its front when
// the leader's back is the farther.
constexpr float kLeaderBackGap = 1.0f;
constexpr float kLeaderFrontGap = 3.0f;
constexpr float kMinStopLightDistance = 1.0f;
} // namespace

// The last point starts no segment: with four points the valid indexes are 0 to 2. Others give the
// default vector, which BlendHeading is left to deal with.
cQ3DVector3 cVQMVehicle::SegmentDirection(const Points& points, int32 index) const
{
    if (index < 0 || size_t(index) + 1 >= points.size())
        return {};
    return points[size_t(index) + 1] - points[size_t(index)];
}

// Two parts new direction and one part old smooth the turn at a corner: from (0, 0, 1) towards (1,
// 0, 0) gives about (0.67, 0, 0.33). Without a usable direction the old heading stays, or +z if
// there is none yet.
cQ3DVector3 cVQMVehicle::BlendHeading(const cQ3DVector3& direction) const
{
    const float length = direction.GetLength();
    if (length <= kfAutomatonOrientationEpsilon)
        return IsUninitVector(mPrevOrientation) ? cQ3DVector3{0.0f, 0.0f, 1.0f} : mPrevOrientation;
    const cQ3DVector3 unit = direction * (1.0f / length);
    if (IsUninitVector(mPrevOrientation))
        return unit;
    return (unit * 2.0f + mPrevOrientation) * (1.0f / 3.0f);
}

void cVQMVehicle::PlaceFrontOnPath(const cQ3DVector3& point, const cQ3DVector3& direction)
{
    const cQ3DVector3 heading = BlendHeading(direction);
    const cQ3DVector3 position = point - heading * (mfRadius * 0.5f);
    mDestination = position;
    MoveTo(&position.x, &heading.x);
    // Stored only after the blend above has used the old value; the next blend starts from this
    // one.
    mPrevOrientation = heading;
    mPathPosition = point;
    SetAutomataFlag(kFlagStopped, false);
}

bool cVQMVehicle::DoPathTick(float dt)
{
    const cQ3DVector3 before = mPosition;
    const float speed = mSpeedTween.GetValue();
    const float modifier = GetSpeedModifier();
    // A special route with no legs left counts as finished only once the vehicle has stopped.
    if (CheckAutomataFlag(kFlagSpecialRoute) && mRoute.empty() && CheckAutomataFlag(kFlagStopped))
    {
        HandleReachedRouteDestination();
        return true;
    }
    const float distance = speed * modifier * dt;
    UpdateCollision();
    const float safe = GetSafeDistance();
    if (safe < kSafeDistanceUnlimited && mpLeader)
        SetSpeed(mpLeader->GetCurrentSpeed(), kVehicleLeaderSpeedSeconds);
    // If the speed allows 2 but only 0.5 is free, the vehicle moves 0.5. A safe distance of zero
    // or less leads to the stopping branch.
    const float move = std::min(distance, safe);
    if (move > 0.0f)
    {
        if (IsUninitVector(mPathPosition))
            mPathPosition = mPosition;
        cQ3DVector3 point;
        if (!InterpolateAlongPath(move, mPathPosition, point, &mPathPosIndex, mpPathPoints, &mfPathParameter))
        {
            // The path ended before the whole move was used up. The vehicle is not placed in this
            // tick; the flag and the callback report the arrival.
            SetAutomataFlag(kFlagReachedDestination, true);
            SendCallbackMessage(kEventReachedDestination, 0);
            return true;
        }
        PlaceFrontOnPath(point, SegmentDirection(*mpPathPoints, mPathPosIndex));
    }
    else
    {
        SetAutomataFlag(kFlagStopped, true);
        // Run into the vehicle ahead: it cannot be untangled.
        if (move < -mfRadius && !CheckAutomataFlag(kFlagSpecialRoute))
        {
            // With a radius of 4, a move of -5 removes the vehicle, while -3 only makes it wait.
            // This is the one way out that returns false.
            Remove(false);
            return false;
        }
    }
    if (dt > 0.0f)
        mfActualSpeed = (mPosition - before).GetLength() / dt;
    return true;
}

// Gives the smaller of the way to a stop light, taken to be at the path's end, and the gap to the
// leader. Both are straight-line distances, not lengths along the path. The result is negative
// when the vehicles are too close, which DoPathTick relies on.
float cVQMVehicle::GetSafeDistance()
{
    float safe = kSafeDistanceUnlimited;
    if (mpPathPoints && !mpPathPoints->empty() && CheckAutomataFlag(kFlagStopLight))
    {
        safe = (mpPathPoints->back() - mPathPosition).GetLength();
        if (safe < kMinStopLightDistance)
            safe = 0.0f;
    }
    if (!mpLeader || !GetDetectCollisions())
        return safe;
    cQ3DVector3 leaderPosition;
    cQ3DVector3 leaderHeading;
    mpLeader->GetPosition(&leaderPosition.x);
    mpLeader->GetOrientation(&leaderHeading.x);
    const cQ3DVector3 leaderBack = leaderPosition - leaderHeading * mpLeader->GetRadius();
    const float toBack = (leaderBack - mPathPosition).GetLength();
    const float toFront = (leaderPosition - mPathPosition).GetLength();
    const float gap = toBack <= toFront ? toBack - kLeaderBackGap : toFront - kLeaderFrontGap;
    // With a radius of 4, the leader's back 6 away and its front 10 away, the gap is 6 - 1 = 5 and
    // the result 5 - 2 = 3.
    return std::min(safe, gap - 0.5f * mfRadius);
}

bool cVQMVehicle::StartTrip(cIVQMNetworkOccupant* piece, uint32 key, bool findNearest)
{
    if (!cVQMTrafficAutomaton::StartTrip(piece, key, findNearest))
        return false;
    if (!mpPathPoints || !mpPathInfo || CheckAutomataFlag(kFlagIgnorePaths))
        return true;
    // Nothing is carried over from an earlier path, so the front just snaps to the nearest place
    // on the new one.
    if (mfPathParameter <= 0.0f)
    {
        mpPathInfo->SnapPointToPath(mPathPosition, mpPathPoints);
        return true;
    }
    // A vehicle carried over from a finished path starts that far along.
    mfPathParameter = std::min(mfPathParameter, GetSafeDistance());
    const Points& points = *mpPathPoints;
    // The distance is measured from the first point, so the index has to start there as well.
    mPathPosIndex = 0;
    cQ3DVector3 point;
    cQ3DVector3 direction;
    if (InterpolateAlongPath(mfPathParameter, points.front(), point, &mPathPosIndex, mpPathPoints))
        direction = SegmentDirection(points, mPathPosIndex);
    else
        direction = SegmentDirection(points, int32(points.size()) - 2);
    PlaceFrontOnPath(point, direction);
    return true;
}

// The caller must make sure that mpPathPoints is set and not empty. A single point gives no
// heading, so then only mPathPosition is set and the vehicle isn't moved.
void cVQMVehicle::PlaceAtPathStart()
{
    cQ3DVector3 first = mpPathPoints->front();
    OffsetPathPoint(first);
    mPathPosition = first;
    if (mpPathPoints->size() < 2)
        return;
    cQ3DVector3 second = (*mpPathPoints)[1];
    OffsetPathPoint(second);
    cQ3DVector3 heading = second - first;
    heading.Normalize();
    const cQ3DVector3 position = first - heading * (mfRadius * 0.5f);
    MoveTo(&position.x, &heading.x);
}

void cVQMVehicle::HandleNetworkOccupantRemoved()
{
    // A vehicle already marked for removal, not controlling itself or close to the surface is left
    // to the base.
    if (!GetMarkedForRemove() && GetSelfControlling() && IsHighAboveSurface())
    {
        PushState(kStatePlummet, nullptr, -1.0f, false, 0, 0, nullptr);
        return;
    }
    cVQMTrafficAutomaton::HandleNetworkOccupantRemoved();
}

bool cVQMVehicle::IsHighAboveSurface() const
{
    int cellX = 0;
    int cellZ = 0;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain || !CellOfPosition(mPosition, cellX, cellZ))
        return false;
    // The higher of ground and water counts: at height 40 over ground at 10 and water at 25, the
    // drop is 15, not 30.
    const float surface = std::max(terrain->GetAltitude(mPosition.x, mPosition.z),
                                   terrain->GetWaterLevel(mPosition.x, mPosition.z));
    return std::abs(mPosition.y - surface) > kPlummetHeight;
}
