#pragma once
#include "VQM000App/Overlays/VQMMarkedCellView.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/tests/Renderer/GeometryRecordingDriver.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"

// The fixture's 64 x 64 city on a slope whose vertex heights tell the
// vertices apart, a marked cell view, and a draw context on a driver that
// keeps every draw's geometry.
class MarkedCellFixture : public TerrainFixture
{
protected:
    static float Height(int x, int z) { return 50.0f + float(x) + 0.125f * float(z); }

    void SetUp() override
    {
        TerrainFixture::SetUp();
        mPreviousProperties = WL::spRenderProperties;
        WL::spRenderProperties = &mProperties;
        WL::spTerrain = mTerrain;
        mProperties.AddRef();
        ASSERT_TRUE(mTerrain->Init());
        Shape(*mTerrain, Height);
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
        mView->Init();
        mDriver.mLog.clear();
    }

    void TearDown() override
    {
        mView->Shutdown();
        WL::spTerrain = nullptr;
        WL::spRenderProperties = mPreviousProperties;
        TerrainFixture::TearDown();
    }

    const std::vector<cGeometryRecordingDriver::cDraw>& Draw()
    {
        mDriver.mDraws.clear();
        mView->Update(&mContext);
        return mDriver.mDraws;
    }

    cIVQMRenderProperties* mPreviousProperties = nullptr;
    cVQMRenderProperties mProperties;
    cGeometryRecordingDriver mDriver;
    VQMDrawContext mContext;
    cJXAutoRefCount<VQMMarkedCellView> mView{new VQMMarkedCellView};
};
