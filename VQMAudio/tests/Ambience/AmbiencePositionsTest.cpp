/*
 * Checks three functions: EquallyDistributed, which thins a list of centres to at most one per
 * ninth of a rectangle, WeightedAverage, which draws several positions into one, and EventWord,
 * which turns a float into an int32. The tests feed fixed coordinates and compare with results
 * worked out by hand; no state passes from one test to the next.
 */
#include "VQMAudio/Ambience/VQMAudioAmbiencePositions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace positions = VQMAudioAmbiencePositions;

namespace
{
// Clamping puts points outside into a border ninth: with size 100, x = 900 gives 9 and then 2, and
// x = -50 truncates to 0. The set drops duplicates, so its size equals count only when no two
// positions share a ninth.
std::set<std::pair<int, int>> NinthsOf(const cQ3DVector3* chosen, int32 count, float size)
{
    std::set<std::pair<int, int>> ninths;
    for (int32 i = 0; i < count; ++i)
        ninths.emplace(std::clamp(int(chosen[i].x / size), 0, 2), std::clamp(int(chosen[i].z / size), 0, 2));
    return ninths;
}
} // namespace

TEST(AmbiencePositions, ManyCentresGiveAtMostOnePerNinth)
{
    // Twelve centres over a 300 m square: two in the first ninth, one far
    // outside to the east (a right border ninth), one before the west edge
    // (a left border ninth) and one more in the east middle ninth.
    const std::vector<cQ3DVector3> centres = {
        {10, 0, 10},   {20, 0, 20},  {150, 0, 10},  {250, 0, 10},  {10, 0, 150},  {150, 0, 150},
        {900, 0, 150}, {10, 0, 250}, {-50, 0, 250}, {150, 0, 250}, {280, 0, 280}, {260, 0, 160},
    };
    cQ3DVector3 chosen[positions::kMaxPositions];
    const int32 count = positions::EquallyDistributed(centres, {0, 0, 300, 300}, chosen);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(NinthsOf(chosen, count, 100).size(), size_t(count));
    // The first of each ninth in list order; the later ones in a taken
    // ninth are left out.
    const float xs[] = {10, 150, 250, 10, 150, 900, 10, 150, 280};
    for (int32 i = 0; i < count; ++i)
        EXPECT_EQ(chosen[i].x, xs[i]) << i;
    // Nine or fewer are all taken, in order.
    const std::vector<cQ3DVector3> few(centres.begin(), centres.begin() + 9);
    // These nine include two centres of the first ninth, so thinning would skip x = 20; finding it
    // second shows that a short list is taken as it stands.
    EXPECT_EQ(positions::EquallyDistributed(few, {0, 0, 300, 300}, chosen), 9);
    EXPECT_EQ(chosen[1].x, 20.0f);
}

TEST(AmbiencePositions, ANarrowRectangleStillHasNinthsAMetreWide)
{
    std::vector<cQ3DVector3> centres;
    // Twelve centres, since nine or fewer would all be taken. With columns one metre wide the
    // third opens at x = 2; at a third of the rectangle, 2/3 m, it would open at 1.5 already.
    for (int i = 0; i < 12; ++i)
        centres.push_back({float(i) * 0.5f, 0.0f, 0.0f});
    cQ3DVector3 chosen[positions::kMaxPositions];
    const int32 count = positions::EquallyDistributed(centres, {0, 0, 2, 2}, chosen);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(chosen[1].x, 1.0f);
    EXPECT_EQ(chosen[2].x, 2.0f);
}

TEST(AmbiencePositions, TheAverageLeansToWhatLiesAlongTheViewAxis)
{
    const cQ3DVector3 ear{0, 100, 0};
    const cQ3DVector3 focus{0, 0, 0};
    const cQ3DVector3 below[] = {{0, 0, 0}, {100, 0, 0}};
    cQ3DVector3 average{-1, -1, -1};
    ASSERT_TRUE(positions::WeightedAverage(below, 2, focus, ear, 2.0f, average));
    // Weights 1 and c / (2 - c) with c = cos 45 degrees.
    const float c = std::sqrt(0.5f);
    const float w = c / (2.0f - c);
    // w is about 0.547, so x should be near 54.7 / 1.547 = 35.4 instead of the plain mean of 50.
    EXPECT_NEAR(average.x, 100.0f * w / (1.0f + w), 0.01f);

    struct Case
    {
        const char* name;
        cQ3DVector3 position;
        cQ3DVector3 ear;
        float k;
        bool averaged;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A lone position is its own average whatever its weight, so the true cases expect its x
    // unchanged. On the axis, c / (k - c) would divide by zero with k 1 and turn negative with k
    // 0.5, yet both must give a result. The false cases must leave the output alone, hence the 7s.
    const Case cases[] = {
        {"at right angles to the axis", {100, 100, 0}, ear, 1.0f, false},
        {"on the ear itself", {0, 100, 0}, ear, 1.0f, false},
        {"no axis", {10, 0, 0}, focus, 1.0f, false},
        {"on the axis with k 1", {0, 0, 0}, ear, 1.0f, true},
        {"k below the cosine", {0, 0, 0}, ear, 0.5f, true},
        {"k of 0 counts as 1", {30, 0, 0}, ear, 0.0f, true},
        {"k of NaN counts as 1", {30, 0, 0}, ear, nan, true},
        {"a NaN position", {nan, 0, 0}, ear, 1.0f, false},
    };
    for (const Case& test : cases)
    {
        cQ3DVector3 kept{7, 7, 7};
        EXPECT_EQ(positions::WeightedAverage(&test.position, 1, focus, test.ear, test.k, kept), test.averaged)
            << test.name;
        if (test.averaged)
            EXPECT_FLOAT_EQ(kept.x, test.position.x) << test.name;
        else
            EXPECT_FLOAT_EQ(kept.x, 7.0f) << test.name;
    }
}

TEST(AmbiencePositions, EventWordsSaturateAndNaNIsZero)
{
    // The fraction is cut toward zero on both sides. Casting NaN or a float beyond the int32 range
    // is undefined in C++, so those inputs need a result of their own.
    const std::pair<float, int32> cases[] = {
        {12.9f, 12},
        {-12.9f, -12},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e20f, std::numeric_limits<int32>::max()},
        {-1e20f, std::numeric_limits<int32>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int32>::max()},
    };
    for (const auto& [value, word] : cases)
        EXPECT_EQ(positions::EventWord(value), word) << value;
}
