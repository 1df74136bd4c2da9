/*
 * Checks how the region view's clouds are created, moved and dropped, using a clock the tests
 * advance by hand. Setting an area fills the list at once; Step then moves the clouds by the time
 * since the previous Step. The first Step only starts the timing, so tests of movement call it
 * once before advancing the clock. A fixed seed makes the random choices repeatable.
 */
#include "VQM000App/Region/cVQMWinRegionClouds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Clouds = cVQMWinRegionClouds;

// Clouds on a clock the test moves.
struct RegionClouds : testing::Test
{
    void SetUp() override
    {
        clouds = new Clouds;
        clouds->SetClock([this] { return now; });
        clouds->SeedRandom(7);
        clouds->SetDriftVector(90.51f, 18.75f);
    }
    std::vector<Clouds::cCloud> Snapshot() const
    {
        return {clouds->GetClouds().begin(), clouds->GetClouds().end()};
    }

    // In milliseconds. Declared before the clouds, whose clock reads it, so it outlives them.
    uint64 now = 10000;
    cJXAutoRefCount<Clouds> clouds;
};

TEST_F(RegionClouds, AnAreaHoldsOneCloudPer128By128Pixels)
{
    // The count is the area divided by 16384, rounded down: 1000 x 500 gives 30.5, so 30, and 1024
    // x 768 gives 48. A reversed area counts as empty even when both sides are negative and their
    // product is positive, and a huge one stops at 65536.
    const struct
    {
        float x0, y0, x1, y1;
        size_t count;
    } cases[] = {
        {0, 0, 1000, 500, 30},  {-413, -356, 611, 412, 48}, {0, 0, 100, 100, 0},         {0, 0, 0, 500, 0},
        {0, 0, -1000, -500, 0}, {500, 0, 0, 500, 0},        {0, 0, 1e30f, 1e30f, 65536},
    };
    for (const auto& c : cases)
    {
        clouds->SetCloudArea(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(clouds->GetClouds().size(), c.count) << c.x1 << " x " << c.y1;
    }
}

TEST_F(RegionClouds, NewCloudsStartLeftOfTheAreaWithinTheOpacityRange)
{
    // Equal bounds are allowed and give exactly that opacity; with different bounds the upper one
    // is excluded.
    clouds->SetOpacityRange(40, 40);
    clouds->SetCloudArea(0, 0, 1000, 500);
    for (const Clouds::cCloud& cloud : clouds->GetClouds())
    {
        EXPECT_EQ(cloud.opacity, 40);
        EXPECT_GE(cloud.x, -128.0f);
        EXPECT_LT(cloud.x, 1000.0f - 128.0f);
        EXPECT_GE(cloud.texture, 0);
        EXPECT_LT(cloud.texture, 4);
        // The speed does not follow the drift vector, whose length is about 92.
        const float speed = std::hypot(cloud.dx, cloud.dy);
        EXPECT_GE(speed, 5.0f);
        EXPECT_LT(speed, 10.0f);
    }
    clouds->SetOpacityRange(32, 64);
    for (int made = 0; made < 100; ++made)
    {
        Clouds::cCloud cloud;
        clouds->InitCloud(cloud);
        // A cloud made singly starts exactly at the left, while filling an area spreads clouds
        // across it.
        EXPECT_EQ(cloud.x, -128.0f);
        EXPECT_GE(cloud.opacity, 32);
        EXPECT_LT(cloud.opacity, 64);
    }
}

TEST_F(RegionClouds, ALatePaintMovesTheCloudsByAFifthOfASecondAtMost)
{
    clouds->SetCloudArea(0, 0, 1000, 500);
    clouds->Step(nullptr); // starts the stopwatch, moves nothing
    const std::vector<Clouds::cCloud> before = Snapshot();
    now += 5000;
    clouds->Step(nullptr);
    const std::vector<Clouds::cCloud> after = Snapshot();
    // A cloud that came by chance sits at the front.
    ASSERT_GE(after.size(), before.size());
    const size_t added = after.size() - before.size();
    for (size_t index = 0; index < before.size(); ++index)
    {
        // Five seconds passed but only 0.2 count. That is under 2 pixels at these speeds, so no
        // cloud starting below 872 can leave and upset the matching of indices.
        EXPECT_FLOAT_EQ(after[index + added].x, before[index].x + before[index].dx * 0.2f);
        EXPECT_FLOAT_EQ(after[index + added].y, before[index].y + before[index].dy * 0.2f);
    }
}

TEST_F(RegionClouds, CloudsPastTheRightEdgeGoAndLeftwardCloudsStay)
{
    clouds->SetCloudArea(0, 0, 1000, 500);
    clouds->Step(nullptr);
    for (int frame = 0; frame < 1000; ++frame)
    {
        // Exactly the longest step that counts in full, so no time is lost.
        now += 200;
        clouds->Step(nullptr);
    }
    // 200 s at 5 px/s or more carries every first cloud past x = 1000.
    for (const Clouds::cCloud& cloud : clouds->GetClouds())
        EXPECT_LT(cloud.x, 1000.0f);

    clouds->SetDriftVector(-1.0f, 0.0f);
    clouds->SetCloudArea(0, 0, 1000, 500);
    for (int frame = 0; frame < 100; ++frame)
    {
        now += 200;
        clouds->Step(nullptr);
    }
    // Drifting out on the left removes nothing, so the 30 clouds of this area remain, besides any
    // that chance adds.
    EXPECT_GE(clouds->GetClouds().size(), 30u);
}
} // namespace
