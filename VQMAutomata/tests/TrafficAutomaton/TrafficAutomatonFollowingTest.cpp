/*
 * Checks how a traffic car picks the car it follows, how far it may drive, when lights and stop
 * signs hold it, and which cars it clears away around itself. Tests place cars on the pieces of a
 * small lane map and set the map's intersection answer, phase time or the manager's density. They
 * then call one method on a car and read its leader, flags, speed tween or state. The order in
 * which cars are made is the order in which they enter a piece, and the search for a leader
 * depends on it.
 */
#include "VQMAutomata/tests/TrafficAutomaton/FollowingTrafficWorld.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <set>

namespace
{
using FollowWorld = cFollowingTrafficWorld;
using FollowCar = cFollowingTestAutomaton;

// Values for the map's mIntersectionAnswer. Both 1 and 2 hold a car, but a stop sign also makes it
// wait in a state of its own once it has stopped. With 0 the car may go, though not in the first
// moments of the phase.
constexpr uint32 kFollowRedLight = 2;
constexpr uint32 kFollowStopSign = 1;
constexpr uint32 kFollowGo = 0;

class TrafficAutomatonFollowingTest : public PathSetFixture
{
protected:
    // The generator is static and shared by all automata, so a fixed seed makes each test
    // repeatable. The destructor seeds it anew, so that later tests don't inherit the sequence.
    TrafficAutomatonFollowingTest() { cVQMAutomaton::sRandom.Seed(135); }
    ~TrafficAutomatonFollowingTest() override
    {
        cVQMAutomaton::sRandom.Seed(cVQMAutomaton::MakeRandomSeed());
    }

    static uint32 Key(uint32 lane, uint32 entry, uint32 exit, uint32 type = FollowWorld::kRoadType)
    {
        return FollowWorld::Key(lane, entry, exit, type);
    }
    FollowCar* Car(cIVQMNetworkOccupant* piece, uint32 key, cQ3DVector3 position)
    {
        return mWorld.Make(piece, key, position);
    }

    // Must stay ahead of mPiece, whose initialiser already uses the map; members are initialised
    // in the order of declaration.
    FollowWorld mWorld;
    cLaneTestPiece* mPiece = mWorld.mMap.AddPiece(0, 0);
    // Lane 0, entered by edge 0 and left by edge 2. The other keys in the tests are chosen for
    // what they share with this one.
    const uint32 mOwnKey = Key(0, 0, 2);
};

TEST_F(TrafficAutomatonFollowingTest, LeaderIsTheNearestMatchingAutomatonThatEnteredBefore)
{
    FollowCar* far = Car(mPiece, mOwnKey, {30, 0, 8});
    FollowCar* otherEntry = Car(mPiece, Key(0, 1, 2), {20, 0, 8});
    FollowCar* removed = Car(mPiece, mOwnKey, {12, 0, 8});
    removed->SetAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove, true);
    Car(mPiece, Key(1, 0, 2), {11, 0, 8});
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    Car(mPiece, mOwnKey, {9, 0, 8});

    // From x = 8 the nearest car is at 9, but it entered later. The one at 11 is in another lane
    // and the one at 12 is marked for removal, which leaves the car at 20: it came in by another
    // edge but shares exit 2.
    EXPECT_EQ(self->FindLeader(), otherEntry);
    otherEntry->SetAutomataFlag(cVQMAutomaton::kFlagCollide, false);
    EXPECT_EQ(self->FindLeader(), far);

    // The map's list for the piece gives the order of entry. Once the car itself is missing from
    // it, there is no telling who came before, and even the matching car at 30 is not taken.
    mWorld.mMap.AutomataOn(mPiece).remove(self);
    EXPECT_EQ(self->FindLeader(), nullptr) << "an automaton not listed on its piece follows nobody";
}

TEST_F(TrafficAutomatonFollowingTest, CandidatesShareTypeAndLaneWithEntryOrExitEdge)
{
    struct Row
    {
        const char* name;
        uint32 theirKey;
        bool ignoresPaths;
        bool follows;
    } rows[] = {
        {"same path", Key(0, 0, 2), false, true},
        {"other entry, same exit", Key(0, 3, 2), false, true},
        {"same entry, other exit", Key(0, 0, 1), false, true},
        {"other entry and exit", Key(0, 3, 1), false, false},
        {"other lane", Key(1, 0, 2), false, false},
        {"other type", Key(0, 0, 2, 2), false, false},
        {"ignores paths", Key(2, 3, 1, 3), true, true},
    };
    int z = 0;
    for (const Row& row : rows)
    {
        // A piece of its own for each row keeps the cars of earlier rows out of the search.
        cLaneTestPiece* piece = mWorld.mMap.AddPiece(0, ++z);
        FollowCar* ahead = Car(piece, row.theirKey, {20, 0, 8});
        // The last row shares neither type, lane nor edges with the own key. It is followed all
        // the same, because a car that ignores paths is not judged by its key.
        ahead->SetAutomataFlag(cVQMAutomaton::kFlagIgnorePaths, row.ignoresPaths);
        FollowCar* self = Car(piece, mOwnKey, {8, 0, 8});
        EXPECT_EQ(self->FindLeader() == ahead, row.follows) << row.name;
    }
}

TEST_F(TrafficAutomatonFollowingTest, WithNobodyAheadTheLeaderEntersTheNextPieceByTheSameEdge)
{
    cLaneTestPiece* next = mWorld.mMap.AddPiece(1, 0);
    // Leaving by edge 2 means entering the next piece by edge 0. The car at 17 came in by edge 1
    // and the one at 18 is of another type. The one at 28 matches by edge and type, and its
    // different lane does not rule it out.
    mWorld.mMap.Link(mPiece, 2, next);
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    Car(next, Key(0, 1, 3), {17, 0, 8});
    Car(next, Key(0, 0, 2, 2), {18, 0, 8});
    FollowCar* sameEdge = Car(next, Key(1, 0, 1), {28, 0, 8});

    EXPECT_EQ(self->FindLeader(), sameEdge);
}

TEST_F(TrafficAutomatonFollowingTest, ALookaheadOfTwoPiecesIsSearchedNodeByNode)
{
    cLaneTestPiece* next = mWorld.mMap.AddPiece(1, 0);
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    FollowCar* onNext = Car(next, Key(0, 0, 3), {24, 0, 8});
    Car(next, Key(1, 0, 3), {20, 0, 8});
    // No Link() joins the two pieces here, so the next one can be reached through the lookahead
    // alone. Each node is searched with its own key, and the lane counts: the nearer car at 20 is
    // passed over for being in lane 1.
    self->mLookahead.push_back({mPiece, mOwnKey, false});
    self->mLookahead.push_back({next, Key(0, 0, 3), false});

    EXPECT_EQ(self->FindLeader(), onNext);
}

TEST_F(TrafficAutomatonFollowingTest, SwitchingCollisionsOnFindsTheLeader)
{
    FollowCar* ahead = Car(mPiece, mOwnKey, {20, 0, 8});
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    // The test car is built with collisions on, so the flag is cleared first to make the later
    // switch a real change. That switch looks for the leader itself, without a call to
    // FindLeader().
    self->SetAutomataFlag(cVQMAutomaton::kFlagCollide, false);

    self->SetDetectCollisions(false);
    EXPECT_EQ(self->Leader(), nullptr);
    self->SetDetectCollisions(true);
    EXPECT_TRUE(self->GetDetectCollisions());
    EXPECT_EQ(self->Leader(), ahead);
}

// Covers the limits one by one and then together, where the nearest wins. A free car gets 16 m
// even with its path ending 2.5 m ahead, so the end counts only while a light holds it.
TEST_F(TrafficAutomatonFollowingTest, SafeDistanceKeepsClearOfTheLeaderAndTheHeldPathEnd)
{
    struct Row
    {
        const char* name;
        float leaderX; // 0: no leader
        bool held;
        float pathEndX;
        float expected;
    } rows[] = {
        {"free", 0, false, 10.5f, 16},
        {"leader 20 m ahead", 28, false, 30, 15},
        {"held 2.5 m before the end", 0, true, 10.5f, 0},
        {"held 10 m before the end", 0, true, 18, 8},
        {"held, leader nearer than the end", 20, true, 30, 7},
    };
    for (const Row& row : rows)
    {
        const FollowCar::Points path = {{0, 0, 8}, {row.pathEndX, 0, 8}};
        FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
        // With the car at 8, a leader at 28 leaves 20 m, less the radius of 2 and a gap of 3: 15.
        // A held car loses just the radius, so an end at 18 gives 8. For an end at 10.5 the same
        // sum would give 0.5, yet the answer is 0: so short a rest counts as no room.
        self->SetRadius(2);
        self->FollowOn(nullptr, &path);
        self->SetAutomataFlag(cVQMAutomaton::kFlagStopLight, row.held);
        // Made without a piece, the leader never enters the map and counts only through
        // SetLeader().
        if (row.leaderX > 0)
            self->SetLeader(Car(nullptr, mOwnKey, {row.leaderX, 0, 8}));
        EXPECT_FLOAT_EQ(self->GetSafeDistance(), row.expected) << row.name;
        self->SetLeader(nullptr);
    }
}

TEST_F(TrafficAutomatonFollowingTest, TheLeaderIsMeasuredFromItsBack)
{
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    FollowCar* ahead = Car(nullptr, mOwnKey, {25, 0, 8});
    ahead->SetRadius(2);
    ahead->Face({1, 0, 0});
    self->SetLeader(ahead);
    // Heading along x with a radius of 2, the leader has its back at 23. From there to the car at
    // 8 are 15 m, and the gap of 3 leaves 12. The car's own radius is not set here and takes
    // nothing off.
    EXPECT_FLOAT_EQ(self->GetSafeDistance(), 25 - 2 - 8 - 3);
    self->SetAutomataFlag(cVQMAutomaton::kFlagCollide, false);
    EXPECT_FLOAT_EQ(self->GetSafeDistance(), 16) << "without collisions the leader does not count";
}

TEST_F(TrafficAutomatonFollowingTest, APathTickStopsShortOfTheLeaderAndTakesItsSpeed)
{
    Paths paths = NewSet();
    const FollowCar::Points path = {{0, 0, 8}, {60, 0, 8}};
    FollowCar* ahead = Car(mPiece, mOwnKey, {28, 0, 8});
    ahead->mSpeedTween = {0.005f, 0.005f, 0.0f, 0.0f};
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    self->FollowOn(paths, &path);
    self->SetRadius(2);
    self->SetLeader(ahead);

    // The step is cut to the free distance, so the car ends at 23 on a path that runs on to 60. In
    // the same tick its speed starts to change to the leader's, over 0.5 s, so that it doesn't
    // keep closing up.
    ASSERT_TRUE(self->DoPathTick(1000));
    float position[3];
    self->GetPosition(position);
    EXPECT_FLOAT_EQ(position[0], 8 + 15) << "20 m to the leader less the radius and 3 m";
    EXPECT_FLOAT_EQ(self->mSpeedTween.target, 0.005f);
    EXPECT_FLOAT_EQ(self->mSpeedTween.duration, 0.5f);
}

TEST_F(TrafficAutomatonFollowingTest, ARedLightHoldsUntilSevenTenthsOfASecondAfterGreen)
{
    // Durations are divided by this modifier, so the 1.5 s of braking take 0.75 s at double speed.
    cVQMAutomataManager::sfSimSpeedModifier = 2.0f;
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    cLaneTestNetworkMap& map = mWorld.mMap;

    map.mIntersectionAnswer = kFollowRedLight;
    map.mSecondsInPhase = 3.0f;
    self->UpdateCollision();
    EXPECT_TRUE(self->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight));
    EXPECT_EQ(self->mSpeedTween.target, 0.0f);
    EXPECT_FLOAT_EQ(self->mSpeedTween.duration, 1.5f / 2.0f);

    // The phase time matters only once the answer is go: 3 s of red released nothing. At 0.5 s the
    // car is still held with a target speed of 0, and 0.7 s itself is already enough.
    map.mIntersectionAnswer = kFollowGo;
    map.mSecondsInPhase = 0.5f;
    self->UpdateCollision();
    EXPECT_TRUE(self->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight)) << "0.5 s after green";
    EXPECT_EQ(self->mSpeedTween.target, 0.0f);

    map.mSecondsInPhase = 0.7f;
    self->UpdateCollision();
    EXPECT_FALSE(self->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight)) << "0.7 s after green";
    EXPECT_EQ(self->mSpeedTween.target, self->GetDefaultSpeed());
}

TEST_F(TrafficAutomatonFollowingTest, SpeedChangesAreImmediateWithoutAPositiveSpeedModifier)
{
    // A modifier of 0 can't be divided by, so both changes fall back to a fixed 0.1 s. With a
    // modifier of 1, returning to the default speed takes 0.3 s.
    cVQMAutomataManager::sfSimSpeedModifier = 0.0f;
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    self->SlowDownForStopLight();
    EXPECT_FLOAT_EQ(self->mSpeedTween.duration, 0.1f);
    self->ReturnToDefaultSpeed();
    EXPECT_FLOAT_EQ(self->mSpeedTween.duration, 0.1f);
    cVQMAutomataManager::sfSimSpeedModifier = 1.0f;
    // Clears what the calls above left in the tween, so that the duration read below comes from a
    // new change.
    self->mSpeedTween.Zero();
    self->ReturnToDefaultSpeed();
    EXPECT_FLOAT_EQ(self->mSpeedTween.duration, 0.3f);
}

TEST_F(TrafficAutomatonFollowingTest, InsideAnIntersectionNoLightStopsTheAutomaton)
{
    Paths paths = NewSet();
    // The stop point lies at x = 8, exactly where the car stands, which already counts as being
    // inside the intersection.
    paths->NewStopPoint({8, 0, 8}, StopKey(FollowWorld::kRoadType, 0, 0, 2));
    const FollowCar::Points path = {{0, 0, 8}, {16, 0, 8}};
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    self->FollowOn(paths, &path);
    // Set beforehand to show that the update lifts an existing hold. The map is not asked at all,
    // so its red answer has no effect.
    self->SetAutomataFlag(cVQMAutomaton::kFlagStopLight, true);
    mWorld.mMap.mIntersectionAnswer = kFollowRedLight;

    self->UpdateCollision();
    EXPECT_FALSE(self->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight));
    EXPECT_EQ(mWorld.mMap.mIntersectionChecks, 0);
}

// Cars that ignore lights pass a red one. Those of the collision class pass it only while unseen,
// so the visible flag is set or cleared explicitly for each row.
TEST_F(TrafficAutomatonFollowingTest, AutomataThatIgnoreLightsAreNeverHeld)
{
    struct Row
    {
        const char* name;
        uint32 flags;
        bool visible;
        bool held;
    } rows[] = {
        {"ignores lights", cVQMAutomaton::kFlagIgnoreLights, true, false},
        {"collision class, unseen", cVQMAutomaton::kFlagCollisionClass, false, false},
        {"collision class, seen", cVQMAutomaton::kFlagCollisionClass, true, true},
        {"plain", 0, true, true},
    };
    mWorld.mMap.mIntersectionAnswer = kFollowRedLight;
    for (const Row& row : rows)
    {
        FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
        self->SetAutomataFlag(row.flags, true);
        if (row.visible)
            self->SetFlag(cIVQMOccupant::kFlagVisible);
        else
            self->ClearFlag(cIVQMOccupant::kFlagVisible);
        self->UpdateCollision();
        EXPECT_EQ(self->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight), row.held) << row.name;
    }
}

TEST_F(TrafficAutomatonFollowingTest, AStopSignIsWaitedAtOnceStoppedThenPassedWhenFree)
{
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    cLaneTestNetworkMap& map = mWorld.mMap;
    map.mIntersectionAnswer = kFollowStopSign;

    self->UpdateCollision();
    EXPECT_TRUE(self->CheckAutomataFlag(cVQMAutomaton::kFlagStopLight));
    EXPECT_EQ(self->GetState(), nullptr) << "a moving automaton only slows down";

    // The wait begins only when the car stands still. Until then the sign merely sets the hold and
    // slows it down, with no state pushed.
    self->SetAutomataFlag(cVQMAutomaton::kFlagStopped, true);
    self->UpdateCollision();
    ASSERT_NE(self->GetState(), nullptr);
    EXPECT_EQ(self->GetState()->type, FollowCar::kStateStopSign);
    EXPECT_FLOAT_EQ(self->GetState()->timeout, 1000.0f);

    // Pushing the state on every update would restart the 1000 ms each time, and the car would not
    // get away.
    self->UpdateCollision();
    EXPECT_EQ(self->GetState()->timeout, 1000.0f) << "the sign's state is not pushed again";

    EXPECT_TRUE(self->DoStopSignTick(400));
    EXPECT_FLOAT_EQ(self->GetState()->timeout, 600.0f);

    // Only 600 ms are left, so 700 use up the wait and both flags are lifted. The state itself
    // stays while the map still answers with the stop sign, and is popped by the first tick that
    // finds the way free.
    EXPECT_FALSE(self->DoStopSignTick(700)) << "the wait is over, the intersection still blocked";
    EXPECT_FALSE(self->CheckAutomataFlag(cVQMAutomaton::kFlagStopped | cVQMAutomaton::kFlagStopLight));
    ASSERT_NE(self->GetState(), nullptr);

    map.mIntersectionAnswer = kFollowGo;
    EXPECT_FALSE(self->DoStopSignTick(16));
    EXPECT_EQ(self->GetState(), nullptr);
}

TEST_F(TrafficAutomatonFollowingTest, AStationStopKeepsItsOwnSpeedWhileNoLightHolds)
{
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    self->PushState(FollowCar::kStateStationStop, nullptr, 1000.0f, false, 0, 0, nullptr);
    self->UpdateCollision();
    // An update with no light in the way would otherwise bring the car back to its default speed.
    // In the station stop state the target stays at 0, and the map is not even asked.
    EXPECT_EQ(self->mSpeedTween.target, 0.0f);
    EXPECT_EQ(mWorld.mMap.mIntersectionChecks, 0);
}

TEST_F(TrafficAutomatonFollowingTest, TheStopSignWaitRunsOnlyOnceStopped)
{
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    self->PushState(FollowCar::kStateStopSign, nullptr, 1000.0f, false, 0, 0, nullptr);
    // The stopped flag is not set, so the 400 ms don't count and the tick is reported as not
    // handled.
    EXPECT_FALSE(self->DoStopSignTick(400));
    EXPECT_FLOAT_EQ(self->GetState()->timeout, 1000.0f);
}

// Fills a grid of 7 by 7 cells with one car each and adds mSelf as a second car in the middle, so
// that cell (3, 3) also has a car to clear.
class TrafficAutomatonClearingTest : public TrafficAutomatonFollowingTest
{
protected:
    static constexpr int kSide = 7;

    TrafficAutomatonClearingTest()
    {
        mWorld.mMap.AddGrid(kSide);
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                Car(Grid(x, z), mOwnKey, Middle(x, z));
        mSelf = Car(Grid(3, 3), mOwnKey, Middle(3, 3));
    }
    // The grid's pieces; the one on cell (0, 0) replaces the fixture's own.
    cIVQMNetworkOccupant* Grid(int x, int z) { return mWorld.mMap.PieceAt(x, z); }
    static cQ3DVector3 Middle(int x, int z)
    {
        return {(x + 0.5f) * cLaneTestNetworkMap::kCellSide, 0, (z + 0.5f) * cLaneTestNetworkMap::kCellSide};
    }
    // The cells whose automaton was removed.
    std::set<std::pair<int, int>> Cleared()
    {
        // Removed cars are still listed on their pieces and are told by their mark. The set keeps
        // one entry for a cell however many of its cars were marked.
        std::set<std::pair<int, int>> cleared;
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                for (cVQMTrafficAutomaton* automaton : mWorld.mMap.AutomataOn(Grid(x, z)))
                    if (automaton != mSelf && automaton->GetMarkedForRemove())
                        cleared.insert({x, z});
        return cleared;
    }

    // Not owned here; the world holds the reference and releases it.
    FollowCar* mSelf = nullptr;
};

TEST_F(TrafficAutomatonClearingTest, RadiusZeroClearsThePieceAndItsFourNeighboursOnly)
{
    // A null piece means the one the car is on. Radius 0 still reaches one step further, to the
    // cells that share an edge with it, but not the diagonal ones.
    mSelf->RemoveSurroundingAutomata(nullptr, 0);
    const std::set<std::pair<int, int>> expected{{3, 3}, {2, 3}, {4, 3}, {3, 2}, {3, 4}};
    EXPECT_EQ(Cleared(), expected);
    EXPECT_FALSE(mSelf->GetMarkedForRemove());
}

TEST_F(TrafficAutomatonClearingTest, EachPieceWithinRadiusPlusOneStepsIsClearedOnce)
{
    mWorld.mMap.mbCountTileLookups = true;
    mSelf->RemoveSurroundingAutomata(Grid(3, 3), 1);
    std::set<std::pair<int, int>> expected;
    // Radius 1 reaches two steps, counted along the edges: 1 + 4 + 8 = 13 of the 49 cells.
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            if (std::abs(x - 3) + std::abs(z - 3) <= 2)
                expected.insert({x, z});
    EXPECT_EQ(Cleared(), expected);
    // A cell such as (4, 4) can be reached through (3, 4) or (4, 3), so a walk that doesn't
    // remember its visits would look it up twice. A cell that was never looked up reads as 0 and
    // fails too.
    for (const auto& [x, z] : expected)
        EXPECT_EQ(mWorld.mMap.mTileLookups[Grid(x, z)], 1) << x << "," << z;
}

TEST_F(TrafficAutomatonClearingTest, AnAutomatonIgnoringPathsClearsAroundTheCellUnderIt)
{
    // Takes the car off its piece, leaving the position as the only clue to where it is. A radius
    // of -1 means zero steps, so just the cell found there is cleared.
    mSelf->Stand(nullptr, mOwnKey, Middle(5, 1));
    mSelf->SetAutomataFlag(cVQMAutomaton::kFlagIgnorePaths, true);
    mSelf->RemoveSurroundingAutomata(nullptr, -1);
    const std::set<std::pair<int, int>> expected{{5, 1}};
    EXPECT_EQ(Cleared(), expected);
}

TEST_F(TrafficAutomatonClearingTest, OnlyPlainSelfControlledAutomataOfTheSameKindAreCleared)
{
    struct Row
    {
        const char* name;
        void (*prepare)(FollowCar&);
        bool cleared;
    } rows[] = {
        {"plain", [](FollowCar&) {}, true},
        {"special route", [](FollowCar& car) { car.SetSpecialRouteFlag(true); }, false},
        {"steered from outside", [](FollowCar& car) { car.SetSelfControlling(false); }, false},
        {"collision class",
         [](FollowCar& car) { car.SetAutomataFlag(cVQMAutomaton::kFlagCollisionClass, true); }, false},
        {"player drive",
         [](FollowCar& car)
         { car.PushState(FollowCar::kStatePlayerDrive, nullptr, 0, false, 0, 0, nullptr); },
         false},
        {"pedestrian",
         [](FollowCar& car) { car.SetType(cVQMTrafficAutomataManager::kPedestrianOccupantType); }, false},
    };
    for (const Row& row : rows)
    {
        cIVQMNetworkOccupant* piece = Grid(6, 6);
        FollowCar* other = Car(piece, mOwnKey, Middle(6, 6));
        // Each car starts out as one that would be cleared, self-controlled and of the car type,
        // and the row changes a single thing about it.
        row.prepare(*other);
        mSelf->RemoveSurroundingAutomata(piece, -1);
        EXPECT_EQ(other->GetMarkedForRemove(), row.cleared) << row.name;
        // Takes the car off the piece so that the next row doesn't meet it again; the world still
        // holds it for release.
        mWorld.mMap.AutomataOn(piece).remove(other);
    }
}

TEST_F(TrafficAutomatonFollowingTest, AShortQueueAtALightAlwaysMayWait)
{
    struct Row
    {
        const char* name;
        int queued;
        float density;
        bool result;
    } rows[] = {
        {"two held", 2, 0.0f, true},
        {"three held, 2.9 pass", 3, 0.29f, false},
        {"three held, 3 pass", 3, 0.3f, true},
        {"four held, 3 pass", 4, 0.3f, false},
    };
    // Ten times the density is the number that may pass: 0.29 gives 2.9, too few for a queue of
    // three, while 0.3 gives 3 and is just enough. Two cars may wait even at a density of 0.
    for (const Row& row : rows)
    {
        mWorld.mManager.mDensity = row.density;
        // Each car joins the back of the queue, following the one before.
        FollowCar* back = nullptr;
        // The cars stand at 30, 25, 20 and 15, and the last one is asked. The queue is counted
        // along the leaders, itself included, so cars left from earlier rows don't add to it: the
        // first car of each row has no leader.
        for (int i = 0; i < row.queued; ++i)
        {
            FollowCar* car = Car(mPiece, mOwnKey, {30.0f - 5 * i, 0, 8});
            car->SetAutomataFlag(cVQMAutomaton::kFlagStopLight | cVQMAutomaton::kFlagStopped, true);
            car->SetLeader(back);
            back = car;
        }
        EXPECT_EQ(back->CheckIntersectionDensity(), row.result) << row.name;
    }
}

TEST_F(TrafficAutomatonFollowingTest, TheStopPointIsOnThisPieceOrWhereTheNextIsEntered)
{
    Paths own = NewSet();
    Paths across = NewSet();
    cLaneTestPiece* next = mWorld.mMap.AddPiece(1, 0, across);
    mWorld.mMap.Link(mPiece, 2, next);
    FollowCar* self = Car(mPiece, mOwnKey, {8, 0, 8});
    cQ3DVector3 point;

    EXPECT_FALSE(self->GetStopPoint(point)) << "without a path set";
    self->FollowOn(own, nullptr);
    EXPECT_FALSE(self->GetStopPoint(point)) << "no stop point on either piece";

    // The next piece is entered by edge 0. Its stop point is found by lane and entry edge,
    // whatever the exit, here 3.
    across->NewStopPoint({17, 0, 8}, StopKey(FollowWorld::kRoadType, 0, 0, 3));
    ASSERT_TRUE(self->GetStopPoint(point));
    EXPECT_EQ(point.x, 17.0f);

    // Added last to show that a point on the car's own piece wins over the one found before. It is
    // made for exit 1 although the car leaves by 2, so the exit doesn't matter here either.
    own->NewStopPoint({12, 0, 8}, StopKey(FollowWorld::kRoadType, 0, 0, 1));
    ASSERT_TRUE(self->GetStopPoint(point));
    EXPECT_EQ(point.x, 12.0f);
}
} // namespace
