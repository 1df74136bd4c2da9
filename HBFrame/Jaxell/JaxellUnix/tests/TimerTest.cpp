/*
 * Tests the stopwatch's unit conversion and state changes, then the callback timer's starting,
 * stopping, object references and lifetime. An SDL timer environment is set up around all tests.
 * Callbacks arrive on another thread, so they report through Calls, Kept or atomics, and the test
 * waits on these with a time limit instead of assuming when a call happens. A timer holds one
 * reference to the object it was started with, which the tests follow through the reference count.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXCallbackTimer.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;
// Upper limit for waits on a callback; a wait ends as soon as its condition holds, so only a
// failing test takes this long.
constexpr auto kPatience = std::chrono::seconds(5);

class SDLTimerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_TIMER), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};
// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// environment and deletes it.
const auto* sEnvironment = ::testing::AddGlobalTestEnvironment(new SDLTimerEnvironment);

// Counts the callbacks and lets the test wait for a number of them.
struct Calls
{
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;
    Clock::time_point first, last;

    // Static so that it fits the timer's plain function pointer; self is the Calls object given
    // along with it.
    static void Count(void* self)
    {
        auto* calls = static_cast<Calls*>(self);
        std::lock_guard guard(calls->lock);
        calls->last = Clock::now();
        // The first call sets both times, so the span between them is 0 until a second call comes.
        if (calls->count++ == 0)
            calls->first = calls->last;
        calls->changed.notify_all();
    }

    // Waits for the total since construction, not for new calls: after one call, WaitFor(2) needs
    // just one more. Gives false when kPatience runs out.
    bool WaitFor(int wanted)
    {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, kPatience, [&] { return count >= wanted; });
    }

    int Count()
    {
        std::lock_guard guard(lock);
        return count;
    }
};

// A kept object whose references may be touched from the timer thread.
class Kept : public cIHBUnknown
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override
    {
        std::lock_guard guard(mLock);
        return ++mCount;
    }
    uint32 Release() override
    {
        std::lock_guard guard(mLock);
        // Notifying before the decrement is fine because the lock is still held: a woken waiter
        // can't test the count until it has been lowered.
        mReleased.notify_all();
        return --mCount;
    }
    uint32 References()
    {
        std::lock_guard guard(mLock);
        return mCount;
    }
    // Whether the references came down to count within the test's patience.
    bool WaitForReferences(uint32 count)
    {
        std::unique_lock guard(mLock);
        return mReleased.wait_for(guard, kPatience, [&] { return mCount == count; });
    }

private:
    std::mutex mLock;
    std::condition_variable mReleased;
    uint32 mCount = 1;
};

// A timer that counts its calls, and an object for it to keep.
class CountingTimer : public ::testing::Test
{
protected:
    CountingTimer() { timer.SetCallbackFunction(&Calls::Count, &calls); }

    Calls calls;
    Kept kept;
    // Declared last so that it is destroyed first, while the calls and the kept object its
    // callback thread may touch still exist.
    cJXCallbackTimer timer;
};
} // namespace

TEST(Stopwatch, ConvertsBetweenUnits)
{
    // A marker value that shows whether GetElapsedTime wrote to its argument.
    constexpr unsigned long long kUntouched = 777;
    struct Case
    {
        cJXTimer::Units units;
        float setTo;
        uint32 asInteger;
        unsigned long long as64;
        float asFloat;
    };
    // Integer readings drop the fraction: 1.5 seconds reads as 1 and half a minute as 0, while the
    // float reading keeps it.
    const Case cases[] = {
        {cJXTimer::kMicroseconds, 1500000.0f, 1500000, 1500000, 1500000.0f},
        {cJXTimer::kMilliseconds, 1500.0f, 1500, 1500, 1500.0f},
        {cJXTimer::kSeconds, 1.5f, 1, 1, 1.5f},
        {cJXTimer::kMinutes, 0.5f, 0, 0, 0.5f},
    };
    for (const Case& c : cases)
    {
        cJXTimer timer(c.units);
        timer.SetElapsedTime(c.setTo);
        unsigned long long as64 = kUntouched;
        float asFloat = -1.0f;
        timer.GetElapsedTime(as64);
        timer.GetElapsedTime(asFloat);
        EXPECT_EQ(timer.GetElapsedTime(), c.asInteger) << c.units;
        EXPECT_EQ(as64, c.as64) << c.units;
        EXPECT_FLOAT_EQ(asFloat, c.asFloat) << c.units;
    }

    // Nanoseconds can be set but not read: the integer reading is 0, the 64-bit argument is left
    // as it was, and the float becomes 0.
    cJXTimer nanoseconds(cJXTimer::kNanoseconds);
    nanoseconds.SetElapsedTime(1500000000ull);
    unsigned long long as64 = kUntouched;
    float asFloat = -1.0f;
    nanoseconds.GetElapsedTime(as64);
    nanoseconds.GetElapsedTime(asFloat);
    EXPECT_EQ(nanoseconds.GetElapsedTime(), 0u);
    EXPECT_EQ(as64, kUntouched);
    EXPECT_EQ(asFloat, 0.0f);
    nanoseconds.SetUnits(cJXTimer::kMilliseconds);
    EXPECT_EQ(nanoseconds.GetElapsedTime(), 0u); // the nanoseconds were kept, then cleared

    cJXTimer seconds(cJXTimer::kSeconds);
    seconds.SetElapsedTime(3ull);
    cJXTimer milliseconds(cJXTimer::kMilliseconds);
    milliseconds.SetElapsedTime(3000ull);
    EXPECT_EQ(seconds.GetElapsedTime(), 3u);
    EXPECT_EQ(milliseconds.GetElapsedTime(), 3000u);
}

TEST(Stopwatch, StartStopAndUnitChanges)
{
    cJXTimer timer(cJXTimer::kMilliseconds);
    timer.SetElapsedTime(100ull);
    timer.Stop(); // stopped already: nothing changes
    EXPECT_EQ(timer.GetElapsedTime(), 100u);

    timer.Start();
    EXPECT_TRUE(timer.IsTimerRunning());
    SDL_Delay(40);
    timer.Start(); // drops the 40 ms of the previous span
    timer.Stop();
    // The set 100 ms plus a very short span; had the dropped 40 ms been counted, this would be at
    // least 140.
    EXPECT_LT(timer.GetElapsedTime(), 130u);
    EXPECT_GE(timer.GetElapsedTime(), 100u);

    timer.Restart();
    timer.Delay(20);
    EXPECT_GE(timer.GetElapsedTime(), 20u);

    // Changing the units stops the timer and clears its time instead of converting it.
    timer.SetUnits(cJXTimer::kSeconds);
    EXPECT_FALSE(timer.IsTimerRunning());
    EXPECT_EQ(timer.GetElapsedTime(), 0u);
}

TEST(CallbackTimer, StartingNeedsACallbackAndAnIdleTimer)
{
    Calls calls;
    cJXCallbackTimer timer;
    // Refused, as no callback has been set yet.
    EXPECT_FALSE(timer.StartPeriodic(10, nullptr));
    timer.SetCallbackFunction(&Calls::Count, &calls);
    // A period of 0 is accepted and replaced by 1000 ms, as GetPeriod shows.
    EXPECT_TRUE(timer.StartPeriodic(0, nullptr));
    unsigned int period = 0;
    timer.GetPeriod(period);
    EXPECT_EQ(period, 1000u);
    EXPECT_TRUE(timer.IsRunning());
    // Refused while running; the timer has to be stopped before another start.
    EXPECT_FALSE(timer.StartPeriodic(10, nullptr));
    EXPECT_TRUE(timer.Stop());
    EXPECT_FALSE(timer.IsRunning());
}

TEST_F(CountingTimer, AOneShotFiresOnceAndLetsGoOfItsObject)
{
    // Long enough that the timer still holds its reference when checked,
    // even on a loaded machine.
    ASSERT_TRUE(timer.StartOneShot(300, &kept));
    // One reference is the test's, the other the timer's.
    EXPECT_EQ(kept.References(), 2u);
    ASSERT_TRUE(calls.WaitFor(1));
    // Gives a wrong second call time to show up, and the timer time to finish after its callback.
    SDL_Delay(50);
    EXPECT_EQ(calls.Count(), 1);
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_EQ(kept.References(), 1u);
    // Stopping a timer that has already run out still succeeds.
    EXPECT_TRUE(timer.Stop());

    ASSERT_TRUE(timer.StartOneShot(10, nullptr));
    EXPECT_TRUE(calls.WaitFor(2));
}

TEST_F(CountingTimer, APeriodicTimerKeepsItsPeriod)
{
    ASSERT_TRUE(timer.StartPeriodic(20, nullptr));
    ASSERT_TRUE(calls.WaitFor(6));
    timer.Stop();
    std::lock_guard guard(calls.lock);
    auto span = std::chrono::duration_cast<std::chrono::milliseconds>(calls.last - calls.first).count();
    // Six calls span five periods, 100 ms in all; 10 ms are allowed for scheduling, so 90 is
    // enough.
    EXPECT_GE(span, 5 * 20 - 10);
}

TEST_F(CountingTimer, ChangingThePeriodRearmsWithTheSameObject)
{
    // A minute is far beyond kPatience, so the calls awaited below can only come from the new
    // period.
    ASSERT_TRUE(timer.StartPeriodic(60000, &kept));
    EXPECT_TRUE(timer.SetPeriod(10));
    EXPECT_TRUE(timer.IsRunning());
    // Rearming must neither drop the object nor take a second reference to it.
    EXPECT_EQ(kept.References(), 2u);
    EXPECT_TRUE(calls.WaitFor(2));
    timer.Stop();
    EXPECT_EQ(kept.References(), 1u);
}

TEST(CallbackTimer, StopAndDestroyWaitForARunningCallback)
{
    // finished is set 100 ms after entered, so a Stop or delete that returned without waiting
    // would find it still false.
    struct Slow
    {
        std::atomic<bool> entered{false};
        std::atomic<bool> finished{false};
        static void Run(void* self)
        {
            auto* slow = static_cast<Slow*>(self);
            slow->entered = true;
            SDL_Delay(100);
            slow->finished = true;
        }
    };
    for (bool destroy : {false, true})
    {
        Slow slow;
        auto* timer = new cJXCallbackTimer;
        timer->SetCallbackFunction(&Slow::Run, &slow);
        ASSERT_TRUE(timer->StartPeriodic(5, nullptr));
        auto deadline = Clock::now() + kPatience;
        // The timer must be stopped while the callback is inside its delay, so the test first
        // waits for it to enter.
        while (!slow.entered && Clock::now() < deadline)
            SDL_Delay(1);
        ASSERT_TRUE(slow.entered);
        if (destroy)
            delete timer;
        else
            timer->Stop();
        EXPECT_TRUE(slow.finished) << destroy;
        if (!destroy)
            delete timer;
    }
}

TEST(CallbackTimer, ACallbackMayStopItsOwnTimer)
{
    struct SelfStopping
    {
        cJXCallbackTimer timer;
        std::atomic<int> calls{0};
        static void Run(void* self)
        {
            auto* owner = static_cast<SelfStopping*>(self);
            ++owner->calls;
            // Runs on the callback's own thread, so Stop can't wait for the running call here: the
            // call would be waiting for itself.
            owner->timer.Stop();
        }
    } owner;
    owner.timer.SetCallbackFunction(&SelfStopping::Run, &owner);
    ASSERT_TRUE(owner.timer.StartPeriodic(5, nullptr));
    auto deadline = Clock::now() + kPatience;
    while (owner.timer.IsRunning() && Clock::now() < deadline)
        SDL_Delay(1);
    // Several 5 ms periods pass, enough for a timer that had not really stopped to call again.
    SDL_Delay(30);
    EXPECT_EQ(owner.calls, 1);
}

// The object a one-shot timer keeps owns the timer; the test lets go of
// its own reference while the callback runs, so the call's hold on the
// object is the last and its release destroys the timer from the callback's
// thread.
TEST(CallbackTimer, AKeptOwnerLetGoDuringItsCallbackEndsWithIt)
{
    // What the test and the callback share outlives the owner.
    struct Shared
    {
        std::atomic<bool> entered{false};
        std::atomic<bool> letGo{false};
        std::atomic<bool> destroyed{false};
    } shared;
    // Counts its own references and deletes itself at zero. The timer is a member, so that
    // deletion also runs the timer's destructor, on whichever thread released last.
    struct Owner : cIHBUnknown
    {
        explicit Owner(Shared& shared) : shared(shared), marker{shared} {}
        bool QueryInterface(uint32, void**) override { return false; }
        uint32 AddRef() override { return ++count; }
        uint32 Release() override
        {
            const uint32 left = --count;
            if (left == 0)
                delete this;
            return left;
        }
        static void Run(void* self)
        {
            // Shared is fetched once at the start, so the loop touches nothing in the owner.
            Shared& shared = static_cast<Owner*>(self)->shared;
            shared.entered = true;
            const auto deadline = Clock::now() + kPatience;
            while (!shared.letGo && Clock::now() < deadline)
                SDL_Delay(1);
        }

        // Marks the owner gone once everything after it, the timer
        // included, has been destroyed.
        struct Marker
        {
            Shared& shared;
            ~Marker() { shared.destroyed = true; }
        };
        Shared& shared;
        Marker marker;
        std::atomic<uint32> count{1};
        cJXCallbackTimer timer;
    };
    auto* owner = new Owner(shared);
    owner->timer.SetCallbackFunction(&Owner::Run, owner);
    ASSERT_TRUE(owner->timer.StartOneShot(5, owner));
    const auto deadline = Clock::now() + kPatience;
    while (!shared.entered && Clock::now() < deadline)
        SDL_Delay(1);
    ASSERT_TRUE(shared.entered);
    // Drops the test's reference while the callback is still held in its loop. letGo is set only
    // afterwards, which makes the timer's side the last holder; from here on the test must not
    // touch owner.
    owner->Release();
    shared.letGo = true;
    while (!shared.destroyed && Clock::now() < deadline)
        SDL_Delay(1);
    EXPECT_TRUE(shared.destroyed) << "the timer's thread waited for its own call";
}

TEST_F(CountingTimer, APeriodicTimerWhoseCallbackThrowsCanStartAgainAtOnce)
{
    struct Throwing
    {
        static void Run(void* calls)
        {
            // Counted before the throw, so the test can see that the call took place.
            Calls::Count(calls);
            throw std::runtime_error("callback failed");
        }
    };
    timer.SetCallbackFunction(&Throwing::Run, &calls);
    ASSERT_TRUE(timer.StartPeriodic(5, &kept));
    ASSERT_TRUE(calls.WaitFor(1));
    // The timer lets go of its object once the throw has ended it.
    ASSERT_TRUE(kept.WaitForReferences(1));
    EXPECT_FALSE(timer.IsRunning());
    // A periodic timer ends with the throw: no second call follows.
    EXPECT_EQ(calls.Count(), 1);

    timer.SetCallbackFunction(&Calls::Count, &calls);
    // Starts without a Stop in between, so the failed run must have left the timer idle by itself.
    ASSERT_TRUE(timer.StartPeriodic(5, &kept));
    // One call was counted before the restart, so three means two from the new run.
    EXPECT_TRUE(calls.WaitFor(3));
    EXPECT_TRUE(timer.Stop());
    EXPECT_EQ(kept.References(), 1u);
}
