#include "VQM000App/tests/Water/WaterRippleFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using tRipple = cTRNWaterRipple::tRipple;
using tVertex = cTRNWaterRipple::tRippleVertex;

class WaterRipple : public WaterRippleFixture
{
};

TEST_F(WaterRipple, AShoreNeedsMoreVerticesThanTheLeastShoreSize)
{
    Build();
    ASSERT_EQ(mRipple->Shores().size(), 1u);
    const size_t length = mRipple->Shores()[0].points.size();
    EXPECT_EQ(length, size_t(mTerrain->CellCountZ() + 1));
    for (const cTRNWaterRipple::tShorePoint& point : mRipple->Shores()[0].points)
        EXPECT_EQ(point.x, 16.0f * kShoreColumn);

    for (const auto& [least, shores] : {std::pair{length, 0u}, std::pair{length - 1, 1u}})
    {
        cKZPropertyHolder holder = Tuning();
        cKZPropertyHelp::SetPropertyValue(&holder, 0x491C9C01, uint32(least));
        SetTuning(holder);
        mRipple->DoOnSeaLevelChanged();
        EXPECT_EQ(mRipple->Shores().size(), shores) << "least size " << least;
    }
}

TEST_F(WaterRipple, RibbonsFollowTheShoreAtTheirWidthsWithRisingTextureCoordinates)
{
    Build();
    const std::vector<const tRipple*> ribbons = Ribbons();
    ASSERT_EQ(ribbons.size(), 1u);
    const std::vector<tVertex>& vertices = ribbons[0]->vertices;
    ASSERT_GE(vertices.size(), 8u);
    const float shoreX = 16.0f * kShoreColumn;
    for (size_t k = 0; k + 1 < vertices.size(); k += 2)
    {
        const tVertex& water = vertices[k];
        const tVertex& land = vertices[k + 1];
        EXPECT_NEAR(std::fabs(water.x - shoreX), 20.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(land.x - shoreX), 10.0f, 1e-3f);
        EXPECT_LT((water.x - shoreX) * (land.x - shoreX), 0.0f) << "opposite sides of the curve";
        EXPECT_EQ(water.y, mTerrain->GetSeaLevel());
        EXPECT_EQ(land.y, mTerrain->GetSeaLevel() + 2.0f);
        EXPECT_EQ(water.v, 1.0f);
        EXPECT_EQ(land.v, 0.0f);
        const float u = k < 2 ? 0.0f : float(k / 2 - 1) * 0.25f;
        EXPECT_FLOAT_EQ(water.u, u) << "pair " << k / 2;
        EXPECT_FLOAT_EQ(land.u, u) << "pair " << k / 2;
    }
    // Points come a quad width apart along the straight shore.
    EXPECT_NEAR(std::fabs(vertices[4].z - vertices[2].z), 8.0f, 2.0f);
}

TEST_F(WaterRipple, RibbonsHoldEightVerticesOrMoreAndAtMostAThousandAndOneQuads)
{
    SetTuning(Tuning(0.5f));
    Build();
    const std::vector<const tRipple*> ribbons = Ribbons();
    ASSERT_GE(ribbons.size(), 2u);
    size_t longest = 0;
    for (const tRipple* ribbon : ribbons)
    {
        EXPECT_GE(ribbon->vertices.size(), 8u);
        EXPECT_EQ(ribbon->vertices.size() % 2, 0u);
        longest = std::max(longest, ribbon->vertices.size() / 2 - 1);
    }
    EXPECT_EQ(longest, 1001u);
}

TEST_F(WaterRipple, RibbonEndsFadeOverTheIncrementStepsAndALoneVertexIsDropped)
{
    Build();
    // Water 200 and land 100: the ends start at a tenth and rise by 36 and 18.
    struct tCase
    {
        size_t vertices;
        std::vector<std::pair<int, int>> pairAlphas;
    } cases[] = {
        {9, {{20, 10}, {56, 28}, {56, 28}, {20, 10}}},
        {8, {{20, 10}, {56, 28}, {56, 28}, {20, 10}}},
        {24,
         {{20, 10},
          {56, 28},
          {92, 46},
          {128, 64},
          {164, 82},
          {200, 100},
          {200, 100},
          {164, 82},
          {128, 64},
          {92, 46},
          {56, 28},
          {20, 10}}},
        {6, {{20, 10}, {200, 100}, {20, 10}}},
    };
    for (const tCase& c : cases)
    {
        tRipple ribbon;
        for (size_t k = 0; k < c.vertices; ++k)
            ribbon.vertices.push_back(k % 2 ? mRipple->LandTemplate() : mRipple->WaterTemplate());
        mRipple->PrepareRippleForDisplay(ribbon);
        ASSERT_EQ(ribbon.vertices.size(), 2 * c.pairAlphas.size()) << c.vertices;
        for (size_t pair = 0; pair < c.pairAlphas.size(); ++pair)
        {
            EXPECT_EQ(ribbon.vertices[2 * pair].a, c.pairAlphas[pair].first)
                << c.vertices << " pair " << pair;
            EXPECT_EQ(ribbon.vertices[2 * pair + 1].a, c.pairAlphas[pair].second)
                << c.vertices << " pair " << pair;
        }
    }
}

TEST_F(WaterRipple, FramesStepOnAtTheirOwnPaceAndATextureWithoutFramesStaysAtTheFirst)
{
    for (uint32 frames : {3u, 0u})
    {
        mBindings.KnowImagesByKey(kRippleTextureGroup, kRippleTextureInstance, frames);
        cKZPropertyHolder holder = Tuning();
        cKZPropertyHelp::SetPropertyValue(&holder, 0x491C9C07, uint32(1000));
        SetTuning(holder);
        cJXAutoRefCount<cTRNWaterRipple> ripple(new cTRNWaterRipple);
        ASSERT_TRUE(ripple->Init(mTerrain));
        ripple->Update(&mContext);
        ASSERT_EQ(ripple->FrameCount(), frames);
        std::vector<uint32> before;
        for (const auto& shore : ripple->Shores())
            for (const tRipple& ribbon : shore.ripples)
            {
                EXPECT_GE(ribbon.frameDuration, 700u);
                EXPECT_LT(ribbon.frameDuration, 1300u);
                before.push_back(ribbon.currentFrame);
            }
        ASSERT_FALSE(before.empty());
        ripple->DoAnimationTick(1300);
        size_t k = 0;
        for (const auto& shore : ripple->Shores())
            for (const tRipple& ribbon : shore.ripples)
            {
                EXPECT_EQ(ribbon.currentFrame, frames ? (before[k++] + 1) % frames : 0u);
                EXPECT_EQ(ribbon.frameTimer, 0u);
            }
        ripple->Shutdown();
    }
}

TEST_F(WaterRipple, EditsAddUpToTheThresholdBeforeAnyCheck)
{
    Build();
    const VQMRect<int> far{40, 40, 50, 50};
    for (int k = 0; k < 8; ++k)
        Edit(far);
    Edit({40, 40, 90, 41});
    EXPECT_EQ(mRipple->AccumulatedEditArea(), 850) << "exactly the threshold does nothing";
    Edit({40, 40, 40, 60});
    EXPECT_EQ(mRipple->AccumulatedEditArea(), 850) << "an area below 1 is ignored";
    EXPECT_EQ(mRipple->PendingEditRect(), cTRNWaterRipple::kEmptyRect);

    Edit({41, 41, 42, 42});
    EXPECT_EQ(mRipple->AccumulatedEditArea(), 0);
    EXPECT_EQ(mRipple->PendingEditRect(), (VQMRect<int>{41, 41, 42, 42}));
    EXPECT_FALSE(mRipple->IsRebuildPending());
    EXPECT_EQ(Ribbons().size(), 1u);
}

TEST_F(WaterRipple, AnEditTouchingARibbonErasesItAndOnlyAnotherTouchRestartsTheWait)
{
    cKZPropertyHolder holder = Tuning(0.5f);
    cKZPropertyHelp::SetPropertyValue(&holder, 0x491C9C0C, uint32(0));
    SetTuning(holder);
    Build();
    ASSERT_EQ(Ribbons().size(), 2u);
    const VQMRect<int> firstRibbon{18, 4, 19, 5};
    const VQMRect<int> secondRibbon{18, 58, 19, 59};

    Edit(firstRibbon);
    EXPECT_EQ(Ribbons().size(), 1u);
    EXPECT_TRUE(mRipple->IsRebuildPending());
    mRipple->DoAnimationTick(1500000);
    Edit({40, 10, 63, 63});
    EXPECT_EQ(mRipple->RebuildTimer(), 1500000u) << "an edit touching nothing leaves the wait";
    EXPECT_EQ(mRipple->PendingEditRect(), cTRNWaterRipple::kEmptyRect);

    Edit(secondRibbon);
    EXPECT_TRUE(Ribbons().empty());
    EXPECT_EQ(mRipple->RebuildTimer(), 0u);
    mRipple->DoAnimationTick(2000000);
    EXPECT_TRUE(mRipple->IsRebuildPending()) << "two seconds are not yet past";
    mRipple->DoAnimationTick(1);
    EXPECT_FALSE(mRipple->IsRebuildPending());
    EXPECT_EQ(Ribbons().size(), 2u);
}

TEST_F(WaterRipple, ALargePendingEditRectangleRebuildsWithoutATouchedRibbon)
{
    cKZPropertyHolder holder = Tuning();
    cKZPropertyHelp::SetPropertyValue(&holder, 0x491C9C0C, uint32(0));
    SetTuning(holder);
    Build();
    Edit({40, 40, 50, 50});
    EXPECT_FALSE(mRipple->IsRebuildPending());
    Edit({55, 55, 61, 61});
    EXPECT_EQ(mRipple->PendingEditRect(), (VQMRect<int>{40, 40, 61, 61}));
    EXPECT_TRUE(mRipple->IsRebuildPending()) << "a union of 21 x 21 cells";
}

TEST_F(WaterRipple, TicksWaitForTheFirstUpdateAndMoreWaterRebuilds)
{
    mRipple->DoAnimationTick(1000);
    EXPECT_TRUE(mRipple->Shores().empty());
    Build();
    mRipple->DoAnimationTick(1000);
    EXPECT_FALSE(mRipple->IsRebuildPending());

    // The sea reaches two columns further inland.
    Shape(*mTerrain, [](int x, int) { return x < kShoreColumn + 2 ? 0.0f : kGround; });
    mTerrain->ComputeWaterProximityValues({0, 0, int(mTerrain->CellCountX()), int(mTerrain->CellCountZ())});
    mRipple->DoAnimationTick(1000);
    EXPECT_TRUE(mRipple->IsRebuildPending());
    mRipple->DoAnimationTick(2000001);
    ASSERT_EQ(Ribbons().size(), 1u);
    EXPECT_NEAR(std::fabs(Ribbons()[0]->vertices[2].x - 16.0f * (kShoreColumn + 2)), 20.0f, 1e-3f);
}

TEST_F(WaterRipple, ANewSeaLevelMovesTheRibbonsAtOnce)
{
    Build();
    ASSERT_TRUE(mTerrain->SetSeaLevel(20.0f));
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(cTRNWaterRipple::kMsgSeaLevelChanged);
    EXPECT_TRUE(mRipple->DoMessage(message));
    EXPECT_EQ(mRipple->WaterTemplate().y, 20.0f);
    EXPECT_EQ(mRipple->LandTemplate().y, 22.0f);
    ASSERT_EQ(Ribbons().size(), 1u);
    EXPECT_EQ(Ribbons()[0]->vertices[0].y, 20.0f);
    EXPECT_EQ(mRipple->Shores()[0].box.min[1], 20.0f);
}

TEST_F(WaterRipple, EachRibbonIsOneQuadStripWithItsFrameAndZoomingRebuildsWithThatZoomsWidths)
{
    mBindings.KnowImagesByKey(kRippleTextureGroup, kRippleTextureInstance, 4);
    cKZPropertyHolder holder = Tuning();
    cKZPropertyHelp::SetPropertyValue(&holder, 0x491C9C05, std::vector<float>{20, 20, 40, 20, 20});
    SetTuning(holder);
    Build();
    mDriver.mLog.clear();
    mRipple->Update(&mContext);
    ASSERT_EQ(Ribbons().size(), 1u);
    const tRipple& ribbon = *Ribbons()[0];
    const std::vector<std::string> draws = mDriver.Lines("DrawArrays");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0], "DrawArrays 7 0 " + std::to_string(ribbon.vertices.size()));
    EXPECT_EQ(
        mDriver.Count("SetTexture 0 " + std::to_string(kRippleTextureInstance + 1000 * ribbon.currentFrame)),
        1u);

    mContext.mZoom = 2;
    mRipple->Update(&mContext);
    EXPECT_NEAR(std::fabs(Ribbons()[0]->vertices[2].x - 16.0f * kShoreColumn), 40.0f, 1e-3f);

    mProperties.SetBoolValue(cIVQMRenderProperties::kRenderWaterEffects, false);
    mDriver.mLog.clear();
    mRipple->Update(&mContext);
    EXPECT_EQ(mDriver.Count("DrawArrays"), 0u);
}
} // namespace
