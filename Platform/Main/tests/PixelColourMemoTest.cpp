// A walk over a screenshot that keeps its colour tests' answers counts what
// the tests themselves count, also where many colours share a slot.
#include "Platform/Main/tests/PixelColourMemo.h"
#include "Platform/Main/tests/LitColour.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace
{
TEST(PixelColourMemo, AnswersAsTheTestForEveryColourOfARandomScreen)
{
    constexpr uint32_t kColour = 0xC02020;
    std::mt19937 random(7);
    // Some tens of colours seen again and again among random ones, which
    // fill the slots and take them over.
    std::vector<uint32_t> pixels;
    for (int pixel = 0; pixel < 400000; ++pixel)
        pixels.push_back(random() % 4 == 0 ? uint32_t(random() % 0x40) << 16 | 0x8010 : random() & 0xFFFFFF);
    const auto test = [](uint32_t rgb) { return ScreenModelColours::LitColourDistance(rgb, kColour); };
    cPixelColourMemo<double> memo;
    size_t differing = 0;
    for (const uint32_t rgb : pixels)
        differing += memo.Of(rgb, test) != test(rgb) ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}
} // namespace
