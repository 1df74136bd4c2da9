/*
 * Checks the REF codec in both directions: round trips through REF_encode and REF_decode, and
 * hand-written streams given to the decoder alone. The round trips cover the short and the long
 * size header. The hand-written streams cover the forms that also store a compressed size, and
 * malformed input, which must return -1.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/REF.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The buffer starts at the encoder's own bound for the input length and is then cut to the bytes
// written, so the stream's size can be compared with what the decoder consumed.
std::vector<char> Encode(const std::vector<uint8>& input)
{
    std::vector<char> out(size_t(REF_maxencodedlength(int(input.size()))));
    const int written = REF_encode(out.data(), input.data(), int(input.size()));
    out.resize(size_t(written));
    return out;
}
} // namespace

TEST(REF, ShortInputGetsFiveByteHeaderAndDecodesBack)
{
    const char* text = "abcabcabca";
    const std::vector<uint8> input(text, text + 10);
    const std::vector<char> stream = Encode(input);
    ASSERT_GT(stream.size(), 5u);
    EXPECT_EQ(uint8(stream[0]), 0x10);
    EXPECT_EQ(uint8(stream[1]), 0xFB);
    EXPECT_EQ(uint8(stream[4]), 10);
    EXPECT_TRUE(REF_is(stream.data()));

    std::vector<uint8> out(10);
    int consumed = 0;
    EXPECT_EQ(REF_decode(out.data(), 10, stream.data(), int(stream.size()), &consumed), 10);
    EXPECT_EQ(consumed, int(stream.size()));
    EXPECT_EQ(out, input);
}

TEST(REF, InputOf2To24BytesGetsSixByteHeaderAndDecodesBack)
{
    // 2^24 is one more than a three-byte size can hold, so the header switches to 0x90 with the
    // size 01 00 00 00, high byte first.
    std::vector<uint8> input(size_t(1) << 24);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = uint8(i % 251);
    const std::vector<char> stream = Encode(input);
    ASSERT_GT(stream.size(), 6u);
    EXPECT_EQ(std::vector<uint8>(stream.begin(), stream.begin() + 6),
              (std::vector<uint8>{0x90, 0xFB, 0x01, 0x00, 0x00, 0x00}));

    std::vector<uint8> out(input.size());
    EXPECT_EQ(REF_decode(out.data(), int(out.size()), stream.data(), int(stream.size()), nullptr),
              int(input.size()));
    EXPECT_EQ(out, input);
}

TEST(REF, RecognisesTheFourMagics)
{
    // Bit 0x80 widens the size fields from three to four bytes, and bit 0x01 adds a compressed
    // size before the decoded one.
    for (uint8 first : {0x10, 0x11, 0x90, 0x91})
    {
        const char bytes[2] = {char(first), char(0xFB)};
        EXPECT_TRUE(REF_is(bytes)) << int(first);
    }
    const char wrong[2] = {0x10, char(0xFA)};
    EXPECT_FALSE(REF_is(wrong));
    EXPECT_FALSE(REF_is(nullptr));
}

TEST(REF, DecodesTheCompressedSizeForms)
{
    // Ten literals "0123456789" end-coded with 4 + 4 + 2 literal commands.
    const uint8 body[] = {0xE0, '0', '1', '2', '3', 0xE0, '4', '5', '6', '7', 0xFE, '8', '9'};
    // The compressed sizes count the 13 body bytes and the header without the compressed size
    // field itself: 13 + 5 = 18 and 13 + 6 = 19.
    const std::vector<std::vector<uint8>> headers = {
        {0x10, 0xFB, 0, 0, 10},
        {0x11, 0xFB, 0, 0, 18, 0, 0, 10},
        {0x90, 0xFB, 0, 0, 0, 10},
        {0x91, 0xFB, 0, 0, 0, 19, 0, 0, 0, 10},
    };
    for (const auto& header : headers)
    {
        std::vector<uint8> stream = header;
        stream.insert(stream.end(), body, body + sizeof body);
        uint8 out[10] = {};
        EXPECT_EQ(
            REF_decode(out, 10, reinterpret_cast<const char*>(stream.data()), int(stream.size()), nullptr),
            10)
            << int(header[0]);
        EXPECT_EQ(std::memcmp(out, "0123456789", 10), 0);
    }
}

TEST(REF, MalformedStreamsFail)
{
    struct Case
    {
        const char* name;
        std::vector<uint8> stream;
        int capacity;
    };
    // In order: 0xE1 announces eight literals but two follow; a copy comes before any output
    // exists; four literals meet room for three; a 0x90 header needs six bytes and has four; and
    // the output is complete but the end command is absent, which still counts as failure.
    const std::vector<Case> cases = {
        {"truncated literals", {0x10, 0xFB, 0, 0, 8, 0xE1, 'a', 'b'}, 8},
        {"copy before start", {0x10, 0xFB, 0, 0, 3, 0x00, 0x05, 0xFC}, 3},
        {"output past capacity", {0x10, 0xFB, 0, 0, 4, 0xE0, 'a', 'b', 'c', 'd', 0xFC}, 3},
        {"header cut", {0x90, 0xFB, 0, 0}, 16},
        {"no end command", {0x10, 0xFB, 0, 0, 4, 0xE0, 'a', 'b', 'c', 'd'}, 4},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8> out(size_t(c.capacity));
        EXPECT_EQ(REF_decode(out.data(), c.capacity, reinterpret_cast<const char*>(c.stream.data()),
                             int(c.stream.size()), nullptr),
                  -1)
            << c.name;
    }
    // An empty stream is not malformed: it decodes to 0 bytes, even with null pointers.
    EXPECT_EQ(REF_decode(nullptr, 0, nullptr, 0, nullptr), 0);
}
