/*
 * Runs the tick timer for real and checks what it posts from its own thread to a counting message
 * server. A lock guards the list that both threads touch, and a condition variable lets the test
 * wait for posts instead of sleeping for a guessed time.
 */
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "VQMEffects/Manager/cVQMEffectsTickTimer.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
// Counts the posts that reach it from any thread.
class cPostCounter : public cFakeMessageServer2
{
public:
    bool MessagePost(cIHBMessage2* message, bool) override
    {
        std::lock_guard guard(mLock);
        mTypes.push_back(message->GetType());
        mPosted.notify_all();
        return true;
    }

    bool WaitFor(size_t count)
    {
        std::unique_lock guard(mLock);
        // The five seconds only bound a timer that never posts. The predicate also counts posts
        // made before the wait began.
        return mPosted.wait_for(guard, std::chrono::seconds(5), [&] { return mTypes.size() >= count; });
    }
    std::vector<uint32> Types()
    {
        std::lock_guard guard(mLock);
        return mTypes;
    }

private:
    std::mutex mLock;
    std::condition_variable mPosted;
    std::vector<uint32> mTypes;
};
} // namespace

TEST(EffectsTickTimer, PostsOnlyTheEffectsTickFromItsThreadUntilStopped)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0);
    cPostCounter server;
    {
        // Declared after server and in an inner block, so the timer is gone before the server it
        // posts to.
        cVQMEffectsTickTimer timer;
        EXPECT_FALSE(timer.Start(nullptr, 5));
        ASSERT_TRUE(timer.Start(&server, 5));
        EXPECT_TRUE(timer.IsRunning());
        ASSERT_TRUE(server.WaitFor(3));
        timer.Stop();
        EXPECT_FALSE(timer.IsRunning());
    }
    const std::vector<uint32> stopped = server.Types();
    // Gives a tick that Stop did not cancel time to arrive and change the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(server.Types().size(), stopped.size()) << "nothing is posted once stopped";
    for (const uint32 type : stopped)
        EXPECT_EQ(type, cVQMEffectsTickTimer::kEffectsTickMessage);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}
