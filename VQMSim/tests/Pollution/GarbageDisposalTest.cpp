/*
 * Exercises how the pollution simulator disposes of a city's garbage: the outlets an offer passes
 * through, the daily and monthly accounts, recycling, plant power, ageing and the neighbours'
 * deals. A test sets the tuning and places facilities through the fixture, then either calls one
 * step directly, such as EatGarbage, or runs a day as StartGarbageDay, offers or visits, and
 * EndGarbageDay. Starting a day turns building capacity into the allowances that offers draw down,
 * and DoMonthlySimulation settles the month's counts. Results are read from the simulator's
 * counters, the buildings' properties and the budget lines.
 */
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMSim/tests/Pollution/GarbageFixture.h"

#include <limits>

namespace
{
// The tuning value caps what the abduction outlet takes: with 50 it takes 50 and then no more, and
// with 0 it is shut, which lets a test leave garbage over.
constexpr uint32 kAbductionProperty = 0x09135479;
constexpr uint32 kCostPerUnitProperty = 0xAA1F8AB7;
// Supply above the landfills that no outlet takes is cut down to this tuning value.
constexpr uint32 kValveProperty = 0x4A652679;
// The curve is a flat list of x and y pairs. The tests give x from 0 to 10 the same y of 1000, so
// the result does not depend on where in that range the lookup falls.
constexpr uint32 kTransportCurveProperty = 0x8C19C3E9;
} // namespace

TEST_F(GarbageTest, InitMakesTheSanitationDepartmentWithItsThreeLines)
{
    cIVQMDepartmentBudget* department = Sanitation();
    // The lines below dereference the department, so a missing one has to end the test here.
    ASSERT_NE(department, nullptr);
    EXPECT_EQ(department->GetBudgetGroup(), Simulator::kDepartmentGroup);
    EXPECT_FLOAT_EQ(department->GetMaxAllowedFundingPercentage().GetFraction(), 1.2f);
    for (uint32 line :
         {Simulator::kFacilityLineItem, Simulator::kGarbageCostLineItem, Simulator::kLandfillLineItem})
        EXPECT_NE(department->GetLineItem(line), nullptr) << line;
}

TEST_F(GarbageTest, SpreadingTheDaysUseFillsEachBuildingsRoomFromTheNewest)
{
    // The expected numbers follow from giving each building, front first, an equal part of what is
    // left, limited by its room. In the first case 90 / 3 is 30 but only 10 fit, then 80 / 2 gives
    // 40 and the last building gets the other 40. In the third case the amount is limited to the
    // total room of 105, so the first share is 35 and not a third of 500. In the last case 1 / 2
    // is 0, and the odd unit goes to nobody.
    struct Case
    {
        std::vector<int32> used; // from the front of the list
        int64 amount;
        std::vector<int32> expected;
    };
    const Case cases[] = {
        {{90, 0, 0}, 90, {100, 40, 40}},     // room 10, 100, 100
        {{0, 0, 0}, 90, {30, 30, 30}},       // an even share each
        {{0, 95, 100}, 500, {35, 100, 100}}, // the first takes its share only
        {{0, 0}, 1, {0, 0}},                 // a share of nothing
    };
    for (const Case& test : cases)
    {
        // The buildings of the previous case would otherwise still be in the list and take shares.
        ClearFacilities();
        // Placed oldest first, so that the front of the list is the last placed.
        std::vector<cFacility*> front;
        for (auto used = test.used.rbegin(); used != test.used.rend(); ++used)
            front.insert(front.begin(), &Incinerator(100, *used));
        // The caller supplies the total room of the list: 10 + 100 + 100 = 210 in the first case.
        int64 unused = 0;
        for (int32 used : test.used)
            unused += 100 - used;
        mSimulator->SetOccupantListUsedCapacity(cTestPollutionSimulator::kIncinerators,
                                                Simulator::kPropIncineratorCapacity,
                                                Simulator::kPropIncineratorUsed, unused, test.amount);
        for (size_t i = 0; i < front.size(); ++i)
            EXPECT_EQ(front[i]->Get<int32>(Simulator::kPropIncineratorUsed), test.expected[i])
                << test.amount << " building " << i;
    }
}

TEST_F(GarbageTest, TheChainTriesItsFiveOutletsInOrder)
{
    // Each of the five outlets gets a different limit (10, 20, 30, 40 and 50), so a counter filled
    // by the wrong outlet shows at once.
    SetTuning(kAbductionProperty, uint32(50));
    SetTuning(kTransportCurveProperty, std::vector<float>{0.0f, 1000.0f, 10.0f, 1000.0f});
    mLandfills.mCapacity = 40;
    mLandfills.mTiles = 1;
    mSimulator->mnExportAllowance = 10;
    mSimulator->mAllowances[cTestPollutionSimulator::kWasteToEnergyPlants] = 20;
    mSimulator->mAllowances[cTestPollutionSimulator::kIncinerators] = 30;

    // The limits add up to 150, so 50 of the 200 offered are not eaten. The return value is the
    // part taken, not the part left over.
    EXPECT_FLOAT_EQ(mSimulator->EatGarbage(200.0f), 150.0f);
    EXPECT_EQ(mSimulator->mThisMonth.exported, 10);
    EXPECT_EQ(mSimulator->mThisMonth.converted, 20);
    EXPECT_EQ(mSimulator->mThisMonth.incinerated, 30);
    // What goes to the landfills is counted in the garbage supply, so their room of 40 appears
    // here.
    EXPECT_EQ(mSimulator->GetGarbageSupply(), 40);
    EXPECT_EQ(mSimulator->mnAbductedThisMonth, 50u);
    for (size_t list :
         {cTestPollutionSimulator::kWasteToEnergyPlants, cTestPollutionSimulator::kIncinerators})
        EXPECT_EQ(mSimulator->mAllowances[list], 0);
    // Every outlet is full now.
    mLandfills.mUsed = 40;
    // The abduction limit still holds on this second call, because the 50 taken before count
    // against the same month.
    EXPECT_FLOAT_EQ(mSimulator->EatGarbage(5.0f), 0.0f);
    // A negative offer must take nothing, and must not hand allowance back to the outlets.
    EXPECT_FLOAT_EQ(mSimulator->EatGarbage(-5.0f), 0.0f);
}

TEST_F(GarbageTest, AnOfferBelowTheWasteToEnergyAllowanceStaysThere)
{
    SetTuning(kAbductionProperty, uint32(0));
    mSimulator->mAllowances[cTestPollutionSimulator::kWasteToEnergyPlants] = 20;
    mSimulator->mAllowances[cTestPollutionSimulator::kIncinerators] = 30;
    // The whole 5.5 is reported as eaten, while the integer accounts move by 5: the allowance goes
    // from 20 to 15 and the converted count to 5.
    EXPECT_FLOAT_EQ(mSimulator->EatGarbage(5.5f), 5.5f);
    EXPECT_EQ(mSimulator->mAllowances[cTestPollutionSimulator::kWasteToEnergyPlants], 15);
    // The incinerators come after the waste to energy plants and see none of an offer that those
    // could hold.
    EXPECT_EQ(mSimulator->mAllowances[cTestPollutionSimulator::kIncinerators], 30);
    EXPECT_EQ(mSimulator->mThisMonth.converted, 5);
}

TEST_F(GarbageTest, AnUnpoweredIncineratorTakesNothingAndStillPaysItsUpkeep)
{
    // Built by hand instead of with Incinerator(), because the upkeep properties, the budget item
    // and the power cut all have to be in place before the building is placed.
    cFacility& incinerator = mFacilities.emplace_back();
    incinerator.Put(Simulator::kPropIncineratorCapacity, uint32(1000));
    incinerator.Put(Simulator::kPropAge, 2.0f);
    incinerator.Put(Simulator::kPropMaintenanceCost, int64(300));
    // The pairs are (0, 1) and (4, 3), so age 2 lies halfway and gives a factor of 2.
    incinerator.Put(Simulator::kPropMaintenanceCurve, std::vector<float>{0.0f, 1.0f, 4.0f, 3.0f});
    mBudget.AddItem(incinerator.AsPropertyHolder(), Simulator::kDepartmentID, Simulator::kFacilityLineItem,
                    Simulator::kFacilityPurpose, 300);
    mPower.mUnpowered.insert(&incinerator);
    mSimulator->DoOccupantChanged(&incinerator, true);
    // Placing books the cost the budget item holds, here 300; the upkeep curve has not been
    // applied yet.
    EXPECT_EQ(LineExpenses(Simulator::kFacilityLineItem), 300);

    // Starts at 1, so that the 0 expected below proves the call wrote it.
    uint32 capacity = 1;
    // Having no power is not a failure of the call: it returns true and reports a capacity of 0.
    EXPECT_TRUE(mSimulator->GetIncineratorCurrentCapacity(&incinerator, capacity));
    EXPECT_EQ(capacity, 0u);
    mSimulator->StartGarbageDay();
    EXPECT_EQ(mSimulator->mAllowances[cTestPollutionSimulator::kIncinerators], 0);
    mSimulator->EndGarbageDay();
    // At age 2 the upkeep curve gives 2 × 300.
    EXPECT_EQ(LineExpenses(Simulator::kFacilityLineItem), 600);
    // The item must carry the new cost as well as the line, because removal takes off what the
    // item says. With 300 left in it, removing the building would leave 300 on the line.
    EXPECT_EQ(mBudget.At(incinerator.AsPropertyHolder(), 0)->monthlyCost, 600);

    mSimulator->DoOccupantChanged(&incinerator, false);
    EXPECT_EQ(mSimulator->GetIncineratorCount(), 0u);
    EXPECT_EQ(LineExpenses(Simulator::kFacilityLineItem), 0);
}

TEST_F(GarbageTest, FundingFactorZeroLeavesOnlyExportAndAbduction)
{
    // The percentage is set first, since the factor is checked after the simulation begin message
    // has been delivered.
    Sanitation()->SetFundingPercentage(VQMPercentage(0.0f), 0);
    Deliver(Simulator::kMessageSimulationBegin);
    EXPECT_EQ(mSimulator->mfFundingFactor, 0.0f);
    SetTuning(kAbductionProperty, uint32(30));
    SetTuning(kTransportCurveProperty, std::vector<float>{0.0f, 1000.0f, 10.0f, 1000.0f});
    // Landfills, incinerator and plant each get 1000 units of room, so a zero from any of them
    // comes from the funding and not from a lack of space.
    mLandfills.mCapacity = 1000;
    mLandfills.mTiles = 1;
    Incinerator(1000);
    cFacility& plant = mFacilities.emplace_back();
    plant.Put(Simulator::kPropWasteToEnergyCapacity, uint32(1000));
    mSimulator->DoOccupantChanged(&plant, true);
    mSimulator->mnExportAllowance = 10;

    mSimulator->StartGarbageDay();
    EXPECT_EQ(mSimulator->GetMonthlyIncineratorCapacity(), 0u);
    EXPECT_EQ(mSimulator->GetMonthlyWasteToEnergyCapacity(), 0u);
    // Export takes 10 and abduction 30. The other 60 find no outlet although 3000 units of room
    // exist on paper.
    EXPECT_FLOAT_EQ(mSimulator->EatGarbage(100.0f), 40.0f);
    EXPECT_EQ(mSimulator->mThisMonth.exported, 10);
    EXPECT_EQ(mSimulator->mnAbductedThisMonth, 30u);
    // Had the landfills taken any garbage it would be in the supply.
    EXPECT_EQ(mSimulator->GetGarbageSupply(), 0);
}

TEST_F(GarbageTest, TheDaysGarbageFillsTheFacilitiesAndTheRestStaysInTheCells)
{
    SetTuning(kAbductionProperty, uint32(0));
    cFacility& incinerator = Incinerator(1000, 990);
    // One zoned cell is enough for its whole tract of 2 x 2 cells to be handled.
    mCity.mZones.mZones[{2, 2}] = 1;
    // Tract (1, 1) covers the cells from (2, 2) to (3, 3), which is why the visit below goes to
    // cell (2, 2).
    mSimulator->TestGrid(Simulator::kGarbageSource)->SetTractValue(1, 1, 400);
    // The day must be started before the visit, because this is where the incinerator's last 10
    // units become an allowance.
    mSimulator->StartGarbageDay();
    mSimulator->Visit(2, 2);
    mSimulator->EndGarbageDay();
    EXPECT_EQ(incinerator.Get<int32>(Simulator::kPropIncineratorUsed), 1000);
    EXPECT_EQ(mSimulator->mThisMonth.incinerated, 10);
    // Of the tract's 400 units 10 were burnt, which leaves 390 in its cells.
    EXPECT_EQ(mSimulator->GetTotalGarbageUncollected(), 390u);
}

TEST_F(GarbageTest, SupplyAboveTheLandfillsGoesDownTheChainAndOffTheValve)
{
    SetTuning(kAbductionProperty, uint32(300));
    SetTuning(kValveProperty, uint32(100));
    mSimulator->AddToGarbageSupply(1000);
    // With no landfill capacity the whole supply of 1000 counts as excess.
    mSimulator->SetGarbageCapacity(0);
    mSimulator->StartGarbageDay();
    mSimulator->EndGarbageDay();
    // 300 abducted, 600 beyond the valve's 100 dropped.
    EXPECT_EQ(mSimulator->mnAbductedThisMonth, 300u);
    EXPECT_EQ(mSimulator->GetGarbageSupply(), 100);
}

TEST_F(GarbageTest, RecyclingCentresSortByCapacityAndEqualOnesSwapAtEveryCycleEnd)
{
    std::array<cFacility*, 3> centres{};
    for (uint32 i = 0; i < 3; ++i)
    {
        cFacility& centre = mFacilities.emplace_back();
        // The centres are placed as 50, 50 and 80, so the largest arrives last and must still come
        // first in the list.
        centre.Put(Simulator::kPropRecyclingCapacity, i == 2 ? uint32(80) : uint32(50));
        centre.Put(Simulator::kPropPopulationServed, 600.0f);
        mSimulator->DoOccupantChanged(&centre, true);
        centres[i] = &centre;
    }
    EXPECT_EQ(mSimulator->GetRecyclingCenterCount(), 3u);
    const auto order = [this]
    {
        const auto& list = mSimulator->mDisposalLists[cTestPollutionSimulator::kRecyclingCenters];
        return std::vector<cIVQMOccupant*>(list.begin(), list.end());
    };
    // Among equal capacities the one placed later stands in front.
    EXPECT_EQ(order(), (std::vector<cIVQMOccupant*>{centres[2], centres[1], centres[0]}));
    // Each call swaps the two centres of 50, so neither stays ahead for good. This matters when
    // the walk ends before the last centre and one of them is left unused.
    mSimulator->CalculateRecyclingCenterEffect();
    EXPECT_EQ(order(), (std::vector<cIVQMOccupant*>{centres[2], centres[0], centres[1]}));
    mSimulator->CalculateRecyclingCenterEffect();
    EXPECT_EQ(order(), (std::vector<cIVQMOccupant*>{centres[2], centres[1], centres[0]}));

    // A centre contributes the people it serves times its capacity in percent: 600 x 0.8 = 480 for
    // the first and 600 x 0.5 = 300 for the others. The sum is divided by the larger of the
    // population and the people served. For 1000 residents two centres serve 1200, which gives 780
    // / 1200; for 5000 all three count and the divisor is 5000. No residents gives 0.
    struct Case
    {
        uint32 population;
        float effect;
    };
    // The walk stops once the served reach the population.
    const Case cases[] = {{0, 0.0f},
                          {500, 600.0f * 0.8f / 600.0f},
                          {1000, (480.0f + 300.0f) / 1200.0f},
                          {5000, (480.0f + 300.0f + 300.0f) / 5000.0f}};
    for (const Case& test : cases)
    {
        mResidents.mPopulation = test.population;
        // The equal centres also change places from case to case here, which does not alter the
        // sums.
        mSimulator->CalculateRecyclingCenterEffect();
        EXPECT_NEAR(mSimulator->GetRecyclingCenterEffect().GetFraction(), test.effect, 1e-6f)
            << test.population;
    }
}

TEST_F(GarbageTest, ANewWasteToEnergyPlantReportsNoPowerUntilAMonthWithBurntGarbage)
{
    cFacility& plant = mFacilities.emplace_back();
    plant.Put(Simulator::kPropWasteToEnergyCapacity, uint32(1000));
    plant.Put(Simulator::kPropPowerOutput, uint32(500));
    mSimulator->DoOccupantChanged(&plant, true);
    // Placing moves the plant's rated output of 500 to the full power property and sets its
    // current output to 0.
    EXPECT_EQ(plant.Get<uint32>(Simulator::kPropPowerOutput), 0u);
    EXPECT_EQ(plant.Get<uint32>(Simulator::kPropFullPower), 500u);
    EXPECT_EQ(mSimulator->GetMonthlyWasteToEnergyCapacity(), 1000u);
    // A month without burnt garbage must leave the output at 0 rather than restore the rated 500.
    mSimulator->DoMonthlySimulation();
    EXPECT_EQ(plant.Get<uint32>(Simulator::kPropPowerOutput), 0u);

    mSimulator->StartGarbageDay();
    mSimulator->EatGarbage(300.0f);
    mSimulator->EndGarbageDay();
    EXPECT_EQ(plant.Get<int32>(Simulator::kPropWasteToEnergyUsed), 300);
    mSimulator->DoMonthlySimulation();
    // 300 used of 1000 is 30 percent of the full 500, so 150.
    EXPECT_EQ(plant.Get<uint32>(Simulator::kPropPowerOutput), 150u);
    EXPECT_EQ(plant.Get<uint32>(Simulator::kPropWasteToEnergyUsedLastMonth), 300u);
    // The month's use moves to the last month property and the running count starts again from 0.
    EXPECT_EQ(plant.Get<int32>(Simulator::kPropWasteToEnergyUsed), 0);

    mSimulator->DoOccupantChanged(&plant, false);
    EXPECT_EQ(mSimulator->GetMonthlyWasteToEnergyCapacity(), 0u);
}

TEST_F(GarbageTest, WasteToEnergyPowerIsUseTimesFullPowerOverCapacityIn64Bits)
{
    // In the third case the product is 1.6e19, which fits an unsigned 64-bit number but not a
    // signed one. Dividing by 1 leaves it far above what the property holds, hence the clamp. The
    // last case would divide by zero if the capacity were not checked.
    struct Case
    {
        uint32 used;
        uint32 fullPower;
        uint32 capacity;
        uint32 expected;
    };
    const Case cases[] = {
        {300, 500, 1000, 150},
        {100000, 100000, 200000, 50000},            // the product passes 32 bits
        {4000000000u, 4000000000u, 1, 0xFFFFFFFFu}, // clamped
        {300, 500, 0, 0},                           // no capacity
    };
    for (const Case& test : cases)
    {
        ClearFacilities();
        cFacility& plant = mFacilities.emplace_back();
        plant.Put(Simulator::kPropWasteToEnergyCapacity, test.capacity);
        mSimulator->DoOccupantChanged(&plant, true);
        // Written after placing, because placing a plant sets the full power from its output
        // property.
        plant.Put(Simulator::kPropFullPower, test.fullPower);
        plant.Put(Simulator::kPropWasteToEnergyUsed, test.used);
        mSimulator->DoMonthlySimulation();
        EXPECT_EQ(plant.Get<uint32>(Simulator::kPropPowerOutput), test.expected)
            << test.used << " " << test.capacity;
    }
}

TEST_F(GarbageTest, MalformedFacilitiesGiveNoAllowanceAndTakeNoShare)
{
    // Each case leaves the building with no room that may be used: nothing to fill, nowhere to
    // record the use, a room of 100 - 500 = -400, or a capacity worn down to 0.
    struct Case
    {
        const char* name;
        uint32 capacity;
        int32 used;
        bool dropUsed; // the used property removed after placing
        bool worn;     // its condition curve gives 0
    };
    const Case cases[] = {
        {"zero capacity", 0, 0, false, false},
        {"no used property", 100, 0, true, false},
        {"used beyond capacity", 100, 500, false, false},
        {"worn to nothing", 100, 0, false, true},
    };
    for (const Case& test : cases)
    {
        ClearFacilities();
        cFacility& facility = Incinerator(test.capacity, test.used);
        if (test.worn)
            facility.Put(Simulator::kPropConditionCurve, std::vector<float>{0.0f, 0.0f, 10.0f, 0.0f});
        if (test.dropUsed)
            facility.mProperties.RemoveProperty(Simulator::kPropIncineratorUsed, false);
        mSimulator->StartGarbageDay();
        EXPECT_EQ(mSimulator->mAllowances[cTestPollutionSimulator::kIncinerators], 0) << test.name;
        // The call claims 100 units of room and brings 50, so the total does not stop it. The
        // building's own values have to.
        mSimulator->SetOccupantListUsedCapacity(cTestPollutionSimulator::kIncinerators,
                                                Simulator::kPropIncineratorCapacity,
                                                Simulator::kPropIncineratorUsed, 100, 50);
        // Get reads a missing property as 0, which equals the expected use. The check after this
        // one therefore makes sure that the property was not created again.
        EXPECT_EQ(facility.Get<int32>(Simulator::kPropIncineratorUsed), test.used) << test.name;
        EXPECT_EQ(facility.mProperties.GetProperty(Simulator::kPropIncineratorUsed) != nullptr,
                  !test.dropUsed)
            << test.name;
    }
}

TEST_F(GarbageTest, AgeingFollowsRateAndCurvesAndOnlyWorsensTheLot)
{
    // One plant serves all the cases, so its age adds up and their order matters.
    cFacility& plant = mFacilities.emplace_back();
    plant.Put(Simulator::kPropWaterTreatmentCapacity, uint32(100));
    plant.Put(Simulator::kPropAgeingRate, 2.0f);
    plant.Put(Simulator::kPropWarningAge, 3.0f);
    mSimulator->DoOccupantChanged(&plant, true);
    // The load curve doubles a building at full load.
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, 0x0911E2E9,
                                      std::vector<float>{0.0f, 1.0f, 1.0f, 2.0f});
    // The property was written directly, so the simulator has to read its tuning again, as
    // SetTuning does for the other tests.
    mSimulator->ReadSimulatorTunableValues();
    // The age grows by the rate of 2 times the load factor. An idle month gives 0 + 2 = 2, a month
    // at full load 2 + 4 = 6, past the failure age of 5, and another idle month 8. That is past
    // the warning age of 3 but below the failure age of 100, and the abandoned lot does not
    // recover.
    struct Case
    {
        int32 used;
        float failureAge;
        float age;
        cIVQMLot::BuildingCondition condition;
    };
    // The last is past the warning age only, and the lot keeps its worse
    // condition.
    const Case cases[] = {{0, 5.0f, 2.0f, cIVQMLot::kNew},
                          {100, 5.0f, 6.0f, cIVQMLot::kAbandoned},
                          {0, 100.0f, 8.0f, cIVQMLot::kAbandoned}};
    for (const Case& test : cases)
    {
        // Written anew for every case, since the monthly simulation decides the load from this
        // use.
        plant.Put(Simulator::kPropWaterTreatmentUsed, test.used);
        plant.Put(Simulator::kPropFailureAge, test.failureAge);
        mSimulator->DoMonthlySimulation();
        EXPECT_FLOAT_EQ(plant.Get<float>(Simulator::kPropAge), test.age);
        EXPECT_EQ(mLots.mLot.mCondition, test.condition) << test.age;
        EXPECT_EQ(plant.Get<uint32>(Simulator::kPropWaterTreatmentUsedLastMonth), uint32(test.used));
    }
}

TEST_F(GarbageTest, TheMonthsGarbageCostGoesOnItsLine)
{
    SetTuning(kCostPerUnitProperty, 1.5f);
    mSimulator->mThisMonth.incinerated = 100;
    mSimulator->mThisMonth.converted = 20;
    mSimulator->mThisMonth.landfilled = 3;
    mSimulator->DoMonthlySimulation();
    // 123 units at 1.5 come to 184.5, and the line shows 184.
    EXPECT_EQ(LineExpenses(Simulator::kGarbageCostLineItem), 184);
    EXPECT_EQ(mSimulator->GetGarbageIncineratedPrevMonth(), 100);
}

TEST_F(GarbageTest, GarbageBuildingsListIncineratorsThenPlantsThenCentres)
{
    cFacility& incinerator = Incinerator(10);
    cFacility& all = mFacilities.emplace_back();
    for (uint32 id : {Simulator::kPropIncineratorCapacity, Simulator::kPropWasteToEnergyCapacity,
                      Simulator::kPropRecyclingCapacity})
        all.Put(id, uint32(10));
    mSimulator->DoOccupantChanged(&all, true);
    ilist<cIVQMOccupant*> buildings;
    mSimulator->GetGarbageBuildings(buildings);
    // A building is listed once for each kind of capacity it has, so this one appears three times.
    // It was placed later, so it stands before the plain incinerator.
    EXPECT_EQ(std::vector<cIVQMOccupant*>(buildings.begin(), buildings.end()),
              (std::vector<cIVQMOccupant*>{&all, &incinerator, &all, &all}));
}

// Neighbours' garbage comes in a tenth of its deal a day, this city's may go
// out as fast, and the month settles both.
TEST_F(GarbageTest, GarbageDealsMoveATenthADayAndTheMonthPaysForWhatWentOut)
{
    cFakeNeighborsSimulator neighbors;
    // The deals are reached through this global, so it must be set before the day starts.
    WL::spNeighborsSim = &neighbors;
    SetTuning(kAbductionProperty, uint32(0));
    SetTuning(kCostPerUnitProperty, 1.5f);
    cFakeNeighborDeal& in = neighbors.AddNeighborWithDeal(cIVQMNeighborDeal::kSellGarbageDisposal, 95, 5, 5);
    cFakeNeighborDeal& out = neighbors.AddNeighborWithDeal(cIVQMNeighborDeal::kBuyGarbageDisposal, 25, 5, 6);
    // Leaves 3 of the 25 units, so the day has to bring the deal exactly to its limit.
    out.mnUsed = 22;

    mSimulator->StartGarbageDay();
    // 9.5 rounds to 10; the export has 3 of its 25 left.
    EXPECT_EQ(in.mnUsed, 10);
    EXPECT_EQ(mSimulator->mThisMonth.imported, 10);
    EXPECT_EQ(out.mnUsed, 25);
    // What the city could not dispose of waits in its supply; what it may
    // send away was offered first.
    EXPECT_EQ(mSimulator->mnExportAllowance, 3);
    EXPECT_EQ(mSimulator->mThisMonth.exported, 3);
    // Of the 10 units that came in 3 went out again, and the other 7 stay.
    EXPECT_EQ(mSimulator->GetGarbageSupply(), 7);

    mSimulator->DoMonthlySimulation();
    EXPECT_EQ(in.mnUsed, 0);
    // Both deals start the next month unused, the full one included.
    EXPECT_EQ(out.mnUsed, 0);
    // The whole export deal is paid for.
    EXPECT_EQ(LineExpenses(Simulator::kGarbageCostLineItem), 37);
    EXPECT_EQ(neighbors.mnDirtyMarks, 1);
    // Cleared because the simulator it points to is local to this test.
    WL::spNeighborsSim = nullptr;
}
