#include "VQM000App/Dispatch/cVQMIndicatorClipList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{
// An 800 x 600 view: the inner area runs from (32, 32) to (768, 568).
const cJXRect kView{0, 0, 800, 600};

cJXRect IconAt(int32 x, int32 y)
{
    return {x - 21, y - 21, x + 21, y + 21};
}

float CentreX(const cJXRect& rect)
{
    return float(rect.left + rect.right) / 2.0f;
}

float CentreY(const cJXRect& rect)
{
    return float(rect.top + rect.bottom) / 2.0f;
}
} // namespace

TEST(IndicatorClipList, SpreadsABuildingsIconsOnACircleFromTheTop)
{
    const struct
    {
        int k;
        float degrees;
    } cases[] = {{1, -18.0f}, {2, 54.0f}, {3, 126.0f}};
    for (const auto& c : cases)
    {
        const cJXRect icon = cVQMIndicatorClipList::BuildingIcon(400.0f, 300.0f, c.k);
        const float dx = CentreX(icon) - 400.0f;
        const float dy = CentreY(icon) - 300.0f;
        EXPECT_EQ(icon.Width(), 42) << c.k;
        EXPECT_NEAR(std::hypot(dx, dy), 50.0f, 1.0f) << c.k;
        EXPECT_NEAR(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>, c.degrees, 1.5f) << c.k;
    }
}

TEST(IndicatorClipList, PinsRectanglesThirtyTwoPixelsInsideTheViewEdges)
{
    cVQMIndicatorClipList clips;
    clips.Reset(kView);
    bool moved = false;
    EXPECT_EQ(clips.PinInside({-900, 280, -836, 344}, moved), (cJXRect{32, 280, 96, 344}));
    EXPECT_TRUE(moved);
    EXPECT_EQ(clips.PinInside({780, 700, 820, 740}, moved), (cJXRect{728, 528, 768, 568}));
    EXPECT_TRUE(moved);
    EXPECT_EQ(clips.PinInside({100, 100, 164, 164}, moved), (cJXRect{100, 100, 164, 164}));
    EXPECT_FALSE(moved);
}

TEST(IndicatorClipList, StepsAnIconAsideFromOneOfItsPriorityOrSlidesItInwards)
{
    // The second icon at (200, 300), with windows where the earlier choices
    // would go.
    const struct
    {
        const char* name;
        std::vector<cJXRect> windows;
        int32 dx;
        int32 dy;
    } cases[] = {
        {"lower", {}, 0, 43},
        {"higher", {IconAt(200, 343)}, 0, -43},
        {"right", {IconAt(200, 343), IconAt(200, 257)}, 43, 0},
        {"left", {IconAt(200, 343), IconAt(200, 257), IconAt(243, 300)}, -43, 0},
    };
    for (const auto& c : cases)
    {
        cVQMIndicatorClipList clips;
        clips.Reset(kView);
        for (const cJXRect& window : c.windows)
            clips.AddWindow(window);
        EXPECT_EQ(clips.PlaceIcon(IconAt(200, 300), 1), IconAt(200, 300)) << c.name;
        EXPECT_EQ(clips.PlaceIcon(IconAt(200, 300), 1), IconAt(200 + c.dx, 300 + c.dy)) << c.name;
    }

    // Boxed in on all four sides, it slides towards the centre (400, 300)
    // until a step aside is free.
    cVQMIndicatorClipList clips;
    clips.Reset(kView);
    for (const cJXRect& window : {IconAt(200, 343), IconAt(200, 257), IconAt(243, 300), IconAt(157, 300)})
        clips.AddWindow(window);
    clips.PlaceIcon(IconAt(200, 300), 1);
    const cJXRect slid = clips.PlaceIcon(IconAt(200, 300), 1);
    EXPECT_GT(CentreX(slid), 200.0f);
    EXPECT_LT(CentreX(slid), 400.0f);
}

TEST(IndicatorClipList, LetsOtherPrioritiesOverlapAndKeepsTheRectangleWhenNothingIsFree)
{
    cVQMIndicatorClipList clips;
    clips.Reset(kView);
    clips.PlaceIcon(IconAt(200, 300), 1);
    EXPECT_EQ(clips.PlaceIcon(IconAt(200, 300), 2), IconAt(200, 300));
    ASSERT_EQ(clips.GetRects().size(), 2u);
    EXPECT_EQ(clips.GetRects()[1].priority, 2);

    // A window over the whole inner area leaves no free place at all.
    cVQMIndicatorClipList covered;
    covered.Reset(kView);
    covered.AddWindow(kView);
    EXPECT_EQ(covered.PlaceIcon(IconAt(100, 100), 1), IconAt(100, 100));
}
