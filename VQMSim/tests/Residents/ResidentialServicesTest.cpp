/*
 * Registers test schools and hospitals with the simulator through building changes and checks
 * their coverage, grades, funding and system totals. An inserted building is first filed as new
 * and reaches its type's list in BeginCycle, so the tests call that before a coverage or grading
 * pass. The coverage pass writes shares of capacity into the tracts, and grading turns shares and
 * residents into figures stored as properties on the building. Staff funding is held by a budget
 * department, which learns of a building when it is inserted. Residents are put straight into the
 * population grid, with no population pass.
 */
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/tests/Residents/ResidentsFixture.h"

#include <cmath>
#include <deque>

namespace
{
constexpr uint32 kEducationDepartment = 0x09188F4C;
constexpr uint32 kHealthDepartment = 0x09188F42;
// The tests set capacity, radius and distance curve on a building, and the simulator writes served
// and effective capacity, which the tests read back.
constexpr uint32 kSchoolCapacity = 0x8922041B;
constexpr uint32 kSchoolRadius = 0x691B42B3;
constexpr uint32 kSchoolServed = 0x09220161;
constexpr uint32 kSchoolEffectiveCapacity = 0xE9244B2E;
constexpr uint32 kSchoolDistanceCurve = 0xE921A936;
constexpr uint32 kHospitalCapacity = 0x69220415;
constexpr uint32 kHospitalRadius = 0x091B42A2;
constexpr uint32 kHospitalServed = 0xC922015C;
constexpr uint32 kHospitalEffectiveCapacity = 0x49244B21;
// Held as the served figure from registration until the first grading, which keeps an ungraded
// building apart from one that served 0.
constexpr uint32 kNotServedYet = 0xFFFFFFFF;
} // namespace

// Schools and hospitals registered through their buildings, their coverage
// maps and grades, on the 8 x 8 tracts (64 m) of the 32-cell city. A
// building at (128, 128) with radius 50 reaches the four tracts around it,
// (1..2, 1..2), since the reach is stretched by 1.1.
class ResidentialServices : public ResidentsBudgetTest
{
protected:
    // Sets the divisors of the coverage shares to 100, so a school of capacity 600 adds 6 to each
    // tract it reaches and one of 50 adds nothing. The tunables have to be read again afterwards
    // for the simulator to work with the new values.
    void SetUp() override
    {
        ResidentsBudgetTest::SetUp();
        for (uint32 id : {0xEC43826Bu, 0xAC43826Du})
            cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), id, std::vector<uint32>(7, 100));
        mSimulator->ReadSimulatorTunableValues();
    }
    // Minimum and maximum are the same point, so the building has no extent and its reach starts
    // from (x, z) alone. The default 128 is 2 * 64, the corner where tracts 1 and 2 meet in both
    // directions.
    cResidentsBuilding& Service(uint32 capacityProperty, uint32 radiusProperty, uint32 capacity,
                                std::initializer_list<uint32> groups, float x = 128, float z = 128)
    {
        cResidentsBuilding& building = Building(groups);
        building.Set(capacityProperty, capacity);
        building.Set(radiusProperty, 50.0f);
        building.mMin[0] = building.mMax[0] = x;
        building.mMin[2] = building.mMax[2] = z;
        return building;
    }
    // A school of its type's group, and of the group that makes it one.
    cResidentsBuilding& School(uint32 capacity, uint32 group = 0x150F, float x = 128, float z = 128)
    {
        return Service(kSchoolCapacity, kSchoolRadius, capacity, {group, 0x1503}, x, z);
    }
    cResidentsBuilding& Hospital(uint32 capacity, std::initializer_list<uint32> groups)
    {
        return Service(kHospitalCapacity, kHospitalRadius, capacity, groups);
    }
    // Wraps the building in an occupant of the given type for the call. The simulator's lists hold
    // the building itself and not this wrapper, so a removal through a new wrapper still finds
    // what an earlier one inserted.
    void Change(cResidentsBuilding& building, bool inserted, uint32 type = 0x5C00)
    {
        mFaces.emplace_back(building, type);
        mSimulator->DoBuildingChanged(&mFaces.back(), inserted);
    }
    // A school paid for by the education department at a local funding.
    cResidentsBuilding& FundedSchool(uint32 capacity, float funding)
    {
        cResidentsBuilding& school = School(capacity);
        Fund(school, kEducationDepartment, cResidential::kEducation.staffPurpose);
        Change(school, true);
        SetFunding(school, funding);
        return school;
    }
    void SetFunding(cResidentsBuilding& school, float funding)
    {
        // Funding is a fraction, 1.0 for full, kept by the department for the building's
        // properties and the staff purpose together.
        Department(kEducationDepartment)
            ->SetLocalFundingPercent(&school.mProperties, VQMPercentage(funding),
                                     cResidential::kEducation.staffPurpose);
    }
    float Funding(cResidentsBuilding& school)
    {
        return Department(kEducationDepartment)
            ->GetLocalFundingPercent(&school.mProperties, cResidential::kEducation.staffPurpose)
            .GetFraction();
    }
    // Fills only the low-wealth grid and replaces the tract's count, so a test can call it again
    // for each case.
    void Residents(int x, int z, uint16 count)
    {
        mSimulator->mpPopulationGrids[0]->SetTractValue(x, z, count);
    }
    // Clears the grade map first so that the grades read afterwards come from this pass alone.
    // Coverage comes before grading, which works from the shares in the coverage maps.
    void GradeSchools()
    {
        mSimulator->mpSchoolGradeMap->SetTractValues(0.0f);
        mSimulator->UpdateCoverageMaps(true);
        mSimulator->GradeBuildings(true);
    }
    template <class T> static T Get(cResidentsBuilding& building, uint32 id)
    {
        T value{};
        cKZPropertyHelp::GetPropertyValue(&building.mProperties, id, value);
        return value;
    }
    // True for exactly one entry, so a building filed twice does not count as listed either.
    static bool Listed(const cResidential::OccupantList& list, cResidentsBuilding& building)
    {
        return std::ranges::count(list, &building) == 1;
    }

    // A deque keeps its elements in place when it grows at the end, so the pointers handed to the
    // simulator stay valid through later changes. A vector could move them.
    std::deque<cResidentsBuildingOccupant> mFaces;
};

TEST_F(ResidentialServices, SchoolsOfATypeAddTheirSharesAndEachCoveredTractCountsItsResidentsOnce)
{
    Residents(1, 1, 30);
    Residents(2, 2, 20);
    Residents(6, 6, 7);
    Change(School(600), true);
    Change(School(1000), true);
    // A type 3 and a type 4 school on the same tracts, and a type 4 one alone.
    Change(School(300, 0x1504), true);
    Change(School(500, 0x1505), true);
    // 384 is 6 * 64, so this school reaches tracts (5..6, 5..6) and with them the 7 residents at
    // (6, 6).
    Change(School(500, 0x1505, 384, 384), true);
    mSimulator->BeginCycle();
    mSimulator->UpdateCoverageMaps(true);

    cIVQMSimGrid<uint8>* typeZero = mSimulator->mSchoolCoverageMaps[0];
    // The two type 0 schools add 600 / 100 + 1000 / 100 = 16.
    EXPECT_EQ(typeZero->GetTractValue(1, 1), 16);
    EXPECT_EQ(typeZero->GetTractValue(2, 2), 16);
    EXPECT_EQ(typeZero->GetTractValue(3, 3), 0);
    EXPECT_EQ(mSimulator->mSchoolCoverageMaps[3]->GetTractValue(2, 2), 3);
    EXPECT_EQ(mSimulator->mSchoolCoverageMaps[4]->GetTractValue(2, 2), 5);
    EXPECT_EQ(mSimulator->mSchoolCoverageMaps[4]->GetTractValue(6, 6), 5);
    // Types 0, 3 and 4 all cover the tracts with 30 and 20 residents. Counted once for each type
    // they would give 3 * 50 + 7 = 157 instead of 57.
    EXPECT_EQ(mSimulator->mnSchoolCoveredPopulation, 30 + 20 + 7);
    // A new pass starts the count again.
    mSimulator->UpdateCoverageMaps(true);
    EXPECT_EQ(mSimulator->mnSchoolCoveredPopulation, 57);
    EXPECT_EQ(mSimulator->mnHospitalCoveredPopulation, 0);
    // Without type 0, type 3's pass counts the shared tracts and type 4's
    // only its own.
    typeZero->SetTractValues(0);
    // The pass for a single type adds to the count without resetting it, so it is cleared by hand
    // here.
    mSimulator->mnSchoolCoveredPopulation = 0;
    // Type 3 counts 30 + 20 = 50 although map 4 still holds its shares from before, so only the
    // maps of lower types keep a tract from being counted. Type 4 then adds the 7 at (6, 6).
    const std::pair<size_t, int32> passes[] = {{3, 50}, {4, 57}};
    for (const auto& [type, covered] : passes)
    {
        mSimulator->UpdateCoverageMap(mSimulator->mSchoolCoverageMaps, type, mSimulator->mSchoolLists[type],
                                      true);
        EXPECT_EQ(mSimulator->mnSchoolCoveredPopulation, covered) << type;
    }
}

TEST_F(ResidentialServices, AStaffItemOrARegistrationGroupMakesAHospitalUnlessItsDepartmentIsMissing)
{
    struct Case
    {
        std::initializer_list<uint32> groups;
        uint32 department; // 0: no staff item
        bool hospital;
        bool school;
    };
    const Case cases[] = {
        {{}, kHealthDepartment, true, false},
        {{0x1507}, 0, true, false},
        {{0x151C}, 0, true, false},
        // A hospital type's group alone registers nothing.
        {{0x1512}, 0, false, false},
        {{0x1507, 0x1503}, 0, true, true},
        // An item of a missing department ends the handling before the school.
        {{0x1507, 0x1503}, 0x7E57DEAD, false, false},
    };
    for (const Case& c : cases)
    {
        cResidentsBuilding& building = Hospital(400, c.groups);
        // Every building gets a school capacity, so whether it becomes a school depends on its
        // groups and not on a missing capacity.
        building.Set(kSchoolCapacity, uint32(700));
        if (c.department != 0)
            Fund(building, c.department, cResidential::kHealth.staffPurpose);
        // Cleared before the insertion, since only a building that is really filed may make the
        // cycle dirty.
        mSimulator->mbCycleDirty = false;
        Change(building, true);
        EXPECT_EQ(Listed(mSimulator->mNewHospitals, building), c.hospital) << c.department;
        EXPECT_EQ(Listed(mSimulator->mNewSchools, building), c.school) << c.department;
        EXPECT_EQ(mSimulator->mbCycleDirty, c.hospital || c.school);
        if (c.hospital)
        {
            // Registration alone prepares the properties: nobody served yet, the full 400 as
            // effective capacity and a ratio of 1, so queries have figures before the first
            // grading.
            EXPECT_EQ(Get<uint32>(building, kHospitalServed), kNotServedYet);
            EXPECT_EQ(Get<uint32>(building, kHospitalEffectiveCapacity), 400u);
            EXPECT_EQ(Get<float>(building, cResidential::kHealth.capacityRatio), 1.0f);
        }
        if (c.school)
        {
            EXPECT_EQ(Get<uint32>(building, kSchoolEffectiveCapacity), 700u);
        }
        // No cycle has begun, so the building is still in the new lists and has to be taken out of
        // those. For the rows that registered nothing this is a removal of an unknown building.
        Change(building, false);
        EXPECT_FALSE(Listed(mSimulator->mNewHospitals, building));
        EXPECT_FALSE(Listed(mSimulator->mNewSchools, building));
    }
}

TEST_F(ResidentialServices, ASchoolRemovedBeforeTheNextCycleIsNeverGradedAndALaterRemovalLeavesItsList)
{
    Residents(2, 2, 50);
    cResidentsBuilding& gone = School(1000);
    cResidentsBuilding& kept = School(1000);
    Change(gone, true);
    Change(kept, true);
    Change(gone, false);
    EXPECT_EQ(mSimulator->GetSchoolBuildingCount(), 1u);
    mSimulator->BeginCycle();
    GradeSchools();
    // The school left the new list before BeginCycle could move it, so its served figure is still
    // the one from registration. The other school serves all 50 residents, with no share going to
    // the removed one.
    EXPECT_EQ(Get<uint32>(gone, kSchoolServed), kNotServedYet);
    EXPECT_EQ(Get<uint32>(kept, kSchoolServed), 50u);

    mSimulator->mbCycleDirty = false;
    // BeginCycle has moved this school to the list of type 0, so the removal has to look there and
    // not among the new schools.
    Change(kept, false);
    EXPECT_TRUE(mSimulator->mSchoolLists[0].empty());
    EXPECT_TRUE(mSimulator->mbCycleDirty);
    // A building the lists never had changes nothing.
    mSimulator->mbCycleDirty = false;
    Change(kept, false);
    EXPECT_FALSE(mSimulator->mbCycleDirty);
}

TEST_F(ResidentialServices, BuildingsOfATypeShareTheirLineItemWhichGoesWithTheLastOfThem)
{
    cResidentsBuilding& first = School(500);
    cResidentsBuilding& second = School(500);
    for (cResidentsBuilding* school : {&first, &second})
        Fund(*school, kEducationDepartment, cResidential::kEducation.staffPurpose, 0);
    // Both schools are of type 0x5C01, so they meet in one line of that number, whose secondary
    // field counts them: 2, then 1 after the first removal.
    cIVQMDepartmentBudget* department = Department(kEducationDepartment);
    const uint32 purpose = cResidential::kEducation.staffPurpose;
    Change(first, true, 0x5C01);
    Change(second, true, 0x5C01);
    // An item without a line takes the building's type.
    EXPECT_EQ(Get<std::vector<uint32>>(first, cVQMBudgetSimulator::kPropItemLine),
              std::vector<uint32>{0x5C01});
    cIVQMLineItem* line = department->GetLineItem(0x5C01);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetSecondaryInfoField(), 2);
    EXPECT_NE(line->GetDisplayFlags() & 2, 0u);
    EXPECT_TRUE(department->IsLocallyFundedObjectInDepartment(&second.mProperties, purpose));

    Change(first, false, 0x5C01);
    // The line is looked up again after each removal, because the last school takes the line away
    // and the pointer from before may not be used past that.
    ASSERT_NE(department->GetLineItem(0x5C01), nullptr);
    EXPECT_EQ(department->GetLineItem(0x5C01)->GetSecondaryInfoField(), 1);
    EXPECT_FALSE(department->IsLocallyFundedObjectInDepartment(&first.mProperties, purpose));
    Change(second, false, 0x5C01);
    EXPECT_EQ(department->GetLineItem(0x5C01), nullptr);
}

TEST_F(ResidentialServices, AGradeComparesTheResidentsServedWithTheStaffedCapacity)
{
    struct Case
    {
        float funding;
        uint16 residents;
        uint32 effective;
        float ratio;
        int32 staffWorking;
    };
    // The ratio is effective capacity over residents, held to 1. 1000 / 500 = 2 becomes 1, 1000 /
    // 2000 gives 0.5, and half funding lowers the capacity to 500, so 500 / 2000 gives 0.25.
    const Case cases[] = {
        {1.0f, 500, 1000, 1.0f, 34},
        {1.0f, 2000, 1000, 0.5f, 34},
        {0.5f, 2000, 500, 0.25f, 17},
    };
    cResidentsBuilding& school = FundedSchool(1000, 1.0f);
    mSimulator->BeginCycle();
    for (const Case& c : cases)
    {
        SetFunding(school, c.funding);
        Residents(2, 2, c.residents);
        GradeSchools();
        EXPECT_EQ(Get<uint32>(school, kSchoolServed), c.residents);
        EXPECT_EQ(Get<uint32>(school, kSchoolEffectiveCapacity), c.effective);
        EXPECT_FLOAT_EQ(Get<float>(school, cResidential::kEducation.capacityRatio), c.ratio);
        EXPECT_FLOAT_EQ(Get<float>(school, cResidential::kEducation.staffingRatio), c.ratio);
        cResidential::tQueryData data;
        ASSERT_TRUE(mSimulator->GetSchoolQueryData(&school, data));
        // Working staff can stand above the staff capacity, 34 against 33 at full funding, and
        // half funding brings it to 17.
        EXPECT_EQ(data.staffCapacity, 33);
        EXPECT_EQ(data.staffWorking, c.staffWorking);
        EXPECT_EQ(data.served, c.residents);
        EXPECT_FLOAT_EQ(data.staffLocalFunding, c.funding);
        // The cost stays 100 at half funding too, so it is reported before the local funding is
        // applied.
        EXPECT_EQ(data.staffMonthlyCost, 100);
        // Its grade spreads over the four tracts it reaches.
        EXPECT_FLOAT_EQ(mSimulator->mpSchoolGradeMap->GetTractValue(1, 1), std::min(1.0f, c.ratio));
        EXPECT_EQ(mSimulator->mpSchoolGradeMap->GetTractValue(3, 3), 0.0f);
    }
    // The boost raised the EQ of the low-wealth residents it reached.
    EXPECT_GT(mSimulator->mpEQGrids[0]->GetTractValue(2, 2), 0.0f);
    EXPECT_EQ(mSimulator->mpEQGrids[0]->GetTractValue(6, 6), 0.0f);
}

TEST_F(ResidentialServices, OnAutoBudgetAGradedSchoolIsFundedForWhatItServesUpToTheMaximum)
{
    struct Case
    {
        bool own;
        bool global;
        uint16 residents;
        float funding;
    };
    // A school of 1000 with 1000 residents needs a funding of 1.0. With 2000 it would need 2.0 and
    // is held to the maximum of 1.2. Either the school's own flag or the global one is enough, and
    // with neither the funding is left alone.
    const Case cases[] = {
        {true, false, 1000, 1.0f},
        {true, false, 2000, 1.2f},
        {false, true, 2000, 1.2f},
        {false, false, 2000, 1.0f},
    };
    cResidentsBuilding& school = FundedSchool(1000, 1.0f);
    VQMPercentage estimate;
    // Nothing to go by before the first grading.
    EXPECT_FALSE(mSimulator->EstimateIdealFunding(&school, estimate));
    mSimulator->BeginCycle();
    for (const Case& c : cases)
    {
        // Put back for each case, since the one before may have left 1.2, which the last row would
        // then keep.
        SetFunding(school, 1.0f);
        mSimulator->SetAutoBudget(&school, c.own);
        mSimulator->mbGlobalAutoBudgetSchools = c.global;
        Residents(2, 2, c.residents);
        GradeSchools();
        // Graded twice because the ideal funding is estimated from the served figure. The first
        // pass stores it for this case's residents, and the second can fund the school by it.
        GradeSchools();
        EXPECT_NEAR(Funding(school), c.funding, 1e-4f) << c.own << c.global << " " << c.residents;
    }
}

TEST_F(ResidentialServices, AStrikeLowersTheGradeButNotTheEstimatedCapacity)
{
    cResidentsBuilding& school = FundedSchool(1000, 1.0f);
    mSimulator->BeginCycle();
    // The strike is set on the school alone, after it was registered at full funding.
    school.Set(cResidential::kPropStrikeDay, uint32(900));
    Residents(2, 2, 500);
    GradeSchools();
    // The strike leaves a fifth of the capacity, 1000 down to 200, and 200 / 500 residents gives
    // the ratio of 0.4. The estimate below still reports the full 1000 and 34 staff.
    EXPECT_EQ(Get<uint32>(school, kSchoolEffectiveCapacity), 200u);
    EXPECT_FLOAT_EQ(Get<float>(school, cResidential::kEducation.capacityRatio), 0.4f);
    uint32 capacity = 0, staff = 0;
    mSimulator->EstimateCurrentOccupantCapacity(&school, capacity, staff);
    EXPECT_EQ(capacity, 1000u);
    EXPECT_EQ(staff, 34u);
}

TEST_F(ResidentialServices, ASchoolWhoseShareIsZeroGradesItsLoneTractsZero)
{
    // Below the divisor: no coverage, and nobody served.
    cResidentsBuilding& school = School(50);
    Residents(2, 2, 100);
    Change(school, true);
    mSimulator->BeginCycle();
    GradeSchools();
    EXPECT_EQ(mSimulator->mSchoolCoverageMaps[0]->GetTractValue(2, 2), 0);
    // 0 and not the unserved mark: the school was graded, but 50 / 100 rounds down to a share of
    // 0, so the 100 residents in its reach are not counted as served.
    EXPECT_EQ(Get<uint32>(school, kSchoolServed), 0u);
    EXPECT_EQ(mSimulator->mpSchoolGradeMap->GetTractValue(2, 2), 0.0f);
}

TEST_F(ResidentialServices, TheHealthRatingSetsTheHospitalsEffectiveCapacityAgainstThePopulation)
{
    // With no hospital the rating is 0, even though the population is not yet set to need one.
    EXPECT_EQ(mSimulator->GetHealthSystemRating(), 0.0f);
    cResidentsBuilding& hospital = Hospital(1000, {0x1512});
    // The group 0x1512 does not register a hospital by itself, so it is this staff item that does.
    Fund(hospital, kHealthDepartment, cResidential::kHealth.staffPurpose);
    Change(hospital, true);
    mSimulator->BeginCycle();
    struct Case
    {
        int32 population;
        float rating;
    };
    // The rating is effective capacity over population, held to 1. No population gives 1 instead
    // of a division by zero, 1000 / 500 is held to 1, and 1000 / 4000 gives 0.25. Nothing is
    // graded here, so the 1000 is the effective capacity from registration.
    const Case cases[] = {{0, 1.0f}, {500, 1.0f}, {4000, 0.25f}};
    for (const Case& c : cases)
    {
        mSimulator->mnPopulation = c.population;
        EXPECT_FLOAT_EQ(mSimulator->GetHealthSystemRating(), c.rating) << c.population;
    }
    EXPECT_EQ(mSimulator->GetSchoolSystemRating(), 0.0f);
    cResidential::tQueryData totals;
    // A leftover value that the totals have to replace and not add to: the result is 1000 and not
    // 1077. An empty group list matches no hospital and still clears the totals to 0.
    totals.capacity = 77;
    EXPECT_EQ(mSimulator->GetHospitalSystemTotals(totals, {0x1512}), 1u);
    EXPECT_EQ(totals.capacity, 1000u);
    EXPECT_EQ(totals.staffCapacity, 33);
    EXPECT_EQ(mSimulator->GetHospitalSystemTotals(totals, {}), 0u);
    EXPECT_EQ(totals.capacity, 0u);
}

TEST_F(ResidentialServices, CoverageReportsTheReachAndWhereTheDistanceCurveFallsToALevel)
{
    struct Case
    {
        std::vector<float> curve; // empty: none, flat
        float level;
        float first;
    };
    // A curve is a list of pairs, percent of the radius and percent of effect. Falling from 100 to
    // 0, it reaches level 0.5 at half of the radius, 25, and 0.25 at three quarters, 37.5. The
    // curve that stays at 100 up to 50 falls to 0.5 at 75 percent, again 37.5. Without a curve
    // there is no fall, and the distance is 0.
    const Case cases[] = {
        {{}, 0.5f, 0.0f},
        {{}, 0.99f, 0.0f},
        {{0, 100, 100, 0}, 0.5f, 25.0f},
        {{0, 100, 100, 0}, 0.25f, 37.5f},
        // Already at the level where the curve's step begins.
        {{0, 100, 50, 100, 100, 0}, 1.0f, 0.0f},
        {{0, 100, 50, 100, 100, 0}, 0.5f, 37.5f},
    };
    // Not inserted into the simulator, so the coverage is worked out from the building's
    // properties alone.
    cResidentsBuilding& school = School(1000);
    for (const Case& c : cases)
    {
        // A curve stays on the school once set, so the rows without one have to come first.
        if (!c.curve.empty())
            school.Set(kSchoolDistanceCurve, c.curve);
        float first = -1.0f, radius = 0.0f;
        EXPECT_TRUE(mSimulator->GetOccupantCoverage(&school, c.level, first, radius));
        // The radius is reported as set on the school, 50, without the stretch of 1.1 that the
        // coverage maps use.
        EXPECT_EQ(radius, 50.0f);
        EXPECT_FLOAT_EQ(first, c.first) << c.level;
    }
    // A hospital reaches as far as its own radius says.
    cResidentsBuilding& hospital = Hospital(1000, {});
    hospital.Set(kHospitalRadius, 80.0f);
    float first = 0.0f, radius = 0.0f;
    EXPECT_TRUE(mSimulator->GetOccupantCoverage(&hospital, 0.5f, first, radius));
    EXPECT_EQ(radius, 80.0f);
    // A school's group without capacity and radius gives no coverage, so the call reports false.
    EXPECT_FALSE(mSimulator->GetOccupantCoverage(&Building({0x150F}), 0.5f, first, radius));
}

TEST_F(ResidentialServices, QuotientGridsFinerThanTheCoverageMapsAreNotBoosted)
{
    // Tracts of 2 cells against coverage tracts of 4: a record may hold them.
    for (auto& grid : mSimulator->mpEQGrids)
        grid->SetTractSize(2);
    // 480 / 64 = 7.5 puts the school in coverage tract 7, and 480 / 32 = 15 in tract 15 of the
    // finer grids, the last of their 32 / 2 = 16.
    cResidentsBuilding& school = School(1000, 0x150F, 480, 480);
    school.Set(kSchoolRadius, 200.0f);
    Residents(7, 7, 500);
    Change(school, true);
    mSimulator->BeginCycle();
    GradeSchools();
    EXPECT_EQ(Get<uint32>(school, kSchoolServed), 500u);
    // The school serves its 500 residents as usual, and only the boost is left out, so the value
    // at its own place stays 0.
    EXPECT_EQ(mSimulator->mpEQGrids[0]->GetTractValue(15, 15), 0.0f);
}
