/*
 * Checks how a traffic automaton picks its way: each test lays road pieces on a grid of 16 m
 * cells, sets the tuning values it depends on and calls one routing step directly. Edges are
 * numbered 0 for -x, 1 for -z, 2 for +x and 3 for +z, and CarKey takes the entry edge, the exit
 * edge and optionally a lane. The lookahead queue runs from the piece being finished to the pieces
 * after it, and a node's exit flag marks where the automaton leaves. Tuning values are static,
 * shared by all automata, so tests set them before the call that reads them. Table-driven tests
 * take a new automaton per case, because a step changes its position, queue and removal mark.
 */
#include "VQMAutomata/tests/TrafficAutomaton/TrafficRouteFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace
{
// Gives the node's piece as a plain interface pointer, which the tests can compare with the
// address of a piece they laid.
cIVQMNetworkOccupant* RoutePieceOf(const cVQMTrafficAutomaton::tLookaheadNode& node)
{
    return node.piece;
}

cQ3DVector3 RoutePositionOf(cVQMAutomaton& automaton)
{
    float p[3];
    automaton.GetPosition(p);
    return {p[0], p[1], p[2]};
}

class TrafficAutomatonRoutesTest : public TrafficRouteFixture
{
};

TEST_F(TrafficAutomatonRoutesTest, AutomatonLeavesAtTheEndOfEveryPieceWithoutLookahead)
{
    cRouteRoadPiece& first = Road(0, 0, {{0, 2}});
    cRouteRoadPiece& second = Road(1, 0, {{0, 2}});
    for (uint8 lookahead : {0, 1})
    {
        cVQMAutomataManager::sTuningParams.mLookAheadCount = lookahead;
        cRouteAutomaton& automaton = NewAutomaton();
        ASSERT_TRUE(automaton.StartTrip(&first, CarKey(0, 2), false));

        // With a lookahead of 0 no following piece is known, so the automaton is removed although
        // the road goes on. With 1 it moves to the second piece and stays.
        EXPECT_EQ(automaton.ChooseNewDestination(), lookahead != 0) << int(lookahead);
        EXPECT_EQ(automaton.GetMarkedForRemove(), lookahead == 0) << int(lookahead);
        if (lookahead != 0)
        {
            EXPECT_EQ(automaton.GetNetworkOccupant(), &second);
        }
    }
}

TEST_F(TrafficAutomatonRoutesTest, TakingALastPieceEndsTheRouteOrTheAutomaton)
{
    cRouteRoadPiece& first = Road(0, 0, {{0, 2}});
    cRouteRoadPiece& second = Road(1, 0, {{0, 2}});
    cVQMAutomataManager::sTuningParams.mLookAheadCount = 1;
    struct Case
    {
        const char* name;
        bool finishedIsLast;
        bool specialRoute;
        bool result;
        bool removed;
        int routeEnds;
    };
    // A last piece ahead is still entered: an ordinary automaton gets true but is already marked
    // for removal, while one on a special route gets false and a single route-end call, and lives
    // on. If the finished piece itself was the last, nothing is entered and the automaton stays on
    // the first piece until it is removed.
    const Case cases[] = {
        {"next piece is the last", false, false, true, true, 0},
        {"next piece ends the special route", false, true, true, false, 1},
        {"the piece just finished was the last", true, false, false, true, 0},
    };
    for (const Case& c : cases)
    {
        cRouteAutomaton& automaton = NewAutomaton();
        ASSERT_TRUE(automaton.StartTrip(&first, CarKey(0, 2), false));
        automaton.SetAutomataFlag(cVQMAutomaton::kFlagSpecialRoute, c.specialRoute);
        automaton.mLookahead.push_back(Node(first, CarKey(0, 2)));
        automaton.mLookahead.push_back(Node(second, CarKey(0, 2)));
        (c.finishedIsLast ? automaton.mLookahead.front() : automaton.mLookahead.back()).exit = true;

        EXPECT_EQ(automaton.ChooseNewDestination(), c.result) << c.name;
        EXPECT_EQ(automaton.GetMarkedForRemove(), c.removed) << c.name;
        EXPECT_EQ(automaton.mRouteEnds, c.routeEnds) << c.name;
        EXPECT_EQ(automaton.GetNetworkOccupant(), c.finishedIsLast ? &first : &second) << c.name;
    }
}

TEST_F(TrafficAutomatonRoutesTest, AttractionShiftsTrafficFromTheOppositeEdgeTowardsItsOwn)
{
    // Paths towards +z from -x and -z only.
    cRouteRoadPiece& piece = Road(0, 0, {{0, 3}, {1, 3}, {2, 0}});
    // Rows are entry edges and columns exit edges, so before[0][1] is the weight of going from -x
    // to -z.
    float before[4][4] = {};
    before[0][1] = 30.0f;
    before[1][1] = 250.0f;
    before[2][1] = 40.0f;
    float attracted[4][4] = {};
    std::copy(&before[0][0], &before[0][0] + 16, &attracted[0][0]);
    // The pull is towards edge 3, so its opposite, edge 1, gives up its weight. From edge 0 the 30
    // becomes 100 on edge 3, and from edge 1 the 250 arrives whole. Row 2 keeps its 40, because
    // the piece has no path from edge 2 to edge 3.
    attracted[0][3] = 100.0f;
    attracted[0][1] = 0.0f;
    attracted[1][3] = 250.0f;
    attracted[1][1] = 0.0f;
    struct Case
    {
        const char* name;
        bool chase;
        bool ignoreAttractors;
        const float (*expected)[4];
    };
    const Case cases[] = {
        {"a chase draws at full strength", true, false, attracted},
        {"a chase draws even when attractors are ignored", true, true, attracted},
        {"no attraction leaves the weights", false, false, before},
    };
    for (const Case& c : cases)
    {
        cRouteAutomaton& automaton = NewAutomaton();
        if (c.chase)
            automaton.mChase = cQ3DVector3{0, 0, 5};
        automaton.SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors, c.ignoreAttractors);
        float weights[4][4] = {};
        std::copy(&before[0][0], &before[0][0] + 16, &weights[0][0]);
        automaton.ApplyAttractionWeight(&piece, weights);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                EXPECT_FLOAT_EQ(weights[i][j], c.expected[i][j]) << c.name << " " << i << "->" << j;
    }
}

TEST_F(TrafficAutomatonRoutesTest, BestPathWeighsDistanceLaneOccupancyAndWhatFollows)
{
    // Two lanes starting 1 m either side of the start point.
    Paths& lanes = mPaths.emplace_back(NewSet());
    Lay(*lanes, CarKey(0, 2, 0), {{16, 0, 9}, {32, 0, 9}});
    Lay(*lanes, CarKey(0, 2, 1), {{16, 0, 7}, {32, 0, 7}});
    cRouteRoadPiece& twoLanes = Place(1, 0, lanes);
    const cQ3DVector3 start{16, 0, 8};
    // Both lanes start 1 m from the start point, so a tie goes to whichever the path set lists
    // first. That order is asked for here, not assumed, and the expected keys below are built on
    // it.
    const uint32 listedFirst = lanes->GetPathsNearStartPoint(kCarPaths, start, 0, 2, 4.0f).front();
    const uint32 listedSecond = listedFirst == CarKey(0, 2, 0) ? CarKey(0, 2, 1) : CarKey(0, 2, 0);
    // Reached from the second lane only: the first ends 5 m from its start.
    Paths& narrow = mPaths.emplace_back(NewSet());
    Lay(*narrow, CarKey(0, 2), {{32, 0, 4}, {48, 0, 4}});
    cRouteRoadPiece& beyond = Place(2, 0, narrow);

    struct Case
    {
        const char* name;
        bool throughBeyond;
        std::map<uint32, uint32> laneCounts;
        float penalty;
        uint32 key;
        float cost;
    };
    // Case by case: at 1 m each the first listed lane wins; two automata on it add a charge, so
    // the empty lane wins at 1; a factor of -1.5 pulls the first lane's total below 0, which rules
    // it out although it is the smallest. In the last case lane 1 ends at z 7, 3 m from the next
    // path's start at z 4, so the total is 1 + 3 = 4.
    const Case cases[] = {
        {"equal totals keep the first listed", false, {}, 1.0f, listedFirst, 1.0f},
        {"a fuller lane costs its penalty", false, {{listedFirst, 2}}, 1.5f, listedSecond, 1.0f},
        {"a negative total is never taken", false, {{listedFirst, 1}}, -1.5f, listedSecond, 1.0f},
        {"a lane that leads nowhere is skipped", true, {}, 0.0f, CarKey(0, 2, 1), 1.0f + 3.0f},
    };
    for (const Case& c : cases)
    {
        cRouteAutomaton& automaton = NewAutomaton();
        automaton.mLookahead.push_back(Node(twoLanes, CarKey(0, 2)));
        if (c.throughBeyond)
            automaton.mLookahead.push_back(Node(beyond, CarKey(0, 2)));
        mMap.mLaneCounts = c.laneCounts;
        cVQMAutomataManager::sTuningParams.mfPathChoiceFactors[0] = c.penalty;
        uint32 key = 0;
        float cost = 0;
        ASSERT_TRUE(automaton.ChooseBestPath(automaton.mLookahead.begin(), start, key, cost)) << c.name;
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_NEAR(cost, c.cost, 1e-5f) << c.name;
    }
}

TEST_F(TrafficAutomatonRoutesTest, OnlyCandidateCostsItsDistanceWhateverItsLane)
{
    Paths& lane = mPaths.emplace_back(NewSet());
    Lay(*lane, CarKey(0, 2), {{16, 0, 11}, {32, 0, 11}});
    cRouteRoadPiece& piece = Place(1, 0, lane);
    // Five automata at a factor of 10 would show clearly in the cost if occupancy were charged.
    // With no other lane to compare, the cost stays the bare distance from z 8 to z 11.
    mMap.mLaneCounts[CarKey(0, 2)] = 5;
    cVQMAutomataManager::sTuningParams.mfPathChoiceFactors[0] = 10.0f;
    cRouteAutomaton& automaton = NewAutomaton();
    automaton.mLookahead.push_back(Node(piece, CarKey(0, 2)));

    uint32 key = 0;
    float cost = 0;
    ASSERT_TRUE(automaton.ChooseBestPath(automaton.mLookahead.begin(), {16, 0, 8}, key, cost));
    EXPECT_EQ(key, CarKey(0, 2));
    EXPECT_FLOAT_EQ(cost, 3.0f);
    // Nothing starts within 4 m of a point 5 m off; a special route looks
    // 32 m around.
    EXPECT_FALSE(automaton.ChooseBestPath(automaton.mLookahead.begin(), {16, 0, 16}, key, cost));
    automaton.SetAutomataFlag(cVQMAutomaton::kFlagSpecialRoute, true);
    EXPECT_TRUE(automaton.ChooseBestPath(automaton.mLookahead.begin(), {16, 0, 16}, key, cost));
    EXPECT_FLOAT_EQ(cost, 5.0f);
}

TEST_F(TrafficAutomatonRoutesTest, BestPathWorkGrowsLinearlyWithTheLookahead)
{
    // Three lanes a metre apart on each of eight pieces: every lane reaches
    // every lane of the next piece.
    constexpr int kPieces = 8;
    constexpr int kLanes = 3;
    cRouteAutomaton& automaton = NewAutomaton();
    for (int x = 0; x < kPieces; ++x)
        automaton.mLookahead.push_back(Node(Road(x, 0, {{0, 2}}, kLanes), CarKey(0, 2)));
    // The last lane is full on every piece but the last.
    for (uint8 lane = 0; lane < kLanes; ++lane)
        mMap.mLaneCounts[CarKey(0, 2, lane)] = lane;
    cVQMAutomataManager::sTuningParams.mfPathChoiceFactors[0] = 100.0f;

    uint32 key = 0;
    float cost = 0;
    // Lane 0 starts at the given point, runs straight through all the pieces and has a count of 0,
    // so the best total is 0.
    ASSERT_TRUE(automaton.ChooseBestPath(automaton.mLookahead.begin(), {0, 0, 8}, key, cost));
    EXPECT_EQ(key, CarKey(0, 2, 0));
    EXPECT_NEAR(cost, 0.0f, 1e-4f);
    // Allows one query per lane of the first piece and one per pair of lanes between neighbouring
    // pieces: 3 + 9 * 7 = 66. Following every chain of lanes separately would mean 3^8 = 6561
    // chains, so the best remainder from a lane has to be worked out once and reused.
    EXPECT_LE(mMap.mLaneQueries, kLanes + kLanes * kLanes * (kPieces - 1));
}

TEST_F(TrafficAutomatonRoutesTest, EdgeFromVectorTakesTheFirstBestMatchingEdge)
{
    cRouteRoadPiece& noEdge3 = Road(0, 0, {{2, 0}, {0, 1}, {0, 2}});
    struct Case
    {
        cQ3DVector3 vector;
        bool requireConnection;
        uint8 edge;
        bool result;
    };
    // The diagonal matches edges 2 and 3 equally and the lower number wins. For the vector close
    // to +z, requiring a connection rules out edge 3 and leaves edge 0 with a match of only 0.2,
    // which is refused. A match of 0.5 is refused too and 0.6 is enough, so the vector's length
    // counts as well as its direction.
    const Case cases[] = {
        {{0.7071f, 0, 0.7071f}, false, 2, true}, {{-0.2f, 0, 0.98f}, true, 0, false},
        {{-0.2f, 0, 0.98f}, false, 3, true},     {{0, 0, -1}, true, 1, true},
        {{0.5f, 0, -0.5f}, false, 1, false},     {{0.6f, 0, 0}, false, 2, true},
    };
    cRouteAutomaton& automaton = NewAutomaton();
    for (const Case& c : cases)
    {
        // No edge has the number 77, so the check below shows that the best edge is written even
        // when the result is false.
        uint8 edge = 77;
        EXPECT_EQ(automaton.GetEdgeFromVector(&noEdge3, c.vector, edge, c.requireConnection), c.result)
            << c.vector.x << "," << c.vector.z;
        EXPECT_EQ(edge, c.edge) << c.vector.x << "," << c.vector.z;
    }
}

TEST_F(TrafficAutomatonRoutesTest, DensityChoiceFallsBackToLeavingUnlessKeptAlive)
{
    cRouteRoadPiece& from = Road(0, 0, {{0, 2}});
    // No way on towards +z, the busiest edge; a way back and a way ahead.
    cRouteRoadPiece& next = Road(1, 0, {{0, 0}, {0, 2}});
    // Row 0 holds the densities for traffic entering from -x. In falling order the exits are 3,
    // which has no path here, then 0, the way back, then 2, the way ahead.
    mManager.mDensity[0][3] = 5.0f;
    mManager.mDensity[0][0] = 3.0f;
    mManager.mDensity[0][2] = 1.0f;
    // Has no paths and lies apart from the other pieces; it only serves as the piece the automaton
    // stands on, whose network flag is looked at.
    cRouteRoadPiece& highway = mPieces.emplace_back(5, 5, nullptr);
    highway.SetNetworkFlag(1u << cIVQMNetworkManager::kHighway);
    struct Case
    {
        const char* name;
        uint8 lifespan;
        uint32 layer;
        uint32 flags;
        cIVQMNetworkOccupant* standingOn;
        bool train;
        uint8 exit;
        bool leaves;
    };
    // An ordinary automaton gives up when the busiest exit has no path. One that is kept alive
    // goes on to the next busiest, edge 0, and so turns back. The train also has a lifespan, but
    // skips edge 0 and ends up with 2. The 255 is a filler, since the exit edge is not compared
    // when the automaton leaves.
    const Case cases[] = {
        {"an ordinary automaton leaves", 0, 1, 0, &from, false, 255, true},
        {"a lifespan tries the next edges", 2, 1, 0, &from, false, 0, false},
        {"layer 7 is kept alive", 0, 7, 0, &from, false, 0, false},
        {"layer 8 is kept alive", 0, 8, 0, &from, false, 0, false},
        {"flag 0x200000 keeps it alive", 0, 1, 0x200000, &from, false, 0, false},
        {"a highway keeps it alive", 0, 1, 0, &highway, false, 0, false},
        {"a train never turns back", 2, 1, 0, &from, true, 2, false},
    };
    for (const Case& c : cases)
    {
        cRouteAutomaton& automaton = NewAutomaton();
        automaton.mCellLifespan = c.lifespan;
        automaton.mPopulateLayer = c.layer;
        automaton.SetAutomataFlag(c.flags, true);
        automaton.mpNetworkOccupant = c.standingOn;
        automaton.mbTrain = c.train;
        cVQMTrafficAutomaton::tLookaheadNode to;
        ASSERT_TRUE(automaton.ChooseLookaheadTileByDensity(Node(from, CarKey(0, 2)), to)) << c.name;
        EXPECT_EQ(RoutePieceOf(to), &next) << c.name;
        EXPECT_EQ(to.exit, c.leaves) << c.name;
        EXPECT_EQ(VQMPathKey::Entry(to.pathKey), 0) << c.name;
        if (!c.leaves)
        {
            EXPECT_EQ(to.pathKey, CarKey(0, c.exit)) << c.name;
        }
    }
}

TEST_F(TrafficAutomatonRoutesTest, RouteLookaheadFollowsTheCellsAndLeavesAtTheLast)
{
    cRouteRoadPiece& start = Road(0, 0, {{0, 2}});
    cRouteRoadPiece& middle = Road(1, 0, {{0, 2}, {0, 3}});
    cRouteRoadPiece& turn = Road(1, 1, {{1, 2}});
    Road(2, 1, {{0, 2}});
    cVQMAutomataManager::sTuningParams.mLookAheadCount = 5;
    cRouteAutomaton& automaton = NewAutomaton();
    automaton.SetAutomataFlag(cVQMAutomaton::kFlagSpecialRoute, true);
    automaton.mpNetworkOccupant = &start;
    // The step from (1,0) to (1,1) goes towards +z, so the middle piece must be left by edge 3
    // although it also has a straight path. The next piece is then entered by edge 1.
    automaton.mRoute = {{1, 0, 0}, {1, 1, 0}};
    automaton.mLookahead.push_back(Node(start, CarKey(0, 2)));

    EXPECT_TRUE(automaton.ChooseLookaheadTiles());
    // The lookahead would allow more pieces and the road does go on at (2,1), but the queue stops
    // where the route's cells run out.
    ASSERT_EQ(automaton.mLookahead.size(), 3u);
    EXPECT_EQ(RoutePieceOf(automaton.mLookahead[1]), &middle);
    EXPECT_EQ(automaton.mLookahead[1].pathKey, CarKey(0, 3));
    EXPECT_FALSE(automaton.mLookahead[1].exit);
    EXPECT_EQ(RoutePieceOf(automaton.mLookahead[2]), &turn);
    // The way out: the first edge from the way in on that the piece has.
    EXPECT_EQ(automaton.mLookahead[2].pathKey, CarKey(1, 2));
    EXPECT_TRUE(automaton.mLookahead[2].exit);
    EXPECT_TRUE(automaton.mRoute.empty());
}

TEST_F(TrafficAutomatonRoutesTest, RouteCellWithoutAWayOnEndsTheLookaheadThere)
{
    cRouteRoadPiece& start = Road(0, 0, {{0, 2}});
    Road(1, 0, {{0, 1}});
    cVQMAutomataManager::sTuningParams.mLookAheadCount = 3;
    cRouteAutomaton& automaton = NewAutomaton();
    automaton.SetAutomataFlag(cVQMAutomaton::kFlagSpecialRoute, true);
    // Going on to (2,0) needs exit edge 2, but the piece at (1,0) only leads from edge 0 to edge
    // 1. That piece is therefore not queued, and the start piece becomes the place to leave.
    automaton.mRoute = {{1, 0, 0}, {2, 0, 0}};
    automaton.mLookahead.push_back(Node(start, CarKey(0, 2)));

    EXPECT_FALSE(automaton.ChooseLookaheadTiles());
    ASSERT_EQ(automaton.mLookahead.size(), 1u);
    EXPECT_TRUE(automaton.mLookahead.front().exit);
}

TEST_F(TrafficAutomatonRoutesTest, RouteBeginsOnARandomPathOfItsFirstCell)
{
    Road(1, 0, {{0, 2}});
    Road(2, 0, {{0, 2}});
    struct Case
    {
        const char* name;
        std::deque<cIVQMPathFinder::RouteData> route;
        bool begins;
        cQ3DVector3 position;
        bool arrived;
    };
    // A single cell gives no direction, so the automaton is put in the middle and counts as
    // arrived. With a second cell to the +x side it starts at the middle of edge 0, where the path
    // begins. The last route needs an exit towards +z that the piece lacks, so no position is set.
    const Case cases[] = {
        {"one cell: at the middle, arrived", {{1, 0, 0}}, true, CellCentre(1, 0, 0), true},
        {"towards the next cell: at the path's start",
         {{1, 0, 0}, {2, 0, 0}},
         true,
         EdgeMiddle(1, 0, 0, 0),
         false},
        {"no path towards the next cell",
         {{1, 0, 0}, {1, 1, 0}},
         false,
         cVQMAutomaton::kUninit3DVector,
         false},
    };
    for (const Case& c : cases)
    {
        cRouteAutomaton& automaton = NewAutomaton();
        automaton.SetAutomataFlag(cVQMAutomaton::kFlagIgnorePaths, true);
        automaton.mRoute = c.route;
        EXPECT_EQ(automaton.BeginRoute(false), c.begins) << c.name;
        // The switch to a special route and back to following paths happens before the outcome is
        // known, so both flags hold even when BeginRoute fails.
        EXPECT_TRUE(automaton.CheckAutomataFlag(cVQMAutomaton::kFlagSpecialRoute)) << c.name;
        EXPECT_FALSE(automaton.CheckAutomataFlag(cVQMAutomaton::kFlagIgnorePaths)) << c.name;
        EXPECT_EQ(RoutePositionOf(automaton), c.position) << c.name;
        EXPECT_EQ(automaton.CheckAutomataFlag(cVQMAutomaton::kFlagReachedDestination), c.arrived) << c.name;
    }
}

TEST_F(TrafficAutomatonRoutesTest, RouteCellsOutsideTheCityFindNoPiece)
{
    // A map that would answer for the ring of cells around the city.
    Paths& paths = mPaths.emplace_back(NewSet());
    Lay(*paths, CarKey(0, 2), {{-16, 0, 8}, {0, 0, 8}});
    cRouteRoadPiece outside(-1, 0, paths);
    // Cells -1 and 8 lie just outside the city on either side. The map has a piece with a path at
    // both, so the refusal has to come from checking the cell's bounds and not from a failed
    // lookup.
    mMap.PlaceAt(-1, 0, outside);
    mMap.PlaceAt(8, 0, outside);
    for (cIVQMPathFinder::RouteData cell : {cIVQMPathFinder::RouteData{-1, 0, 0}, {8, 0, 0}})
    {
        cRouteAutomaton& automaton = NewAutomaton();
        automaton.mRoute = {cell};
        EXPECT_FALSE(automaton.BeginRoute(false)) << cell.x;
        EXPECT_EQ(automaton.GetNetworkOccupant(), nullptr) << cell.x;
    }
}

TEST_F(TrafficAutomatonRoutesTest, LeavingTheNetworkTakesAnyPathFromTheEntryEdgeAndGoes)
{
    // From -z only the way to +x; from -x the ways to +x and +z.
    cRouteRoadPiece& piece = Road(0, 0, {{1, 2}, {0, 2}, {0, 3}});
    cRouteAutomaton& automaton = NewAutomaton();
    // Only the entry edge of the key is used: there is no path from edge 1 to edge 0, so the one
    // from edge 1 to edge 2 is taken. The result is false because the automaton is going away,
    // even though it was put on the piece.
    EXPECT_FALSE(automaton.HandleExitNetwork(&piece, CarKey(1, 0), nullptr, {}));
    EXPECT_EQ(automaton.GetNetworkOccupant(), &piece);
    EXPECT_EQ(automaton.GetPathKey(), CarKey(1, 2));
    EXPECT_TRUE(automaton.GetMarkedForRemove());

    cRouteAutomaton& stranger = NewAutomaton();
    EXPECT_FALSE(stranger.ChooseRandomPath(nullptr, CarKey(0, 2)));
    // No path enters by edge 2, so the choice fails and leaves the automaton without a piece.
    EXPECT_FALSE(stranger.ChooseRandomPath(&piece, CarKey(2, 0)));
    EXPECT_EQ(stranger.GetNetworkOccupant(), nullptr);
    EXPECT_TRUE(stranger.ChooseRandomPath(&piece, CarKey(0, 1)));
    // Both paths from edge 0 are possible and the pick is random, so only the entry edge can be
    // checked.
    EXPECT_EQ(VQMPathKey::Entry(stranger.GetPathKey()), 0);
}

TEST_F(TrafficAutomatonRoutesTest, DispatchedAutomatonArrivesWithinTheArrivalRadius)
{
    struct Case
    {
        uint8 radiusCells;
        float distance;
        bool arrived;
    };
    // The radius is counted in cells of 16 m and its rim belongs to it: 3 cells reach 48 m but not
    // 48.1 m. A radius of 0 accepts only the exact spot.
    const Case cases[] = {
        {3, 48.0f, true}, {3, 48.1f, false}, {1, 16.0f, true}, {0, 0.0f, true}, {0, 0.1f, false}};
    for (const Case& c : cases)
    {
        cVQMAutomataManager::sTuningParams.mRepathCountArrival = c.radiusCells;
        cRouteAutomaton& automaton = NewAutomaton();
        automaton.mPosition = {100, 5, 100};
        automaton.mDestination = {100, 5, 100 + c.distance};
        EXPECT_EQ(automaton.CloseEnoughToDispatchDestination(), c.arrived)
            << int(c.radiusCells) << " " << c.distance;
    }
}
} // namespace
