/*
 * Checks that dates and random generators survive a trip through memory streams, and that a
 * truncated read sets no part of the target. Each test writes one value, reads it back, then reads
 * a shortened copy of the same bytes.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Time/cJXDate.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SavedValueStream, DateIsItsDayNumberAndAShortReadKeepsTheDate)
{
    cJXMemOStream out;
    out << cJXDate(1, 1, 2000);
    const std::vector<uint8> expected = {0x59, 0x68, 0x25, 0x00}; // 2451545, little-endian
    EXPECT_EQ(out.GetBytes(), expected);

    cJXDate date(1, 1, 1999);
    cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
    in >> date;
    EXPECT_EQ(date.DayNumber(), 2451545u);

    cJXMemIStream truncated(out.GetBytes().data(), 3);
    truncated >> date;
    EXPECT_TRUE(truncated.GetError());
    EXPECT_EQ(date.DayNumber(), 2451545u);
}

TEST(SavedValueStream, RandomResumesBothGeneratorsAndAHeldBackDeviate)
{
    cJXRandom original(12345);
    original.RandomDoubleGaussian(); // leaves the second deviate held back
    cJXMemOStream out;
    out << original;
    // Three four-byte fields and one eight-byte field, 20 bytes in all.
    EXPECT_EQ(out.GetBytes().size(), 4u + 4u + 4u + 8u);

    cJXRandom restored(1);
    cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
    in >> restored;
    // The Gaussian draw comes first to use up the held-back deviate; the two uniform draws then
    // compare the generators themselves.
    EXPECT_EQ(restored.RandomDoubleGaussian(), original.RandomDoubleGaussian());
    EXPECT_EQ(restored.RandomUint32Uniform(), original.RandomUint32Uniform());
    EXPECT_EQ(restored.RandomDoubleUniform(), original.RandomDoubleUniform());

    cJXRandom untouched(99);
    const cJXRandomSubclass before = untouched.GetState();
    // Only the last byte is missing, yet the fields read before it must not reach the target
    // either.
    cJXMemIStream truncated(out.GetBytes().data(), out.GetBytes().size() - 1);
    truncated >> untouched;
    EXPECT_EQ(untouched.GetState().state, before.state);
    EXPECT_EQ(untouched.GetState().seed, before.seed);
}
