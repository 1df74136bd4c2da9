#include "Q3DLib/tests/FakeTextureBindingFactory.h"
#include "VQM000App/Water/cTRNVolcanoLava.h"
#include "VQM000App/tests/Terrain/TerrainImageServices.h"
#include "VQM000App/tests/TerrainView/TerrainViewFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
constexpr uint32 kLavaGroup = 0x891B0E1A;
constexpr uint32 kGradientInstance = 0xC9909FB8;
constexpr uint32 kSurfaceInstance = 0x09909B00;
constexpr uint32 kSideInstance = 0x699CA236;
constexpr int kGradientRows = 16;

// Row r of the gradient is red 16 r, green 0x20, blue 0x10.
std::vector<uint8> LavaGradientFile()
{
    std::vector<uint32> pixels;
    for (uint32 row = 0; row < kGradientRows; ++row)
        pixels.push_back(0xFF002010u | (row * 16) << 16);
    return SHPIWriteFile({SHPIEntryFromPixels(0x7F, 1, kGradientRows, "lav", pixels.data())});
}

// Lava drawn over the terrain view fixture's flat city, with its gradient
// in a package and its textures in a binding factory: three frames for
// every zoom.
class VolcanoLavaDisplay : public TerrainViewFixture
{
protected:
    void SetUp() override
    {
        TerrainViewFixture::SetUp();
        mImages.Put(kGradientInstance, LavaGradientFile());
        for (uint32 zoom = 0; zoom < 5; ++zoom)
            mBindings->KnowImagesByKey(kLavaGroup, kSurfaceInstance + zoom, 3);
        mBindings->KnowByKey(kLavaGroup, kSideInstance);
        WL::spTextureBindingFactory = mBindings;
        cTRNVolcanoLava::StaticShutdown(nullptr);
        ASSERT_TRUE(mLava->Init());
    }
    void TearDown() override
    {
        mLava->Shutdown();
        mLava = nullptr;
        cTRNVolcanoLava::StaticShutdown(nullptr);
        WL::spTextureBindingFactory = nullptr;
        TerrainViewFixture::TearDown();
    }

    // Lava that stays where it is poured, prepared for display.
    void PourInPit(int x, int z, float depth)
    {
        mTerrain->SetAltitude(mTerrain->GetVertIndex(x, z), kGround - 10.0f);
        mLava->SetLavaHeightByCityCell(x, z, depth);
        mLava->DoLavaFlow(1000);
    }

    cTerrainImageServices mImages;
    cJXAutoRefCount<cFakeTextureBindingFactory> mBindings{new cFakeTextureBindingFactory};
    cJXAutoRefCount<cTRNVolcanoLava> mLava{new cTRNVolcanoLava};
};

TEST_F(VolcanoLavaDisplay, TheSurfaceTakesTheGradientRowOfItsDepthAndAnAlphaByDepth)
{
    ASSERT_TRUE(mImages.IsStarted());
    PourInPit(10, 10, 1.0f);
    const cTRNVolcanoLava::tSurfacePoint& point = mLava->SurfacePoint(10, 10);
    EXPECT_EQ(point.y, kGround - 10.0f + 1.0f);
    EXPECT_EQ(int(point.r), 6 * 16) << "row trunc(6.4)";
    EXPECT_EQ(int(point.g), 0x20);
    EXPECT_EQ(int(point.b), 0x10);
    EXPECT_EQ(int(point.a), 20 + 67);
    EXPECT_EQ(int(mLava->SurfacePoint(11, 10).a), 0) << "no lava, nothing shows";
    EXPECT_FLOAT_EQ(point.u, 160.0f * 0.00109375f) << "zoom 0 without a view";
}

TEST_F(VolcanoLavaDisplay, RunsOfCellsAroundTheLavaDrawThroughTheVertexBufferOrDirectly)
{
    PourInPit(10, 10, 1.0f);
    PourInPit(20, 10, 1.0f);
    ASSERT_EQ(mLava->ActiveRect(), (VQMRect<int>{10, 10, 20, 10}));
    for (const bool extension : {true, false})
    {
        mDriver.mbHasExtension = extension;
        mDriver.mExtension.mBatches.clear();
        mDriver.mLog.clear();
        mLava->DrawLava(&mContext, mLava->ActiveRect());
        // Rows 9 and 10 each: cells 9 and 10, then 19 and 20.
        if (extension)
        {
            ASSERT_EQ(mDriver.mExtension.mBatches.size(), 4u);
            EXPECT_EQ(mDriver.mExtension.mBatches[0].indices,
                      (std::vector<uint16>{0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2}));
            EXPECT_EQ(mDriver.mExtension.mBatches[0].byteSize, 6u * 32u);
        }
        else
            EXPECT_EQ(mDriver.Lines("DrawElements"), (std::vector<std::string>(4, "DrawElements 0 12 3")));
    }
}

TEST_F(VolcanoLavaDisplay, WallsStandUnderLavaOnTheCityEdge)
{
    PourInPit(0, 10, 1.0f);
    mDriver.mLog.clear();
    mLava->DrawLava(&mContext, mLava->ActiveRect());
    EXPECT_EQ(mDriver.Lines("DrawArrays"), (std::vector<std::string>{"DrawArrays 6 0 8"}))
        << "the two edge segments touching the lava";

    mDriver.mLog.clear();
    mLava->DrawLava(&mContext, {5, 5, 6, 6});
    EXPECT_TRUE(mDriver.Lines("DrawArrays").empty()) << "away from the edge";
}

TEST_F(VolcanoLavaDisplay, TheSurfaceAnimatesThroughItsFramesAndWithoutFramesStaysStill)
{
    cTRNVolcanoLava::Tuning().kAnimationFrameDuration = 0;
    std::vector<uint32> frames;
    for (int tick = 0; tick < 4; ++tick)
    {
        mLava->DoAnimationTick(1000);
        frames.push_back(mLava->Frame());
    }
    EXPECT_EQ(frames, (std::vector<uint32>{1, 2, 0, 1}));

    cTRNVolcanoLava::Tuning().kAnimationFrameDuration = 80000;
    mLava->DoAnimationTick(80000);
    EXPECT_EQ(mLava->Frame(), 1u) << "a frame lasts until its time is exceeded";
    mLava->DoAnimationTick(1);
    EXPECT_EQ(mLava->Frame(), 2u);
}
} // namespace
