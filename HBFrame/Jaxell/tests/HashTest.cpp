#include "HBFrame/Jaxell/Types/JXHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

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

// The eight-byte steps agree with the plain bit-by-bit definition at every
// length and alignment around them.
TEST(Hash, CRC32AgreesWithTheBitwiseDefinitionAtEveryLengthAndOffset)
{
    const auto bitwise = [](const uint8* data, uint32 length)
    {
        uint32 reg = 0xFFFFFFFF;
        for (uint32 i = 0; i < length; ++i)
        {
            reg ^= uint32(data[i]) << 24;
            for (int bit = 0; bit < 8; ++bit)
                reg = (reg & 0x80000000u) ? (reg << 1) ^ 0x04C11DB7u : reg << 1;
        }
        return reg;
    };
    std::vector<uint8> bytes(64);
    uint32 seed = 7;
    for (uint8& byte : bytes)
        byte = uint8((seed = seed * 1103515245u + 12345u) >> 16);
    for (uint32 offset = 0; offset < 8; ++offset)
        for (uint32 length = 0; offset + length <= bytes.size(); ++length)
            ASSERT_EQ(nJXHash::CRC32(bytes.data() + offset, length), bitwise(bytes.data() + offset, length))
                << offset << " " << length;
}
