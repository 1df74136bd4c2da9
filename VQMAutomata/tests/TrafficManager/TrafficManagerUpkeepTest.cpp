/*
 * Checks what the traffic manager does to cars it already lists when something around them
 * changes: the view, a leader, a network piece, an occupant or the end of a city load. The cars
 * are test automata whose place, piece, group and next leader are set by hand, and NewCar both
 * lists them and gives the test a reference, so they can be examined after the manager has let
 * them go. Links to pieces and paths local to a test are cut before it ends, since the manager
 * holds its cars until TearDown.
 */
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMAutomata/tests/TrafficManager/TrafficManagerWorld.h"

#include <gtest/gtest.h>

namespace
{
using TrafficManagerUpkeep = TrafficManagerFixture;

TEST_F(TrafficManagerUpkeep, OnScreenReachesFortyEightMetresBeyondTheView)
{
    // The arguments are x0, z0, x1, z1, so with 48 m added on each side x runs from 52 to 348 and
    // z from 152 to 448. The cases lie close to those limits: x 60 is inside and 50 outside, z 440
    // is inside and 450 outside.
    mManager.SetVisibleRect(100.0f, 200.0f, 300.0f, 400.0f);
    struct Case
    {
        float x, z;
        bool onscreen;
    };
    const Case cases[] = {
        {200.0f, 300.0f, true},  {60.0f, 300.0f, true},   {50.0f, 300.0f, false},
        {340.0f, 300.0f, true},  {350.0f, 300.0f, false}, {200.0f, 160.0f, true},
        {200.0f, 150.0f, false}, {200.0f, 440.0f, true},  {200.0f, 450.0f, false},
    };
    auto car = NewCar();
    for (const Case& c : cases)
    {
        car->Place(c.x, c.z);
        EXPECT_EQ(mManager.IsAutomatonOnscreen(car), c.onscreen) << c.x << ", " << c.z;
    }
    // A null automaton is answered with false.
    EXPECT_FALSE(mManager.IsAutomatonOnscreen(nullptr));
}

TEST_F(TrafficManagerUpkeep, FollowersOfARemovedAutomatonFindANewLeaderOrNone)
{
    auto removed = NewCar();
    auto ahead = NewCar();
    auto other = NewCar();
    // The initializer list keeps its array alive as long as `followers` itself, so the raw
    // pointers gathered below stay good for the whole test.
    auto followers = {NewCar(), NewCar(), NewCar()};
    other->SetLeader(ahead);
    std::vector<cTrafficManagerCar*> list;
    for (const auto& follower : followers)
    {
        follower->SetLeader(removed);
        list.push_back(follower);
    }
    // The three followers cover a leader that leads no one yet, no leader at all, and a leader
    // that itself follows another car.
    list[0]->mpNextLeader = ahead;
    list[1]->mpNextLeader = nullptr;
    list[2]->mpNextLeader = other;
    // A trap: `other` does not follow the removed car, so if it were asked for a new leader it
    // would wrongly take `removed`.
    other->mpNextLeader = removed;

    EXPECT_TRUE(mManager.RemoveAutomaton(removed, true));

    EXPECT_EQ(list[0]->GetLeader(), ahead.operator->());
    EXPECT_EQ(list[1]->GetLeader(), nullptr);
    EXPECT_EQ(list[2]->GetLeader(), other.operator->());
    // One that followed another keeps its leader.
    EXPECT_EQ(other->GetLeader(), ahead.operator->());
    for (cTrafficManagerCar* follower : list)
        follower->SetLeader(nullptr);
    other->SetLeader(nullptr);
}

TEST_F(TrafficManagerUpkeep, AutomataOnOrDrivingThroughARemovedPieceLeaveIt)
{
    // Cell (3, 4) covers x 48 to 64 and z 64 to 80, so a car at (56, 72) is over it and one at
    // (90, 72) is two cells away.
    cTrafficManagerPiece road({3, 4, 3, 4});
    cTrafficManagerPiece elsewhere({9, 9, 9, 9});
    // This car is far from the piece, in cell (12, 12), and is found by the piece it stands on,
    // not by its position.
    auto onPiece = NewCar(200.0f, 200.0f);
    onPiece->Stand(&road, 0x01000002);
    // The reverse case: the car is over the removed cell but stands on another piece, so it stays.
    auto onOther = NewCar(56.0f, 72.0f);
    onOther->Stand(&elsewhere, 0x01000002);
    // A car that ignores paths stands on no piece and is matched by its position, unless it
    // ignores roads too.
    auto offPath = NewCar(56.0f, 72.0f);
    offPath->SetAutomataFlag(cVQMTrafficAutomataManager::kFlagIgnorePaths, true);
    auto offRoad = NewCar(56.0f, 72.0f);
    offRoad->SetAutomataFlag(cVQMTrafficAutomataManager::kFlagIgnorePaths, true);
    offRoad->SetAutomataFlag(cVQMTrafficAutomataManager::kFlagIgnoreRoads, true);
    auto offPathElsewhere = NewCar(90.0f, 72.0f);
    offPathElsewhere->SetAutomataFlag(cVQMTrafficAutomataManager::kFlagIgnorePaths, true);

    mManager.HandleRemoveNetworkOccupant(road.AsOccupant());

    EXPECT_EQ(onPiece->mRemovedPieceCalls, 1);
    EXPECT_EQ(onPiece->GetNetworkOccupant(), nullptr);
    EXPECT_EQ(onOther->mRemovedPieceCalls, 0);
    // The piece has several base classes, so the cast picks the one whose address the car stores.
    EXPECT_EQ(onOther->GetNetworkOccupant(), static_cast<cIVQMNetworkOccupant*>(&elsewhere));
    EXPECT_EQ(offPath->mRemovedPieceCalls, 1);
    EXPECT_EQ(offRoad->mRemovedPieceCalls, 0);
    EXPECT_EQ(offPathElsewhere->mRemovedPieceCalls, 0);
    // The manager keeps its cars past the pieces.
    onOther->Stand(nullptr, 0);
}

TEST_F(TrafficManagerUpkeep, ResponsesToARemovedOccupantAreDropped)
{
    auto target = NewCar();
    auto kept = NewCar();
    // The removed occupant has entries on both sides of the kept one, so stopping after the first
    // match or skipping an entry after an erase would show.
    mManager.AddResponse(target->AsOccupant());
    mManager.AddResponse(kept->AsOccupant());
    mManager.AddResponse(target->AsOccupant());

    mManager.HandleRemoveOccupant(target->AsOccupant());

    // Ends the test on a wrong size, so that the element access below cannot go out of range.
    ASSERT_EQ(mManager.GetResponseList().size(), 1u);
    EXPECT_EQ(mManager.GetResponseList()[0].occupant.operator->(), kept->AsOccupant());
}

TEST_F(TrafficManagerUpkeep, DefaultPathTypeOfATrainFollowsItsGroup)
{
    struct Case
    {
        uint32 group;
        bool train;
        uint32 pathType;
    };
    // Group 0x422F appears twice: as a train it gives 7, otherwise 1, the manager's own default
    // path type. The group therefore counts only for trains.
    const Case cases[] = {
        {0x422F, true, 7}, {0x422E, true, 7}, {0x422C, true, 6}, {0x422D, true, 6},  {0x4217, true, 4},
        {0x4208, true, 4}, {0x4216, true, 3}, {0x4215, true, 3}, {0x422F, false, 1}, {0x4002, false, 1},
    };
    auto car = NewCar();
    for (const Case& c : cases)
    {
        car->mGroup = c.group;
        car->mbTrain = c.train;
        EXPECT_EQ(mManager.GetDefaultPathType(car), c.pathType) << std::hex << c.group << " " << c.train;
    }
}

TEST_F(TrafficManagerUpkeep, TrafficAutomataAreVehiclesAndPedestriansOnly)
{
    auto car = NewCar();
    EXPECT_TRUE(mManager.IsTrafficAutomaton(car));
    car->mOccupantType = cVQMTrafficAutomataManager::kPedestrianOccupantType;
    EXPECT_TRUE(mManager.IsTrafficAutomaton(car));
    // A value that is neither the vehicle nor the pedestrian type.
    car->mOccupantType = 0x12345678;
    EXPECT_FALSE(mManager.IsTrafficAutomaton(car));
    EXPECT_FALSE(mManager.IsTrafficAutomaton(nullptr));
}

using TrafficManagerAfterLoad = TrafficManagerFixtureOn<PathSetFixture>;

TEST_F(TrafficManagerAfterLoad, AutomataOfASavedCityTakeTheirPathsAndLeadersAgain)
{
    constexpr uint32 kKey = 0x01000002;
    Paths paths = NewSet();
    // Three points, so that index 1 is a place in the middle that a reset to the start would lose.
    Lay(*paths, kKey, {{0, 0, 8}, {8, 0, 8}, {16, 0, 8}});
    cTrafficManagerPiece road({0, 0, 0, 0});
    road.mpPiecePaths = paths.operator->();
    auto ahead = NewCar();
    auto colliding = NewCar();
    auto ignoring = NewCar();
    for (cTrafficManagerCar* car : {colliding.operator->(), ignoring.operator->()})
    {
        car->Stand(&road, kKey);
        car->SetPathIndex(1);
        // Both cars could name a leader, but only the one with the collision flag is expected to
        // take it.
        car->mpNextLeader = ahead;
    }
    colliding->SetAutomataFlag(cVQMTrafficAutomataManager::kFlagDetectCollisions, true);

    // No record has been marked as read yet, so this call must leave the paths alone.
    mManager.HandlePostCityInit();
    EXPECT_EQ(colliding->PathPoints(), nullptr) << "only after a saved city";

    mManager.MarkRecordRead();
    mManager.HandlePostCityInit();
    EXPECT_EQ(colliding->PathInfo(), paths.operator->());
    ASSERT_NE(colliding->PathPoints(), nullptr);
    EXPECT_EQ(colliding->PathPoints()->size(), 3u);
    EXPECT_EQ(colliding->PathIndex(), 1);
    // Both cars point at the same list of points in the path set; neither has a copy.
    EXPECT_EQ(ignoring->PathPoints(), colliding->PathPoints());
    EXPECT_EQ(colliding->GetLeader(), ahead.operator->());
    EXPECT_EQ(ignoring->GetLeader(), nullptr);

    colliding->SetLeader(nullptr);
    // The piece is taken away before the reload, so that the reload finds none. The path set and
    // the piece are local to this test, while the manager still lists the cars.
    for (cTrafficManagerCar* car : {colliding.operator->(), ignoring.operator->()})
        car->Stand(nullptr, 0), car->ReloadPathData();
}
} // namespace
