/*
 * Steps the traffic simulator through its numbered cycle states and checks which state follows and
 * what is left in trips, counters, budgets and ferry records. A test sets or enters a state, then
 * works on that one state through WorkOnSimCycle or lets DoDailySimulation run a day's worth of
 * them. The simulator changes trips in place in the lists of the fake sources, where the tests
 * read them back. Time is a counter that moves only when a source advances it, so a state is cut
 * short exactly where a test wants it.
 */
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Utility/cVQMDailyReseed.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Utility/cVQMSafeList.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCycleClock.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMPathFinder.h"
#include "VQMLib/tests/Utility/SizedCity.h"
#include "VQMSim/Budget/cVQMDepartmentBudget.h"
#include "VQMSim/Budget/cVQMLineItem.h"
#include "VQMSim/Neighbors/cVQMNeighborsSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// The simulator with the cycle's state in reach.
class cCycleTraffic : public cVQMTrafficSimulator
{
public:
    cCycleTraffic() : cVQMTrafficSimulator(7) {}
    ~cCycleTraffic() override = default;

    using cVQMTrafficSimulator::EnterCycleState;
    using cVQMTrafficSimulator::mbSubnetworksDirty;
    using cVQMTrafficSimulator::mCurrentLotGroup;
    using cVQMTrafficSimulator::mCyclePhase;
    using cVQMTrafficSimulator::mFerryConnectionCells;
    using cVQMTrafficSimulator::mFerryTerminals;
    using cVQMTrafficSimulator::mLastMonthlyIncome;
    using cVQMTrafficSimulator::mLastRoadIncome;
    using cVQMTrafficSimulator::mLastTransitIncome;
    using cVQMTrafficSimulator::mLotGroups;
    using cVQMTrafficSimulator::mNeighborConnections;
    using cVQMTrafficSimulator::mpMassTransitBudget;
    using cVQMTrafficSimulator::mpRoadsBudget;
    using cVQMTrafficSimulator::mProcessedCount;
    using cVQMTrafficSimulator::mReRoutedTrips;
    using cVQMTrafficSimulator::mSourcesCompleted;
    using cVQMTrafficSimulator::mStep;
    using cVQMTrafficSimulator::mStepCount;
    using cVQMTrafficSimulator::mTotal;
    using cVQMTrafficSimulator::mTripCounters;
    using cVQMTrafficSimulator::mTripCounts;
    using cVQMTrafficSimulator::mTripParams;
    using cVQMTrafficSimulator::mTripsNeedingFullSearch;
    using cVQMTrafficSimulator::mTuning;
    using cVQMTrafficSimulator::mWorkingTripCounts;
    using cVQMTrafficSimulator::TakeTripSearchResult;
};

// A traffic source whose trips the test sets, calling back when visited.
class cCycleTestSource : public cUncounted<cIVQMTrafficSource>
{
public:
    // Hands out the list itself, not a copy: the searches change, merge and split the trips in it,
    // and the tests compare mTrips afterwards.
    std::list<cVQMTripData>& GetTripDataList() override { return mTrips; }
    void UpdateTrafficVolume() override
    {
        // Sources are often left without a callback, and calling an empty std::function throws.
        if (mOnUpdate)
            mOnUpdate();
    }
    VQMRect<int> GetSourceCells() override { return mCells; }

    std::list<cVQMTripData> mTrips;
    VQMRect<int> mCells;
    std::function<void()> mOnUpdate;
};

class cCycleTestLot : public cUncounted<cNullVQMLot>
{
public:
    // The lot is a single cell, and its source covers that same cell.
    cCycleTestLot(int x, int z) : mX(x), mZ(z) { mSource.mCells = {x, z, x, z}; }
    cIKZPropertyHolder* AsPropertyHolder() override { return &mHolder; }
    cIVQMTrafficSource* AsTrafficSource() override { return &mSource; }
    void GetLocation(int& x, int& z) const override
    {
        x = mX;
        z = mZ;
    }

    int mX;
    int mZ;
    // Holder and source are parts of the lot, so the pointers handed out are good for as long as
    // the lot lives.
    cKZPropertyHolder mHolder;
    cCycleTestSource mSource;
};

class cCycleTestLots : public cUncounted<cNullVQMLotManager>
{
public:
    // Matches the exact cell and gives null for a cell without a lot.
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        for (const auto& lot : mLots)
            if (lot->mX == x && lot->mZ == z)
                return lot.get();
        return nullptr;
    }
    cVQMSafeListIterator<cIVQMLot*>* GetSafeLotIterator() override { return mList.GetIterator(); }

    cCycleTestLot& Add(int x, int z)
    {
        // The list keeps raw pointers to lots that mLots owns. Each lot has its own allocation, so
        // it stays in place when the vector grows. The order of adding is the order in which the
        // sources are visited.
        mLots.push_back(std::make_unique<cCycleTestLot>(x, z));
        mList.Append(mLots.back().get());
        return *mLots.back();
    }

    std::vector<std::unique_ptr<cCycleTestLot>> mLots;
    cVQMSafeList<cIVQMLot*> mList;
};

// A city whose traffic network is not there to be held.
class cCycleTestCity : public cSizedCity
{
public:
    cCycleTestCity() : cSizedCity(4, 4) {}
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return nullptr; }
};

// The calendar the cycle reads.
class cCycleTestCalendar : public cFakeSimulator
{
public:
    // Writes the day of the month alone, so that pointer must not be null. The other values stay
    // as the caller set them.
    void GetSimDate(int*, int*, int* dayOfMonth, int*, int*) override { *dayOfMonth = mDayOfMonth; }
    uint32 GetSimDateNumber() override { return mDayNumber; }

    // Starting on day 2 keeps the booking done on the first of a month out of tests that do not
    // ask for it.
    int mDayOfMonth = 2;
    uint32 mDayNumber = 1;
};

// Supplies the two results read from a finished search: how much of the trip arrived and how long
// the way was.
class cCycleTestPathFinder : public NullVQMPathFinder
{
public:
    uint32 GetTrafficArrived() override { return mArrived; }
    float GetTripLength() override { return mLength; }

    uint32 mArrived = 0;
    float mLength = 0.0f;
};

// Among the states used here, 0 waits for a full search, 1 is to be re-routed, 3 has a route and 5
// found none. The other fields keep their defaults, which matters because whole trip lists are
// compared.
cVQMTripData CycleTrip(uint8 state, uint8 kind, uint32 count)
{
    cVQMTripData trip;
    trip.mTripState = state;
    trip.mDestinationKind = kind;
    trip.mCount = count;
    return trip;
}

class TrafficCycleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetTimerFamilies();
        FakeCycleClock::sCycles = 1000;
        WL::spMS2 = &mServer;
        WL::spLotManager = &mLots;
        // Posted messages hold the simulator; the test owns it outright.
        mTraffic.AddRef();
    }
    void TearDown() override
    {
        // The simulator shuts down while the message server and the lots are still in place. The
        // posted messages go next, as they hold references to the simulator, which is a member and
        // ends with the fixture.
        mTraffic.Shutdown();
        mServer.mPosted.clear();
        WL::spNeighborsSim = nullptr;
        WL::spLotManager = nullptr;
        WL::spMS2 = nullptr;
        cVQMTrafficSimulator::ResetStatics();
        ResetTimerFamilies();
    }
    // The slices tune these process-wide steps.
    static void ResetTimerFamilies()
    {
        // Each history is replaced by a new one, so that no test inherits step sizes tuned by the
        // one before it.
        for (cVQMDynamicLimitTimer::History* family :
             {&cVQMTrafficSimulator::sTimerHistoryConfirmTrips,
              &cVQMTrafficSimulator::sTimerHistoryRerouteTrips, &cVQMTrafficSimulator::sTimerHistoryFullTrips,
              &cVQMTrafficSimulator::sTimerHistoryFerryRoutes})
            *family = cVQMDynamicLimitTimer::History();
    }
    // A city of 4 x 4 cells on the test calendar; without it the cycle has
    // no cells and no calendar.
    void InitInCity()
    {
        mpCity = std::make_unique<cCycleTestCity>();
        mpCity->mpSimulator = &mCalendar;
        mTraffic.Init();
    }
    // Runs the current state under a deadline that never passes.
    bool WorkOnSimCycle() { return mTraffic.WorkOnSimCycle(cVQMLimitTimer(1000.0f)); }

    // Members end in reverse order, so mTraffic, declared last, is destroyed while the clock,
    // server, lots and city are still there.
    FakeCycleClock mClock;
    cFakeMessageServer2 mServer;
    cCycleTestLots mLots;
    cCycleTestCalendar mCalendar;
    std::unique_ptr<cCycleTestCity> mpCity;
    cCycleTraffic mTraffic;
};

TEST(TrafficScanningIteratorTest, WalksItsRectangleRowByRow)
{
    // The far bounds belong to the rectangle, so 2 and 1 give 3 x 2 = 6 cells. Reset comes after
    // the bounds are set and before the first Next, which writes the cell into its arguments and
    // returns false when none is left.
    cVQMTrafficSimulator::ScanningIterator scanner;
    scanner.mX1 = 2;
    scanner.mZ1 = 1;
    scanner.Reset();
    std::vector<std::pair<int, int>> cells;
    for (int32 x = 0, z = 0; scanner.Next(x, z);)
        cells.emplace_back(x, z);
    EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    int32 x = 0;
    int32 z = 0;
    EXPECT_FALSE(scanner.Next(x, z)) << "a finished scanner stays finished";

    scanner.mX1 = -1; // a city without cells
    scanner.Reset();
    EXPECT_FALSE(scanner.Next(x, z));
}

TEST_F(TrafficCycleTest, OnePassRunsTheStatesInOrder)
{
    struct Case
    {
        bool subnetworksDirty;
        std::vector<uint32> pass;
    };
    // Each list holds the state reached after every step from 0 on, ending when the cycle is back
    // at 0. A dirty routing graph adds one step, state 12 between 10 and 13.
    const Case cases[] = {
        {false, {16, 17, 18, 15, 2, 4, 5, 11, 3, 7, 6, 10, 13, 19, 8, 0}},
        {true, {16, 17, 18, 15, 2, 4, 5, 11, 3, 7, 6, 10, 12, 13, 19, 8, 0}},
    };
    // Without sources to visit, every state here is done in a single call.
    mTraffic.Init();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.subnetworksDirty);
        mTraffic.mbSubnetworksDirty = c.subnetworksDirty;
        std::vector<uint32> pass;
        // The bound of 30 lies well above the 17 steps of the longer pass and ends the loop if the
        // states never lead back to 0.
        do
        {
            ASSERT_TRUE(WorkOnSimCycle());
            pass.push_back(mTraffic.mCyclePhase);
        } while (mTraffic.mCyclePhase != 0 && pass.size() < 30);
        EXPECT_EQ(pass, c.pass);
    }
}

TEST_F(TrafficCycleTest, OnlyThePassAfterAChangeOfTheGraphNumbersTheSubnetworks)
{
    mTraffic.Init();
    mTraffic.mbSubnetworksDirty = true;
    // Runs until the cycle is back at 0 and tells whether state 12 was entered on the way.
    const auto passNumbers = [this]
    {
        bool numbered = false;
        for (size_t steps = 0; steps < 30; ++steps)
        {
            EXPECT_TRUE(WorkOnSimCycle());
            numbered = numbered || mTraffic.mCyclePhase == 12;
            if (mTraffic.mCyclePhase == 0)
                break;
        }
        return numbered;
    };
    // The flag is set once, and the pass that goes through state 12 takes it off, so the next pass
    // leaves that state out.
    EXPECT_TRUE(passNumbers());
    EXPECT_FALSE(passNumbers());
    mTraffic.mbSubnetworksDirty = true;
    EXPECT_TRUE(passNumbers());
}

TEST_F(TrafficCycleTest, StatesOutsideThePassLeadBackIntoIt)
{
    mTraffic.Init();
    // Pairs of a state and the one that follows it. 9 and 200 fall back to 0, while 1 leads
    // through 14 to 15, which is part of the regular pass.
    const std::pair<uint32, uint32> steps[] = {{9, 0}, {1, 14}, {14, 15}, {200, 0}};
    for (const auto& [from, to] : steps)
    {
        mTraffic.mCyclePhase = uint8(from);
        ASSERT_TRUE(WorkOnSimCycle());
        EXPECT_EQ(mTraffic.mCyclePhase, to) << "from " << from;
    }
}

TEST_F(TrafficCycleTest, DaysEndOnEnteringTheMapAndSearchStates)
{
    mTraffic.Init();
    // 0 goes on into 16, which finishes at once without sources.
    for (uint32 phase : {17u, 18u, 2u, 11u, 17u})
    {
        // A day may run several states: from 18 it goes through 15 to 2, from 2 through 4 and 5 to
        // 11, and from 11 through the rest of the pass, 0 and 16 to 17.
        EXPECT_TRUE(mTraffic.DoDailySimulation());
        EXPECT_EQ(mTraffic.mCyclePhase, phase);
    }
}

TEST_F(TrafficCycleTest, StateStoppedByTheClockResumesAtTheNextSource)
{
    std::vector<int> visited;
    for (int i = 0; i < 4; ++i)
    {
        cCycleTestLot& lot = mLots.Add(i, 0);
        lot.mSource.mOnUpdate = [&visited, i]
        {
            visited.push_back(i);
            // The second and third source use up the day.
            if (i == 1 || i == 2)
                FakeCycleClock::sCycles += 10;
        };
    }
    InitInCity();
    // The completed sources become the total of the new pass, and the number of daily shares
    // follows from that total.
    mTraffic.mSourcesCompleted = 19;

    // Source 1 uses up the time, so the day stops in state 16 after two of four sources, with
    // nothing of the share processed yet.
    EXPECT_FALSE(mTraffic.DoDailySimulation()) << "the day's share is not done";
    EXPECT_EQ(mTraffic.mCyclePhase, 16);
    EXPECT_EQ(visited, (std::vector<int>{0, 1}));
    EXPECT_EQ(mTraffic.mTotal, 19u);
    EXPECT_EQ(mTraffic.mStepCount, 1u) << "19 sources make one share";

    mTraffic.mProcessedCount = 19; // as confirming their trips would
    // The clock runs out again, at source 2, but the day counts as done because 19 of 19 are
    // processed, not because the state has ended. The walk resumes at source 2 and visits no
    // source twice.
    EXPECT_TRUE(mTraffic.DoDailySimulation()) << "all of the one share is done";
    EXPECT_EQ(mTraffic.mCyclePhase, 16);
    EXPECT_EQ(mTraffic.mStep, 1u);
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2}));

    // No source uses up time now, so the last one is visited and state 16 gives way to 17.
    EXPECT_TRUE(mTraffic.DoDailySimulation());
    EXPECT_EQ(mTraffic.mCyclePhase, 17);
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TrafficCycleTest, SearchStatesSendLostCapacityOnAndMergeIt)
{
    cCycleTestLot& lot = mLots.Add(1, 1);
    std::list<cVQMTripData>& trips = lot.mSource.mTrips;
    // Kind 0 has counts 2, 3 and 5 in three different states, and kind 1 a single trip of 4.
    // Merging leaves one trip of 2 + 3 + 5 = 10 for kind 0, the already routed 3 included.
    trips = {CycleTrip(1, 0, 2), CycleTrip(3, 0, 3), CycleTrip(1, 1, 4), CycleTrip(0, 0, 5)};
    InitInCity();
    // The two arrays start with different values, 0 and 4, so that their change of places after
    // the searches can be seen below.
    mTraffic.mWorkingTripCounts.assign(9, 0);
    mTraffic.mTripCounts.assign(9, 4);

    // No destination has capacity left: both trips to re-route go on to the
    // full search, and each takes in the later trips like it.
    mTraffic.EnterCycleState(17);
    ASSERT_TRUE(WorkOnSimCycle());
    EXPECT_EQ(mTraffic.mCyclePhase, 18);
    EXPECT_EQ(mTraffic.mTripsNeedingFullSearch, 2u);
    EXPECT_EQ(mTraffic.mTripCounters[cVQMTrafficSimulator::kCounterCapacityLost], 2u);
    EXPECT_EQ(trips, (std::list<cVQMTripData>{CycleTrip(0, 0, 10), CycleTrip(0, 1, 4)}));

    // No search finds a way yet.
    ASSERT_TRUE(WorkOnSimCycle());
    EXPECT_EQ(mTraffic.mCyclePhase, 15);
    EXPECT_EQ(trips, (std::list<cVQMTripData>{CycleTrip(5, 0, 10), CycleTrip(5, 1, 4)}));
    // Both trips count as processed, but they belong to one source, so one source is completed.
    EXPECT_EQ(mTraffic.mProcessedCount, 2u);
    EXPECT_EQ(mTraffic.mSourcesCompleted, 1u);
    EXPECT_EQ(mTraffic.mTripCounts, std::vector<uint32>(9, 0)) << "the pass's counts are published";
    EXPECT_EQ(mTraffic.mWorkingTripCounts, std::vector<uint32>(9, 4));
}

TEST_F(TrafficCycleTest, SearchResultsRouteFailSplitOrKeepTheTrip)
{
    struct Case
    {
        const char* name;
        int result;
        bool fullSearch;
        uint32 arrived;
        bool goesOn;
        std::list<cVQMTripData> trips;
    };
    // The found length goes with both parts of a split trip.
    auto measured = [](uint8 state, uint32 count)
    {
        cVQMTripData trip = CycleTrip(state, 0, count);
        trip.mTripLength = 2.5f;
        return trip;
    };
    auto routed = [&measured](uint32 count) { return measured(3, count); };
    // Result 2 is a search still running, 0 one that found nothing and 1 one that found a way. The
    // arrived number matters only for a full search: a re-routed trip of 10 stays whole although 7
    // arrived, while a full search cuts it into 7 routed and 3 that wait for another search. The
    // second trip shows that the rest of the list is left alone.
    const Case cases[] = {
        {"unfinished searches go on later", 2, true, 10, false, {CycleTrip(0, 0, 10), CycleTrip(0, 1, 1)}},
        {"nothing found", 0, true, 10, true, {CycleTrip(5, 0, 10), CycleTrip(0, 1, 1)}},
        {"re-routed", 1, false, 7, true, {routed(10), CycleTrip(0, 1, 1)}},
        {"all arrived", 1, true, 10, true, {routed(10), CycleTrip(0, 1, 1)}},
        {"some arrived", 1, true, 7, true, {routed(7), measured(0, 3), CycleTrip(0, 1, 1)}},
    };
    InitInCity();
    cCycleTestPathFinder finder;
    mTraffic.mTripParams.mpPathFinder = &finder;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::list<cVQMTripData> trips{CycleTrip(0, 0, 10), CycleTrip(0, 1, 1)};
        finder.mArrived = c.arrived;
        finder.mLength = 2.5f;
        // The counters run on from call to call, so each case sets them back to see its own step
        // alone.
        mTraffic.mProcessedCount = mTraffic.mReRoutedTrips = mTraffic.mTotal = 0;
        mTraffic.mTripCounters[cVQMTrafficSimulator::kCounterSplit] = 0;
        mTraffic.mTripParams.mbContinueSearch = false;

        // False means that the search is not finished; the trip then stays unchanged and is not
        // counted as processed.
        EXPECT_EQ(mTraffic.TakeTripSearchResult(c.result, trips, trips.begin(), c.fullSearch), c.goesOn);
        EXPECT_EQ(trips, c.trips);
        EXPECT_EQ(mTraffic.mProcessedCount, c.goesOn ? 1u : 0u);
        EXPECT_EQ(mTraffic.mReRoutedTrips, c.result == 1 && !c.fullSearch ? 1u : 0u);
        // A split is the one case that leaves three trips. The remainder sits right behind its
        // routed part and is one more trip to process, so the total grows with it and the search
        // is told to continue.
        const bool split = c.trips.size() == 3;
        EXPECT_EQ(mTraffic.mTotal, split ? 1u : 0u) << "the split part joins the state's total";
        EXPECT_EQ(mTraffic.mTripCounters[cVQMTrafficSimulator::kCounterSplit], split ? 1u : 0u);
        EXPECT_EQ(mTraffic.mTripParams.mbContinueSearch, split);
    }
    // The finder ends with this test body, before TearDown shuts the simulator down.
    mTraffic.mTripParams.mpPathFinder = nullptr;
}

TEST_F(TrafficCycleTest, FirstDayOfTheMonthBooksTheLastPassIncomes)
{
    InitInCity();
    cJXAutoRefCount<cVQMDepartmentBudget> transit(new cVQMDepartmentBudget());
    cJXAutoRefCount<cVQMDepartmentBudget> roads(new cVQMDepartmentBudget());
    transit->CreateLineItem(2, false);
    roads->CreateLineItem(5, false);
    mTraffic.mpMassTransitBudget = transit.operator->();
    mTraffic.mpRoadsBudget = roads.operator->();
    mTraffic.mLastTransitIncome = 120.9f;
    mTraffic.mLastRoadIncome = 30.5f;

    // Nothing is booked on day 2, so the amounts found later come from the first of the month.
    mCalendar.mDayOfMonth = 2;
    mTraffic.DoDailySimulation();
    EXPECT_EQ(transit->GetLineItem(2)->GetIncome(), 0);

    mCalendar.mDayOfMonth = 1;
    mTraffic.mCyclePhase = 0; // a day of trip states only
    mTraffic.DoDailySimulation();
    // Each budget gets the whole part of its income, 120 of 120.9 and 30 of 30.5. The monthly sum
    // keeps the fractions: 120.9 + 30.5 = 151.4, not 150.
    EXPECT_EQ(transit->GetLineItem(2)->GetIncome(), 120);
    EXPECT_EQ(roads->GetLineItem(5)->GetIncome(), 30);
    EXPECT_FLOAT_EQ(mTraffic.GetLastMonthlyIncome(), 151.4f);
    // The budgets are held by locals of this body, which are gone before TearDown runs.
    mTraffic.mpMassTransitBudget = nullptr;
    mTraffic.mpRoadsBudget = nullptr;
}

TEST_F(TrafficCycleTest, NewDaysReRollOneLotGroupAtItsPeriod)
{
    struct Case
    {
        const char* name;
        uint32 period;
        uint32 groups;
        std::vector<uint32> rolledOnDays;
    };
    // A group is rolled every period / groups days, in whole numbers: 365 / 128 = 2, so 364, 366
    // and 730 roll and 365 does not. Without groups the divisor is 1 and the step 365. 10 / 128
    // gives 0, which has to count as 1, as a remainder by 0 is undefined; then every day rolls.
    const Case cases[] = {
        {"two days per group", 365, 128, {364, 366, 730}},
        {"no groups count as one group of the whole period", 365, 0, {365, 730}},
        {"a period below the group count rolls a group a day", 10, 128, {364, 365, 366, 730}},
    };
    cCycleTestLot& lot = mLots.Add(2, 3);
    InitInCity();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        mTraffic.mTuning.mLotUpdatePeriod = c.period;
        mTraffic.mTuning.mLotGroupCount = c.groups;
        std::vector<uint32> rolled;
        int dayOfMonth = 2;
        for (uint32 day : {364u, 365u, 366u, 730u})
        {
            // The lot is the only one of every group.
            mTraffic.mCurrentLotGroup = 0;
            // Group 1 lists a cell where no lot stands, so a value turns up on the lot only if
            // group 0 was rolled.
            mTraffic.mLotGroups = {{0, {2, 3}}, {1, {0, 0}}};
            // Removed before each day, so that finding the property afterwards means this day drew
            // it.
            lot.mHolder.RemoveProperty(cVQMTrafficSimulator::kPropLotTrafficRandom, false);
            // Moves on from 2, so each run has another date within its case and none is the first
            // of a month, when incomes are booked.
            mCalendar.mDayOfMonth = dayOfMonth++;
            mCalendar.mDayNumber = day;
            mTraffic.mCyclePhase = 0; // a day of trip states only
            mTraffic.DoDailySimulation();
            uint8 value = 0;
            if (cKZPropertyHelp::GetPropertyValue(&lot.mHolder, cVQMTrafficSimulator::kPropLotTrafficRandom,
                                                  value))
            {
                rolled.push_back(day);
                EXPECT_LT(value, 100);
                // The turn passes to group 1, or comes back to 0 when there is just one group.
                EXPECT_EQ(mTraffic.mCurrentLotGroup, c.groups == 0 ? 0u : 1u);
            }
        }
        EXPECT_EQ(rolled, c.rolledOnDays);
    }
}

// A reopened city lists a group's lots in another order than the one that
// ran on, which listed them as they joined: the draws follow their places.
TEST_F(TrafficCycleTest, AReRolledGroupDrawsForItsLotsByTheirPlacesHoweverTheyJoinedIt)
{
    const std::pair<int, int> cells[] = {{2, 3}, {5, 1}, {4, 4}};
    for (const auto& [x, z] : cells)
        mLots.Add(x, z);
    InitInCity();
    // With one group the step is 365 / 1 = 365 days, so the day number 365 used below rolls it.
    mTraffic.mTuning.mLotUpdatePeriod = 365;
    mTraffic.mTuning.mLotGroupCount = 1;
    int dayOfMonth = 2;
    // Puts the lots into group 0 in the given order, runs one day and returns the draws in the
    // order of mLots. Equal results therefore mean that each lot drew the same value, whatever its
    // place in the group.
    const auto roll = [&](std::initializer_list<int> joined)
    {
        mTraffic.mCurrentLotGroup = 0;
        mTraffic.mLotGroups.clear();
        for (int i : joined)
            mTraffic.mLotGroups.emplace(0, std::make_pair(uint8(cells[i].first), uint8(cells[i].second)));
        mCalendar.mDayOfMonth = dayOfMonth++;
        mCalendar.mDayNumber = 365;
        // Starts the random numbers of day 365 over, so that the order of joining is all that
        // differs between the runs.
        cVQMDailyReseed::BeginDay(365);
        mTraffic.mCyclePhase = 0; // a day of trip states only
        mTraffic.DoDailySimulation();
        std::vector<uint8> drawn;
        for (const auto& lot : mLots.mLots)
            EXPECT_TRUE(cKZPropertyHelp::GetPropertyValue(
                &lot->mHolder, cVQMTrafficSimulator::kPropLotTrafficRandom, drawn.emplace_back()));
        return drawn;
    };
    const std::vector<uint8> inListOrder = roll({0, 1, 2});
    // Drawing in the order of joining would hand the first number to lot 2 here, but to lot 0 in
    // the run above.
    EXPECT_EQ(roll({2, 0, 1}), inListOrder);
    EXPECT_EQ(roll({1, 2, 0}), inListOrder);
}

TEST_F(TrafficCycleTest, FerryStateRollsThePeriodOverAndAnnouncesTheRoutes)
{
    InitInCity();
    cJXAutoRefCount<cVQMNeighborsSimulator> neighbors(new cVQMNeighborsSimulator());
    WL::spNeighborsSim = neighbors;
    // The city has 4 x 4 cells, so (1, 4) lies just past the last row and (-1, 2) just before the
    // first column.
    neighbors->CreateConnection(cIVQMNeighborsSimulator::kFerry, 1, 4, false);
    neighbors->CreateConnection(cIVQMNeighborsSimulator::kFerry, -1, 2, false);
    // The ferry connections are the neighbours simulator's, not the outside
    // ring's marks.
    mTraffic.mNeighborConnections[cVQMTrafficSimulator::kSideEast][0].mConnectionTypes = 1u << 9;
    // The current values, 5 and 7, differ from the last one, 1, so the roll-over can be seen:
    // current becomes last and goes back to 0. The statistic adds both terminals, 5 + 7 = 12.
    for (uint16 passengers : {5, 7})
    {
        cVQMTrafficSimulator::FerryTerminal terminal;
        terminal.mCurrentPassengers = passengers;
        terminal.mLastPassengers = 1;
        cVQMTrafficSimulator::FerryTerminalLink link;
        link.mCurrentOutbound = passengers;
        link.mCurrentReturn = 2;
        terminal.mTerminalLinks.push_back(link);
        mTraffic.mFerryTerminals.push_back(terminal);
    }

    // Entering the state already rolls the period over, collects the connection cells and marks
    // the terminals for routing. The routing itself waits for the work on the state further down.
    mTraffic.EnterCycleState(19);
    EXPECT_EQ(mTraffic.GetTrafficStats().mFerryPassengers, 12u);
    EXPECT_EQ(mTraffic.mFerryConnectionCells, (std::vector<std::pair<int, int>>{{1, 4}, {-1, 2}}));
    for (const cVQMTrafficSimulator::FerryTerminal& terminal : mTraffic.mFerryTerminals)
    {
        EXPECT_EQ(terminal.mCurrentPassengers, 0);
        EXPECT_EQ(terminal.mLastPassengers, terminal.mTerminalLinks.front().mLastOutbound);
        EXPECT_EQ(terminal.mTerminalLinks.front().mLastReturn, 2);
        EXPECT_EQ(terminal.mTerminalLinks.front().mCurrentOutbound, 0);
        EXPECT_TRUE(terminal.mbNeedsRouting);
    }

    ASSERT_TRUE(WorkOnSimCycle());
    EXPECT_EQ(mTraffic.mCyclePhase, 8);
    for (const cVQMTrafficSimulator::FerryTerminal& terminal : mTraffic.mFerryTerminals)
        EXPECT_FALSE(terminal.mbNeedsRouting) << "every terminal was routed";
    const auto posted = mServer.Posted(cVQMTrafficSimulator::kMessageFerryRoutesUpdated);
    ASSERT_EQ(posted.size(), 1u);
    // A void pointer keeps no type, so it is compared with the address of the simulator as this
    // very interface.
    EXPECT_EQ(posted[0]->GetVoid1(), static_cast<cIVQMTrafficSimulator*>(&mTraffic));
    EXPECT_EQ(posted[0]->GetIHBUnknown(), static_cast<cIVQMTrafficSimulator*>(&mTraffic));
}
} // namespace
