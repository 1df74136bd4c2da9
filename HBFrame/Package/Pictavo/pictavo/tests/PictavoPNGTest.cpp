/*
 * Checks the PNG codec by sending small images through EncodeWith and DecodeWith and comparing the
 * record and pixels that come back with those that went in. Some tests look at bytes of the
 * encoded file itself, and HeaderOnly builds headers by hand for sizes that would be impractical
 * to encode. The write-limit and scoring tests call the PICTAVO functions directly, so they select
 * the codec with PICTAVO_set first.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace
{
std::vector<uint8> RGBAPixels(int width, int height)
{
    std::vector<uint8> pixels(size_t(width * height * 4));
    // The value wraps at 256, so byte 7 is 259, stored as 3. The i >> 5 term shifts the pattern by
    // one every 32 bytes, which helps a misplaced row show up.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8(i * 37 + (i >> 5));
    return pixels;
}

void PutBigEndian(std::vector<uint8>& out, uint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8(value >> shift));
}

// A PNG signature and IHDR chunk with a correct checksum, and nothing more.
std::vector<uint8> HeaderOnly(uint32 width, uint32 height)
{
    std::vector<uint8> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // A chunk's length counts only its data: two 4-byte sides and the five bytes added below make
    // 13.
    PutBigEndian(png, 13);
    const size_t chunk = png.size();
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    PutBigEndian(png, width);
    PutBigEndian(png, height);
    png.insert(png.end(), {8, 6, 0, 0, 0});
    // The checksum covers the chunk type and data but not the length, so it starts at chunk,
    // offset 12, and runs over 17 bytes.
    PutBigEndian(png, uint32(crc32(0, png.data() + chunk, uInt(png.size() - chunk))));
    return png;
}
} // namespace

TEST(PictavoPNG, RoundTripsRGBAAndRGB)
{
    for (int alphaBits : {8, 0})
    {
        GINFO record = MakeRecord(7, 5, 32);
        record.alphaBits = alphaBits;
        std::vector<uint8> pixels = RGBAPixels(7, 5);
        const std::vector<uint8> png = EncodeWith(kPictavoPNG, record, pixels);
        ASSERT_FALSE(png.empty());
        // Changed only after encoding, so the encoder is handed varied alpha bytes. The file then
        // stores 24 bits a pixel, and the decoder has to fill alpha with 255.
        if (alphaBits == 0)
            for (size_t i = 3; i < pixels.size(); i += 4)
                pixels[i] = 255;
        const sDecodedFrame frame = DecodeWith(kPictavoPNG, png);
        ASSERT_TRUE(frame.ok);
        EXPECT_EQ(frame.info.bitsPerPixel, 32);
        EXPECT_EQ(frame.info.fileBitsPerPixel, alphaBits ? 32 : 24);
        EXPECT_EQ(frame.info.alphaBits, alphaBits);
        EXPECT_EQ(frame.pixels, pixels);
    }
}

TEST(PictavoPNG, RoundTripsPaletteWithAlpha)
{
    GINFO record = MakeRecord(4, 2, 8);
    record.paletteCount = 3;
    record.alphaBits = 8;
    // Three different alphas (0, 0x80 and 0xFF) make a lost or reordered alpha table visible. The
    // count must also come back as 3, not rounded up to a power of two.
    record.palette[0] = 0x00FF0000;
    record.palette[1] = 0x8000FF00;
    record.palette[2] = 0xFF0000FF;
    const std::vector<uint8> indices = {0, 1, 2, 1, 2, 2, 0, 1};
    const sDecodedFrame frame = DecodeWith(kPictavoPNG, EncodeWith(kPictavoPNG, record, indices));
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.info.bitsPerPixel, 8);
    EXPECT_EQ(frame.info.paletteCount, 3);
    EXPECT_EQ(frame.info.alphaBits, 8);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frame.info.palette[i], record.palette[i]) << i;
    EXPECT_EQ(frame.pixels, indices);
}

TEST(PictavoPNG, FourBitGreyStoresItsSamples)
{
    GINFO record = MakeRecord(16, 1, 8);
    record.fileBitsPerPixel = 4;
    record.paletteCount = 16;
    std::vector<uint8> indices(16);
    for (uint32 i = 0; i < 16; ++i)
    {
        // Multiplying by 17 spreads 16 levels evenly over a byte: 1 gives 0x11 and 15 gives 0xFF.
        // With this ramp the index equals the 4-bit grey sample, so the file needs no palette.
        indices[i] = uint8(i);
        record.palette[i] = 0xFF000000 | (i * 17) * 0x010101;
    }
    const std::vector<uint8> png = EncodeWith(kPictavoPNG, record, indices);
    const sDecodedFrame frame = DecodeWith(kPictavoPNG, png);
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.info.fileBitsPerPixel, 4);
    EXPECT_EQ(frame.info.paletteCount, 16);
    EXPECT_EQ(frame.info.palette[15], 0xFFFFFFFFu);
    EXPECT_EQ(frame.pixels, indices);
    // The 8-byte signature, 4-byte length, 4-byte type and two 4-byte sides put the bit depth at
    // offset 24 and the colour type at 25.
    EXPECT_EQ(png[24], 4); // IHDR bit depth
    EXPECT_EQ(png[25], 0); // grey
}

TEST(PictavoPNG, WritesOnlyOneFrame)
{
    cPictavoTestStream file;
    GSTREAM* stream = file.OpenToWrite();
    PICTAVO_set(kPictavoPNG);
    GINSTANCE* instance = nullptr;
    // Opening with 2, where EncodeWith passes 1, still succeeds; the limit appears only at the
    // second write. That refusal must not make the close fail.
    ASSERT_NE(PICTAVO_wopen(&instance, stream, nullptr, 2), 0);
    GINFO record = MakeRecord(2, 2, 32);
    std::vector<uint8> pixels = RGBAPixels(2, 2);
    EXPECT_TRUE(PICTAVO_write(instance, &record, reinterpret_cast<char*>(pixels.data()), 8));
    EXPECT_FALSE(PICTAVO_write(instance, &record, reinterpret_cast<char*>(pixels.data()), 8));
    EXPECT_TRUE(PICTAVO_wclose(instance));
}

TEST(PictavoPNG, RefusesBadInput)
{
    GINFO record = MakeRecord(9, 9, 32);
    const std::vector<uint8> png = EncodeWith(kPictavoPNG, record, RGBAPixels(9, 9));
    // The first case ends after the width field. The second loses the 12-byte IEND chunk and the
    // eight bytes before it. The headers then give a pixel size beyond 32 bits, a side above PNG's
    // limit of 2^31 - 1, and an image of exactly 1 GiB at four bytes a pixel with no data behind
    // it.
    const std::vector<std::vector<uint8>> bad = {
        std::vector<uint8>(png.begin(), png.begin() + 20),
        std::vector<uint8>(png.begin(), png.end() - 20),
        HeaderOnly(100000, 100000),
        HeaderOnly(0x80000000u, 4),
        HeaderOnly(16384, 16384),
    };
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_FALSE(DecodeWith(kPictavoPNG, bad[i]).ok) << i;
}

TEST(PictavoPNG, ScoresBySignature)
{
    cPictavoTestStream file;
    PICTAVO_set(kPictavoPNG);
    // The full signature scores 100, its first four bytes within eight score 50, and a file too
    // short to hold a signature scores 0. Each OpenToRead replaces the previous stream, so a
    // stream must be scored before the next is opened.
    EXPECT_EQ(PICTAVO_is(file.OpenToRead(HeaderOnly(1, 1))), 100);
    EXPECT_EQ(PICTAVO_is(file.OpenToRead({0x89, 'P', 'N', 'G', 0, 0, 0, 0})), 50);
    EXPECT_EQ(PICTAVO_is(file.OpenToRead({0x89, 'P', 'N', 'G'})), 0);
}
