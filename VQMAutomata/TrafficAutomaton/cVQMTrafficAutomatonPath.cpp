/*
 * Moves a traffic automaton along the points of the network piece it stands on, or in a straight
 * line to a destination, and switches it between pieces. StartTrip and SnapToPath choose a piece
 * and a path key and hand them to SetPath, which stores the path and tells the network map about
 * the change. DoPathTick then limits a step by lights and leader, lets InterpolateAlongPath find
 * the new point and moves there. They share mpNetworkOccupant, mpPathInfo, mpPathPoints and
 * mPathPosIndex, which have to describe the same piece. DoStraightLineTick works from mDestination
 * and needs no path.
 */
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQMAudio/Events/cIVQMLYRAEvents.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tBehaviorTemplate.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kTrafficTinyLength = 1e-5f;
constexpr float kTrafficTinyOffset = 1e-4f;
constexpr float kTrafficMinHorizontalMove = 0.001f;
constexpr float kTrafficCityEdgeMargin = 0.5f;
constexpr float kTunnelEnterFadeSeconds = 0.8f;
constexpr float kTunnelLeaveFadeSeconds = 0.1f;
constexpr float kLeaderSpeedSeconds = 0.5f;
constexpr uint32 kTunnelSound = 14;

float HorizontalLength(const cQ3DVector3& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// Into [0, size - margin]; a negative value becomes 0 first.
float ClampToCity(float value, float size)
{
    // For a size of 256, a value of 300 becomes 255.5 and -4 becomes 0, so the result stays below
    // the size.
    return std::min(std::max(value, 0.0f), size - kTrafficCityEdgeMargin);
}
} // namespace

// Returns false only after removing the automaton; waiting, arriving and moving all return true.
bool cVQMTrafficAutomaton::DoPathTick(float dt)
{
    if (CheckAutomataFlag(kFlagSpecialRoute) && mRoute.empty() && mLookahead.empty() &&
        CheckAutomataFlag(kFlagStopped))
    {
        HandleReachedRouteDestination();
        return true;
    }
    // Taken before the speed changes below, so a slowdown ordered in this tick shortens the step
    // from the next one on.
    const float step = GetCurrentSpeed() * GetSpeedModifier() * dt;
    // Has to run before GetSafeDistance, which reads the stop light flag and the leader that are
    // updated here.
    UpdateCollision();
    const float safe = GetSafeDistance();
    // Without a leader a limited distance comes from a stop light alone, and the speed set by
    // UpdateCollision stands.
    if (safe < kSafeDistanceUnlimited && mpLeader)
        SetSpeed(mpLeader->GetCurrentSpeed(), kLeaderSpeedSeconds);
    const float move = std::min(step, safe);
    // The distance to a leader has mfRadius and a gap of 3 taken off, so it can be negative. With
    // a radius of 2 and a leader 4 away it is -1 and the automaton waits; at 2.5 away it is -2.5,
    // below -2, and it is removed. Automata on special routes wait in both cases.
    if (move <= 0.0f)
    {
        SetAutomataFlag(kFlagStopped, true);
        // Run into the automaton ahead: it cannot be untangled.
        if (move < -mfRadius && !CheckAutomataFlag(kFlagSpecialRoute))
        {
            Remove(false);
            return false;
        }
        return true;
    }
    cQ3DVector3 point;
    // On false the path is used up, yet the move below still happens, because point may then lie
    // past the path's end.
    if (!InterpolateAlongPath(move, mPosition, point))
    {
        SetAutomataFlag(kFlagReachedDestination, true);
        SendCallbackMessage(kEventReachedDestination, 0);
    }
    if (cIVQMCity* city = WL::City())
    {
        point.x = ClampToCity(point.x, city->SizeX());
        point.z = ClampToCity(point.z, city->SizeZ());
    }
    // Height is left out: a step of at most 0.001 over the ground counts as standing still and
    // keeps the heading.
    if (HorizontalLength(point - mPosition) > kTrafficMinHorizontalMove)
    {
        SetAutomataFlag(kFlagStopped, false);
        // The height is settled before the heading is taken, so that the heading follows the
        // slope.
        DropOntoPiece(point);
        cQ3DVector3 heading;
        UpdateOrientation(point, &heading);
        MoveTo(&point.x, &heading.x);
    }
    else
    {
        MoveTo(&point.x, nullptr);
        SetAutomataFlag(kFlagStopped, true);
    }
    return true;
}

// Walks on from segment *index, using up distance segment by segment, and returns false once the
// path ends. With points at 0, 10 and 16 on a line, no offset and a start at 8, a distance of 5
// uses 2 to reach 10 and stops at 13. A distance of 12 has 10 left for the last segment of 6, so
// it ends at 20 with a leftover of 4.
bool cVQMTrafficAutomaton::InterpolateAlongPath(float distance, const cQ3DVector3& from, cQ3DVector3& to,
                                                int32* index, const Points* points, float* leftover)
{
    if (!index)
        index = &mPathPosIndex;
    if (!points)
        points = mpPathPoints;
    if (!points)
        return false;
    to = from;
    if (leftover)
        *leftover = 0.0f;
    const int32 last = int32(points->size()) - 1;
    if (*index < 0)
        *index = 0;
    // Already at the last point: to stays at from and the whole distance is left over. An empty
    // list gives a last of -1 and ends here too.
    if (*index >= last)
    {
        if (leftover)
            *leftover = distance;
        return false;
    }
    while (*index < last)
    {
        cQ3DVector3 target = (*points)[size_t(*index) + 1];
        OffsetPathPoint(target);
        cQ3DVector3 v = target - to;
        const float length = v.GetLength();
        // Points that coincide are not normalized, which would divide by zero.
        if (length > kTrafficTinyLength)
            v *= 1.0f / length;
        if (length >= distance)
        {
            to = to + v * distance;
            return true;
        }
        ++*index;
        if (*index >= last && distance > 0.0f && length > 0.0f)
        {
            // Overshoot the end by what is left, so that the next piece can
            // carry on from there.
            if (leftover)
                *leftover = distance - length;
            // Still measured from the start of this segment, so the full distance is applied and
            // not just the leftover.
            to = to + v * distance;
            return false;
        }
        to = target;
        distance -= length;
    }
    return false;
}

// Shifts every point of a path by the same vector, taken from its first and last point, so the
// path keeps its shape and segment lengths.
void cVQMTrafficAutomaton::OffsetPathPoint(cQ3DVector3& point)
{
    float offset = mfPathOffset;
    if (const tAutomataState* top = GetState(); top && top->behavior)
        offset += top->behavior->pathOffset;
    if (std::fabs(offset) < kTrafficTinyOffset || !mpPathPoints || mpPathPoints->size() < 2)
        return;
    const cQ3DVector3 d = mpPathPoints->back() - mpPathPoints->front();
    const float length = HorizontalLength(d);
    // A path that ends where it starts has no side to offset to.
    if (length < kTrafficTinyLength)
        return;
    // side is as long as d is over the ground, hence the division by length. The sign test keeps
    // opposite directions on one side: d = (10, 0) and d = (-10, 0) both give a side of -10 in z,
    // so an offset of 2 moves either path by -2 in z.
    const cQ3DVector3 side = d.x + d.z >= 0.0f ? cQ3DVector3{d.z, 0.0f, -d.x} : cQ3DVector3{-d.z, 0.0f, d.x};
    point = point + side * (offset / length);
}

void cVQMTrafficAutomaton::UpdateOrientation(const cQ3DVector3& target, cQ3DVector3* heading)
{
    if (!heading)
        return;
    const cQ3DVector3 v = target - mPosition;
    // A target at the current position gives no direction, so the heading falls back to +z.
    const float length = v.GetLength();
    *heading = length > kTrafficTinyLength ? v * (1.0f / length) : cQ3DVector3{0.0f, 0.0f, 1.0f};
}

// Height is stored but plays no part in heading or arrival: a destination straight above or below
// counts as reached at once.
void cVQMTrafficAutomaton::SetDestination(const float* destination)
{
    SetAutomataFlag(kFlagReachedDestination, false);
    mDestination = {destination[0], destination[1], destination[2]};
    cQ3DVector3 delta = mDestination - mPosition;
    delta.y = 0.0f;
    const float distance = delta.GetLength();
    if (distance > 0.0f)
    {
        const cQ3DVector3 heading = delta * (1.0f / distance);
        MoveTo(nullptr, &heading.x);
        return;
    }
    ReachDestination();
}

void cVQMTrafficAutomaton::ReachDestination()
{
    SetAutomataFlag(kFlagReachedDestination, true);
    SendCallbackMessage(kEventReachedDestination, 0);
}

bool cVQMTrafficAutomaton::DoStraightLineTick(float dt)
{
    // A negative coordinate stands for no destination; using the own position makes the distance
    // 0, which ends the trip below.
    if (mDestination.x < 0.0f || mDestination.y < 0.0f || mDestination.z < 0.0f)
        mDestination = mPosition;
    cQ3DVector3 delta = mDestination - mPosition;
    delta.y = 0.0f;
    const float distance = delta.GetLength();
    const float step = GetCurrentSpeed() * GetSpeedModifier() * dt;
    if (distance > 0.0f && step > 0.0f)
    {
        const bool blocked =
            CheckAutomataFlag(kFlagCollide) && mpManager && mpManager->GetCollidingAutomaton(this, 1.0f);
        const float remaining = blocked ? 0.0f : distance;
        // Arrival is decided before moving. With 5 to go and steps of 2 it moves twice, then
        // reports arrival with 1 left. A blocked automaton has 0 remaining and ends its trip the
        // same way.
        if (remaining > step)
            return MoveStraight(delta * (step / distance));
    }
    SetAutomataFlag(kFlagStopped, true);
    ReachDestination();
    return true;
}

bool cVQMTrafficAutomaton::MoveStraight(const cQ3DVector3& move)
{
    SetAutomataFlag(kFlagStopped, false);
    cQ3DVector3 point = mPosition + move;
    cIVQMCity* city = WL::City();
    // A point outside the city is refused without moving, whereas the path tick clamps it. A
    // coordinate equal to the size is already outside.
    if (point.x < 0.0f || point.z < 0.0f || (city && (point.x >= city->SizeX() || point.z >= city->SizeZ())))
        return false;
    cQ3DVector3 heading;
    UpdateOrientation(point, &heading);
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    if (map && !CheckAutomataFlag(kFlagIgnoreRoads))
    {
        if (map->ConstrainVectorToNetworkTile(mPosition, point,
                                              IsTrain() ? kRailNetworkMask : kRoadLikeNetworkMask))
            point.y = map->GetRoadAltitude(point.x, point.z);
        else
            Remove(false);
    }
    MoveTo(&point.x, &heading.x);
    return true;
}

void cVQMTrafficAutomaton::DropOntoPiece(cQ3DVector3& point)
{
    // Paths that carry their own elevation keep the height of their points; otherwise the piece
    // supplies it.
    if (mpNetworkOccupant && !(mpPathInfo && mpPathInfo->UseElevation()))
        point.y = mpNetworkOccupant->GetAltitude(point.x, point.z);
}

void cVQMTrafficAutomaton::SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points,
                                   bool keepPosition)
{
    // Keeps the old piece alive after the member is reassigned, since the tunnel and map updates
    // below still need it.
    cJXAutoRefCount<cIVQMNetworkOccupant> oldPiece = mpNetworkOccupant;
    const uint32 oldKey = mPathKey;
    mpNetworkOccupant = piece;
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (paths && !points)
        points = paths->GetPath(key, nullptr);
    // The path ticks read a path's first and last point: an empty one is none.
    if (points && paths && !points->empty())
    {
        // All of this is set before PlaceAtPathStart, which reads the points and, through
        // DropOntoPiece, the piece and its path info. The points are borrowed from the caller or
        // the path info, not copied.
        mPathKey = key;
        mpPathInfo = paths;
        mpPathPoints = points;
        mPathPosIndex = 0;
        if (keepPosition)
            SetAutomataFlag(kFlagReachedDestination, false);
        else
            PlaceAtPathStart();
    }
    else
    {
        // Without a usable path the automaton still changes pieces, and mPathKey keeps its former
        // value.
        mpPathPoints = nullptr;
        mpPathInfo = nullptr;
        mPathPosIndex = 0;
    }
    if (oldPiece.operator->() != piece)
        FadeForTunnels(oldPiece, piece);
    // Runs even if the piece is the same, because the key may differ; the old key goes along for
    // leaving the map entry.
    MoveBetweenPieces(oldPiece, oldKey, piece);
}

// Fetches the borrowed pointers again for the same piece and key. mPathPosIndex is kept, so the
// automaton carries on at the same segment.
void cVQMTrafficAutomaton::ReloadPathData()
{
    mpPathInfo = mpNetworkOccupant ? mpNetworkOccupant->GetPathInfo() : nullptr;
    mpPathPoints = mpPathInfo ? mpPathInfo->GetPath(mPathKey, nullptr) : nullptr;
}

void cVQMTrafficAutomaton::PlaceAtPathStart()
{
    // A single point gives no direction, so the automaton stays where it is.
    if (mpPathPoints->size() < 2)
        return;
    cQ3DVector3 start = (*mpPathPoints)[0];
    cQ3DVector3 next = (*mpPathPoints)[1];
    OffsetPathPoint(start);
    OffsetPathPoint(next);
    DropOntoPiece(start);
    DropOntoPiece(next);
    cQ3DVector3 heading = next - start;
    heading.Normalize();
    MoveTo(&start.x, &heading.x);
    // Comes after MoveTo because SetDestination measures from mPosition. It also clears the
    // reached flag.
    SetDestination(&next.x);
}

void cVQMTrafficAutomaton::FadeForTunnels(cIVQMNetworkOccupant* oldPiece, cIVQMNetworkOccupant* newPiece)
{
    const bool wasTunnel = IsTunnel(oldPiece);
    // The driven vehicle's tunnel sound runs while it is underground.
    cIVQMLYRAEvents* sounds = PlayerDriveState() ? WL::LYRA() : nullptr;
    if (IsTunnel(newPiece) && !wasTunnel)
    {
        SetOpacity(0.0f, kTunnelEnterFadeSeconds);
        if (sounds)
            sounds->StartSound(kTunnelSound);
    }
    else if (wasTunnel)
    {
        // Applies whatever the next piece is, so going from one tunnel piece to another also fades
        // the automaton in.
        SetOpacity(1.0f, kTunnelLeaveFadeSeconds);
        if (sounds)
            sounds->EndSound(kTunnelSound);
    }
}

void cVQMTrafficAutomaton::MoveBetweenPieces(cIVQMNetworkOccupant* oldPiece, uint32 oldKey,
                                             cIVQMNetworkOccupant* newPiece)
{
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    if (!map)
        return;
    if (oldPiece)
        map->ExitNetwork(this, oldPiece, oldKey);
    if (!newPiece)
        return;
    ReturnToDefaultSpeed();
    // Entering comes before FindLeader, which first looks for this automaton in the list of its
    // own piece and finds no leader if it is not there.
    map->EnterNetwork(this, newPiece);
    if (CheckAutomataFlag(kFlagCollide))
        SetLeader(FindLeader());
}

bool cVQMTrafficAutomaton::StartTrip(cIVQMNetworkOccupant* piece, uint32 key, bool findNearest)
{
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    if (!paths)
        return false;
    const Points* points = paths->GetPath(key, nullptr);
    // GetBestPath also writes the key of the path it picked, and everything below uses that key.
    if (!points && findNearest)
        points = paths->GetBestPath(VQMPathKey::Type(key), VQMPathKey::Entry(key), VQMPathKey::Exit(key),
                                    GetPathPos(), &key, nullptr);
    if (!points || points->size() < 2)
        return false;
    // findNearest doubles as keepPosition: a path chosen by nearness is joined from the current
    // position, an exact one is started at its first point.
    SetPath(piece, key, points, findNearest);
    if (cIVQMTrafficNetworkMap* map = TrafficNetworkMap())
        map->GetLaneTick(piece, mPopulateLayer, VQMPathKey::Type(key), VQMPathKey::Entry(key),
                         VQMPathKey::Exit(key)) = 0.0f;
    return true;
}

bool cVQMTrafficAutomaton::SnapToPath()
{
    if (IsUninitVector(mPosition))
        return false;
    cIVQMTrafficNetworkMap* map = TrafficNetworkMap();
    int cellX = 0;
    int cellZ = 0;
    if (!map || !CellOfPosition(mPosition, cellX, cellZ))
        return false;
    cIVQMNetworkOccupant* piece = map->FindNetworkOccupant(cellX, cellZ);
    cIVQMPathInfo* paths = piece ? piece->GetPathInfo() : nullptr;
    cVQMTrafficAutomataManager* manager = GetTrafficAutomataManager();
    if (!paths)
        return false;
    const uint32 type = manager ? manager->GetDefaultPathType(this) : 0;
    uint32 key = 0;
    const Points* points =
        paths->GetBestPath(type, kAnyEdge, PreferredExitEdge(piece), mPosition, &key, nullptr);
    if (!points || points->empty())
        return false;
    SetPath(piece, key, points, true);
    cQ3DVector3 snapped = mPosition;
    // Must follow SetPath, which resets the index to 0. A negative result from the snap counts as
    // the first segment.
    mPathPosIndex = std::max(paths->SnapPointToPath(snapped, points), 0);
    cQ3DVector3 heading = SnapHeading(*points);
    MoveTo(&snapped.x, &heading.x);
    return true;
}

// Tries the first segment, then the line from first to last point, then the current orientation,
// so a single point or a closed path still gets a heading. The list must not be empty.
cQ3DVector3 cVQMTrafficAutomaton::SnapHeading(const Points& points) const
{
    cQ3DVector3 heading = points.size() > 1 ? points[1] - points[0] : cQ3DVector3{};
    if (heading.GetLength() < kTrafficTinyLength)
        heading = points.back() - points.front();
    if (heading.GetLength() < kTrafficTinyLength)
        heading = mOrientation;
    heading.Normalize();
    return heading;
}

// A chase direction wins over attraction and is followed even when attractors are ignored. With
// neither, the result is kAnyEdge and the path search is not tied to an exit.
uint8 cVQMTrafficAutomaton::PreferredExitEdge(cIVQMNetworkOccupant* piece)
{
    uint8 exit = kAnyEdge;
    cQ3DVector3 toward;
    if (GetChaseVector(toward))
    {
        toward.Normalize();
        GetEdgeFromVector(piece, toward, exit, true);
    }
    else if (!CheckAutomataFlag(kFlagIgnoreAttractors) && mpAttractionController &&
             mAttractionVector.GetLength() > kTrafficTinyLength)
    {
        toward = mAttractionVector;
        toward.Normalize();
        GetEdgeFromVector(piece, toward, exit, true);
    }
    return exit;
}
