#include "HBFrame/Graphic/HBDraw/cHBDrawContextRenderToHardware.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using cVertex = cHBDrawContextRenderToHardware::cVertex;

// A hardware engine whose device records what it is asked, and whose blit
// image is cut into the textures and fragments the test gives it.
class cRecordingHardwareEngine : public cHBDrawContextRenderToHardware
{
public:
    struct cDrawCall
    {
        bool quads;
        std::vector<cVertex> vertices;
        cJXRect viewport;
        uint32 texture;
        bool repeat;
    };

    bool HWInit() override { return mbDeviceReady; }
    void HWShutdown() override { mLog.push_back("shutdown"); }
    void HWUpdateState() override { mLog.push_back("state"); }
    void HWSetViewport(const cJXRect& rect) override
    {
        mViewport = rect;
        mLog.push_back("viewport");
    }
    void HWSetTransform(const float matrix[16]) override
    {
        mTransform.assign(matrix, matrix + 16);
        mLog.push_back("transform");
    }
    bool HWSetImage(cIHBBuffer* image) override { return !image || mbImageAccepted; }
    void HWGetImageFragments(std::vector<cImageTexture>& textures,
                             std::vector<cImageFragment>& fragments) override
    {
        textures = mImageTextures;
        fragments = mImageFragments;
    }
    void HWSetTexture(uint32 texture, bool, bool repeat) override
    {
        mTexture = texture;
        mbRepeat = repeat;
    }
    void HWDrawTriangleList(cVertex* vertices, int32 count) override { Record(false, vertices, count); }
    void HWDrawQuadList(cVertex* vertices, int32 count) override { Record(true, vertices, count); }

    void Record(bool quads, cVertex* vertices, int32 count)
    {
        mDraws.push_back({quads, {vertices, vertices + count}, mViewport, mTexture, mbRepeat});
        mLog.push_back(quads ? "quads" : "triangles");
    }

    bool mbDeviceReady = true;
    bool mbImageAccepted = true;
    std::vector<cImageTexture> mImageTextures;
    std::vector<cImageFragment> mImageFragments;
    std::vector<std::string> mLog;
    std::vector<cDrawCall> mDraws;
    std::vector<float> mTransform;
    cJXRect mViewport;
    uint32 mTexture = 0;
    bool mbRepeat = false;
};

struct HardwareEngineFixture : ::testing::Test
{
    void SetUp() override { ASSERT_TRUE(engine->Init(static_cast<cIHBBuffer*>(target))); }

    // An image of 300 x 10 pixels held in two textures: 256 x 10 pixels in
    // texture 7, the last 44 columns in texture 9.
    void SetTwoTextureImage(float x, float y, float scale = 1)
    {
        engine->mImageTextures = {{7, 1, 256, 16}, {9, 1, 64, 16}};
        engine->mImageFragments = {{{0, 0, 256, 10}, {0, 0, 256, 10}}, {{256, 0, 300, 10}, {0, 0, 44, 10}}};
        cJXRect covered;
        ASSERT_TRUE(engine->SetBltSource(static_cast<cIHBBuffer*>(image), x, y, scale, scale, covered));
    }

    int32 Fill(cIHBDrawContext::eDrawingOp op, std::vector<float> points)
    {
        return engine->Draw(op, points.data(), int32(points.size() / 2));
    }

    cJXAutoRefCount<cHBBuffer> target = MakeDrawBuffer(400, 300);
    cJXAutoRefCount<cHBBuffer> image = MakeDrawBuffer(300, 10);
    cJXAutoRefCount<cRecordingHardwareEngine> engine{new cRecordingHardwareEngine};
};

TEST_F(HardwareEngineFixture, OnlyRectanglesAndTrianglesAreDrawnTheRestIsBrokenDown)
{
    for (auto op : {cIHBDrawContext::kDrawPoint, cIHBDrawContext::kDrawLine, cIHBDrawContext::kFillQuad,
                    cIHBDrawContext::kFillEllipse, cIHBDrawContext::kFillPolygon})
        EXPECT_EQ(Fill(op, {0, 0, 4, 4, 0, 4, 2, 2}), cIHBDrawContextEngine::kDrawTesselate);
    EXPECT_TRUE(engine->mDraws.empty());
    EXPECT_EQ(Fill(cIHBDrawContext::kFillRect, {1, 2, 5, 6}), cIHBDrawContextEngine::kDrawDone);
    EXPECT_EQ(Fill(cIHBDrawContext::kFillTri, {0, 0, 4, 0, 0, 4}), cIHBDrawContextEngine::kDrawDone);
    EXPECT_EQ(engine->mDraws.size(), 2u);
    cHBBufferSurfaceDesc desc;
    EXPECT_FALSE(engine->LockTarget(desc, true));
}

TEST_F(HardwareEngineFixture, ARectangleIsOneQuadInTheFirstColourInDeviceOrder)
{
    const uint32 colors[2] = {0x80112233, 0xFF445566};
    engine->SetColorTable(0, 2, colors);
    Fill(cIHBDrawContext::kFillRect, {1, 2, 5, 6, 10, 10, 11, 11});
    ASSERT_EQ(engine->mDraws.size(), 1u);
    const auto& quads = engine->mDraws[0];
    EXPECT_TRUE(quads.quads);
    ASSERT_EQ(quads.vertices.size(), 8u);
    const float corners[4][2] = {{1, 2}, {1, 6}, {5, 6}, {5, 2}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(quads.vertices[size_t(i)].x, corners[i][0]);
        EXPECT_EQ(quads.vertices[size_t(i)].y, corners[i][1]);
        EXPECT_EQ(quads.vertices[size_t(i)].z, 0.5f);
        EXPECT_EQ(quads.vertices[size_t(i)].color, 0x80332211u);
    }
}

TEST_F(HardwareEngineFixture, StateAndProjectionAreSetOnlyWhenDirtyAndAgainAfterSuspend)
{
    engine->SetClipRect({10, 20, 110, 70});
    Fill(cIHBDrawContext::kFillRect, {0, 0, 1, 1});
    Fill(cIHBDrawContext::kFillRect, {0, 0, 1, 1});
    EXPECT_EQ(engine->mLog, (std::vector<std::string>{"state", "viewport", "transform", "quads", "quads"}));
    EXPECT_EQ(engine->mViewport, (cJXRect{10, 20, 110, 70}));
    // Pixel (10, 20) is the viewport's top-left corner, (110, 70) its bottom right.
    const std::vector<float>& m = engine->mTransform;
    EXPECT_FLOAT_EQ(m[0] * 10 + m[12], -1);
    EXPECT_FLOAT_EQ(m[5] * 20 + m[13], 1);
    EXPECT_FLOAT_EQ(m[0] * 110 + m[12], 1);
    EXPECT_FLOAT_EQ(m[5] * 70 + m[13], -1);

    engine->mLog.clear();
    engine->Suspend();
    Fill(cIHBDrawContext::kFillRect, {0, 0, 1, 1});
    EXPECT_EQ(engine->mLog, (std::vector<std::string>{"state", "viewport", "transform", "quads"}));
}

TEST_F(HardwareEngineFixture, AnEmptyClipShowsNothingButDrawingStillSucceeds)
{
    engine->SetClipRect({500, 500, 600, 600});
    EXPECT_EQ(Fill(cIHBDrawContext::kFillRect, {0, 0, 1, 1}), cIHBDrawContextEngine::kDrawDone);
    std::vector<float> nullMatrix(16, 0.0f);
    nullMatrix[14] = 0.5f;
    nullMatrix[15] = 1.0f;
    EXPECT_EQ(engine->mTransform, nullMatrix);
    EXPECT_EQ(std::count(engine->mLog.begin(), engine->mLog.end(), "viewport"), 0);
}

TEST_F(HardwareEngineFixture, ABlitLargerThanOneTextureDrawsEachFragmentInItsOwnPlace)
{
    SetTwoTextureImage(20, 30);
    Fill(cIHBDrawContext::kFillRect, {20, 30, 320, 40});
    ASSERT_EQ(engine->mDraws.size(), 2u);
    const auto& first = engine->mDraws[0];
    const auto& second = engine->mDraws[1];
    EXPECT_EQ(first.texture, 7u);
    EXPECT_EQ(second.texture, 9u);
    ASSERT_EQ(first.vertices.size(), 4u);
    ASSERT_EQ(second.vertices.size(), 4u);
    EXPECT_EQ(first.vertices[2].x, 276);
    EXPECT_EQ(first.vertices[2].u, 1);
    EXPECT_EQ(first.vertices[2].v, 10.0f / 16);
    EXPECT_EQ(second.vertices[0].x, 276);
    EXPECT_EQ(second.vertices[0].u, 0);
    EXPECT_EQ(second.vertices[2].x, 320);
    EXPECT_EQ(second.vertices[2].u, 44.0f / 64);
    for (const auto& draw : engine->mDraws)
        for (const cVertex& vertex : draw.vertices)
            EXPECT_EQ(vertex.color, 0u) << "the colour table is untouched";
}

TEST_F(HardwareEngineFixture, TriangleBlitClipsEachFragmentWithinTheCallersClip)
{
    SetTwoTextureImage(20, 30, 1);
    const cJXRect callerClip{0, 0, 290, 300};
    engine->SetClipRect(callerClip);
    Fill(cIHBDrawContext::kFillTri, {20, 30, 320, 30, 20, 40});
    ASSERT_EQ(engine->mDraws.size(), 2u);
    EXPECT_EQ(engine->mDraws[0].viewport, (cJXRect{20, 30, 276, 40}));
    EXPECT_EQ(engine->mDraws[1].viewport, (cJXRect{276, 30, 290, 40}));
    EXPECT_EQ(engine->mDraws[1].vertices[1].u, 44.0f / 64);
    for (const cVertex& vertex : engine->mDraws[0].vertices)
        EXPECT_EQ(vertex.color, 0xFFFFFFFFu);

    // The caller's clip is back for the next draw.
    engine->mLog.clear();
    engine->ClearBltTiling();
    cJXRect covered;
    engine->SetBltSource(nullptr, 0, 0, 1, 1, covered);
    Fill(cIHBDrawContext::kFillRect, {0, 0, 1, 1});
    EXPECT_EQ(engine->mViewport, callerClip);
}

TEST_F(HardwareEngineFixture, ATiledBlitRepeatsAWholeTextureOnTheDeviceAndCutsOtherFragments)
{
    engine->mImageTextures = {{3, 1, 16, 16}};
    engine->mImageFragments = {{{0, 0, 16, 16}, {0, 0, 16, 16}}};
    cJXRect covered;
    ASSERT_TRUE(engine->SetBltSource(static_cast<cIHBBuffer*>(image), 0, 0, 1, 1, covered));
    engine->SetBltTiling({0, 0, 16, 16});
    Fill(cIHBDrawContext::kFillRect, {0, 0, 40, 8});
    ASSERT_EQ(engine->mDraws.size(), 1u);
    EXPECT_TRUE(engine->mDraws[0].repeat);
    EXPECT_EQ(engine->mDraws[0].vertices.size(), 4u);
    EXPECT_EQ(engine->mDraws[0].vertices[2].u, 40.0f / 16);

    // A tile that is only part of its texture is drawn once per repetition.
    engine->mDraws.clear();
    engine->SetBltTiling({0, 0, 10, 10});
    engine->mImageFragments = {{{0, 0, 10, 10}, {0, 0, 10, 10}}};
    Fill(cIHBDrawContext::kFillRect, {0, 0, 25, 8});
    ASSERT_EQ(engine->mDraws.size(), 1u);
    EXPECT_FALSE(engine->mDraws[0].repeat);
    ASSERT_EQ(engine->mDraws[0].vertices.size(), 12u);
    EXPECT_EQ(engine->mDraws[0].vertices[8].x, 20);
    EXPECT_EQ(engine->mDraws[0].vertices[10].x, 25);
    EXPECT_EQ(engine->mDraws[0].vertices[10].u, 5.0f / 16);
}

TEST_F(HardwareEngineFixture, BlitSourcesReportTheCoveredAreaAndFailCleanly)
{
    cJXRect covered;
    EXPECT_TRUE(engine->SetBltSource(static_cast<cIHBBuffer*>(image), 5.7f, -2.2f, 2, 0.5f, covered));
    EXPECT_EQ(covered, (cJXRect{5, -2, 605, 3}));
    engine->mbImageAccepted = false;
    EXPECT_FALSE(engine->SetBltSource(static_cast<cIHBBuffer*>(image), 0, 0, 1, 1, covered));
    EXPECT_FALSE(engine->SetBltSource(nullptr, 0, 0, 1, 1, covered));
    // Without a source rectangles are plain colour again.
    Fill(cIHBDrawContext::kFillRect, {0, 0, 1, 1});
    EXPECT_EQ(engine->mDraws.size(), 1u);
}

TEST_F(HardwareEngineFixture, GradientTrianglesGetTheirColourPerVertexInDeviceOrder)
{
    // Blue rises along x from 0 to full at x = 255; red is full, alpha full.
    const float matrix[3][4] = {{0, 0, 1, 1}, {1.0f / 255, 0, 0, 0}, {0, 0, 0, 0}};
    engine->SetGradientTransform(matrix, 0, 0);
    Fill(cIHBDrawContext::kFillTri, {0, 0, 255, 0, 0, 1000});
    ASSERT_EQ(engine->mDraws.size(), 1u);
    EXPECT_EQ(engine->mDraws[0].vertices[0].color, 0xFF0000FFu);
    EXPECT_EQ(engine->mDraws[0].vertices[1].color, 0xFFFF00FFu);
    engine->SetGradientTransform(nullptr, 0, 0);
    const uint32 green = 0xFF00FF00;
    engine->SetColorTable(0, 1, &green);
    Fill(cIHBDrawContext::kFillTri, {0, 0, 1, 0, 0, 1});
    EXPECT_EQ(engine->mDraws[1].vertices[0].color, 0xFF00FF00u);
}

TEST(HardwareEngine, InitFailsWithoutADeviceOrABufferTarget)
{
    auto target = MakeDrawBuffer(4, 4);
    cJXAutoRefCount<cRecordingHardwareEngine> engine{new cRecordingHardwareEngine};
    EXPECT_FALSE(engine->Init(nullptr));
    engine->mbDeviceReady = false;
    EXPECT_FALSE(engine->Init(static_cast<cIHBBuffer*>(target)));
    cJXRect area;
    engine->GetCanvasArea(area);
    EXPECT_EQ(area, cJXRect{});
}
} // namespace
