/*
 * Checks the traffic simulator's upkeep by writing its fields directly, running one update step
 * and reading back fields, posted messages, budget items or recorded history. The fixture installs
 * the history before the simulator starts and clears the global pointers before the base fixture
 * tears down. Tests lend the simulator objects that live on the stack, so the network must be
 * taken away again before the test returns. Chance is removed by giving strikes and accidents a
 * likelihood of one or more, and time by stopping the accident timer and setting its reading by
 * hand.
 */
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/tests/Fixtures/LaneTestNetworkMap.h"
#include "VQMLib/tests/Drawing/NullVQMViewUtilities.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/tests/Simulator/FakeOrdinances.h"
#include "VQMSim/tests/Simulator/RecordingHistory.h"
#include "VQMSim/tests/Traffic/TrafficFixture.h"

#include <cmath>
#include <limits>

// The month's wear of roads and rails, the transit strike, the accident
// check, the departments' prices and the history.
class TrafficUpkeepTest : public TrafficTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because it prepares what Start works on. The history
        // pointer is set before Start, so the simulator finds it from its first step.
        TrafficTest::SetUp();
        WL::spHistoryWarehouse = &mHistory;
        Start();
    }
    void TearDown() override
    {
        // The global pointers may still name objects that lived in a finished test body, so they
        // are cleared before the base teardown can reach them.
        WL::spHistoryWarehouse = nullptr;
        WL::spOrdinanceSim = nullptr;
        WL::spViewUtilities = nullptr;
        // Strike messages hold the simulator.
        mServer.mPosted.clear();
        TrafficTest::TearDown();
    }
    // A road piece on cell (2, 3), in view, as the network the simulator
    // reads; the test takes the network away again.
    struct sRoadInView
    {
        // These members are lent by address to the simulator and the global view pointer, so the
        // struct has to outlive every use made of them in the test.
        cNullVQMViewUtilities view;
        cLaneTestNetworkMap network;
        cUncounted<cFakeOccupant> road;
    };
    void PutInView(sRoadInView& inView)
    {
        WL::spViewUtilities = &inView.view;
        inView.network.AddPiece(2, 3)->mpPieceOccupant = &inView.road;
        // This is a plain pointer into the caller's struct. A caller has to set mpTrafficNetwork
        // back to null before the struct goes out of scope, or the teardown would meet a dangling
        // pointer.
        mSimulator->mpTrafficNetwork = &inView.network;
    }
    // A road on each cell of the first rows, with road information.
    void LayRoads(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Cells fill a row along x before moving to the next z. In a city 64 cells wide, i =
            // 70 gives x = 6 and z = 1. The count must not exceed the city's cells.
            const int x = i % mCity.mCellCountX;
            const int z = i / mCity.mCellCountX;
            mSimulator->mRoadCells.insert(cTraffic::CellKey(x, z));
            // Network 1 is the road network here and 2 the rail network. The piece count is not
            // touched, so a test that needs a damaged share sets mRoadPieceCount itself.
            mSimulator->AddNetworkInfo(1, x, z);
        }
    }
    void SetTransitFunding(float fraction)
    {
        mSimulator->GetMassTransitBudget()->SetFundingPercentage(VQMPercentage(fraction), 0);
    }
    void SetRoadFunding(float fraction)
    {
        mSimulator->GetRoadsBudget()->SetFundingPercentage(VQMPercentage(fraction), 0);
    }
    size_t PostedCount(uint32 type) const { return mServer.Posted(type).size(); }

    // Signed values as the four-byte array an ordinance stores them in.
    static std::vector<uint32> SignedArray(std::initializer_list<int32> values)
    {
        // Building from iterators converts negatives modulo 2^32, where a braced list would reject
        // the narrowing. -60 becomes 4294967236, which reads back as -60 when taken as a signed
        // 32-bit value.
        return std::vector<uint32>(values.begin(), values.end());
    }

    using cTraffic = cVQMTrafficSimulator;
    cRecordingHistory mHistory;
};

TEST_F(TrafficUpkeepTest, FundingMovesTheDamagedFractionWithinItsBounds)
{
    struct Case
    {
        float damage;
        float funding;
        float expected;
    };
    // Full funding takes 0.01 off the damage and no funding adds 0.02. The middle cases hit the
    // bounds: 0.995 + 0.02 = 1.015 is held at 1, and 0.005 - 0.01 = -0.005 is held at 0. Funding
    // of 1.2 heals faster, by 0.04.
    for (const Case& c : {Case{0.5f, 1.0f, 0.49f}, Case{0.5f, 0.0f, 0.52f}, Case{0.995f, 0.0f, 1.0f},
                          Case{0.005f, 1.0f, 0.0f}, Case{0.5f, 1.2f, 0.46f}})
    {
        mSimulator->mRoadDamage = c.damage;
        mSimulator->mRailDamage = c.damage;
        mSimulator->ApplyRoadFunding(VQMPercentage(c.funding));
        mSimulator->ApplyMassTransitFunding(VQMPercentage(c.funding));
        EXPECT_NEAR(mSimulator->mRoadDamage, c.expected, 1e-5f) << c.damage << " " << c.funding;
        EXPECT_NEAR(mSimulator->mRailDamage, c.expected, 1e-5f) << c.damage << " " << c.funding;
    }
}

TEST_F(TrafficUpkeepTest, TheDamagedShareOfThePiecesBecomesPotholesAndHeals)
{
    LayRoads(100);
    mSimulator->mRoadPieceCount = 100;
    // Funding is applied before the share is taken: 0.169 - 0.01 = 0.159, and 0.159 of 100 pieces
    // is 15.9, cut to 15 rather than rounded to 16.
    mSimulator->mRoadDamage = 0.169f;
    mSimulator->ApplyRoadFunding(VQMPercentage(1.0f));
    EXPECT_EQ(mSimulator->mDamagedRoadCount, 15u);
    EXPECT_EQ(mSimulator->mTrafficStats[0].mDamagedRoads, 15);
    ASSERT_EQ(mSimulator->mDamagedRoadCells.size(), 15u);
    // A damaged cell moves from one set to the other instead of being in both, so 100 - 15 = 85
    // remain.
    EXPECT_EQ(mSimulator->mRoadCells.size(), 85u);
    auto reports = mServer.Posted(cTraffic::kMessageCellDamageChanged);
    ASSERT_EQ(reports.size(), 15u);
    for (auto* report : reports)
    {
        // The third value of the message tells the direction, 1 for a new pothole and 0 for a
        // repair; the first two are the cell's x and z.
        EXPECT_EQ(report->GetData3(), 1);
        const int x = int(report->GetData1());
        const int z = int(report->GetData2());
        EXPECT_EQ(mSimulator->mDamagedRoadCells.count(cTraffic::CellKey(x, z)), 1u);
        EXPECT_EQ(mSimulator->GetNetworkInfo(1, x, z)->mExtraCost, mSimulator->GetTuning().mfDamagedRoadCost);
    }

    // Falling damage repairs cells chosen among the damaged ones.
    mServer.mPosted.clear();
    // The new target is (0.11 - 0.01) * 100 = 10, so five of the 15 damaged cells must heal. The
    // posted list was emptied first, which leaves just the repairs to be counted below.
    mSimulator->mRoadDamage = 0.11f;
    mSimulator->ApplyRoadFunding(VQMPercentage(1.0f));
    EXPECT_EQ(mSimulator->mDamagedRoadCount, 10u);
    EXPECT_EQ(mSimulator->mDamagedRoadCells.size(), 10u);
    reports = mServer.Posted(cTraffic::kMessageCellDamageChanged);
    ASSERT_EQ(reports.size(), 5u);
    for (auto* report : reports)
    {
        EXPECT_EQ(report->GetData3(), 0);
        EXPECT_EQ(mSimulator->GetNetworkInfo(1, int(report->GetData1()), int(report->GetData2()))->mExtraCost,
                  0.0f);
    }
}

TEST_F(TrafficUpkeepTest, ACellWithoutNetworkInformationMovesSilentlyAndTheCountReadsTheTarget)
{
    // Five cells, one of them without road information, against a target of 49.
    LayRoads(4);
    // This cell is in the road set but gets no AddNetworkInfo call, so there is no extra cost to
    // set and no message for it, though it still moves to the damaged set.
    mSimulator->mRoadCells.insert(cTraffic::CellKey(9, 9));
    mSimulator->mRoadPieceCount = 100;
    mSimulator->mRoadDamage = 0.5f;
    mSimulator->ApplyRoadFunding(VQMPercentage(1.0f));
    EXPECT_EQ(mSimulator->mDamagedRoadCells.size(), 5u);
    EXPECT_TRUE(mSimulator->mRoadCells.empty());
    // The count is worked out from the pieces, (0.5 - 0.01) * 100 = 49, and not from the five
    // cells that could be moved. The published figure follows it.
    EXPECT_EQ(mSimulator->mDamagedRoadCount, 49u);
    EXPECT_EQ(mSimulator->mTrafficStats[0].mDamagedRoads, 49);
    EXPECT_EQ(PostedCount(cTraffic::kMessageCellDamageChanged), 4u);

    // Rails wear on the rail network and leave the published roads alone.
    mSimulator->mRailCells.insert(cTraffic::CellKey(2, 2));
    mSimulator->AddNetworkInfo(2, 2, 2);
    mSimulator->mRailPieceCount = 10;
    // The target is (0.26 - 0.01) * 10 = 2.5, cut to 2, while there is a single rail cell to
    // damage. The count again keeps the target.
    mSimulator->mRailDamage = 0.26f;
    mSimulator->ApplyMassTransitFunding(VQMPercentage(1.0f));
    EXPECT_EQ(mSimulator->mDamagedRailCount, 2u);
    EXPECT_EQ(mSimulator->mDamagedRailCells.count(cTraffic::CellKey(2, 2)), 1u);
    EXPECT_EQ(mSimulator->GetNetworkInfo(2, 2, 2)->mExtraCost, mSimulator->GetTuning().mfDamagedRoadCost);
    EXPECT_EQ(mSimulator->mTrafficStats[0].mDamagedRoads, 49);
}

TEST_F(TrafficUpkeepTest, LowTransitFundingWithExpensesThreatensAStrike)
{
    struct Case
    {
        float funding;
        int64 expenses;
        float chance; // -1: left as it was
    };
    // Funding of 0.69 lies 0.01 under the 0.7 threshold and yields a chance of 0.01. Exactly 0.7
    // is enough to leave the chance alone, and so is having no transit expenses, even at 0.5.
    for (const Case& c : {Case{0.69f, 100, 0.01f}, Case{0.7f, 100, -1.0f}, Case{0.5f, 0, -1.0f}})
    {
        SetTransitFunding(c.funding);
        mSimulator->mMassTransitExpenses = c.expenses;
        // The state is reset for each case because even a 0.01 chance can bring a threat, and the
        // next update would then resolve that threat instead of computing a chance.
        mSimulator->mTransitStrikeState = cTraffic::kNoStrike;
        mSimulator->mTrafficStats[0].mStrikeChance = -1.0f;
        mSimulator->UpdateStrikes();
        EXPECT_NEAR(mSimulator->mTrafficStats[0].mStrikeChance, c.chance, 1e-5f) << c.funding;
    }

    // A chance of one or more always threatens.
    mSimulator->mStrikeChanceFactor = 100.0f;
    SetTransitFunding(0.5f);
    mSimulator->mMassTransitExpenses = 100;
    mSimulator->UpdateStrikes();
    EXPECT_EQ(mSimulator->mTransitStrikeState, cTraffic::kStrikeThreatened);
    ASSERT_EQ(PostedCount(cTraffic::kMessageStrikeThreatened), 1u);
    // The message carries an untyped pointer, so the comparison needs the address of the exact
    // interface base. With several bases that address can differ from the object's own, hence the
    // cast through the test class.
    EXPECT_EQ(mServer.Posted(cTraffic::kMessageStrikeThreatened)[0]->GetVoid1(),
              static_cast<cIVQMTrafficSimulator*>(static_cast<cTestTrafficSimulator*>(mSimulator)));
}

TEST_F(TrafficUpkeepTest, AThreatIsAvertedByFullFundingOrBecomesAStrikeThatEndsByThe25thCheck)
{
    mSimulator->mMassTransitExpenses = 100;
    // A threat lasts until the next check, which reads the funding and settles it one way or the
    // other. The expenses stay above zero so that funding alone decides.
    mSimulator->mTransitStrikeState = cTraffic::kStrikeThreatened;
    SetTransitFunding(1.0f);
    mSimulator->UpdateStrikes();
    EXPECT_EQ(mSimulator->mTransitStrikeState, cTraffic::kNoStrike);
    EXPECT_EQ(PostedCount(cTraffic::kMessageStrikeAverted), 1u);

    SetTransitFunding(0.5f);
    mSimulator->mTransitStrikeState = cTraffic::kStrikeThreatened;
    mSimulator->UpdateStrikes();
    EXPECT_EQ(mSimulator->mTransitStrikeState, cTraffic::kOnStrike);
    EXPECT_EQ(mSimulator->mTrafficStats[0].mOnStrike, 1);
    EXPECT_EQ(PostedCount(cTraffic::kMessageStrikeStarted), 1u);
    int checks = 0;
    // The check that started the strike is not counted. The cap of 100 keeps a strike that fails
    // to end from hanging the test; the expectation on the count then reports it.
    while (mSimulator->mTransitStrikeState == cTraffic::kOnStrike && checks < 100)
    {
        mSimulator->UpdateStrikes();
        ++checks;
    }
    EXPECT_EQ(checks, 25);
    EXPECT_EQ(mSimulator->mTrafficStats[0].mOnStrike, 0);
    EXPECT_EQ(PostedCount(cTraffic::kMessageStrikeEnded), 1u);

    // Restored funding or no transit to run ends it at the next check.
    for (bool restoreFunding : {true, false})
    {
        mSimulator->mTransitStrikeState = cTraffic::kOnStrike;
        // Clearing the months keeps the strike's length from ending it, so the cause under test is
        // the one that does: full funding with expenses in the first pass, low funding without
        // expenses in the second.
        mSimulator->mStrikeMonths = 0;
        SetTransitFunding(restoreFunding ? 1.0f : 0.5f);
        mSimulator->mMassTransitExpenses = restoreFunding ? 100 : 0;
        mSimulator->UpdateStrikes();
        EXPECT_EQ(mSimulator->mTransitStrikeState, cTraffic::kNoStrike) << restoreFunding;
    }
}

TEST_F(TrafficUpkeepTest, AccidentChecksComeAtTheirIntervalAndSpareCandidatesOutOfView)
{
    cNullVQMViewUtilities view;
    WL::spViewUtilities = &view;
    // Certain candidates, all outside the view's cells 0 to 4.
    mSimulator->mPublishedPotentialAccidents = {{9, 9, 5.0f}, {5, 0, 5.0f}, {0, 6, 5.0f}};
    // A stopped timer keeps the reading the test gives it, so the interval can be checked to the
    // exact unit.
    mSimulator->mAccidentTimer.Stop();
    mSimulator->mAccidentTimer.SetElapsedTime(100ull);
    mSimulator->CheckForAccident();
    // The next check is due 60 units after the current reading, 100 + 60 = 160. The timer must
    // pass that value: a reading of 160 changes nothing, while 161 runs a check and sets 161 + 60
    // = 221.
    EXPECT_EQ(mSimulator->mNextAccidentCheck, 160u);
    mSimulator->mAccidentTimer.SetElapsedTime(160ull);
    mSimulator->CheckForAccident();
    EXPECT_EQ(mSimulator->mNextAccidentCheck, 160u);
    mSimulator->mAccidentTimer.SetElapsedTime(161ull);
    mSimulator->CheckForAccident();
    EXPECT_EQ(mSimulator->mNextAccidentCheck, 221u);
    EXPECT_EQ(PostedCount(cTraffic::kMessageAccidentStarted), 0u);
}

TEST_F(TrafficUpkeepTest, ADueAccidentInViewIsStagedByTheVehiclesAndAnnounced)
{
    sRoadInView inView;
    PutInView(inView);
    cJXAutoRefCount<cVQMTrafficAutomataManager> vehicles(new cVQMTrafficAutomataManager());
    // The simulator reaches the vehicles through this global pointer. It is cleared right after
    // the check, before the local reference that owns the manager goes away.
    WL::spVehicleManager = vehicles.operator->();
    // A certain candidate without a tile is passed over for the one with it.
    mSimulator->mPublishedPotentialAccidents = {{1, 1, 5.0f}, {2, 3, 5.0f}};
    mSimulator->mTuning.mfAccidentDuration = 2.5f;
    mSimulator->mAccidentTimer.Stop();
    mSimulator->mAccidentTimer.SetElapsedTime(100ull);
    mSimulator->CheckForAccident();
    WL::spVehicleManager = nullptr;
    mSimulator->mpTrafficNetwork = nullptr;

    const auto& effects = vehicles->GetTrafficEffects()->GetEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects.front().mpOccupant, static_cast<cIVQMOccupant*>(&inView.road));
    EXPECT_EQ(effects.front().mRadius, 2u);
    // The tuning holds seconds and the effect milliseconds: 2.5 * 1000 = 2500.
    EXPECT_EQ(effects.front().mRemaining, 2500u);
    const auto started = mServer.Posted(cTraffic::kMessageAccidentStarted);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]->GetData1(), 2u);
    EXPECT_EQ(started[0]->GetData2(), 3u);
    // The effect names the road in inView, which lives on this stack frame, so the effects are
    // shut down while the road still exists.
    vehicles->GetTrafficEffects()->Shutdown();
}

TEST_F(TrafficUpkeepTest, AnAccidentLastsItsTuningDurationHeldWithinAnHour)
{
    sRoadInView inView;
    PutInView(inView);
    mSimulator->mPublishedPotentialAccidents = {{2, 3, 5.0f}};
    mSimulator->mAccidentTimer.Stop();
    struct Case
    {
        float seconds;
        float bounded;
    };
    const float huge = std::numeric_limits<float>::max();
    const float infinity = std::numeric_limits<float>::infinity();
    // The bounds are 0 and 3600 seconds. NaN counts as 0, since it must not reach the integer
    // conversion. Unbounded, 5e6 seconds would be 5e9 milliseconds, more than a uint32 can hold.
    const Case cases[] = {
        {2.5f, 2.5f},    {0.0f, 0.0f},    {-4.0f, 0.0f},       {std::nanf(""), 0.0f}, {3600.0f, 3600.0f},
        {5e6f, 3600.0f}, {huge, 3600.0f}, {infinity, 3600.0f}, {-infinity, 0.0f},
    };
    unsigned long long now = 100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        // The tuning keeps the bounded value...
        cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropAccidentDuration, c.seconds);
        mSimulator->ReadTuning(Tuning());
        EXPECT_FLOAT_EQ(mSimulator->mTuning.mfAccidentDuration, c.bounded);
        // ...and a value set around it is bounded where it turns into milliseconds.
        mSimulator->mTuning.mfAccidentDuration = c.seconds;
        // A fresh manager per case starts with no effects, so the single effect found below
        // belongs to this case.
        cJXAutoRefCount<cVQMTrafficAutomataManager> vehicles(new cVQMTrafficAutomataManager());
        WL::spVehicleManager = vehicles.operator->();
        // Steps of 100 exceed the 60-unit wait between checks, so a check is due in every pass:
        // the first at 200 sets the next to 260, and the second pass reads 300.
        mSimulator->mAccidentTimer.SetElapsedTime(now += 100);
        mSimulator->CheckForAccident();
        WL::spVehicleManager = nullptr;
        const auto& effects = vehicles->GetTrafficEffects()->GetEffects();
        ASSERT_EQ(effects.size(), 1u);
        EXPECT_EQ(effects.front().mRemaining, uint32(c.bounded * 1000.0f));
        vehicles->GetTrafficEffects()->Shutdown();
    }
    mSimulator->mpTrafficNetwork = nullptr;
}

TEST_F(TrafficUpkeepTest, DepartmentsPriceEachPieceRoundedToEven)
{
    auto& costs = mSimulator->mTuning.mfNetworkMaintenanceCost;
    auto& counts = mSimulator->mPieceCounts;
    // At half a unit per piece, odd counts land exactly on a half, where rounding to even shows: 7
    // pieces cost 3.5 and become 4, while 9 cost 4.5 and also become 4.
    costs.fill(0.5f);
    counts[cIVQMNetworkManager::kRoad] = 3;       // 1.5 -> 2
    counts[cIVQMNetworkManager::kOneWayRoad] = 5; // 2.5 -> 2
    counts[cIVQMNetworkManager::kStreet] = 7;
    // The two highway kinds share a line item and are rounded before they are added: 0.5 and 0.5
    // each become 0, giving 0, where rounding their sum would give 1.
    counts[cIVQMNetworkManager::kHighway] = 1;
    counts[cIVQMNetworkManager::kGroundHighway] = 1;
    counts[cIVQMNetworkManager::kAvenue] = 4;
    counts[cIVQMNetworkManager::kRail] = 9;
    counts[cIVQMNetworkManager::kSubway] = 2;
    counts[cIVQMNetworkManager::kLightRail] = 6;
    counts[cIVQMNetworkManager::kMonorail] = 11;
    // The rail item is removed first, and the loop below expects to find it with its price, so the
    // update has to create a missing item as well as fill existing ones.
    mSimulator->GetMassTransitBudget()->RemoveLineItem(3);
    mSimulator->UpdateRoadsBudget();
    mSimulator->UpdateMassTransitBudget();
    struct Case
    {
        cIVQMDepartmentBudget* department;
        uint32 item;
        int64 expenses;
    };
    cIVQMDepartmentBudget* roads = mSimulator->GetRoadsBudget();
    cIVQMDepartmentBudget* transit = mSimulator->GetMassTransitBudget();
    for (const Case& c : {Case{roads, 2, 4}, Case{roads, 1, 4}, Case{roads, 3, 0}, Case{roads, 4, 2},
                          Case{transit, 3, 4}, Case{transit, 4, 1}, Case{transit, 5, 3}, Case{transit, 6, 6}})
    {
        cIVQMLineItem* item = c.department->GetLineItem(c.item);
        ASSERT_NE(item, nullptr) << c.item;
        EXPECT_EQ(item->GetFullExpenses(), c.expenses) << (c.department == roads) << " " << c.item;
    }
}

TEST_F(TrafficUpkeepTest, OrdinancesShiftTheLaterStrategyRowsWithinPercentages)
{
    for (uint32 row = 0; row < 4; ++row)
        cKZPropertyHelp::SetPropertyValue(Tuning(), cTraffic::kPropTravelStrategies + row,
                                          std::vector<uint8>{50, 30, 20});
    cFakeOrdinances ordinances;
    auto& ordinance = *ordinances.mOn.emplace_back(std::make_unique<cFakeOrdinance>());
    // The nine values are three rows of three, added to rows 1 to 3; row 0 stays as tuned. In row
    // 1, 50 - 60 = -10 is held at 0, and in row 2, 30 + 80 = 110 is held at 100. The rows are not
    // rescaled to sum to 100 afterwards.
    cKZPropertyHelp::SetPropertyValue(&ordinance.mProperties, cTraffic::kPropOrdinanceStrategyModifiers,
                                      SignedArray({-60, 10, 0, 0, 80, -5, 1, 2, 3}));
    WL::spOrdinanceSim = &ordinances;
    mSimulator->UpdateTravelStrategies();
    const uint8 expected[4][3] = {{50, 30, 20}, {0, 40, 20}, {50, 100, 15}, {51, 32, 23}};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(mSimulator->GetTuning().mTravelStrategies[row][column], expected[row][column])
                << row << " " << column;
}

TEST_F(TrafficUpkeepTest, TheMonthPublishesBothFundingsAndRecordsTheHistory)
{
    SetRoadFunding(0.8f);
    SetTransitFunding(0.9f);
    // These figures are set by hand before the month runs, so the history can be compared with
    // known inputs.
    mSimulator->mTrafficStats[0].mNetworks[0].mAverageCongestion = 0.456f;
    mSimulator->mTrafficStats[0].mAverageCommute = 2.5f;
    mSimulator->mTrafficStats[0].mFerryPassengers = 77;
    mSimulator->DoMonthlySimulation();
    EXPECT_FLOAT_EQ(mSimulator->mTrafficStats[0].mRoadFunding, 0.8f);
    EXPECT_FLOAT_EQ(mSimulator->mTrafficStats[0].mTransitFunding, 0.9f);
    // The congestion is recorded as a whole percentage with the fraction cut off: 0.456 * 100 =
    // 45.6 becomes 45, not 46.
    EXPECT_EQ(mHistory.mRecorded[0xEA5BA01D], 45);
    EXPECT_EQ(mHistory.mRecorded[0x8A5D4116], 62);
    EXPECT_EQ(mHistory.mRecorded[0xABB8FAAC + 8], 0);
    EXPECT_EQ(mHistory.mRecorded[0xEC0BDBF8], 77);
}
