/*
 * Checks how the residential simulator funds schools and hospitals and how their strikes begin and
 * end. Most strike tests put buildings with chosen capacity and staffing ratios in the simulator's
 * lists, set the clock and call BeginCycle, then read the building's strike day, the department's
 * state and the messages the server has collected. Funding takes another path: a budget item on a
 * building leads to a department, whose percentage becomes the building's efficiency, cut while it
 * strikes. The last test follows enacted ordinances through BeginCycle into the population
 * tunables.
 */
#include "VQMLib/tests/Occupants/FakeAutomataControllers.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/tests/Residents/ResidentsFixture.h"

namespace
{
constexpr uint32 kSchoolStrikingGroup = 0x1A03;
constexpr uint32 kHospitalStrikingGroup = 0x1A02;
} // namespace

// The education and health departments in the real treasury, and schools
// and hospitals that strike.
class ResidentialDepartments : public ResidentsBudgetTest
{
protected:
    // A school in the striking group at a capacity and staffing ratio.
    cResidentsBuilding& School(float capacityRatio, float staffingRatio = 1.0f,
                               uint32 group = kSchoolStrikingGroup)
    {
        // The group decides whether the building can strike, and filing it in a list lets the
        // simulator find it. Each call adds one more building to list 0, so a test that wants a
        // fresh set has to clear the lists first.
        cResidentsBuilding& school = Building({0x150F, group});
        school.Set(cResidential::kEducation.capacityRatio, capacityRatio);
        school.Set(cResidential::kEducation.staffingRatio, staffingRatio);
        cTestResidentialSimulator::File(mSimulator->mSchoolLists[0], &school);
        return school;
    }
    // A hospital in the striking group at a capacity ratio.
    cResidentsBuilding& Hospital(float capacityRatio, uint32 group = kHospitalStrikingGroup)
    {
        cResidentsBuilding& hospital = Building({0x150F, group});
        hospital.Set(cResidential::kHealth.capacityRatio, capacityRatio);
        // Staffing is fixed at full, so tests of hospitals vary the capacity ratio alone.
        hospital.Set(cResidential::kHealth.staffingRatio, 1.0f);
        cTestResidentialSimulator::File(mSimulator->mHospitalLists[0], &hospital);
        return hospital;
    }
    // Holds beginnings and endings alike, since both are posted with the same type for a
    // department. GetData2 tells them apart: 1 for a strike begun, 0 for one ended.
    std::vector<cIHBMessage2Standard*> Strikes(uint32 type) const { return mServer.Posted(type); }
};

TEST_F(ResidentialDepartments, InitMakesTheFourDepartmentsWithTheirFundingAndTheSecondaryLine)
{
    struct Case
    {
        uint32 id;
        float funding;
        bool secondary;
    };
    // The two departments funded at 0.25 have no secondary line, and the two funded at 1.0 have
    // one. All four share the same budget group and the upper limit of 1.2.
    const Case cases[] = {{0x09188F4C, 0.25f, false},
                          {0x4A538CC6, 1.0f, true},
                          {0x09188F42, 0.25f, false},
                          {0xAA538CB3, 1.0f, true}};
    for (const Case& c : cases)
    {
        cIVQMDepartmentBudget* department = Department(c.id);
        ASSERT_NE(department, nullptr) << std::hex << c.id;
        EXPECT_EQ(department->GetBudgetGroup(), cResidential::kDepartmentGroup);
        EXPECT_FLOAT_EQ(department->GetFundingPercentage().GetFraction(), c.funding);
        EXPECT_FLOAT_EQ(department->GetMaxAllowedFundingPercentage().GetFraction(), 1.2f);
        cIVQMLineItem* line = department->GetLineItem(cResidential::kSecondaryLineItem);
        EXPECT_EQ(line != nullptr, c.secondary);
        if (line)
        {
            // Bit 0 of the display flags has to be clear on the secondary line; the other bits are
            // not constrained here.
            EXPECT_EQ(line->GetDisplayFlags() & 1, 0u);
        }
    }
    // A second simulator of the same city takes the departments it finds.
    cTestResidentialSimulator* other = NewSimulator();
    ASSERT_TRUE(other->Init());
    // Comparing addresses instead of ids shows that Init found the existing department and did not
    // make a second one with the same id.
    EXPECT_EQ(other->mSchoolDepartment.mpDepartment, mSimulator->mSchoolDepartment.mpDepartment);
    Drop(other);
}

TEST_F(ResidentialDepartments, FundingComesFromTheBuildingsItemsAndBuysEfficiencyUnlessOnStrike)
{
    cResidentsBuilding& school = School(1.0f);
    float staff = 0.0f, vehicle = 0.0f;
    // Without budget items a building works in full.
    mSimulator->GetOccupantEfficiencyRatings(&school, staff, vehicle, true, false);
    EXPECT_EQ(staff, 1.0f);
    EXPECT_EQ(vehicle, 1.0f);

    // The item names a department and a purpose, and the building's share is then read from that
    // department, which Init left at 0.25. There is no vehicle item, so the vehicle share reads as
    // 1.0.
    Fund(school, 0x09188F4C, cResidential::kEducation.staffPurpose);
    VQMPercentage staffFunding, vehicleFunding;
    mSimulator->GetOccupantFundingPercentages(&school, staffFunding, vehicleFunding, true);
    EXPECT_FLOAT_EQ(staffFunding.GetFraction(), 0.25f);
    EXPECT_FLOAT_EQ(vehicleFunding.GetFraction(), 1.0f);

    Department(0x09188F4C)
        ->AddLocallyFundedObject(&school.mProperties, cResidential::kEducation.staffPurpose);
    // Cleared first so that the setter alone can raise it. The 0.5 passed for vehicles has no item
    // to go to, which is why vehicle efficiency is still 1.0 in the cases below.
    mSimulator->mbCycleDirty = false;
    mSimulator->SetOccupantFundingPercentages(&school, VQMPercentage(0.8f), VQMPercentage(0.5f), true);
    EXPECT_TRUE(mSimulator->mbCycleDirty);
    mSimulator->GetOccupantFundingPercentages(&school, staffFunding, vehicleFunding, true);
    EXPECT_FLOAT_EQ(staffFunding.GetFraction(), 0.8f);

    struct Case
    {
        uint32 strikeDay;
        bool ignoreStrike;
        float staff;
    };
    // Strike day 0 means the building is at work. With day 900 the funding of 0.8 is multiplied by
    // the strike efficiency of 0.2, giving 0.16, unless the caller asks to ignore the strike and
    // gets 0.8 again.
    const Case cases[] = {{0, false, 0.8f}, {900, false, 0.2f * 0.8f}, {900, true, 0.8f}};
    for (const Case& c : cases)
    {
        school.Set(cResidential::kPropStrikeDay, c.strikeDay);
        mSimulator->GetOccupantEfficiencyRatings(&school, staff, vehicle, true, c.ignoreStrike);
        EXPECT_FLOAT_EQ(staff, c.staff) << c.strikeDay << " " << c.ignoreStrike;
        EXPECT_FLOAT_EQ(vehicle, 1.0f);
    }
    // The kind's items only: a school is no hospital.
    mSimulator->GetOccupantEfficiencyRatings(&school, staff, vehicle, false, false);
    EXPECT_EQ(staff, 1.0f);
}

TEST_F(ResidentialDepartments, AnItemOfAMissingDepartmentLeavesTheFundingAloneAndStopsASetting)
{
    cResidentsBuilding& school = School(1.0f);
    Fund(school, 0x7E57DEAD, cResidential::kEducation.staffPurpose);
    // Odd starting values make it visible which outputs are written. Staff keeps its 0.33 because
    // its item leads to no department, while vehicle is overwritten with 1.0 because it has no
    // item, so a caller must initialise both.
    VQMPercentage staff(0.33f), vehicle(0.44f);
    mSimulator->GetOccupantFundingPercentages(&school, staff, vehicle, true);
    EXPECT_FLOAT_EQ(staff.GetFraction(), 0.33f);
    EXPECT_FLOAT_EQ(vehicle.GetFraction(), 1.0f);
    mSimulator->mbCycleDirty = false;
    // With no department to receive the staff share nothing changes, so the cycle must not be
    // marked dirty.
    mSimulator->SetOccupantFundingPercentages(&school, VQMPercentage(0.8f), VQMPercentage(0.8f), true);
    EXPECT_FALSE(mSimulator->mbCycleDirty);
}

TEST_F(ResidentialDepartments, TheStrikeChanceFollowsTheCurveAndCountsOnlyBuildingsOfTheStrikingGroup)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<float, uint32>> schools; // capacity ratio, group
        // The chance that at least one building strikes, as a fraction. The curve falls in a
        // straight line from 20 % at ratio 0 to nothing at ratio 1, so ratio 0.5 gives 0.1. Two
        // schools at ratio 0 give 1 - 0.8 * 0.8 = 0.36.
        float chance;
    };
    // By default a school that serves nobody strikes one month in five and
    // one that copes with its pupils never.
    const Case cases[] = {
        {"no schools", {}, 0.0f},
        {"ratio 0", {{0.0f, kSchoolStrikingGroup}}, 0.2f},
        {"ratio 0.5", {{0.5f, kSchoolStrikingGroup}}, 0.1f},
        {"ratio 1", {{1.0f, kSchoolStrikingGroup}}, 0.0f},
        {"two at ratio 0", {{0.0f, kSchoolStrikingGroup}, {0.0f, kSchoolStrikingGroup}}, 0.36f},
        {"outside the group", {{0.0f, 0x1A01}}, 0.0f},
        {"a hospital's group", {{0.0f, kHospitalStrikingGroup}}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // School adds to these lists, so buildings of the previous case would otherwise raise the
        // combined chance.
        for (auto& list : mSimulator->mSchoolLists)
            list.clear();
        for (auto [ratio, group] : c.schools)
            School(ratio, 1.0f, group);
        EXPECT_NEAR(mSimulator->ChanceOfSchoolStrike(), c.chance, 1e-6f);
    }
    EXPECT_EQ(mSimulator->ChanceOfHealthStrike(), 0.0f);
    // The school left from the last case is outside the striking group and gives 0 by itself. The
    // chance of 1 therefore comes from the department's flag, which overrides the curve.
    mSimulator->mSchoolDepartment.mbOnStrike = true;
    EXPECT_EQ(mSimulator->ChanceOfSchoolStrike(), 1.0f);

    // A curve past 100 % is certain, not more; one below 0 never strikes.
    mSimulator->mSchoolDepartment.mbOnStrike = false;
    for (auto& list : mSimulator->mSchoolLists)
        list.clear();
    School(0.5f);
    // Both curve points get the same percentage, so the school's ratio of 0.5 has no influence.
    // 500 % must come out as exactly 1 and -40 % as exactly 0.
    for (auto [percent, chance] : {std::pair{500.0f, 1.0f}, std::pair{-40.0f, 0.0f}})
    {
        cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), 0xC91894CB,
                                          std::vector<float>{0.0f, percent, 100.0f, percent});
        mSimulator->ReadSimulatorTunableValues();
        EXPECT_EQ(mSimulator->ChanceOfSchoolStrike(), chance) << percent;
    }
}

// Schools and hospitals alike: month after month, those that cope with the
// residents they serve stay at work.
TEST_F(ResidentialDepartments, SchoolsAndHospitalsThatCopeNeverStrike)
{
    cResidentsBuilding& school = School(1.0f);
    cResidentsBuilding& hospital = Hospital(1.0f);
    EXPECT_EQ(mSimulator->ChanceOfSchoolStrike(), 0.0f);
    EXPECT_EQ(mSimulator->ChanceOfHealthStrike(), 0.0f);
    for (uint32 month = 0; month < 24; ++month)
    {
        // The clock runs from day 1200 to day 1890. It never reads 0, which as a strike day would
        // look the same as no strike. At a chance of 0 the outcome does not depend on a random
        // draw.
        mCity.mClock.mDay = 1200 + 30 * month;
        mSimulator->BeginCycle();
    }
    EXPECT_EQ(school.StrikeDay(), 0u);
    EXPECT_EQ(hospital.StrikeDay(), 0u);
    EXPECT_FALSE(mSimulator->SchoolIsOnStrike());
    EXPECT_FALSE(mSimulator->HealthIsOnStrike());
    EXPECT_TRUE(Strikes(0x077ACCD0).empty());
    EXPECT_TRUE(Strikes(0x077ACCD2).empty());

    // Overwhelmed ones may strike: one month in five at worst.
    for (auto& list : mSimulator->mSchoolLists)
        list.clear();
    for (auto& list : mSimulator->mHospitalLists)
        list.clear();
    Hospital(0.0f);
    Hospital(0.0f);
    // Hospitals combine like schools: each stays at work with 0.8, so both do with 0.64, which
    // leaves 0.36.
    EXPECT_NEAR(mSimulator->ChanceOfHealthStrike(), 0.36f, 1e-6f);
}

TEST_F(ResidentialDepartments, AnOverwhelmedSchoolStrikesAndTheDepartmentWithItAnnouncingTheStrike)
{
    // Tuned to strike for certain when it serves nobody.
    cKZPropertyHelp::SetPropertyValue(mTuning.AsIKZPropertyHolder(), 0xC91894CB,
                                      std::vector<float>{0.0f, 100.0f, 100.0f, 0.0f});
    // Ratio 0 now maps to 100 %, which makes the strike below independent of any random draw.
    mSimulator->ReadSimulatorTunableValues();
    cResidentsBuilding& full = School(0.0f);
    // Just as overwhelmed as the first school but in another group, so it must stay at work even
    // while the department is on strike.
    cResidentsBuilding& outside = School(0.0f, 1.0f, 0x1A01);
    cFakeAutomataControllerManager controllers;
    mCity.mpAutomataControllerManager = &controllers;
    mCity.mClock.mDay = 1200;
    mSimulator->BeginCycle();
    // The fake lives on this test's stack, so the city must not keep a pointer to it after the
    // cycle.
    mCity.mpAutomataControllerManager = nullptr;
    EXPECT_EQ(controllers.mEvents, std::vector<std::string>{"group striking_education"});
    EXPECT_EQ(controllers.mGroupOccupants, std::vector<cIVQMOccupant*>{&full});
    EXPECT_EQ(full.StrikeDay(), 1200u);
    EXPECT_EQ(outside.StrikeDay(), 0u);
    EXPECT_TRUE(mSimulator->SchoolIsOnStrike());
    EXPECT_FALSE(mSimulator->HealthIsOnStrike());
    EXPECT_EQ(mSimulator->mSchoolDepartment.mnStrikeStartDay, 1200u);
    const auto begun = Strikes(0x077ACCD0);
    ASSERT_EQ(begun.size(), 1u);
    // The message carries an untyped pointer. The cast selects the occupant base of the building,
    // whose address may differ from that of the whole object.
    EXPECT_EQ(begun[0]->GetVoid1(), static_cast<cIVQMOccupant*>(&full));
    EXPECT_EQ(begun[0]->GetData2(), 1u);
    EXPECT_TRUE(Strikes(0x077ACCD2).empty());
    // A striking building works at the strike efficiency.
    float staff = 0.0f, vehicle = 0.0f;
    Fund(full, 0x09188F4C, cResidential::kEducation.staffPurpose);
    mSimulator->GetOccupantEfficiencyRatings(&full, staff, vehicle, true, false);
    // Strike efficiency 0.2 times the department's untouched funding of 0.25, which is 0.05.
    EXPECT_FLOAT_EQ(staff, 0.2f * 0.25f);
}

TEST_F(ResidentialDepartments, ABuildingStrikeEndsWhenStaffedAgainOrWhenItLastedTooLong)
{
    struct Case
    {
        float staffing;
        uint32 daysOn;
        bool ends;
    };
    // Either condition ends a strike: staffing of at least 0.9, or more than 10 days on strike. So
    // 0.89 on day 10 goes on, while 0.5 on day 11 stops. The capacity ratio stays at 0 throughout,
    // so better capacity plays no part.
    const Case cases[] = {
        {0.9f, 1, true}, {0.95f, 3, true}, {0.89f, 10, false}, {0.5f, 11, true}, {0.5f, 0, false}};
    cFakeAutomataControllerManager controllers;
    mCity.mpAutomataControllerManager = &controllers;
    for (const Case& c : cases)
    {
        controllers.mEvents.clear();
        SCOPED_TRACE(::testing::Message() << c.staffing << " after " << c.daysOn);
        for (auto& list : mSimulator->mSchoolLists)
            list.clear();
        cResidentsBuilding& school = School(0.0f, c.staffing);
        school.Set(cResidential::kPropStrikeDay, uint32(1000));
        mCity.mClock.mDay = 1000 + c.daysOn;
        // The building's strike day was written directly as a property, so the department's flag
        // and start day have to be set by hand to match it.
        mSimulator->mSchoolDepartment.mbOnStrike = true;
        mSimulator->mSchoolDepartment.mnStrikeStartDay = 1000;
        mServer.mPosted.clear();
        mSimulator->BeginCycle();
        // An expected 0 also means that the school does not begin a new strike in the same cycle
        // that ended its old one, although its capacity ratio is still 0.
        EXPECT_EQ(school.StrikeDay(), c.ends ? 0u : 1000u);
        // The department's strike ends with its last building's.
        EXPECT_EQ(mSimulator->SchoolIsOnStrike(), !c.ends);
        const auto ended = Strikes(0x077ACCD0);
        ASSERT_EQ(ended.size(), c.ends ? 1u : 0u);
        if (c.ends)
        {
            EXPECT_EQ(ended[0]->GetData2(), 0u);
            // The length is counted from the department's start day, 1000, to the clock's day.
            EXPECT_EQ(ended[0]->GetData3(), c.daysOn);
        }
        EXPECT_EQ(controllers.mEvents, c.ends ? std::vector<std::string>{"ungroup striking_education"}
                                              : std::vector<std::string>{});
    }
    mCity.mpAutomataControllerManager = nullptr;
}

TEST_F(ResidentialDepartments, AMonthWithoutAChangeEndsNoDepartmentStrike)
{
    mSimulator->mHealthDepartment.mbOnStrike = true;
    mSimulator->mHealthDepartment.mnStrikeStartDay = 900;
    // No hospital is filed, so no building's strike ends in this cycle. The department's strike
    // must not be dropped merely because no building is striking.
    mSimulator->BeginCycle();
    EXPECT_TRUE(mSimulator->HealthIsOnStrike());
    EXPECT_TRUE(Strikes(0x077ACCD2).empty());

    mCity.mClock.mDay = 950;
    // Ending reports whether there was a strike to end. The first call returns true and posts a
    // length of 950 - 900 = 50 days; the second finds the flag cleared and returns false.
    EXPECT_TRUE(mSimulator->EndHealthStrike());
    EXPECT_FALSE(mSimulator->HealthIsOnStrike());
    const auto ended = Strikes(0x077ACCD2);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0]->GetData3(), 50u);
    EXPECT_FALSE(mSimulator->EndHealthStrike());
    EXPECT_FALSE(mSimulator->EndSchoolStrike());
}

TEST_F(ResidentialDepartments, EnactedOrdinancesApplyAndTheirFactorsMultiply)
{
    // Adds one ordinance in force with the given properties. The reference stays valid while more
    // are added, because each ordinance is allocated separately and the list holds just the
    // pointers.
    auto enact = [this](std::vector<std::pair<uint32, float>> properties)
    {
        auto& ordinance = *mOrdinances.mOn.emplace_back(std::make_unique<cFakeOrdinance>());
        for (auto [id, value] : properties)
            cKZPropertyHelp::SetPropertyValue(&ordinance.mProperties, id, value);
    };
    // Values are percentages. This ordinance has a property of each kind, so it appears in both
    // effect lists, while the third has none that either kind reads and appears in neither.
    enact({{cResidential::kEducation.ordinance[0], 120.0f}, {cResidential::kHealth.ordinance[5], 50.0f}});
    enact({{cResidential::kEducation.ordinance[0], 50.0f}, {cResidential::kEducation.ordinance[5], 80.0f}});
    enact({{0x12345678, 10.0f}});
    mSimulator->BeginCycle();
    const auto& education = mSimulator->mEducationOrdinanceEffects;
    ASSERT_EQ(education.size(), 2u);
    ASSERT_EQ(mSimulator->mHealthOrdinanceEffects.size(), 1u);
    using Effects = cTestResidentialSimulator::tOrdinanceEffects;
    // Radius factors of 120 % and 50 % multiply to 1.2 * 0.5 = 0.6. No ordinance sets a strength,
    // and an unset factor counts as 1.
    EXPECT_FLOAT_EQ(cTestResidentialSimulator::ProductOfEffects(education, &Effects::mfRadiusMultiplier),
                    0.6f);
    EXPECT_FLOAT_EQ(cTestResidentialSimulator::ProductOfEffects(education, &Effects::mfStrengthFactor), 1.0f);
    EXPECT_TRUE(education[0].mTargets.empty());
    // The decay factors scale the population tuning's decay.
    mSimulator->ReadTunablePopulationValues();
    // BeginCycle must have gathered the effects before the tunables are read. The 80 % and 50 %
    // decay factors then turn an unscaled decay of 1 into 0.8 and 0.5.
    EXPECT_FLOAT_EQ(mSimulator->mPopulationTunables.mfEQDecay, 0.8f);
    EXPECT_FLOAT_EQ(mSimulator->mPopulationTunables.mfHQDecay, 0.5f);
}
