/*
 * Drives a small protection service through its messages, dispatch calls and daily step, and
 * checks the state it leaves. Stations enter by the occupant-inserted message, get a block of call
 * numbers and keep one flag bit per unit in their own properties; sending a unit clears its bit,
 * and revoking it or ending its dispatch sets the bit again. The grid tests follow an effect into
 * the unadjusted grid and from there, scaled and limited to a byte, into the coverage grid.
 */
#include "VQMSim/tests/Protection/ProtectionFixture.h"

#include "VQMSim/Simulator/cVQMSimulator.h"

#include <tuple>

// The protection base's stations, dispatches and grids, through a small
// service.
class ProtectionSimulator : public ProtectionTest
{
protected:
    void SetUp() override
    {
        ProtectionTest::SetUp();
        // Start comes after the base set-up and before the test body, so each test here meets a
        // service that is already running.
        Start();
    }
    // The unit the station sends for the call number (0: any), or 0.
    uint32 Send(Station& station, uint32 callNumber = 0)
    {
        // The parameter is a local copy used both ways: the simulator reads the wanted number from
        // it and writes the number sent into it. Blocks begin at 1, so 0 is free to mean that
        // nothing was sent. This overload hides the fixture's Send, hence the using declaration
        // below.
        return mSimulator->DispatchFromStation(&station, &callNumber) ? callNumber : 0;
    }
    using ProtectionTest::Send;
};

TEST_F(ProtectionSimulator, StationsGetBlocksOfCallNumbersThatLaterStationsReuse)
{
    Station& first = Insert(16, 16, 3);
    Station& second = Insert(32, 16, 2);
    Station& third = Insert(48, 16, 3);
    EXPECT_EQ(Block(first), std::make_pair(1u, 3u));
    EXPECT_EQ(Block(second), std::make_pair(4u, 5u));
    EXPECT_EQ(Block(third), std::make_pair(6u, 8u));
    // One bit stands for each unit, the lowest for the first number of the block, and it is set
    // while the unit is home. Three units give 0b111, whatever the block's base is.
    EXPECT_EQ(first.Get<uint32>(Station::kPropFlags, 0), 0b111u);
    EXPECT_EQ(second.Get<uint32>(Station::kPropFlags, 0), 0b11u);

    Remove(second);
    // The gap left by the second station holds exactly two numbers, 4 and 5, so a station with two
    // units fits into it. The next one needs three and goes past the highest block, to 9 to 11,
    // which moves the limit to 12, one past the last number in use.
    EXPECT_EQ(Block(Insert(32, 32, 2)), std::make_pair(4u, 5u));
    EXPECT_EQ(Block(Insert(48, 48, 3)), std::make_pair(9u, 11u));
    EXPECT_EQ(mSimulator->mnCallNumberLimit, 12u);
    EXPECT_EQ(mSimulator->GetMaxPossibleDispatchCount(), 3u + 3u + 2u + 3u);
}

TEST_F(ProtectionSimulator, StationsAreTakenOnceAndOnlyWhenTheServiceSaysSo)
{
    Station& station = Insert(16, 16, 2);
    // The same station is announced a second time; it must neither be listed twice nor be
    // referenced twice.
    Send(*mSimulator, Sim::kMsgOccupantInserted, &station);
    Station& prop = NewStation(32, 32, 2);
    prop.mType = cIVQMOccupant::kTypeProp;
    Send(*mSimulator, Sim::kMsgOccupantInserted, &prop);
    Station& preview = NewStation(48, 48, 2);
    preview.Set(0x029244DBu, true);
    Send(*mSimulator, Sim::kMsgOccupantInserted, &preview);
    Station& other = *mStations.emplace_back(new Station(64, 64));
    // This station gets its unit count here and none of the set-up that NewStation does, and the
    // service leaves it out.
    other.Set(Station::kPropUnits, 2u);
    Send(*mSimulator, Sim::kMsgOccupantInserted, &other);

    EXPECT_EQ(mSimulator->mStations, std::list<cIVQMOccupant*>{&station});
    EXPECT_EQ(station.RefCount(), 2u);
    // The list starts with a wrong entry to show that GetStations replaces the contents and does
    // not append to them.
    ilist<cIVQMOccupant*> stations{&prop};
    ASSERT_TRUE(mSimulator->GetStations(stations));
    EXPECT_EQ(stations, ilist<cIVQMOccupant*>{&station});
    EXPECT_EQ(station.RefCount(), 3u) << "a reference for the caller";
    // Gives back the reference that GetStations took for the caller. The two left are the one that
    // remains after removal and the simulator's own, which Remove makes it drop.
    station.Release();
    Remove(station);
    EXPECT_TRUE(mSimulator->mStations.empty());
    EXPECT_EQ(station.RefCount(), 1u);
}

TEST_F(ProtectionSimulator, MoreThanThirtyOneUnitsCountAsThirtyOne)
{
    Station& big = Insert(16, 16, 40);
    Station& next = Insert(32, 16, 1);
    // A station with 40 units is cut to 31, so its flags fill bits 0 to 30 and its block is 1 to
    // 31. The next station therefore starts at 32, and the total is 31 + 1 = 32. Number 40 is
    // refused because it lies outside the block, although the station's own property still says 40
    // units.
    EXPECT_EQ(big.Get<uint32>(Station::kPropFlags, 0), 0x7FFFFFFFu);
    EXPECT_EQ(next.Get<uint32>(Station::kPropBase, 0), 32u);
    EXPECT_EQ(mSimulator->GetMaxPossibleDispatchCount(), 32u);
    EXPECT_EQ(Send(big, 40), 0u);
    EXPECT_EQ(Send(big, 31), 31u);
}

TEST_F(ProtectionSimulator, CallNumbersOutsideTheStationsBlockAreRefused)
{
    Insert(16, 16, 3);
    Station& station = Insert(32, 16, 2);
    ASSERT_EQ(Block(station), std::make_pair(4u, 5u));
    ASSERT_EQ(Send(station), 4u);
    // The numbers lie on both sides of the block 4 to 5: 3 and 6 are its direct neighbours, 1
    // belongs to the other station, and the last has only its top bit set. None of them may be
    // turned into a bit position in this station's flags.
    for (const uint32 callNumber : {1u, 3u, 6u, 100u, 0x80000000u})
    {
        EXPECT_EQ(Send(station, callNumber), 0u) << callNumber;
        EXPECT_FALSE(mSimulator->RevokeDispatchFromStation(&station, callNumber)) << callNumber;
    }
    // Only unit 4 is out, which clears bit 0; the refused calls have changed nothing.
    EXPECT_EQ(station.Get<uint32>(Station::kPropFlags, 0), 0b10u);
}

TEST_F(ProtectionSimulator, UnitsGoOutLowestFirstAndComeHomeOnce)
{
    Station& station = Insert(16, 16, 3);
    EXPECT_FALSE(mSimulator->ReturnDispatchToStation(&station, 1)) << "every unit is home";
    EXPECT_EQ(Send(station), 1u);
    EXPECT_EQ(Send(station, 3), 3u);
    // Units 1 and 3 are out, so just bit 1, for unit 2, remains.
    EXPECT_EQ(station.Get<uint32>(Station::kPropFlags, 0), 0b010u);
    EXPECT_FALSE(mSimulator->ReturnDispatchToStation(&station, 2)) << "unit 2 is home";
    // Revoking sets the bit again just as a return does, so the return that follows finds unit 3
    // already home and fails.
    EXPECT_TRUE(mSimulator->RevokeDispatchFromStation(&station, 3));
    EXPECT_FALSE(mSimulator->ReturnDispatchToStation(&station, 3));
    EXPECT_EQ(station.Get<uint32>(Station::kPropFlags, 0), 0b110u);
    EXPECT_EQ(Send(station), 2u);
    EXPECT_EQ(Send(station), 3u);
    EXPECT_EQ(Send(station), 0u) << "none is home";
}

TEST_F(ProtectionSimulator, TheNearestStationThatCanSendAUnitSendsIt)
{
    // The start value is neither a valid number nor 0, so the check below proves that a failed
    // call writes 0 and does not leave the variable alone.
    uint32 callNumber = 99;
    EXPECT_EQ(mSimulator->DispatchFromNearestStation(100, 100, &callNumber), nullptr);
    EXPECT_EQ(callNumber, 0u);

    // The two closest stations cannot help: this one, 10 away, has sent its only unit, number 1,
    // and the roadless one, 5 away, holds number 2 but has no road. West and east are both 20
    // away, with blocks 3 to 4 and 5.
    Station& out = Insert(100, 110, 1);
    ASSERT_EQ(Send(out), 1u);
    Station& roadless = Insert(100, 105, 1);
    mLots.mLots[&roadless].mbRoad = false;
    Station& west = Insert(80, 100, 2);
    Station& east = Insert(120, 100, 1);
    Station& far = Insert(200, 200, 1);
    mLots.mLots[&west].mbRoad = true;

    // The order of the rows matters, because each call takes one unit away from the stations that
    // the next row sees.
    const std::tuple<const char*, cIVQMOccupant*, uint32> expected[] = {
        {"the earlier of two at equal distance", &west, 3},
        {"the same one while it has a unit home", &west, 4},
        {"the other at equal distance", &east, 5},
        {"the far one", &far, 6},
        {"none", nullptr, 0},
    };
    for (const auto& [what, station, number] : expected)
    {
        EXPECT_EQ(mSimulator->DispatchFromNearestStation(100, 100, &callNumber), station) << what;
        EXPECT_EQ(callNumber, number) << what;
    }
}

TEST_F(ProtectionSimulator, UnitsCanBeSentOnlyOnDryGround)
{
    bool limitReached = true;
    EXPECT_FALSE(mSimulator->CanDispatch(100, 100, &limitReached)) << "no station";
    Station& station = Insert(100, 100, 2);
    // The shore lies at x = 50, so the point at 100 is on land and the one at 40 is in the water.
    mTerrain.mfShoreX = 50.0f;
    EXPECT_TRUE(mSimulator->CanDispatch(100, 100, &limitReached));
    EXPECT_FALSE(limitReached);
    EXPECT_FALSE(mSimulator->CanDispatch(40, 100, &limitReached)) << "at sea";

    // The dispatches go straight into the manager and no station flag changes, so the limit must
    // come from counting the manager's dispatches. One of the service's own type against two units
    // is below the limit; the second one reaches it. Reaching it is reported through the flag
    // alone, and the answer stays true.
    mManager.Record(Sim::kDispatchType, &station, 1, 60, 60);
    mManager.Record(Sim::kDispatchType + 1, &station, 2, 60, 60);
    EXPECT_TRUE(mSimulator->CanDispatch(100, 100, &limitReached));
    EXPECT_FALSE(limitReached) << "the other type's dispatch does not count";
    mManager.Record(Sim::kDispatchType, &station, 2, 60, 60);
    EXPECT_TRUE(mSimulator->CanDispatch(100, 100, &limitReached));
    EXPECT_TRUE(limitReached);

    WL::spTerrainMap = nullptr;
    EXPECT_FALSE(mSimulator->CanDispatch(100, 100, &limitReached)) << "no terrain";
    WL::spTerrainMap = &mTerrain;
    WL::spDispatchManager = nullptr;
    EXPECT_FALSE(mSimulator->CanDispatch(100, 100, &limitReached)) << "no dispatch manager";
}

TEST_F(ProtectionSimulator, RegistersWithTheDispatchManagerWhileRunning)
{
    // The cast is needed because the manager holds the pointer to the dispatch source base, which
    // may differ from the address of the whole simulator.
    EXPECT_EQ(mManager.GetDispatchSource(Sim::kDispatchType), static_cast<cIVQMDispatchSource*>(mSimulator));
    mSimulator->Shutdown();
    EXPECT_TRUE(mManager.mSources.empty());
}

TEST_F(ProtectionSimulator, AnEndedDispatchOfItsOwnTypeBringsTheUnitHome)
{
    Station& station = Insert(16, 16, 2);
    ASSERT_EQ(Send(station), 1u);
    ASSERT_EQ(Send(station), 2u);
    const uint32 other = mManager.Record(Sim::kDispatchType + 1, &station, 1, 0, 0).id;
    const uint32 own = mManager.Record(Sim::kDispatchType, &station, 2, 0, 0).id;
    // The message carries a dispatch type and an ID. The first one names another type, so unit 1
    // stays out; the second leads through its dispatch to call number 2 and sets bit 1, giving
    // 0b10.
    Send(*mSimulator, Sim::kMsgDispatchEnded, nullptr, Sim::kDispatchType + 1, other);
    EXPECT_EQ(station.Get<uint32>(Station::kPropFlags, 0), 0u);
    Send(*mSimulator, Sim::kMsgDispatchEnded, nullptr, Sim::kDispatchType, own);
    EXPECT_EQ(station.Get<uint32>(Station::kPropFlags, 0), 0b10u);
}

TEST_F(ProtectionSimulator, LocallyFundsItsStationsThroughTheirDepartment)
{
    Station& station = NewStation(16, 16, 1);
    // The line item must exist before the station is announced, since the service looks up the
    // funding when it takes the station. That is why NewStation and the message are separate steps
    // here.
    mBudget.AddItem(&station.mProperties, kDepartmentID, 1, Sim::kPurpose, 100);
    Send(*mSimulator, Sim::kMsgOccupantInserted, &station);
    EXPECT_TRUE(mDepartment->IsLocallyFundedObjectInDepartment(&station.mProperties, Sim::kPurpose));
    Remove(station);
    EXPECT_FALSE(mDepartment->IsLocallyFundedObjectInDepartment(&station.mProperties, Sim::kPurpose));
}

// The grids.

TEST_F(ProtectionSimulator, AStationCoversTheSquareAroundItAtOnce)
{
    // Strength 100 at the centre falling to 20 at three tracts.
    Station& station = NewStation(8 * 16 + 8, 8 * 16 + 8, 1, 100, 48.0f);
    // The edge strength is set before the message because the effect is applied during insertion.
    // Tracts are 16 wide: tract 10 lies 32 from the centre, inside the radius of 48, and tract 12
    // lies 64 away, outside it.
    station.Set(Station::kPropEdgeStrength, 20);
    Send(*mSimulator, Sim::kMsgOccupantInserted, &station);
    EXPECT_EQ(Unadjusted(8, 8), 100);
    EXPECT_EQ(Coverage(8, 8), 100);
    EXPECT_GT(Coverage(10, 8), 20);
    EXPECT_LT(Coverage(10, 8), 100);
    EXPECT_EQ(Unadjusted(12, 8), 0);
    EXPECT_EQ(Coverage(12, 8), 0);

    Remove(station);
    EXPECT_EQ(Unadjusted(8, 8), 0);
    EXPECT_EQ(Coverage(8, 8), 0);
}

TEST_F(ProtectionSimulator, EffectsAddUpToTheGridsRange)
{
    struct tCase
    {
        const char* what;
        int32 strength;
        int count;
        float scale;
        int16 unadjusted;
        uint8 coverage;
    };
    // The unadjusted sum stops at the limits of 16 bits, and coverage is that sum times the scale,
    // limited to 0 to 255. The scale leaves the unadjusted value alone: 5 at 0.5 gives 2.5 and
    // publishes 2, while 7 gives 3.5 and publishes 4, as halves go to the even number.
    const tCase cases[] = {
        {"one", 120, 1, 1.0f, 120, 120},
        {"two add up", 120, 2, 1.0f, 240, 240},
        {"past a byte", 200, 2, 1.0f, 400, 255},
        {"past a short", 30000, 2, 1.0f, 32767, 255},
        {"below a short", -30000, 2, 1.0f, -32768, 0},
        {"negative", -5, 1, 1.0f, -5, 0},
        {"halved, rounded to even down", 5, 1, 0.5f, 5, 2},
        {"halved, rounded to even up", 7, 1, 0.5f, 7, 4},
    };
    // Each case on a tract of its own, three apart.
    int tx = 0;
    for (const tCase& test : cases)
    {
        tx += 3;
        const int tz = 3;
        // The scale has to be in place before the stations are inserted, because insertion
        // publishes the coverage at once.
        mSimulator->mfGridScale = test.scale;
        for (int i = 0; i < test.count; ++i)
            Insert(float(tx * 16 + 8), float(tz * 16 + 8), 1, test.strength, 8.0f);
        EXPECT_EQ(Unadjusted(tx, tz), test.unadjusted) << test.what;
        EXPECT_EQ(Coverage(tx, tz), test.coverage) << test.what;
    }
}

TEST_F(ProtectionSimulator, UnitsWorkingAwayCoverWhereTheyStand)
{
    Station& station = Insert(16 + 8, 16 + 8, 1, 50, 8.0f);
    mManager.Record(Sim::kDispatchType + 1, &station, 1, 20 * 16 + 8, 20 * 16 + 8, true);
    mManager.Record(Sim::kDispatchType, &station, 1, 22 * 16 + 8, 20 * 16 + 8, false);
    // More working units than the buffer on the stack holds; the last one
    // stands apart.
    for (int i = 0; i < 70; ++i)
        mManager.Record(Sim::kDispatchType, &station, 1, i < 69 ? 24 * 16 + 8 : 26 * 16 + 8, 20 * 16 + 8,
                        true);
    const uint32 last = mManager.mDispatches.back().id;
    // One message about the last unit refills the whole unadjusted grid, where 69 units on one
    // tract add up to 3450. Coverage is renewed just around that unit, and with a radius of 8 this
    // does not reach tract 24, two tracts away.
    Send(*mSimulator, Sim::kMsgWorkingStarted, nullptr, Sim::kDispatchType, last);

    EXPECT_EQ(Unadjusted(1, 1), 50);
    EXPECT_EQ(Unadjusted(20, 20), 0) << "another type's unit";
    EXPECT_EQ(Unadjusted(22, 20), 0) << "a unit not working";
    EXPECT_EQ(Unadjusted(24, 20), 69 * 50);
    EXPECT_EQ(Unadjusted(26, 20), 50);
    EXPECT_EQ(Coverage(26, 20), 50) << "the square around the unit is renewed";
    EXPECT_EQ(Coverage(24, 20), 0) << "the rest waits for the daily renewal";
}

TEST_F(ProtectionSimulator, AdjustingAnEffectScalesAllButItsBaseStrength)
{
    // Halving 99 gives 49.5 and halving -7 gives -3.5; both are cut toward zero, to 49 and -3, and
    // are not rounded down.
    Effect effect{1.0f, 2.0f, 10.0f, 99, -7, 99};
    cVQMProtectionSimulator::AdjustProtectionEffect(&effect, 0.5f);
    EXPECT_EQ(effect.radius, 5.0f);
    EXPECT_EQ(effect.strength, 49);
    EXPECT_EQ(effect.edgeStrength, -3);
    EXPECT_EQ(effect.baseStrength, 99);
    EXPECT_EQ(effect.x, 1.0f);
}

// The daily renewal.

TEST_F(ProtectionSimulator, ACycleRenewsEveryTractOnceAndKeepsItsStatistics)
{
    // The map has 32 by 32 tracts and a cycle takes four days, so each day handles 256 of them.
    ASSERT_EQ(mSimulator->mnTractsPerDay, 32 * 32 / 4);
    // Covering three tracts of row 5; zoned along that row and far away.
    Insert(5 * 16 + 8, 5 * 16 + 8, 1, 200, 32.0f);
    for (int x = 0; x < 8; ++x)
        mZones.mZoned.insert({x, 5});
    mZones.mZoned.insert({30, 30});
    // Fills the coverage with a stale value, so that a tract the cycle skipped would show up in
    // the count below.
    mSimulator->mpCoverageGrid->SetTractValues(77);

    mSimulator->DoDailySimulation(1);
    EXPECT_EQ(mSimulator->mnCyclesEnded, 1) << "a new simulator closes an empty cycle first";
    EXPECT_EQ(mSimulator->mfAverageCoverage, 0.0f);
    for (int day = 2; day <= 4; ++day)
        mSimulator->DoDailySimulation(day);
    int published = 0;
    for (int x = 0; x < 32; ++x)
        for (int z = 0; z < 32; ++z)
            published += Coverage(x, z) == std::clamp<int>(Unadjusted(x, z), 0, 255) ? 1 : 0;
    EXPECT_EQ(published, 32 * 32);
    EXPECT_EQ(mSimulator->mProcessed.size(), 32u * 32u);
    EXPECT_EQ(mSimulator->mnCyclesEnded, 1);

    // The fourth day handles the last tracts, but the cycle is closed at the start of the next
    // day. Three tracts at 200 give 600 over the 8 + 1 zoned tracts, so the average is 600 / 9,
    // and the covered share is 3 of 9.
    mSimulator->DoDailySimulation(5);
    EXPECT_EQ(mSimulator->mnCyclesEnded, 2);
    EXPECT_EQ(Coverage(4, 5) + Coverage(6, 5), 400);
    EXPECT_FLOAT_EQ(mSimulator->mfAverageCoverage, 600.0f / 9.0f);
    EXPECT_FLOAT_EQ(mSimulator->mPercentCoverage.GetFraction(), 3.0f / 9.0f);
}

TEST_F(ProtectionSimulator, ACycleWithoutZonedTractsEndsWithNoCoverage)
{
    Insert(5 * 16 + 8, 5 * 16 + 8, 1, 200, 16.0f);
    // Both results start out nonzero to show that a cycle with no zoned tract resets them and does
    // not divide by zero. Six days close the empty first cycle and one full cycle.
    mSimulator->mfAverageCoverage = 12.0f;
    mSimulator->mPercentCoverage = VQMPercentage(0.5f);
    for (int day = 0; day < 6; ++day)
        mSimulator->DoDailySimulation(day);
    EXPECT_EQ(mSimulator->mnCyclesEnded, 2);
    EXPECT_EQ(mSimulator->mfAverageCoverage, 0.0f);
    EXPECT_EQ(mSimulator->mPercentCoverage.GetFraction(), 0.0f);
    EXPECT_EQ(Coverage(5, 5), 200);
}

TEST_F(ProtectionSimulator, TheDailyAndMonthlyAgentsAndAFundingChangeAreAnswered)
{
    Insert(5 * 16 + 8, 5 * 16 + 8, 1, 200, 16.0f);
    // Clearing the grid makes a refill visible: it stays at 0 until the message names the
    // department that the service holds.
    mSimulator->mpUnadjustedGrid->SetTractValues(0);
    Send(*mSimulator, Sim::kMsgDepartmentFundingChanged, nullptr, 0, kDepartmentID);
    EXPECT_EQ(Unadjusted(5, 5), 0) << "no department of its own yet";
    mSimulator->mpDepartmentBudget = mDepartment;
    Send(*mSimulator, Sim::kMsgDepartmentFundingChanged, nullptr, 0, kDepartmentID + 1);
    EXPECT_EQ(Unadjusted(5, 5), 0) << "another department";
    Send(*mSimulator, Sim::kMsgDepartmentFundingChanged, nullptr, 0, kDepartmentID);
    EXPECT_EQ(Unadjusted(5, 5), 200);

    Send(*mSimulator, cVQMSimulator::kMsgNewDay, nullptr, 1);
    EXPECT_EQ(mSimulator->mnCyclesEnded, 1);
    EXPECT_EQ(mSimulator->mProcessed.size(), 256u);
    cJXAutoRefCount<cJXMessage2Standard> unknown(new cJXMessage2Standard());
    unknown->SetType(Sim::kMsgExemplarChanged);
    EXPECT_FALSE(mSimulator->DoMessage(unknown)) << "the service answers that";
}
