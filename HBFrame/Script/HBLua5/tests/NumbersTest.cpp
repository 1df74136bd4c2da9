/*
 * Puts a table of doubles through the three conversions to 32-bit integers, then tries the
 * narrowing to float by itself. Each row feeds all three conversions, so a value at the edge of a
 * range shows where they differ: the unsigned one wraps, while the signed ones answer kOut.
 */
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr int32 kOut = nHBLua5Numbers::kSint32OutOfRange;

struct cConversionCase
{
    double mValue;
    uint32 mUint32;
    int32 mSint32;
    int32 mRounded;
};
} // namespace

TEST(Numbers, ConvertOnlyWhatFitsAndNeverOverflow)
{
    // The unsigned column is the truncated value modulo 2^32: -2.7 becomes -2 and so 0xFFFFFFFE,
    // and 2^32 + 5 leaves 5. Beyond 64 bits it is 0.
    const cConversionCase cases[] = {
        {-1.0, 0xFFFFFFFFu, -1, -1},
        {3e9, 3000000000u, kOut, kOut},
        {2.7, 2, 2, 3},
        {-2.7, 0xFFFFFFFEu, -2, -3},
        {2.5, 2, 2, 2}, // halves to even
        {3.5, 3, 3, 4},
        {4294967296.0 + 5, 5, kOut, kOut},
        {2147483647.0, 0x7FFFFFFFu, 0x7FFFFFFF, kOut}, // the float rounds up to 2^31
        {-2147483648.0, 0x80000000u, kOut, kOut},
        {9.3e18, 0, kOut, kOut}, // beyond 64 bits
        {-9.3e18, 0, kOut, kOut},
        {kNaN, 0, kOut, kOut},
        {kInfinity, 0, kOut, kOut},
        {-kInfinity, 0, kOut, kOut},
    };
    for (const cConversionCase& c : cases)
    {
        EXPECT_EQ(nHBLua5Numbers::TruncateToUint32(c.mValue), c.mUint32) << c.mValue;
        EXPECT_EQ(nHBLua5Numbers::TruncateToSint32(c.mValue), c.mSint32) << c.mValue;
        EXPECT_EQ(nHBLua5Numbers::RoundToSint32ThroughFloat(c.mValue), c.mRounded) << c.mValue;
    }
}

TEST(Numbers, NarrowingBeyondFloatGivesInfinity)
{
    EXPECT_EQ(nHBLua5Numbers::NarrowToFloat(1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ(nHBLua5Numbers::NarrowToFloat(-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(nHBLua5Numbers::NarrowToFloat(0.5), 0.5f);
    // NaN is unequal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(nHBLua5Numbers::NarrowToFloat(kNaN)));
}
