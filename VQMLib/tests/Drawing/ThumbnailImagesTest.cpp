/*
 * Tests the image helpers behind thumbnails: averaging four samples, cropping, and marking visible
 * pixels. Small images are filled pixel by pixel with known or seeded values, passed to a helper,
 * and read back. Inputs that do not fit together or lie outside the image are expected to give
 * null.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"

#include <gtest/gtest.h>

namespace
{
using Image = cJXAutoRefCount<cIHBBuffer>;

// Uses the holder's conversion to a plain pointer, so that the checks compare addresses.
cIHBBuffer* Raw(const Image& image)
{
    return image;
}

uint32 Channel(uint32 pixel, int shift)
{
    return pixel >> shift & 0xFF;
}

// Each channel on its own, as the formula reads.
uint32 ModelMean(const uint32 (&pixels)[4])
{
    uint32 result = 0;
    for (int shift : {0, 8, 16})
    {
        // Starting at 2 rounds the quarter to the nearest value: 1, 2, 2, 2 gives 9 / 4 = 2, where
        // plain division would give 1. Alpha is not among the shifts, so it stays 0.
        uint32 sum = 2;
        for (uint32 pixel : pixels)
            sum += Channel(pixel, shift);
        result |= (sum / 4) << shift;
    }
    return result;
}

TEST(ThumbnailImages, TheFourSampleMeanMatchesAChannelModelOnRandomPixels)
{
    // A fixed seed gives the same pixels on each run, so a failure can be repeated.
    cJXRandom random(178);
    constexpr uint32 kWidth = 17, kHeight = 9;
    Image samples[4];
    for (Image& sample : samples)
    {
        sample = VQMMakeARGBImage(kWidth, kHeight);
        for (uint32 y = 0; y < kHeight; ++y)
            for (uint32 x = 0; x < kWidth; ++x)
                sample->SetPixel(x, y, random.RandomUint32Uniform());
    }
    // Extremes where carries between channels would show.
    for (Image& sample : samples)
        sample->SetPixel(0, 0, 0xFFFFFFFF);
    Image mean = VQMMake4PtAntialiasedImage(samples[0], samples[1], samples[2], samples[3]);
    ASSERT_NE(Raw(mean), nullptr);
    for (uint32 y = 0; y < kHeight; ++y)
        for (uint32 x = 0; x < kWidth; ++x)
        {
            const uint32 pixels[4] = {samples[0]->GetPixel(x, y), samples[1]->GetPixel(x, y),
                                      samples[2]->GetPixel(x, y), samples[3]->GetPixel(x, y)};
            ASSERT_EQ(mean->GetPixel(x, y), ModelMean(pixels)) << x << ", " << y;
        }
    Image small = VQMMakeARGBImage(kWidth - 1, kHeight);
    EXPECT_EQ(Raw(VQMMake4PtAntialiasedImage(samples[0], samples[1], small, samples[3])), nullptr);
}

TEST(ThumbnailImages, CroppingCopiesThePartOrKeepsTheWholePicture)
{
    Image image = VQMMakeARGBImage(6, 5);
    for (uint32 y = 0; y < 5; ++y)
        for (uint32 x = 0; x < 6; ++x)
            image->SetPixel(x, y, y * 16 + x);
    // The full rectangle gives back the same image object, not a copy.
    EXPECT_EQ(Raw(VQMCropImage(image, cJXRect{0, 0, 6, 5})), Raw(image));
    Image part = VQMCropImage(image, cJXRect{1, 2, 4, 5});
    ASSERT_NE(Raw(part), nullptr);
    EXPECT_EQ(part->Width(), 3u);
    EXPECT_EQ(part->Height(), 3u);
    // A pixel's value tells where it came from: 0x21 is row 2, column 1, the corner of the cropped
    // part.
    EXPECT_EQ(part->GetPixel(0, 0), 0x21u);
    EXPECT_EQ(part->GetPixel(2, 2), 0x43u);
    for (const cJXRect& outside : {cJXRect{-1, 0, 3, 3}, cJXRect{0, 0, 7, 5}, cJXRect{2, 2, 2, 4}})
        EXPECT_EQ(Raw(VQMCropImage(image, outside)), nullptr);
}

// A pixel counts as visible once one channel reaches 4; three channels of 3 do not. The bounds run
// from the smallest visible position to one past the largest, so x from 2 to 6 gives left 2 and
// right 7.
TEST(ThumbnailImages, VisiblePixelsGetFullAlphaAndTheirBounds)
{
    Image image = VQMMakeARGBImage(8, 6);
    image->SetPixel(2, 3, 0x000004);
    image->SetPixel(5, 1, 0x030303);
    image->SetPixel(6, 4, 0x000400);
    const cJXRect bounds = VQMMarkVisiblePixels(image);
    EXPECT_EQ(bounds.left, 2);
    EXPECT_EQ(bounds.top, 3);
    EXPECT_EQ(bounds.right, 7);
    EXPECT_EQ(bounds.bottom, 5);
    EXPECT_EQ(image->GetPixel(2, 3), 0xFF000004u);
    EXPECT_EQ(image->GetPixel(5, 1), 0x030303u);
    EXPECT_TRUE(VQMMarkVisiblePixels(VQMMakeARGBImage(2, 2)).IsEmpty());
}
} // namespace
