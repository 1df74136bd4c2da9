#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQM000App/Models/cIVQMModelLoadClient.h"
#include "VQM000App/Models/cVQMModelBackgroundLoader.h"
#include "VQM000App/Renderer/VQMViewUtilities.h"
#include "VQM000App/tests/Occupants/OccupantManagerFixture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeSimulator.h"

#include <atomic>
#include <map>
#include <utility>
#include <vector>

// The model maker's side of a load: which occupants it was asked to bring up
// to which view, and the completion notices.
class cRecordingModelLoadClient : public cIVQMModelLoadClient
{
public:
    void LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int zoom, int rotation) override
    {
        mLoaded.push_back(occupant);
        mViews.emplace_back(zoom, rotation);
    }
    void LoadForZoomLevelCompleted(int zoom) override { mCompleted.push_back(zoom); }

    std::map<cIVQMOccupant*, int> LoadCounts() const
    {
        std::map<cIVQMOccupant*, int> counts;
        for (cIVQMOccupant* occupant : mLoaded)
            ++counts[occupant];
        return counts;
    }

    std::vector<cIVQMOccupant*> mLoaded;
    std::vector<std::pair<int, int>> mViews;
    std::vector<int> mCompleted;
};

// A loader over a real occupant manager of a 64 × 64-cell city, a counting
// simulator and a view, on a stopwatch clock the test moves itself.
class BackgroundLoaderFixture : public OccupantManagerFixture
{
protected:
    void SetUp() override
    {
        OccupantManagerFixture::SetUp();
        sLoaderTestTick = 1000;
        cJXTimer::SetTickSource([]() -> uint64 { return sLoaderTestTick.load(); });
        WL::spOccupantManager = mManager;
        WL::spSimulator = &mSimulator;
        WL::spViewUtilities = &mView;
        mLoader = new cVQMModelBackgroundLoader;
        mLoader->AddRef();
        ASSERT_TRUE(mLoader->Init(&mClient));
    }

    void TearDown() override
    {
        mLoader->Shutdown();
        mLoader->Release();
        WL::spOccupantManager = nullptr;
        WL::spSimulator = nullptr;
        WL::spViewUtilities = nullptr;
        cJXTimer::SetTickSource(nullptr);
        mOccupants.clear();
        OccupantManagerFixture::TearDown();
    }

    // A building filling the middle of a 16 m city cell.
    cIVQMOccupant* PlaceInCell(int x, int z)
    {
        const float left = 16.0f * float(x), top = 16.0f * float(z);
        mOccupants.push_back(Insert(left + 4.0f, top + 4.0f, left + 12.0f, top + 12.0f));
        return mOccupants.back();
    }

    void Start(VQMRect<int> rect, VQMPoint<int> focus, int zoom = 2, int rotation = 1)
    {
        mLoader->StartLoadingForZoomAndRotation(zoom, rotation, rect, focus);
    }

    // Ticks until nothing is left to do, or the limit.
    int RunToEnd(int tickLimit = 1000)
    {
        int ticks = 0;
        while (ticks < tickLimit && (mLoader->GetTaskCount() > 0 || mLoader->GetVisitedCellCount() > 0))
        {
            mLoader->ProcessBackgroundThreadToMainThreadCommunications();
            ++ticks;
        }
        mLoader->ProcessBackgroundThreadToMainThreadCommunications();
        return ticks;
    }

    static inline std::atomic<uint64> sLoaderTestTick{1000};
    cFakeSimulator mSimulator;
    VQMViewUtilities mView;
    cRecordingModelLoadClient mClient;
    cVQMModelBackgroundLoader* mLoader = nullptr;
    std::vector<Occupant> mOccupants;
};
