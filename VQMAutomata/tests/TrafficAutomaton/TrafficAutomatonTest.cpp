/*
 * Runs a traffic automaton over short hand-laid paths and checks where it ends up, which flags it
 * carries, which events it raises and which map entries and exits it causes. A test usually lays
 * points under a key in the shared path set, puts the automaton on them with StartTrip, SetPath or
 * SnapToPath, fixes its pace and then calls a tick. With HoldSpeed the distance of a tick is speed
 * times elapsed time, which makes the expected coordinates plain sums. The road, map and path set
 * belong to the fixture, so the map's entry and exit lists grow with every path change inside a
 * test.
 */
#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/tests/Fixtures/TrafficAutomatonWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr uint32 kCarAcrossX = 0x01000002; // type 1, lane 0, from edge 0 to edge 2
// By the same layout this is type 1, lane 0, from edge 1 to edge 3; the low two bytes are the
// entry and exit edges.
constexpr uint32 kCarAcrossZ = 0x01000103;

// Allows 1e-4 on each axis because positions come out of float interpolation; tests that expect an
// untouched or copied value compare with EXPECT_EQ instead.
void ExpectNear(const cQ3DVector3& actual, const cQ3DVector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}
} // namespace

// Loads a bare model for any key, so that its Init gets past the models.
class cModelledTrafficAutomaton : public cTestTrafficAutomaton
{
public:
    explicit cModelledTrafficAutomaton(cTestTrafficAutomataManager* manager)
        : cTestTrafficAutomaton(manager, {0x5AD0E817, 1, 1})
    {
    }
    // Ignores the key and hands out a new model with a reference already added, so the caller owns
    // one count and has to release it.
    bool MakeModelInstance(const cHBPersistResourceKey&, cIQ3DModelInstanceAnimated** out) override
    {
        *out = new cQ3DModelInstanceAnimated;
        (*out)->AddRef();
        return true;
    }

protected:
    // Protected, so the object can neither stand on the stack nor be deleted directly; its life
    // ends through its reference count.
    ~cModelledTrafficAutomaton() override = default;
};

class TrafficAutomatonTest : public TrafficAutomatonFixture
{
protected:
    // The automaton at the start of a path laid on the road under the key.
    cJXAutoRefCount<cTestTrafficAutomaton> OnPath(uint32 key, std::initializer_list<cQ3DVector3> points)
    {
        // The path has to be laid before StartTrip, which refuses a key that has no path.
        Lay(*mPaths, key, points);
        auto automaton = NewAutomaton();
        // This is EXPECT rather than ASSERT because the fatal macros return without a value and
        // cannot be used in a function that returns one. A failed start therefore still hands the
        // automaton to the test.
        EXPECT_TRUE(automaton->StartTrip(&mRoad, key, false));
        return automaton;
    }

    // Hears nothing until a test passes it to AddCallback, so events raised while OnPath sets the
    // automaton up are not counted.
    cEventRecorder mEvents;
};

TEST_F(TrafficAutomatonTest, NewAutomatonIsOnNoPathOfLayerSeven)
{
    auto automaton = NewAutomaton();
    EXPECT_EQ(automaton->GetPopulateLayer(), 7u);
    EXPECT_EQ(automaton->GetCellLifespan(), 0);
    // The key of no path is 0xFFFF, whose two low bytes are both 255; that is why the debug text
    // below reads "edge: 255-255".
    EXPECT_EQ(automaton->GetPathKey(), 0xFFFFu);
    EXPECT_EQ(automaton->GetNetworkOccupant(), nullptr);
    EXPECT_TRUE(automaton->IsFlagSet(0x10));
    const std::string text = automaton->GetDebugExtraText().ToChar();
    // Searching backwards from position 0 can match at the very start or not at all, which makes
    // this a prefix test.
    EXPECT_EQ(text.rfind("layer: 7  lifespan: 0  edge: 255-255 ", 0), 0u) << text;
    EXPECT_NE(text.find("State: 0"), std::string::npos) << text;
    EXPECT_EQ(text.find("route:"), std::string::npos) << text;

    void* found = nullptr;
    ASSERT_TRUE(automaton->QueryInterface(cVQMTrafficAutomaton::kIID, &found));
    EXPECT_EQ(found, static_cast<cVQMTrafficAutomaton*>(automaton.operator->()));
    // Gives back the reference that QueryInterface added; the smart pointer still holds its own.
    automaton->Release();
}

// Code outside the library steers a traffic automaton through its path
// follower: the same object, counted once.
TEST_F(TrafficAutomatonTest, AnswersAsAPathFollowerOfItself)
{
    auto automaton = NewAutomaton();
    cIVQMPathFollower* follower = nullptr;
    ASSERT_TRUE(automaton->QueryInterface(cIVQMPathFollower::kIID, reinterpret_cast<void**>(&follower)));
    ASSERT_NE(follower, nullptr);
    // Counting up through one interface and down through the other gives held - 1 only if both
    // work on a single count. The reference taken by QueryInterface is still open and is released
    // through the follower at the end.
    const uint32 held = follower->AddRef();
    EXPECT_EQ(automaton->Release(), held - 1);

    follower->SetPathOffset(1.5f);
    EXPECT_EQ(automaton->GetPathOffset(), 1.5f);
    const cIVQMPathInfo::Points points{{0, 0, 0}, {10, 0, 0}};
    cQ3DVector3 to;
    int32 index = 0;
    EXPECT_TRUE(follower->InterpolateAlongPath(4, {0, 0, 0}, to, &index, &points));
    EXPECT_EQ(to, cQ3DVector3(4, 0, 0));
    EXPECT_EQ(follower->GetModelInstance(), automaton->GetModelInstance());
    follower->Release();
}

// The walk spends its distance segment by segment from the given point. On running out of segments
// it carries on in a straight line along the last one, returns false and reports the unspent part,
// so a caller can tell an overshoot from a normal step.
TEST_F(TrafficAutomatonTest, InterpolationWalksTheSegmentsAndOvershootsTheEnd)
{
    const cIVQMPathInfo::Points points{{0, 0, 0}, {10, 0, 0}, {10, 0, 3}};
    struct Case
    {
        const char* name;
        int32 index;
        cQ3DVector3 from;
        float distance;
        bool within;
        cQ3DVector3 to;
        float leftover;
    };
    // From the origin, 11 uses 10 to reach the corner and 1 along z, giving (10, 0, 1). From the
    // corner, 5 runs along a segment 3 long, so the point lands at z = 5 with 2 left over. An
    // index without a segment leaves the point where it was and returns the whole distance.
    const Case cases[] = {
        {"within the first segment", 0, {0, 0, 0}, 4, true, {4, 0, 0}, 0},
        {"round the corner", 0, {0, 0, 0}, 11, true, {10, 0, 1}, 0},
        {"past the end of the last segment", 1, {10, 0, 0}, 5, false, {10, 0, 5}, 2},
        {"an index past the last segment", 2, {10, 0, 3}, 5, false, {10, 0, 3}, 5},
        {"an index far beyond", 9, {1, 2, 3}, 7, false, {1, 2, 3}, 7},
    };
    auto automaton = NewAutomaton();
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        // The index is passed by address and the table is const, so the walk gets a copy of its
        // own.
        int32 index = each.index;
        // Neither -9 nor -1 is an expected result, so an output that was not written fails the
        // comparison.
        cQ3DVector3 to{-9, -9, -9};
        float leftover = -1;
        EXPECT_EQ(automaton->InterpolateAlongPath(each.distance, each.from, to, &index, &points, &leftover),
                  each.within);
        ExpectNear(to, each.to);
        EXPECT_NEAR(leftover, each.leftover, 1e-4f);
    }
}

// The sign of the shift must not depend on the direction of travel: offset 2 gives -2 in z for
// both x directions and +2 in x for both z directions. The loop ends above its starting point, so
// it has no horizontal direction from first to last point and its points are not shifted.
TEST_F(TrafficAutomatonTest, PathOffsetShiftsOppositePathsToTheSameSide)
{
    struct Case
    {
        const char* name;
        cIVQMPathInfo::Points points;
        float offset;
        cQ3DVector3 shift;
    };
    const Case cases[] = {
        {"along +x", {{0, 0, 0}, {16, 0, 0}}, 2, {0, 0, -2}},
        {"along -x", {{16, 0, 0}, {0, 0, 0}}, 2, {0, 0, -2}},
        {"along +z", {{0, 0, 0}, {0, 0, 16}}, 2, {2, 0, 0}},
        {"along -z", {{0, 0, 16}, {0, 0, 0}}, 2, {2, 0, 0}},
        {"too small to count", {{0, 0, 0}, {16, 0, 0}}, 0.00005f, {0, 0, 0}},
        {"a loop back to its start", {{4, 0, 4}, {12, 0, 4}, {4, 3, 4}}, 2, {0, 0, 0}},
    };
    auto automaton = NewAutomaton();
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        automaton->Follow(&each.points);
        automaton->SetPathOffset(each.offset);
        // The point lies off the paths on purpose: the shift follows from the path's direction and
        // the offset, not from where the point is.
        cQ3DVector3 point{5, 1, 7};
        automaton->OffsetPathPoint(point);
        ExpectNear(point, cQ3DVector3{5, 1, 7} + each.shift);
    }
    // The points belong to the local table, so the automaton lets go of them before the table is
    // destroyed.
    automaton->Follow(nullptr);
}

TEST_F(TrafficAutomatonTest, PathTickMovesNoFurtherThanTheSafeDistance)
{
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {100, 0, 40}});
    automaton->HoldSpeed(1.0f);
    // Speed 1 over 12 ms asks for 12, but the safe distance caps the step at 10, so x ends at 10.
    automaton->mfSafe = 10;
    EXPECT_TRUE(automaton->DoPathTick(12));
    ExpectNear(automaton->Position(), {10, 0, 40});
    ExpectNear(automaton->Heading(), {1, 0, 0});
    EXPECT_FALSE(automaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopped));

    // Without speed the tick still succeeds; it sets the stopped flag and leaves the position
    // alone.
    automaton->HoldSpeed(0.0f);
    EXPECT_TRUE(automaton->DoPathTick(12));
    EXPECT_TRUE(automaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopped));
    ExpectNear(automaton->Position(), {10, 0, 40});
}

TEST_F(TrafficAutomatonTest, PathTickRemovesAnAutomatonThatRanIntoTheOneAhead)
{
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {100, 0, 40}});
    automaton->SetRadius(2);
    automaton->HoldSpeed(1.0f);
    // A negative safe distance means overlap. The automaton is tolerated down to minus its radius:
    // with radius 2, exactly -2.0 is kept and -2.1 is removed.
    automaton->mfSafe = -2.0f;
    EXPECT_TRUE(automaton->DoPathTick(12));
    EXPECT_FALSE(automaton->GetMarkedForRemove());
    // A special route with cells still to visit waits instead.
    automaton->SetSpecialRouteFlag(true);
    automaton->GetRouteInfo().push_back({3, 2, 0});
    automaton->mfSafe = -2.1f;
    EXPECT_TRUE(automaton->DoPathTick(12));
    EXPECT_FALSE(automaton->GetMarkedForRemove());
    // The route still holds its cell here; clearing the flag alone ends the exemption. The tick
    // then returns false as well as marking the automaton, so a caller must stop working with it.
    automaton->SetSpecialRouteFlag(false);
    EXPECT_FALSE(automaton->DoPathTick(12));
    EXPECT_TRUE(automaton->GetMarkedForRemove());
}

TEST_F(TrafficAutomatonTest, PathTickKeepsThePointInsideTheCity)
{
    const float size = cTrafficTestCity::kCells * cTrafficTestCity::kCellSide;
    struct Case
    {
        const char* name;
        cQ3DVector3 start;
        cQ3DVector3 end;
        float step;
        cQ3DVector3 clamped;
    };
    // The lower limit is 0 and the upper one is half a unit short of the city's size. From x = 2 a
    // step of 5 towards -x would reach -3 and is held at 0; from size - 2 it would reach size + 3
    // and is held at size - 0.5.
    const Case cases[] = {
        {"before x = 0", {2, 0, 40}, {-20, 0, 40}, 5, {0, 0, 40}},
        {"beyond the far edge", {size - 2, 0, 40}, {size + 20, 0, 40}, 5, {size - 0.5f, 0, 40}},
        {"beyond the far edge in z", {40, 0, size - 1}, {40, 0, size + 20}, 5, {40, 0, size - 0.5f}},
    };
    uint32 lane = 0;
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        // The shift binds tighter than the or, so the lanes run 1, 2, 3 and the first key is
        // 0x01010002. The path set is shared by the rounds, and a fresh lane keeps each round from
        // meeting the path of the one before.
        auto automaton = OnPath(kCarAcrossX | ++lane << 16, {each.start, each.end});
        automaton->HoldSpeed(each.step);
        EXPECT_TRUE(automaton->DoPathTick(1));
        ExpectNear(automaton->Position(), each.clamped);
    }
}

TEST_F(TrafficAutomatonTest, FrameTickFollowsThePathToItsEndAndThenLeaves)
{
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {10, 0, 40}, {16, 0, 40}});
    automaton->AddCallback(&mEvents);
    automaton->HoldSpeed(0.5f);
    // The second argument is the elapsed time: 0.5 times 10 gives 5 per tick, so x goes 5, 10, 15.
    // The fourth tick would reach 20, beyond the end at 16, and counts as arriving.
    automaton->DoAnimationTick(0, 10);
    ExpectNear(automaton->Position(), {5, 0, 40});
    EXPECT_FALSE(automaton->GetReachedDestination());
    automaton->DoAnimationTick(0, 10);
    ExpectNear(automaton->Position(), {10, 0, 40});
    automaton->DoAnimationTick(0, 10);
    ExpectNear(automaton->Position(), {15, 0, 40});
    automaton->DoAnimationTick(0, 10);
    EXPECT_TRUE(automaton->GetReachedDestination());
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventReachedDestination), 1);
    EXPECT_TRUE(automaton->GetMarkedForRemove());
}

TEST_F(TrafficAutomatonTest, ArrivingDependsOnlyOnHorizontalDistance)
{
    auto automaton = NewAutomaton();
    automaton->AddCallback(&mEvents);
    automaton->Place({40, 0, 40});
    // The second point is 10 higher but at the same x and z, and still counts as reached.
    // SetDestination decides this itself and raises the event without waiting for a tick, hence
    // two events after two calls.
    for (const cQ3DVector3& point : {cQ3DVector3{40, 0, 40}, cQ3DVector3{40, 10, 40}})
    {
        // The destination is taken as a pointer to floats, so x, y and z have to lie next to each
        // other in the vector.
        automaton->SetDestination(&point.x);
        EXPECT_TRUE(automaton->GetReachedDestination());
    }
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventReachedDestination), 2);

    const cQ3DVector3 away{40, 0, 50};
    // A destination further off clears the reached flag again and turns the automaton towards it,
    // here along +z.
    automaton->SetDestination(&away.x);
    EXPECT_FALSE(automaton->GetReachedDestination());
    ExpectNear(automaton->Heading(), {0, 0, 1});
}

TEST_F(TrafficAutomatonTest, StraightLineTickArrivesAtOnceAtANegativeDestination)
{
    auto automaton = NewAutomaton();
    automaton->AddCallback(&mEvents);
    automaton->Place({40, 0, 40});
    // The height of -1 is the one negative coordinate. The tick then takes the destination as
    // reached on the spot: x stays at 40 instead of moving towards 50, and the event is raised
    // once.
    const cQ3DVector3 unset{50, -1, 40};
    automaton->SetDestination(&unset.x);
    automaton->HoldSpeed(1.0f);
    EXPECT_TRUE(automaton->DoStraightLineTick(16));
    EXPECT_TRUE(
        automaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopped | cVQMAutomaton::kFlagReachedDestination));
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventReachedDestination), 1);
    ExpectNear(automaton->Position(), {40, 0, 40});
}

TEST_F(TrafficAutomatonTest, StraightLineTickKeepsToTheRoadsAndTheCity)
{
    auto automaton = NewAutomaton();
    automaton->Place({40, 0, 40});
    const cQ3DVector3 target{80, 0, 40};
    automaton->SetDestination(&target.x);
    automaton->HoldSpeed(1.0f);
    EXPECT_TRUE(automaton->DoStraightLineTick(10));
    // The step of 10 comes from speed 1 over 10 ms; the height is the map's road height, not the 0
    // of the start or the target.
    ExpectNear(automaton->Position(), {50, cTrafficTestMap::kRoadHeight, 40});
    EXPECT_FALSE(automaton->GetMarkedForRemove());

    // When the map no longer holds the point to a road, the step is still made, from 50 to 60, and
    // the tick still returns true; the automaton is just marked for removal.
    mMap.mbConstrains = false;
    EXPECT_TRUE(automaton->DoStraightLineTick(10));
    EXPECT_NEAR(automaton->Position().x, 60, 1e-4f);
    EXPECT_TRUE(automaton->GetMarkedForRemove());
    EXPECT_EQ(mMap.mConstrainMasks, (std::vector<uint32>{0xC49, 0xC49}));

    auto leaving = NewAutomaton();
    leaving->Place({250, 0, 40});
    const cQ3DVector3 outside{300, 0, 40};
    leaving->SetDestination(&outside.x);
    leaving->HoldSpeed(1.0f);
    const cQ3DVector3 before = leaving->Position();
    // A step from 250 to 260 would leave the city. Here the tick returns false and does not move
    // at all, whereas DoPathTick clamps the point to the border and goes on.
    EXPECT_FALSE(leaving->DoStraightLineTick(10));
    EXPECT_EQ(leaving->Position(), before);
}

TEST_F(TrafficAutomatonTest, StartingATripStandsAtThePathStartAndQuietensTheLane)
{
    Lay(*mPaths, kCarAcrossX, {{0, 0, 40}, {16, 0, 40}});
    Lay(*mPaths, 0x01000102, {{0, 0, 40}});
    auto automaton = NewAutomaton();
    EXPECT_FALSE(automaton->StartTrip(&mRoad, 0x01000102, false)) << "a single point";
    EXPECT_FALSE(automaton->StartTrip(&mRoad, 0x01000301, false)) << "no such path";
    cTrafficTestPiece bare;
    EXPECT_FALSE(automaton->StartTrip(&bare, kCarAcrossX, false)) << "no path set";
    // A refused trip must leave no trace: no occupant, no entry in the map, and the lane's tick
    // still at 5. The successful start afterwards sets the tick to 0 and makes the single entry
    // checked at the end.
    EXPECT_EQ(automaton->GetNetworkOccupant(), nullptr);
    EXPECT_FLOAT_EQ(mMap.mLaneTick, 5.0f);

    EXPECT_TRUE(automaton->StartTrip(&mRoad, kCarAcrossX, false));
    EXPECT_EQ(automaton->GetNetworkOccupant(), &mRoad);
    EXPECT_EQ(automaton->GetPathKey(), kCarAcrossX);
    ExpectNear(automaton->Position(), {0, 0, 40});
    ExpectNear(automaton->Destination(), {16, 0, 40});
    EXPECT_FLOAT_EQ(mMap.mLaneTick, 0.0f);
    EXPECT_EQ(mMap.mEntered, (std::vector<cIVQMNetworkOccupant*>{&mRoad}));
}

TEST_F(TrafficAutomatonTest, TunnelsFadeTheAutomatonOutAndBackIn)
{
    cTrafficTestPiece tunnel(cVQMTrafficAutomaton::kTunnelNetworkFlag);
    // The tunnel shares the road's path set, so the same key is valid on both pieces and just the
    // piece changes.
    tunnel.mpPiecePaths = mPaths.operator->();
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {16, 0, 40}});
    EXPECT_FLOAT_EQ(automaton->Opacity().target, 1.0f);

    // Going in fades to 0 over 0.8, coming out fades to 1 over 0.1. The target is set by the path
    // change itself; no tick is needed.
    automaton->SetPath(&tunnel, kCarAcrossX, nullptr, true);
    EXPECT_FLOAT_EQ(automaton->Opacity().target, 0.0f);
    EXPECT_FLOAT_EQ(automaton->Opacity().duration, 0.8f);

    automaton->SetPath(&mRoad, kCarAcrossX, nullptr, true);
    EXPECT_FLOAT_EQ(automaton->Opacity().target, 1.0f);
    EXPECT_FLOAT_EQ(automaton->Opacity().duration, 0.1f);

    using Exit = std::pair<cIVQMNetworkOccupant*, uint32>;
    // An exit is recorded with the piece and key being left, so moving road, tunnel, road gives
    // two exits and three entries; the last road is still occupied.
    EXPECT_EQ(mMap.mExited, (std::vector<Exit>{{&mRoad, kCarAcrossX}, {&tunnel, kCarAcrossX}}));
    EXPECT_EQ(mMap.mEntered, (std::vector<cIVQMNetworkOccupant*>{&mRoad, &tunnel, &mRoad}));
}

TEST_F(TrafficAutomatonTest, SnappingFindsTheNearestPathUnderTheAutomaton)
{
    Lay(*mPaths, kCarAcrossX, {{0, 0, 40}, {16, 0, 40}, {32, 0, 40}});
    Lay(*mPaths, kCarAcrossZ, {{8, 0, 0}, {8, 0, 64}});
    auto automaton = NewAutomaton();
    EXPECT_FALSE(automaton->SnapToPath()) << "never placed";
    // From (20, 0, 41) the path along x is 1 away and the one along z, at x = 8, is 12 away. The
    // nearest point (20, 0, 40) lies between x = 16 and x = 32, which is segment 1.
    automaton->Place({20, 0, 41});
    ASSERT_TRUE(automaton->SnapToPath());
    EXPECT_EQ(automaton->GetPathKey(), kCarAcrossX);
    EXPECT_EQ(automaton->PathIndex(), 1);
    ExpectNear(automaton->Position(), {20, 0, 40});
    ExpectNear(automaton->Heading(), {1, 0, 0});

    mMap.mpPiece = nullptr;
    auto nowhere = NewAutomaton();
    nowhere->Place({20, 0, 41});
    EXPECT_FALSE(nowhere->SnapToPath());
}

TEST_F(TrafficAutomatonTest, ChangingTheLayerLeavesAndEntersTheMapAgain)
{
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {16, 0, 40}});
    automaton->SetPopulateLayer(3);
    EXPECT_EQ(automaton->GetPopulateLayer(), 3u);
    EXPECT_EQ(automaton->GetNetworkOccupant(), &mRoad);
    EXPECT_EQ(automaton->GetPathKey(), kCarAcrossX);
    // StartTrip made the first entry; the layer change adds one exit and one more entry while the
    // piece and the key stay the same.
    EXPECT_EQ(mMap.mExited.size(), 1u);
    EXPECT_EQ(mMap.mEntered.size(), 2u);
}

TEST_F(TrafficAutomatonTest, InitStandsANewAutomatonOnThePathButLeavesALoadedOneToItsManager)
{
    Lay(*mPaths, kCarAcrossX, {{0, 0, 40}, {32, 0, 40}});
    for (const bool loaded : {false, true})
    {
        SCOPED_TRACE(loaded ? "loaded" : "new");
        cJXAutoRefCount<cModelledTrafficAutomaton> automaton(new cModelledTrafficAutomaton(&mManager));
        automaton->SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors, true);
        automaton->Place({10, 0, 43});
        // This has to be set before Init, which chooses by it: a new automaton is snapped from z =
        // 43 to the path at z = 40, a loaded one keeps its place and gets no occupant.
        if (loaded)
            automaton->MarkLoadedFromSave();
        EXPECT_TRUE(automaton->Init());
        EXPECT_EQ(automaton->GetNetworkOccupant(), loaded ? nullptr : &mRoad);
        EXPECT_NEAR(automaton->Position().z, loaded ? 43 : 40, 1e-4f);
        automaton->Shutdown();
    }
}

TEST_F(TrafficAutomatonTest, ShutdownLeavesTheMap)
{
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {16, 0, 40}});
    automaton->SetAutomataFlag(cVQMAutomaton::kFlagIgnoreAttractors, true);
    automaton->Init();
    // Init's own result is not looked at; this makes sure that Shutdown has something to undo. The
    // single exit at the end also shows that Init left the existing map entry alone.
    ASSERT_TRUE(automaton->IsInitialized());
    automaton->Shutdown();
    EXPECT_EQ(automaton->GetNetworkOccupant(), nullptr);
    EXPECT_EQ(automaton->PathPoints(), nullptr);
    using Exit = std::pair<cIVQMNetworkOccupant*, uint32>;
    EXPECT_EQ(mMap.mExited, (std::vector<Exit>{{&mRoad, kCarAcrossX}}));
}

TEST_F(TrafficAutomatonTest, StationStopSlowsToAHaltAlongThePath)
{
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {100, 0, 40}});
    automaton->AddCallback(&mEvents);
    automaton->HoldSpeed(0.5f);
    ASSERT_TRUE(
        automaton->PushState(cVQMTrafficAutomaton::kStateStationStop, nullptr, 1000, false, 0, 0, nullptr));
    // Pushing the state does not change the speed; the slowing happens in the ticks that follow.
    EXPECT_FLOAT_EQ(automaton->GetCurrentSpeed(), 0.5f);
    automaton->DoAnimationTick(0, 250);
    EXPECT_GT(automaton->Position().x, 0.0f) << "still rolling";
    automaton->DoAnimationTick(0, 250);
    // The state lasts 1000 ms, yet the automaton stands still after 500. The stopping point is
    // read back rather than fixed, since the test is about it no longer moving.
    const float stoppedAt = automaton->Position().x;
    EXPECT_FLOAT_EQ(automaton->GetCurrentSpeed(), 0.0f);
    automaton->DoAnimationTick(0, 250);
    EXPECT_FLOAT_EQ(automaton->Position().x, stoppedAt);

    // Both flags are set by hand so that their absence afterwards is the work of PopState.
    automaton->SetAutomataFlag(cVQMAutomaton::kFlagStopLight | cVQMAutomaton::kFlagStopped, true);
    automaton->PopState();
    EXPECT_FALSE(automaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight | cVQMAutomaton::kFlagStopped));
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventStateLeft), 1);
}

TEST_F(TrafficAutomatonTest, LeavingAStopSignOrPullingOverSkipsTheBaseExit)
{
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {100, 0, 40}});
    automaton->AddCallback(&mEvents);
    automaton->PushState(cVQMTrafficAutomaton::kStateStopSign, nullptr, 1000, false, 0, 0, nullptr);
    automaton->SetAutomataFlag(cVQMAutomaton::kFlagStopLight | cVQMAutomaton::kFlagStopped, true);
    automaton->PopState();
    EXPECT_FALSE(automaton->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight | cVQMAutomaton::kFlagStopped));
    // Leaving a station stop raises this event; leaving a stop sign clears the same flags but does
    // not raise it.
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventStateLeft), 0);

    // Pulled over beside the road, it is put back onto the path.
    automaton->PushState(cVQMTrafficAutomaton::kStatePullOver, nullptr, 1000, false, 0, 0, nullptr);
    // Four units beside the path in z; leaving the state brings it back to z = 40 and keeps x at
    // 30.
    automaton->Place({30, 0, 44});
    automaton->PopState();
    ExpectNear(automaton->Position(), {30, 0, 40});
    EXPECT_EQ(mEvents.Count(cIVQMAutomaton::kEventStateLeft), 0);
}

TEST_F(TrafficAutomatonTest, DrivingStartsWithTheInitialCommandReleasedOnlyOnHighways)
{
    struct Case
    {
        const char* name;
        uint32 networkFlag;
        float holdTime;
    };
    const Case cases[] = {
        {"an ordinary road", 0x1, 0.0f},
        {"a highway", 0x4, tAutomataStatePlayerDrive::kDriveCommand_INACTIVE},
    };
    Lay(*mPaths, kCarAcrossX, {{0, 0, 40}, {100, 0, 40}});
    for (const Case& each : cases)
    {
        SCOPED_TRACE(each.name);
        cTrafficTestPiece piece(each.networkFlag);
        piece.mpPiecePaths = mPaths.operator->();
        auto automaton = NewAutomaton();
        // The special route is set up first so that the checks below show that entering the drive
        // state drops both the flag and the route's cells.
        automaton->SetSpecialRouteFlag(true);
        automaton->GetRouteInfo().push_back({1, 1, 0});
        automaton->SetPath(&piece, kCarAcrossX, nullptr, true);
        automaton->PushState(cVQMTrafficAutomaton::kStatePlayerDrive, nullptr, 0, false, 0, 0, nullptr);
        // The cast is checked against the state's id, so the data is read only after the result
        // has proved not to be null.
        auto* drive = tAutomataState::As<tAutomataStatePlayerDrive>(automaton->GetState(),
                                                                    cVQMTrafficAutomaton::kStatePlayerDrive);
        ASSERT_NE(drive, nullptr);
        EXPECT_FLOAT_EQ(drive->holdTime[4], each.holdTime);
        EXPECT_FALSE(automaton->GetSpecialRouteFlag());
        EXPECT_TRUE(automaton->GetRouteInfo().empty());
        // The piece lives for one round, so the automaton leaves it before it is destroyed.
        automaton->SetPath(nullptr, 0, nullptr, false);
    }
}

// The path ticks read a path's first and last point, so an empty one is no path.
TEST_F(TrafficAutomatonTest, AnEmptyPathIsTakenAsNone)
{
    auto automaton = OnPath(kCarAcrossX, {{0, 0, 40}, {16, 0, 40}});
    ASSERT_NE(automaton->PathPoints(), nullptr);
    const cVQMTrafficAutomaton::Points empty;
    // Both settings are tried because neither may leave the automaton holding a path without
    // points.
    for (const bool keepPosition : {true, false})
    {
        automaton->SetPath(&mRoad, kCarAcrossX, &empty, keepPosition);
        EXPECT_EQ(automaton->PathPoints(), nullptr) << keepPosition;
    }
}
