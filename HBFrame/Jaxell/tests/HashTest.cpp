#include "HBFrame/Jaxell/JXHash.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Hash, CRC24MatchesTheCheckValues)
{
    EXPECT_EQ(nJXHash::CRC24("123456789"), 0x21CF02u);
    EXPECT_EQ(nJXHash::CRC24(""), 0xB704CEu);
    EXPECT_EQ(nJXHash::CRC24("abc"), 0xBA1C7Bu);
    EXPECT_NE(nJXHash::CRC24("ABC"), 0xBA1C7Bu);
    EXPECT_EQ(nJXHash::CRC24("ABC", true), 0xBA1C7Bu);
}

TEST(Hash, CRC32MatchesTheCheckValues)
{
    const char* check = "123456789";
    EXPECT_EQ(nJXHash::CRC32(reinterpret_cast<const uint8*>(check), 9), 0x0376E6E7u);
    EXPECT_EQ(nJXHash::CRC32(nullptr, 0), 0xFFFFFFFFu);
}
