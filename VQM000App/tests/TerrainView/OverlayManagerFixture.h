#pragma once
#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/TerrainView/cTRNOverlayManager.h"
#include "VQM000App/tests/Renderer/FakeShadowLighting.h"
#include "VQM000App/tests/Renderer/LightingWorld.h"
#include "VQM000App/tests/TerrainView/TerrainViewFixture.h"

#include <memory>

// A terrain that notes the rectangles it is asked to redisplay and counts
// a set number of water vertices under any rectangle.
class cOverlayTestTerrain : public cLightingTestTerrain
{
public:
    cOverlayTestTerrain() : cLightingTestTerrain(64, 64) {}
    int NumberOfWaterVertices(const VQMRect<int>&) override { return mWaterVertices; }

    int mWaterVertices = 0;
};

// Overlay managers over the terrain view's 64 x 64 city with cells of 16 m,
// with textures from a fake binding factory (texture IDs double as driver
// textures) and a lighting manager with set shadows. The managers redisplay
// through a terrain that notes each rectangle.
class OverlayManagerFixture : public TerrainViewFixture
{
protected:
    static constexpr uint32 kDecalTexture = 0x100;
    static constexpr uint32 kWideTexture = 0x101;
    static constexpr uint32 kShadowGroup = 0x500;
    static constexpr uint32 kInvalid = cITRNOverlayManager::kInvalidHandle;

    void SetUp() override
    {
        TerrainViewFixture::SetUp();
        mBindings.AddRef();
        mBindings.KnowByID(kDecalTexture, 64, 64);
        // Twice as wide as high.
        mBindings.KnowByID(kWideTexture, 128, 64);
        mBindings.KnowByID(cTRNOverlayManager::kGenericShadowTextureID, 32, 32);
        mBindings.KnowByKey(kShadowGroup, kDecalTexture, 64, 64);
        mBindings.mResGroup = kShadowGroup;
        WL::spTextureBindingFactory = &mBindings;
        WL::spTerrain = &mRecorder;
        WL::spLightingManager = &mLighting;
        mContext.SetLightingManager(&mLighting);
    }

    void TearDown() override
    {
        for (auto& manager : mManagers)
            manager->Shutdown();
        mManagers.clear();
        mHeld.clear();
        WL::spLightingManager = nullptr;
        WL::spTextureBindingFactory = nullptr;
        TerrainViewFixture::TearDown();
    }

    cTRNOverlayManager& Manager(bool dynamic = false, bool onWater = false)
    {
        mManagers.emplace_back(new cTRNOverlayManager);
        mManagers.back()->Init(mView, dynamic, onWater);
        return *mManagers.back();
    }

    // The texture coordinates the overlay's matrix gives a world position.
    static cQ3DVector2 UV(const cQ3DMatrix4& m, float x, float y, float z)
    {
        const float p[4] = {x, y, z, 1.0f};
        cQ3DVector2 uv;
        for (int i = 0; i < 4; ++i)
        {
            uv.x += p[i] * m.m[i][0];
            uv.y += p[i] * m.m[i][1];
        }
        return uv;
    }

    // The factory's binding, held by the fixture.
    cQ3DTextureBinding* Binding(uint32 textureID)
    {
        cQ3DTextureBinding* binding = nullptr;
        mBindings.GetBinding(textureID, &binding);
        mHeld.emplace_back(binding);
        if (binding)
            binding->Release();
        return binding;
    }

    std::vector<VQMRect<int>>& Redisplayed() { return mRecorder.mRedisplayed; }

    cFakeTextureBindingFactory mBindings;
    cOverlayTestTerrain mRecorder;
    cFakeShadowLighting mLighting;
    std::vector<cJXAutoRefCount<cTRNOverlayManager>> mManagers;
    std::vector<cJXAutoRefCount<cQ3DTextureBinding>> mHeld;
};
