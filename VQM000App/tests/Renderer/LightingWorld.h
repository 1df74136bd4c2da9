/*
 * Builds the surroundings a lighting manager needs in a test. SetUp points the global service
 * accessors at fakes owned by the fixture; the test then adds tuning values and colour maps, and
 * Start initialises the manager and sends it the view-ready message. Rotate and Send deliver
 * further messages straight to the manager. What it does in return shows up in the records of the
 * fakes, such as the message server's lists or the terrain's rectangles.
 */
#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/Renderer/cVQMLightingManager.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/FakeRenderProperties.h"
#include "VQMLib/tests/Utility/FakeView.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"
#include "VQMLib/tests/Utility/PictureResourceManager.h"
#include "VQMSim/tests/Simulator/NullVQMWeatherSimulator.h"

#include <gtest/gtest.h>

#include <vector>

// A terrain of cells of 16 m whose heights the test sets, with one normal
// everywhere; it keeps the rectangles it is asked to relight and redisplay.
class cLightingTestTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    cLightingTestTerrain(int cellsX, int cellsZ)
        : mCellsX(cellsX), mCellsZ(cellsZ), mHeights(size_t(cellsX + 1) * size_t(cellsZ + 1), 0.0f)
    {
    }

    bool IsInitialized() override { return true; }
    uint32 CellCountX() override { return uint32(mCellsX); }
    uint32 CellCountZ() override { return uint32(mCellsZ); }
    // Stored row by row along x: with 8 cells across, Height(2, 3) is entry 3 * 9 + 2 = 29.
    // Coordinates are not checked and must lie on the grid.
    float& Height(int x, int z) { return mHeights[size_t(z) * size_t(mCellsX + 1) + size_t(x)]; }
    void GetAltitudes(const VQMRect<int>& r, float* out, long rowStep, long columnStep) override
    {
        // Both ends of the rectangle are included. The steps count floats, not bytes, so the
        // caller decides whether rows or columns lie next to each other.
        for (int z = r.z1; z <= r.z2; ++z)
            for (int x = r.x1; x <= r.x2; ++x)
                out[(z - r.z1) * rowStep + (x - r.x1) * columnStep] = Height(x, z);
    }
    void GetLerpedNormal(float x, float z, cQ3DVector3& n) override
    {
        // Keeps the place asked in x and z; the 0 for height is a filler that expected values must
        // match.
        mNormalsAsked.push_back({x, 0.0f, z});
        n = mNormal;
    }
    void DoLighting(const VQMRect<int>& r) override { mLit.push_back(r); }
    void RedisplayTerrain(bool, bool, const VQMRect<int>& r, uint32) override { mRedisplayed.push_back(r); }

    int mCellsX;
    int mCellsZ;
    std::vector<float> mHeights;
    cQ3DVector3 mNormal{0.0f, 1.0f, 0.0f};
    std::vector<cQ3DVector3> mNormalsAsked;
    std::vector<VQMRect<int>> mLit;
    std::vector<VQMRect<int>> mRedisplayed;
};

class cLightingTestWeather : public cUncounted<cNullVQMWeatherSimulator>
{
public:
    int32 GetCurrentSeasonMonth() const override { return mMonth; }
    int32 mMonth = 1;
};

// The services a lighting manager reaches: message server 2, render
// properties with high-quality shadows, a resource manager that holds the
// tuning exemplar and any colour maps, a renderer, weather and a terrain.
class LightingWorld : public ::testing::Test
{
protected:
    static constexpr uint32 kImageType = 0x856DDBAC;

    void SetUp() override
    {
        // High quality is the default for these tests. One that wants another level must change it
        // before Start.
        mProperties.mInts[cIVQMRenderProperties::kShadowQuality] = 2;
        mResources->mObjects[{cIKZResExemplar::kType, cVQMLightingManager::kTuningGroup,
                              cVQMLightingManager::kTuningInstance}] =
            static_cast<cIKZResExemplar*>(&mTuning);
        // The accessors are shared by the whole program, so TearDown has to clear them again.
        WL::spMS2 = &mServer;
        WL::spRenderProperties = &mProperties;
        WL::spRM = mResources;
        WL::spRenderer = &mRenderer;
        WL::spWeatherSim = &mWeather;
        WL::spTerrain = &mTerrain;
        WL::spTerrainMap = &mTerrain;
    }
    void TearDown() override
    {
        // Shut down while the accessors still point at live fakes. Clearing them afterwards keeps
        // later tests from reaching the members of a fixture that is gone.
        mManager.Shutdown();
        WL::spMS2 = nullptr;
        WL::spRenderProperties = nullptr;
        WL::spRM = nullptr;
        WL::spRenderer = nullptr;
        WL::spWeatherSim = nullptr;
        WL::spTerrain = nullptr;
        WL::spTerrainMap = nullptr;
    }

    // Stores a list of floats of whatever length is given, which lets a test try lengths the
    // manager refuses.
    void SetTuning(uint32 id, const std::vector<float>& values)
    {
        cKZPropertyHelp::SetPropertyValue(&mTuning.mProperties, id, values);
    }
    // A 32-bit colour map of the group the manager reads; pixels are given
    // row by row as alpha, red, green, blue words.
    void AddColorMap(uint32 instance, uint32 width, uint32 height, const std::vector<uint32>& argb)
    {
        cIHBBuffer* buffer =
            mResources->AddPicture({kImageType, cVQMLightingManager::kColorMapGroup, instance}, width, height,
                                   {cHBBufferColorType::kColorType8888, 32});
        buffer->RemoveTransparency();
        // The index runs along a row first: in a map two wide, entry 3 goes to column 1, row 1.
        for (uint32 i = 0; i < argb.size(); ++i)
            buffer->SetPixel(i % width, i / width, argb[i]);
    }
    // Init, then the 3D view's services are ready at the given rotation.
    void Start(int rotation = 0)
    {
        // A failed Init leaves Start at once, but the test that called it goes on.
        ASSERT_TRUE(mManager.Init());
        Send(cVQMLightingManager::kView3DServicesReadyMessage);
        if (rotation != 0)
            Rotate(rotation);
    }
    void Rotate(int rotation)
    {
        // The message carries only a pointer to this local array, which is valid until Rotate
        // returns; the rotation is the second number.
        int32 view[2] = {0, rotation};
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(cVQMLightingManager::kViewZoomOrRotationMessage);
        message->SetVoid2(view);
        mManager.DoMessage(message);
    }
    void Send(uint32 type, uint64 data1 = 0, uint64 data2 = 0)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
        message->SetType(type);
        message->SetData1(data1);
        message->SetData2(data2);
        mManager.DoMessage(message);
    }
    std::vector<uint32> SentTypes() const
    {
        std::vector<uint32> types;
        for (const auto& message : mServer.mSent)
            types.push_back(message->GetType());
        return types;
    }

    cFakeMessageServer2 mServer;
    cFakeRenderProperties mProperties;
    // Held through a counted reference, unlike the other services, which are plain members.
    cJXAutoRefCount<cPictureManager> mResources{new cPictureManager};
    cFakeExemplar mTuning;
    cFakeRenderer mRenderer;
    cLightingTestWeather mWeather;
    // Eight cells of 16 m each way, so the ground runs from 0 to 128 m.
    cLightingTestTerrain mTerrain{8, 8};
    // Declared last so that it is destroyed first, before the fakes it was given.
    cVQMLightingManager mManager;
};
