/*
 * Checks how the building development simulator maps types and zones, shares out construction
 * resources, and asks for growth and decline. The first tests call static functions; the others
 * run on GrowthWorld, where a test sets demands, candidate lists and the clock, drives the
 * simulator by a message or a direct call, and then reads the requests that mTracts recorded.
 * Demand decides the direction: enough of it leads to a growth request, while a deep shortfall
 * leads to dated plans that ExecuteDeclinePlan works off later. Tuning has to be in place before
 * InitWithDevelopers, because Init reads it.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMSim/tests/Growth/GrowthWorld.h"

#include <gtest/gtest.h>

namespace
{
using Development = cVQMBuildingDevelopmentSimulator;

// A seed whose first draw of n is r.
uint32 SeedDrawing(uint32 r, uint32 n)
{
    // The search has no upper bound, so r must be a value the draw can give, below n. A new
    // generator per seed means the match holds for the first draw alone; later draws are not
    // controlled.
    for (uint32 seed = 1;; ++seed)
        if (cJXRandom(seed).RandomUint32Uniform(n) == r)
            return seed;
}
} // namespace

TEST(BuildingDevelopmentTypes, PurposeAndWealthMapToDeveloperTypesAndBack)
{
    struct Case
    {
        int32 purpose;
        int32 wealth;
        uint32 type;
    };
    // The last row holds the pairs without a developer type, which give 0: purpose 3 at wealth 1,
    // purposes 0, 4 and 9, and wealths 0 and 4 for purposes that otherwise have types.
    const Case cases[] = {
        {1, 1, 0x1010}, {1, 2, 0x1020}, {1, 3, 0x1030}, {2, 1, 0x3110}, {2, 2, 0x3120}, {2, 3, 0x3130},
        {3, 2, 0x3320}, {3, 3, 0x3330}, {5, 1, 0x4100}, {6, 0, 0x4200}, {7, 3, 0x4300}, {8, 2, 0x4400},
        {3, 1, 0},      {0, 1, 0},      {4, 2, 0},      {1, 0, 0},      {2, 4, 0},      {9, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Development::GetDeveloperType_Static(c.purpose, c.wealth), c.type)
            << c.purpose << ", " << c.wealth;
    // The way back is not an inverse. Purpose 7 with wealth 3 gives 0x4300 above, yet 0x4300
    // reports wealth 2, so a caller cannot recover the wealth it passed in. Unknown types report
    // 0.
    const std::map<uint32, int32> wealths = {{0x1010, 1}, {0x1020, 2}, {0x1030, 3}, {0x3110, 1}, {0x3120, 2},
                                             {0x3130, 3}, {0x3320, 2}, {0x3330, 3}, {0x4100, 1}, {0x4200, 2},
                                             {0x4300, 2}, {0x4400, 3}, {0x4500, 0}, {0, 0}};
    for (const auto& [type, wealth] : wealths)
        EXPECT_EQ(Development::GetWealth_Static(type), wealth) << std::hex << type;
    // Both keys fit purpose * 4 + wealth + 1: 3 * 4 + 2 + 1 = 15 and 1 * 4 + 1 + 1 = 6.
    EXPECT_EQ(Development::BuildingMapKey(3, 2), 15);
    EXPECT_EQ(Development::BuildingMapKey(1, 1), 6);
}

TEST(BuildingDevelopmentTypes, DenserZonesTakeLighterBuildingsOfTheirKind)
{
    // Pairs are {building, zone} and hold in one direction: building 1 fits in zone 2, but
    // building 2 does not fit in zone 1. The loops try all 256 pairs, so a pair missing here must
    // be refused.
    const std::set<std::pair<int32, int32>> fits = {{1, 2}, {1, 3}, {2, 3},  {4, 5},  {4, 6},
                                                    {5, 6}, {8, 9}, {0, 11}, {0, 12}, {0, 15}};
    for (int32 building = 0; building <= 15; ++building)
        for (int32 zone = 0; zone <= 15; ++zone)
            EXPECT_EQ(Development::BuildingFitsInZone(building, zone),
                      building == zone || fits.contains({building, zone}))
                << building << " in " << zone;
    struct Case
    {
        int32 zone;
        uint32 firstStageRefused;
    };
    // A zone takes the stages below its limit: zone 1 takes 0 to 3 and zone 2 takes 0 to 6. A
    // limit of 99 lies above the stages tried, so none is refused, and 0 refuses even stage 0.
    const Case cases[] = {{0, 0}, {1, 4},  {2, 7},  {3, 99}, {4, 4},
                          {5, 7}, {6, 99}, {7, 99}, {9, 99}, {10, 0}};
    for (const Case& c : cases)
        for (uint32 stage = 0; stage < 16; ++stage)
            EXPECT_EQ(Development::GrowthStageFitsInZone(stage, c.zone), stage < c.firstStageRefused)
                << "zone " << c.zone << " stage " << stage;
}

using BuildingDevelopmentPool = GrowthWorld;

TEST_F(BuildingDevelopmentPool, TheMonthSizesThePoolFromTheCitysSuppliesWithinItsRange)
{
    InitWithDevelopers({});
    // The expected total is half the summed supplies, held between 100 and 2000. 1000 + 500 + 100
    // = 1600 gives 800, the sum of 10000 would give 5000 and is cut to 2000, and 50 gives 25,
    // raised to 100.
    struct Case
    {
        float residential;
        float commercial;
        float industrial;
        uint16 total;
    };
    // A negative product ends at the minimum, not the maximum.
    const Case cases[] = {
        {4000, 5000, 1000, 2000}, {50, 0, 0, 100}, {1000, 500, 100, 800}, {-500, 0, 0, 100}};
    for (const Case& c : cases)
    {
        mDemands.SetSupply(0x1001, c.residential);
        mDemands.SetSupply(0x3001, c.commercial);
        mDemands.SetSupply(0x4001, c.industrial);
        // A cycle that is still waiting skips the month, so each row has to bring the simulator
        // back to idle before the next row can resize the pool.
        mSimulator->DoMonthlySimulation();
        EXPECT_EQ(mSimulator->GetTotalConstructionResources(), c.total) << c.residential;
        // No developers: the cycle ends at the next idle call.
        mSimulator->DoIdle();
        mSimulator->DoIdle();
        EXPECT_EQ(mSimulator->GetUpdateState(), Sim::kUpdateIdle);
    }
}

TEST_F(BuildingDevelopmentPool, ClaimsNeverOverdrawAndReleasesNeverOwe)
{
    InitWithDevelopers({});
    // With no supplies set, Init leaves the pool at its minimum of 100, and the sums below start
    // from that.
    EXPECT_EQ(mSimulator->GetTotalConstructionResources(), 100);
    ASSERT_TRUE(mSimulator->ClaimConstructionResources(80));
    EXPECT_EQ(mSimulator->GetFreeConstructionResources(), 20);
    // A claim is granted whole or not at all: 30 against 20 free takes nothing, while the exact
    // remainder of 20 succeeds.
    EXPECT_FALSE(mSimulator->ClaimConstructionResources(30));
    EXPECT_EQ(mSimulator->GetFreeConstructionResources(), 20);
    EXPECT_TRUE(mSimulator->ClaimConstructionResources(20));
    EXPECT_EQ(mSimulator->GetFreeConstructionResources(), 0);
    // Releasing 150 against 100 claimed stops at zero claimed, so the surplus cannot raise the
    // free amount above the total.
    mSimulator->ReleaseConstructionResources(150);
    EXPECT_EQ(mSimulator->GetConstructionResourcePool()->QueryDemandValue(), 0.0f);
    EXPECT_EQ(mSimulator->GetFreeConstructionResources(), 100);
}

TEST_F(BuildingDevelopmentPool, TuningReplacesTheDefaultsItHolds)
{
    cKZPropertyHolder& tuning = Tuning();
    cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropConstructionResourceRange,
                                      std::vector<uint32>{10, 50});
    cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropWeightBias, uint32(3));
    cKZPropertyHelp::SetPropertyValue(&tuning, Sim::kPropStagePopulationMultipliers,
                                      std::vector<float>{0.5f, 0.75f});
    InitWithDevelopers({});
    EXPECT_EQ(mSimulator->GetTuning().minConstructionResources, 10u);
    EXPECT_EQ(mSimulator->GetTuning().maxConstructionResources, 50u);
    // This property was not set, so the default of one half stays: tuning replaces single values
    // and not the whole set.
    EXPECT_EQ(mSimulator->GetTuning().resourceMultiplier, 0.5f);
    EXPECT_EQ(mSimulator->GetTuning().weightBias, 3);
    // The fake city's difficulty is 0.
    EXPECT_EQ(mSimulator->GetStagePopulationMultiplier(), 0.5f);
}

TEST_F(BuildingDevelopmentPool, ADifficultyWithoutAMultiplierScalesNothing)
{
    InitWithDevelopers({});
    EXPECT_EQ(mSimulator->GetStagePopulationMultiplier(), 1.0f);
}

class BuildingDevelopmentGrowth : public GrowthWorld
{
protected:
    void SetUp() override
    {
        GrowthWorld::SetUp();
        mDevelopers = InitWithDevelopers({0x1010, 0x1020, 0x3110});
        for (cFakeGrowthDeveloper* developer : mDevelopers)
        {
            // Zero demand keeps a type out of the growth pass, so a test raises just the
            // developers it wants to see. List entries are x, z and stage.
            developer->SetDemand(0.0f);
            developer->mGrowthList = {{1, 1, 3}, {2, 2, 4}, {3, 3, 5}};
        }
    }
    std::vector<uint32> GrownTypes() const
    {
        std::vector<uint32> types;
        for (const auto& profile : mTracts.mGrown)
            types.push_back(static_cast<cFakeGrowthDeveloper*>(profile.mpDeveloper)->mType);
        return types;
    }

    FakeCycleClock mCycles;
    std::vector<cFakeGrowthDeveloper*> mDevelopers;
};

TEST_F(BuildingDevelopmentGrowth, DemandsOfFiveOrLessRequestNothing)
{
    // The fraction does not count: 5.9 is taken as 5 and falls short, whereas 6.0 is enough in the
    // next test. A developer without a demand object is passed over too.
    mDevelopers[0]->SetDemand(5.9f);
    mDevelopers[1]->SetDemand(-30.0f);
    mDevelopers[2]->mpDemand = nullptr;
    NewDay();
    EXPECT_TRUE(mTracts.mGrown.empty());
}

TEST_F(BuildingDevelopmentGrowth, TypesAreDrawnByWeightInAscendingOrder)
{
    // Weights 6 + 10 and 20 + 10.
    mDevelopers[0]->SetDemand(6.0f);
    mDevelopers[1]->SetDemand(20.0f);
    // The weights are 16 and 30, 46 together. A draw of 0 to 15 picks the first type and 16 to 45
    // the second, so 15 and 16 test both sides of the border. The seed must be set right before
    // Grow, whose first draw has to be the one out of 46.
    for (const auto& [r, first] : {std::pair{15u, 0x1010u}, std::pair{16u, 0x1020u}})
    {
        mTracts.mGrown.clear();
        Sim::Random().Seed(SeedDrawing(r, 46));
        mSimulator->Grow();
        ASSERT_EQ(GrownTypes().size(), 2u) << "each eligible type once a day";
        EXPECT_EQ(GrownTypes()[0], first) << "r = " << r;
    }
}

TEST_F(BuildingDevelopmentGrowth, SuccessiveDaysWalkDownTheGrowthListAndStartAgain)
{
    mDevelopers[0]->SetDemand(50.0f);
    mTracts.mGrowResult = 1;
    std::vector<std::pair<int32, int32>> tracts;
    for (int day = 0; day < 4; ++day)
        NewDay();
    for (const auto& profile : mTracts.mGrown)
        tracts.push_back({profile.mX, profile.mZ});
    // The marks remember which tracts a type has used, so each day takes the next entry. After the
    // third day the list is used up, the marks are emptied and the fourth day begins at {1, 1}
    // again, which is why a single mark remains below.
    EXPECT_EQ(tracts, (std::vector<std::pair<int32, int32>>{{1, 1}, {2, 2}, {3, 3}, {1, 1}}));
    EXPECT_EQ(mTracts.mGrown[1].mStage, 4);
    EXPECT_EQ(mSimulator->GetDayOfLastSuccessfulBuild(0x1010), mClock.mDay);
    EXPECT_EQ(Sim::GetGrowthMarks().at(0x1010), (std::set<Sim::tTract>{{1, 1}}));
}

TEST_F(BuildingDevelopmentGrowth, FailedGrowthLeavesTheDayOfTheLastSuccess)
{
    // A developer's last success starts out as the day it was set up. The request made here fails
    // and must not move that day; a type without a developer reports 0.
    const uint32 created = mClock.mDay;
    mDevelopers[0]->SetDemand(50.0f);
    NewDay();
    ASSERT_EQ(mTracts.mGrown.size(), 1u);
    EXPECT_EQ(mSimulator->GetDayOfLastSuccessfulBuild(0x1010), created);
    EXPECT_EQ(mSimulator->GetDayOfLastSuccessfulBuild(0x4400), 0u);
}

TEST_F(BuildingDevelopmentGrowth, DevelopersWithoutValidListsAreSkippedForTheDay)
{
    for (cFakeGrowthDeveloper* developer : mDevelopers)
        developer->SetDemand(50.0f);
    mDevelopers[1]->mbListsValid = false;
    mDevelopers[2]->mGrowthList.clear();
    NewDay();
    EXPECT_EQ(GrownTypes(), std::vector<uint32>{0x1010});
}

TEST_F(BuildingDevelopmentGrowth, ThePassStopsOnceItsSliceIsSpent)
{
    for (cFakeGrowthDeveloper* developer : mDevelopers)
        developer->SetDemand(50.0f);
    // Each request costs 2 ms on the fake clock. After two requests the slice is used up, so the
    // third type gets no turn although its demand is high enough.
    mTracts.mGrowMilliseconds = 2;
    NewDay();
    EXPECT_EQ(mTracts.mGrown.size(), 2u);
}

TEST_F(BuildingDevelopmentGrowth, TheMonthlyCycleWaitsForEveryMapUpdateThenPlansDecline)
{
    mDevelopers[0]->SetDemand(-30.0f);
    mDevelopers[0]->mDeclineList = {{7, 7, 0}};
    Send(cVQMSimulator::kMsgNewMonth);
    for (cFakeGrowthDeveloper* developer : mDevelopers)
        EXPECT_EQ(developer->mMapUpdates, 1);
    mDevelopers[0]->mbMapFinished = mDevelopers[2]->mbMapFinished = true;
    mSimulator->DoIdle();
    EXPECT_EQ(mSimulator->GetUpdateState(), Sim::kUpdateWaiting);
    // A supply of 10000 would lift the pool to 2000 if the month were handled, so a total still at
    // 100 proves that the waiting cycle ignored the call.
    mDemands.SetSupply(0x1001, 10000.0f);
    mSimulator->DoMonthlySimulation();
    EXPECT_EQ(mSimulator->GetTotalConstructionResources(), 100) << "a waiting cycle skips the month";
    EXPECT_EQ(mDevelopers[0]->mMapUpdates, 1);
    mDevelopers[1]->mbMapFinished = true;
    // This call only notices that the last map is finished; the plan is made by the following one,
    // so the work is spread over idle calls.
    mSimulator->DoIdle();
    EXPECT_TRUE(mSimulator->GetDeclinePlan().empty());
    mSimulator->DoIdle();
    ASSERT_EQ(mSimulator->GetDeclinePlan().size(), 1u);
    EXPECT_EQ(mSimulator->GetUpdateState(), Sim::kUpdateIdle);
}

TEST_F(BuildingDevelopmentGrowth, OnlyDeepNegativeDemandPlansDeclineAndNeverForPurposeFive)
{
    struct Case
    {
        float demand;
        int32 purpose;
        bool planned;
    };
    // The fraction is dropped here as well: -20.9 counts as -20 and plans nothing, -21 does.
    // Purpose 5 is exempt however low its demand falls.
    const Case cases[] = {{-21.0f, 1, true}, {-20.9f, 1, false}, {-500.0f, 5, false}, {-25.0f, 6, true}};
    for (const Case& c : cases)
    {
        mDevelopers[0]->SetDemand(c.demand);
        mDevelopers[0]->mPurpose = c.purpose;
        mDevelopers[0]->mDeclineList = {{4, 4, 0}, {5, 5, 0}};
        // A new plan replaces the old one. The second row expects 0 entries right after the first
        // row left 2, which would fail if plans piled up.
        mSimulator->PlanDecline();
        EXPECT_EQ(mSimulator->GetDeclinePlan().size(), c.planned ? 2u : 0u) << c.demand << ", " << c.purpose;
    }
}

TEST_F(BuildingDevelopmentGrowth, PlansFallDueOneADayAndASuccessEndsTheDay)
{
    mDevelopers[0]->SetDemand(-40.0f);
    mDevelopers[1]->SetDemand(-25.0f);
    mDevelopers[0]->mDeclineList = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    mDevelopers[1]->mDeclineList = {{1, 1, 0}, {2, 1, 0}};
    const uint32 planned = mClock.mDay;
    mSimulator->PlanDecline();
    std::vector<uint32> days;
    for (const Sim::Plan& plan : mSimulator->GetDeclinePlan())
    {
        days.push_back(plan.mDay);
        EXPECT_EQ(plan.mStage, 0);
    }
    // The days run on across developers: three plans for the first and two for the second take
    // five days in a row, starting today.
    EXPECT_EQ(days, (std::vector<uint32>{planned, planned + 1, planned + 2, planned + 3, planned + 4}));

    // Two days pass unattended: the walk catches up until a decline works.
    mClock.mDay = planned + 1;
    mTracts.mDeclineResult = 1;
    // Two plans are due, but the first succeeds and ends the walk, leaving the second for a later
    // call.
    mSimulator->ExecuteDeclinePlan();
    EXPECT_EQ(mTracts.mDeclined.size(), 1u);
    EXPECT_EQ(mSimulator->GetDeclinePlan().size(), 4u);
    mTracts.mDeclineResult = 0;
    // A failed plan is removed too and not tried again. The walk then stops at the next entry,
    // which is not due until planned + 2.
    mSimulator->ExecuteDeclinePlan();
    EXPECT_EQ(mTracts.mDeclined.size(), 2u);
    EXPECT_EQ(mSimulator->GetDeclinePlan().size(), 3u);
    EXPECT_EQ(mTracts.mDeclined[0].mStage, 0);
}

TEST_F(BuildingDevelopmentGrowth, APlanWhoseDemandRecoveredIsDroppedWithoutARequest)
{
    mDevelopers[0]->SetDemand(-25.0f);
    mDevelopers[0]->mDeclineList = {{1, 0, 0}, {2, 0, 0}};
    mSimulator->PlanDecline();
    mDevelopers[0]->SetDemand(-19.0f);
    // Both plans are now due. Demand is read again at execution, and -19 is no longer low enough,
    // so they are discarded without reaching mTracts.
    mClock.mDay += 1;
    mSimulator->ExecuteDeclinePlan();
    EXPECT_TRUE(mTracts.mDeclined.empty());
    EXPECT_TRUE(mSimulator->GetDeclinePlan().empty());
}
