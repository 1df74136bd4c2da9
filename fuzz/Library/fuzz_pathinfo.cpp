// Arbitrary bytes read as a path-set resource for either driving side. A set
// that reads is placed on pieces at every quarter turn, mirrored and not,
// cleared of wrong-way car paths, cut to a cell and asked every query once.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cVQMPathInfo.h"
#include "VQMAutomata/Paths/cVQMPathInfoFactory.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>
#include <vector>

namespace fuzz_pathinfo
{
namespace
{
using namespace VQMPathKey;
using Paths = cJXAutoRefCount<cVQMPathInfo>;

// Takes over the reference that the callee handed out: held gets a reference of its own first,
// then Release gives up the handed one, so the returned holder keeps the set alive. The check has
// to precede Release, which would otherwise be called on a null pointer.
Paths Adopted(cIVQMPathInfo* handed)
{
    Paths held(dynamic_cast<cVQMPathInfo*>(handed));
    FuzzRequire(handed != nullptr && held);
    handed->Release();
    return held;
}

// What the reader promises of every record it keeps.
void CheckRead(cVQMPathInfo& paths)
{
    // Paths, their reversed pedestrian twins and stop points, a thousand each at most.
    FuzzRequire(paths.GetPathMap().size() <= 3000);
    for (const auto& [key, path] : paths.GetPathMap())
    {
        FuzzRequire(Kind(key) <= kKindOtherSideStopPoint && Type(key) >= 1 && Type(key) <= 7);
        // An edge is 0 to 3, or kNoEdge where the path has none on that end.
        FuzzRequire((Entry(key) < 4 || Entry(key) == kNoEdge) && (Exit(key) < 4 || Exit(key) == kNoEdge));
        // A regular path keeps at least one point, while either kind of stop point is exactly one.
        FuzzRequire(IsRegularPath(key) ? !path.mPoints.empty() : path.mPoints.size() == 1);
    }
}

// Most answers are dropped, since the calls only have to return. Type 0, which CheckRead accepts
// in no key, is asked as well, so each query also meets a type without paths.
void AskEveryQuery(cVQMPathInfo& paths)
{
    // The fixed seed makes the random queries repeat, so a failing input fails again.
    cJXRandomSuper random(1);
    const cQ3DVector3 position{3, 1, -2};
    cQ3DVector3 out;
    uint32 key = 0;
    float length = 0;
    int32 index = 0;
    std::vector<uint32> keys;
    for (uint32 type = 0; type <= 7; ++type)
    {
        const cIVQMPathInfo::Points* points = paths.GetBestPath(type, 255, 255, position, &key, &length);
        if (points)
        {
            // The key and the points must name the same stored path, compared by address and not
            // by content.
            FuzzRequire(paths.GetPath(key, nullptr) == points);
            paths.GetDestinationPoint(points, position, out, index);
            paths.GetPathMidpoint(points, out);
            cQ3DVector3 snapped = position;
            const int32 segment = paths.SnapPointToPath(snapped, points);
            FuzzRequire(segment >= 0 && size_t(segment) < points->size());
            paths.GetRandomPathPoint(key, out);
            paths.GetPathIntersection(key, position, {0, 0, 1}, 0.5f, out, key, index);
        }
        paths.GetPathsNearStartPoint(type, position, 0, 255, 8);
        paths.GetPathsNearEndPoint(type, position, 255, 2, 8);
        paths.GetRandomPath(type, 0, 2, random, &length);
        paths.GetRandomPathWildcard(type, 255, 255, random, &key, &length);
        paths.GetLaneCount(type, 1, 3);
        paths.IsIntersection(type);
        paths.GetPathsFromEntryEdge(type, 0, keys);
        paths.GetPathsToExitEdge(type, 255, keys);
        paths.SnapPointToAnyPath(out, type, key);
        paths.GetDispatchDestination(type, position, out, key);
        paths.GetStopPointCount(type, 0, 255, 255);
        paths.GetStopPointCount(Make(kKindStopPoint, type, 255, 0, 2));
        paths.GetStopPoint(out, type, 0, 255, 0);
        paths.GetCenterLane(type, 0, 2);
        paths.GetJunctionKeys(type, 0, keys);
        paths.GetPathLength(type, 0, 2, 0);
    }
}

// Makes eight placements, four turns by two flips, each a new copy taken from the same set.
void PlaceEverywhere(cVQMPathInfo& paths, bool leftHand, uint8 oneWay)
{
    for (uint8 rotation = 0; rotation < 4; ++rotation)
        for (const bool flip : {false, true})
        {
            // Declared before the sets made from it, so it is destroyed after them.
            cUncounted<cNullVQMNetworkOccupant> piece;
            piece.mPieceRotation = rotation;
            piece.mbPieceFlip = flip;
            piece.mPieceOneWayDirections = oneWay;
            piece.mActiveEdges = oneWay & 0xF;
            // Turns 0 and 2 set bit 0, turns 1 and 3 set bit 10.
            piece.mTypesWithActiveEdges = rotation & 1 ? 1u << 10 : 1u;
            // Sloped on both axes, so the corners differ in height: (8, 8) gives 2 - 4 = -2 and
            // (8, -8) gives 2 + 4 = 6.
            piece.mPieceGround = [](float x, float z) { return x * 0.25f - z * 0.5f; };
            Paths placed = Adopted(paths.CreateTransformedCopy(&piece, leftHand));
            // A set as read may hold other-side stop points, but a placed one may not. This is
            // checked before any path is removed.
            for (const auto& [key, path] : placed->GetPathMap())
                FuzzRequire(Kind(key) != kKindOtherSideStopPoint);
            placed->RemoveWrongWayPaths(&piece);
            placed->VerifyPathEdges(&piece);
            placed->InitializeNetworkConnectionBitmap(&piece);
            // The cut works on what the three calls above left, and must yield regular paths only,
            // none of them emptied.
            Paths cut = Adopted(placed->OffsetAndScissor(1, 0, -1, {-8, -8, 8, 8}));
            for (const auto& [key, path] : cut->GetPathMap())
                FuzzRequire(IsRegularPath(key) && !path.mPoints.empty());
        }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    for (const bool leftHand : {false, true})
    {
        Paths paths(new cVQMPathInfo);
        paths->SetType(cIVQMPathInfo::kResourceType);
        cJXAutoRefCount<cMemoryRecord> record(
            new cMemoryRecord({}, nullptr, std::vector<uint8>(data, data + size)));
        // A refused read must leave no partial paths behind. The loop goes on, because the other
        // driving side still has to be tried.
        if (!cVQMPathInfoFactory::ReadPathSet(*paths, *record, leftHand))
        {
            FuzzRequire(paths->GetPathMap().empty());
            continue;
        }
        CheckRead(*paths);
        AskEveryQuery(*paths);
        // The last byte is part of the record and also serves as the one-way flags: 0x35 gives
        // active edges 0x5. Empty input has no last byte and uses 0.
        PlaceEverywhere(*paths, leftHand, size > 0 ? data[size - 1] : 0);
    }
    return 0;
}
} // namespace fuzz_pathinfo

QM_FUZZ_ENTRY(pathinfo)
