#include "HBFrame/Graphic/KorGL/cHBCanvasW32.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "Platform/Events/cSDLEventPump.h"
#include "Platform/Tools/MacGlobals.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace
{
class EventPump : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    cHBFramework mFramework;
    cSDLEventPump mPump;
};

TEST_F(EventPump, AQuitBeforeTheCanvasExistsStillEndsTheLoop)
{
    ASSERT_EQ(cHBCanvasW32::mspThis, nullptr);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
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
