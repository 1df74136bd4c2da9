/*
 * Replaces the timer's tick source with a variable the test advances, so elapsed seconds and the
 * frozen reading after a stop are checked without sleeping.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

#include <gtest/gtest.h>

namespace
{
uint64 sNow = 0;
uint64 Now()
{
    return sNow;
}
} // namespace

TEST(Stopwatch, ReadsTheInstalledTickSource)
{
    sNow = 10000;
    cJXTimer::SetTickSource(&Now);
    cJXTimer timer(cJXTimer::kSeconds);
    timer.Start();
    sNow += 2500;
    EXPECT_EQ(timer.GetElapsedTime(), 2u);
    timer.Stop();
    sNow += 60000;
    EXPECT_EQ(timer.GetElapsedTime(), 2u);
    cJXTimer::SetTickSource(nullptr);
}
