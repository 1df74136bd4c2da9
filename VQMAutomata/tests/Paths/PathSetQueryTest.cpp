/*
 * Exercises the questions a path set answers once it is filled: stop points, snapping, nearest and
 * random paths, crossings, destinations, key choice and copying. Tests put paths in with Lay and
 * stops in with NewStopPoint, then compare the returned key, point or count with values worked out
 * from simple straight lines. Keys are built from type, lane, entry edge and exit edge, in that
 * order, while many queries take type, entry and exit. In wildcard queries type 0 and edge 255
 * match anything; strict queries take 255 literally.
 */
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"

#include <set>

namespace
{
using namespace VQMPathKey;

class PathSetQueries : public PathSetFixture
{
protected:
    // The seed is set through a static call and so outlives the fixture; without this reset a
    // later test would go on drawing from a fixed sequence.
    void TearDown() override { cVQMPathInfo::SetRandomDrawSeedForTesting(std::nullopt); }

    // GoogleTest builds a new fixture for each test, so no paths carry over from one test to the
    // next.
    Paths mPaths = NewSet();
};
} // namespace

TEST_F(PathSetQueries, StopPointsMatchTypeAndLaneWithEitherEdgeOpen)
{
    mPaths->NewStopPoint({1, 0, 1}, StopKey(1, 0, 0, 2));
    mPaths->NewStopPoint({2, 0, 2}, StopKey(1, 1, 0, 2));
    mPaths->NewStopPoint({3, 0, 3}, StopKey(2, 0, 1, 255));
    // Same type as the first two stops but of the other-side kind, so the lookups and counts below
    // must pass over it.
    mPaths->NewStopPoint({4, 0, 4}, Make(kKindOtherSideStopPoint, 1, 0, 1, 3));
    EXPECT_FALSE(mPaths->NewStopPoint({9, 9, 9}, StopKey(1, 0, 0, 2))) << "the first stays";

    cQ3DVector3 stop;
    // Exit 255 leaves that edge open, so the last argument decides: 0 gives lane 0, 1 gives lane
    // 1, and 2 finds nothing.
    ASSERT_TRUE(mPaths->GetStopPoint(stop, 1, 0, 255, 0));
    EXPECT_EQ(stop, (cQ3DVector3{1, 0, 1}));
    ASSERT_TRUE(mPaths->GetStopPoint(stop, 1, 0, 255, 1));
    EXPECT_EQ(stop, (cQ3DVector3{2, 0, 2}));
    EXPECT_FALSE(mPaths->GetStopPoint(stop, 1, 0, 255, 2));
    ASSERT_TRUE(mPaths->GetStopPoint(stop, 2, 1, 3, 0)) << "a recorded 255 matches any edge";
    EXPECT_EQ(stop, (cQ3DVector3{3, 0, 3}));
    EXPECT_FALSE(mPaths->GetStopPoint(stop, 1, 1, 3, 0)) << "the other side's stop";

    // Type 0 and three 255s leave everything open, yet the count is 3 and not 4 because the other
    // side's stop is left out.
    EXPECT_EQ(mPaths->GetStopPointCount(0, 255, 255, 255), 3u);
    EXPECT_EQ(mPaths->GetStopPointCount(1, 0, 2, 255), 2u);
    EXPECT_EQ(mPaths->GetStopPointCount(StopKey(1, 255, 0, 2)), 2u);
    // The key asks for exit 3 and the stop was recorded with exit 255, so the wildcard works from
    // the stored side too.
    EXPECT_EQ(mPaths->GetStopPointCount(StopKey(2, 0, 1, 3)), 1u);
    // An intersection here means a stop point of that type exists; type 0 asks for any type, and
    // type 3 has none.
    EXPECT_TRUE(mPaths->IsIntersection(0));
    EXPECT_TRUE(mPaths->IsIntersection(2));
    EXPECT_FALSE(mPaths->IsIntersection(3));
}

TEST_F(PathSetQueries, TheMidpointLiesHalfWayAlongThePath)
{
    cQ3DVector3 middle;
    const cIVQMPathInfo::Points elbow = {{0, 0, 0}, {10, 0, 0}, {10, 0, 30}};
    ASSERT_TRUE(mPaths->GetPathMidpoint(&elbow, middle));
    // The legs are 10 and 30 long, so half of 40 is 20: the whole first leg plus 10 along the
    // second, which gives z 10.
    EXPECT_EQ(middle, (cQ3DVector3{10, 0, 10}));
    const cIVQMPathInfo::Points single = {{1, 2, 3}};
    // Fewer than two points make no line to halve, so the call fails.
    EXPECT_FALSE(mPaths->GetPathMidpoint(&single, middle));
    EXPECT_FALSE(mPaths->GetPathMidpoint(nullptr, middle));
}

TEST_F(PathSetQueries, SnappingFindsTheSegmentOrTheNearerEnd)
{
    // The first segment climbs from height 0 to 2 to show how height is treated. Snapping works in
    // plan and then takes the path's height: (5, 7, 3) lands at x 5, halfway, so y is 1. A
    // projection in three dimensions would land near x 6.2 instead.
    const cIVQMPathInfo::Points line = {{0, 0, 0}, {10, 2, 0}, {20, 2, 0}};
    const struct
    {
        cQ3DVector3 mPoint;
        int32 mSegment;
        cQ3DVector3 mSnapped;
    } kCases[] = {
        {{5, 7, 3}, 0, {5, 1, 0}},
        {{15, 0, -2}, 1, {15, 2, 0}},
        {{-30, 0, 1}, 0, {0, 0, 0}},
        {{50, 0, 1}, 1, {20, 2, 0}},
    };
    for (const auto& snap : kCases)
    {
        // Snapping overwrites the point it is given, so each case works on a copy.
        cQ3DVector3 point = snap.mPoint;
        EXPECT_EQ(mPaths->SnapPointToPath(point, &line), snap.mSegment) << snap.mPoint.x;
        EXPECT_NEAR(point.x, snap.mSnapped.x, 1e-4) << snap.mPoint.x;
        EXPECT_NEAR(point.y, snap.mSnapped.y, 1e-4) << snap.mPoint.x;
        EXPECT_NEAR(point.z, snap.mSnapped.z, 1e-4) << snap.mPoint.x;
    }
    cQ3DVector3 point{1, 1, 1};
    const cIVQMPathInfo::Points none;
    EXPECT_EQ(mPaths->SnapPointToPath(point, &none), -1);

    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}});
    Lay(*mPaths, PathKey(1, 1, 0, 2), {{0, 0, 12}, {16, 0, 12}});
    uint32 key = 0;
    point = {6, 0, 10};
    // From z 10 the lanes at z 4 and z 12 are 6 and 2 away, so lane 1 wins. The return value is
    // the segment index, and the key comes back through the last argument.
    EXPECT_EQ(mPaths->SnapPointToAnyPath(point, 0, key), 0);
    EXPECT_EQ(key, PathKey(1, 1, 0, 2));
    EXPECT_EQ(point, (cQ3DVector3{6, 0, 12}));
}

TEST_F(PathSetQueries, TheBestPathSeesEveryPathOfTheTypeAndDrawsBetweenTies)
{
    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}});
    Lay(*mPaths, PathKey(1, 0, 1, 3), {{4, 0, 0}, {4, 0, 16}});
    Lay(*mPaths, PathKey(2, 0, 0, 2), {{8, 0, 8}, {9, 0, 8}});
    mPaths->NewStopPoint({8, 0, 8}, StopKey(1, 0, 0, 2));
    uint32 key = 0;
    float length = 0;
    ASSERT_NE(mPaths->GetBestPath(1, 255, 255, {15, 0, 5}, &key, &length), nullptr);
    EXPECT_EQ(key, PathKey(1, 0, 0, 2));
    ASSERT_NE(mPaths->GetBestPath(1, 255, 255, {5, 0, 15}, &key, &length), nullptr);
    EXPECT_EQ(key, PathKey(1, 0, 1, 3));
    EXPECT_EQ(length, 16.0f);
    // Entry edge 1 rules out the path that won for this same point above. A null length pointer is
    // accepted.
    ASSERT_NE(mPaths->GetBestPath(1, 1, 255, {15, 0, 5}, &key, nullptr), nullptr);
    EXPECT_EQ(key, PathKey(1, 0, 1, 3)) << "the entry edge narrows the choice";
    EXPECT_EQ(mPaths->GetBestPath(3, 255, 255, {0, 0, 0}, &key, nullptr), nullptr);

    // (0, 0, 4) and (4, 0, 0) lie as far from the origin.
    cVQMPathInfo::SetRandomDrawSeedForTesting(7);
    std::set<uint32> chosen;
    // Both paths are 4 away from the origin, so repeated draws must turn up both keys; the fixed
    // seed makes the outcome repeatable.
    for (int draw = 0; draw < 32; ++draw)
        if (mPaths->GetBestPath(1, 255, 255, {0, 0, 0}, &key, nullptr))
            chosen.insert(key);
    EXPECT_EQ(chosen, (std::set<uint32>{PathKey(1, 0, 0, 2), PathKey(1, 0, 1, 3)}));
}

TEST_F(PathSetQueries, NearbyPathsComeNearestFirst)
{
    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}});
    Lay(*mPaths, PathKey(1, 1, 0, 2), {{0, 0, 8}, {16, 0, 8}});
    Lay(*mPaths, PathKey(1, 0, 1, 3), {{4, 0, 0}, {4, 0, 16}});
    Lay(*mPaths, PathKey(1, 2, 0, 2), {{0, 0, 30}, {16, 0, 30}});
    // Measured from z 7, the starts at z 8 and z 4 are 1 and 3 away and fall within the radius of
    // 5. The start at z 30 is too far, and the path from (4, 0, 0) fails on both distance and
    // entry edge.
    const std::vector<uint32> near = mPaths->GetPathsNearStartPoint(1, {0, 0, 7}, 0, 255, 5);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near.front(), PathKey(1, 1, 0, 2));
    const std::vector<uint32> ends = mPaths->GetPathsNearEndPoint(1, {4, 0, 16}, 255, 255, 0.5f);
    EXPECT_EQ(ends, std::vector<uint32>{PathKey(1, 0, 1, 3)});
}

TEST_F(PathSetQueries, StrictAndWildcardQueriesDifferOnEdge255AndType0)
{
    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}});
    Lay(*mPaths, PathKey(1, 1, 0, 2), {{0, 0, 8}, {16, 0, 8}});
    Lay(*mPaths, PathKey(1, 2, 0, 2), {{0, 0, 12}, {16, 0, 12}});
    Lay(*mPaths, PathKey(2, 0, 0, 255), {{0, 0, 1}, {4, 0, 1}});
    cJXRandomSuper random(3);
    EXPECT_EQ(mPaths->GetLaneCount(1, 0, 2), 3u);
    // Strict: 255 must be the stored exit edge, so none of the three lanes leaving by edge 2
    // count. The type 2 path, stored with 255, is found by the same kind of query below.
    EXPECT_EQ(mPaths->GetLaneCount(1, 0, 255), 0u);
    EXPECT_EQ(mPaths->GetRandomPath(1, 0, 255, random, nullptr), nullptr);
    EXPECT_NE(mPaths->GetRandomPath(2, 0, 255, random, nullptr), nullptr);
    uint32 key = 0;
    std::set<uint32> drawn;
    // Type 0 and exit 255 are wildcards here, so all four paths entering at edge 0 can be drawn,
    // including the one of type 2.
    for (int draw = 0; draw < 64; ++draw)
        if (mPaths->GetRandomPathWildcard(0, 0, 255, random, &key, nullptr))
            drawn.insert(key);
    EXPECT_EQ(drawn.size(), 4u);
    EXPECT_EQ(mPaths->GetCenterLane(1, 0, 2), PathKey(1, 1, 0, 2));
    // With no matching lanes the answer is still a lane 0 key, so getting a key back does not
    // prove that the path exists.
    EXPECT_EQ(mPaths->GetCenterLane(3, 1, 3), PathKey(3, 0, 1, 3));
    // The leftover 7 shows that the output vector is replaced, not appended to; the final
    // comparison would fail otherwise.
    std::vector<uint32> keys{7};
    EXPECT_EQ(mPaths->GetPathsFromEntryEdge(1, 0, keys), 3u);
    EXPECT_EQ(mPaths->GetPathsToExitEdge(2, 255, keys), 1u);
    EXPECT_EQ(keys, std::vector<uint32>{PathKey(2, 0, 0, 255)});
}

TEST_F(PathSetQueries, ProbesCrossPathsRunningTheSameWay)
{
    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}});
    Lay(*mPaths, PathKey(1, 0, 1, 2), {{4, 0, 0}, {8, 0, 8}, {16, 0, 9}});
    Lay(*mPaths, PathKey(1, 0, 2, 0), {{16, 0, 6}, {0, 0, 6}});
    cQ3DVector3 hit;
    uint32 key = 0;
    int32 segment = -1;
    // The probe runs from (12, 0) towards positive z and meets the asking path at z 4, the
    // oncoming one at z 6 and the slanted one at z 8.5. Its own path is never the answer, and 0.5
    // is the least cosine allowed between directions: the slanted path runs (12, 9) from start to
    // end, cosine 0.8, while the oncoming one has -1.
    ASSERT_TRUE(
        mPaths->GetPathIntersection(PathKey(1, 0, 0, 2), {12, 3, 0}, {0, 0, 1}, 0.5f, hit, key, segment));
    EXPECT_EQ(key, PathKey(1, 0, 1, 2));
    EXPECT_EQ(segment, 1);
    EXPECT_NEAR(hit.z, 8.5f, 1e-4);
    // Height comes from the probe's origin, not from the path that was hit.
    EXPECT_EQ(hit.y, 3.0f);
    // A limit of -1 admits every direction, so only distance decides.
    EXPECT_TRUE(
        mPaths->GetPathIntersection(PathKey(1, 0, 0, 2), {12, 3, 0}, {0, 0, 1}, -1.0f, hit, key, segment));
    EXPECT_EQ(key, PathKey(1, 0, 2, 0)) << "the oncoming path is nearer";
    // The asking key is not in the set, so there is no direction to compare with.
    EXPECT_FALSE(
        mPaths->GetPathIntersection(PathKey(3, 0, 0, 2), {12, 3, 0}, {0, 0, 1}, 0.5f, hit, key, segment));
}

TEST_F(PathSetQueries, APathEndingWhereItStartsHasNoDirection)
{
    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}});
    // This loop does cross x 12, at z 7 and z 12. It is still refused even at limit -1, because
    // direction is taken from first point to last and here that is zero.
    Lay(*mPaths, PathKey(1, 0, 255, 255), {{10, 0, 2}, {10, 0, 12}, {14, 0, 12}, {10, 0, 2}});
    cQ3DVector3 hit;
    uint32 key = 0;
    int32 segment = -1;
    EXPECT_FALSE(
        mPaths->GetPathIntersection(PathKey(1, 0, 0, 2), {12, 0, 0}, {0, 0, 1}, -1.0f, hit, key, segment));
    // The same holds when the loop is the one asking, and for its destination point below.
    EXPECT_FALSE(mPaths->GetPathIntersection(PathKey(1, 0, 255, 255), {12, 0, 0}, {0, 0, 1}, -1.0f, hit, key,
                                             segment));
    int32 index = 0;
    EXPECT_FALSE(mPaths->GetDestinationPoint(mPaths->GetPath(PathKey(1, 0, 255, 255), nullptr), {0, 0, 0},
                                             hit, index));
}

TEST_F(PathSetQueries, TheDestinationIsTheNearestPointNotBehind)
{
    const cIVQMPathInfo::Points line = {{0, 0, 0}, {4, 0, 0}, {8, 0, 0}, {16, 5, 0}};
    cQ3DVector3 next;
    // The index is read as well as written. 9 lies past the four points and does not restrict the
    // search; 3, used further down, keeps the result from going back to point 2.
    int32 index = 9;
    // In plan (4, 0, 0) is only 1 away, but it lies behind x 5, so the answer is (8, 0, 0).
    ASSERT_TRUE(mPaths->GetDestinationPoint(&line, {5, 9, 0}, next, index));
    EXPECT_EQ(index, 2) << "the points behind are passed over";
    EXPECT_EQ(next, (cQ3DVector3{8, 0, 0}));
    index = 3;
    ASSERT_TRUE(mPaths->GetDestinationPoint(&line, {5, 9, 0}, next, index));
    EXPECT_EQ(index, 3);

    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}});
    Lay(*mPaths, PathKey(1, 0, 1, 3), {{4, 0, 0}, {4, 0, 40}});
    uint32 key = 0;
    // Both paths start 4 from the origin; the one 40 long is chosen over the one 16 long, and the
    // point returned is its midpoint, z 20.
    ASSERT_TRUE(mPaths->GetDispatchDestination(0, {0, 0, 0}, next, key));
    EXPECT_EQ(key, PathKey(1, 0, 1, 3));
    EXPECT_EQ(next, (cQ3DVector3{4, 0, 20}));

    cVQMPathInfo::SetRandomDrawSeedForTesting(11);
    for (int draw = 0; draw < 16; ++draw)
    {
        ASSERT_TRUE(mPaths->GetRandomPathPoint(PathKey(1, 0, 1, 3), next));
        EXPECT_EQ(next.x, 4.0f);
        EXPECT_GE(next.z, 0.0f);
        EXPECT_LT(next.z, 40.0f);
    }
    EXPECT_FALSE(mPaths->GetRandomPathPoint(PathKey(5, 0, 1, 3), next));
}

TEST_F(PathSetQueries, KeysAndCopiesOfTheSet)
{
    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}}, cIVQMPathInfo::kPathFlagJunction);
    // Lane 0 is taken, so each round must offer the next free lane, which is then filled. One
    // point is enough to occupy a key.
    for (uint32 lane = 1; lane <= 26; ++lane)
    {
        EXPECT_EQ(mPaths->GetUniquePathKey(1, 0, 2, 0), PathKey(1, lane, 0, 2)) << lane;
        Lay(*mPaths, PathKey(1, lane, 0, 2), {{0, 0, 0}});
    }
    // The fallback key is already in use, so a caller that stores under it without looking would
    // clash with lane 26.
    EXPECT_EQ(mPaths->GetUniquePathKey(1, 0, 2, 0), PathKey(1, 26, 0, 2)) << "lane 26 when all are taken";
    EXPECT_EQ(mPaths->GetUniquePathKey(1, 0, 2, 40), PathKey(1, 40, 0, 2));

    Paths copy = Adopt(mPaths->Clone());
    EXPECT_EQ(copy->GetPathMap().size(), mPaths->GetPathMap().size());
    EXPECT_EQ(copy->GetRefCount(), 1u);
    // Emptying the copy must leave the source's 27 paths, lanes 0 to 26, untouched: the clone has
    // its own map.
    copy->GetPathMap().clear();
    EXPECT_EQ(mPaths->GetPathMap().size(), 27u);

    std::vector<uint32> junctions;
    EXPECT_TRUE(mPaths->GetJunctionKeys(1, 0, junctions));
    EXPECT_EQ(junctions, std::vector<uint32>{PathKey(1, 0, 0, 2)});
    EXPECT_FALSE(mPaths->GetJunctionKeys(1, 2, junctions));
}

TEST_F(PathSetQueries, CopyingAndDeduplicatingLanes)
{
    Lay(*mPaths, PathKey(1, 0, 0, 2), {{0, 0, 4}, {16, 0, 4}});
    Lay(*mPaths, PathKey(1, 1, 0, 2), {{0, 0, 4.5f}, {16, 0, 4.5f}});
    Lay(*mPaths, PathKey(1, 2, 0, 2), {{0, 0, 8}, {16, 0, 8}});
    // Lane 2 of type 1 is copied to type 3 in reverse: the edges swap from 0, 2 to 2, 0, and the
    // points run from x 16 back to 0.
    EXPECT_EQ(mPaths->CopyPaths(2, 1, 3, true), 1u);
    const cIVQMPathInfo::Points* rail = mPaths->GetPath(PathKey(3, 2, 2, 0), nullptr);
    ASSERT_NE(rail, nullptr);
    EXPECT_EQ(rail->front(), (cQ3DVector3{16, 0, 8}));
    EXPECT_EQ(mPaths->CopyPaths(2, 1, 3, true), 0u) << "existing keys are skipped";
    // Lane 255 and source type 0 take everything: three paths of type 1 plus the reversed one of
    // type 3.
    EXPECT_EQ(mPaths->CopyPaths(255, 0, 5, false), 4u);

    // Lanes 0 and 1 are 0.5 apart, so one of them goes. Duplicates are sought within a type: lane
    // 2 of type 1 survives although type 5 holds the same points.
    mPaths->RemoveDuplicatePaths();
    EXPECT_EQ(mPaths->GetLaneCount(1, 0, 2), 2u) << "lanes 0 and 1 lie within a metre";
    EXPECT_EQ(mPaths->GetLaneCount(5, 0, 2), 2u);
    EXPECT_NE(mPaths->GetPath(PathKey(1, 2, 0, 2), nullptr), nullptr);
}
