/*
 * Tests the limit timers and their calibrator by setting the fake clock's static counters by hand,
 * so no test waits for real time. A plain timer compares the clock with a fixed deadline. A
 * dynamic timer reads the clock just once in a number of tests, and its slices adjust that number
 * through a History shared by the family. The calibrator averages how many milliseconds a cycle
 * takes.
 */
#include "VQMLib/Utility/cVQMDynamicLimitTimer.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/Utility/cVQMLimitTimerCalibrator.h"
#include "VQMLib/tests/Utility/FakeCycleClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
class LimitTimerTest : public ::testing::Test
{
protected:
    FakeCycleClock mClock;
};

// Runs one slice that reads the clock `reads` times before its deadline.
void RunSlice(cVQMDynamicLimitTimer::History& family, uint32 reads)
{
    // The budget is so large that the deadline plays no part; the slice exists for its effect on
    // the family.
    cVQMDynamicLimitTimer timer(1.0e6f, family);
    // Worked out once, before the loop. At step 256 the clock is read on every fourth test, so 4
    // reads take 4 x 1024 / 256 = 16 tests.
    const uint32 tests = reads * cVQMDynamicLimitTimer::kMaxStep / family.mStep;
    for (uint32 i = 0; i < tests; ++i)
        ASSERT_FALSE(timer.IsExpired());
}

TEST_F(LimitTimerTest, PlainDeadlineExpiresOnceItsTimeHasPassed)
{
    // One cycle counts as one millisecond here, so the deadline is 100 + 5 = 105. The timer is
    // still running at 105 itself and expires at 106.
    FakeCycleClock::sCycles = 100;
    const cVQMLimitTimer timer(5.0f);
    FakeCycleClock::sCycles = 103;
    EXPECT_FALSE(timer.IsExpired());
    EXPECT_FLOAT_EQ(timer.GetRemainingMilliseconds(), 2.0f);
    FakeCycleClock::sCycles = 105;
    EXPECT_FALSE(timer.IsExpired());
    FakeCycleClock::sCycles = 106;
    EXPECT_TRUE(timer.IsExpired());
    EXPECT_FLOAT_EQ(timer.GetRemainingMilliseconds(), -1.0f);
}

TEST_F(LimitTimerTest, DurationsOutsideTheCycleRangeAreClamped)
{
    FakeCycleClock::sCycles = 100;
    EXPECT_EQ(cVQMLimitTimer(-5.0f).GetDeadline(), 100u);
    // Below INT64_MAX, so it isn't clamped. The expected value goes through the same float, since
    // 4.0e18 may not be exact in one.
    EXPECT_EQ(cVQMLimitTimer(4.0e18f).GetDeadline(), 100u + uint64(4.0e18f));
    // Spans of half the cycle range and more would wrap into the past.
    const cVQMLimitTimer far(1.0e30f);
    EXPECT_EQ(far.GetDeadline(), 100u + uint64(INT64_MAX));
    EXPECT_FALSE(far.IsExpired());
}

TEST_F(LimitTimerTest, DynamicTimerReadsTheClockEvery1024OverStepTests)
{
    struct Case
    {
        uint32 step;
        uint32 testsToExpire;
    };
    // Each test adds the step and the clock is read once the sum reaches 1024: after 1 test at
    // step 1024, 4 at 256 and 1024 at 1.
    for (const Case& c : {Case{1024, 1}, Case{256, 4}, Case{1, 1024}})
    {
        SCOPED_TRACE(c.step);
        FakeCycleClock::sCycles = 100;
        cVQMDynamicLimitTimer::History family{c.step, 0};
        cVQMDynamicLimitTimer timer(0.0f, family);
        FakeCycleClock::sCycles = 101; // the deadline is already past
        for (uint32 i = 1; i < c.testsToExpire; ++i)
            ASSERT_FALSE(timer.IsExpired());
        EXPECT_TRUE(timer.IsExpired());
        // Puts the clock back before the deadline; the timer has to remember that it expired and
        // not compare again.
        FakeCycleClock::sCycles = 0;
        EXPECT_TRUE(timer.IsExpired()) << "expiry is final";
    }
}

TEST_F(LimitTimerTest, DynamicTimerTakesItsDeadlineFromAPlainTimer)
{
    FakeCycleClock::sCycles = 10;
    // The deadline is cycle 10 + 4 = 14, which the dynamic timer takes over; it too expires one
    // cycle later, at 15.
    const cVQMLimitTimer limit(4.0f);
    cVQMDynamicLimitTimer::History family;
    cVQMDynamicLimitTimer timer(limit, family);
    FakeCycleClock::sCycles = 14;
    EXPECT_FALSE(timer.IsExpired());
    FakeCycleClock::sCycles = 15;
    EXPECT_TRUE(timer.IsExpired());
}

TEST_F(LimitTimerTest, SlicesTuneTheirFamilysStep)
{
    // A family's {step, balance} before and after a number of equal slices. The cases show 4 reads
    // or fewer lowering the balance by 1 and 21 or more raising it, with 5 and 20 leaving it
    // alone. At -4 the step doubles, at 16 it halves, and the balance returns to 0 even when the
    // step is already at its limit.
    struct Case
    {
        const char* name;
        cVQMDynamicLimitTimer::History start;
        uint32 readsPerSlice;
        int slices;
        cVQMDynamicLimitTimer::History expected;
    };
    const Case cases[] = {
        {"few reads wait for the fourth slice", {256, 0}, 1, 3, {256, -3}},
        {"few reads double the step after four slices", {256, 0}, 4, 4, {512, 0}},
        {"the step never grows above 1024", {1024, 0}, 1, 4, {1024, 0}},
        {"many reads wait for the sixteenth slice", {1024, 0}, 21, 15, {1024, 15}},
        {"many reads halve the step after sixteen slices", {1024, 0}, 30, 16, {512, 0}},
        {"the step never falls below 1", {1, 0}, 21, 16, {1, 0}},
        {"five reads leave the balance", {64, -3}, 5, 3, {64, -3}},
        {"twenty reads leave the balance", {64, 15}, 20, 3, {64, 15}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cVQMDynamicLimitTimer::History family = c.start;
        // The slices share one family, so the balance carries over from one to the next.
        for (int i = 0; i < c.slices; ++i)
            RunSlice(family, c.readsPerSlice);
        EXPECT_EQ(family.mStep, c.expected.mStep);
        EXPECT_EQ(family.mBalance, c.expected.mBalance);
    }
}

TEST_F(LimitTimerTest, SliceShorterThanOneReadLeavesTheFamily)
{
    // One more slice with few reads would take the balance to -4 and double the step, so a slice
    // counted by mistake would show in both values.
    cVQMDynamicLimitTimer::History family{1, -3};
    {
        cVQMDynamicLimitTimer timer(1.0e6f, family);
        // At step 1 the first clock read comes with test 1024, so 1023 tests stop one short of it.
        for (int i = 0; i < 1023; ++i)
            timer.IsExpired();
    }
    EXPECT_EQ(family.mStep, 1u);
    EXPECT_EQ(family.mBalance, -3);
}

TEST_F(LimitTimerTest, CalibratorAveragesOnlyReadingsOverASecondApart)
{
    cVQMLimitTimerCalibrator calibrator; // 1000 counter units a second
    EXPECT_FLOAT_EQ(calibrator.GetMillisecondsPerCycle(), 1.0f);
    struct Step
    {
        uint64 counter;
        uint64 cycles;
        float expected;
    };
    // The rows build on each other, so their order matters. The last one spans 1001 ms and 1001
    // cycles since the row before: 0.9 x 0.95 + 0.1 x 1 = 0.955. Had the row at 3001 not been
    // recorded, it would span 2002 ms over 1001 cycles and give 1.055.
    const Step steps[] = {
        {1000, 4000, 1.0f},  // exactly one second: not recorded
        {2000, 4000, 0.95f}, // 2000 ms over 4000 cycles: 0.9 x 1 + 0.1 x 0.5
        {2900, 9000, 0.95f}, // under a second since the last record
        {3001, 4000, 0.95f}, // the cycle clock did not advance, but is recorded
        {4002, 5001, 0.955f},
    };
    for (const Step& s : steps)
    {
        FakeCycleClock::sCounter = s.counter;
        FakeCycleClock::sCycles = s.cycles;
        calibrator.Tick();
        EXPECT_FLOAT_EQ(calibrator.GetMillisecondsPerCycle(), s.expected) << s.counter;
    }
}

TEST_F(LimitTimerTest, CoefficientsStayReciprocal)
{
    // Setting one coefficient must update the other as well: 1 / 0.25 = 4 cycles a millisecond.
    // Both are static, so they apply to all timers at once.
    cVQMLimitTimer::SetMillisecondsPerCycle(0.25f);
    EXPECT_FLOAT_EQ(cVQMLimitTimer::sCyclesToMillisecsCoeff, 0.25f);
    EXPECT_FLOAT_EQ(cVQMLimitTimer::sMillisecsToCyclesCoeff, 4.0f);
}
} // namespace
