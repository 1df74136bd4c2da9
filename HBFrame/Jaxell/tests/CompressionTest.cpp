/*
 * Pins down the block the codec writes, byte by byte, and the input it must refuse. `Compress`
 * sizes its buffer from the codec's own upper bound, compresses, then cuts the buffer to the
 * reported length, so the tests compare exact blocks. A block opens with its total length, low
 * byte first, then a two-byte magic and the size of the plain data, high byte first. Validation
 * judges this header alone, while decompression must also arrive at the stated size.
 */
#include "HBFrame/Jaxell/Files/cJXFastCompression3.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using ByteVector = std::vector<uint8>;

ByteVector Compress(cJXFastCompression3& codec, const ByteVector& input)
{
    ByteVector block(codec.GetMaxLengthRequiredForCompressedData(uint32(input.size())));
    uint32 length = 0;
    EXPECT_TRUE(codec.CompressData(input.data(), uint32(input.size()), block.data(), length));
    block.resize(length);
    return block;
}
} // namespace

TEST(FastCompression3, WritesTheLengthPrefixedBlock)
{
    cJXFastCompression3 codec;
    // Empty input still makes a block: four length bytes, two of magic, three of size and one more
    // give 10, the 0x0A in front. The length therefore counts its own four bytes.
    EXPECT_EQ(Compress(codec, {}), (ByteVector{0x0A, 0, 0, 0, 0x10, 0xFB, 0, 0, 0, 0xFC}));
    EXPECT_EQ(Compress(codec, {0x61}), (ByteVector{0x0B, 0, 0, 0, 0x10, 0xFB, 0, 0, 1, 0xFD, 0x61}));
    codec.EnableQuickCompression(true);
    EXPECT_EQ(Compress(codec, ByteVector(10, 0x61)),
              (ByteVector{0x0D, 0, 0, 0, 0x10, 0xFB, 0, 0, 0x0A, 0x19, 0, 0x61, 0xFC}));
}

TEST(FastCompression3, DecompressesOnlyWhatMatchesTheStatedSize)
{
    cJXFastCompression3 codec;
    ByteVector input(5000);
    for (size_t k = 0; k < input.size(); ++k)
        input[k] = uint8(k % 251 ^ k / 97);
    const ByteVector block = Compress(codec, input);
    ASSERT_TRUE(codec.ValidateCompressedData(block.data(), uint32(block.size())));
    EXPECT_EQ(codec.GetLengthOfCompressedData(block.data()), block.size());
    EXPECT_EQ(codec.GetLengthOfDecompressedData(block.data()), input.size());

    ByteVector output(input.size());
    uint32 size = 0;
    EXPECT_TRUE(codec.DecompressData(block.data(), uint32(block.size()), output.data(), size));
    EXPECT_EQ(size, input.size());
    EXPECT_TRUE(output == input);

    // One byte short of the block, or a stated size one larger than the data.
    EXPECT_FALSE(codec.DecompressData(block.data(), uint32(block.size() - 1), output.data(), size));
    ByteVector larger = block;
    // Byte 8 is the low byte of the size field. 5000 is 0x1388, so 0x88 becomes 0x89 without a
    // carry and the block claims 5001 bytes. The output grows too, so its room cannot explain the
    // failure.
    larger[8] += 1;
    output.resize(input.size() + 1);
    EXPECT_FALSE(codec.DecompressData(larger.data(), uint32(larger.size()), output.data(), size));
    // The stated size is reported even though decompression failed, so only the return value tells
    // whether the output is usable.
    EXPECT_EQ(size, input.size() + 1);

    const ByteVector empty = Compress(codec, {});
    EXPECT_TRUE(codec.DecompressData(empty.data(), uint32(empty.size()), nullptr, size));
    EXPECT_EQ(size, 0u);
}

TEST(FastCompression3, ValidatesTheBlockHeader)
{
    // Magic 0x11 goes with a longer header: 4 + 2 + 6 + 1 gives its 13 bytes. The last row is
    // valid although one byte follows a claimed size of 0xFFFFFF, because validation does not
    // decode the data.
    const struct
    {
        ByteVector block;
        bool valid;
    } cases[] = {
        {{0x0A, 0, 0, 0, 0x10, 0xFB, 0, 0, 0, 0xFC}, true},
        {{0x0D, 0, 0, 0, 0x11, 0xFB, 0, 0, 0, 0, 0, 0, 0xFC}, true},
        {{0x0A, 0, 0, 0, 0x12, 0xFB, 0, 0, 0, 0xFC}, false}, // unknown magic
        {{0x0B, 0, 0, 0, 0x10, 0xFB, 0, 0, 0, 0xFC}, false}, // stored length beyond the block
        {{0x0A, 0, 0, 0, 0x10, 0xFB, 0}, false},             // size field cut off
        {{0x0A, 0, 0, 0, 0x11, 0xFB, 0, 0, 0, 0xFC}, false}, // long header cut off
        {{0x0A, 0, 0, 0, 0x10, 0xFB, 0xFF, 0xFF, 0xFF, 0xFC}, true},
    };
    cJXFastCompression3 codec;
    for (const auto& c : cases)
        EXPECT_EQ(codec.ValidateCompressedData(c.block.data(), uint32(c.block.size())), c.valid)
            << c.block.size() << " bytes, magic " << int(c.block[4]);
}

TEST(FastCompression3, RefusesInputsTooLargeForTheSizeField)
{
    cJXFastCompression3 codec;
    // One more than 0xFFFFFF, the largest value three size bytes can hold. The refusal must come
    // before any real output, as the block has room for 16 bytes only.
    const uint32 n = 0x1000000;
    std::vector<uint8> input(n, 0);
    ByteVector block(16);
    uint32 length = 99;
    EXPECT_FALSE(codec.CompressData(input.data(), n, block.data(), length));
    EXPECT_EQ(length, 0u);
}

TEST(FastCompression3, AnswersItsInterfacesAndSizes)
{
    auto* codec = new cJXFastCompression3;
    void* out = nullptr;
    EXPECT_FALSE(codec->QueryInterface(0x1234, &out));
    ASSERT_TRUE(codec->QueryInterface(cIHBCompressor::kIID, &out));
    EXPECT_EQ(out, static_cast<cIHBCompressor*>(codec));
    EXPECT_TRUE(codec->QueryInterface(cIHBUnknown::kIID, &out));
    EXPECT_EQ(codec->GetMaxLengthRequiredForCompressedData(0), 1024u);
    // 1000 + 500 + 1024: half as much again as the input, plus a fixed 1024.
    EXPECT_EQ(codec->GetMaxLengthRequiredForCompressedData(1000), 2524u);
    // The two successful queries each took a reference and the refused one took none, so two
    // releases bring the count to zero.
    EXPECT_EQ(codec->Release(), 1u);
    EXPECT_EQ(codec->Release(), 0u);
}
