/*
 * Stores paths and stop points as records in one map, keyed by a 32-bit number that packs kind,
 * type, lane, entry edge and exit edge, and answers queries by taking that key apart. Exact
 * lookups go straight to the map, while searches with open edges, distances or random choice scan
 * it. Records are added through NewPath, which refuses a taken key, and NewStopPoint also raises
 * the flags that IsIntersection reads. Methods that add records while walking the set iterate over
 * a copy of the map. Points are handed out as pointers into the records, so they must not outlive
 * them.
 */
#include "VQMAutomata/Paths/cVQMPathInfo.h"

#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMAutomata/Paths/VQMPathKey.h"

#include <algorithm>
#include <cmath>

using namespace VQMPathKey;

namespace
{
// Paths with exactly the type, entry 255 matching any entry and exit 255
// any exit.
bool PathInfoEdgeQueryMatches(uint32 key, cIVQMPathInfo::tPathType type, uint8 entry, uint8 exit)
{
    // The type has no open value here, which is why GetRandomPathWildcard passes the candidate's
    // own type when it is asked for type 0.
    return IsRegularPath(key) && Type(key) == type && EdgeMatches(entry, Entry(key)) &&
           EdgeMatches(exit, Exit(key));
}

// Paths with exactly the type and edges; 255 only matches 255.
bool PathInfoStrictQueryMatches(uint32 key, cIVQMPathInfo::tPathType type, uint8 entry, uint8 exit)
{
    return IsRegularPath(key) && Type(key) == type && Entry(key) == entry && Exit(key) == exit;
}

// Open on both sides: a query of kNoEdge takes any record, and a record with kNoEdge answers any
// query. A stop point recorded without edges can so serve any edge pair.
bool PathInfoEdgeMatchesEitherAny(uint8 query, uint8 recorded)
{
    return query == kNoEdge || recorded == kNoEdge || query == recorded;
}
} // namespace

cVQMPathInfo::cVQMPathInfo()
{
    mPathMap.max_load_factor(1.0f);
}

// The bases are built fresh instead of being copied, so the new set does not share the source's
// identity or reference count. Clone relies on this and takes the first reference itself.
cVQMPathInfo::cVQMPathInfo(const cVQMPathInfo& other)
    : cIVQMPathInfo(), cHBPersistResource(), mPathMap(other.mPathMap), mFlags(other.mFlags),
      mStopFlags(other.mStopFlags)
{
    mPathMap.max_load_factor(1.0f);
}

bool cVQMPathInfo::QueryInterface(uint32 iid, void** out)
{
    // The cast matters because the class has two bases: the caller must get the address of the
    // cIVQMPathInfo part. A successful query hands over a reference that the caller has to
    // release.
    if (iid == cIVQMPathInfo::kIID)
    {
        *out = static_cast<cIVQMPathInfo*>(this);
        AddRef();
        return true;
    }
    if (cHBPersistResource::QueryInterface(iid, out))
        return true;
    *out = nullptr;
    return false;
}

uint32 cVQMPathInfo::AddRef()
{
    return cHBPersistResource::AddRef();
}

uint32 cVQMPathInfo::Release()
{
    return cHBPersistResource::Release();
}

void cVQMPathInfo::TakeRecordsFrom(cVQMPathInfo& other)
{
    mPathMap.swap(other.mPathMap);
    std::swap(mFlags, other.mFlags);
    std::swap(mStopFlags, other.mStopFlags);
}

cIVQMPathInfo::tPath* cVQMPathInfo::NewPath(uint32 key)
{
    // try_emplace leaves an existing record untouched, so a taken key costs nothing but the null
    // result and no stored points are lost.
    const auto [entry, added] = mPathMap.try_emplace(key);
    return added ? &entry->second : nullptr;
}

bool cVQMPathInfo::NewStopPoint(const cQ3DVector3& position, uint32 key)
{
    tPath* stop = NewPath(key);
    if (!stop)
        return false;
    stop->mPoints.push_back(position);
    // A type of 8 or more has no slot in the array, so just the set-wide bit below records it.
    // Both marks are set after the key was accepted; a refused stop point changes nothing.
    if (Type(key) < mStopFlags.size())
        mStopFlags[Type(key)] = 1;
    mFlags |= kFlagHasStopPoints;
    return true;
}

void cVQMPathInfo::AddPathCopy(uint32 key, const tPath& path, bool reverse)
{
    // The whole record is copied, length and flags included; reversing changes just the order of
    // the points. A taken key is passed over silently, so callers that need to know must test the
    // key first.
    tPath* copy = NewPath(key);
    if (!copy)
        return;
    *copy = path;
    if (reverse)
        std::reverse(copy->mPoints.begin(), copy->mPoints.end());
}

void cVQMPathInfo::MakeBidirectionalPaths()
{
    // The loop runs over a snapshot because AddPathCopy inserts into mPathMap: inserting could
    // rehash the map under a running iteration, and the new twins would be visited and reversed in
    // turn.
    const tPathMap original = mPathMap;
    for (const auto& [key, path] : original)
    {
        if ((key >> 24) != 0x02)
            continue;
        // The twin starts at the path's own lane and moves up while the key is taken. For lane 0
        // from edge 1 to 3, the twin is lane 0 from 3 to 1, or lane 1 if that exists already. A
        // path that enters and leaves by the same edge collides with itself first and so lands at
        // least one lane higher. When lane 26 is taken too, the path stays without a new twin.
        for (uint32 lane = Lane(key);; ++lane)
        {
            const uint32 reverse = Make(kKindPath, Type(key), lane, Exit(key), Entry(key));
            if (!mPathMap.count(reverse))
            {
                AddPathCopy(reverse, path, true);
                break;
            }
            if (lane >= kHighestUniqueLane)
                break;
        }
    }
}

uint32 cVQMPathInfo::GetUniquePathKey(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane) const
{
    uint32 free = lane;
    // Lane 26 ends the search without being looked up, so the key returned for it may be taken and
    // NewPath can still refuse it. A starting lane of 26 or more comes back unchanged. With lanes
    // 0 and 1 in use, a call for lane 0 gives lane 2.
    while (free < kHighestUniqueLane && mPathMap.count(Make(kKindPath, type, free, entryEdge, exitEdge)))
        ++free;
    return Make(kKindPath, type, free, entryEdge, exitEdge);
}

void cVQMPathInfo::RemoveDuplicatePaths()
{
    const auto duplicate = [this](uint32 key, const tPath& path)
    {
        for (const auto& [otherKey, other] : mPathMap)
        {
            // The mask leaves out the lane byte, so records are compared when kind, type and both
            // edges agree. Empty records are skipped because front and back need at least one
            // point.
            if (otherKey == key || (otherKey & 0xFF00FFFFu) != (key & 0xFF00FFFFu) || other.mPoints.empty())
                continue;
            // Both ends have to be close; lanes that merely start together are kept. Which lane
            // survives depends on the map order. With parallel lanes at 0, 0.8 and 1.6 m, visiting
            // the middle one first drops it alone, since the outer two are 1.6 m apart, while
            // visiting them from 0 upward leaves just the last.
            if ((path.mPoints.front() - other.mPoints.front()).GetLength() <= 1.0f &&
                (path.mPoints.back() - other.mPoints.back()).GetLength() <= 1.0f)
                return true;
        }
        return false;
    };
    // One pass is enough: erasing a path only takes candidates away, so a
    // path kept earlier in the pass would still be kept on a new scan.
    for (auto record = mPathMap.begin(); record != mPathMap.end();)
    {
        if (!record->second.mPoints.empty() && duplicate(record->first, record->second))
            record = mPathMap.erase(record);
        else
            ++record;
    }
}

const cIVQMPathInfo::Points* cVQMPathInfo::GetPath(tPathType type, uint8 entryEdge, uint8 exitEdge,
                                                   uint8 lane, float* length)
{
    return GetPath(Make(kKindPath, type, lane, entryEdge, exitEdge), length);
}

const cIVQMPathInfo::Points* cVQMPathInfo::GetPath(uint32 key, float* length)
{
    const auto found = mPathMap.find(key);
    if (found == mPathMap.end())
        return nullptr;
    // The length is written for a found path alone; on a miss the caller's variable keeps its
    // value.
    if (length)
        *length = found->second.mLength;
    return &found->second.mPoints;
}

std::vector<uint32> cVQMPathInfo::GetPathsNearStartPoint(tPathType type, const cQ3DVector3& position,
                                                         uint8 entryEdge, uint8 exitEdge, float radius)
{
    return PathsNearEnd(type, position, entryEdge, exitEdge, radius, false);
}

std::vector<uint32> cVQMPathInfo::GetPathsNearEndPoint(tPathType type, const cQ3DVector3& position,
                                                       uint8 entryEdge, uint8 exitEdge, float radius)
{
    return PathsNearEnd(type, position, entryEdge, exitEdge, radius, true);
}

std::vector<uint32> cVQMPathInfo::PathsNearEnd(tPathType type, const cQ3DVector3& position, uint8 entryEdge,
                                               uint8 exitEdge, float radius, bool last) const
{
    std::vector<uint32> keys;
    float nearest = 0.0f;
    for (const auto& [key, path] : mPathMap)
    {
        if (!PathInfoEdgeQueryMatches(key, type, entryEdge, exitEdge) || path.mPoints.empty())
            continue;
        const float distance = ((last ? path.mPoints.back() : path.mPoints.front()) - position).GetLength();
        // A path exactly at the radius still counts.
        if (distance > radius)
            continue;
        // Only the first key is the nearest; the rest keep no order.
        if (keys.empty() || distance < nearest)
        {
            // A new nearest key goes to the front and pushes the former one back. Distances met in
            // the order 5, 3, 4 give the keys of 3, 5, 4.
            keys.insert(keys.begin(), key);
            nearest = distance;
        }
        else
            keys.push_back(key);
    }
    return keys;
}

const cIVQMPathInfo::Points* cVQMPathInfo::RandomOf(const std::vector<uint32>& keys, cJXRandomSuper& random,
                                                    uint32* key, float* length)
{
    // An empty list returns before the draw, so the generator does not advance when nothing
    // matched. The draw is used directly as an index and must therefore stay below the list size.
    if (keys.empty())
        return nullptr;
    const uint32 chosen = keys[random.RandomUint32Uniform(uint32(keys.size()))];
    if (key)
        *key = chosen;
    return GetPath(chosen, length);
}

const cIVQMPathInfo::Points* cVQMPathInfo::GetRandomPath(tPathType type, uint8 entryEdge, uint8 exitEdge,
                                                         cJXRandomSuper& random, float* length)
{
    std::vector<uint32> keys;
    // Here 255 is an ordinary edge value: asking for it finds paths recorded with 255, not paths
    // of any edge. GetRandomPathWildcard is the open form.
    for (const auto& [key, path] : mPathMap)
        if (PathInfoStrictQueryMatches(key, type, entryEdge, exitEdge))
            keys.push_back(key);
    return RandomOf(keys, random, nullptr, length);
}

const cIVQMPathInfo::Points* cVQMPathInfo::GetRandomPathWildcard(tPathType type, uint8 entryEdge,
                                                                 uint8 exitEdge, cJXRandomSuper& random,
                                                                 uint32* key, float* length)
{
    std::vector<uint32> keys;
    for (const auto& [candidate, path] : mPathMap)
        if (PathInfoEdgeQueryMatches(candidate, type == 0 ? Type(candidate) : type, entryEdge, exitEdge))
            keys.push_back(candidate);
    return RandomOf(keys, random, key, length);
}

float cVQMPathInfo::GetPathLength(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane)
{
    return GetPathLength(Make(kKindPath, type, lane, entryEdge, exitEdge));
}

float cVQMPathInfo::GetPathLength(uint32 key)
{
    const auto found = mPathMap.find(key);
    // An unknown key gives 0, the same answer as a path whose stored length is 0.
    return found == mPathMap.end() ? 0.0f : found->second.mLength;
}

// Counts the records and ignores their lane numbers, so gaps do no harm: lanes 0, 2 and 5 give 3.
// The result is thus not a limit for looping over lane numbers.
uint32 cVQMPathInfo::GetLaneCount(tPathType type, uint8 entryEdge, uint8 exitEdge)
{
    return uint32(
        std::count_if(mPathMap.begin(), mPathMap.end(),
                      [&](const auto& record)
                      { return PathInfoStrictQueryMatches(record.first, type, entryEdge, exitEdge); }));
}

bool cVQMPathInfo::IsIntersection(tPathType type)
{
    // Type 0 asks about stop points of any type and reads the set-wide bit, which also covers
    // types without a slot in mStopFlags.
    if (type == 0)
        return (mFlags & kFlagHasStopPoints) != 0;
    return type < mStopFlags.size() && mStopFlags[type] != 0;
}

uint32 cVQMPathInfo::PathsOnEdge(tPathType type, uint8 edge, std::vector<uint32>& keys, bool entry) const
{
    // The caller's list is emptied first, so results of earlier calls do not add up. The edge is
    // compared literally, with no open value.
    keys.clear();
    for (const auto& [key, path] : mPathMap)
        if (IsRegularPath(key) && Type(key) == type && (entry ? Entry(key) : Exit(key)) == edge)
            keys.push_back(key);
    return uint32(keys.size());
}

uint32 cVQMPathInfo::GetPathsFromEntryEdge(tPathType type, uint8 edge, std::vector<uint32>& keys)
{
    return PathsOnEdge(type, edge, keys, true);
}

uint32 cVQMPathInfo::GetPathsToExitEdge(tPathType type, uint8 edge, std::vector<uint32>& keys)
{
    return PathsOnEdge(type, edge, keys, false);
}

bool cVQMPathInfo::UseElevation()
{
    return (mFlags & kFlagUseElevation) != 0;
}

void cVQMPathInfo::SetUseElevationFlag(bool use)
{
    // Other flag bits are kept. The flag changes how Distance and GetDestinationPoint measure from
    // now on; lengths already stored in the records stay as they are.
    mFlags = use ? uint8(mFlags | kFlagUseElevation) : uint8(mFlags & ~kFlagUseElevation);
}

cIVQMPathInfo* cVQMPathInfo::Clone()
{
    cVQMPathInfo* copy = new cVQMPathInfo(*this);
    // The reference taken here belongs to the caller, who has to release the copy.
    copy->AddRef();
    return copy;
}

// This is the live map, not a copy. Edits made through it do not update mFlags or mStopFlags by
// themselves.
cIVQMPathInfo::tPathMap& cVQMPathInfo::GetPathMap()
{
    return mPathMap;
}

uint32 cVQMPathInfo::CopyPaths(uint8 lane, tPathType sourceType, tPathType targetType, bool reverse)
{
    // Copies go into mPathMap while the loop reads this snapshot, so a fresh copy is not taken as
    // a source again, even when source and target type are the same.
    const tPathMap original = mPathMap;
    uint32 added = 0;
    for (const auto& [key, path] : original)
    {
        if ((sourceType != 0 && Type(key) != sourceType) || (lane != kAnyLane && Lane(key) != lane))
            continue;
        const uint8 entry = reverse ? Exit(key) : Entry(key);
        const uint8 exit = reverse ? Entry(key) : Exit(key);
        // Kind and lane carry over, so stop points are copied as stop points. Reversing type 1,
        // lane 2, from edge 1 to 3 into type 4 gives type 4, lane 2, from 3 to 1.
        const uint32 copyKey = Make(Kind(key), targetType, Lane(key), entry, exit);
        // AddPathCopy does not report a refusal, so the key is tested here to keep the returned
        // count to records really added.
        if (mPathMap.count(copyKey))
            continue;
        AddPathCopy(copyKey, path, reverse);
        ++added;
    }
    return added;
}

// Moves stop points along with the paths. A shift leaves distances between points unchanged, so
// the stored lengths still hold.
void cVQMPathInfo::OffsetBy(float dx, float dy, float dz)
{
    const cQ3DVector3 offset{dx, dy, dz};
    for (auto& [key, path] : mPathMap)
        for (cQ3DVector3& point : path.mPoints)
            point = point + offset;
}

uint32 cVQMPathInfo::GetStopPointCount(tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane)
{
    return uint32(std::count_if(mPathMap.begin(), mPathMap.end(),
                                [&](const auto& record)
                                {
                                    const uint32 key = record.first;
                                    return Kind(key) == kKindStopPoint && (type == 0 || Type(key) == type) &&
                                           PathInfoEdgeMatchesEitherAny(entryEdge, Entry(key)) &&
                                           PathInfoEdgeMatchesEitherAny(exitEdge, Exit(key)) &&
                                           (lane == kAnyLane || Lane(key) == lane);
                                }));
}

// A record can match in two ways that do not mix. Either the edges are equal and the query may
// leave the lane open, or the lane is equal and the record may leave its edges open. A query for
// lane 1 from 1 to 3 counts a lane 1 record without an entry edge; a query for any lane from 1 to
// 3 counts lane 2 from 1 to 3, but not a lane 2 record without an entry edge. Open edges in the
// query match just records that are open there too.
uint32 cVQMPathInfo::GetStopPointCount(uint32 query)
{
    return uint32(std::count_if(mPathMap.begin(), mPathMap.end(),
                                [&](const auto& record)
                                {
                                    const uint32 key = record.first;
                                    if (Kind(key) != kKindStopPoint || (key >> 24) != (query >> 24))
                                        return false;
                                    const bool anyLane =
                                        (Lane(query) == kAnyLane || Lane(query) == Lane(key)) &&
                                        Entry(key) == Entry(query) && Exit(key) == Exit(query);
                                    const bool anyRecordEdge =
                                        Lane(query) == Lane(key) &&
                                        (Entry(key) == kNoEdge || Entry(key) == Entry(query)) &&
                                        (Exit(key) == kNoEdge || Exit(key) == Exit(query));
                                    return anyLane || anyRecordEdge;
                                }));
}

bool cVQMPathInfo::GetStopPoint(cQ3DVector3& out, tPathType type, uint8 entryEdge, uint8 exitEdge, uint8 lane)
{
    return GetStopPoint(out, Make(kKindStopPoint, type, lane, entryEdge, exitEdge));
}

bool cVQMPathInfo::GetStopPoint(cQ3DVector3& out, uint32 query)
{
    // An exact key takes precedence over records that fit through an open edge; otherwise the
    // looser scan below could return another stop point first.
    const auto exact = mPathMap.find(query);
    if (exact != mPathMap.end() && !exact->second.mPoints.empty())
    {
        out = exact->second.mPoints.front();
        return true;
    }
    // The type and lane must still agree. Several stop points may fit, and the first in map order
    // is taken. When none fits, the output is left untouched.
    for (const auto& [key, stop] : mPathMap)
    {
        if (Kind(key) == kKindStopPoint && Type(key) == Type(query) && Lane(key) == Lane(query) &&
            PathInfoEdgeMatchesEitherAny(Entry(query), Entry(key)) &&
            PathInfoEdgeMatchesEitherAny(Exit(query), Exit(key)) && !stop.mPoints.empty())
        {
            out = stop.mPoints.front();
            return true;
        }
    }
    return false;
}

uint32 cVQMPathInfo::GetCenterLane(tPathType type, uint8 entryEdge, uint8 exitEdge)
{
    std::vector<std::pair<uint32, cQ3DVector3>> starts;
    for (const auto& [key, path] : mPathMap)
        if (PathInfoStrictQueryMatches(key, type, entryEdge, exitEdge) && !path.mPoints.empty())
            starts.emplace_back(key, path.mPoints.front());
    // The search below needs at least one start. Without any, the key of lane 0 is returned
    // although no such record need exist, so callers must still expect a lookup to miss.
    if (starts.empty())
        return Make(kKindPath, type, 0, entryEdge, exitEdge);
    const auto spreadOn = [&starts](int axis, float& lowest)
    {
        const auto [low, high] =
            std::minmax_element(starts.begin(), starts.end(),
                                [axis](auto& a, auto& b) { return a.second[axis] < b.second[axis]; });
        lowest = low->second[axis];
        return high->second[axis] - lowest;
    };
    float lowX = 0.0f, lowZ = 0.0f;
    const float spreadX = spreadOn(0, lowX);
    const float spreadZ = spreadOn(2, lowZ);
    // Lanes are laid out along the axis on which their starts spread further; height plays no
    // part. Starts at x 0, 4 and 9 with equal z give a spread of 9 and a centre of 4.5, so the
    // lane at 4 wins. The centre is the middle of the extremes, not the average.
    const int axis = spreadX >= spreadZ ? 0 : 2;
    const float centre = axis == 0 ? lowX + spreadX / 2 : lowZ + spreadZ / 2;
    const auto nearest =
        std::min_element(starts.begin(), starts.end(),
                         [axis, centre](auto& a, auto& b)
                         { return std::fabs(a.second[axis] - centre) < std::fabs(b.second[axis] - centre); });
    return nearest->first;
}

bool cVQMPathInfo::GetJunctionKeys(tPathType type, uint8 entryEdge, std::vector<uint32>& keys)
{
    keys.clear();
    // The choice goes by the junction flag and not by the kind, so a flagged stop point is listed
    // as well.
    for (const auto& [key, path] : mPathMap)
        if (Type(key) == type && Entry(key) == entryEdge && (path.mFlags & kPathFlagJunction))
            keys.push_back(key);
    return !keys.empty();
}
