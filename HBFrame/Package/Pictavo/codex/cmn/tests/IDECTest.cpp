/*
 * Checks the IDEC encoder by reading its output back bit by bit. Encode gives a stream trimmed to
 * the returned size, and cBitReader then walks the macroblocks in the order they were written. The
 * pictures are flat within each macroblock, so every block is a DC difference followed by an end
 * of block, and no general decoder is needed. Further tests cover the alpha plane behind the
 * stream and the refusal of output that does not fit.
 */
#include "HBFrame/Package/Pictavo/codex/cmn/IDEC.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Reads bits from the highest of each byte down. It keeps a reference to the vector, which must
// outlive it, and reads through at(), so running past the end throws.
class cBitReader
{
public:
    explicit cBitReader(const std::vector<uint8>& bytes, size_t start) : mBytes(bytes), mBit(start * 8) {}

    uint32 Get(int bits)
    {
        uint32 v = 0;
        for (int i = 0; i < bits; ++i, ++mBit)
            v = v << 1 | ((mBytes.at(mBit / 8) >> (7 - mBit % 8)) & 1);
        return v;
    }

    // The DC size through the MPEG size codes (luma or chroma).
    int DCSize(bool luma)
    {
        static const char* const kLuma[9] = {"100",  "00",    "01",     "101",    "110",
                                             "1110", "11110", "111110", "1111110"};
        static const char* const kChroma[9] = {"00",    "01",     "10",      "110",     "1110",
                                               "11110", "111110", "1111110", "11111110"};
        // No code is the start of another in its table, so comparing after each bit finds the one
        // match. The index in the table is the size; after 8 bits without a match the result is
        // -1.
        std::string code;
        while (code.size() < 8)
        {
            code += char('0' + Get(1));
            for (int size = 0; size < 9; ++size)
                if (code == (luma ? kLuma : kChroma)[size])
                    return size;
        }
        return -1;
    }

    // A block of a flat area: its DC difference, then at once the end of block.
    int FlatBlock(bool luma)
    {
        const int size = DCSize(luma);
        int difference = 0;
        if (size > 0)
        {
            const int bits = int(Get(size));
            // A leading 1 bit means a positive difference, a leading 0 a negative one. With size
            // 3, bits 101 give 5 and bits 010 give 2 - 8 + 1 = -5.
            difference = bits >= (1 << (size - 1)) ? bits : bits - (1 << size) + 1;
        }
        EXPECT_EQ(Get(2), 2u) << "end of block";
        return difference;
    }

    void Align() { mBit = (mBit + 7) / 8 * 8; }

private:
    const std::vector<uint8>& mBytes;
    size_t mBit;
};

// The cast cuts toward zero: grey 20 gives -93.89 and so -93, grey 230 gives 85.76 and so 85.
int LumaSample(int grey)
{
    return int(grey * 0.85546875 + 16.5 - 128 + 0.5);
}

std::vector<uint8> Encode(const std::vector<ARGB>& pixels, int width, int height, int paddedWidth, int flags)
{
    std::vector<uint8> out(size_t(IDECWorstCaseBytes(width, height)));
    const int size = IDEC_encode(pixels.data(), reinterpret_cast<char*>(out.data()), width, height,
                                 paddedWidth * 4, flags, 4, 0, int(out.size()));
    out.resize(size_t(size));
    return out;
}
} // namespace

TEST(IDEC, MacroblocksRunDownEachColumnFirst)
{
    // 20 x 20, padded to 32 x 32: one grey per macroblock.
    const int greys[2][2] = {{20, 90}, {160, 230}}; // [row][column]
    std::vector<ARGB> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[size_t(y) * 32 + x] = 0xFF000000u | uint32(greys[y / 16][x / 16]) * 0x010101u;
    const std::vector<uint8> stream = Encode(pixels, 20, 20, 32, 0);
    ASSERT_GE(stream.size(), 32u);
    EXPECT_TRUE(IDEC_is_idec(stream.data()));
    EXPECT_EQ(stream[2], 2);
    EXPECT_EQ(stream[3], 2);
    // A little-endian word whose low 20 bits are the stream length. Bits 22 to 26 repeat the 5-bit
    // value that the first macroblock carries.
    const uint32 word =
        uint32(stream[4]) | uint32(stream[5]) << 8 | uint32(stream[6]) << 16 | uint32(stream[7]) << 24;
    EXPECT_EQ(word & 0xFFFFF, stream.size());
    EXPECT_EQ((word >> 22) & 31, 4u);
    EXPECT_EQ(stream.size() % 16, 0u);

    cBitReader bits(stream, 8);
    int luma = 0;
    const int order[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}}; // row, column
    for (int mb = 0; mb < 4; ++mb)
    {
        EXPECT_EQ(bits.Get(2), mb == 0 ? 1u : 3u);
        if (mb == 0)
        {
            EXPECT_EQ(bits.Get(5), 4u);
        }
        // Luma DC values are coded as differences that carry on across macroblocks. Greys 20, 160,
        // 90 and 230 become samples -93, 25, -34 and 85, so the second macroblock codes 118 and
        // the third -59.
        luma += bits.FlatBlock(true);
        EXPECT_EQ(luma, LumaSample(greys[order[mb][0]][order[mb][1]])) << mb;
        for (int block = 1; block < 4; ++block)
            EXPECT_EQ(bits.FlatBlock(true), 0);
        EXPECT_EQ(bits.FlatBlock(false), 0);
        EXPECT_EQ(bits.FlatBlock(false), 0);
    }
    bits.Align();
    EXPECT_EQ(bits.Get(32), 0x00000134u);
}

TEST(IDEC, AlphaPlaneFollowsTheAlignedStream)
{
    std::vector<ARGB> pixels(16 * 16, 0x80FF0000u);
    pixels[17] = 0x12FF0000u;
    const std::vector<uint8> stream = Encode(pixels, 16, 16, 16, kIDECFlagAlphaPlane);
    ASSERT_GE(stream.size(), 256u + 16);
    // The stream ends with 256 alpha bytes, one per pixel, and 16 more bytes, so the plane is
    // found from the end. Pixel 17, at row 1 and column 1, shows that the bytes run row by row.
    const size_t plane = stream.size() - 16 - 256;
    EXPECT_EQ(plane % 16, 0u);
    EXPECT_EQ(stream[plane], 0x80);
    EXPECT_EQ(stream[plane + 17], 0x12);
    EXPECT_EQ(stream[7] >> 3, kIDECFlagAlphaPlane);
    EXPECT_FALSE(IDEC_is_idec("\x4D\x47"));
}

TEST(IDEC, StreamsThatDoNotFitAreRefused)
{
    const std::vector<ARGB> pixels(16 * 16, 0xFF123456u);
    std::vector<uint8> out(40);
    EXPECT_EQ(IDEC_encode(pixels.data(), reinterpret_cast<char*>(out.data()), 16, 16, 64, 0, 4, 0, 40), 0);
    // 4081 pixels need 256 macroblocks across, one more than the header's one-byte count can hold.
    EXPECT_EQ(IDEC_encode(pixels.data(), reinterpret_cast<char*>(out.data()), 4081, 16, 64, 0, 4, 0, 40), 0);
}
