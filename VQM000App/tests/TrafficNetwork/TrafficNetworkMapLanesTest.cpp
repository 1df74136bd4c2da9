/*
 * Exercises how the traffic map keeps counts and statistics for automata on one road piece.
 * Entering and leaving raise and lower two stored counters, one for the path on a layer and one
 * for the traffic type, while the count for a single lane follows the automata themselves. The
 * getters return references, so the tests plant values through them and then check what later
 * calls see.
 */
#include "VQM000App/tests/TrafficNetwork/TrafficNetworkMapWorld.h"

class TrafficNetworkMapLanesTest : public TrafficNetworkMapWorld
{
protected:
    void SetUp() override
    {
        TrafficNetworkMapWorld::SetUp();
        // Gives the piece its tile, which the tests dereference without a null check.
        MakeUsable(mPiece);
    }

    using Automaton = cJXAutoRefCount<cNetworkMapTestAutomaton>;
    static Automaton Car(uint32 layer, uint32 key)
    {
        return Automaton(new cNetworkMapTestAutomaton(layer, key));
    }

    // Road vehicles from edge 0 to edge 2, lane 1.
    static constexpr uint32 kKey = VQMPathKey::Make(0, 1, 1, 0, 2);
    cNetworkMapTestPiece mPiece{kRoad, {7, 7, 7, 7}};
};

TEST_F(TrafficNetworkMapLanesTest, AnAutomatonIsCountedOnceOnThePathItEnteredBy)
{
    Automaton car = Car(3, kKey);
    EXPECT_TRUE(mMap->EnterNetwork(car, &mPiece));
    EXPECT_FALSE(mMap->EnterNetwork(car, &mPiece));
    // The long form takes layer, type, from edge and to edge. The short form below takes the type
    // alone: 1, though the car is on layer 3.
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 3, 1, 0, 2), 1);
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 1), 1);
    EXPECT_EQ(mMap->GetAutomataCountForLane(&mPiece, kKey), 1u);
    EXPECT_EQ(mMap->GetTileInfoByNetwork(&mPiece)->automata.size(), 1u);

    // Not on the piece: nothing changes.
    Automaton stranger = Car(3, kKey);
    // The stranger has the same layer and key as the car, so only its identity can tell the map
    // that it never entered.
    EXPECT_FALSE(mMap->ExitNetwork(stranger, &mPiece, kKey));
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 3, kKey), 1);
    EXPECT_FALSE(mMap->EnterNetwork(nullptr, &mPiece));
    EXPECT_FALSE(mMap->EnterNetwork(car, nullptr));

    // The key it leaves by, not the one it now follows, picks the counts.
    car->FollowPath(VQMPathKey::Make(0, 2, 0, 1, 3));
    EXPECT_TRUE(mMap->ExitNetwork(car, &mPiece, kKey));
    EXPECT_FALSE(mMap->ExitNetwork(car, &mPiece, kKey));
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 3, kKey), 0);
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 1), 0);
    EXPECT_TRUE(mMap->GetTileInfoByNetwork(&mPiece)->automata.empty());
}

TEST_F(TrafficNetworkMapLanesTest, LanesOfOnePathShareTheirCounterAndTheOthersDoNot)
{
    uint16& counter = mMap->GetAutomataCount(&mPiece, 5, kKey);
    counter = 4;
    // Addresses are compared, not values: lanes 0, 1 and 7 must reach the very same counter.
    EXPECT_EQ(&mMap->GetAutomataCount(&mPiece, 5, VQMPathKey::Make(0, 1, 0, 0, 2)), &counter);
    EXPECT_EQ(&mMap->GetAutomataCount(&mPiece, 5, VQMPathKey::Make(0, 1, 7, 0, 2)), &counter);
    EXPECT_EQ(&mMap->GetAutomataCount(&mPiece, 5, 1, 0, 2), &counter);
    counter = 4;
    // Each key differs from kKey in a single field other than the lane, so a field dropped from
    // the lookup would show up as a 4.
    for (uint32 other : {VQMPathKey::Make(0, 1, 1, 0, 3), VQMPathKey::Make(0, 2, 1, 0, 2),
                         VQMPathKey::Make(1, 1, 1, 0, 2), VQMPathKey::Make(0, 1, 1, 1, 2)})
        EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 5, other), 0) << std::hex << other;
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 6, kKey), 0);
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 5, kKey), 4);
}

TEST_F(TrafficNetworkMapLanesTest, CountsStopAtTheirEnds)
{
    Automaton car = Car(2, kKey);
    // The path counter is already full, and one more would wrap to 0. The type counter has room
    // for exactly one.
    mMap->GetAutomataCount(&mPiece, 2, kKey) = 0xFFFF;
    mMap->GetAutomataCount(&mPiece, 1) = 0xFFFE;
    ASSERT_TRUE(mMap->EnterNetwork(car, &mPiece));
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 2, kKey), 0xFFFF);
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 1), 0xFFFF);

    // Zeroed while the car is still on the piece, so a plain decrement on leaving would wrap to
    // 0xFFFF.
    mMap->GetAutomataCount(&mPiece, 2, kKey) = 0;
    ASSERT_TRUE(mMap->ExitNetwork(car, &mPiece, kKey));
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 2, kKey), 0);
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 1), 0xFFFE);
}

TEST_F(TrafficNetworkMapLanesTest, LayersOneToTwelveHaveTheirOwnStatisticsAndTheRestShareTheFirst)
{
    tVQMTrafficTileInfo& tile = *mMap->GetTileInfoByNetwork(&mPiece);
    const struct
    {
        uint32 layer;
        size_t vectors;
        // The order of the rows matters, as the vectors grow on demand and stay: layer 12 extends
        // them to 12, so layer 7 after it finds 12 and uses index 6.
        size_t index;
    } cases[] = {{0, 1, 0}, {13, 1, 0}, {1, 1, 0}, {12, 12, 11}, {7, 12, 6}, {0xFFFFFFFF, 12, 0}};
    for (const auto& c : cases)
    {
        float& tick = mMap->GetLaneTick(&mPiece, c.layer, 1, 0, 2);
        EXPECT_EQ(tile.laneTicks.size(), c.vectors) << c.layer;
        ASSERT_FALSE(tile.laneTicks[c.index].empty()) << c.layer;
        EXPECT_EQ(&tick, &tile.laneTicks[c.index].front().laneTick) << c.layer;
    }
    mMap->GetAutosPerSecond(&mPiece, 12, 1, 0, 2) = 2.5f;
    EXPECT_EQ(tile.laneTicks[11].front().autosPerSecond, 2.5f);
    mMap->GetAutosPerSecond(&mPiece, 3) = 1.5f;
    EXPECT_EQ(mMap->GetAutosPerSecond(&mPiece, 3), 1.5f);
    ASSERT_EQ(tile.frequencies.size(), 1u);
    EXPECT_EQ(tile.frequencies.front().type, 3);
}

// Callers write through what they are given, whether or not the map holds
// the piece.
TEST_F(TrafficNetworkMapLanesTest, APieceWithoutATileAnswersScratchValues)
{
    cNetworkMapTestPiece& stranger = Piece(kRoad, {30, 30, 30, 30});
    mMap->GetLaneTick(&stranger, 1, 1, 0, 2) = 3.0f;
    EXPECT_EQ(mMap->GetLaneTick(&stranger, 1, 1, 0, 2), 0.0f);
    mMap->GetAutomataCount(&stranger, 1, kKey) = 9;
    EXPECT_EQ(mMap->GetAutomataCount(&stranger, 1, kKey), 0);
    // Unlike the lane tick and the counts, this scratch value is not cleared between calls, so 2.0
    // is read back.
    mMap->GetAutosPerSecond(&stranger, 1, 1, 0, 2) = 2.0f;
    EXPECT_EQ(mMap->GetAutosPerSecond(&stranger, 1, 1, 0, 2), 2.0f);

    mMap->GetAutomataCount(&stranger, 1) = 7;
    EXPECT_EQ(mMap->GetAutomataCount(&stranger, 1), 0);
    mMap->GetAutosPerSecond(&stranger, 1) = 0.5f;
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 1), 0);
    EXPECT_EQ(mMap->GetAutomataCountForLane(&stranger, kKey), 0u);
    EXPECT_EQ(mMap->GetTileInfoByNetwork(&stranger), nullptr);
}

TEST_F(TrafficNetworkMapLanesTest, LaneCountsLeaveOutAutomataMarkedForRemoval)
{
    Automaton first = Car(1, kKey);
    Automaton second = Car(1, kKey);
    // Lane 2 of the same path: it adds to the shared path counter but not to the count for kKey's
    // lane.
    Automaton otherLane = Car(1, VQMPathKey::Make(0, 1, 2, 0, 2));
    for (cNetworkMapTestAutomaton* car : {first.operator->(), second.operator->(), otherLane.operator->()})
        ASSERT_TRUE(mMap->EnterNetwork(car, &mPiece));
    EXPECT_EQ(mMap->GetAutomataCountForLane(&mPiece, kKey), 2u);
    second->SetMarkedForRemove(true);
    EXPECT_EQ(mMap->GetAutomataCountForLane(&mPiece, kKey), 1u);
    // Marking leaves the stored counter alone, so it still holds all three cars that entered.
    EXPECT_EQ(mMap->GetAutomataCount(&mPiece, 1, kKey), 3);
}
