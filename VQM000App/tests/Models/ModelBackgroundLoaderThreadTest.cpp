#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/tests/Models/BackgroundLoaderFixture.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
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
        ++mCounts[{mStretch, occupant}];
        if (mbCancelled)
            ++mAfterCancel;
    }
    void LoadForZoomLevelCompleted(int) override {}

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

// A model resource whose count may move on both threads.
class cSharedModelResource : public cIHBUnknown
{
public:
    bool QueryInterface(uint32, void** out) override
    {
        *out = this;
        AddRef();
        return true;
    }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }

    std::atomic<uint32> mRefCount{1};
};

constexpr uint32 kThreadTestModelType = 0x5AD0E817;
constexpr uint32 kThreadTestModelGroup = 0xBADB57F1;

// Answers every model key with one of a few resources, and nothing else.
class cSharedResourceManager : public cHBPersistResourceManager
{
public:
    bool GetResource(const cHBPersistResourceKey& key, uint32 iid, void** out, uint32, cIHBUnknown*) override
    {
        if (key.type != kThreadTestModelType)
            return false;
        return mResources[key.instance % mResources.size()].QueryInterface(iid, out);
    }

    std::array<cSharedModelResource, 3> mResources;
};
} // namespace

class ModelBackgroundLoaderThreads : public BackgroundLoaderFixture
{
protected:
    // The step runs on a second thread while this one starts, refocuses and
    // cancels loads, telling the client each time, and hands cells over.
    void RaceTheStep(const std::function<void(bool cancelled)>& nextStretch)
    {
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
            nextStretch(false);
            mLoader->StartLoadingForZoomAndRotation(round % 5, round % 4, rect, focus);
            for (int tick = 0; tick < 20; ++tick)
            {
                mLoader->HandleMainThreadMessages();
                if (tick == 7)
                {
                    nextStretch(false);
                    VQMPoint<int> moved{focus.z, focus.x};
                    mLoader->RefocusLoadToNewViewLocation(rect, moved);
                }
                sLoaderTestTick += 5;
                // Gives the step a turn between two hand-overs.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            if (round % 3 == 0)
            {
                nextStretch(true);
                mLoader->CancelAllLoadTasks();
                for (int tick = 0; tick < 5; ++tick)
                    mLoader->HandleMainThreadMessages();
            }
        }
        stop = true;
        stepper.join();
    }

    void PlaceGrid()
    {
        for (int x = 0; x < 40; x += 3)
            for (int z = 0; z < 40; z += 5)
                PlaceInCell(x, z);
    }
};

// The loading step runs on a second thread while the first starts,
// refocuses, cancels and hands cells over.
TEST_F(ModelBackgroundLoaderThreads, TheStepOnAnotherThreadHandsEachCellOverAtMostOncePerTask)
{
    PlaceGrid();
    cStretchCountingClient client;
    mLoader->Shutdown();
    mLoader->Init(&client);
    RaceTheStep([&](bool cancelled) { client.NextStretch(cancelled); });
    mLoader->Shutdown();
    mLoader->Init(&mClient);

    EXPECT_EQ(client.mAfterCancel, 0);
    EXPECT_FALSE(client.mCounts.empty());
    for (const auto& [key, count] : client.mCounts)
        EXPECT_LE(count, 1) << "stretch " << key.first;
}

// Preloading on the second thread keeps one reference per resource, and
// every one is given back once the loads are dropped.
TEST_F(ModelBackgroundLoaderThreads, PreloadingOnAnotherThreadKeepsOneReferencePerResource)
{
    PlaceGrid();
    uint32 instance = 0;
    for (const Occupant& occupant : mOccupants)
        cKZPropertyHelp::SetPropertyValue(
            occupant->AsPropertyHolder(), cVQMModelMakerUtility::kModelKeyInstance,
            std::vector<uint32>{kThreadTestModelType, kThreadTestModelGroup, ++instance});
    cJXAutoRefCount<cSharedResourceManager> resources(new cSharedResourceManager);
    WL::spRM = resources;
    mLoader->Shutdown();
    mLoader->Init(&mClient);
    size_t mostKept = 0;
    RaceTheStep([&](bool) { mostKept = std::max(mostKept, mLoader->GetResourceCount()); });
    mLoader->Shutdown();
    WL::spRM = nullptr;
    mLoader->Init(&mClient);

    EXPECT_GT(mostKept, 0u);
    EXPECT_LE(mostKept, resources->mResources.size());
    for (const cSharedModelResource& resource : resources->mResources)
        EXPECT_EQ(resource.mRefCount.load(), 1u);
}
