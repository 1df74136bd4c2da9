/*
 * Checks the stopwatch's saved form byte by byte, reads it back into a differently set up
 * stopwatch, and then feeds in damaged input. A bad record must change nothing, so units, elapsed
 * time and running flag are each compared with their earlier values.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"

#include <gtest/gtest.h>

#include <vector>

TEST(StopwatchStream, SavesUnitsElapsedTimeAndRunningFlag)
{
    struct
    {
        bool running;
    } const cases[] = {{false}, {true}};
    for (const auto& c : cases)
    {
        cJXTimer original(cJXTimer::kSeconds);
        original.SetElapsedTime(42ull);
        if (c.running)
            original.Start();
        cJXMemOStream out;
        out << original;
        // Ten bytes: the units (5 for seconds), the elapsed time as eight bytes with the lowest
        // first, then the running flag.
        const std::vector<uint8> expected = {5, 42, 0, 0, 0, 0, 0, 0, 0, uint8(c.running)};
        EXPECT_EQ(out.GetBytes(), expected);

        cJXTimer restored(cJXTimer::kMilliseconds);
        // Differs in units and is running, so loading has to replace the units and, for a saved
        // false, stop it.
        restored.Start();
        cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
        in >> restored;
        unsigned long long elapsed = 0;
        restored.GetElapsedTime(elapsed);
        EXPECT_EQ(restored.GetUnits(), cJXTimer::kSeconds);
        EXPECT_EQ(elapsed, 42u);
        EXPECT_EQ(restored.IsTimerRunning(), c.running);
    }
}

TEST(StopwatchStream, ShortReadsAndUnknownUnitsLeaveTheStopwatch)
{
    // Units 9 and 0 come in records of full length, so they must be refused for their value alone.
    const std::vector<std::vector<uint8>> inputs = {
        {5, 42, 0, 0},                   // cut short
        {9, 42, 0, 0, 0, 0, 0, 0, 0, 0}, // no such units
        {0, 42, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const auto& bytes : inputs)
    {
        cJXTimer timer(cJXTimer::kMinutes);
        timer.SetElapsedTime(3ull);
        cJXMemIStream in(bytes.data(), bytes.size());
        in >> timer;
        unsigned long long elapsed = 0;
        timer.GetElapsedTime(elapsed);
        EXPECT_EQ(timer.GetUnits(), cJXTimer::kMinutes);
        EXPECT_EQ(elapsed, 3u);
        EXPECT_FALSE(timer.IsTimerRunning());
    }
}
