/*
 * Puts plants into a small city and checks whether the simulator's visits kill them, age them, let
 * them seed or start them again. A test describes its plant types with Type, places plants with
 * Plant and calls Month with a day number to have them visited. Burnt plants are cleared by the
 * new-day message instead. Results are read from the plant's state, birth date and filed flag, or
 * from PlantCount.
 */
#include "VQMSim/tests/Flora/FloraFixture.h"

namespace
{
class FloraAgeingTest : public FloraTest
{
protected:
    void SetUp() override
    {
        FloraTest::SetUp();
        // Eight cells of 16 metres make a side of 128, so the positions up to 110 used below lie
        // inside.
        SmallCity(8);
    }
    static float Height(cIVQMFloraOccupant* plant)
    {
        float position[3];
        plant->AsOccupant()->GetPosition(position);
        return position[1];
    }
    static bool Filed(cIVQMFloraOccupant* plant)
    {
        return plant->AsOccupant()->IsFlagSet(cIVQMOccupant::kFlagFiled);
    }
};

TEST_F(FloraAgeingTest, APlantInAPoorPlaceDiesAtItsNextVisitUnlessItIsHardyAndPropagationIsOff)
{
    Type(kOak, 0.2f);
    Type(kPine, 0.2f).mFlags &= ~cVQMStaticFloraData::kFlagHardy;
    Type(0x3000, 0.6f);
    struct tCase
    {
        bool established;
        uint32 floraType;
        bool survives;
    };
    // Oak and pine differ only in the hardy flag. Oak is the one type whose fate changes with the
    // city: at 0.2 it lives only once the city is established, while 0.6 is enough in both.
    const tCase cases[] = {{false, kOak, false}, {false, kPine, false}, {false, 0x3000, true},
                           {true, kOak, true},   {true, kPine, false},  {true, 0x3000, true}};
    for (const tCase& test : cases)
    {
        mOccupants.Clear();
        Send(test.established ? Sim::kMsgCityEstablished : Sim::kMsgCityNotEstablished);
        // The counted pointer keeps a plant alive after it dies and leaves the manager, so its
        // flag and state can still be read.
        cJXAutoRefCount<cIVQMFloraOccupant> plant = Plant(test.floraType, 60, 60);
        ASSERT_TRUE(plant);
        Month(10);
        EXPECT_EQ(Filed(plant), test.survives) << test.established << " " << std::hex << test.floraType;
        EXPECT_EQ(plant->GetState(), test.survives ? Sim::kSeedling : Sim::kDead);
    }
}

TEST_F(FloraAgeingTest, APlantGrowsWithAgeAndStartsAgainAsASeedlingPastEitherLifespan)
{
    cVQMStaticFloraData& oak = Type(kOak);
    // The shorter lifespan is A for the oak and B for the pine, so both ways round are covered.
    oak.mLifespanA = 1460.0f;
    oak.mLifespanB = 1560.0f;
    cVQMStaticFloraData& pine = Type(kPine);
    pine.mLifespanA = 2000.0f;
    pine.mLifespanB = 1000.0f;
    struct tCase
    {
        uint32 floraType;
        uint32 today;
        int state;
        uint32 birth;
    };
    // The limits themselves count: an oak is young on day 365, mature on 730 and a new seedling on
    // 1460, with that day as its birth. One day earlier it is still in the stage before.
    const tCase cases[] = {{kOak, 364, Sim::kSeedling, 0},     {kOak, 365, Sim::kYoung, 0},
                           {kOak, 730, Sim::kMature, 0},       {kOak, 1459, Sim::kMature, 0},
                           {kOak, 1460, Sim::kSeedling, 1460}, {kPine, 999, Sim::kMature, 0},
                           {kPine, 1000, Sim::kSeedling, 1000}};
    for (const tCase& test : cases)
    {
        mOccupants.Clear();
        cIVQMFloraOccupant* plant = Plant(test.floraType, 60, 60);
        ASSERT_NE(plant, nullptr);
        Month(test.today);
        EXPECT_EQ(plant->GetState(), test.state) << test.today;
        EXPECT_EQ(plant->GetBirthDate(), test.birth) << test.today;
        EXPECT_TRUE(Filed(plant));
    }
}

TEST_F(FloraAgeingTest, AMaturePlantSeedsAroundItOncePerInterval)
{
    cVQMStaticFloraData& oak = Type(kOak);
    // Every seed takes, so the count below depends only on the number sown. A radius of 30 around
    // 64 stays inside the city.
    oak.mSeedingSuccessFactor = 1.0f;
    oak.mSeedingRadius = 30.0f;
    oak.mSeedsPerSeeding = 2.5f;
    cIVQMFloraOccupant* parent = Plant(kOak, 64, 64);
    ASSERT_NE(parent, nullptr);

    mCity.mClock.mToday = 800;
    Month(800);
    EXPECT_EQ(parent->GetState(), Sim::kMature);
    EXPECT_EQ(parent->GetLastSeedingDate(), 800u);
    // 2.5 seeds round to 2.
    EXPECT_EQ(PlantCount(), 3u);
    // Thirty days later the interval has not passed, so the parent does not seed again.
    Month(830);
    EXPECT_EQ(PlantCount(), 3u);
}

TEST_F(FloraAgeingTest, BurntPlantsAreClearedAFewADayOrStartAgainAtTheirNextVisit)
{
    Type(kOak);
    // A killed plant changes to this type, so the type has to exist.
    Type(Sim::kBurntFloraType);
    std::vector<cIVQMFloraOccupant*> plants;
    for (int i = 0; i < 6; ++i)
        plants.push_back(Plant(kOak, 10.0f + 20.0f * float(i), 60));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(mSimulator->KillFloraOccupant(plants[size_t(i)]->AsOccupant()));
    // Killing a burnt plant again succeeds but does not list it twice: the list still holds five.
    EXPECT_TRUE(mSimulator->KillFloraOccupant(plants[0]->AsOccupant()));
    EXPECT_EQ(plants[0]->GetState(), Sim::kBurnt);
    EXPECT_EQ(plants[0]->GetFloraType(), Sim::kBurntFloraType);
    EXPECT_EQ(mSimulator->mState.mBurntFlora.size(), 5u);

    Send(cVQMSimulator::kMsgNewDay);
    // One day clears four of the five burnt plants. The fifth burnt one and the living sixth
    // remain.
    EXPECT_EQ(PlantCount(), 2u);
    // Held so that the plant can still be used after the manager lets go of it.
    const cJXAutoRefCount<cIVQMFloraOccupant> unfiled = plants[4];
    EXPECT_TRUE(Filed(unfiled));
    // The last burnt plant went another way: it is forgotten.
    mOccupants.RemoveOccupant(unfiled->AsOccupant(), true, 0);
    Send(Sim::kMsgOccupantRemoved, 0, 0, unfiled->AsOccupant(), cIVQMOccupant::kTypeFlora);
    EXPECT_TRUE(mSimulator->mState.mBurntFlora.empty());

    // A plant that is no longer filed cannot be killed.
    EXPECT_FALSE(mSimulator->KillFloraOccupant(unfiled->AsOccupant()));
    ASSERT_TRUE(mSimulator->KillFloraOccupant(plants[5]->AsOccupant()));
    // No new day is sent, so the monthly visit meets the plant still burnt and makes it a seedling
    // born on day 50. It keeps the burnt type.
    Month(50);
    EXPECT_EQ(plants[5]->GetState(), Sim::kSeedling);
    EXPECT_EQ(plants[5]->GetBirthDate(), 50u);
    EXPECT_EQ(plants[5]->GetFloraType(), Sim::kBurntFloraType);
}

TEST_F(FloraAgeingTest, RandomSeedsFallWhileTheCityIsNewThenOnlyWithTheCheat)
{
    SmallCity(64);
    // Full success makes every seed a plant, so the counts below show the seeds themselves.
    Type(kOak, 1.0f).mSeedingSuccessFactor = 1.0f;
    mSimulator->GetStaticFloraData(0)->mFlags |= cVQMStaticFloraData::kFlagNeverChosen;
    // Five seeds a month on 1024 m by 1024 m.
    EXPECT_EQ(mSimulator->mState.mnSeedsPerMonth, 5u);
    Month(1);
    EXPECT_EQ(PlantCount(), 5u);

    Send(Sim::kMsgCityEstablished);
    Month(2);
    EXPECT_EQ(PlantCount(), 5u);

    Cheat("flora PROPOGATION");
    Month(3);
    EXPECT_EQ(PlantCount(), 10u);
    // The cheat outlasts the change there and back, since seeds fall again in the established city
    // in month 5.
    Send(Sim::kMsgCityNotEstablished);
    Send(Sim::kMsgCityEstablished);
    // Without terrain no seeds fall, and the month missed is not made up: month 5 adds five, not
    // ten.
    mTerrain.mbInitialized = false;
    Month(4);
    EXPECT_EQ(PlantCount(), 10u);
    mTerrain.mbInitialized = true;
    Month(5);
    EXPECT_EQ(PlantCount(), 15u);
}
} // namespace
