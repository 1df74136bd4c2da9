/*
 * Checks the JPEG codec by encoding generated images and comparing what comes back within a
 * tolerance, since the compression loses detail. Gradient supplies smooth colour with alpha and
 * LargestDifference reduces a comparison to one number. The other tests look at the first marker
 * and at damaged or enlarged files.
 */
#include "HBFrame/Package/Pictavo/pictavo/PictavoTable.h"
#include "HBFrame/Package/Pictavo/pictavo/tests/PictavoTestStream.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// A smooth image, so that quality 100 keeps every channel within a few steps.
std::vector<uint8> Gradient(int width, int height)
{
    // Bytes are in blue, green, red, alpha order. Up to 32 x 32 no channel wraps: blue reaches 31
    // * 8 = 248 and alpha falls to 255 - 4 * 62 = 7.
    std::vector<uint8> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.insert(pixels.end(),
                          {uint8(x * 8), uint8(y * 8), uint8(128 + x), uint8(255 - 4 * (x + y))});
    return pixels;
}

int LargestDifference(const std::vector<uint8>& a, const std::vector<uint8>& b)
{
    int largest = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        largest = std::max(largest, std::abs(int(a[i]) - int(b[i])));
    // Different sizes give 1000, above the 255 two bytes can differ by, so a missing or short
    // image fails every tolerance check.
    return a.size() == b.size() ? largest : 1000;
}
} // namespace

TEST(PictavoJPG, AlphaRoundTripsThroughTheVariant)
{
    GINFO record = MakeRecord(16, 16, 32);
    // Asks the encoder to store alpha; the next test leaves the variant alone and loses it.
    record.variant = 1;
    const std::vector<uint8> pixels = Gradient(16, 16);
    const std::vector<uint8> jpeg = EncodeWith(kPictavoJPEG, record, pixels);
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[3], 0xED); // the alpha marker comes first
    const sDecodedFrame frame = DecodeWith(kPictavoJPEG, jpeg);
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.info.variant, 1);
    EXPECT_EQ(frame.info.bitsPerPixel, 32);
    EXPECT_LE(LargestDifference(frame.pixels, pixels), 3);
}

TEST(PictavoJPG, ColourReadsOpaque)
{
    GINFO record = MakeRecord(16, 8, 32);
    std::vector<uint8> pixels = Gradient(16, 8);
    const sDecodedFrame frame = DecodeWith(kPictavoJPEG, EncodeWith(kPictavoJPEG, record, pixels));
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.info.variant, 0);
    EXPECT_EQ(frame.info.fileBitsPerPixel, 24);
    // The expected alpha is set to 255 before comparing, because the file holds colour only.
    for (size_t i = 3; i < pixels.size(); i += 4)
        pixels[i] = 255;
    EXPECT_LE(LargestDifference(frame.pixels, pixels), 12); // chroma is subsampled
}

TEST(PictavoJPG, GreyReadsAsIndicesWithAGreyPalette)
{
    GINFO record = MakeRecord(8, 8, 8);
    record.paletteCount = 256;
    for (uint32 i = 0; i < 256; ++i)
        record.palette[i] = 0xFF000000 | i * 0x010101;
    std::vector<uint8> indices(64);
    // 64 levels from 0 to 252. They are compared as indices, which works because entry i of the
    // palette is grey level i: entry 200 is 0xFFC8C8C8.
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = uint8(i * 4);
    const sDecodedFrame frame = DecodeWith(kPictavoJPEG, EncodeWith(kPictavoJPEG, record, indices));
    ASSERT_TRUE(frame.ok);
    EXPECT_EQ(frame.info.bitsPerPixel, 8);
    EXPECT_EQ(frame.info.paletteCount, 256);
    EXPECT_EQ(frame.info.palette[200], 0xFFC8C8C8u);
    EXPECT_LE(LargestDifference(frame.pixels, indices), 2);
}

TEST(PictavoJPG, ScoresOnlyKnownFirstMarkers)
{
    cPictavoTestStream file;
    PICTAVO_set(kPictavoJPEG);
    // Both streams start with the same three bytes, so the fourth, the marker's code, decides the
    // score.
    EXPECT_EQ(PICTAVO_is(file.OpenToRead({0xFF, 0xD8, 0xFF, 0xE0})), 100);
    EXPECT_EQ(PICTAVO_is(file.OpenToRead({0xFF, 0xD8, 0xFF, 0xDB})), 0);
}

TEST(PictavoJPG, RefusesTruncatedAndOversizedImages)
{
    const std::vector<uint8> jpeg = EncodeWith(kPictavoJPEG, MakeRecord(32, 32, 32), Gradient(32, 32));
    std::vector<uint8> huge = jpeg;
    // The frame header's height and width fields.
    for (size_t i = 2; i + 9 < huge.size(); ++i)
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0)
        {
            huge[i + 5] = 0xFF, huge[i + 6] = 0xFF, huge[i + 7] = 0xFF, huge[i + 8] = 0xFF;
            break;
        }
    // Half a file ends before the image is complete, and 10 bytes end before any size is known.
    EXPECT_FALSE(
        DecodeWith(kPictavoJPEG, std::vector<uint8>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)).ok);
    EXPECT_FALSE(DecodeWith(kPictavoJPEG, std::vector<uint8>(jpeg.begin(), jpeg.begin() + 10)).ok);
    EXPECT_FALSE(DecodeWith(kPictavoJPEG, huge).ok);
}
