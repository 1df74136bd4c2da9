/*
 * Runs the sound system with its real timer, so updates arrive on another thread while the test
 * thread posts, locks, changes lists or shuts down. Tests register what they need, start the timer
 * with Init on the service face and then wait for counters that the callbacks raise. Whatever
 * those callbacks share with the test thread is atomic. The callbacks refer to local variables, so
 * the updates must have ended before these go out of scope.
 */
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Sound/cHBSndSys.h"
#include "HBFrame/Sound/tests/cCountingTarget.h"
#include "HBFrame/Sound/tests/cFakeSndRenderer.h"
#include "HBFrame/Sound/tests/cRecordingHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

// Waits up to two seconds for the condition.
template <class tCondition> bool WaitFor(tCondition condition)
{
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    while (!condition() && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asking once more after the loop counts a condition that came true during the last sleep.
    return condition();
}

cJXAutoRefCount<cIHBSndSys> Started()
{
    // The timer does not run yet: updates begin with Init on the service, which leaves the caller
    // time to register handlers and targets.
    cJXAutoRefCount<cIHBSndSys> sounds;
    HBSndSysCreate()->QueryInterface(cIHBSndSys::kIID, sounds.AsPPVoidParam());
    return sounds;
}

cIHBSystemService* Service(cIHBSndSys* sounds)
{
    cIHBSystemService* service = nullptr;
    sounds->QueryInterface(cIHBSystemService::kIID, reinterpret_cast<void**>(&service));
    // The reference from the query is given back at once, so the result is a borrowed pointer that
    // is good only while the caller holds the sound system.
    service->Release();
    return service;
}
} // namespace

TEST(SndSysTimer, PostedEventsAreDispatchedOnTheTimerThreadInOrder)
{
    cJXAutoRefCount<cIHBSndSys> sounds = Started();
    cJXAutoRefCount<cFakeSndRenderer> renderer(new cFakeSndRenderer);
    cJXAutoRefCount<cRecordingHandler> handler(new cRecordingHandler(true));
    std::atomic<int> dispatched{0};
    std::atomic<bool> inOrder{true};
    const std::thread::id main = std::this_thread::get_id();
    std::atomic<bool> offMain{true};
    handler->mAction = [&](cIHBSndEventStd* event)
    {
        // Ids run from 1 to 20, so with n events already dispatched the next must be n + 1. The
        // counter is raised last, so once the test thread sees 20 both flags are final.
        inOrder = inOrder && event->GetEventId() == static_cast<uint32>(dispatched + 1);
        offMain = offMain && std::this_thread::get_id() != main;
        ++dispatched;
    };
    sounds->RegisterRenderer(renderer);
    sounds->RegisterEventHandler(handler);
    ASSERT_TRUE(Service(sounds)->Init());
    ASSERT_TRUE(sounds->GetInitFlag()) << "SDL took the timer";

    for (uint32 i = 1; i <= 20; ++i)
        ASSERT_TRUE(sounds->PostEvent(i, 0, 0, 0, 0));
    EXPECT_TRUE(WaitFor([&] { return dispatched == 20; }));
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(offMain);
    // The handler and the counters are declared after sounds and destroyed before it, so the timer
    // has to stop here, not in the sound system's destructor.
    EXPECT_TRUE(Service(sounds)->Shutdown());
}

// Shutdown waits for a running update, which may be waiting for the lock:
// it must not take the lock first. After it returns nothing updates.
TEST(SndSysTimer, ShutdownEndsTheUpdatesWhileTheyRunAndHoldTheLock)
{
    cJXAutoRefCount<cIHBSndSys> sounds = Started();
    cJXAutoRefCount<cCountingTarget> target(new cCountingTarget);
    std::atomic<int> updates{0};
    target->mAction = [&]
    {
        ++updates;
        // The sleep stretches each update, which makes it likely that one is in progress when the
        // lock is taken or Shutdown is called.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    };
    sounds->RegisterTarget(target, cIHBSndSys::kIntervalFast);
    ASSERT_TRUE(Service(sounds)->Init());
    ASSERT_TRUE(WaitFor([&] { return updates >= 3; }));
    {
        // An update that starts now waits for the lock.
        cJXLock lock(*static_cast<cJXCriticalSection*>(sounds->GetCriticalSection()));
        // The lock is held for longer than the 20 ms between updates, so an update is probably
        // waiting for it when the scope ends and Shutdown follows.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_TRUE(Service(sounds)->Shutdown());
    // Read after Shutdown has returned. The 60 ms that follow would hold about three more updates
    // if the timer still ran.
    const int after = updates;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(updates, after);
    EXPECT_FALSE(sounds->GetInitFlag());
}

TEST(SndSysTimer, ASoundSystemDroppedWhileItsTimerRunsStopsItFirst)
{
    // Declared outside the block so that it outlives the sound system, whose timer thread raises
    // it.
    std::atomic<int> updates{0};
    {
        cJXAutoRefCount<cIHBSndSys> sounds = Started();
        cJXAutoRefCount<cCountingTarget> target(new cCountingTarget);
        target->mAction = [&] { ++updates; };
        sounds->RegisterTarget(target, cIHBSndSys::kIntervalFast);
        ASSERT_TRUE(Service(sounds)->Init());
        ASSERT_TRUE(WaitFor([&] { return updates >= 2; }));
        // The target leaves, but nobody calls Shutdown: the timer is still running when the end of
        // the block drops the last reference held here.
        sounds->UnregisterTarget(target);
    }
    const int after = updates;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(updates, after);
}

// The update thread reads whether a renderer is registered, and a back end's
// thread may read the listener while the game sets it.
TEST(SndSysTimer, RenderersAndTheListenerChangeWhileTheUpdateRuns)
{
    cJXAutoRefCount<cIHBSndSys> sounds = Started();
    cJXAutoRefCount<cRecordingHandler> handler(new cRecordingHandler(true));
    std::atomic<int> dispatched{0};
    handler->mAction = [&](cIHBSndEventStd*) { ++dispatched; };
    sounds->RegisterEventHandler(handler);
    ASSERT_TRUE(Service(sounds)->Init());

    std::thread reader(
        [&]
        {
            float x = 0, y = 0, z = 0;
            for (int i = 0; i < 200; ++i)
                sounds->AsIHBSnd3DListener()->GetPosition(&x, &y, &z);
            // The three coordinates are always set to the same number, so a read that mixed two
            // positions, such as 7, 7, 6, would be seen. The last read is the one compared.
            EXPECT_TRUE(x == y && y == z);
        });
    for (int i = 0; i < 200; ++i)
    {
        const float at = static_cast<float>(i);
        sounds->AsIHBSnd3DListener()->SetPosition(at, at, at);
        // Each round has its own renderer for about 200 microseconds. An update that falls between
        // two rounds finds none and drops the queued events, so the loop cannot promise that any
        // event arrives.
        cJXAutoRefCount<cFakeSndRenderer> renderer(new cFakeSndRenderer);
        sounds->RegisterRenderer(renderer);
        sounds->PostEvent(1, 0, 0, 0, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        sounds->UnregisterRenderer(renderer);
    }
    reader.join();
    // This renderer stays registered, so the event posted now must reach the handler even if those
    // of the loop were all dropped.
    cJXAutoRefCount<cFakeSndRenderer> renderer(new cFakeSndRenderer);
    sounds->RegisterRenderer(renderer);
    sounds->PostEvent(1, 0, 0, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return dispatched > 0; }));
    EXPECT_TRUE(Service(sounds)->Shutdown());
}
