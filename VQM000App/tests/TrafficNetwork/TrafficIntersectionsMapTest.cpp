/*
 * Tests the traffic intersections through the network map that owns them. Usable and removed
 * pieces, ticks and occupant messages go in at the map, and the results are read from its
 * intersection map and from CheckIntersection. The set-up places the view first, because automata
 * are held only where the map sees them.
 */
#include "VQM000App/tests/TrafficNetwork/TrafficNetworkMapWorld.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"

#include <algorithm>

namespace
{
class TrafficIntersectionsMapTest : public TrafficNetworkMapWorld
{
protected:
    void SetUp() override
    {
        TrafficNetworkMapWorld::SetUp();
        mSavedLightTuning = cVQMAutomataManager::sTuningParams;
        // With 5 s for each of the four times, one tick of 5000 ms is a whole cycle.
        std::fill_n(cVQMAutomataManager::sTuningParams.mfCollisionFloats, 4, 5.0f);
        // At 16 units to a cell, 160 and 320 are cells 10 and 20, where the first test's road
        // begins. The rectangle is filled in before the message that makes the map take it.
        const float ground[4] = {160.0f, 320.0f, 480.0f, 640.0f};
        std::copy(ground, ground + 4, mView.mRect);
        Send(cVQMTrafficNetworkMap::kMsgViewZoomRotationSet);
        // Clusters are timed without traffic.
        WL::spTrafficSim = nullptr;
    }
    void TearDown() override
    {
        TrafficNetworkMapWorld::TearDown();
        // The tuning is static, so the saved values must go back for later tests.
        cVQMAutomataManager::sTuningParams = mSavedLightTuning;
    }
    cVQMAutomataTuningParams mSavedLightTuning;
};

// The map makes its usable pieces intersections, ticks them with the
// animation and answers the automata for them.
TEST_F(TrafficIntersectionsMapTest, AUsableRoadWithStopPointsGetsLightsThatTheMapTicksAndAnswers)
{
    Paths plain = PathsBetween(1, {{0, 2}});
    Paths stopping = PathsBetween(1, {{0, 2}});
    // This stop point, in the middle of cell (11, 20) for traffic entering at edge 0, is what
    // makes the second piece an intersection; the first has the same path but no stop point.
    stopping->NewStopPoint({16 * 11 + 8, 0, 16 * 20 + 8}, StopKey(1, 0, 0, 255));
    cNetworkMapTestPiece& from = Piece(kRoad, {10, 20, 10, 20});
    cNetworkMapTestPiece& to = Piece(kRoad, {11, 20, 11, 20});
    from.mpPiecePaths = plain;
    to.mpPiecePaths = stopping;
    to.mActiveEdges = 0xF;
    MakeUsable(from);
    MakeUsable(to);
    ASSERT_EQ(mMap->GetIntersectionMap().size(), 1u);
    EXPECT_EQ(mMap->GetIntersectionMap().begin()->first, &to);

    float seconds = 0;
    const uint32 eastward = PathKey(1, 0, 0, 2);
    EXPECT_EQ(mMap->CheckIntersection(&from, nullptr, eastward, seconds), cVQMTrafficIntersections::kProceed);
    mMap->TickIntersections(5000);
    EXPECT_EQ(mMap->CheckIntersection(&from, nullptr, eastward, seconds),
              cVQMTrafficIntersections::kRedLight);
    // The light has just turned: 5 s of red less the 5 s still on the timer leaves no time waited.
    EXPECT_FLOAT_EQ(seconds, 0.0f);

    Remove(to);
    EXPECT_TRUE(mMap->GetIntersectionMap().empty());
}
TEST_F(TrafficIntersectionsMapTest, ATrainRemovedFromTheCityLeavesTheCrossingsItHeld)
{
    Paths rails = PathsBetween(3, {{0, 2}});
    rails->NewStopPoint({16 * 11 + 8, 0, 16 * 20 + 8}, StopKey(3, 0, 0, 255));
    cNetworkMapTestPiece& crossing = Piece(0x2, {11, 20, 11, 20});
    crossing.mpPiecePaths = rails;
    crossing.mActiveEdges = 0xF;
    MakeUsable(crossing);
    ASSERT_EQ(mMap->GetIntersectionMap().count(&crossing), 1u);
    const auto& record = mMap->GetIntersectionMap().at(&crossing);
    ASSERT_EQ(record.edges[0].control, cVQMTrafficIntersections::kControlCrossing);

    cJXAutoRefCount<cNetworkMapTestAutomaton> car(new cNetworkMapTestAutomaton(1, 0));
    cJXAutoRefCount<cNetworkMapTestAutomaton> train(new cNetworkMapTestAutomaton(1, 0));
    train->AsOccupant()->AddOccupantGroup(cVQMTrafficIntersections::kTrainGroup);
    mMap->MarkTrainInCell(car, 11, 20);
    mMap->MarkTrainInCell(train, 11, 20);
    // A car can be marked like a train, but the removal message passes over occupants outside the
    // train group, so the car has to be unmarked by its cell before the train goes.
    SendOccupant(cVQMTrafficNetworkMap::kMsgOccupantRemoved, car->AsOccupant());
    EXPECT_EQ(record.trains.size(), 2u) << "not of the train group";
    mMap->UnmarkTrainInCell(car, 11, 20);
    SendOccupant(cVQMTrafficNetworkMap::kMsgOccupantRemoved, train->AsOccupant());
    EXPECT_TRUE(record.trains.empty());
    EXPECT_EQ(record.edges[0].go, 1);
}
} // namespace
