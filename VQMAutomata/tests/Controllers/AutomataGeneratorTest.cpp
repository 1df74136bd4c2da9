/*
 * Tests how a generator turns passing time into automata. A tick moves its timer on; when an event
 * is due and the calendar, time of day, screen and view level allow it, the event works out an
 * amount, trims it to the limits and asks the automata manager for that many, which the generator
 * then keeps as its controlled automata. Several tests skip the timing by calling TriggerGenerator
 * directly. The template is shared by the generators of a test, so it is adjusted before each one
 * is started. The last tests save a generator and read it back.
 */
#include "VQMAutomata/Controllers/cVQMAutomataGenerator.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Fixtures/ControllerKindsWorld.h"
#include "VQMAutomata/tests/Fixtures/SavedControllerKinds.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace
{
constexpr uint32 kOtherPedestrianGroup = 0x7E570002;

// Makes pedestrians of the world's group one at a time, between 10 and
// 30 m from a point in the middle of the city, every hour, all day.
class AutomataGenerator : public ControllerKindsTest
{
protected:
    void SetUp() override
    {
        ControllerKindsTest::SetUp();
        mTemplate.controllerType = mTemplate.classID = cVQMAutomataGenerator::kCLSID;
        mTemplate.radius = 10.0f;
        mTemplate.maxRadius = 30.0f;
        // A flat curve of 1 over the 24 hours keeps the time of day from holding back or reducing
        // an event.
        mTemplate.timeOfDay.SetResponseCurveData({{0.0f, 1.0f}, {24.0f, 1.0f}});
        mTemplate.automataGroups = {cTestAutomataManager::kGroup};
        mTemplate.amountValue = 1.0f;
        mTemplate.rate = 1.0f;
        mTemplate.rateScale = 1;
    }

    cJXAutoRefCount<cVQMAutomataGenerator> StartGenerator()
    {
        auto generator = Start<cVQMAutomataGenerator>(mTemplate);
        const float at[3] = {2000.0f, 0.0f, 2000.0f};
        generator->SetPosition(at);
        // A fixed seed makes the random places and group choices the same on each run of the
        // tests.
        generator->SeedRandom(0x6E7E);
        return generator;
    }

    // Removes every automaton the generator made, as the city does when
    // they leave.
    static void LetGoOfAll(cVQMAutomataGenerator& generator)
    {
        // The list is copied, because removing an automaton takes it out of the generator's own
        // list, which would upset a loop running over that list.
        const auto automata = generator.GetControlledAutomata();
        for (const auto& automaton : automata)
            generator.HandleRemoveAutomaton(automaton);
    }

    tGeneratorTemplate mTemplate;
};

TEST_F(AutomataGenerator, AnEventMakesTheAmountAskedRoundedAtLeastOneAndAtMost25)
{
    struct Case
    {
        float value;
        float factor;
        uint32 made;
    };
    // Value times factor is rounded and then held between 1 and 25: 0.3 would round to 0 and
    // becomes 1, and 3.0 x 0.5 = 1.5 goes up to 2. 1e30 is too large for an integer and NaN has no
    // integer value, so the bounds must be applied before any conversion.
    const Case cases[] = {
        {0.3f, 1.0f, 1},   {2.4f, 1.0f, 2},   {3.0f, 0.5f, 2},
        {40.0f, 1.0f, 25}, {1e30f, 1.0f, 25}, {NAN, 1.0f, 1},
    };
    for (const Case& c : cases)
    {
        mTemplate.amountValue = c.value;
        const auto generator = StartGenerator();
        generator->TriggerGenerator({12.0f, 0}, c.factor);
        EXPECT_EQ(generator->GetControlledCount(), c.made) << c.value << " x " << c.factor;
        LetGoOfAll(*generator);
    }
}

// A city of 1000 residents whose one school serves 70 and one hospital 20.
class cServingResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    uint32 GetPopulation() override { return 1000; }
    bool GetSchoolQueryData(cIVQMOccupant*, tQueryData& data) override
    {
        data.served = 70;
        return true;
    }
    bool GetHospitalQueryData(cIVQMOccupant*, tQueryData& data) override
    {
        data.served = 20;
        return true;
    }
};

// Every occupant's lot is half occupied.
class cHalfOccupiedLots : public cUncounted<cNullVQMLotManager>
{
public:
    class cHalfOccupiedLot : public cUncounted<cNullVQMLot>
    {
    public:
        VQMPercentage GetOccupancy() override { return VQMPercentage(0.5f); }
    };
    cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return &mLot; }

    cHalfOccupiedLot mLot;
};

// An occupant of the type in the group, or in none for group 0.
class cTypedOccupant : public cBoxOccupant
{
public:
    cTypedOccupant(uint32 type, uint32 group) : mOccupantType(type)
    {
        if (group != 0)
            AddOccupantGroup(group);
    }
    uint32 GetType() const override { return mOccupantType; }

private:
    uint32 mOccupantType;
};

TEST_F(AutomataGenerator, ShareModesTakeThePopulationTheLotsOccupancyOrTheResidentsServed)
{
    cServingResidents residents;
    cHalfOccupiedLots lots;
    // Puts the shared pointers back on every way out, including a failed assertion. It is declared
    // after the two local objects and so destroyed before them, which means the pointers do not
    // outlast what they point to. The old lot manager is noted here, before the lines below
    // replace it.
    struct Restore
    {
        ~Restore()
        {
            WL::spResidentialSim = nullptr;
            WL::spLotManager = lotManager;
        }
        cIVQMLotManager* lotManager = WL::spLotManager;
    } restore;
    WL::spResidentialSim = &residents;
    WL::spLotManager = &lots;
    struct Case
    {
        int32 mode;
        float value;
        uint32 group;
        bool building;
        uint32 made;
    };
    // With 1000 residents, 0.004 gives 4, 1.0 is held to 25, and 0.0001 gives 0.1, which rounds to
    // 0 with no minimum of one in these modes. Half occupancy makes 6 into 3. For the first two
    // groups the share is of the 70 served by the school, 0.1 x 70 = 7, and for 0x1507 of the
    // hospital's 20, 0.25 x 20 = 5. An occupant that is no building, or an unknown mode, yields
    // nothing.
    const Case cases[] = {
        {tGeneratorTemplate::kAmountPopulation, 0.004f, 0, true, 4},
        {tGeneratorTemplate::kAmountPopulation, 1.0f, 0, true, 25},
        {tGeneratorTemplate::kAmountPopulation, 0.0001f, 0, true, 0},
        {tGeneratorTemplate::kAmountOccupancy, 6.0f, 0, true, 3},
        {tGeneratorTemplate::kAmountOccupancy, 0.1f, 0x1503, true, 7},
        {tGeneratorTemplate::kAmountOccupancy, 0.1f, 0x1504, true, 7},
        {tGeneratorTemplate::kAmountOccupancy, 0.25f, 0x1507, true, 5},
        {tGeneratorTemplate::kAmountOccupancy, 6.0f, 0, false, 0},
        {3, 6.0f, 0, true, 0},
    };
    for (const Case& c : cases)
    {
        mTemplate.amountMode = c.mode;
        mTemplate.amountValue = c.value;
        cJXAutoRefCount<cTypedOccupant> occupant(new cTypedOccupant(
            c.building ? cIVQMOccupant::kTypeBuilding : cIVQMOccupant::kTypeOccupant, c.group));
        const auto generator = StartGenerator();
        // The occupant is given after the start, so the amount has to be worked out when the event
        // comes and not when the generator is initialised.
        generator->SetOccupant(occupant);
        generator->TriggerGenerator({12.0f, 0}, 1.0f);
        EXPECT_EQ(generator->GetControlledCount(), c.made)
            << "mode " << c.mode << ", " << c.value << ", group " << std::hex << c.group;
        LetGoOfAll(*generator);
    }
}

TEST_F(AutomataGenerator, MadeAutomataAreMarkedAndPlacedBetweenTheTwoRadii)
{
    mTemplate.amountValue = 5.0f;
    const auto generator = StartGenerator();
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    ASSERT_EQ(generator->GetControlledCount(), 5u);
    for (const auto& automaton : generator->GetControlledAutomata())
    {
        EXPECT_TRUE(automaton->CheckAutomataFlag(0x2));
        EXPECT_TRUE(automaton->CheckAutomataFlag(0x2000000));
        float at[3];
        automaton->GetPosition(at);
        // The distance is measured on the ground plane; the height is left out.
        const float distance = std::hypot(at[0] - 2000.0f, at[2] - 2000.0f);
        EXPECT_GE(distance, 10.0f);
        EXPECT_LE(distance, 30.0f);
    }
}

TEST_F(AutomataGenerator, AMaximumCountLimitsTheAutomataAliveAtOnce)
{
    mTemplate.maxCount = 5;
    mTemplate.amountValue = 4.0f;
    const auto generator = StartGenerator();
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    ASSERT_EQ(generator->GetControlledCount(), 4u);
    // The second event asks for 4 more but has room for 1, and the third has no room at all.
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    EXPECT_EQ(generator->GetControlledCount(), 5u);
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    EXPECT_EQ(generator->GetControlledCount(), 5u);
    // The manager was asked for five automata in all, so none was made beyond the limit and then
    // thrown away.
    EXPECT_EQ(mPedestrians->mGroups.size(), 5u);
}

TEST_F(AutomataGenerator, GroupsComeInRunsOfTheGroupSizeWhichAlsoLimitsTheAutomataAlive)
{
    mPedestrians->AllowGroup(kOtherPedestrianGroup);
    mTemplate.automataGroups = {cTestAutomataManager::kGroup, kOtherPedestrianGroup};
    // Amount and maximum are both 10, yet an event makes 3, because the group size is the tighter
    // limit.
    mTemplate.groupSizeMin = mTemplate.groupSizeMax = 3;
    mTemplate.maxCount = 10;
    mTemplate.amountValue = 10.0f;
    const auto generator = StartGenerator();
    std::set<uint32> groupsSeen;
    // A single run can show just one group, so the choice is repeated often enough for both to
    // turn up.
    for (int run = 0; run < 12; ++run)
    {
        mPedestrians->mGroups.clear();
        generator->TriggerGenerator({12.0f, 0}, 1.0f);
        // This has to be an assertion that stops the test, since front() below must not be called
        // on an empty list.
        ASSERT_EQ(mPedestrians->mGroups.size(), 3u) << "run " << run;
        EXPECT_EQ(std::set<uint32>(mPedestrians->mGroups.begin(), mPedestrians->mGroups.end()).size(), 1u);
        groupsSeen.insert(mPedestrians->mGroups.front());
        // Without this the three automata would still fill the limit and the next run would make
        // none.
        LetGoOfAll(*generator);
    }
    EXPECT_EQ(groupsSeen.size(), 2u) << "the group is chosen anew for each run";
}

TEST_F(AutomataGenerator, ALifetimeCountEndsTheGeneratorOnceReached)
{
    // The event asks for 5, but the lifetime count stops it at the third, and the generator
    // expires at once without waiting for another tick.
    mTemplate.lifetimeCount = 3;
    mTemplate.amountValue = 5.0f;
    const auto generator = StartGenerator();
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    EXPECT_EQ(generator->GetControlledCount(), 3u);
    EXPECT_TRUE(generator->IsExpired());
}

TEST_F(AutomataGenerator, AGroupWithoutManagerEndsTheEvent)
{
    mTemplate.automataGroups = {0x7E57DEAD};
    mTemplate.amountValue = 3.0f;
    const auto generator = StartGenerator();
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    EXPECT_EQ(generator->GetControlledCount(), 0u);
}

TEST_F(AutomataGenerator, SwitchedOffItRemovesItsAutomataOnlyWhenItsTemplateSaysSo)
{
    mTemplate.amountValue = 2.0f;
    for (const bool destroy : {false, true})
    {
        // The flags are built anew in each round, so that the second round's setting starts from
        // the defaults.
        mTemplate.flags = tControllerTemplate::kDefaultFlags |
                          (destroy ? uint32(cIVQMAutomataController::kControllerDestroyAutomata) : 0);
        const auto generator = StartGenerator();
        generator->TriggerGenerator({12.0f, 0}, 1.0f);
        // A copy of the list holds references of its own, so the automata can still be examined
        // after the generator has let go of them.
        const std::list<cJXAutoRefCount<cIVQMAutomaton>> made = generator->GetControlledAutomata();
        ASSERT_EQ(made.size(), 2u);
        generator->Activate(false);
        EXPECT_EQ(generator->GetControlledCount(), destroy ? 0u : 2u) << destroy;
        for (const auto& automaton : made)
            EXPECT_EQ(automaton->CheckAutomataFlag(cVQMAutomaton::kFlagRemoveCalled), destroy) << destroy;
        LetGoOfAll(*generator);
    }
}

// The ticks, of a run of ticks each advancing the controller time by the
// same step, on which an event made an automaton.
std::string FiringTicks(cVQMAutomataGenerator& generator, tControllerTime step, int ticks)
{
    std::string fired;
    for (int tick = 1; tick <= ticks; ++tick)
    {
        // A tick counts as firing when the number of automata changes, so nothing may be removed
        // during the run and the template must leave room for more.
        const uint32 before = generator.GetControlledCount();
        generator.DoAnimationTick(100.0f, tick, step);
        if (generator.GetControlledCount() != before)
            fired += std::to_string(tick) + " ";
    }
    return fired;
}

TEST_F(AutomataGenerator, EventsComeAtTheRateOfTheRateScale)
{
    struct Case
    {
        float rate;
        uint32 rateScale;
        tControllerTime step;
        std::string fired;
    };
    // The first tick always fires, and later ones follow once the interval has passed. Twice an
    // hour is 0.5 h, two steps of 0.25. At scale 0, a fifteenth per minute is one in 15 minutes or
    // 0.25 h, passed by two steps of 0.13. Once a day takes four steps of 6 h, and once a week
    // seven steps of a day. Scale 4 fires on each tick whatever the step.
    const Case cases[] = {
        {2.0f, 1, {0.25f, 0}, "1 3 5 7 "},
        {1.0f / 15.0f, 0, {0.13f, 0}, "1 3 5 7 "},
        {1.0f, 2, {6.0f, 0}, "1 5 "},
        // A weekly interval counts its days past the end of the week.
        {1.0f, 3, {0.0f, 1}, "1 8 "},
        {1.0f, 4, {0.1f, 0}, "1 2 3 4 5 6 7 8 "},
        // With no rate there is no next event.
        {0.0f, 1, {12.0f, 3}, "1 "},
        {-1.0f, 1, {12.0f, 3}, "1 "},
    };
    for (const Case& c : cases)
    {
        mTemplate.rate = c.rate;
        mTemplate.rateScale = c.rateScale;
        // Each case needs a new generator, since the timer carries on from tick to tick.
        const auto generator = StartGenerator();
        EXPECT_EQ(FiringTicks(*generator, c.step, 8), c.fired) << c.rate << " per scale " << c.rateScale;
        LetGoOfAll(*generator);
    }
}

TEST_F(AutomataGenerator, EventsWaitForTheCalendarTheTimeOfDayTheScreenAndTheSurfaceView)
{
    // This scale would fire on every tick, so a silent run below must be due to the one condition
    // that is not met.
    mTemplate.rateScale = 4;
    mTemplate.calendar = 0x1;
    mTemplate.timeOfDay.SetResponseCurveData({{0.0f, 0.0f}, {6.0f, 0.0f}, {6.5f, 1.0f}, {24.0f, 1.0f}});
    const auto generator = StartGenerator();
    // Noon on day 1: the time of day would allow an event, but the calendar has just the bit of
    // day 0.
    mControllers.mNow = {12.0f, 1};
    EXPECT_EQ(FiringTicks(*generator, {0.1f, 0}, 2), "");
    // The day is right this time, but at 3 o'clock the curve is still 0; it begins to rise at 6.
    mControllers.mNow = {3.0f, 0};
    EXPECT_EQ(FiringTicks(*generator, {0.1f, 0}, 2), "");
    mControllers.mNow = {12.0f, 0};
    generator->SetFlag(cIVQMAutomataController::kControllerOnScreen, false);
    EXPECT_EQ(FiringTicks(*generator, {0.1f, 0}, 2), "");
    generator->SetFlag(cIVQMAutomataController::kControllerOnScreen, true);
    // Underground the pedestrians' layer is hidden.
    mWorld.mView3D.mLevel = cVQMViewLevelInformation::kNormalViewLevel + 1;
    EXPECT_EQ(FiringTicks(*generator, {0.1f, 0}, 2), "");
    mWorld.mView3D.mLevel = cVQMViewLevelInformation::kNormalViewLevel;
    // With all four conditions met, the same generator fires on both ticks, so the earlier silence
    // did not switch it off.
    EXPECT_EQ(FiringTicks(*generator, {0.1f, 0}, 2), "1 2 ");
}

// A map with a road on every cell, noting the cells and masks it is asked
// about.
class cRoadEverywhereMap : public cTiledNetworkMap
{
public:
    cIVQMNetworkOccupant* FindNetworkOccupant(int x, int z, uint32 mask, bool) override
    {
        mAsked.push_back({x, z});
        mMasks.insert(mask);
        return StandIn<cIVQMNetworkOccupant>(0);
    }

    std::vector<cVQMAutomataGenerator::tCell> mAsked;
    // A set keeps each mask once, so a single entry means that all lookups used the same one.
    std::set<uint32> mMasks;
};

TEST_F(AutomataGenerator, RoadGeneratorsSpawnNothingWithoutTheNetworkMap)
{
    // A generator that follows roads needs the map to find a place. Without it, it makes nothing
    // instead of falling back on a random point between the radii.
    mTemplate.flags |= cIVQMAutomataController::kControllerFollowRoads;
    const auto generator = StartGenerator();
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    EXPECT_EQ(generator->GetControlledCount(), 0u);
    std::vector<cVQMAutomataGenerator::tCell> cells;
    generator->GetNetworksInRadius(cells, cVQMAutomataGenerator::kRoadNetworkMask);
    EXPECT_TRUE(cells.empty());
}

TEST_F(AutomataGenerator, ARoadGeneratorFacingTheLeastZLooksOnlyAtThatSideOutsideItsInnerRadius)
{
    cRoadEverywhereMap map;
    WL::spTrafficNetworkMap = &map;
    // Cells are 16 m wide and the last one is included, so 10 to 11 covers metres 160 to 192 on
    // both axes.
    mWorld.mLots.mLot.mCells = {10, 10, 11, 11};
    mWorld.mLots.mLot.mFacing = 0;
    mTemplate.flags |=
        cIVQMAutomataController::kControllerFollowRoads | cIVQMAutomataController::kControllerUseLotFacing;
    mTemplate.radius = 16.0f;
    mTemplate.maxRadius = 48.0f;
    mTemplate.amountValue = 4.0f;
    const auto generator = StartGenerator();
    // The lot manager and the generator get the same occupant, so the lot found for the generator
    // is the one laid out above.
    mWorld.mLots.mpOccupant = Make(50);
    generator->SetOccupant(mWorld.mLots.mpOccupant);

    std::vector<cVQMAutomataGenerator::tCell> cells;
    generator->GetNetworksInRadius(cells, cVQMAutomataGenerator::kRoadNetworkMask);
    // The lot spans metres 160 to 192: grown by 48 m the cells run from 7 to
    // 15, grown by 16 m from 9 to 13; the front side keeps rows 7 to 9.
    ASSERT_EQ(cells.size(), 3u * 9u);
    // The first and last cells pin down the corners of the area: columns 7 to 15 and rows 7 to 9.
    EXPECT_EQ(cells.front(), (cVQMAutomataGenerator::tCell{7, 7}));
    EXPECT_EQ(cells.back(), (cVQMAutomataGenerator::tCell{15, 9}));
    for (const auto& cell : cells)
        EXPECT_LE(cell.z, 9) << cell.x << ", " << cell.z;

    // The lookups made by the direct call are dropped, so the check on rows below covers those of
    // the event alone. The masks are kept, so the check on them covers both.
    map.mAsked.clear();
    generator->TriggerGenerator({12.0f, 0}, 1.0f);
    EXPECT_EQ(generator->GetControlledCount(), 4u);
    for (const auto& cell : map.mAsked)
        EXPECT_LE(cell.z, 9);
    EXPECT_EQ(map.mMasks, std::set<uint32>{0xC49});
    LetGoOfAll(*generator);
}

// Generators saved into a package and read back.
class GeneratorRecord : public AutomatonRecordTest
{
protected:
    void SetUp() override
    {
        AutomatonRecordTest::SetUp();
        mTemplate.controllerType = mTemplate.classID = cVQMAutomataGenerator::kCLSID;
        mTemplate.name = "fair";
        mTemplate.automataGroups = {0x7E57C0DE};
        mTemplate.groupSizeMin = mTemplate.groupSizeMax = 2;
        mTemplate.rate = 4.0f;
        mTemplate.rateScale = 1;
    }

    cControllerWorld mWorld;
    tGeneratorTemplate mTemplate;
};

TEST_F(GeneratorRecord, Version4KeepsTheScheduleAndTheRunAndOtherVersionsAreRefused)
{
    const auto saved = MakeSavedGenerator(mTemplate);
    // Four events an hour make an interval of a quarter of an hour, with no whole days.
    ASSERT_EQ(saved->GetInterval(), (tControllerTime{0.25f, 0}));
    bool written = false;
    const std::string bytes = Write(*saved, written);
    ASSERT_TRUE(written);
    ASSERT_EQ(bytes.substr(0, 2), std::string("\x04\x00", 2));

    cJXAutoRefCount<cVQMAutomataGenerator> read(new cVQMAutomataGenerator);
    ASSERT_TRUE(Read(bytes, *read));
    EXPECT_EQ(read->GetTimer(), (tControllerTime{0.1f, 0}));
    EXPECT_EQ(read->GetInterval(), saved->GetInterval());
    EXPECT_EQ(read->GetCurrentGroup(), 0x7E57C0DEu);
    // Without its template the copy saves no template name; its own fields
    // after the base record are the same.
    constexpr size_t kOwnFields = 4 + 2 + 4 + 2 + 4 + 4;
    bool rewritten = false;
    // Just the last 20 bytes are compared. The saved generator wrote the name \"fair\" and the
    // copy an empty one, so the parts before them differ in length.
    const std::string again = Write(*read, rewritten);
    EXPECT_EQ(again.substr(again.size() - kOwnFields), bytes.substr(bytes.size() - kOwnFields));

    // Both neighbours of version 4 are refused, the older one too, unlike the base controller's
    // record, which accepts an older version.
    for (const char version : {3, 5})
    {
        std::string other = bytes;
        other[0] = version;
        cJXAutoRefCount<cVQMAutomataGenerator> refused(new cVQMAutomataGenerator);
        EXPECT_FALSE(Read(other, *refused)) << int(version);
    }
    // One missing byte at the very end spoils the record. The group must still be 0 afterwards, so
    // fields already read may not be stored before the whole record has been accepted.
    cJXAutoRefCount<cVQMAutomataGenerator> truncated(new cVQMAutomataGenerator);
    EXPECT_FALSE(Read(bytes.substr(0, bytes.size() - 1), *truncated));
    EXPECT_EQ(truncated->GetCurrentGroup(), 0u) << "a refused record leaves the generator's own fields";
}
} // namespace
