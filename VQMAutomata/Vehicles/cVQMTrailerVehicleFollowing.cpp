/*
 * Places the trailers behind the tractor on each tick, either on its path or dragged across open
 * ground. On the road, WalkBack lists the segments behind the tractor, and each trailer goes where
 * the line across its hitch meets one of them. Off the road, a trailer is swung about its hitch by
 * its own heading and the tractor's speed. Both ways work from front to back, because a hitch is
 * taken from the leader's position after that leader was moved.
 */
#include "VQMAutomata/Vehicles/cVQMTrailerVehicle.h"

#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr float kTrailerTinySegment = 0.0001f;
// Compared with a squared length, so it stands for a ground length of about 0.003.
constexpr float kTrailerTinyGroundLengthSquared = 0.00001f;
constexpr float kTrailerTinyDirection = 0.00001f;
// Half the length of the line across the segment through the hitch.
constexpr float kTrailerCrossReach = 100.0f;

cQ3DVector3 PositionOf(cVQMVehicle& vehicle)
{
    cQ3DVector3 position;
    vehicle.GetPosition(&position.x);
    return position;
}

cQ3DVector3 HeadingOf(cVQMVehicle& vehicle)
{
    cQ3DVector3 heading;
    vehicle.GetOrientation(&heading.x);
    return heading;
}

// The direction from one point to another, or the fallback when they
// nearly meet.
cQ3DVector3 DirectionOr(const cQ3DVector3& from, const cQ3DVector3& to, const cQ3DVector3& fallback)
{
    cQ3DVector3 direction = to - from;
    // Points this close have no usable direction, and normalizing a zero vector would divide by
    // zero.
    if (direction.GetLength() < kTrailerTinyDirection)
        return fallback;
    direction.Normalize();
    return direction;
}

} // namespace

void cVQMTrailerVehicle::AppendPathBackward(std::vector<tWalkSegment>& walk, cIVQMNetworkOccupant* piece,
                                            uint32 key, const Points& points, size_t lastIndex)
{
    // With lastIndex 2 this adds p1 to p2, then p0 to p1. The points must not be empty, since
    // size() - 1 would wrap; both callers check that. Stopping at 1 keeps the unsigned index from
    // passing below zero, and a path of one point adds nothing.
    for (size_t index = std::min(lastIndex, points.size() - 1); index >= 1; --index)
        walk.push_back({points[index - 1], points[index], piece, key, &points});
}

std::vector<cVQMTrailerVehicle::tWalkSegment> cVQMTrailerVehicle::WalkBack() const
{
    std::vector<tWalkSegment> walk;
    if (!mpPathPoints || mpPathPoints->empty())
        return walk;
    const Points& points = *mpPathPoints;
    const size_t index = std::min(size_t(std::max(mPathPosIndex, 0)), points.size() - 1);
    // The first segment is the partial one, from the last point passed to the path position. A
    // negative index is taken as 0 and one past the end as the last point.
    walk.push_back({points[index], mPathPosition, mpNetworkOccupant, mPathKey, mpPathPoints});
    AppendPathBackward(walk, mpNetworkOccupant, mPathKey, points, index);
    for (auto entry = mPathHistory.rbegin(); entry != mPathHistory.rend(); ++entry)
    {
        cIVQMPathInfo* paths = entry->piece ? entry->piece->GetPathInfo() : nullptr;
        const Points* earlier = paths ? paths->GetPath(entry->pathKey, nullptr) : nullptr;
        // An earlier path that can't be found ends the walk, since going on to older ones would
        // leave a gap in the line.
        if (!earlier || earlier->empty())
            break;
        AppendPathBackward(walk, entry->piece, entry->pathKey, *earlier, earlier->size() - 1);
    }
    return walk;
}

bool cVQMTrailerVehicle::FindPointOnPathSegment(const cQ3DVector3& point, const cQ3DVector3& a,
                                                const cQ3DVector3& b, cQ3DVector3& out)
{
    const cQ3DVector3 along = b - a;
    if (std::fabs(along.x) < kTrailerTinySegment && std::fabs(along.y) < kTrailerTinySegment &&
        std::fabs(along.z) < kTrailerTinySegment)
        return false;
    cQ3DVector3 d = along;
    d.Normalize();
    // The cross line is the segment's direction turned by a right angle on the ground. For a = (0,
    // 10, 0), b = (0, 20, 10) and the point (3, 0, 4) it meets the segment at x 0, z 4, which is
    // 0.4 of the way, so the height is 14.
    const float crossStart[2] = {point.x + kTrailerCrossReach * d.z, point.z - kTrailerCrossReach * d.x};
    const float crossEnd[2] = {point.x - kTrailerCrossReach * d.z, point.z + kTrailerCrossReach * d.x};
    const float segmentStart[2] = {a.x, a.z};
    const float segmentEnd[2] = {b.x, b.z};
    float crossing[2] = {};
    if (!VQMGeometryUtilities::LinesIntersect2D(crossStart, crossEnd, segmentStart, segmentEnd, crossing))
        return false;
    const float groundSquared = along.x * along.x + along.z * along.z;
    float fraction = 0.0f;
    // A nearly vertical segment has almost no ground length to divide by, so the height of its
    // start is used.
    if (groundSquared > kTrailerTinyGroundLengthSquared)
        fraction = std::hypot(crossing[0] - a.x, crossing[1] - a.z) / std::sqrt(groundSquared);
    out = {crossing[0], a.y + along.y * fraction, crossing[1]};
    return true;
}

cQ3DVector3 cVQMTrailerVehicle::HitchPoint(cVQMVehicle& leader)
{
    return PositionOf(leader) - HeadingOf(leader) * leader.GetRadius();
}

void cVQMTrailerVehicle::FadeWithTractor(cVQMVehicle& trailer, float dt)
{
    const float opacity = GetOpacity();
    // Only a tractor that is both marked for removal and partly transparent passes its opacity on.
    if (opacity >= 1.0f || !CheckAutomataFlag(kFlagMarkedForRemove))
        return;
    trailer.SetOpacity(opacity, kTrailerFadeSeconds);
    trailer.UpdateOpacity(dt);
}

void cVQMTrailerVehicle::TickFollowingCars(float dt)
{
    const std::vector<tWalkSegment> walk = WalkBack();
    if (walk.empty())
        return;
    // Kept across the trailers: each search goes on from the segment where the car ahead was
    // found, so a trailer can share that segment but never land on a newer one.
    size_t segment = 0;
    cVQMVehicle* leader = this;
    for (cJXAutoRefCount<cVQMVehicle>& held : mTrailers)
    {
        cVQMVehicle& trailer = *held;
        FadeWithTractor(trailer, dt);
        const cQ3DVector3 hitch = HitchPoint(*leader);
        cQ3DVector3 found;
        while (segment < walk.size() &&
               !FindPointOnPathSegment(hitch, walk[segment].start, walk[segment].end, found))
            ++segment;
        // The known path is too short for this car, so it and those behind it aren't placed in
        // this tick.
        if (segment == walk.size())
            return;
        const tWalkSegment& on = walk[segment];
        trailer.SetPathPos(found);
        trailer.SetPath(on.piece, on.pathKey, on.points, true);
        const cQ3DVector3 direction = DirectionOr(on.start, on.end, HeadingOf(trailer));
        const cQ3DVector3& previous = trailer.GetPrevOrient();
        // A trailer without a previous heading takes the segment's.
        const cQ3DVector3 heading = IsUninitVector(previous) ? direction : (direction + previous) * 0.5f;
        const cQ3DVector3 position = found - heading * (GetRadius() * 0.5f);
        trailer.MoveTo(&position.x, &heading.x);
        trailer.SetPrevOrient(heading);
        leader = &trailer;
    }
}

bool cVQMTrailerVehicle::IsReversing()
{
    const auto* drive = static_cast<const tAutomataStatePlayerDrive*>(FindState(kStatePlayerDrive));
    return drive && drive->throttle < 0.0f;
}

void cVQMTrailerVehicle::TickFollowingCarsOffRoad(float dt)
{
    const bool reversing = IsReversing();
    cVQMVehicle* leader = this;
    for (cJXAutoRefCount<cVQMVehicle>& held : mTrailers)
    {
        cVQMVehicle& trailer = *held;
        FadeWithTractor(trailer, dt);
        const cQ3DVector3 hitch = HitchPoint(*leader);
        const cQ3DVector3 heading = HeadingOf(trailer);
        const float radius = trailer.GetRadius();
        cQ3DVector3 aim;
        if (reversing)
        {
            // Pushed straight back along the tractor's heading.
            aim = {hitch.x - mOrientation.x * 2.0f * radius, hitch.y,
                   hitch.z - mOrientation.z * 2.0f * radius};
            // Without a map the aim keeps the height of the hitch.
            if (cIVQMTrafficNetworkMap* map = WL::spTrafficNetworkMap)
                aim.y = map->GetRoadAltitude(aim.x, aim.z);
        }
        else
        {
            const cQ3DVector3 rear = PositionOf(trailer) - heading * radius;
            const cQ3DVector3 averaged = (heading + DirectionOr(rear, hitch, heading)) * 0.5f;
            // The rear is drawn forward by the tractor's speed, along the mean of the trailer's
            // heading and the line to the hitch. A faster rig therefore moves the aim further in a
            // tick.
            aim = rear + averaged * GetActualSpeed();
        }
        const cQ3DVector3 newHeading = DirectionOr(aim, hitch, heading);
        // Measured back from the hitch, so the trailer's front stays attached however far it
        // swings: a hitch at z 6, heading (0, 0, 1) and radius 5 put the car at z 1.
        const cQ3DVector3 position = hitch - newHeading * radius;
        trailer.MoveTo(&position.x, &newHeading.x);
        // AddCarAtEnd measures the last car by its path position, so this must follow the car off
        // the road too. The stored heading is what TickFollowingCars blends from once the rig is
        // back on a path.
        trailer.SetPathPos(hitch);
        trailer.SetPrevOrient(newHeading);
        leader = &trailer;
    }
}
