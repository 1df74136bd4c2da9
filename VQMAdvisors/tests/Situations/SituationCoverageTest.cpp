/*
 * Checks which cells a coverage situation collects, where its target stands, and when the
 * coverage, target and escape conditions are met. A test fills in a fake situation, starts it with
 * InitiateSituation or directly with Run, moves the car by writing its position and then calls the
 * matching check by hand, so no clock is involved. Ground positions turn into cells by dividing by
 * 16. The lot manager and the neighbours simulator are globals pointing at fakes, which have to be
 * cleared before those fakes go away.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAdvisors/tests/Situations/CoverageGround.h"
#include "VQMAdvisors/tests/Situations/SituationStartWorld.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace
{
using tCellPairs = std::set<std::pair<int, int>>;
using eResult = cIVQMCitySituationManager::eSuccessResult;

} // namespace

// Coverage situations and the success checks on the 64-cell city, with a
// lot for the lot coverage and the lot boundary.
class SituationCoverageTest : public SituationStartWorld
{
protected:
    static constexpr uint32 kLotGroup = 0x7003;

    void SetUp() override
    {
        SituationStartWorld::SetUp();
        mLots.mpLot = &mLot;
        WL::spLotManager = &mLots;
        // The lot manager is set only after the base SetUp, so the manager is restarted to run
        // Init with it in place.
        mManager->Shutdown();
        mManager->Init();
    }
    void TearDown() override
    {
        // The lot manager stays set while the base is taken down. The pointer is cleared
        // afterwards because mLots dies with the fixture and the global would outlive it.
        SituationStartWorld::TearDown();
        WL::spLotManager = nullptr;
    }
    cJXAutoRefCount<cFakeSituation> Coverage(uint32 type)
    {
        auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionCellCoverage);
        situation->coverageType = type;
        return situation;
    }
    // A set makes the comparison independent of the order of collection. It also swallows
    // duplicates, so a cell collected twice does not show here.
    tCellPairs Remaining()
    {
        tCellPairs cells;
        for (const auto& cell : mManager->GetRemainingCells())
            cells.insert({cell.x, cell.z});
        return cells;
    }
    // Only the ground coordinates, 0 and 2, are written; the height at index 1 stays as it was.
    static void MoveTo(cSituationCar& car, float x, float z)
    {
        car.mPosition[0] = x;
        car.mPosition[2] = z;
    }

    cCoverageLot mLot;
    cCoverageLots mLots;
};

TEST_F(SituationCoverageTest, RectanglesAndListsKeepOnlyTheCellsOfTheCity)
{
    struct Case
    {
        const char* what;
        uint32 type;
        cIVQMCitySituationAdvice::tCellRect rect;
        cIVQMCitySituationAdvice::tCells cells;
        tCellPairs expected;
    };
    // The rectangle from 62 to 65535 is cut at column 63, which leaves two columns by two rows.
    // List entries are offsets from cell 32, read as signed: (1, 2) gives (33, 34), uint16(-1)
    // gives column 31, and 40 gives 72, which is outside and dropped. The repeated (1, 2) counts
    // once.
    const Case cases[] = {
        {"a rectangle over the edge", 4, {62, 10, 65535, 11}, {}, {{62, 10}, {62, 11}, {63, 10}, {63, 11}}},
        {"a rectangle turned inside out", 4, {5, 5, 4, 6}, {}, {}},
        {"listed about the middle", 7, {}, {{1, 2}, {uint16(-1), 0}, {40, 0}, {1, 2}}, {{33, 34}, {31, 32}}},
    };
    for (const Case& test : cases)
    {
        auto situation = Coverage(test.type);
        situation->rect = test.rect;
        situation->cells = test.cells;
        cSituationCar& car = AddCar();
        EXPECT_EQ(mManager->InitiateSituation(situation, &car, true), !test.expected.empty()) << test.what;
        EXPECT_EQ(Remaining(), test.expected) << test.what;
        size_t markers = 0;
        for (const auto& effect : mEffects.mMade)
            markers += effect->mName == "mission_selection_yellow" && effect->mStarted;
        // One started marker for each cell expected; a cell collected twice and marked twice would
        // be noticed here, unlike in the set above.
        EXPECT_EQ(markers, test.expected.size()) << test.what;
        mManager->EndSituation();
        // The effects outlive the situation in this list, so they are cleared to let the next case
        // count from zero.
        mEffects.mMade.clear();
    }
}

TEST_F(SituationCoverageTest, ALotBelowItsMinimumGrowsByWholeRowsAndAboveItsMaximumKeepsItsFirstCells)
{
    struct Case
    {
        const char* what;
        uint32 minimum;
        uint32 maximum;
        tCellPairs expected;
    };
    // The lot has 3 by 2 cells. To reach 12 it gains the whole rows 22 and 23, past its own edge.
    // Cut to 3, it keeps cells column by column: (10, 20), (10, 21), then (11, 20). A maximum of 0
    // cuts nothing.
    const Case cases[] = {
        {"grown to 12",
         12,
         0,
         {{10, 20},
          {11, 20},
          {12, 20},
          {10, 21},
          {11, 21},
          {12, 21},
          {10, 22},
          {11, 22},
          {12, 22},
          {10, 23},
          {11, 23},
          {12, 23}}},
        {"cut to 3", 0, 3, {{10, 20}, {10, 21}, {11, 20}}},
    };
    // 170 / 16 and 330 / 16 fall in cell (10, 20), inside the lot's rectangle set on the next
    // line.
    Place(kLotGroup, 170.0f, 330.0f);
    mLot.mRect = {10, 20, 12, 21};
    for (const Case& test : cases)
    {
        auto situation = Coverage(2);
        situation->coverageGroup = kLotGroup;
        situation->coverageMin = test.minimum;
        situation->coverageMax = test.maximum;
        cSituationCar& car = AddCar();
        EXPECT_TRUE(mManager->InitiateSituation(situation, &car, true)) << test.what;
        EXPECT_EQ(Remaining(), test.expected) << test.what;
        mManager->EndSituation();
    }
}

TEST_F(SituationCoverageTest, TheTargetStandsOnTheUncoveredCentreFirst)
{
    auto situation = Coverage(4);
    situation->rect = {10, 10, 14, 10};
    cSituationCar& car = AddCar();
    // The car stands at 160, on the edge of cell 10, while the middle of columns 10 to 14 is
    // column 12 with its centre at 200.
    MoveTo(car, 10.0f * 16.0f, 10.0f * 16.0f);
    ASSERT_TRUE(mManager->InitiateSituation(situation, &car, true));
    ASSERT_NE(mManager->GetCurrentTarget(), nullptr);
    float position[3];
    mManager->GetCurrentTarget()->GetPosition(position);
    EXPECT_FLOAT_EQ(position[0], 12.5f * 16.0f) << "the middle cell, though the player is nearer another";
}

TEST_F(SituationCoverageTest, CoverageWinsOnceEnoughCellsAreDrivenOver)
{
    auto situation = Coverage(4);
    situation->rect = {10, 10, 19, 10};
    situation->coverageSuccessCount = 3;
    cSituationCar& car = AddCar();
    ASSERT_TRUE(mManager->InitiateSituation(situation, &car, true));
    mManager->Run(situation, &car);
    // Visits the centres of cells 10, 11 and 12, at 168, 184 and 200. The first two checks stay in
    // progress and the third reaches the count of 3, though seven cells of the row are still
    // uncovered.
    for (int x = 10; x < 13; ++x)
    {
        MoveTo(car, float(x) * 16.0f + 8.0f, 10.0f * 16.0f + 8.0f);
        EXPECT_EQ(mManager->CheckCellCoverage(16.0f), x < 12 ? cIVQMCitySituationManager::kResultInProgress
                                                             : cIVQMCitySituationManager::kResultSuccess)
            << x;
        // Cell (0, 0) lies outside the rectangle, so the check made there must add nothing to the
        // count.
        MoveTo(car, 0.0f, 0.0f);
        mManager->CheckCellCoverage(16.0f);
    }
    EXPECT_EQ(mManager->GetCoveredCount(), 3u) << "a covered cell never counts twice";
}

TEST_F(SituationCoverageTest, AnActiveRadiusCoversOnlyCellsOfTheCity)
{
    struct Case
    {
        const char* what;
        float radius;
        uint32 covered;
    };
    // The car is on a corner of a block of 3 by 3 cells. Huge radii take all 9, although the
    // largest float is far beyond what an int can hold and has to be limited before it becomes a
    // cell range. NaN and -40 cover just the cell under the car; squaring -40 would turn it into a
    // reach of 40, with the next centre only 16 away.
    for (const Case test :
         {Case{"the whole city", 1e9f, 9u}, Case{"the largest float", std::numeric_limits<float>::max(), 9u},
          Case{"not a number", std::numeric_limits<float>::quiet_NaN(), 1u}, Case{"negative", -40.0f, 1u}})
    {
        auto situation = Coverage(4);
        situation->rect = {30, 30, 32, 32};
        situation->activeRadius = test.radius;
        cSituationCar& car = AddCar();
        MoveTo(car, 30.0f * 16.0f + 8.0f, 30.0f * 16.0f + 8.0f);
        ASSERT_TRUE(mManager->InitiateSituation(situation, &car, true)) << test.what;
        mManager->Run(situation, &car);
        mManager->CheckCellCoverage(16.0f);
        EXPECT_EQ(mManager->GetCoveredCount(), test.covered) << test.what;
        mManager->EndSituation();
    }
}

TEST_F(SituationCoverageTest, ReachingATargetMovesOnThroughTheSequence)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionReachTarget);
    situation->flags = cIVQMCitySituationAdvice::kSituationFlagTargetSequence;
    situation->sequence = {kTargetGroup, kTargetGroup};
    situation->maxTargetDistance = 500.0f;
    cSituationCar& player = AddCar();
    cSituationCar& first = CarAt(kTargetGroup, 100.0f, 0.0f);
    cSituationCar& second = CarAt(kTargetGroup, 300.0f, 0.0f);
    // Both steps of the sequence name the same group, so the second car is kept undrivable while
    // the first target is chosen.
    second.mFlags = 0;
    ASSERT_TRUE(mManager->InitiateSituation(situation, &player, true));
    ASSERT_EQ(mManager->GetCurrentTarget(), first.AsOccupant());
    mManager->Run(situation, &player);
    EXPECT_EQ(mManager->CheckReachTarget(16.0f), cIVQMCitySituationManager::kResultInProgress) << "too far";
    // Has to come before the next check, because that check both notices the arrival, 5 short of
    // the first car, and picks the following target.
    second.mFlags = cSituationCar::kDrivable;
    MoveTo(player, 95.0f, 0.0f);
    EXPECT_EQ(mManager->CheckReachTarget(16.0f), cIVQMCitySituationManager::kResultInProgress);
    EXPECT_EQ(mManager->GetCurrentTarget(), second.AsOccupant()) << "the next target";
    MoveTo(player, 295.0f, 0.0f);
    EXPECT_EQ(mManager->CheckReachTarget(16.0f), cIVQMCitySituationManager::kResultSuccess) << "the last";
}

TEST_F(SituationCoverageTest, AnEscapeNeedsTheBorderAHeadingOutAndAWayOut)
{
    struct Case
    {
        const char* what;
        float x;
        float heading;
        uint32 flags;
        bool connection;
        eResult result;
    };
    const uint32 drivable = cSituationCar::kDrivable;
    const auto inProgress = cIVQMCitySituationManager::kResultInProgress;
    const auto success = cIVQMCitySituationManager::kResultSuccess;
    cFakeNeighborsSimulator neighbors;
    WL::spNeighborsSim = &neighbors;
    // At x = 24 the car is in column 1, which still counts as the border; x = 40 is column 2 and
    // does not. A heading of -1 points out of the city on this side. The second case needs no
    // connection because of its 0x2000 flag, while the third, without the flag, stays in progress.
    for (const Case test :
         {Case{"heading in", 1.5f * 16.0f, 1.0f, drivable | 0x2000, true, inProgress},
          Case{"heading out, free to leave", 1.5f * 16.0f, -1.0f, drivable | 0x2000, false, success},
          Case{"heading out, no way out", 1.5f * 16.0f, -1.0f, drivable, false, inProgress},
          Case{"heading out by a way out", 1.5f * 16.0f, -1.0f, drivable, true, success},
          Case{"cell 2 is inside", 2.5f * 16.0f, -1.0f, drivable | 0x2000, true, inProgress}})
    {
        neighbors.mConnections.clear();
        if (test.connection)
        {
            cFakeNeighborConnection& connection = neighbors.mConnections.emplace_back();
            // The connection is in row 41 and the car in row 40, so a way out one row along the
            // border is near enough.
            connection.mCellX = 0;
            connection.mCellZ = 41;
        }
        auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionEscapeCity);
        cSituationCar& car = AddCar();
        car.mFlags = test.flags;
        car.mHeading[0] = test.heading;
        MoveTo(car, test.x, 40.5f * 16.0f);
        mManager->Run(situation, &car);
        EXPECT_EQ(mManager->CheckEscapeCity(16.0f), test.result) << test.what;
    }
    // The simulator is a local of this test, so the global must let go of it before the test
    // returns.
    WL::spNeighborsSim = nullptr;
}

TEST_F(SituationCoverageTest, InsideTheTargetsLotTheDistanceIsNone)
{
    auto situation = Offered(0x31, cIVQMCitySituationAdvice::kConditionReachTarget);
    situation->flags = cIVQMCitySituationAdvice::kSituationFlagUseLotBoundary;
    cSituationCar& player = AddCar();
    cFakeOccupant& target = Place(kTargetGroup, 12.5f * 16.0f, 21.5f * 16.0f);
    mLot.mRect = {10, 20, 12, 21};
    mManager->Run(situation, &player);
    mManager->mpCurrentTarget = &target;
    // The lot spans 160 to 208 by 320 to 352. This point is inside it, so the distance is 0
    // although the target stands more than two cells away.
    MoveTo(player, 10.2f * 16.0f, 20.1f * 16.0f);
    EXPECT_EQ(mManager->GetDistanceToTarget(false), 0.0f);
    // Level with the target at z = 344, the way runs straight along x: 160 - 128 = 32 to the lot's
    // edge, where the target itself would be 72 away.
    MoveTo(player, 8.0f * 16.0f, 21.5f * 16.0f);
    EXPECT_FLOAT_EQ(mManager->GetDistanceToTarget(false), 32.0f) << "to the lot's edge on the way";
    // The test set this pointer by hand, so it takes it back before the fixture is torn down.
    mManager->mpCurrentTarget = nullptr;
}
