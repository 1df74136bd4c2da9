/*
 * Runs the occupant sounds inside OccupantSoundsWorld and judges them by the events posted to the
 * sound system. A test names sounds in an occupant's properties, sends a message or moves the
 * clock, and compares what Posted returns; that call also empties the log, so the next one sees
 * only newer events. In a start event the first data word is the sound ID and the second the
 * instance, whereas place and stop events carry the instance first.
 */
#include "VQMAudio/tests/Ambience/OccupantSoundsWorld.h"

#include <gtest/gtest.h>

namespace
{
using Sounds = cVQMAudioOccupantSounds;
constexpr uint32 kStart = 0xEA451903;
constexpr uint32 kPlace = 0xCA45190F;
constexpr uint32 kStop = 0x6A451908;
// Found in the third data word of a start whose sound follows the simulation's pause.
constexpr uint32 kPause = 1;
constexpr uint32 kLoop = 0x1000;
constexpr uint32 kOnce = 0x2000;
constexpr uint32 kGood = 0x3000;
constexpr uint32 kDistressed = 0x4000;
constexpr uint32 kPowered = 0x5000;
constexpr uint32 kMsgLotCondition = 0xE99B3D4D;
constexpr uint32 kBuildingInterface = 0x87DDA3A9;
constexpr uint32 kPropInterface = 0xE9793A65;
} // namespace

class OccupantSoundsTest : public OccupantSoundsWorld, public testing::Test
{
protected:
    // The instance the occupant's sound plays as: the one its start named.
    uint32 InstanceOfStart(const std::vector<std::vector<uint32>>& posted, uint32 soundID)
    {
        for (const std::vector<uint32>& event : posted)
            if (event[0] == kStart && event[1] == soundID)
                return event[2];
        // ADD_FAILURE does not end the test, so a value is still returned and the caller's later
        // checks run.
        ADD_FAILURE() << "no start of " << soundID;
        return 0;
    }
};

TEST_F(OccupantSoundsTest, AnOccupantsLoopStartsMovesAndStopsAsOneInstance)
{
    cSoundingOccupant house;
    house.Name(Sounds::kPropertyLoopSound, kLoop);
    house.Name(Sounds::kPropertyInsertSound, kOnce);
    Send(cIVQMOccupant::kMsgInserted, &house);
    std::vector<std::vector<uint32>> posted = Posted();
    ASSERT_EQ(posted.size(), 4u);
    const uint32 loop = InstanceOfStart(posted, kLoop);
    const uint32 once = InstanceOfStart(posted, kOnce);
    // Sound ID plus one identity: the two sounds differ by their IDs alone.
    EXPECT_EQ(loop - kLoop, once - kOnce);
    // The loop is placed right after its start, before the insertion sound has its turn.
    EXPECT_EQ(posted[1], (std::vector<uint32>{kPlace, loop, 0}));
    // Both bounds move to 12.9, so the box is a point on x, and the posted word drops the
    // fraction. Only the loop is placed anew; the insertion sound is not followed after its start,
    // nor is it stopped on removal.
    house.mMin[0] = house.mMax[0] = 12.9f;
    Send(cIVQMOccupant::kMsgMoved, &house);
    EXPECT_EQ(Posted(), (std::vector<std::vector<uint32>>{{kPlace, loop, 12}}));
    Send(cIVQMOccupant::kMsgRemoved, &house);
    EXPECT_EQ(Posted(), (std::vector<std::vector<uint32>>{{kStop, loop, 0}}));

    // The loop follows the simulation's pause; the insertion sound does not.
    mSounds.mPosted.clear();
    Send(cIVQMOccupant::kMsgInserted, &house);
    EXPECT_EQ(mSounds.PostedOf(kStart)[0].data[2], kPause);
    EXPECT_EQ(mSounds.PostedOf(kStart)[1].data[2], 0u);
}

TEST_F(OccupantSoundsTest, AnOccupantNamingTheExclusionTakesNoPartWhateverItsValue)
{
    for (bool value : {false, true})
    {
        cSoundingOccupant house;
        house.Name(Sounds::kPropertyLoopSound, kLoop);
        house.SetFlagProperty(Sounds::kPropertyExcluded, value);
        // The house is listed as industry too, so a population of 0 shows that the exclusion
        // covers the count as well as the sounds.
        mIndustry.mIndustry.insert(&house);
        for (uint32 type :
             {cIVQMOccupant::kMsgInserted, cIVQMOccupant::kMsgMoved, cIVQMOccupant::kMsgRemoved})
            Send(type, &house);
        EXPECT_TRUE(Posted().empty()) << value;
        EXPECT_EQ(mOccupantSounds.GetIndustrialPopulation(), 0u);
    }
}

TEST_F(OccupantSoundsTest, AnOccupantWithoutPropertiesComesAndGoesSilently)
{
    class cBareOccupant : public cSoundingOccupant
    {
        // All three messages have to cope with a null holder, even for an occupant that the
        // industry filter accepts.
        cIKZPropertyHolder* AsPropertyHolder() override { return nullptr; }
    } plain;
    mIndustry.mIndustry.insert(&plain);
    for (uint32 type : {cIVQMOccupant::kMsgInserted, cIVQMOccupant::kMsgMoved, cIVQMOccupant::kMsgRemoved})
        Send(type, &plain);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(OccupantSoundsTest, ALotsConditionSwitchesTheLoopsOfItsBuildingsAndProps)
{
    cSoundingOccupant building, prop, tree;
    // The interface an occupant answers to decides whether it takes part. The tree names the same
    // three sounds but has neither interface, so it must stay silent.
    building.mInterfaces.insert(kBuildingInterface);
    prop.mInterfaces.insert(kPropInterface);
    for (cSoundingOccupant* occupant : {&building, &prop, &tree})
    {
        occupant->Name(Sounds::kPropertyGoodConditionLoop, kGood);
        occupant->Name(Sounds::kPropertyDistressedLoop, kDistressed);
        occupant->Name(Sounds::kPropertyPoweredAgainSound, kPowered);
        mLots.mLot.mOccupants.push_back(occupant);
    }
    const auto starts = [this]
    {
        std::vector<uint32> started;
        for (const std::vector<uint32>& event : Posted())
            if (event[0] == kStart)
                started.push_back(event[1]);
        return started;
    };
    // Power coming back: the powered-again sound and the good loop, on the
    // building and the prop only.
    Send(kMsgLotCondition, static_cast<cIVQMLot*>(&mLots.mLot), 1, 0);
    EXPECT_EQ(starts(), (std::vector<uint32>{kGood, kPowered, kGood, kPowered}));
    Send(kMsgLotCondition, static_cast<cIVQMLot*>(&mLots.mLot), 0, 2);
    // Stops have to be counted before starts() runs, because that goes through Posted and empties
    // the log.
    EXPECT_EQ(mSounds.PostedOf(kStop).size(), 2u);
    EXPECT_EQ(starts(), (std::vector<uint32>{kDistressed, kDistressed}));
    Send(kMsgLotCondition, static_cast<cIVQMLot*>(&mLots.mLot), 2, 4);
    // Four stops for two occupants and nothing started: this change leaves no condition loop
    // running.
    EXPECT_EQ(mSounds.PostedOf(kStop).size(), 4u);
    EXPECT_TRUE(starts().empty());
    // An inserted building takes its lot's present condition.
    mLots.mLot.mCondition = cIVQMLot::kDistressed2;
    Send(cIVQMOccupant::kMsgInserted, &building);
    EXPECT_EQ(starts(), (std::vector<uint32>{kDistressed, kDistressed}));
    // Every occupant the lot listed was given back.
    EXPECT_EQ(building.mRefCount, 1u);
    // The tree is passed over for its sounds, but the reference that came with the list must be
    // released all the same.
    EXPECT_EQ(tree.mRefCount, 1u);
}

TEST_F(OccupantSoundsTest, AnAutomatonsStatesSwitchItsLoop)
{
    cSoundingAutomaton car;
    car.mBody.Name(Sounds::kPropertyLoopSound, kLoop);
    Send(cIVQMOccupant::kMsgInserted, &car.mBody);
    // The message carries only the body; the car is reached by asking the body for its automaton
    // interface, and the callback is then registered there.
    EXPECT_EQ(car.mCallbacks.count(static_cast<cIHBMessageTarget2*>(&mOwner)), 1u);
    const uint32 instance = InstanceOfStart(Posted(), kLoop);
    struct tCase
    {
        uint64 event, argument;
        uint32 state;
        uint32 posted;
    };
    // The columns are the callback's event and argument, the state the car is in, and the first
    // event expected, 0 for none. Event 13 with argument 16 depends on the state: the loop starts
    // while state 16 is absent and stops while it is present. Argument 20 starts the loop under
    // event 13 but does nothing under 7.
    const tCase cases[] = {
        {13, 20, 0, kStart}, {12, 30, 0, kStop}, {13, 16, 0, kStart}, {13, 16, 16, kStop},
        {12, 16, 0, kStop},  {9, 0, 0, kPlace},  {13, 5, 0, 0},       {7, 20, 0, 0},
    };
    for (const tCase& test : cases)
    {
        car.mState = test.state;
        Send(cIVQMAutomaton::kMsgCallback, static_cast<cIVQMAutomaton*>(&car), 0, test.event, test.argument);
        std::vector<std::vector<uint32>> posted = Posted();
        if (test.posted == 0)
        {
            EXPECT_TRUE(posted.empty()) << test.event << " " << test.argument;
            continue;
        }
        ASSERT_FALSE(posted.empty()) << test.event << " " << test.argument;
        EXPECT_EQ(posted[0][0], test.posted) << test.event << " " << test.argument;
        // A start has the instance in its second data word, the others in their first. It must be
        // the one from the insertion, or a later stop would miss the loop.
        EXPECT_EQ(posted[0][test.posted == kStart ? 2 : 1], instance);
    }
    // The automaton keeps telling of its states until it leaves.
    EXPECT_EQ(car.mCallbacks.count(static_cast<cIHBMessageTarget2*>(&mOwner)), 1u);
    Send(cIVQMOccupant::kMsgRemoved, &car.mBody);
    EXPECT_EQ(car.mCallbacks.count(static_cast<cIHBMessageTarget2*>(&mOwner)), 0u);
}

TEST_F(OccupantSoundsTest, ATrainAtACrossingRingsItsBellUnderItsOwnIdentity)
{
    cSoundingAutomaton train;
    // No crossing sound is named yet, so the message passes without a post.
    Send(Sounds::kMsgRailwayCrossing, static_cast<cIVQMAutomaton*>(&train));
    EXPECT_TRUE(Posted().empty());
    train.mBody.Name(Sounds::kPropertyCrossingSound, kOnce);
    train.mBody.Name(Sounds::kPropertyLoopSound, kLoop);
    Send(Sounds::kMsgRailwayCrossing, static_cast<cIVQMAutomaton*>(&train));
    Send(cIVQMOccupant::kMsgInserted, &train.mBody);
    std::vector<std::vector<uint32>> posted = Posted();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0][1], kOnce);
    // The loop's instance is its sound ID plus the identity, but the bell's is the identity alone,
    // so adding kLoop to it gives the loop's. The two can therefore sound side by side as separate
    // instances.
    EXPECT_EQ(posted[0][2] + kLoop, InstanceOfStart(posted, kLoop));
    EXPECT_TRUE(mSounds.PostedOf(kStop).empty());
}

TEST_F(OccupantSoundsTest, AlarmsComeWithOccupantsInsertedOrFoundAtTheCitysStartAndGoWithThem)
{
    cSoundingOccupant bell(0x278128A0);
    // The two times bound the loop, from 18:00 across midnight to 6:00, so 2:00 further down falls
    // inside it.
    bell.Times({18.0f, 6.0f});
    bell.Name(Sounds::kPropertyAlarmLoop, kLoop);
    cSoundingOccupant clock;
    clock.Times({7.5f});
    clock.Name(Sounds::kPropertyAlarmSound, kOnce);
    mClock.At(17, 0);
    Send(cIVQMOccupant::kMsgInserted, &bell);
    Send(cIVQMOccupant::kMsgInserted, &clock);
    EXPECT_EQ(mOccupantSounds.Alarms().Count(), 2u);
    Send(cIVQMOccupant::kMsgRemoved, &bell);
    Send(cIVQMOccupant::kMsgRemoved, &clock);
    EXPECT_EQ(mOccupantSounds.Alarms().Count(), 0u);
    EXPECT_EQ(bell.mRefCount, 1u);

    // A city loaded at 2:00 starts the loop at once; the clock's one-shot,
    // not a building, prop or automaton, is not looked for.
    Posted();
    mClock.At(2, 0);
    mCity.mOccupants = {&bell, &clock};
    mOccupantSounds.TrackCityOccupants();
    EXPECT_EQ(mOccupantSounds.Alarms().Count(), 1u);
    At(2, 0);
    EXPECT_GT(InstanceOfStart(Posted(), kLoop), kLoop);
    // A tracked alarm holds a reference to its occupant, and bell is a local that goes before the
    // fixture does. Closing the city lets go of it in time.
    mOccupantSounds.CityClosed();
}

TEST_F(OccupantSoundsTest, WithoutASoundSystemAlarmsStillMoveOnAndClosingTheCityForgetsThem)
{
    cSoundingOccupant clock, bell, works;
    clock.Times({7.5f});
    clock.Name(Sounds::kPropertyAlarmSound, kOnce);
    bell.Times({7.0f, 9.0f});
    bell.Name(Sounds::kPropertyAlarmLoop, kLoop);
    mIndustry.mIndustry.insert(&works);
    mClock.At(7, 0);
    for (cSoundingOccupant* occupant : {&clock, &bell, &works})
        Send(cIVQMOccupant::kMsgInserted, occupant);
    EXPECT_EQ(mOccupantSounds.GetIndustrialPopulation(), 1u);
    // Attaching again swaps the services but keeps the alarms already tracked.
    Attach(false);
    // 7.5 means 7:30, so this update passes the clock's time, while 7:40 and 8:00 both lie within
    // the bell's 7:00 to 9:00.
    At(7, 40);
    Attach(true);
    At(8, 0);
    // 7:30 passed unheard; the loop starts now that it can.
    EXPECT_TRUE(mSounds.PostedOf(kStart).size() == 1 && mSounds.PostedOf(kStart)[0].data[0] == kLoop);
    // One reference is the occupant's own, the other the alarm's, which is kept after its time has
    // gone by.
    EXPECT_EQ(clock.mRefCount, 2u);

    mSounds.mPosted.clear();
    mOccupantSounds.CityClosed();
    EXPECT_EQ(mSounds.PostedOf(kStop).size(), 1u);
    EXPECT_EQ(mOccupantSounds.Alarms().Count(), 0u);
    EXPECT_EQ(clock.mRefCount, 1u);
    EXPECT_EQ(mOccupantSounds.GetIndustrialPopulation(), 0u);
}
