/*
 * Checks how fires start, grow, spread, are put out and end, by driving a fire instance inside a
 * small fake city. In the usual case Add files a burnable object, Ignite lights it through the
 * instance, and the world's FireUpdate moves the clock one second and updates; then the fire's
 * counter, the city's files or the notes of the fake disaster layer are read. A test that calls
 * Update alone leaves the clock standing. The last two tests need no fixture: one reads tuning
 * lists, the other drives a manager with an instance of its own.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMDisasters/tests/FireDisasterWorld.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace
{
constexpr uint32 kMaxStageProperty = 0x49BEDA31;
constexpr uint32 kHistoryFireDisasters = 0x49D15B74;

// A simulator whose two kinds of pause a test can switch. An emergency pause answers true to
// IsPaused as well, so code that asks IsPaused alone can't tell the two apart.
class cSwitchedSimulator : public cPausingSimulator
{
public:
    bool IsPaused() override { return mbPaused || mbEmergency; }
    bool IsEmergencyPaused() override { return mbEmergency; }
    bool mbPaused = false;
    bool mbEmergency = false;
};

// Members go in reverse order of declaration: the world shuts its fires down first, then the
// objects under them go, and the simulator last. Keep them in this order.
class FireDisasterTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so this simulator is the one in place once the
    // world's constructor is done.
    FireDisasterTest() { WL::spSimulator = &mSimulator; }
    // Filed in the city; they outlive the world, whose fires hold them.
    cBurnable& Add(uint32 type = cIVQMOccupant::kTypeBuilding, int x = 2, int z = 2,
                   uint32 flammability = 100)
    {
        // A deque leaves its elements where they are when one is added at the end, so the
        // references handed out and the pointers filed stay good; a vector could move them.
        cBurnable& added = mObjects.emplace_back(type, x, z, flammability);
        mWorld.mFiled.Place(&added);
        return added;
    }

    cVQMDisasterInstanceFire& Fire() { return *mWorld.mInstance; }
    bool Ignite(cBurnable& target, bool force = false) { return Fire().Ignite(&target, force, 0, true); }
    bool IsFiled(cIVQMOccupant* occupant)
    {
        const auto& filed = mWorld.mFiled.mFiled;
        return std::find(filed.begin(), filed.end(), occupant) != filed.end();
    }
    // Fire updates until the fire on the target is gone; how many it took.
    int UpdatesUntilOut(cBurnable& target, int most)
    {
        // Gives 1 if the first update already ends the fire and -1 if it still burns after the
        // last one allowed. A target that never burned gives 1 too, so light it first.
        for (int update = 1; update <= most; ++update)
        {
            mWorld.FireUpdate();
            if (!mWorld.FireOf(&target))
                return update;
        }
        return -1;
    }

    cSwitchedSimulator mSimulator;
    std::deque<cBurnable> mObjects;
    cFireDisasterWorld mWorld;
};
} // namespace

// Force gets past the player's pause and full protection, but not past a missing flammability. An
// emergency pause doesn't stop ignition, although IsPaused is true then too.
TEST_F(FireDisasterTest, IgnitionFollowsPauseProtectionFlammabilityAndForce)
{
    enum ePause
    {
        kRunning,
        kPlayerPause,
        kEmergencyPause
    };
    struct tCase
    {
        const char* name;
        uint32 flammability;
        ePause pause;
        bool protectedCell;
        bool force;
        bool ignites;
    } const cases[] = {
        {"flammable", 100, kRunning, false, false, true},
        {"flammability 0", 0, kRunning, false, false, false},
        {"flammability 0, forced", 0, kRunning, false, true, false},
        {"player's pause", 100, kPlayerPause, false, false, false},
        {"player's pause, forced", 100, kPlayerPause, false, true, true},
        {"emergency pause", 100, kEmergencyPause, false, false, true},
        {"protected", 100, kRunning, true, false, false},
        {"protected, forced", 100, kRunning, true, true, true},
    };
    for (const tCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        cBurnable house(cIVQMOccupant::kTypeBuilding, 2, 2, c.flammability);
        cFireDisasterWorld world;
        WL::spSimulator = &mSimulator;
        mSimulator.mbPaused = c.pause == kPlayerPause;
        mSimulator.mbEmergency = c.pause == kEmergencyPause;
        world.mProtection.mValue = c.protectedCell ? 200 : 0;
        // A protection of 200 sits at the top of this curve and gives 1, while 0 gives 0, so no
        // case depends on a value in between.
        world.mInstance->Tuning().mProtectionCurve.SetResponseCurveData({{0.0f, 0.0f}, {200.0f, 1.0f}});
        world.mFiled.Place(&house);
        EXPECT_EQ(world.mInstance->Ignite(&house, c.force, 0, true), c.ignites);
        EXPECT_EQ(world.mInstance->GetFireCount(), c.ignites ? 1u : 0u);
        EXPECT_EQ(house.IsBurning(), c.ignites);
    }
}

TEST_F(FireDisasterTest, OnlyBuildingsPropsAndFloraBurn)
{
    const struct
    {
        uint32 type;
        bool burns;
    } cases[] = {{cIVQMOccupant::kTypeBuilding, true},
                 {cIVQMOccupant::kTypeProp, true},
                 {cIVQMOccupant::kTypeFlora, true},
                 {cIVQMOccupant::kTypeNetwork, false},
                 {cIVQMOccupant::kTypeVehicle, false}};
    for (const auto& c : cases)
    {
        cBurnable& thing = Add(c.type);
        EXPECT_EQ(Ignite(thing), c.burns) << std::hex << c.type;
    }
}

TEST_F(FireDisasterTest, ABurningObjectIsFannedOnlyByForce)
{
    cBurnable& house = Add();
    ASSERT_TRUE(Ignite(house));
    cVQMFireOccupant* fire = mWorld.FireOf(&house);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetCounter(), 0u);

    EXPECT_FALSE(Ignite(house));
    EXPECT_EQ(fire->GetCounter(), 0u);
    EXPECT_TRUE(Ignite(house, true));
    EXPECT_EQ(fire->GetCounter(), 1u);
    EXPECT_EQ(Fire().GetFireCount(), 1u) << "no second fire on one object";
}

// The default widths put the first threshold at 10, where the house's fire starts. The shed's top
// stage of 1 halves that to 5.
TEST_F(FireDisasterTest, AForcedFireStartsAtTheFirstThresholdOrHalfOfItForASmallTopStage)
{
    cBurnable& house = Add(cIVQMOccupant::kTypeBuilding, 2, 2);
    cBurnable& shed = Add(cIVQMOccupant::kTypeBuilding, 4, 4);
    cKZPropertyHelp::SetPropertyValue(&shed.mProperties, kMaxStageProperty, uint32(1));
    ASSERT_TRUE(Ignite(house, true));
    ASSERT_TRUE(Ignite(shed, true));
    EXPECT_EQ(mWorld.FireOf(&house)->GetCounter(), 10u);
    EXPECT_EQ(mWorld.FireOf(&shed)->GetCounter(), 5u);
}

// An unforced fire starts at 0, so after n updates its counter is n. At 19 it has passed the
// threshold 10 but not 20, hence stage 1; the 20th update takes the house out of the city.
TEST_F(FireDisasterTest, AnUnfoughtFireGainsOneAnUpdateAndBurnsDownAtTwenty)
{
    cBurnable& house = Add();
    ASSERT_TRUE(Ignite(house));
    cVQMFireOccupant* fire = mWorld.FireOf(&house);
    for (uint32 update = 1; update <= 19; ++update)
    {
        mWorld.FireUpdate();
        ASSERT_EQ(fire->GetCounter(), update);
    }
    EXPECT_EQ(fire->GetStage(), 1u);
    EXPECT_TRUE(IsFiled(&house)) << "still standing at 19";

    // This update ends the fire, so the pointer taken above must not be read from here on.
    mWorld.FireUpdate();
    EXPECT_EQ(Fire().GetFireCount(), 0u);
    EXPECT_FALSE(IsFiled(&house)) << "burned down at 20";
    EXPECT_EQ(Fire().GetDamagedOccupantsCount(), 1u);
    EXPECT_FALSE(house.IsBurning());
}

TEST_F(FireDisasterTest, UpdatesComeOnceASecondHoweverOftenTheInstanceIsAsked)
{
    cBurnable& house = Add();
    ASSERT_TRUE(Ignite(house));
    cVQMFireOccupant* fire = mWorld.FireOf(&house);
    const uint32 before = fire->GetCounter();
    // No time goes by between these two calls, so at most one of them finds an update due,
    // depending on where the timer stood.
    Fire().Update();
    Fire().Update();
    const uint32 once = fire->GetCounter();
    EXPECT_LE(once - before, 1u);
    // Five seconds leave several updates overdue. Each call makes up one of them, so two calls add
    // 2: the backlog is neither dropped after the first call nor worked off in one go.
    cDisasterWorld::Wait(5);
    Fire().Update();
    Fire().Update();
    EXPECT_EQ(fire->GetCounter(), once + 2) << "one update a call, however late";
}

TEST_F(FireDisasterTest, TwoHosesTakeUpToEightAnUpdate)
{
    cBurnable& house = Add();
    ASSERT_TRUE(Ignite(house, true));
    cVQMFireOccupant* fire = mWorld.FireOf(&house);
    fire->SetHosed(2);
    std::set<int64> drops;
    for (int update = 0; update < 200; ++update)
    {
        // Back to 15 each time, so that the drops compare and the fire can't run down: the biggest
        // drop leaves 15 - 8 = 7.
        fire->SetCounter(15);
        mWorld.FireUpdate();
        drops.insert(15 - int64(fire->GetCounter()));
    }
    // The set is sorted, so its ends are the smallest and the largest drop. Nine different whole
    // numbers from 0 to 8 mean that each came up, and the world's fixed seed makes that
    // repeatable.
    EXPECT_EQ(*drops.begin(), 0);
    EXPECT_EQ(*drops.rbegin(), 8);
    EXPECT_EQ(drops.size(), 9u);
}

TEST_F(FireDisasterTest, ATutorialCityNeverBurnsDown)
{
    mWorld.mTutorial.mbTutorial = true;
    cBurnable& house = Add();
    ASSERT_TRUE(Ignite(house));
    // An ordinary house is gone after 20 updates, so 60 show that the fire is held and not merely
    // slow.
    EXPECT_EQ(UpdatesUntilOut(house, 60), -1);
    EXPECT_TRUE(IsFiled(&house));
    EXPECT_EQ(mWorld.FireOf(&house)->GetStage(), 1u) << "held at its top stage";
}

TEST_F(FireDisasterTest, ABuildingsLotShowsScorchingAsItsFireGrows)
{
    mWorld.mLots.mbHasLot = true;
    cBurnable& house = Add();
    ASSERT_TRUE(Ignite(house));
    mWorld.FireUpdate();
    EXPECT_EQ(mWorld.mLots.mLot.mCondition, cIVQMLot::kScorched1);
    // Stage 1 comes at counter 10 and the house would burn down at 20, so FireOf still finds the
    // fire whenever this loop asks.
    while (mWorld.FireOf(&house)->GetStage() != 1)
        mWorld.FireUpdate();
    EXPECT_EQ(mWorld.mLots.mLot.mCondition, cIVQMLot::kScorched2);
}

TEST_F(FireDisasterTest, PutOutFiresGoWithinFourSeconds)
{
    cBurnable& house = Add();
    ASSERT_TRUE(Ignite(house, true));
    // The forced fire stands at 10 and 50 is taken off, so the counter has to stop at 0 and not
    // wrap round.
    EXPECT_TRUE(Fire().ExtinguishCell(2, 2, 50));
    cVQMFireOccupant* fire = mWorld.FireOf(&house);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetCounter(), 0u);
    EXPECT_GE(fire->GetExtinguishDeadline(), uint32(cDisasterWorld::sNow));
    EXPECT_LT(fire->GetExtinguishDeadline(), uint32(cDisasterWorld::sNow) + 4000);
    EXPECT_FALSE(house.CanRemove(cIVQMOccupant::kRemovalLock2)) << "locked while it burns";

    // The deadline lies less than four seconds ahead, so six updates of a second each are enough.
    // Asking for at least 1 rules out the -1 of a fire that stayed.
    EXPECT_GE(UpdatesUntilOut(house, 6), 1);
    EXPECT_TRUE(IsFiled(&house)) << "put out, not burned down";
    EXPECT_FALSE(house.IsBurning());
    EXPECT_TRUE(house.CanRemove(cIVQMOccupant::kRemovalLock2));
}

TEST_F(FireDisasterTest, AFireSpreadsOnlyWhenItsOddsAllow)
{
    for (const uint32 odds : {0u, 1u})
    {
        SCOPED_TRACE(odds);
        cBurnable house(cIVQMOccupant::kTypeBuilding, 5, 5);
        std::vector<std::unique_ptr<cBurnable>> around;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz)
                if (dx != 0 || dz != 0)
                    around.push_back(
                        std::make_unique<cBurnable>(cIVQMOccupant::kTypeBuilding, 5 + dx, 5 + dz));
        cFireDisasterWorld world;
        WL::spSimulator = &mSimulator;
        cVQMFireTuning& tuning = world.mInstance->Tuning();
        cKZPropertyHolder widths;
        widths.AddRef();
        cKZPropertyHelp::SetPropertyValue(&widths, cVQMFireTuning::kPropSpreadOdds,
                                          std::vector<uint32>(5, odds));
        // Boxes stand 2 metres inside their cells: the house ends at 94 and the next one along
        // starts at 98. That gap of 4 is well within the 16 set here for the five stages.
        cKZPropertyHelp::SetPropertyValue(&widths, cVQMFireTuning::kPropSpreadDistances,
                                          std::vector<uint32>(5, 16));
        tuning.Read(&widths);
        tuning.mIgnitionCurve.SetResponseCurveData({{0.0f, 100.0f}, {255.0f, 100.0f}});
        world.mFiled.Place(&house);
        for (auto& neighbour : around)
            world.mFiled.Place(neighbour.get());
        ASSERT_TRUE(world.mInstance->Ignite(&house, false, 0, true));
        const uint32 family = world.FireOf(&house)->GetFamily();
        // Ten updates bring the first fire to 10, short of the 20 at which the house burns down,
        // so a count of 1 still means the house's own fire.
        for (int update = 0; update < 10; ++update)
            world.FireUpdate();
        if (odds == 0)
            EXPECT_EQ(world.mInstance->GetFireCount(), 1u);
        else
            EXPECT_GT(world.mInstance->GetFireCount(), 1u);
        for (const auto& fire : world.mInstance->GetFires())
            EXPECT_EQ(fire->GetFamily(), family) << "spread fires join the family";
        EXPECT_EQ(world.mLayer.mPlaces.size(), 1u) << "one place a family";
    }
}

TEST_F(FireDisasterTest, SetCauseKeepsTheFirstCauseOfEachDisaster)
{
    cBurnable& house = Add();
    Fire().SetCause(cIVQMDisasterInstanceFire::kCauseLava);
    ASSERT_TRUE(Ignite(house));
    EXPECT_EQ(Fire().GetCause(), 0u) << "a new disaster starts without a cause";
    EXPECT_EQ(Fire().SetCause(cIVQMDisasterInstanceFire::kCauseRandom), 5u);
    EXPECT_EQ(Fire().SetCause(cIVQMDisasterInstanceFire::kCauseArson), 5u);

    ASSERT_NE(UpdatesUntilOut(house, 25), -1);
    // One more update after the last fire has gone lets the disaster end, so the shop's fire opens
    // a new one whose cause is free to be set.
    Fire().Update();
    cBurnable& shop = Add(cIVQMOccupant::kTypeBuilding, 6, 6);
    ASSERT_TRUE(Ignite(shop));
    EXPECT_EQ(Fire().SetCause(cIVQMDisasterInstanceFire::kCauseTorch), 1u);
}

TEST_F(FireDisasterTest, TheFirstFireBeginsADisasterAndTheLastEndsIt)
{
    cBurnable& house = Add();
    cBurnable& shop = Add(cIVQMOccupant::kTypeBuilding, 6, 6);
    ASSERT_TRUE(Ignite(house));
    EXPECT_EQ(Fire().GetPhase(), cIVQMDisasterInstance::kPhaseActive);
    EXPECT_EQ(Fire().GetSeverity(), 1u);
    EXPECT_EQ(mWorld.mLayer.mBegun, 1);
    EXPECT_EQ(mWorld.mLayer.mJumps, 1) << "the camera may follow the first fire";
    EXPECT_EQ(mWorld.mLayer.mZooms.front(), 4);
    ASSERT_TRUE(Ignite(shop));
    EXPECT_EQ(mWorld.mLayer.mBegun, 1);
    EXPECT_EQ(mWorld.mServer.Posted(cVQMDisasterInstanceFire::kMsgIgnition).size(), 2u);

    ASSERT_TRUE(Fire().BurnDown(&house));
    EXPECT_EQ(Fire().GetPhase(), cIVQMDisasterInstance::kPhaseActive);
    ASSERT_TRUE(Fire().BurnDown(&shop));
    Fire().Update();
    EXPECT_EQ(Fire().GetPhase(), cIVQMDisasterInstance::kPhaseEnded);
    EXPECT_EQ(Fire().GetSeverity(), 0u);
    EXPECT_EQ(mWorld.mLayer.mEnded, 1);
    EXPECT_EQ(mWorld.mHistory.mRecorded[kHistoryFireDisasters], 1);
    EXPECT_TRUE(mWorld.mLayer.mPlaces.empty());

    cBurnable& tree = Add(cIVQMOccupant::kTypeFlora, 8, 8);
    ASSERT_TRUE(Ignite(tree));
    EXPECT_EQ(mWorld.mLayer.mBegun, 2) << "a later fire is a new disaster";
    EXPECT_EQ(mWorld.mLayer.mJumps, 2);
    Fire().Update();
    // More than one such message may have been posted by now, so the last one is read.
    const auto counts = mWorld.mServer.Posted(cVQMDisasterInstanceFire::kMsgNewFires);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back()->GetData2(), 1u) << "a new flora fire";
}

TEST_F(FireDisasterTest, AtMostFiveQueuedObjectsBurnDownAnUpdateAndTheyWaitForAFire)
{
    for (int i = 0; i < 7; ++i)
        Add(cIVQMOccupant::kTypeProp, 3, 3);
    EXPECT_TRUE(Fire().QuickBurnCell(3, 3));
    EXPECT_EQ(Fire().GetQueuedBurnDownCount(), 7u);
    EXPECT_EQ(Fire().GetPhase(), cIVQMDisasterInstance::kPhaseNotBegun) << "nothing burns: no updates run";
    EXPECT_EQ(mWorld.mFiled.CountOfType(cIVQMOccupant::kTypeProp), 7u);

    cBurnable& house = Add();
    ASSERT_TRUE(Ignite(house));
    // Of 7 queued, 5 burn down and 2 are left for the next call. The clock isn't moved between the
    // two calls, so the queue drains by calls of Update and not by seconds.
    Fire().Update();
    EXPECT_EQ(Fire().GetQueuedBurnDownCount(), 2u);
    Fire().Update();
    EXPECT_EQ(Fire().GetQueuedBurnDownCount(), 0u);
    EXPECT_EQ(mWorld.mFiled.CountOfType(cIVQMOccupant::kTypeProp), 0u);
    EXPECT_EQ(Fire().GetDamagedOccupantsCount(), 7u);
}

// With radii 1 and 3 around cell 8, the centre is queued to burn down without being alight, the
// house at distance 2 catches fire and the one at distance 6 is out of reach.
TEST_F(FireDisasterTest, IgniteCellRadiusBurnsTheCentreAndLightsTheRing)
{
    cBurnable& centre = Add(cIVQMOccupant::kTypeBuilding, 8, 8);
    cBurnable& ring = Add(cIVQMOccupant::kTypeBuilding, 10, 8);
    cBurnable& beyond = Add(cIVQMOccupant::kTypeBuilding, 14, 8);
    EXPECT_TRUE(Fire().IgniteCellRadius(8, 8, 1, 3));
    EXPECT_EQ(Fire().GetQueuedBurnDownCount(), 1u);
    EXPECT_FALSE(centre.IsBurning());
    EXPECT_TRUE(ring.IsBurning());
    EXPECT_FALSE(beyond.IsBurning());
}

TEST_F(FireDisasterTest, CellsOutsideTheCityAreLeftAlone)
{
    // 16 is the first cell past the edge of the city. Read as signed numbers, the two big values
    // are -1 and the lowest int, so a signed check against the upper edge alone would let them
    // through.
    const uint32 outside[][2] = {{16, 0}, {0, 16}, {0xFFFFFFFF, 3}, {3, 0x80000000}};
    for (const auto& cell : outside)
    {
        EXPECT_FALSE(Fire().IgniteCell(cell[0], cell[1], false, true, 0));
        EXPECT_TRUE(Fire().ExtinguishCell(cell[0], cell[1], 5));
        EXPECT_FALSE(Fire().QuickBurnCell(cell[0], cell[1]));
        EXPECT_FALSE(Fire().IgniteCellRadius(cell[0], cell[1], 2, 4));
    }
    // The bounds are checked before the city is asked for occupants. The count covers the query
    // that takes a filter.
    EXPECT_EQ(mWorld.mFiled.mCellQueries, 0);
}

TEST_F(FireDisasterTest, AFirePastTheLastStageReadsTheLastStagesTuning)
{
    cBurnable& tower = Add();
    // A top stage of 9 keeps the tower from burning down at 20 as a plain house does, so its
    // counter can go on to 70.
    cKZPropertyHelp::SetPropertyValue(&tower.mProperties, kMaxStageProperty, uint32(9));
    ASSERT_TRUE(Ignite(tower));
    mWorld.FireOf(&tower)->SetCounter(70);
    mWorld.FireUpdate();
    ASSERT_NE(mWorld.FireOf(&tower), nullptr);
    // 70 lies past the fifth and last threshold, 50, which gives stage 5, while the lists by stage
    // have entries 0 to 4. An update at this stage has to read entry 4 and not run off the end.
    EXPECT_EQ(mWorld.FireOf(&tower)->GetStage(), 5u);
    for (int update = 0; update < 5; ++update)
        mWorld.FireUpdate();
    EXPECT_TRUE(tower.IsBurning());
}

TEST_F(FireDisasterTest, FiresReadWithASavedCityAreTakenIn)
{
    cBurnable& house = Add();
    cJXAutoRefCount<cVQMFireOccupant> saved(new cVQMFireOccupant());
    saved->Init();
    saved->SetTarget(&house);
    // Filed straight with the city and not through Ignite, so the instance has no part in this
    // fire until it gets the message below.
    mWorld.mFiled.Place(saved->AsOccupant());
    cJXAutoRefCount<cJXMessage2Standard> loaded(new cJXMessage2Standard());
    loaded->SetType(0x26D31EC1);
    Fire().DoMessage(loaded);
    EXPECT_EQ(Fire().GetFireCount(), 1u);
    EXPECT_EQ(Fire().GetPhase(), cIVQMDisasterInstance::kPhaseActive);

    EXPECT_NE(UpdatesUntilOut(house, 25), -1) << "it burns on and ends";
    EXPECT_FALSE(IsFiled(&house));
    EXPECT_TRUE(house.CanRemove(cIVQMOccupant::kRemovalLock2));
}

TEST(FireTuningTest, MissingAndShortListsTakeTheDefaults)
{
    cVQMFireTuning tuning;
    EXPECT_EQ(tuning.StageOfCounter(0), 0u);
    EXPECT_EQ(tuning.StageOfCounter(19), 1u);
    EXPECT_EQ(tuning.StageOfCounter(50), 5u);
    EXPECT_EQ(tuning.GetSpreadOdds(2), 10u);
    EXPECT_EQ(tuning.GetSpreadDistance(4), 9.0f);
    EXPECT_EQ(tuning.GetZoom(), 4);

    cKZPropertyHolder holder;
    holder.AddRef();
    // Thresholds are running sums of the widths: 5, then 5 + 5 = 10, then 20, 30 and 40 with 10
    // for each missing width. In the distance list the one given value replaces stage 0 and the
    // later stages take their defaults.
    cKZPropertyHelp::SetPropertyValue(&holder, cVQMFireTuning::kPropStageWidths, std::vector<uint32>{5, 5});
    cKZPropertyHelp::SetPropertyValue(&holder, cVQMFireTuning::kPropSpreadDistances, std::vector<uint32>{1});
    tuning.Read(&holder);
    EXPECT_EQ(tuning.GetThreshold(0), 5u);
    EXPECT_EQ(tuning.GetThreshold(1), 10u);
    EXPECT_EQ(tuning.GetThreshold(2), 20u) << "the missing widths are 10";
    EXPECT_EQ(tuning.GetThreshold(4), 40u);
    EXPECT_EQ(tuning.GetSpreadDistance(0), 1.0f);
    EXPECT_EQ(tuning.GetSpreadDistance(1), 3.0f);
    EXPECT_EQ(tuning.GetSpreadDistance(7), 9.0f) << "past the last stage reads the last";
}

TEST(FireManagerTest, KeepsOneInstanceThatEveryRequestGoesTo)
{
    cBurnable house;
    cSwitchedSimulator simulator;
    cFireDisasterWorld world;
    WL::spSimulator = &simulator;
    world.mFiled.Place(&house);
    cJXAutoRefCount<cVQMDisasterManagerFire> manager(new cVQMDisasterManagerFire());
    EXPECT_EQ(cVQMDisasterManagerFire::GetSingleton(), manager.operator->());
    world.mLayer.mpManager = manager;
    EXPECT_EQ(manager->GetFireInstance(), nullptr);
    EXPECT_FALSE(manager->ExtinguishCell(2, 2, 1)) << "no instance is made to put nothing out";

    manager->Init();
    ASSERT_EQ(manager->GetInstances()->size(), 1u);
    // This reference outlasts Shutdown, so the instance can still be asked about its fires after
    // the manager has dropped it from its list.
    cJXAutoRefCount<cIVQMDisasterInstanceFire> instance;
    *reinterpret_cast<cIVQMDisasterInstanceFire**>(instance.AsPPVoidParam()) = manager->GetFireInstance();
    ASSERT_TRUE(instance);
    EXPECT_FALSE(manager->IgniteOccupant(nullptr));
    EXPECT_TRUE(manager->IgniteOccupant(&house));
    EXPECT_EQ(instance->GetFireCount(), 1u);
    EXPECT_EQ(manager->SetCause(cIVQMDisasterInstanceFire::kCauseArson), 2u);
    EXPECT_TRUE(manager->ExtinguishCell(2, 2, 100));
    EXPECT_FALSE(manager->AttemptDisasterStart());
    EXPECT_EQ(manager->GetInstances()->size(), 1u);

    manager->Shutdown();
    EXPECT_EQ(manager->GetInstances()->size(), 0u);
    EXPECT_EQ(instance->GetFireCount(), 0u);
    EXPECT_FALSE(house.IsBurning());
    // The layer's plain pointer is cleared first, so that it isn't left pointing at a manager that
    // goes with its last reference on the next line.
    world.mLayer.mpManager = nullptr;
    manager = nullptr;
    EXPECT_EQ(cVQMDisasterManagerFire::GetSingleton(), nullptr);
}
