/*
 * Answers position questions about path sets: the best path near a point, the next point to head
 * for, snapping, midpoints, random points and crossings. The searches walk the map and keep the
 * best candidate so far, writing to the caller's outputs along the way. Distance decides whether
 * height counts in choosing a path or a dispatch target, while snapping measures in full and
 * crossings are found on the ground plane. Random draws go through one shared source, which a test
 * can fix to a seed.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"

#include <cfloat>
#include <cmath>
#include <optional>

using namespace VQMPathKey;

namespace
{
// Ties within this many metres of the best distance are drawn for.
constexpr float kPathInfoTieDistance = 0.01f;
// A draw at or below this wins a tie: an even chance.
constexpr uint32 kPathInfoTieWinningDraw = 0x7FFFFFFE;
// How far a snapping cross line reaches to either side of a segment.
constexpr float kPathInfoSnapReach = 8.0f;
// Below this ground length a segment is treated as a single spot, which avoids a division by
// almost zero.
constexpr float kPathInfoShortestSnapSegment = 0.01f;
// A snap that moves the point no further than this ends the search over all paths.
constexpr float kPathInfoExactSnap = 0.001f;
// A point this far behind the position along the path does not count.
constexpr float kPathInfoBehindCosine = -0.2f;
// Intersection probes reach three cells ahead.
constexpr float kPathInfoProbeLength = 16.0f * 3;

// One generator for all path sets, not one for each, so fixing the seed affects any set that draws
// afterwards.
std::optional<cJXRandom> sPathInfoFixedDraws;

// Hands out a copy. A draw advances that copy alone, so PathInfoKeepDrawSource has to store it
// back afterwards; otherwise a fixed seed would repeat its first value on each draw.
cJXRandom PathInfoDrawSource()
{
    return sPathInfoFixedDraws ? *sPathInfoFixedDraws : cJXRandom(cJXRandom::kSeedFromClock);
}

void PathInfoKeepDrawSource(const cJXRandom& used)
{
    if (sPathInfoFixedDraws)
        *sPathInfoFixedDraws = used;
}

float PathInfoGroundDistance(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The unit vector from the first to the last point; zero when they meet.
cQ3DVector3 PathInfoDirection(const cIVQMPathInfo::Points& points)
{
    // The list must hold at least one point, which the callers test first. Bends do not matter: a
    // curved path gets the direction of the straight line between its ends.
    cQ3DVector3 direction = points.back() - points.front();
    direction.Normalize();
    return direction;
}

bool PathInfoHasDirection(const cQ3DVector3& direction)
{
    return direction.x != 0.0f || direction.y != 0.0f || direction.z != 0.0f;
}
} // namespace

void cVQMPathInfo::SetRandomDrawSeedForTesting(std::optional<uint32> seed)
{
    // Setting the same seed again restarts its sequence from the beginning.
    sPathInfoFixedDraws.reset();
    if (seed)
        sPathInfoFixedDraws.emplace(*seed);
}

uint32 cVQMPathInfo::DrawUint32()
{
    cJXRandom random = PathInfoDrawSource();
    const uint32 value = random.RandomUint32Uniform();
    PathInfoKeepDrawSource(random);
    return value;
}

double cVQMPathInfo::DrawDistance(double below)
{
    cJXRandom random = PathInfoDrawSource();
    const double value = random.RandomDoubleRangeUniform(0.0, below);
    PathInfoKeepDrawSource(random);
    return value;
}

float cVQMPathInfo::Distance(const cQ3DVector3& a, const cQ3DVector3& b) const
{
    if (mFlags & kFlagUseElevation)
        return (a - b).GetLength();
    return PathInfoGroundDistance(a, b);
}

const cIVQMPathInfo::Points* cVQMPathInfo::GetBestPath(tPathType type, uint8 entryEdge, uint8 exitEdge,
                                                       const cQ3DVector3& position, uint32* key,
                                                       float* length)
{
    float best = FLT_MAX;
    const tPathMap::value_type* winner = nullptr;
    for (const auto& record : mPathMap)
    {
        const uint32 candidate = record.first;
        if (!IsRegularPath(candidate) || Type(candidate) != type ||
            !EdgeMatches(entryEdge, Entry(candidate)) || !EdgeMatches(exitEdge, Exit(candidate)))
            continue;
        // Distances are taken to the points and not to the lines between them, so a long segment
        // passing close by counts through its ends alone.
        for (const cQ3DVector3& point : record.second.mPoints)
        {
            const float distance = Distance(point, position);
            // The draw happens just for a tie, because the first test short-circuits it. With a
            // best of 5 m, a point at 4.9 m wins outright, one at 5.005 m is drawn for, and one at
            // 5.02 m loses without a draw. The number of draws under a fixed seed therefore
            // depends on the paths and their map order.
            const bool wins = distance < best || (distance - best <= kPathInfoTieDistance &&
                                                  DrawUint32() <= kPathInfoTieWinningDraw);
            if (wins)
            {
                best = distance;
                winner = &record;
            }
        }
    }
    if (!winner)
        return nullptr;
    if (key)
        *key = winner->first;
    if (length)
        *length = winner->second.mLength;
    return &winner->second.mPoints;
}

bool cVQMPathInfo::GetDestinationPoint(const Points* points, const cQ3DVector3& position, cQ3DVector3& out,
                                       int32& index)
{
    // The index is both input and output: the search starts there, so points already passed are
    // not offered again. A value outside the list falls back to 0, and this reset stays visible to
    // the caller even when the call fails.
    if (!points || index < 0 || size_t(index) >= points->size())
        index = 0;
    if (!points || points->empty())
        return false;
    const cQ3DVector3 direction = PathInfoDirection(*points);
    // A path that ends where it starts leads nowhere.
    if (!PathInfoHasDirection(direction))
        return false;
    const bool elevation = UseElevation();
    float nearest = FLT_MAX;
    bool found = false;
    for (size_t k = size_t(index); k < points->size(); ++k)
    {
        cQ3DVector3 toPoint = (*points)[k] - position;
        if (!elevation)
            toPoint.y = 0.0f;
        const float distance = toPoint.GetLength();
        // The zero test comes first because the next one divides by the distance; it also skips a
        // point the position already stands on. Points a little behind still count: for a path
        // along x, an offset of -1 in x and 6 in z has a cosine of about -0.16 and passes, while
        // -1 and 4 gives about -0.24 and is skipped.
        if (distance <= 0.0f || toPoint.dot(direction) / distance <= kPathInfoBehindCosine ||
            distance >= nearest)
            continue;
        nearest = distance;
        out = (*points)[k];
        index = int32(k);
        found = true;
    }
    return found;
}

int32 cVQMPathInfo::SnapPointToPath(cQ3DVector3& point, const Points* points)
{
    if (!points || points->empty())
        return -1;
    for (size_t k = 0; k + 1 < points->size(); ++k)
    {
        const cQ3DVector3& from = (*points)[k];
        const cQ3DVector3& to = (*points)[k + 1];
        cQ3DVector3 along = to - from;
        along.Normalize();
        // The cross line runs through the point at right angles to the segment, seen from above.
        // Swapping x and z of the direction and negating one of them gives that turn.
        const float crossStart[2] = {point.x - along.z * kPathInfoSnapReach,
                                     point.z + along.x * kPathInfoSnapReach};
        const float crossEnd[2] = {point.x + along.z * kPathInfoSnapReach,
                                   point.z - along.x * kPathInfoSnapReach};
        const float segmentStart[2] = {from.x, from.z};
        const float segmentEnd[2] = {to.x, to.z};
        float hit[2] = {};
        if (!VQMGeometryUtilities::LinesIntersect2D(crossStart, crossEnd, segmentStart, segmentEnd, hit))
            continue;
        const float ground = PathInfoGroundDistance(from, to);
        const float fraction = ground < kPathInfoShortestSnapSegment
                                   ? 0.0f
                                   : std::hypot(hit[0] - from.x, hit[1] - from.z) / ground;
        // Height is interpolated by the share of ground covered. On a segment from x 0 to 10 that
        // climbs from 0 to 5, a hit at x 3 gives a height of 1.5.
        point = {hit[0], from.y + (to.y - from.y) * fraction, hit[1]};
        // The first segment hit ends the search, so where several would do, the order of the
        // points decides.
        return int32(k);
    }
    // No segment lies across from the point, so it moves to the nearer end. The result is the
    // segment at that end: 0 for the start, or the last one, which is 2 for a path of four points.
    // A single point counts as the start and gives 0.
    const bool first = (points->front() - point).GetLength() <= (points->back() - point).GetLength();
    point = first ? points->front() : points->back();
    return first ? 0 : int32(points->size()) - 2;
}

int32 cVQMPathInfo::SnapPointToAnyPath(cQ3DVector3& point, tPathType type, uint32& key)
{
    const cQ3DVector3 given = point;
    float best = FLT_MAX;
    int32 result = -1;
    for (const auto& [candidate, path] : mPathMap)
    {
        if (!IsRegularPath(candidate) || (type != 0 && Type(candidate) != type))
            continue;
        // SnapPointToPath overwrites its argument, so each try starts again from the given
        // position and not from an earlier snap.
        cQ3DVector3 snapped = given;
        const int32 segment = SnapPointToPath(snapped, &path.mPoints);
        const float distance = (snapped - given).GetLength();
        // An empty path leaves the point in place and so has a distance of 0; without the segment
        // test it would win. When no path qualifies, point and key keep their values.
        if (segment < 0 || distance >= best)
            continue;
        best = distance;
        point = snapped;
        key = candidate;
        result = segment;
        if (distance <= kPathInfoExactSnap)
            break;
    }
    return result;
}

bool cVQMPathInfo::GetDispatchDestination(tPathType type, const cQ3DVector3& position, cQ3DVector3& out,
                                          uint32& key)
{
    float farthest = 0.0f;
    bool found = false;
    for (const auto& [candidate, path] : mPathMap)
    {
        cQ3DVector3 midpoint;
        // A record with fewer than two points has no midpoint, so single stop points drop out
        // here.
        if ((type != 0 && Type(candidate) != type) || !GetPathMidpoint(&path.mPoints, midpoint))
            continue;
        const float distance = Distance(midpoint, position);
        // The farthest midpoint is wanted, not the nearest. Since the comparison starts at 0, a
        // midpoint exactly at the position never qualifies.
        if (distance <= farthest)
            continue;
        farthest = distance;
        out = midpoint;
        key = candidate;
        found = true;
    }
    return found;
}

bool cVQMPathInfo::GetPathMidpoint(const Points* points, cQ3DVector3& out)
{
    if (!points || points->size() < 2)
        return false;
    const float half = ComputePathLength(*points) / 2;
    float walked = 0.0f;
    for (size_t k = 0; k + 1 < points->size(); ++k)
    {
        const cQ3DVector3& from = (*points)[k];
        const cQ3DVector3 along = (*points)[k + 1] - from;
        const float length = along.GetLength();
        // The last segment is accepted in any case, so rounding in the running sum cannot carry
        // the walk past the end. For points at 0, 4 and 10 the half is 5: the first segment covers
        // 4, and the remaining 1 of 6 on the second gives 5.
        if (walked + length >= half || k + 2 == points->size())
        {
            out = length > 0.0f ? from + along * ((half - walked) / length) : from;
            return true;
        }
        walked += length;
    }
    return false;
}

bool cVQMPathInfo::GetRandomPathPoint(uint32 key, cQ3DVector3& out)
{
    const auto found = mPathMap.find(key);
    if (found == mPathMap.end() || found->second.mPoints.size() < 2)
        return false;
    const Points& points = found->second.mPoints;
    // Drawing a distance instead of a segment gives longer segments their larger share. The stored
    // length has to agree with the points: if it is larger, the walk can run out and return false.
    double remaining = DrawDistance(found->second.mLength);
    for (size_t k = 0; k + 1 < points.size(); ++k)
    {
        const cQ3DVector3 along = points[k + 1] - points[k];
        const float length = along.GetLength();
        // The strict comparison passes over segments of zero length, so the division below has a
        // positive divisor. With segments of 4 and 6 and a draw of 7, 3 remain and the point lies
        // halfway along the second.
        if (length > remaining)
        {
            out = points[k] + along * float(remaining / length);
            return true;
        }
        remaining -= length;
    }
    return false;
}

bool cVQMPathInfo::GetPathIntersection(uint32 key, const cQ3DVector3& position, const cQ3DVector3& direction,
                                       float minimumCosine, cQ3DVector3& out, uint32& outKey, int32& segment)
{
    const auto found = mPathMap.find(key);
    if (found == mPathMap.end() || found->second.mPoints.empty())
        return false;
    const cQ3DVector3 reference = PathInfoDirection(found->second.mPoints);
    if (!PathInfoHasDirection(reference))
        return false;
    const float probeStart[2] = {position.x, position.z};
    // The direction is scaled as given, so the probe reaches 48 m just for a direction of length 1
    // on the ground plane.
    const float probeEnd[2] = {position.x + direction.x * kPathInfoProbeLength,
                               position.z + direction.z * kPathInfoProbeLength};
    float nearest = FLT_MAX;
    bool hitAny = false;
    for (const auto& [candidate, path] : mPathMap)
    {
        // The top byte holds kind and type, so other lanes and edges of the same sort are tested,
        // but not the path itself.
        if (candidate == key || (candidate >> 24) != (key >> 24) || path.mPoints.size() < 2)
            continue;
        const cQ3DVector3 own = PathInfoDirection(path.mPoints);
        // A path whose ends meet runs no way at all.
        if (!PathInfoHasDirection(own) || own.dot(reference) < minimumCosine)
            continue;
        for (size_t k = 0; k + 1 < path.mPoints.size(); ++k)
        {
            const float from[2] = {path.mPoints[k].x, path.mPoints[k].z};
            const float to[2] = {path.mPoints[k + 1].x, path.mPoints[k + 1].z};
            float hit[2] = {};
            if (!VQMGeometryUtilities::LinesIntersect2D(probeStart, probeEnd, from, to, hit))
                continue;
            const float distance = std::hypot(hit[0] - position.x, hit[1] - position.z);
            if (distance >= nearest)
                continue;
            nearest = distance;
            // The hit is found on the ground plane, so the height is taken from the position and
            // not from the path that was met.
            out = {hit[0], position.y, hit[1]};
            outKey = candidate;
            segment = int32(k);
            hitAny = true;
        }
    }
    return hitAny;
}
