/*
 * Sends the civic building simulator messages for buildings inserted and removed, lots becoming
 * active and months passing, and checks the budget lines, lot conditions and counts that result.
 * Insertion alone settles conditional and excluding buildings, while landmarks and income
 * buildings are booked with the department after their lot is activated. Month messages then
 * change landmark conditions and draw for escapes. Several tests end by removing the building and
 * checking that its reference count is back at 0.
 */
#include "VQMSim/tests/Civic/CivicFixture.h"

#include <set>
#include <string>

namespace
{
constexpr uint32 kLandmarkType = 0x5A01;
constexpr uint32 kIncomeType = 0x5A02;
constexpr uint32 kRewardType = 0x5A03;
constexpr int64 kUpkeep = 250;
constexpr int64 kIncome = 40;
using CivicStatus = cIVQMCivicBuildingSimulator::ConditionalBuildingStatus;

// The first seed whose generator's first draw starts an escape.
uint32 EscapeSeed()
{
    // Each seed gets a new generator, since just its first draw counts: a simulator seeded with
    // the result meets that draw in its next month. The loop ends at the first draw at or below
    // the chance.
    for (uint32 seed = 1;; ++seed)
    {
        cJXRandomSuper random(seed);
        if (float(random.RandomDoubleUniform()) <= cVQMCivicBuildingSimulator::kEscapeChance)
            return seed;
    }
}
} // namespace

TEST_F(CivicTest, InitMakesSureOfTheThreeDepartmentsAndShutdownLeavesTheClockAndServer)
{
    ASSERT_TRUE(mCivic->Init());
    for (const Civic::DepartmentRow& row : Civic::kDepartments)
    {
        SCOPED_TRACE(row.id);
        cIVQMDepartmentBudget* department = Department(row.id);
        ASSERT_NE(department, nullptr);
        EXPECT_EQ(department->GetMaxAllowedFundingPercentage().GetFraction(), 1.0f);
    }
    EXPECT_EQ(static_cast<cIVQMDepartmentBudget*>(mCivic->mpDepartment), Department(Civic::kDepartmentID));
    EXPECT_EQ(mCity.mClock.mAgents, (std::vector<std::pair<int, uint32>>{{6, 2}}));
    EXPECT_EQ(mServer.mSubscribed, (std::set<uint32>{Civic::kMsgLotStateChanged, Civic::kMsgOccupantInserted,
                                                     Civic::kMsgOccupantRemoved}));
    EXPECT_TRUE(mCivic->Shutdown());
    EXPECT_TRUE(mCity.mClock.mAgents.empty());
    EXPECT_TRUE(mServer.mSubscribed.empty());
    EXPECT_EQ(mCivic->mpDepartment, nullptr);
}

TEST_F(CivicTest, ALandmarkRunsDownBelowHalfFundingAndRecoversAtHalf)
{
    struct Case
    {
        float funding;
        cIVQMLot::BuildingCondition before;
        cIVQMLot::BuildingCondition after;
    };
    // Funding below one half takes a lot from kNew to kDistressed1, and one half or more brings it
    // back; 0.5 itself counts as enough. kDistressed2 is outside this exchange and stays as it is
    // on both sides of the limit.
    const Case cases[] = {
        {0.49f, cIVQMLot::kNew, cIVQMLot::kDistressed1},
        {0.49f, cIVQMLot::kDistressed2, cIVQMLot::kDistressed2},
        {0.5f, cIVQMLot::kDistressed1, cIVQMLot::kNew},
        {0.5f, cIVQMLot::kDistressed2, cIVQMLot::kDistressed2},
        {1.0f, cIVQMLot::kNew, cIVQMLot::kNew},
    };
    ASSERT_TRUE(mCivic->Init());
    cCivicBuilding& landmark = Building(kLandmarkType);
    landmark.GiveItem(Civic::kDepartmentID, Civic::kLandmarkPurpose, kUpkeep);
    cCivicLot& lot = Standing(landmark);
    ASSERT_EQ(mCivic->GetLandmarkCount(), 1u);
    cIVQMLineItem* line = Department(Civic::kDepartmentID)->GetLineItem(kLandmarkType);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetFullExpenses(), kUpkeep);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.funding);
        SCOPED_TRACE(int(c.before));
        Department(Civic::kDepartmentID)->SetFundingPercentage(VQMPercentage(c.funding), 0);
        // Written directly, so each row stands by itself and does not depend on the month before.
        lot.mCondition = c.before;
        Month();
        EXPECT_EQ(lot.mCondition, c.after);
    }
    Remove(landmark);
    EXPECT_EQ(mCivic->GetLandmarkCount(), 0u);
    // Removal must hand back the references the simulator took, or the count stays above 0.
    EXPECT_EQ(landmark.mRefs, 0);
}

TEST_F(CivicTest, ALandmarkWhoseLotBecomesActiveAgainIsBookedOnce)
{
    ASSERT_TRUE(mCivic->Init());
    cCivicBuilding& landmark = Building(kLandmarkType);
    landmark.GiveItem(Civic::kDepartmentID, Civic::kLandmarkPurpose, kUpkeep);
    cCivicLot& lot = Standing(landmark);
    // Standing has activated the lot once already, so these make three activations in all; the
    // full expenses must still be 250 and not 750.
    Activate(lot);
    Activate(lot);
    EXPECT_EQ(mCivic->GetLandmarkCount(), 1u);
    EXPECT_EQ(Department(Civic::kDepartmentID)->GetLineItem(kLandmarkType)->GetFullExpenses(), kUpkeep);
    Remove(landmark);
    EXPECT_EQ(mCivic->GetLandmarkCount(), 0u);
    EXPECT_EQ(landmark.mRefs, 0) << "no reference left behind by the second booking";
}

TEST_F(CivicTest, IncomeBuildingsShareTheirTypesLineUntilTheLastGoes)
{
    ASSERT_TRUE(mCivic->Init());
    cCivicBuilding& first = Building(kIncomeType);
    cCivicBuilding& second = Building(kIncomeType);
    for (cCivicBuilding* building : {&first, &second})
    {
        building->GiveItem(Civic::kDepartmentID, Civic::kIncomePurpose, kIncome);
        Standing(*building);
    }
    cIVQMDepartmentBudget* department = Department(Civic::kDepartmentID);
    cIVQMLineItem* line = department->GetLineItem(kIncomeType);
    ASSERT_NE(line, nullptr);
    // Both buildings add to one line, found by their type: 2 * 40 = 80. Removing the first takes
    // its 40 off and keeps the same line object; removing the last takes the line away.
    EXPECT_EQ(line->GetIncome(), 2 * kIncome);
    EXPECT_EQ(line->GetType(), cIVQMLineItem::kLineItemTypeKeepsExpenses);
    Remove(first);
    ASSERT_EQ(department->GetLineItem(kIncomeType), line);
    EXPECT_EQ(line->GetIncome(), kIncome);
    Remove(second);
    EXPECT_EQ(department->GetLineItem(kIncomeType), nullptr);
}

TEST_F(CivicTest, AnIncomeBuildingIsBookedOnceHoweverOftenItsLotBecomesActive)
{
    ASSERT_TRUE(mCivic->Init());
    cCivicBuilding& income = Building(kIncomeType);
    cCivicBuilding& unfinished = Building(kIncomeType);
    for (cCivicBuilding* building : {&income, &unfinished})
        building->GiveItem(Civic::kDepartmentID, Civic::kIncomePurpose, kIncome);
    cCivicLot& lot = Standing(income);
    // With the one from Standing this makes four activations, which must leave the income at 40
    // and not 160.
    for (int outage = 0; outage < 3; ++outage)
        Activate(lot);
    cIVQMDepartmentBudget* department = Department(Civic::kDepartmentID);
    cIVQMLineItem* line = department->GetLineItem(kIncomeType);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetIncome(), kIncome);

    // One whose lot never became active takes nothing off the line.
    mLots.Add(unfinished);
    Insert(unfinished);
    // Its lot was not activated, so its 40 was not added; taking it off here would bring the line
    // to 0 while the first building still stands.
    Remove(unfinished);
    ASSERT_EQ(department->GetLineItem(kIncomeType), line);
    EXPECT_EQ(line->GetIncome(), kIncome);

    Remove(income);
    EXPECT_EQ(department->GetLineItem(kIncomeType), nullptr);
    EXPECT_EQ(income.mRefs, 0);
}

TEST_F(CivicTest, RewardBuildingsCountOnceTheirStatusIsKnownAndNeverBelowNone)
{
    ASSERT_TRUE(mCivic->Init());
    cCivicBuilding& reward = Building(kRewardType);
    reward.Set(Civic::kPropConditional, true);
    // No status exists for the type yet, so this insertion is not counted, and the count below is
    // 2 after three insertions.
    Insert(reward);
    EXPECT_EQ(mCivic->GetConditionalBuildingStatus(kRewardType), nullptr);

    CivicStatus unlocked;
    unlocked.state = 2;
    unlocked.text = cJXString("unlocked");
    ASSERT_TRUE(mCivic->UpdateConditionalBuildingStatus(kRewardType, &unlocked));
    Insert(reward);
    Insert(reward);
    // The pointer leads to the simulator's own entry, so the counts read through it below follow
    // the later removals.
    const CivicStatus* status = mCivic->GetConditionalBuildingStatus(kRewardType);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->count, 2u);
    EXPECT_EQ(status->state, 2u);
    // Three removals against a count of 2 go 1, 0, 0; the count is unsigned, and a step below 0
    // would wrap it to a huge value.
    for (int i = 0; i < 3; ++i)
        Remove(reward);
    EXPECT_EQ(status->count, 0u);

    // A building that is not conditional leaves the count alone.
    cCivicBuilding& plain = Building(kRewardType);
    Insert(plain);
    EXPECT_EQ(status->count, 0u);
}

TEST_F(CivicTest, AnIDStaysExcludedWhileAnyOfItsExcludersStands)
{
    constexpr uint32 kExcluded = 0x77;
    ASSERT_TRUE(mCivic->Init());
    cCivicBuilding& first = Building(kLandmarkType);
    cCivicBuilding& second = Building(kLandmarkType);
    first.Set(Civic::kPropExcludes, kExcluded);
    second.Set(Civic::kPropExcludes, kExcluded);
    EXPECT_FALSE(mCivic->IsBuildingExcluded(kExcluded));
    // Two buildings exclude the same id, so it has to be counted: 2 now, 1 after the first
    // removal, 0 after the second. A plain set of ids would lift the exclusion too early.
    Insert(first);
    Insert(second);
    EXPECT_TRUE(mCivic->IsBuildingExcluded(kExcluded));
    Remove(first);
    EXPECT_TRUE(mCivic->IsBuildingExcluded(kExcluded));
    Remove(second);
    EXPECT_FALSE(mCivic->IsBuildingExcluded(kExcluded));
}

TEST_F(CivicTest, TheMonthlyEscapeDrawsOnlyWithAGroupBuilding)
{
    ASSERT_TRUE(mCivic->Init());
    // No group building: the generator is left as it was.
    mCivic->mRandom.Seed(EscapeSeed());
    Month();
    // A generator with the same seed gives the same first number, so the two agree if the month
    // made no draw; one draw would put the simulator a number ahead.
    cJXRandomSuper fresh(EscapeSeed());
    EXPECT_EQ(mCivic->mRandom.RandomDoubleUniform(), fresh.RandomDoubleUniform());
    EXPECT_TRUE(mControllers.mEvents.empty());

    cCivicBuilding& zoo = Building(kLandmarkType);
    zoo.mGroups.insert(Civic::kEscapeGroup);
    Standing(zoo);
    // A second lot for the same building, activated too, must not enter the building a second
    // time.
    cCivicLot& again = mLots.Add(zoo);
    Activate(again);
    ASSERT_EQ(mCivic->mGroupBuildings.size(), 1u);
    mCivic->mRandom.Seed(EscapeSeed());
    Month();
    EXPECT_EQ(mControllers.mEvents, (std::vector<std::string>{"group ape_escape"}));
    EXPECT_EQ(mControllers.mGroupOccupants, (std::vector<cIVQMOccupant*>{&zoo}));

    // Without the controller manager nothing is shown.
    mCity.mpAutomataControllerManager = nullptr;
    // The same draw as before would start an escape, so the event count staying at 1 is due to the
    // missing manager and not to chance.
    mCivic->mRandom.Seed(EscapeSeed());
    Month();
    EXPECT_EQ(mControllers.mEvents.size(), 1u);
    Remove(zoo);
    EXPECT_EQ(zoo.mRefs, 0);
}
