#pragma once
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Renderer/VQMDrawContext.h"
#include "VQM000App/Renderer/cVQMRenderProperties.h"
#include "VQM000App/TerrainView/cTRNTerrainView3D.h"
#include "VQM000App/tests/Terrain/TerrainFixture.h"
#include "VQM000App/tests/TerrainView/VertexBufferDriver.h"
#include "VQMLib/Utility/VQMPreferences.h"

// A terrain view over the fixture's 64 x 64 city, flat at 50 m, with a draw
// context on a recording driver that also offers a vertex-buffer extension.
class TerrainViewFixture : public TerrainFixture
{
protected:
    static constexpr float kGround = 50.0f;

    void SetUp() override
    {
        TerrainFixture::SetUp();
        mPreviousPreferences = WL::spPreferences;
        WL::spPreferences = &mPreferences;
        mPreviousProperties = WL::spRenderProperties;
        WL::spRenderProperties = &mProperties;
        WL::spTerrain = mTerrain;
        mProperties.AddRef();
        ASSERT_TRUE(mTerrain->Init());
        Shape(*mTerrain, [](int, int) { return kGround; });
        mContext.SetDriver(&mDriver);
        mContext.SetRenderProperties(&mProperties);
        mContext.Init();
        ASSERT_TRUE(mView->Init(mTerrain));
        mDriver.mLog.clear();
    }

    void TearDown() override
    {
        mView->Shutdown();
        mView = nullptr;
        cTRNTerrainView3D::StaticShutdown(nullptr);
        WL::spTerrain = nullptr;
        WL::spRenderProperties = mPreviousProperties;
        WL::spPreferences = mPreviousPreferences;
        TerrainFixture::TearDown();
    }

    // A message to the view, as the terrain sends its changes.
    void Send(uint32 type, uint64 data1 = 0, uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        EXPECT_TRUE(mView->DoMessage(message));
    }
    static uint64 Packed(int first, int second) { return uint64(first) * 65536 + uint64(second); }

    // Everything visible over rows first to end - 1 and columns from x0 to
    // x1 metres.
    static cTRNTerrainView3D::cFrustumInfo Frustum(float zMin, float zMax, float x0, float x1,
                                                   float lowest = -1000.0f)
    {
        cTRNTerrainView3D::cFrustumInfo frustum;
        frustum.zExtent[0] = zMin;
        frustum.zExtent[1] = zMax;
        const float side1[4] = {x0, 0, 0, 1};
        const float side2[4] = {x1, 0, 0, 1};
        std::copy(side1, side1 + 4, frustum.side1);
        std::copy(side2, side2 + 4, frustum.side2);
        // The plane y = lowest.
        const float plane[4] = {0, 1, 0, -lowest};
        std::copy(plane, plane + 4, frustum.bottomPlane);
        return frustum;
    }

    // Both windows from the frustum.
    void SetWindows(const cTRNTerrainView3D::cFrustumInfo& frustum)
    {
        mView->ComputeWindow(frustum, false);
        mView->ComputeWindow(frustum, true);
    }

    VQMPreferences mPreferences;
    VQMPreferences* mPreviousPreferences = nullptr;
    cVQMRenderProperties mProperties;
    cIVQMRenderProperties* mPreviousProperties = nullptr;
    cVertexBufferDriver mDriver;
    VQMDrawContext mContext;
    cJXAutoRefCount<cTRNTerrainView3D> mView{new cTRNTerrainView3D};
};
