/*
 * Stresses the model loader with two threads: one runs its loading step in a loop while the test
 * thread starts, refocuses and cancels loads and takes the hand-overs. A client counts hand-overs
 * by stretch and occupant, and the counts are judged after the stepping thread has been joined.
 */
#include "VQM000App/tests/BackgroundLoaderFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace
{
// Counts hand-overs per stretch between two of the main thread's start,
// refocus or cancel calls.
class cStretchCountingClient : public cIVQMModelLoadClient
{
public:
    void LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int, int) override
    {
        // Plain counters without a lock, so hand-overs have to arrive on the thread that calls
        // NextStretch().
        ++mCounts[{mStretch, occupant}];
        if (mbCancelled)
            ++mAfterCancel;
    }
    void LoadForZoomLevelCompleted(int) override {}

    // Has to be called before the loader call that opens the stretch, or hand-overs made during
    // that call would count for the old one.
    void NextStretch(bool cancelled)
    {
        ++mStretch;
        mbCancelled = cancelled;
    }

    int mStretch = 0;
    bool mbCancelled = false;
    int mAfterCancel = 0;
    std::map<std::pair<int, cIVQMOccupant*>, int> mCounts;
};
} // namespace

class ModelBackgroundLoaderThreads : public BackgroundLoaderFixture
{
};

// The loading step runs on a second thread while the first starts,
// refocuses, cancels and hands cells over.
TEST_F(ModelBackgroundLoaderThreads, TheStepOnAnotherThreadHandsEachCellOverAtMostOncePerTask)
{
    for (int x = 0; x < 40; x += 3)
        for (int z = 0; z < 40; z += 5)
            PlaceInCell(x, z);
    cStretchCountingClient client;
    // Shut down first to exchange the fixture's client for the counting one.
    mLoader->Shutdown();
    mLoader->Init(&client);

    std::atomic<bool> stop{false};
    std::thread stepper(
        [&]
        {
            while (!stop.load())
            {
                mLoader->ThreadFunction();
                std::this_thread::yield();
            }
        });
    VQMRect<int> rect{0, 0, 39, 39};
    for (int round = 0; round < 30; ++round)
    {
        VQMPoint<int> focus{round % 40, (round * 7) % 40};
        client.NextStretch(false);
        mLoader->StartLoadingForZoomAndRotation(round % 5, round % 4, rect, focus);
        for (int tick = 0; tick < 20; ++tick)
        {
            mLoader->HandleMainThreadMessages();
            if (tick == 7)
            {
                client.NextStretch(false);
                // Swaps the axes, so the focus jumps unless it lies on the diagonal.
                VQMPoint<int> moved{focus.z, focus.x};
                mLoader->RefocusLoadToNewViewLocation(rect, moved);
            }
            sLoaderTestTick += 5;
            // Gives the step a turn between two hand-overs.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (round % 3 == 0)
        {
            // Until the next round clears the flag, a hand-over counts as an error.
            client.NextStretch(true);
            mLoader->CancelAllLoadTasks();
            for (int tick = 0; tick < 5; ++tick)
                mLoader->HandleMainThreadMessages();
        }
    }
    stop = true;
    // Joined before Shutdown(), so that no step runs while the loader closes.
    stepper.join();
    mLoader->Shutdown();
    // The local client is about to go out of scope, so the fixture's client takes over again.
    mLoader->Init(&mClient);

    EXPECT_EQ(client.mAfterCancel, 0);
    EXPECT_FALSE(client.mCounts.empty());
    for (const auto& [key, count] : client.mCounts)
        EXPECT_LE(count, 1) << "stretch " << key.first;
}
