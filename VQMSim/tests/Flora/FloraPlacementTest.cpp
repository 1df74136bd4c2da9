/*
 * Checks where a plant may stand, which type is chosen for a place, how often a dropped seed grows
 * and how neighbours merge into a cluster type. Most tests register types with a flat score, shape
 * the ground or the obstacles, then call the simulator directly and compare what it returns or
 * files. The last one goes through the place command, whose parameters are built by hand so that
 * incomplete and non-finite input can be sent.
 */
#include "HBFrame/Halberd/cHBCommandParameterSet.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMSim/tests/Flora/FloraFixture.h"

#include <cmath>
#include <optional>

namespace
{
class FloraPlacementTest : public FloraTest
{
protected:
    void PlaceFlora(std::initializer_list<std::optional<float>> numbers, uint32 floraType = kOak)
    {
        cJXAutoRefCount<cHBCommandParameterSet> parameters(new cHBCommandParameterSet);
        cJXVariant type;
        type.SetValUint32(floraType);
        parameters->AppendParameter(type);
        for (const std::optional<float>& number : numbers)
        {
            // An empty optional still appends a parameter, one that holds no value, which differs
            // from a list that is too short.
            cJXVariant value;
            if (number)
                value.SetValFloat32(*number);
            parameters->AppendParameter(value);
        }
        // Converted to the interface before it becomes a void*, so the receiver can cast it back
        // to that same type.
        Send(Sim::kCmdPlaceFlora, 0, 0, static_cast<cIHBCommandParameterSet*>(parameters));
    }
};

// Pieces of these networks keep plants away; pipes, power lines and subways
// (bits 4, 5 and 7) do not.
constexpr uint32 kFloraRoadBit = 1u << 0;
constexpr uint32 kFloraPipeBit = 1u << 4;

TEST_F(FloraPlacementTest, ThePlaceCheckWantsDryGentleFreeGroundInsideTheCity)
{
    Type(kOak);
    cVQMStaticFloraData& reed = Type(kPine);
    reed.mbAquatic = true;
    cFloraObstacle& house = Obstacle(cIVQMOccupant::kTypeBuilding, {200, 100, 200}, {210, 110, 210});
    Obstacle(cIVQMOccupant::kTypeNetwork, {300, 100, 300}, {310, 101, 310}, kFloraPipeBit);
    Obstacle(cIVQMOccupant::kTypeNetwork, {400, 100, 400}, {410, 101, 410}, kFloraRoadBit);
    Obstacle(cIVQMOccupant::kTypePedestrian, {500, 100, 500}, {510, 102, 510});
    // Filed without an insertion message, so the simulator meets the obstacles only when it checks
    // a place.
    for (cFloraObstacle& obstacle : mObstacles)
        mOccupants.InsertOccupant(&obstacle, 0);
    // This cell spans 640 to 656 on both axes and lies 10 m below the sea level of 50; the cases
    // at 648 stand in its middle.
    mTerrain.mCellAltitudes[{40, 40}] = 40.0f;

    struct tCase
    {
        const char* what;
        uint32 floraType;
        float x, z;
        float normalY;
        cIVQMOccupant* ignore;
        bool fits;
    };
    // The limits follow from a clearance of 3 m. The west edge allows 3.0 but not 2.9, and 1021.5
    // + 3 passes the city's end at 1024. The building ends at x = 210, so 213 is free and 212.9 is
    // not. For the slope, a normal of 0.5 is already too steep.
    const tCase cases[] = {
        {"free ground", kOak, 100, 100, 1.0f, nullptr, true},
        {"unknown type", 0x9999, 100, 100, 1.0f, nullptr, false},
        {"under the sea", kOak, 648, 648, 1.0f, nullptr, false},
        {"aquatic under the sea", kPine, 648, 648, 1.0f, nullptr, true},
        {"too steep", kOak, 100, 100, 0.5f, nullptr, false},
        {"just gentle enough", kOak, 100, 100, 0.51f, nullptr, true},
        {"clearance past the west edge", kOak, 2.9f, 100, 1.0f, nullptr, false},
        {"clearance at the west edge", kOak, 3.0f, 100, 1.0f, nullptr, true},
        {"clearance past the south edge", kOak, 100, 1021.5f, 1.0f, nullptr, false},
        {"beside a building", kOak, 213, 205, 1.0f, nullptr, true},
        {"within a building's clearance", kOak, 212.9f, 205, 1.0f, nullptr, false},
        {"the building ignored", kOak, 205, 205, 1.0f, &house, true},
        {"over a pipe", kOak, 305, 305, 1.0f, nullptr, true},
        {"over a road", kOak, 405, 405, 1.0f, nullptr, false},
        {"among pedestrians", kOak, 505, 505, 1.0f, nullptr, true},
        {"not a number", kOak, NAN, 100, 1.0f, nullptr, false},
    };
    for (const tCase& test : cases)
    {
        // Set for each case, as the terrain keeps the slope of the one before.
        mTerrain.mNormalY = test.normalY;
        EXPECT_EQ(mSimulator->LocationIsOKForNewFlora(test.floraType, test.x, test.z, test.ignore), test.fits)
            << test.what;
    }
}

TEST_F(FloraPlacementTest, ASeedAtTheMinimumScoreAlwaysGrowsAndAtFullScoreAsOftenAsItsSuccessFactor)
{
    cVQMStaticFloraData& poor = Type(kOak, 0.6f);
    // The type's score of 0.6 is stored as 153 / 255, so it meets this minimum exactly.
    poor.mMinPropagationScore = 0.6f;
    poor.mSeedingSuccessFactor = 0.25f;
    cVQMStaticFloraData& rich = Type(kPine, 1.0f);
    rich.mMinPropagationScore = 0.6f;
    rich.mSeedingSuccessFactor = 0.25f;
    cVQMStaticFloraData& starved = Type(0x3000, 0.5f);
    // A score of 0.5, stored as 128 / 255 or about 0.502, stays below the minimum, so no seed of
    // this type grows.
    starved.mMinPropagationScore = 0.6f;

    // Places 10 m apart, so that no seed stands in another's way.
    const auto dropAll = [this](uint32 floraType, float z0)
    {
        int grown = 0;
        // The remainder walks x from 10 to 1000 and the quotient picks one of four rows, from z0
        // to z0 + 30. The three calls start at 10, 200 and 400, so their rows never meet.
        for (int i = 0; i < 400; ++i)
            grown +=
                mSimulator->DropSeed(floraType, 10.0f + 10.0f * float(i % 100), z0 + 10.0f * float(i / 100));
        return grown;
    };
    EXPECT_EQ(dropAll(kOak, 10.0f), 400);
    EXPECT_EQ(PlantCount(), 400u);
    const int rare = dropAll(kPine, 200.0f);
    // 400 seeds at a chance of 0.25 give about 100 plants. The standard deviation is near 9, so
    // the bounds leave more than four of them on either side.
    EXPECT_GT(rare, 60);
    EXPECT_LT(rare, 140);
    EXPECT_EQ(dropAll(0x3000, 400.0f), 0);
}

TEST_F(FloraPlacementTest, TheBestTypeIsTheLowestOfTheTopScorersThatMayBeChosen)
{
    // Registered before the oak, so that the oak's win comes from its lower number and not from
    // the order of registration.
    Type(kPine, 0.8f);
    Type(kOak, 0.8f);
    // With the best score and the lowest number, this type would win if the flag did not rule it
    // out.
    Type(0x0800, 0.9f).mFlags |= cVQMStaticFloraData::kFlagNeverChosen;
    // The default type 0 scores 0.6 in the middle bands only.
    float score = 0.0f;
    EXPECT_EQ(mSimulator->GetBestFloraTypeForLocation(100, 100, score), kOak);
    EXPECT_FLOAT_EQ(score, 204.0f / 255.0f);

    // Type 0 asks the simulator to choose the best type. The temporary array lives until the end
    // of the full expression, so its data pointer holds for the call.
    EXPECT_EQ(Flora(mSimulator->AddNewFloraOccupant(0, std::array<float, 3>{100, 0, 100}.data(), false))
                  ->GetFloraType(),
              kOak);
}

TEST_F(FloraPlacementTest, APlaceNoTypeScoresPlantsNothing)
{
    Type(kOak, 0.0f);
    // Takes the default type out of its scoring bands, so it cannot step in for the oak.
    mWeather.mMoisture = 0;
    // Starts at 1 so that the 0 checked below must have been written by the call.
    float score = 1.0f;
    EXPECT_EQ(mSimulator->GetBestFloraTypeForLocation(100, 100, score), 0u);
    EXPECT_EQ(score, 0.0f);
    // With no type to choose, null comes back; a type that is not registered gives null even when
    // forced.
    EXPECT_EQ(Plant(0, 100, 100, false), nullptr);
    EXPECT_EQ(Plant(0x9999, 100, 100, true), nullptr);
}

TEST_F(FloraPlacementTest, ANewPlantStandsOnTheGroundOrTheSeaOnTheDayItWasPlanted)
{
    Type(kOak);
    Type(kPine).mbAquatic = true;
    // Moved before planting, because the birth and seeding dates are taken from the clock at that
    // moment.
    mCity.mClock.mToday = 4321;
    mTerrain.mCellAltitudes[{40, 40}] = 40.0f;

    cIVQMFloraOccupant* oak = Plant(kOak, 100, 100);
    // Forced, since a land plant would fail the place check here. It is lifted to the sea level of
    // 50, while the aquatic one stands on the bed at 40.
    cIVQMFloraOccupant* drowned = Plant(kOak, 648, 648);
    cIVQMFloraOccupant* reed = Plant(kPine, 650, 650);
    ASSERT_TRUE(oak && drowned && reed);
    float position[3];
    oak->AsOccupant()->GetPosition(position);
    EXPECT_EQ(position[1], 100.0f);
    drowned->AsOccupant()->GetPosition(position);
    EXPECT_EQ(position[1], 50.0f);
    reed->AsOccupant()->GetPosition(position);
    EXPECT_EQ(position[1], 40.0f);
    EXPECT_EQ(oak->GetBirthDate(), 4321u);
    EXPECT_EQ(oak->GetLastSeedingDate(), 4321u);
    EXPECT_LT(oak->GetOrientation(), 4u);
    EXPECT_TRUE(oak->AsOccupant()->IsFlagSet(cIVQMOccupant::kFlagFiled));
}

TEST_F(FloraPlacementTest, AClusterStepNeedsTheChainFromOneTypeToReachTheOther)
{
    Type(kOak).mNextClusterType = kPine;
    Type(kPine).mNextClusterType = 0x3000;
    Type(0x3000);
    // Two types that lead to each other, and one that leads out of the city's types.
    Type(0x5000).mNextClusterType = 0x6000;
    // A search for a type outside this loop has to end by itself, as the case of 0x5000 with the
    // oak shows by giving 0.
    Type(0x6000).mNextClusterType = 0x5000;
    Type(0x7000).mNextClusterType = 0x9999;
    struct tCase
    {
        uint32 existing, added, next;
    };
    // The result is the type after whichever of the two lies further along the chain. Oak with
    // pine, in either order, gives 0x3000, the step after pine. The end of the chain has no next
    // step and gives 0, as does a next type that is not registered.
    for (const tCase& test : {tCase{kOak, kOak, kPine}, tCase{kOak, kPine, 0x3000},
                              tCase{kPine, kOak, 0x3000}, tCase{kOak, 0x3000, 0}, tCase{0x3000, kOak, 0},
                              tCase{kOak, 0x5000, 0}, tCase{0x5000, 0x6000, 0x5000}, tCase{0x5000, kOak, 0},
                              tCase{0x7000, 0x9999, 0}, tCase{0x9999, 0x9999, 0}})
        EXPECT_EQ(mSimulator->AdvanceClusterType(test.existing, test.added), test.next)
            << std::hex << test.existing << " " << test.added;
}

TEST_F(FloraPlacementTest, ANewPlantBesideOneOfItsKindMergesIntoTheirClusterTypeBetweenThem)
{
    cVQMStaticFloraData& oak = Type(kOak);
    oak.mNextClusterType = kPine;
    oak.mClusterRadius = 10.0f;
    oak.mClusterHeightRange = 5.0f;
    // Small clearances leave room for a second plant 4 m from the first.
    oak.mClearanceRadius = 1.0f;
    Type(kPine).mClearanceRadius = 1.0f;
    ASSERT_NE(Plant(kOak, 100, 100), nullptr);
    // Too far to merge.
    ASSERT_NE(Plant(kOak, 200, 200), nullptr);

    // 4 m is within the cluster radius of 10, so the pair becomes one pine halfway, at (100 + 104)
    // / 2 = 102. The first oak goes, which leaves the pine and the distant oak.
    cIVQMFloraOccupant* merged = Plant(kOak, 104, 100, false);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetFloraType(), kPine);
    float position[3];
    merged->AsOccupant()->GetPosition(position);
    EXPECT_FLOAT_EQ(position[0], 102.0f);
    EXPECT_FLOAT_EQ(position[2], 100.0f);
    EXPECT_EQ(PlantCount(), 2u);
}

TEST_F(FloraPlacementTest, PlaceFloraPlantsOnlyAtAPlaceInsideTheCity)
{
    Type(kOak);
    // Each of these calls must plant nothing: no z, an x without a value, NaN, infinity, a
    // negative x, and z = 1024, which is the first value past the city's 64 cells of 16 m.
    PlaceFlora({100.0f});
    PlaceFlora({std::nullopt, 100.0f});
    PlaceFlora({NAN, 100.0f});
    PlaceFlora({100.0f, INFINITY});
    PlaceFlora({-5.0f, 100.0f});
    PlaceFlora({100.0f, 1024.0f});
    EXPECT_EQ(PlantCount(), 0u);
    PlaceFlora({100.0f, 120.0f});
    ASSERT_EQ(PlantCount(), 1u);
    float position[3];
    mOccupants.Plants()[0]->AsOccupant()->GetPosition(position);
    EXPECT_EQ(position[0], 100.0f);
    // The command gives only x and z; the height comes from the ground.
    EXPECT_EQ(position[1], 100.0f);
    EXPECT_EQ(position[2], 120.0f);
}
} // namespace
