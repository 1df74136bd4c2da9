/*
 * Runs the event pump against SDL's real queue under the dummy video driver, and checks its clock
 * arithmetic, a quit, a rest until a deadline and the idle state while the system is locked. The
 * fixture starts SDL before each of its tests and shuts it down afterwards, so events left over do
 * not reach the next test. The clock test calls static functions and needs neither SDL nor a
 * fixture.
 */
#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Tools/MacGlobals.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <limits>

namespace
{
class EventPump : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before SDL_Init, which picks the video driver from this hint.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    cHBFramework mFramework;
    cSDLEventPump mPump;
};

// A nanosecond counter of a machine up for 15 hours, and one that has run
// for years, come out right; waits stay within what SDL takes.
TEST(EventPumpClock, CountsAndWaitsStayRightOnAMachineUpForLong)
{
    constexpr uint64 kNanoseconds = 1000000000;
    // The count is about 5.4e13, and times 1000000 it would pass the 64-bit limit of about 1.8e19,
    // so a plain multiply-then-divide would come out wrong. The last 789 nanoseconds are cut off,
    // not rounded.
    const uint64 fifteenHours = uint64(15) * 3600 * kNanoseconds + 123456789;
    EXPECT_EQ(cSDLEventPump::MicrosecondsOfCount(fifteenHours, kNanoseconds),
              uint64(15) * 3600 * 1000000 + 123456);
    const uint64 years = uint64(3) * 365 * 24 * 3600 * kNanoseconds;
    EXPECT_EQ(cSDLEventPump::MicrosecondsOfCount(years, kNanoseconds), years / 1000);
    EXPECT_EQ(cSDLEventPump::MicrosecondsOfCount(3579545 * uint64(7), 3579545), uint64(7000000));
    // A counter frequency of zero gives zero instead of a division by zero.
    EXPECT_EQ(cSDLEventPump::MicrosecondsOfCount(5, 0), 0u);
    EXPECT_EQ(cSDLEventPump::MillisecondsUntil(1000, 1000), 0u);
    // A rest of one microsecond rounds up to a whole millisecond; rounded down it would be no wait
    // at all.
    EXPECT_EQ(cSDLEventPump::MillisecondsUntil(1000, 1001), 1u);
    // A deadline already past gives zero, where an unsigned subtraction would wrap to a huge wait.
    EXPECT_EQ(cSDLEventPump::MillisecondsUntil(5000, 1000), 0u);
    // SDL takes its timeout as a signed int, so a longer wait is held at the largest int32.
    EXPECT_EQ(cSDLEventPump::MillisecondsUntil(0, ~uint64(0)), uint32(std::numeric_limits<int32>::max()));
}

TEST_F(EventPump, AQuitBeforeTheCanvasExistsStillEndsTheLoop)
{
    ASSERT_EQ(cHBCanvasW32::mspThis, nullptr);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    // The key counts as pumped even though there is no canvas to receive it.
    EXPECT_EQ(mPump.PumpEvents(&mFramework), 1u);
    EXPECT_FALSE(mFramework.IsQuitting());

    event.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    mPump.PumpEvents(&mFramework);
    EXPECT_TRUE(mFramework.IsQuitting());
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT), 0);
}

TEST_F(EventPump, AWaitingEventEndsTheRestAndStaysQueued)
{
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    const uint64 start = mPump.NowMicroseconds();
    // A rest of an hour that the waiting event cuts short.
    mPump.WaitUntil(start, start + 3600000000u);
    // One minute is far below the hour asked for, yet leaves room for a slow machine.
    EXPECT_LT(mPump.NowMicroseconds() - start, 60000000u);
    EXPECT_EQ(mPump.PumpEvents(&mFramework), 1u);
    EXPECT_EQ(mPump.PumpEvents(&mFramework), 0u);
}

TEST_F(EventPump, IdleWaitsWhileTheSystemIsLocked)
{
    EXPECT_FALSE(mPump.IsIdleSuspended());
    MacGlobals::LockSystem();
    EXPECT_TRUE(mPump.IsIdleSuspended());
    MacGlobals::UnlockSystem();
    mPump.BeginLoop();
    EXPECT_TRUE(SDL_IsTextInputActive());
    mPump.EndLoop();
    EXPECT_FALSE(SDL_IsTextInputActive());
}
} // namespace
