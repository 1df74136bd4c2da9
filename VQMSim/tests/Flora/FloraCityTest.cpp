/*
 * Drives the simulator with city-wide events sent as messages, such as the city becoming
 * established, an occupant inserted, terrain changed, a new month or a cheat line, and checks
 * which plants stay and which switches flip. One flora type is registered before each test, so the
 * plants here are of that type. Their survival is read from the filed flag, which the fake
 * occupant manager sets on insertion and clears on removal.
 */
#include "VQMSim/tests/Flora/FloraFixture.h"

namespace
{
class FloraCityTest : public FloraTest
{
protected:
    void SetUp() override
    {
        FloraTest::SetUp();
        Type(kOak);
    }
    // Plants in a row along z = 100, 1 m wide, 10 m apart from x = 100.
    std::vector<cJXAutoRefCount<cIVQMFloraOccupant>> Row(int count)
    {
        // The row holds its own references, because the tests ask Filed about plants that the
        // manager has already released.
        std::vector<cJXAutoRefCount<cIVQMFloraOccupant>> plants;
        for (int i = 0; i < count; ++i)
            plants.emplace_back(Plant(kOak, 100.0f + 10.0f * float(i), 100));
        return plants;
    }
    static bool Filed(cIVQMFloraOccupant* plant)
    {
        return plant->AsOccupant()->IsFlagSet(cIVQMOccupant::kFlagFiled);
    }
    void Insert(cFloraObstacle& obstacle)
    {
        // Filed first, announced second. The cast comes before the conversion to void*, since the
        // class has several bases and the receiver needs the address of the cIVQMOccupant part.
        mOccupants.InsertOccupant(&obstacle, 0);
        Send(Sim::kMsgOccupantInserted, 0, 0, static_cast<cIVQMOccupant*>(&obstacle), obstacle.GetType());
    }
};

TEST_F(FloraCityTest, TheSimulatorRunsOnTheClockWhetherOrNotTheCityIsEstablished)
{
    const std::vector<std::pair<int, uint32>> agents = {{cVQMSimulator::kIntervalDay, 3},
                                                        {cVQMSimulator::kIntervalMonth, 3}};
    EXPECT_EQ(mCity.mClock.mAgents, agents);
    EXPECT_TRUE(mSimulator->mState.mbPropagationActive);
    Send(Sim::kMsgCityEstablished);
    EXPECT_FALSE(mSimulator->mState.mbPropagationActive);

    // A city opened established stays so until the cheat says otherwise.
    Drop(mSimulator);
    // Set before the new simulator exists, because its initial propagation state follows from the
    // city at that moment.
    mCity.mbEstablished = true;
    mSimulator = NewSimulator();
    EXPECT_FALSE(mSimulator->mState.mbPropagationActive);
    Cheat("Flora propogation");
    EXPECT_TRUE(mSimulator->mState.mbPropagationActive);
    Cheat("Flora propogation OFF");
    EXPECT_FALSE(mSimulator->mState.mbPropagationActive);
    EXPECT_FALSE(mSimulator->mState.mbPropagationInEstablishedCities);
}

TEST_F(FloraCityTest, TheFloraCheatSwitchesAsItsArgumentsSay)
{
    const auto plants = Row(3);
    // A bare cheat or an unknown word changes nothing.
    Cheat("Flora");
    Cheat("Flora whatever");
    EXPECT_EQ(PlantCount(), 3u);
    EXPECT_TRUE(mSimulator->mState.mbFloraEnabled);

    Cheat("Flora preserve");
    EXPECT_TRUE(mSimulator->mState.mbPreserveOnTerrainChange);
    Cheat("Flora preserve off");
    EXPECT_FALSE(mSimulator->mState.mbPreserveOnTerrainChange);

    Cheat("Flora Off");
    EXPECT_FALSE(mSimulator->mState.mbFloraEnabled);
    EXPECT_EQ(PlantCount(), 0u);
    // Disabled flora neither ages nor seeds.
    Plant(kOak, 100, 100);
    mSimulator->mState.mnBlocksPerMonth = 0;
    // A high success factor makes seeding likely, so the steady count after month 1 comes from the
    // switch; month 2 is the counter-check.
    mSimulator->GetStaticFloraData(kOak)->mSeedingSuccessFactor = 1.0f;
    Month(1);
    EXPECT_EQ(PlantCount(), 1u);
    Cheat("Flora on");
    EXPECT_TRUE(mSimulator->mState.mbFloraEnabled);
    // Switching on brings back none of the three removed plants: this one was added while flora
    // was off.
    EXPECT_EQ(PlantCount(), 1u);
    Month(2);
    EXPECT_GT(PlantCount(), 1u);
}

TEST_F(FloraCityTest, ABlastDropsSeedsAroundRandomCentresAndStopsAtItsLimit)
{
    mSimulator->GetStaticFloraData(kOak)->mSeedingSuccessFactor = 1.0f;
    mSimulator->GetStaticFloraData(kOak)->mClearanceRadius = 0.1f;
    Cheat("Flora blast 2 10 50");
    const size_t blasted = PlantCount();
    // 2 times 10 drops give at most 20 plants. Some seeds may be refused, so more than half is
    // enough.
    EXPECT_GT(blasted, 10u);
    EXPECT_LE(blasted, 20u);
    // Billions of drops would stall the game: the blast stops early.
    Cheat("Flora blast 4294967295 4294967295 0");
    EXPECT_GT(PlantCount(), blasted);
}

TEST_F(FloraCityTest, ABuildingClearsPlantsWithinTwoMetresAndOnlyBlockingNetworksClearAny)
{
    const auto plants = Row(6); // boxes 99..101, 109..111, ... 149..151
    // Within 2 m of the second plant without touching it.
    cFloraObstacle& house = Obstacle(cIVQMOccupant::kTypeBuilding, {112, 100, 95}, {115, 120, 105});
    // The house starts at 112, 1 m past the second plant's box, and ends at 115, 4 m short of the
    // third's, which begins at 119.
    Insert(house);
    EXPECT_TRUE(Filed(plants[0]));
    EXPECT_FALSE(Filed(plants[1]));
    EXPECT_TRUE(Filed(plants[2]));
    cFloraObstacle& pipe = Obstacle(cIVQMOccupant::kTypeNetwork, {118, 99, 95}, {122, 101, 105}, 1u << 4);
    // The pipe lies right across the third plant and the road across the fourth, so only the
    // network flag decides.
    Insert(pipe);
    EXPECT_TRUE(Filed(plants[2]));
    cFloraObstacle& road = Obstacle(cIVQMOccupant::kTypeNetwork, {128, 99, 95}, {132, 101, 105}, 1u << 0);
    Insert(road);
    EXPECT_FALSE(Filed(plants[3]));
    // A preview places nothing.
    cFloraObstacle& preview = Obstacle(cIVQMOccupant::kTypeBuilding, {138, 100, 95}, {142, 120, 105});
    cKZPropertyHolder previewProperties;
    cKZPropertyHelp::SetPropertyValue(&previewProperties, Sim::kPropPreview, true);
    preview.mpProperties = &previewProperties;
    Insert(preview);
    EXPECT_TRUE(Filed(plants[4]));
    EXPECT_TRUE(Filed(plants[5]));
}

TEST_F(FloraCityTest, GroundThatMovesAMillimetreUnderAPlantTakesItUnlessPreserved)
{
    const auto plants = Row(3);
    // The first two plants stand in cell (6, 6), the third in (7, 6).
    const auto terrainChanged = [this](uint32 x1, uint32 x2, uint32 z1, uint32 z2)
    { Send(Sim::kMsgTerrainChanged, x1 << 16 | x2, z1 << 16 | z2); };
    mTerrain.mCellAltitudes[{6, 6}] = 100.0005f;
    // Each word packs a cell range, first cell in the high 16 bits: 7 and 7 give 0x00070007. The
    // ground rose by only half a millimetre, so nothing is removed or moved.
    terrainChanged(7, 7, 7, 7);
    EXPECT_TRUE(Filed(plants[0]));
    EXPECT_EQ(mOccupants.mMoves, 0);

    mTerrain.mCellAltitudes[{6, 6}] = 100.002f;
    // Now the rise is 2 mm, but the message has no effect while the terrain is not initialized.
    mTerrain.mbInitialized = false;
    terrainChanged(7, 7, 7, 7);
    EXPECT_TRUE(Filed(plants[0]));
    mTerrain.mbInitialized = true;
    // The cells before the changed ones count too.
    terrainChanged(7, 7, 7, 7);
    EXPECT_FALSE(Filed(plants[0]));
    EXPECT_FALSE(Filed(plants[1]));

    Cheat("Flora preserve");
    // Cell (7, 6) sinks to 30, under the sea level of 50, and is reached although the message
    // names only cell (8, 7).
    mTerrain.mCellAltitudes[{7, 6}] = 30.0f;
    terrainChanged(8, 8, 7, 7);
    float position[3];
    plants[2]->AsOccupant()->GetPosition(position);
    EXPECT_TRUE(Filed(plants[2]));
    // Below the sea a land plant stands at the sea level.
    EXPECT_EQ(position[1], 50.0f);
    EXPECT_EQ(mOccupants.mMoves, 1);
}
} // namespace
