/*
 * Exercises the locks, the thread signal and the thread helpers with real threads. Ownership rules
 * are checked by trying the same calls from a second thread, which is joined before the test goes
 * on, so those steps run in a fixed order. Timing checks use a steady clock, with tight lower
 * bounds and loose upper bounds that leave room for a loaded machine.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXMutex.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXThread.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXThreadSignal.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// The cast truncates, so 59.9 ms counts as 59.
int64 MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}
} // namespace

TEST(CriticalSection, CountsNestingAndReleasesToOtherThreads)
{
    cJXCriticalSection section;
    // Lock, TryLock and Unlock return the nesting depth after the call; 0 from TryLock means
    // another thread holds the section.
    EXPECT_EQ(section.Lock(), 1u);
    EXPECT_EQ(section.Lock(), 2u);
    EXPECT_EQ(section.IsLocked(), 2u);

    std::thread(
        [&]
        {
            EXPECT_EQ(section.TryLock(), 0u);
            EXPECT_EQ(section.Unlock(), 0u); // not the holder: refused
        })
        .join();
    EXPECT_EQ(section.IsLocked(), 2u);

    // The first Unlock only undoes the nested Lock; the section becomes free for others at depth
    // 0.
    EXPECT_EQ(section.Unlock(), 1u);
    EXPECT_EQ(section.Unlock(), 0u);
    std::thread(
        [&]
        {
            EXPECT_EQ(section.TryLock(), 1u);
            EXPECT_EQ(section.Unlock(), 0u);
        })
        .join();
}

TEST(CriticalSection, ExcludesOtherThreads)
{
    cJXCriticalSection section;
    // Deliberately a plain int: the section alone protects it, and a lost increment would leave it
    // below 4 * 5000 = 20000.
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 5000; ++i)
                {
                    section.Lock();
                    // Locks twice so that the first Unlock, which must keep the section held, is
                    // exercised under contention too.
                    section.Lock();
                    ++counter;
                    section.Unlock();
                    section.Unlock();
                }
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 20000);
    EXPECT_EQ(section.IsLocked(), 0u);
}

TEST(ThreadSignal, TimesOutWhenNothingWakesIt)
{
    cJXThreadSignal signal(0);
    auto start = Clock::now();
    EXPECT_EQ(signal.TimedWait(0), cIHBThreadSignal::kTimedOut);
    EXPECT_LT(MillisecondsSince(start), 500);

    start = Clock::now();
    EXPECT_EQ(signal.TimedWait(60), cIHBThreadSignal::kTimedOut);
    int64 waited = MillisecondsSince(start);
    // One millisecond below the timeout allows for truncation in the measurement.
    EXPECT_GE(waited, 59);
    EXPECT_LT(waited, 2000);
}

TEST(ThreadSignal, ASignalGivenBeforeTheWaitIsKeptForIt)
{
    for (bool broadcast : {false, true})
    {
        cJXThreadSignal signal(0);
        EXPECT_TRUE(broadcast ? signal.Broadcast() : signal.Signal());
        // A zero timeout only polls, so kWoken can come from nothing but the stored signal.
        EXPECT_EQ(signal.TimedWait(0), cIHBThreadSignal::kWoken);
        // Only one wake-up is kept.
        EXPECT_EQ(signal.TimedWait(0), cIHBThreadSignal::kTimedOut);
    }
}

TEST(ThreadSignal, SignalAndBroadcastWakeWaitingThreads)
{
    struct Case
    {
        bool broadcast;
        int waiters;
        uint32 timeout;
    };
    // One waiter tests Signal with no time limit; three test that one Broadcast reaches them all.
    for (Case c : {Case{false, 1, cIHBThreadSignal::kWaitForever}, Case{true, 3, 10000}})
    {
        cJXThreadSignal signal(0);
        std::atomic<int> woken{0};
        std::atomic<int> started{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < c.waiters; ++i)
            waiters.emplace_back(
                [&]
                {
                    ++started;
                    // Adds 1 for a wake-up and 0 for a timeout.
                    woken += signal.TimedWait(c.timeout) == cIHBThreadSignal::kWoken;
                });
        while (started < c.waiters)
            std::this_thread::yield();
        // Time to get from the count into the wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        auto start = Clock::now();
        if (c.broadcast)
            signal.Broadcast();
        else
            signal.Signal();
        for (auto& waiter : waiters)
            waiter.join();
        EXPECT_EQ(woken, c.waiters);
        // Well below the 10000 ms timeout, so waiters must have been released by the broadcast.
        EXPECT_LT(MillisecondsSince(start), 5000);
    }
}

TEST(Thread, TheFirstThreadToAskIsNumberOne)
{
    // 99 is neither expected answer, so a call that writes nothing is noticed.
    unsigned int id = 99;
    cJXThread::GetCurrentThreadId(id);
    EXPECT_EQ(id, 1u);
    for (int i = 0; i < 2; ++i)
    {
        std::thread(
            []
            {
                unsigned int other = 99;
                cJXThread::GetCurrentThreadId(other);
                // Later threads are expected to get 0, not numbers of their own, and asking must
                // not take number one from the first thread.
                EXPECT_EQ(other, 0u);
            })
            .join();
    }
    cJXThread::GetCurrentThreadId(id);
    EXPECT_EQ(id, 1u);
}

TEST(Thread, SleepTakesMicrosecondsInWholeMilliseconds)
{
    auto start = Clock::now();
    cJXThread::SleepCurrentThread(999); // rounds down to a yield
    EXPECT_LT(MillisecondsSince(start), 100);
    start = Clock::now();
    // 30000 microseconds are 30 ms.
    cJXThread::SleepCurrentThread(30000);
    EXPECT_GE(MillisecondsSince(start), 30);
}

TEST(Mutex, IsNotRecursiveAndOnlyItsHolderReleasesIt)
{
    cJXMutex mutex(cJXString("single instance"));
    EXPECT_TRUE(mutex.IsValid());
    EXPECT_STREQ(mutex.GetName().ToChar(), "single instance");
    EXPECT_TRUE(mutex.TryLock());
    EXPECT_FALSE(mutex.TryLock());
    EXPECT_FALSE(mutex.Lock()); // would deadlock on a plain mutex
    // While the mutex is held, another thread can neither take it nor release it.
    std::thread(
        [&]
        {
            EXPECT_FALSE(mutex.TryLock());
            EXPECT_FALSE(mutex.Unlock());
        })
        .join();
    EXPECT_TRUE(mutex.Unlock());
    // Locking from another thread shows that the refused attempts above left no extra hold behind.
    std::thread(
        [&]
        {
            EXPECT_TRUE(mutex.Lock());
            EXPECT_TRUE(mutex.Unlock());
        })
        .join();
}
