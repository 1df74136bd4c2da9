#pragma once
#include "HBFrame/HBWin/tests/ManualClock.h"
#include "VQM000App/CityView/TerrainTools/cVQMViewInputControlTerrainScrubber.h"
#include "VQM000App/tests/CityView/NetworkToolUIFixture.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"

#include <string>
#include <utility>
#include <vector>

// A terrain that notes the brush calls of a stroke: every application with
// its parameters, the scrubs and the texture accumulation, in order.
class cBrushNotingTerrain : public cDragTerrain
{
public:
    float GetAltitude(float, float) const override { return mGround; }
    using cDragTerrain::GetAltitude;
    bool ApplyBrush(uint32 brush, tBrushParameters& parameters) override
    {
        EXPECT_EQ(brush, mBrush);
        mApplications.push_back(parameters);
        return true;
    }
    void BeginBrushScrub(uint32, uint32 mode) override { mCalls.push_back("begin " + std::to_string(mode)); }
    void EndBrushScrub(uint32, uint32 mode) override { mCalls.push_back("end " + std::to_string(mode)); }
    float BrushRadius(uint32) const override { return 40.0f; }
    int GetCostPerBrushApplication(uint32) const override { return mCost; }
    bool GetUIElementsForBrush(uint32, tUIElementsForBrush& elements) const override
    {
        elements = {};
        return true;
    }
    void StartAccumulatingTextureUpdates() override { mCalls.push_back("accumulate"); }
    void StopAccumulatingTextureUpdates() override { mCalls.push_back("flush"); }

    uint32 mBrush = 0;
    int mCost = 10;
    float mGround = 50.0f;
    std::vector<tBrushParameters> mApplications;
    std::vector<std::string> mCalls;
};

// The city view as the tool sees it: screen point (x, y) picks the middle
// of cell (x, y) at the ground height, unless the test made it a miss; the
// cost indicator's calls are noted.
class cScrubView : public cDragView
{
public:
    cIVQMViewInputControl* GetCurrentViewInputControl() override { return mpCurrent; }
    void SetCostIndicator(uint32 cost, uint32 required) override { mShownCosts.emplace_back(cost, required); }
    void KillKeyboardScrolling() override { ++mScrollKills; }
    void GetZoomAndRotation(int& zoom, int& rotation) override
    {
        zoom = mZoom;
        rotation = 0;
    }

    cIVQMViewInputControl* mpCurrent = nullptr;
    std::vector<std::pair<uint32, uint32>> mShownCosts;
    int mScrollKills = 0;
    int mZoom = 2;
};

// One scrubber tool for brush 0x1234 in a city with a budget, a window
// manager, an animation tick manager, a terrain view, an effects manager,
// the tuning exemplar's resource manager and a clock the test advances.
class TerrainScrubberFixture : public CameraViewFixture
{
protected:
    using cScrubber = cVQMViewInputControlTerrainScrubber;
    static constexpr uint32 kBrush = 0x1234;
    static constexpr uint32 kShift = cScrubber::kShiftFlag;
    static constexpr uint32 kControl = cScrubber::kControlFlag;
    inline static const cHBPersistResourceKey kTuningKey{cScrubber::kTuningType, cScrubber::kTuningGroup,
                                                         cScrubber::kTuningInstance};

    TerrainScrubberFixture()
    {
        mFramework.Start(mManager);
        mTicks->SetClockSource([this] { return mNow; });
        mFramework.Start(mTicks);
        mViewWindow = new cHBWinGen;
        mViewWindow->SetArea(0, 0, 1024, 768);
        mManager->GetMainWindow()->ChildAdd(mViewWindow);
        mView.mpWindow = mViewWindow;
        mView.mGroundHeight = mTerrain.mGround;
        mTerrain.mBrush = kBrush;
        mTerrain.mpView = &mTerrainView;
        mRenderProperties.mBools[cIVQMRenderProperties::kUseCursorEffects] = true;
        WL::spTerrain = &mTerrain;
        WL::spBudgetSim = &mBudget;
        WL::spView3D = &mView;
        WL::spEffectsManager = &mEffects;
        WL::spRenderProperties = &mRenderProperties;
        WL::spRM = mResources;
        ReadTuning();
    }
    ~TerrainScrubberFixture() override
    {
        mView.mpCurrent = nullptr;
        // As the tool stack does: the tick manager holds a stroke's tool.
        if (mTool)
            mTool->Shutdown();
        mTool = nullptr;
        JXSetInputShell({});
        WL::spRM = nullptr;
        WL::spRenderProperties = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spView3D = nullptr;
        WL::spBudgetSim = nullptr;
        WL::spTerrain = nullptr;
        cScrubber::StaticShutdown(nullptr);
        cScrubber::ReadTuningParameters();
    }

    // The tool, initialised and on top of the view.
    cScrubber& Tool(bool free = false)
    {
        if (mTool)
            mTool->Shutdown();
        mTool = new cScrubber(kBrush, free);
        mTool->SetWindow(mViewWindow);
        EXPECT_TRUE(mTool->Init());
        mView.mpCurrent = mTool;
        return *mTool;
    }
    // The tuning as the exemplar now holds it.
    void ReadTuning()
    {
        mResources->mObjects[kTuningKey] = &mTuning;
        cScrubber::ReadTuningParameters();
    }
    void Tick()
    {
        mNow += 40000;
        mTicks->DoAnimationTick();
    }
    // A move one animation tick after the last, the clock advanced first.
    void MoveAfter(uint64 milliseconds, int32 x, int32 y)
    {
        mClock.Advance(milliseconds);
        Tick();
        mTool->OnMouseMove(x, y, 0x10);
    }
    const cFakeVisualEffect* Echo(cIVQMVisualEffect* echo) const
    {
        return static_cast<const cFakeVisualEffect*>(echo);
    }
    std::vector<float> AppliedStrengths() const
    {
        std::vector<float> strengths;
        for (const auto& application : mTerrain.mApplications)
            strengths.push_back(application.strengthMultiplier);
        return strengths;
    }

    TestFramework mFramework;
    ManualClock mClock;
    cJXAutoRefCount<cModalWinMgr> mManager{new cModalWinMgr};
    cJXAutoRefCount<cVQMAnimationTickManager> mTicks{new cVQMAnimationTickManager};
    uint64 mNow = 1000000;
    cJXAutoRefCount<cHBWinGen> mViewWindow;
    cScrubView mView;
    cDragTerrainView mTerrainView;
    cBrushNotingTerrain mTerrain;
    cFundsBudget mBudget;
    cFakeEffectsManager mEffects;
    cFakeRenderProperties mRenderProperties;
    cJXAutoRefCount<cPictureManager> mResources{new cPictureManager};
    cFakeExemplar mTuning{kTuningKey};
    cJXAutoRefCount<cScrubber> mTool;
};
