/*
 * Follows a pipe burst from its first leak to its end, by placing pipes in a fake city, starting
 * the disaster through its manager and ticking. A leak that runs its time bursts the pipe and puts
 * the watered neighbours joined to it in a waiting batch, which starts to leak some ticks later.
 * Tick takes microseconds, and Tick(0) counts as a tick without letting time pass, so a test can
 * step the wait and the leak timers apart.
 */
#include "VQMDisasters/tests/PipeBurstDisasterWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Bits for the sides on which a pipe is joined to the next cell, combined with |. West is x - 1,
// north z - 1, east x + 1 and south z + 1.
constexpr uint32 kWest = 1;
constexpr uint32 kNorth = 2;
constexpr uint32 kEast = 4;
constexpr uint32 kSouth = 8;

class PipeBurstDisaster : public ::testing::Test, public cPipeBurstDisasterWorld
{
protected:
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            Tick(0);
    }
    size_t LeakMessages() const { return mServer.Posted(cVQMDisasterInstancePipeBurst::kMsgLeak).size(); }
};

TEST_F(PipeBurstDisaster, OnlyAWateredPipeStartsABurst)
{
    // Cell 3, 3 has a dry pipe and 4, 4 has none yet, so both starts are refused and no disaster
    // begins.
    Pipe(3, 3, 0, false);
    EXPECT_FALSE(mManager->AttemptDisasterStart(3, 3));
    EXPECT_FALSE(mManager->AttemptDisasterStart(4, 4));
    EXPECT_EQ(Burst(), nullptr);
    EXPECT_EQ(mLayer.mBegun, 0);

    Pipe(4, 4, 0);
    EXPECT_TRUE(mManager->AttemptDisasterStart(4, 4));
    ASSERT_NE(Burst(), nullptr);
    EXPECT_EQ(mLayer.mBegun, 1);
    EXPECT_EQ(mLayer.mJumps, 1);
    EXPECT_EQ(EffectNames(), std::vector<std::string>{"burst_pipe_aboveground"});
    EXPECT_EQ(LeakMessages(), 1u);
}

TEST_F(PipeBurstDisaster, ABurstPipeLeavesASinkHoleAndItsWateredNeighboursLeakOnTheFourthTick)
{
    cBurstingPipe& burst = Pipe(5, 5, kWest | kNorth | kEast);
    Pipe(4, 5, 0);
    Pipe(5, 4, 0);
    Pipe(6, 5, 0);
    ASSERT_TRUE(mManager->AttemptDisasterStart(5, 5));
    // One microsecond short of the burst, so that the next tick hits the exact moment.
    Tick(kBurstMicroseconds - 1);
    EXPECT_EQ(LeakCount(), 1u);
    EXPECT_TRUE(mDemolition.mDemolished.empty());

    Tick(1);
    ASSERT_NE(Burst(), nullptr);
    EXPECT_EQ(LeakCount(), 0u);
    ASSERT_EQ(Burst()->GetLeaksInWait().size(), 1u);
    EXPECT_EQ(Burst()->GetLeaksInWait().front().cells.size(), 3u);
    ASSERT_EQ(mDemolition.mDemolished.size(), 1u);
    EXPECT_EQ(mDemolition.mDemolished.front(),
              std::make_pair(static_cast<cIVQMOccupant*>(&burst),
                             cVQMDisasterInstancePipeBurst::kBurstDemolitionFlags));
    ASSERT_EQ(mBrushed.mBrushes.size(), 1u);
    const auto& [brush, stroke] = mBrushed.mBrushes.front();
    EXPECT_EQ(brush, cVQMDisasterInstancePipeBurst::kSinkHoleBrush);
    EXPECT_EQ(stroke.startX, 80.0f);
    EXPECT_EQ(stroke.endZ, 80.0f);
    EXPECT_EQ(stroke.zoom, 0);
    EXPECT_EQ(stroke.redisplayTag, 3u);
    EXPECT_EQ(stroke.referenceAltitude, 100.0f);
    EXPECT_EQ(EffectNames(), (std::vector<std::string>{"burst_pipe_aboveground", "pipe_explodes"}));
    EXPECT_EQ(mEffects.mMade.front()->mTransitions.back(), cIVQMVisualEffect::kTransitionSoft);

    // The tick of the burst itself doesn't count: three more leave the batch waiting and the
    // fourth starts it. As no time passes, the wait is in ticks.
    Ticks(3);
    EXPECT_EQ(LeakCount(), 0u);
    Tick(0);
    EXPECT_EQ(LeakCount(), 3u);
    EXPECT_TRUE(Burst()->GetLeaksInWait().empty());
}

TEST_F(PipeBurstDisaster, NeighboursOutsideTheCityOrNoLongerWateredStartNoLeak)
{
    // Joined on four sides, but west and north lead to -1, outside the city, which leaves 2 cells
    // to wait.
    Pipe(0, 0, kWest | kNorth | kEast | kSouth);
    Pipe(1, 0, 0);
    Pipe(0, 1, 0);
    ASSERT_TRUE(mManager->AttemptDisasterStart(0, 0));
    Tick(kBurstMicroseconds);
    ASSERT_NE(Burst(), nullptr);
    ASSERT_EQ(Burst()->GetLeaksInWait().size(), 1u);
    EXPECT_EQ(Burst()->GetLeaksInWait().front().cells.size(), 2u);
    // The water goes while the batch waits. It is checked again when the leaks are due to start,
    // so 1, 0 is the one that leaks.
    mPlumbing.mWatered.erase({0, 1});
    Ticks(4);
    ASSERT_EQ(LeakCount(), 1u);
    EXPECT_EQ(Burst()->GetLeaks().front().x, 1);
}

TEST_F(PipeBurstDisaster, ACellAlreadyLeakingTakesNoSecondLeak)
{
    // Two pipes burst at once, both joined to the corner pipe.
    Pipe(5, 5, kEast | kSouth);
    Pipe(6, 5, kSouth);
    Pipe(5, 6, kEast);
    Pipe(6, 6, 0);
    ASSERT_TRUE(mManager->AttemptDisasterStart(5, 5));
    Tick(kBurstMicroseconds);
    Ticks(4);
    ASSERT_EQ(LeakCount(), 2u);
    // Both leaks began on one tick and burst on one tick. Each puts cell 6, 6 in a batch of its
    // own, hence two batches but a single leak at the end.
    Tick(kBurstMicroseconds);
    EXPECT_EQ(Burst()->GetLeaksInWait().size(), 2u);
    Ticks(4);
    ASSERT_EQ(LeakCount(), 1u);
    EXPECT_EQ(Burst()->GetLeaks().front().x, 6);
    EXPECT_EQ(Burst()->GetLeaks().front().z, 6);
}

TEST_F(PipeBurstDisaster, AViewLevelChangeRestartsTheTimersAndOnlyLevelsOneAndThreeBurst)
{
    Pipe(5, 5, 0);
    ASSERT_TRUE(mManager->AttemptDisasterStart(5, 5));
    Tick(kBurstMicroseconds - 1000000);
    mView.mLevel = 3;
    Send(cVQMDisasterInstancePipeBurst::kMsgViewLevelChanging);
    EXPECT_EQ(EffectNames(), (std::vector<std::string>{"burst_pipe_aboveground", "burst_pipe_underground"}));
    EXPECT_FALSE(mEffects.mMade.front()->mStarted);
    EXPECT_EQ(LeakMessages(), 2u);
    // The timer began again at the change of level, so this wait too stops 1000000 microseconds
    // short of the burst.
    Tick(kBurstMicroseconds - 1000000);
    EXPECT_EQ(LeakCount(), 1u);

    mView.mLevel = 2;
    Send(cVQMDisasterInstancePipeBurst::kMsgViewLevelChanging);
    // Level 2 holds the leak however long it waits and adds no effect to the two already made.
    Tick(kBurstMicroseconds * 10);
    EXPECT_EQ(LeakCount(), 1u);
    EXPECT_TRUE(mDemolition.mDemolished.empty());
    EXPECT_EQ(mEffects.mMade.size(), 2u);

    // The same level again changes nothing.
    Send(cVQMDisasterInstancePipeBurst::kMsgViewLevelChanging);
    EXPECT_EQ(LeakMessages(), 3u);
}

TEST_F(PipeBurstDisaster, APipeBuiltOrRemovedAtALeakStopsItAndEndsTheBurst)
{
    struct Case
    {
        const char* name;
        uint32 message;
        bool marked;
        bool stops;
    };
    const Case cases[] = {{"removed", cVQMDisasterInstancePipeBurst::kMsgOccupantRemoved, false, true},
                          {"inserted", cVQMDisasterInstancePipeBurst::kMsgOccupantInserted, false, true},
                          {"inserted with the skip property",
                           cVQMDisasterInstancePipeBurst::kMsgOccupantInserted, true, false}};
    int ended = 0;
    for (const Case& test : cases)
    {
        cBurstingPipe& pipe = Pipe(7, 7, 0);
        if (test.marked)
            cKZPropertyHelp::SetPropertyValue(&pipe.mProperties,
                                              cVQMDisasterInstancePipeBurst::kPropSkipLeakCheck, true);
        ASSERT_TRUE(mManager->AttemptDisasterStart(7, 7)) << test.name;
        Send(test.message, 0, static_cast<cIVQMOccupant*>(&pipe));
        EXPECT_EQ(LeakCount(), test.stops ? 0u : 1u) << test.name;
        // This tick lets the burst end once no leak is left.
        Tick(0);
        ended += test.stops ? 1 : 0;
        EXPECT_EQ(mLayer.mEnded, ended) << test.name;
        EXPECT_EQ(Burst() == nullptr, test.stops) << test.name;
        // The marked case leaves its burst running, so it is shut down here before anything else
        // is tried.
        if (Burst())
            Burst()->Shutdown();
        mPipes.mPipes.clear();
    }
}

TEST_F(PipeBurstDisaster, LeakTimesStayInRangeAndAShortLongestTimeBurstsAtTheShortest)
{
    struct Case
    {
        float shortest;
        float longest;
        uint32 burstAt;
    };
    // Seconds go in and microseconds come out, held between 0 and 0x7FFFFFFF. A range from 2 to 1
    // gives 2 * 1000000, 1.0e12 seconds stops at the top, and a range wholly below 0 gives 0. No
    // case here depends on the number drawn.
    const Case cases[] = {
        {2.0f, 1.0f, 2000000}, {3.0f, 3.0f, 3000000}, {1.0e12f, 1.0e12f, 0x7FFFFFFF}, {-1.0e12f, -5.0f, 0}};
    for (const Case& test : cases)
    {
        cKZPropertyHolder tuning;
        tuning.AddRef();
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMPipeBurstTuning::kPropMinLeakTime, test.shortest);
        cKZPropertyHelp::SetPropertyValue(&tuning, cVQMPipeBurstTuning::kPropMaxLeakTime, test.longest);
        cVQMPipeBurstTuning read;
        read.Read(&tuning);
        cJXRandom random(7);
        EXPECT_EQ(read.DrawBurstTime(random), test.burstAt) << test.shortest << " to " << test.longest;
    }
}
} // namespace
