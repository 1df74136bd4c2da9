/*
 * Checks how a city's picture is made ready for the region view: first the helpers that weigh,
 * shift, mask and trace images, then cVQMRegionViewCity itself. A city gets its location, which
 * sets its anchor, then its snapshots, and RecalculateImagesFromCitySnapshots turns these into a
 * picture with alpha, shape spans and a label anchor. The last test saves thumbnails into a city
 * file and checks which of them replace the stock picture.
 */
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "VQM000App/Region/VQMRegionCityImages.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQM000App/tests/Region/RegionFolderFixture.h"
#include "VQMLib/Drawing/VQMThumbnailImages.h"
#include "VQMLib/Saving/VQMRegionViewThumbnails.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Image = cJXAutoRefCount<cIHBBuffer>;
using Location = cIVQMRegion::cLocation;

Image Filled(uint32 width, uint32 height, uint32 colour)
{
    Image image = VQMMakeARGBImage(width, height);
    image->Fill(colour, nullptr);
    return image;
}

// Each pair must add up to 16384 whatever the floats sum to: rounding 8192.9 twice would give
// 16386, so both come down to 8192.
TEST(RegionCityImages, FloatWeightsBecomeWholeWeightsSummingToTheKernel)
{
    const struct
    {
        float weights[2];
        int32 expected[2];
    } cases[] = {
        {{5000.7f, 11383.3f}, {5001, 11383}},
        {{16384.0f, 0.0f}, {16384, 0}},
        {{8191.5f, 8191.5f}, {8192, 8192}},
        {{8192.9f, 8192.9f}, {8192, 8192}},
    };
    for (const auto& c : cases)
    {
        int32 out[2] = {};
        ConvertKernelToInteger(c.weights, c.weights + 2, out);
        EXPECT_EQ(out[0], c.expected[0]) << c.weights[0];
        EXPECT_EQ(out[1], c.expected[1]) << c.weights[1];
    }
}

TEST(RegionCityImages, SpanListsHoldEachRunOfARowWithOrWithoutItsValues)
{
    Image mask = VQMMakeARGBImage(6, 4);
    const uint32 row[] = {0, 0, 5, 7, 0, 9};
    for (uint32 x = 0; x < 6; ++x)
        mask->SetPixel(x, 3, row[x] << 8);
    std::vector<uint32> spans;
    // The shift of 8 picks the green channel. A run is its first column, the column after its last
    // and then its values; both bounds carry the row in the upper 16 bits.
    VQMCreateSpanList(mask, 8, spans, true);
    const uint32 r = 3u << 16;
    EXPECT_EQ(spans, (std::vector<uint32>{r | 2, r | 4, 5, 7, r | 5, r | 6, 9}));
    VQMCreateSpanList(mask, 8, spans, false);
    EXPECT_EQ(spans, (std::vector<uint32>{r | 2, r | 4, r | 5, r | 6}));
    // The blue channel is empty, so the call must also drop the spans the previous one left in the
    // vector.
    VQMCreateSpanList(mask, 0, spans, false);
    EXPECT_TRUE(spans.empty());
}

TEST(RegionCityImages, CitiesNearerTheTopCornerAreDrawnFirst)
{
    // The expected order agrees with sorting by x + y of a tile's centre, then by the centre's x:
    // the middle three all sum to 2, with x at 0.5, 1 and 1.5.
    std::vector<Location> locations{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {3, 3, 0}};
    std::sort(locations.begin(), locations.end(), cCityDrawingOrderSort);
    EXPECT_EQ(locations, (std::vector<Location>{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {3, 3, 0}}));
}

TEST(RegionCityImages, AWholePixelShiftAddsTwoEmptyRowsAndColumns)
{
    Image source = VQMMakeARGBImage(3, 2);
    for (uint32 y = 0; y < 2; ++y)
        for (uint32 x = 0; x < 3; ++x)
            source->SetPixel(x, y, 0xFF102030 + x * 0x10101 + y * 0x40000);
    Image shifted;
    Resample(source, shifted, 1.0f, 1.0f);
    ASSERT_TRUE(shifted);
    ASSERT_EQ(shifted->Width(), 5u);
    ASSERT_EQ(shifted->Height(), 4u);
    for (uint32 y = 0; y < 4; ++y)
        for (uint32 x = 0; x < 5; ++x)
            EXPECT_EQ(shifted->GetPixel(x, y), x < 3 && y < 2 ? source->GetPixel(x, y) : 0u)
                << x << ", " << y;

    // Half a pixel each way spreads one pixel over four, a quarter each.
    Image dot = Filled(1, 1, 0xC8C8C8C8);
    // 0xC8 is 200, and a quarter of it is 50, or 0x32.
    Resample(dot, shifted, 0.5f, 0.5f);
    ASSERT_TRUE(shifted);
    for (uint32 y = 0; y < 3; ++y)
        for (uint32 x = 0; x < 3; ++x)
            EXPECT_EQ(shifted->GetPixel(x, y), x < 2 && y < 2 ? 0x32323232u : 0u) << x << ", " << y;
}

TEST(RegionCityImages, TheMaskBecomesThePicturesAlpha)
{
    Image image = Filled(3, 2, 0xFF112233);
    // The mask is narrower and taller than the picture, so only the 2 x 2 they share changes and
    // column 2 keeps its alpha of 0xFF.
    Image mask = Filled(2, 3, 0x000000);
    // The alpha comes from the low byte, 0x80; the 0xFF in the red channel must not count.
    mask->SetPixel(1, 1, 0x00FF0080);
    VQMMoveMaskToAlpha(image, mask);
    EXPECT_EQ(image->GetPixel(1, 1), 0x80112233u);
    EXPECT_EQ(image->GetPixel(0, 0), 0x00112233u);
    EXPECT_EQ(image->GetPixel(2, 0), 0xFF112233u);
}

TEST(RegionViewCity, ALocationAnchorsAtItsBottomLeftCorner)
{
    // Exponent 1 means 2 x 2 units, so from (2, 1) the far edges are at x 4 and z 3. The anchor's
    // x uses the near x edge and the far z edge, its y both far edges; the far tile is one unit
    // inside them, (3, 2).
    const struct
    {
        Location location;
        float x, y;
        int32 farX, farZ;
    } cases[] = {
        {{0, 0, 0}, -37.49f, 64.0f, 0, 0},
        {{2, 1, 1}, 90.51f * 2 - 37.49f * 3, 18.75f * 4 + 45.25f * 3, 3, 2},
    };
    for (const auto& c : cases)
    {
        cVQMRegionViewCity city;
        city.SetLocation(c.location);
        EXPECT_NEAR(city.mAnchorX, c.x, 1e-3);
        EXPECT_NEAR(city.mAnchorY, c.y, 1e-3);
        EXPECT_EQ(city.mFarTileX, c.farX);
        EXPECT_EQ(city.mFarTileZ, c.farZ);
    }
}

TEST(RegionViewCity, PreparingMakesAlphaSpansAndALabelAnchor)
{
    cVQMRegionViewCity city;
    city.SetLocation({0, 0, 0}); // anchor y on a whole pixel, x not
    Image mask = VQMMakeARGBImage(4, 4);
    mask->Fill(0x000000FF, 1, 1, 3, 3, nullptr);
    city.SetCitySnapshotsToDefault(Filled(4, 4, 0xFF406080), mask);
    city.RecalculateImagesFromCitySnapshots();
    ASSERT_TRUE(city.mpImage);
    EXPECT_EQ(city.mpImage->Width(), 6u);
    EXPECT_EQ(city.mpImage->Height(), 6u);
    EXPECT_FALSE(city.mpMask);
    EXPECT_TRUE(city.mpComposedImage);
    ASSERT_FALSE(city.mShapeSpans.empty());
    EXPECT_EQ(city.mShapeSpans[0] >> 16, 1u);
    EXPECT_EQ(city.mpImage->GetPixel(0, 0) >> 24, 0u);
    // The shape fills rows 1 and 2, so its middle is at 2.
    EXPECT_EQ(city.mLabelAnchorY, 2);
    EXPECT_TRUE(city.mHighlightSpans.empty());
}

class RegionViewCityFiles : public RegionFolderTest
{
protected:
    // WriteCity lays down a city file first, which is then opened again to add the thumbnails. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void SaveThumbnails(const std::string& name, cIHBBuffer* image, cIHBBuffer* mask)
    {
        WriteCity(name, {});
        cIHBPersistDBSegment* segment = VQMOpenSaveGame(cJXString(Regions(name).c_str()), true, false);
        ASSERT_NE(segment, nullptr);
        ASSERT_TRUE(VQMWriteCityRegionViewThumbnails(segment, image, mask, image, mask));
        ASSERT_TRUE(VQMCloseSaveGame(segment));
    }
};

TEST_F(RegionViewCityFiles, OnlyAFittingPictureWithSomethingOnItReplacesTheStockOne)
{
    const struct
    {
        const char* name;
        Image image;
        Image mask;
        bool taken;
    } cases[] = {
        {"fitting", Filled(8, 6, 0xFF203040), Filled(8, 6, 0xFF), true},
        {"mask of another size", Filled(8, 6, 0xFF203040), Filled(8, 5, 0xFF), false},
        {"all black", Filled(8, 6, 0xFF000000), Filled(8, 6, 0xFF), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SaveThumbnails("R/City.vqm", c.image, c.mask);
        Image stock = Filled(2, 2, 0xFFFFFFFF);
        cVQMRegionViewCity city;
        city.SetCitySnapshotsToDefault(stock, stock);
        EXPECT_EQ(city.TakeCitySnapshots(cJXString(Regions("R/City.vqm").c_str())), c.taken);
        // Compares pointers: after a refusal the city must still hold the very same stock image.
        EXPECT_EQ(static_cast<cIHBBuffer*>(city.mpImage) == static_cast<cIHBBuffer*>(stock), !c.taken);
        EXPECT_EQ(bool(city.mpAlternateImage), c.taken);
    }
}
} // namespace
