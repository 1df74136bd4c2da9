/*
 * Checks how the aura simulator turns lots, residents, funding and local effects into a value for
 * each tract, and from those into the mayor rating, hotspots and riots. The first test calls the
 * grid arithmetic directly; the others drive the simulator with RunCycle, messages or direct calls
 * and then read its state. Tuning is set before Start, or followed by ReadSimulatorTunableValues,
 * since the simulator works from the values it has read. The smoothed grid carries over from one
 * cycle to the next, so a test that compares cycles sets it between them.
 */
#include "VQMSim/Aura/VQMAuraGridCallbacks.h"
#include "VQMSim/tests/Aura/AuraFixture.h"

#include <cmath>

namespace
{
// One cell of the grid combinations against a plain model.
TEST(AuraGridCallbacks, CombineOneCellAsTheModelSays)
{
    cVQMResponseCurve doubling;
    doubling.SetResponseCurveData(std::vector<VQMPoint<float>>{{0.0f, 0.0f}, {100.0f, 200.0f}});
    float factor = 0.5f;
    const struct
    {
        // The factor of 0.5 scales positive sources but not negative ones: 9 gives 4.5, cut to 4,
        // while -9 goes in whole. Adding stops at the end of the int16 range, so 32000 + 16000 is
        // stored as 32767 and does not wrap.
        int16 destination, source, assigned, added;
    } factors[] = {{10, 9, 4, 14}, {10, -9, -9, 1}, {-3, 0, 0, -3}, {32000, 32000, 16000, 32767}};
    for (const auto& test : factors)
    {
        int16 assigned = test.destination, added = test.destination;
        nVQMAuraGrids::AssignWithFactor(assigned, test.source, &factor);
        nVQMAuraGrids::AddWithFactor(added, test.source, &factor);
        EXPECT_EQ(assigned, test.assigned) << test.source;
        EXPECT_EQ(added, test.added) << test.destination << " + " << test.source;
    }
    const struct
    {
        // -128 marks a cell without a value and stays, whatever is added. Sums therefore stop at
        // -127 at the lower end: -100 - 90 is -190, and storing it as -128 would turn a very low
        // cell into an empty one. At the upper end, 100 plus the curve's 100 stops at 127.
        int8 destination;
        int16 source;
        bool curve;
        int8 expected;
    } curves[] = {{-128, 50, true, -128}, {-128, 50, false, -128},  {10, 20, true, 50}, {10, 20, false, 30},
                  {100, 50, true, 127},   {-100, -90, false, -127}, {0, 40, true, 80},  {126, 1, false, 127}};
    for (const auto& test : curves)
    {
        int8 value = test.destination;
        nVQMAuraGrids::AddCurve<int16>(value, test.source, test.curve ? &doubling : nullptr);
        EXPECT_EQ(value, test.expected) << int(test.destination) << " " << test.source << " " << test.curve;
    }
    // A trip length of 0 reads as the longest; without a curve nothing moves.
    int8 trip = 0;
    // The curve itself gives 0 at 0, so the 127 can come only from the special case for that
    // length. The 25 further down is 5 plus the curve's 20.
    nVQMAuraGrids::AddTripLengthCurve(trip, 0, &doubling);
    EXPECT_EQ(trip, 127);
    trip = 5;
    nVQMAuraGrids::AddTripLengthCurve(trip, 10, nullptr);
    EXPECT_EQ(trip, 5);
    nVQMAuraGrids::AddTripLengthCurve(trip, 10, &doubling);
    EXPECT_EQ(trip, 25);
}

TEST_F(AuraTest, AnswersItsInterfacesAndJoinsTheClockOnlyOnceEstablished)
{
    Start();
    for (uint32 iid :
         {cIHBUnknown::kIID, cIVQMAuraSimulator::kIID, cIHBMessageTarget2::kIID, cIHBSerializable::kIID})
    {
        cIHBUnknown* face = nullptr;
        EXPECT_TRUE(mSimulator->QueryInterface(iid, reinterpret_cast<void**>(&face))) << iid;
        if (face)
            face->Release();
    }
    void* none = nullptr;
    EXPECT_FALSE(mSimulator->QueryInterface(0x12345678, &none));
    EXPECT_EQ(mSimulator->GetHBCLSID(), 0x0990BDD8u);
    const uint32 established = cVQMSimulator::kAgentRunsEstablished;
    EXPECT_EQ(mCity->mClock.mAgents,
              (std::vector<std::pair<int, uint32>>{{cVQMSimulator::kIntervalSimulationBegin, established},
                                                   {cVQMSimulator::kIntervalIdle, established},
                                                   {cVQMSimulator::kIntervalDay, established},
                                                   {cVQMSimulator::kIntervalMonth, established}}));
    // No agent call arrives before establishment: the grids stay as made.
    EXPECT_EQ(mSimulator->GetMayorRating(), 0);
    EXPECT_EQ(Aura(0, 0), 0);
    // The aura starts at 0 but the smoothed grid at the no-value mark, so that the first cycle
    // takes its target whole and does not blend it with a 0 that was never computed.
    EXPECT_EQ(mSimulator->mpSmoothedGrid->GetTractValue(0, 0), cAura::kNoValue);
    EXPECT_EQ(mSimulator->GetParkMap()->GetInstanceID(), cAura::kParkMapInstance);
    EXPECT_EQ(mSimulator->GetLandmarkMap()->GetInstanceID(), cAura::kLandmarkMapInstance);
    EXPECT_EQ(mSimulator->GetTransientAuraGrid()->GetInstanceID(), cAura::kTransientGridInstance);
}

TEST_F(AuraTest, ACityWithoutLotsEndsItsCycleAtTheLotPassAndKeepsItsRating)
{
    Start();
    // 33 differs from the 0 a new simulator starts with, so finding it afterwards shows that the
    // early end neither resets nor recomputes the rating.
    mSimulator->mnMayorRating = 33;
    EXPECT_EQ(RunCycle(), 4);
    EXPECT_EQ(mSimulator->GetMayorRating(), 33);
    EXPECT_EQ(PostedUpdates(), 0u);
}

TEST_F(AuraTest, LotsWithoutResidentsRateZeroWithNoBestOrWorstTractButPostTheUpdate)
{
    // A base of 40 makes a wrongly seeded tract stand out from 0. The lots differ in what they
    // lack: the first has a building but no occupants, the second occupants but no building, the
    // third only occupants of a kind that is not residential.
    Tune(cAura::kPropBaseAura, 40);
    mLots.Add({0, 0, 3, 3}, &mStanding, {});
    mLots.Add({4, 0, 7, 3}, nullptr, {{{0x1010, 9}}});
    mLots.Add({8, 0, 11, 3}, &mStanding, {{{0x2010, 9}}});
    Start();
    mSimulator->mBestCell = {6, 10};
    mSimulator->mWorstCell = {14, 18};
    RunCycle();
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z)
            ASSERT_EQ(Aura(x, z), 0) << x << " " << z;
    VQMPoint<int> cell;
    EXPECT_EQ(mSimulator->GetMayorRating(), 0);
    // With no tract taking part, the highest and lowest ratings stay at the opposite ends of the
    // range, and the cells keep what was put in them before the cycle.
    EXPECT_EQ(mSimulator->GetMaxMayorRating(cell), -128);
    EXPECT_EQ(cell.x, 6);
    EXPECT_EQ(mSimulator->GetMinMayorRating(cell), 127);
    EXPECT_EQ(cell.z, 18);
    EXPECT_TRUE(mSimulator->mHotspots.empty());
    EXPECT_EQ(PostedUpdates(), 1u);
    EXPECT_EQ(mHistory.mRecorded[cAura::kHistoryMayorRating], 0);
}

TEST_F(AuraTest, ResidentsSeedTheirTractsAndTheRatingWeighsThemByPopulation)
{
    // Wealth 0 and 2 residents at base 40 and -20; the mixed lot is 10.
    Tune(cAura::kPropBaseAura, 40);
    Tune(cAura::kPropBaseAura + 2, -20);
    Residents({0, 0, 3, 3}, 10);
    Residents({8, 8, 11, 11}, 30, 0x1030);
    // Two wealths share this lot, so its value is (40 * 10 - 20 * 10) / 20. No population is set
    // for its tract, which therefore has an aura but no weight in the rating.
    mLots.Add({16, 16, 19, 19}, &mStanding, {{{0x1010, 10}}, {{0x1030, 10}, {0x9999, 0}}});
    mPopulation[0]->SetTractValue(0, 0, 30);
    mPopulation[2]->SetTractValue(2, 2, 10);
    Start();
    RunCycle();
    EXPECT_EQ(Aura(0, 0), 40);
    EXPECT_EQ(Aura(2, 2), -20);
    EXPECT_EQ(Aura(4, 4), 10);
    EXPECT_EQ(Aura(1, 1), 0);
    // (40 * 30 - 20 * 10) / 40
    EXPECT_EQ(mSimulator->GetMayorRating(), 25);
    EXPECT_EQ(mHistory.mRecorded[cAura::kHistoryMayorRating], 25);
    VQMPoint<int> cell;
    EXPECT_EQ(mSimulator->GetMaxMayorRating(cell), 40);
    // The answer is in cells: a tract is 4 cells wide and its middle cell is 4 * tract + 2, so
    // tract (2, 2) is reported as (10, 10).
    EXPECT_EQ(std::pair(cell.x, cell.z), std::pair(2, 2));
    EXPECT_EQ(mSimulator->GetMinMayorRating(cell), -20);
    EXPECT_EQ(std::pair(cell.x, cell.z), std::pair(10, 10));
    EXPECT_EQ(mSimulator->GetAuraValue(9, 10), -20);
    EXPECT_EQ(mSimulator->GetAuraValue(-1, 0), 0);
    EXPECT_EQ(mSimulator->GetAuraValue(0, 32), 0);
}

TEST_F(AuraTest, PopulationGridsOfAnotherTractSizeAreReadThroughTheTractsCells)
{
    Tune(cAura::kPropBaseAura, 40);
    Tune(cAura::kPropBaseAura + 2, -20);
    Residents({0, 0, 3, 3}, 10);
    Residents({8, 8, 11, 11}, 30, 0x1030);
    // Residents per cell, and per block of 8 cells covering tracts 2 and 3.
    cJXAutoRefCount<cIVQMSimGrid<uint16>> fine, coarse;
    for (auto [grid, size] : {std::pair(&fine, 1), std::pair(&coarse, 8)})
    {
        cIVQMSimGrid<uint16>* made = VQMMakeSimGrid<uint16>(size, 0);
        made->SetTractValues(0);
        *grid = made;
        made->Release();
    }
    // Cells (0, 0) and (3, 2) both lie in tract (0, 0) and sum to 30. Cell (4, 4) lies in tract
    // (1, 1), which has no lot; counting its 99 would drag the rating from 25 down to 7.
    fine->SetTractValue(0, 0, 10);
    fine->SetTractValue(3, 2, 20);
    fine->SetTractValue(4, 4, 99);
    // Tract (2, 2) is one of four inside this block. The block's 10 counts once for it, neither
    // once per cell nor cut into quarters.
    coarse->SetTractValue(1, 1, 10);
    mResidents.mPopulation = {fine, nullptr, coarse};
    Start();
    RunCycle();
    // (40 * 30 - 20 * 10) / 40
    EXPECT_EQ(mSimulator->GetMayorRating(), 25);
}

TEST_F(AuraTest, SmoothingBlendsLastMonthsValueAndStepsAwayFromZero)
{
    const struct
    {
        // The step is 0.4 of the difference, rounded away from zero: 120 to 127 gives 2.8, so 3,
        // and the result is 123. Rounding towards zero would never close a difference of 1, as in
        // 10 to 11. An old value of -128 means there is nothing to blend with, and the target is
        // taken whole.
        int8 old;
        int32 target;
        int8 expected;
    } cases[] = {{10, 10, 10}, {10, 11, 11},   {10, 9, 9},      {-128, 77, 77},
                 {0, 100, 40}, {0, -100, -40}, {120, 127, 123}, {-128, -127, -127}};
    Tune(cAura::kPropBaseAura, 0);
    Residents({0, 0, 3, 3}, 10);
    Start();
    RunCycle();
    for (const auto& test : cases)
    {
        mSimulator->mpSmoothedGrid->SetTractValue(0, 0, test.old);
        mOrdinances.mOffset = test.target;
        Send(cVQMSimulator::kMsgNewMonth);
        RunCycle();
        EXPECT_EQ(mSimulator->mpSmoothedGrid->GetTractValue(0, 0), test.expected)
            << int(test.old) << " to " << test.target;
    }
}

TEST_F(AuraTest, ARaisedTaxShiftsItsResidentsEveryCycleUntilItIsBack)
{
    SetCurve(cAura::kPropTaxChangeCurve, {-10.0f, 30.0f, 10.0f, -30.0f});
    Tune(cAura::kPropBaseAura, 50);
    Tune(cAura::kPropBaseAura + 1, 50);
    Residents({0, 0, 3, 3}, 10);
    Residents({4, 0, 7, 3}, 10, 0x1020);
    mBudget.mTaxRates.fill(9.0f);
    Start();
    RunCycle();
    mBudget.mTaxRates[0] = 11.0f;
    // Both cycles must give 44. If the tax were compared with that of the cycle before, the second
    // would see no change and return to 50.
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        // Cleared so that the cycle stores its target unblended; smoothing from 50 towards 44
        // would give 47.
        mSimulator->mpSmoothedGrid->SetTractValues(cAura::kNoValue);
        RunCycle();
        // The curve at 2 is -6.
        EXPECT_EQ(Aura(0, 0), 44) << cycle;
        EXPECT_EQ(Aura(1, 0), 50) << cycle;
    }
    mBudget.mTaxRates[0] = 9.0f;
    mSimulator->mpSmoothedGrid->SetTractValues(cAura::kNoValue);
    RunCycle();
    EXPECT_EQ(Aura(0, 0), 50);
}

TEST_F(AuraTest, CurvesAddTheirEffectsAndALandValueCurveShiftsTheBase)
{
    SetCurve(cAura::kPropParkCurve, {0.0f, 0.0f, 100.0f, 10.0f});
    SetCurve(cAura::kPropLandValueCurve, {-10.0f, -10.0f, 10.0f, 10.0f});
    Tune(cAura::kPropBaseAura, 20);
    Residents({0, 0, 3, 3}, 10).mWealth = 1;
    mLandValue.mType = 3;
    Start();
    // The effect grid holds the full effect, and the cycle writes the funded share to the map, so
    // a change of funding leaves this grid as it is.
    mSimulator->mpParkEffectGrid->SetTractValue(0, 0, 100);
    mBudget.Fund(cAura::kParksDepartment, 0.5f);
    RunCycle();
    // Half-funded parks give 50 on the map, 5 on the curve; land value type
    // 3 less wealth 1 gives 2.
    EXPECT_EQ(mSimulator->GetParkMap()->GetTractValue(0, 0), 50);
    EXPECT_EQ(Aura(0, 0), 27);
}

TEST_F(AuraTest, TransientEffectsOfAKindNeedBothRadiusAndMagnitudeAndDecayAfterEachCycle)
{
    const auto kinds = cAura::kPropTransientEffect;
    // Each pair is the magnitude, then the radius. The first three lack one of them, through a 0
    // or a missing element, and must leave the grid alone.
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, kinds + 0, std::vector<float>{30.0f, 0.0f});
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, kinds + 1, std::vector<float>{0.0f, 64.0f});
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, kinds + 2, std::vector<float>{30.0f});
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, kinds + 3, std::vector<float>{50.0f, 128.0f});
    Start();
    cIVQMSimGrid<int8>* transient = mSimulator->GetTransientAuraGrid();
    for (auto kind :
         {cIVQMAuraSimulator::kTransientAuraFire, cIVQMAuraSimulator::kTransientAuraPlanting,
          cIVQMAuraSimulator::kTransientAuraLotPlaced, cIVQMAuraSimulator::TransientAuraEffect(7)})
        mSimulator->AddTransientEffect(72.0f, 72.0f, kind);
    EXPECT_EQ(transient->GetTractValue(1, 1), 0);
    mSimulator->AddTransientEffect(72.0f, 72.0f, 64.0f, 0.0f);
    // NaN compares false with every number, so a plain check for 0 or less would let it through.
    mSimulator->AddTransientEffect(72.0f, 72.0f, NAN, 30.0f);
    EXPECT_EQ(transient->GetTractValue(1, 1), 0);

    // A network piece inserted, not removed, is the last kind.
    cAuraOccupant road(cIVQMOccupant::kTypeNetwork, 72.0f, 72.0f);
    Send(cAura::kMsgOccupantRemoved, static_cast<cIVQMOccupant*>(&road));
    EXPECT_EQ(transient->GetTractValue(1, 1), 0);
    Send(cAura::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&road));
    // Tracts are 64 units wide, so position 72 lies in tract 1. A radius of 128 reaches to 200:
    // tract 2, from 128 to 192, gets a share, while tract 5 starts at 320 and gets none.
    EXPECT_EQ(transient->GetTractValue(1, 1), 50);
    EXPECT_GT(transient->GetTractValue(2, 1), 0);
    EXPECT_EQ(transient->GetTractValue(5, 1), 0);

    // A city without lots stops at the lot pass, so this lot lets the cycle run to its end, where
    // the 50 drops to 20.
    Residents({0, 0, 3, 3}, 10);
    RunCycle();
    EXPECT_EQ(transient->GetTractValue(1, 1), 20);
}

TEST_F(AuraTest, OnlyTractsBelowTheThresholdAreHotspotsAndSmallClustersAreDropped)
{
    // The first limit is the threshold, a negative number kept in an unsigned property; the last
    // is the smallest cluster that is kept.
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cAura::kPropHotspotLimits,
                                      std::vector<uint32>{uint32(-20), 8, 3});
    Tune(cAura::kPropBaseAura, -30);
    Tune(cAura::kPropBaseAura + 1, -20);
    // Three unhappy tracts together, one apart, and one at the threshold.
    for (int x : {0, 1, 2})
        Residents({4 * x, 0, 4 * x + 3, 3}, 10);
    Residents({28, 28, 31, 31}, 10);
    Residents({0, 16, 3, 19}, 10, 0x1020);
    Start();
    RunCycle();
    EXPECT_EQ(mSimulator->mHotspots,
              (std::vector<cAura::tHotspot>{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {7, 7, 1}}));
    // The position is cut to whole tracts at each merge, not once at the end: 0 and 1 give 0, then
    // (0 * 2 + 2) / 3 is 0 again, although the true mean is 1. The lone tract (7, 7) is below the
    // smallest size of 3.
    EXPECT_EQ(mSimulator->mHotspotClusters, (std::list<cAura::tHotspot>{{0, 0, 3}}));
}

TEST_F(AuraTest, ClustersMergeIntoTheFirstNearOneInOrder)
{
    Start();
    mSimulator->mHotspots = {{0, 0, 1}, {3, 0, 1}, {20, 20, 1}, {6, 1, 1}, {0, 16, 1}};
    cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, cAura::kPropHotspotLimits,
                                      std::vector<uint32>{196, 8, 1});
    // Start has already read the tuning, so the new limits count only after this. Their smallest
    // size of 1 keeps the clusters of a single tract.
    mSimulator->ReadSimulatorTunableValues();
    mSimulator->ComputeHotspotList();
    // (0,0) and (3,0) make (1,0) of 2; (6,1) joins it: (8/3, 1/3).
    EXPECT_EQ(mSimulator->mHotspotClusters, (std::list<cAura::tHotspot>{{2, 0, 3}, {20, 20, 1}, {0, 16, 1}}));
}

TEST_F(AuraTest, ARiotIsAskedForAtAClusterWhenTheCurveBeatsTheDraw)
{
    SetCurve(cAura::kPropRiotCurve, {0.0f, 100.0f, 1000.0f, 100.0f});
    Start();
    mSimulator->mHotspotClusters = {{3, 5, 20}};
    mSimulator->CheckForStartingRiot();
    // The place asked for is the middle cell of tract (3, 5): 4 * 3 + 2 and 4 * 5 + 2.
    EXPECT_EQ(mDisasters.mRiots.mAttempts, (std::vector<std::pair<int32, int32>>{{14, 22}}));
    // Without the riot manager, or without a curve, nothing is asked.
    mDisasters.mbRiots = false;
    mSimulator->CheckForStartingRiot();
    mDisasters.mbRiots = true;
    mTuning.mProperties.RemoveProperty(cAura::kPropRiotCurve, false);
    mSimulator->ReadSimulatorTunableValues();
    mSimulator->CheckForStartingRiot();
    EXPECT_EQ(mDisasters.mRiots.mAttempts.size(), 1u);
}

TEST_F(AuraTest, TheDailyMessageCatchesTheStepsUpSoACycleEndsWithin18Days)
{
    Residents({0, 0, 3, 3}, 10);
    Start();
    mCity->mClock.mDateNumber = 1000;
    EXPECT_TRUE(Send(cVQMSimulator::kMsgNewDay));
    // Ten days on, the clock delivers the day again for as long as it is
    // refused: the steps catch up with the days.
    mCity->mClock.mDateNumber = 1010;
    int refused = 0;
    // Each refused call still moves the cycle on while the date stands still. Seven refusals and
    // the accepted call bring the step to 10, the days passed since 1000. The bound keeps a
    // simulator that refuses for ever from hanging the run.
    while (!Send(cVQMSimulator::kMsgNewDay))
        ASSERT_LT(++refused, 100);
    EXPECT_EQ(refused, 7);
    EXPECT_EQ(mSimulator->mnCycleStep, 10);
    uint32 day = 1010;
    while (mSimulator->mnCycleStep != 0)
    {
        mCity->mClock.mDateNumber = ++day;
        while (!Send(cVQMSimulator::kMsgNewDay))
            ASSERT_LT(++refused, 100);
    }
    EXPECT_EQ(day, 1018u);
    EXPECT_EQ(PostedUpdates(), 1u);
}

TEST_F(AuraTest, ParkLandmarkAndBuildingEffectsComeAndGoWithTheirOccupants)
{
    Start();
    cAuraOccupant park(cIVQMOccupant::kTypeBuilding, 40.0f, 40.0f);
    park.SetPair(cAura::kPropParkEffect, {40, 8});
    park.SetPair(cAura::kPropBuildingEffect, {-20, 4});
    cAuraOccupant landmark(cIVQMOccupant::kTypeBuilding, 200.0f, 200.0f);
    landmark.SetPair(cAura::kPropLandmarkEffect, {60, 8});
    mBudget.mLandmarkDepartments[&landmark.mProperties] = 0x77;
    cAuraOccupant shortPair(cIVQMOccupant::kTypeBuilding, 40.0f, 40.0f);
    shortPair.SetPair(cAura::kPropParkEffect, {40});
    // The park's lot spans cells 0 to 5: its middle cell nearer the
    // position is 2, tract 0; the position alone is cell 2 too, tract 0.
    cAuraBuilding parkLot(&park);
    mLots.Add({0, 0, 5, 5}, &parkLot, {});

    for (cAuraOccupant* occupant : {&park, &landmark, &shortPair})
        Send(cAura::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(occupant));
    EXPECT_EQ(mSimulator->mpParkEffectGrid->GetTractValue(0, 0), 40);
    EXPECT_EQ(mSimulator->mpBuildingEffectGrid->GetTractValue(0, 0), -20);
    // This has to stop the test on failure: indexing a map with a key it lacks inserts an empty
    // entry, and the next line would call through a null grid.
    ASSERT_EQ(mSimulator->mLandmarkDepartmentGrids.count(0x77), 1u);
    EXPECT_EQ(mSimulator->mLandmarkDepartmentGrids[0x77]->GetTractValue(3, 3), 60);

    mBudget.Fund(0x77, 0.5f);
    // Half funding turns the landmark's 60 into 30 on the map only; its effect grid keeps the 60
    // that removal later takes away. The park's lot keeps this cycle from stopping at the lot
    // pass.
    RunCycle();
    EXPECT_EQ(mSimulator->GetLandmarkMap()->GetTractValue(3, 3), 30);

    for (cAuraOccupant* occupant : {&park, &landmark, &shortPair})
        Send(cAura::kMsgOccupantRemoved, static_cast<cIVQMOccupant*>(occupant));
    // Removal must take exactly what insertion added. The occupant with the short pair added
    // nothing, so its removal must not push the park grid below 0.
    EXPECT_EQ(mSimulator->mpParkEffectGrid->GetTractValue(0, 0), 0);
    EXPECT_EQ(mSimulator->mpBuildingEffectGrid->GetTractValue(0, 0), 0);
    EXPECT_EQ(mSimulator->mLandmarkDepartmentGrids[0x77]->GetTractValue(3, 3), 0);
    // An ignored occupant changes nothing.
    cKZPropertyHelp::SetPropertyValue(&park.mProperties, cAura::kPropIgnored, int32(1));
    Send(cAura::kMsgOccupantInserted, static_cast<cIVQMOccupant*>(&park));
    EXPECT_EQ(mSimulator->mpParkEffectGrid->GetTractValue(0, 0), 0);
}

TEST_F(AuraTest, StrikeBustingEndsTheStrikesOfItsKind)
{
    Start();
    const struct
    {
        // Vectors compare in order, so busting all strikes must go through police, fire, health
        // and school in that sequence.
        cIVQMAuraSimulator::eStrikeBuster kind;
        std::vector<std::string> ended;
    } cases[] = {{cIVQMAuraSimulator::kBustAllStrikes, {"police", "fire", "health", "school"}},
                 {cIVQMAuraSimulator::kBustPoliceStrike, {"police"}},
                 {cIVQMAuraSimulator::kBustFireStrike, {"fire"}},
                 {cIVQMAuraSimulator::kBustHealthStrike, {"health"}},
                 {cIVQMAuraSimulator::kBustSchoolStrike, {"school"}},
                 {cIVQMAuraSimulator::eStrikeBuster(5), {}}};
    for (const auto& test : cases)
    {
        mResidents.mEnded.clear();
        mSimulator->BustStrike(test.kind);
        EXPECT_EQ(mResidents.mEnded, test.ended) << test.kind;
    }
    // With these two simulators gone only the fire strike ends, so health and school both depend
    // on the residential one. A null simulator is skipped without stopping those after it.
    WL::spPoliceSim = nullptr;
    WL::spResidentialSim = nullptr;
    mResidents.mEnded.clear();
    mSimulator->BustStrike(cIVQMAuraSimulator::kBustAllStrikes);
    EXPECT_EQ(mResidents.mEnded, std::vector<std::string>{"fire"});
}
} // namespace
