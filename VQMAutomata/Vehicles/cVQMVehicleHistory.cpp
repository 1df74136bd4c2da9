/*
 * Keeps a trail of the network pieces a vehicle has driven over and uses it to find where the
 * vehicle's back lies, a given straight-line distance behind its front. FindBackPosition searches
 * the current path, then the trail from newest to oldest, and at last falls back to a straight
 * line behind the front. Each search walks a path's segments from end to start and cuts them with
 * a sphere around the front.
 */
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include <cmath>

namespace
{
constexpr float kHistoryTinySegment = 0.0001f;
constexpr float kHistoryTinyDirection = 0.00001f;
// A back point must lie behind the front along the path: the cosine
// between the path and the way to the front is at least this.
constexpr float kBackPointMinCos = 0.1f;

bool IsWithinUnitInterval(float t)
{
    return t >= 0.0f && t <= 1.0f;
}

float DotProduct(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
} // namespace

void cVQMVehicle::SavePathHistory(PathHistory& history, uint16 maxEntries)
{
    if (CheckAutomataFlag(kFlagIgnorePaths) || maxEntries == 0 || !mpNetworkOccupant)
        return;
    // Saving the same piece again replaces the newest entry, so its latest path key counts and
    // repeated saves don't push older pieces out.
    if (!history.empty() && history.back().piece.operator->() == mpNetworkOccupant.operator->())
        history.pop_back();
    history.push_back({mpNetworkOccupant, mPathKey});
    // A loop, because a smaller maxEntries than last time may have to drop several of the oldest
    // entries.
    while (history.size() > maxEntries)
        history.pop_front();
}

// Putting start + d * t into the sphere's equation gives a quadratic in t, and roots from 0 to 1
// lie on the segment. With two hits, first is the one farther from start. Example: a segment from
// x = 0 to 10, centre at 8 and radius 3 give roots 0.5 and 1.1, so the result is 1 hit, at x = 5.
int cVQMVehicle::LineIntersectsSphere(const cQ3DVector3& start, const cQ3DVector3& end,
                                      const cQ3DVector3& centre, float radius, cQ3DVector3& first,
                                      cQ3DVector3& second)
{
    const cQ3DVector3 d = end - start;
    const cQ3DVector3 f = start - centre;
    const float a = DotProduct(d, d);
    const float b = 2.0f * DotProduct(f, d);
    const float c = DotProduct(f, f) - radius * radius;
    const float discriminant = b * b - 4.0f * a * c;
    // A zero-length segment would divide by zero below, and a negative discriminant means the line
    // misses the sphere.
    if (a == 0.0f || discriminant < 0.0f)
        return 0;
    const float root = std::sqrt(discriminant);
    const float nearer = (-b - root) / (2.0f * a);
    const float farther = (-b + root) / (2.0f * a);
    const bool nearerOn = IsWithinUnitInterval(nearer);
    const bool fartherOn = IsWithinUnitInterval(farther);
    if (nearerOn && fartherOn)
    {
        first = start + d * farther;
        second = start + d * nearer;
        return 2;
    }
    if (!nearerOn && !fartherOn)
        return 0;
    first = start + d * (nearerOn ? nearer : farther);
    return 1;
}

bool cVQMVehicle::FindPathIntersection(const cQ3DVector3& start, const cQ3DVector3& end,
                                       const cQ3DVector3& centre, float radius, cQ3DVector3& point,
                                       float minCos)
{
    cQ3DVector3 along = end - start;
    if (std::fabs(along.x) < kHistoryTinySegment && std::fabs(along.y) < kHistoryTinySegment &&
        std::fabs(along.z) < kHistoryTinySegment)
        return false;
    along.Normalize();
    cQ3DVector3 hits[2];
    const int count = LineIntersectsSphere(start, end, centre, radius, hits[0], hits[1]);
    // The nearer point along the segment is tried first.
    for (int index = count - 1; index >= 0; --index)
    {
        cQ3DVector3 toCentre = centre - hits[index];
        toCentre.Normalize();
        // Both vectors have unit length, so this is a cosine. On a path along x with the front at
        // 8 and distance 3, the hit at 5 scores 1 and is taken, while the hit at 11 scores -1 and
        // is turned down.
        if (DotProduct(toCentre, along) >= minCos)
        {
            point = hits[index];
            return true;
        }
    }
    return false;
}

bool cVQMVehicle::FindBackOnPoints(const Points& points, const cQ3DVector3& front, float distance,
                                   cQ3DVector3& back)
{
    // With three points this tests points 1 to 2, then 0 to 1; with fewer than two points the loop
    // doesn't run.
    for (size_t segment = points.size(); segment-- > 1;)
        if (FindPathIntersection(points[segment - 1], points[segment], front, distance, back,
                                 kBackPointMinCos))
            return true;
    return false;
}

void cVQMVehicle::FindBackPosition(const cQ3DVector3& front, cQ3DVector3& back, float distance,
                                   const PathHistory& history)
{
    if (mpPathPoints && FindBackOnPoints(*mpPathPoints, front, distance, back))
        return;
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry)
    {
        cIVQMPathInfo* paths = entry->piece ? entry->piece->GetPathInfo() : nullptr;
        const Points* points = paths ? paths->GetPath(entry->pathKey, nullptr) : nullptr;
        // The search ends at the first entry whose piece or path can't be had; older entries are
        // not tried past the gap.
        if (!points)
            break;
        if (FindBackOnPoints(*points, front, distance, back))
            return;
    }
    cQ3DVector3 direction = mpPathPoints ? SegmentDirection(*mpPathPoints, mPathPosIndex) : cQ3DVector3{};
    if (direction.GetLength() > kHistoryTinyDirection)
        direction.Normalize();
    else
        direction = mOrientation;
    back = front - direction * distance;
}
