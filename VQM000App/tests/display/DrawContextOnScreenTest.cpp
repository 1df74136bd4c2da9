// Models drawn through the draw context by the real driver, read back from
// the colour buffer before the frame is presented.
#include "VQM000App/tests/Models/QuadModelFixture.h"
#include "VQM000App/tests/display/DrawContextDisplay.h"

#include <cstdlib>
#include <vector>

namespace
{
constexpr float kSize = 128;
constexpr float kLeft = 200, kBottom = 150, kDepth = -1.5f;

// 2 × 2 texels, row after row from the top, as ARGB words.
constexpr uint32 kBase[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
// The decal: opaque, clear, half and opaque.
constexpr uint32 kDecal[4] = {0xFF404040, 0x00FFFFFF, 0x80FFFF00, 0xFF00FFFF};

class DrawContextOnTheDisplay : public DrawContextDisplay
{
protected:
    void SetUp() override
    {
        DrawContextDisplay::SetUp();
        mpCamera->SetOrtho(0, 800, 0, 600, 1, 2);
    }

    // The model drawn on a cleared frame; the pixel at the middle of each
    // of its four texels, left to right and top to bottom.
    std::vector<uint32> DrawAndRead(cQuadModel& model)
    {
        BeginFrame();
        cQ3DTransform placement;
        placement.translation = {kLeft, kBottom, kDepth};
        placement.partMask = cQ3DTransform::kTranslation;
        model.Instance()->SetTransform(placement);
        model.Instance()->Draw(&mContext, false);
        std::vector<cQ3DVector3> points;
        for (const float y : {0.75f, 0.25f})
            for (const float x : {0.25f, 0.75f})
                points.push_back({kLeft + x * kSize, kBottom + y * kSize, kDepth});
        return PixelsAt(points);
    }
};

bool Near(uint32 a, uint32 b)
{
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2)
            return false;
    return true;
}

TEST_F(DrawContextOnTheDisplay, ATexturedQuadModelShowsItsTexels)
{
    const uint32 textures[] = {MakeTexture(kBase)};
    cQuadModel model(kSize, textures, 1);
    const std::vector<uint32> pixels = DrawAndRead(model);
    ASSERT_EQ(pixels.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pixels[size_t(i)], kBase[i] & 0x00FFFFFF) << "texel " << i;
}

TEST_F(DrawContextOnTheDisplay, TheEmulatedDecalStageGivesTheTwoStagePixels)
{
    if (mContext.GetStageCount() < 2)
        GTEST_SKIP() << "the driver offers one texture stage";
    const uint32 textures[] = {MakeTexture(kBase), MakeTexture(kDecal)};
    cQuadModel model(kSize, textures, 2, kGDDecal);
    const std::vector<uint32> twoStages = DrawAndRead(model);
    mProperties.SetBoolValue(cIVQMRenderProperties::kUseSecondStage, false);
    const std::vector<uint32> twoPasses = DrawAndRead(model);
    ASSERT_EQ(twoStages.size(), 4u);
    ASSERT_EQ(twoPasses.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(twoStages[size_t(i)], twoPasses[size_t(i)]))
            << "texel " << i << std::hex << ": " << twoStages[size_t(i)] << " and " << twoPasses[size_t(i)];
    EXPECT_EQ(twoStages[0], 0x404040u) << "an opaque decal texel covers the base";
    EXPECT_EQ(twoStages[1], 0x00FF00u) << "a clear one leaves it";
}
} // namespace
