/*
 * Checks the painter that turns grids of values into overlay pixels through 256-entry palettes.
 * Tests set palettes, scales, a city size or lots on a painter, paint into a TestOverlay and read
 * pixels back. GreyPainter makes a pixel's low byte equal to its palette index, so the index
 * arithmetic can be compared directly. Sentinels behind the overlay reveal writes past its end.
 */
#include "VQM000App/DataViews/cVQMDataViewPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
// A grid of rows × length values with its row pointers, x outer.
template <class T> struct TestGrid
{
    // The row pointers point into values, so values must not be resized afterwards, and a copied
    // grid would still point into the original's storage.
    TestGrid(int32 rowCount, int32 rowLength, T value = 0)
        : rows(rowCount), length(rowLength), values(size_t(rowCount) * size_t(rowLength), value)
    {
        for (int32 x = 0; x < rows; ++x)
            pointers.push_back(values.data() + size_t(x) * size_t(length));
    }
    T& At(int32 x, int32 z) { return values[size_t(x) * size_t(length) + size_t(z)]; }
    const T* const* Data() const { return pointers.data(); }

    int32 rows, length;
    std::vector<T> values;
    std::vector<const T*> pointers;
};

// An overlay with a guard row of sentinels past its end.
struct TestOverlay
{
    static constexpr uint32 kGuard = 0xDEADBEEF;
    TestOverlay(int32 w, int32 h) : pixels(size_t(w) * size_t(h + 1), 0), width(w), height(h)
    {
        std::fill(pixels.begin() + w * h, pixels.end(), kGuard);
    }
    // Reports height without the guard row, so a changed sentinel means the painter wrote past the
    // rows it was given.
    cVQMDataViewPainter::cPixels Pixels() { return {pixels.data(), width, height, width}; }
    uint32 At(int32 x, int32 y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    bool GuardIntact() const
    {
        return std::all_of(pixels.begin() + width * height, pixels.end(),
                           [](uint32 p) { return p == kGuard; });
    }
    std::vector<uint32> pixels;
    int32 width, height;
};

// Entry i is opaque grey level i, so a pixel tells the value painted.
cVQMDataViewPainter GreyPainter()
{
    cVQMDataViewPainter painter;
    for (int i = 0; i < 256; ++i)
    {
        painter.SetOverlayColor(uint8(i), 0xFF000000u | uint32(i));
        // Terrain entry 0 stays fully clear, which lets a test see that cells with this entry are
        // left out of the marked cells.
        painter.SetTerrainColor(uint8(i), i == 0 ? 0 : 0xFF000000u | uint32(i));
    }
    return painter;
}
} // namespace

TEST(DataViewPainter, EachValueFillsAPowerOfTwoBlockAndNothingPastTheOverlay)
{
    // The block is overlay size over cell count, taken up to a power of two and at least 1. For 64
    // cells on 100 pixels, 1.56 becomes 2 and the first 50 cells of a row fit. For 300 cells on
    // 128 pixels it stays 1 and the remaining cells are cut off.
    struct Case
    {
        int32 cells;
        int32 overlay;
        int32 block;
    } cases[] = {{32, 128, 4}, {128, 128, 1}, {64, 100, 2}, {300, 128, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.cells);
        TestGrid<uint8> grid(c.cells, c.cells);
        // Different factors for x and z make swapped axes show up as wrong values.
        for (int32 x = 0; x < c.cells; ++x)
            for (int32 z = 0; z < c.cells; ++z)
                grid.At(x, z) = uint8((x * 7 + z * 3) & 0xFF);
        TestOverlay overlay(c.overlay, c.overlay);
        cVQMDataViewPainter painter = GreyPainter();
        painter.PaintUint8(grid.Data(), c.cells, c.cells, overlay.Pixels(), 16, 16);
        EXPECT_TRUE(overlay.GuardIntact());
        for (int32 y = 0; y < c.overlay; y += 3)
            for (int32 x = 0; x < c.overlay; x += 5)
                ASSERT_EQ(overlay.At(x, y) & 0xFF, grid.At(x / c.block, y / c.block)) << x << "," << y;
    }
}

TEST(DataViewPainter, RampFillsBothPalettesOverlayPremultipliedTerrainRedBlueExchanged)
{
    cVQMDataViewPainter painter;
    painter.SetRamp({0, 0x80FF0000, 255, 0x80FF0000});
    // Both ends of the ramp share a colour, so entry 7 has it too. Alpha 0x80 brings red 0xFF down
    // to 0x80 in the overlay, while the terrain keeps 0xFF and has it in the low byte.
    EXPECT_EQ(painter.OverlayColor(7), 0x80800000u);
    EXPECT_EQ(painter.TerrainColor(7), 0x800000FFu);
    // A ramp too short to spread keeps what was there.
    painter.SetRamp({0});
    EXPECT_EQ(painter.TerrainColor(7), 0x800000FFu);
}

TEST(DataViewPainter, SixteenBitValuesScaleByTheValueRange)
{
    cVQMDataViewPainter painter;
    // Range 512: 0x7FFF00 / 512 and 0xFFFF00 / 512.
    painter.SetScales(0x7FFF, 0x3FFF);
    // The expected values are (value * scale >> 16) + 128, held within 0 to 255. For 256, 256 *
    // 16383 >> 16 is 63, which gives 191; for -256 the shift rounds down to -64, which gives 64.
    const std::pair<int16, uint8> signedCases[] = {{-512, 0},  {-256, 64},  {0, 128},    {256, 191},
                                                   {512, 255}, {-32768, 0}, {32767, 255}};
    for (auto [value, expected] : signedCases)
        EXPECT_EQ(painter.ScaleSigned(value), expected) << value;
    EXPECT_EQ(painter.ScaleUnsigned(512), 255);
    EXPECT_EQ(painter.ScaleUnsigned(65535), 255);
    // Without a range both scales stay 256: v becomes (v >> 8) + 128.
    painter.SetScales(256, 256);
    // The shift rounds down below zero as well, so -1 becomes 127 while 0 and 255 both become 128.
    for (int16 value : {int16(-512), int16(-1), int16(0), int16(255), int16(256), int16(32767)})
        EXPECT_EQ(painter.ScaleSigned(value), uint8((value >> 8) + 128)) << value;
}

TEST(DataViewPainter, SignedSixteenBitGridPaintsScaledIndexes)
{
    // x is the outer index, so four rows of one value lie side by side in a single line of pixels.
    TestGrid<int16> grid(4, 1);
    const int16 values[] = {-512, -256, 256, 512};
    for (int32 x = 0; x < 4; ++x)
        grid.At(x, 0) = values[x];
    TestOverlay overlay(4, 1);
    cVQMDataViewPainter painter = GreyPainter();
    painter.SetScales(0x7FFF, 0x3FFF);
    painter.PaintSint16Scaled(grid.Data(), 4, 1, overlay.Pixels(), 16, 16);
    const uint8 expected[] = {0, 64, 191, 255};
    for (int32 x = 0; x < 4; ++x)
        EXPECT_EQ(overlay.At(x, 0) & 0xFF, expected[x]) << x;
}

TEST(DataViewPainter, LotAveragesAreNeverTheZeroEntry)
{
    cVQMDataViewPainter painter = GreyPainter();
    painter.SetCity({4, 4, 16, 16});
    // Zone type 1 is averaged, type 2 is not; the third lot reaches past
    // the grid.
    painter.SetLotAveraging(true, 1u << 1, {{1, 0, 0, 1, 1}, {2, 2, 2, 3, 3}, {1, 3, 0, 9, 0}});
    TestGrid<uint8> grid(4, 4);
    grid.At(0, 0) = 1; // 1 over four cells rounds to 0, painted as 1
    grid.At(2, 2) = 9;
    grid.At(3, 0) = 6;
    TestOverlay overlay(4, 4);
    painter.PaintUint8(grid.Data(), 4, 4, overlay.Pixels(), 16, 16);
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(overlay.At(x, y) & 0xFF, 1u);
    EXPECT_EQ(overlay.At(2, 2) & 0xFF, 9u);
    EXPECT_EQ(overlay.At(3, 3) & 0xFF, 0u);
    // The lot spans seven cells, x 3 to 9, but one of them is in the grid. The average is 6 / 1;
    // dividing by all seven would round to 0 and paint 1.
    EXPECT_EQ(overlay.At(3, 0) & 0xFF, 6u);

    // Signed values: a zero average becomes −1, painted as 127.
    TestGrid<int8> signedGrid(4, 4);
    signedGrid.At(0, 0) = 1;
    signedGrid.At(1, 1) = -1;
    painter.PaintSint8(signedGrid.Data(), 4, 4, overlay.Pixels(), 16, 16);
    // 1 and -1 cancel out, so the average of 0 is moved to -1 and painted as -1 + 128. Cell (2, 2)
    // lies in the lot of type 2, so its own 0 stays at 128.
    EXPECT_EQ(overlay.At(1, 1) & 0xFF, 127u);
    EXPECT_EQ(overlay.At(2, 2) & 0xFF, 128u);
}

TEST(DataViewPainter, InterpolationSpreadsACoarseGridOverTheCity)
{
    cVQMDataViewPainter painter = GreyPainter();
    painter.SetCity({4, 4, 16, 16});
    painter.SetInterpolate(true);
    cVQMDataViewPainter::cMarkedCells cells;
    painter.SetMarkedCells(&cells);
    // One row: every destination row takes it with weight 0.
    TestGrid<uint8> line(1, 2);
    line.At(0, 0) = 0;
    line.At(0, 1) = 200;
    TestOverlay overlay(4, 4);
    painter.PaintUint8(line.Data(), 1, 2, overlay.Pixels(), 64, 32);
    // The two coarse values sit at the middles of 32 m cells, 16 m and 48 m along z, and the city
    // cells' middles at 8, 24, 40 and 56 m. At 24 m the weight is 8 / 32, so 200 gives 50; at 40 m
    // it is 24 / 32, giving 150. Beyond the outer middles the end value holds.
    const uint8 alongZ[] = {0, 50, 150, 200};
    for (int32 x = 0; x < 4; ++x)
        for (int32 z = 0; z < 4; ++z)
            EXPECT_EQ(overlay.At(x, z) & 0xFF, alongZ[z]) << x << "," << z;
    // The terrain cells are the city's, without the zero entry.
    EXPECT_EQ(cells.cells.size(), 12u);
    EXPECT_EQ(cells.sizeX, 16.0f);
    // The four cells at z 0 have the value 0 and are left out, so the first one listed is at z 1
    // with 50.
    EXPECT_EQ(cells.colors.front(), 0xFF000000u | 50u);
}

TEST(DataViewPainter, FootprintsAndRingsStayInsideTheOverlay)
{
    cVQMDataViewPainter painter;
    painter.SetCity({16, 16, 16, 16});
    TestOverlay overlay(32, 32);
    // At two pixels a cell, cell 14 starts at pixel 28. The footprint runs to cell 20, past the
    // 16-cell city, so painting has to stop at pixel 31.
    painter.PaintFootprint(overlay.Pixels(), {0, 14, 14, 20, 20}, 0xFF00FF00);
    EXPECT_GE((overlay.At(28, 28) >> 8) & 0xFF, 0xFEu);
    EXPECT_GE((overlay.At(31, 31) >> 8) & 0xFF, 0xFEu);
    EXPECT_EQ(overlay.At(27, 27), 0u);
    // A ring of 64 m around the city's centre: 8 pixels out.
    painter.PaintRing(overlay.Pixels(), 128, 128, 64, 0xFFFF0000);
    EXPECT_GT(overlay.At(16 + 8, 16) >> 24, 0x80u);
    EXPECT_EQ(overlay.At(16, 16), 0u);
    // None of these values fits a 32-bit integer, and C++ leaves converting such a float
    // undefined, so the ring must be limited before it becomes pixel indexes.
    painter.PaintRing(overlay.Pixels(), 1e30f, -1e30f, 1e30f, 0xFFFF0000);
    EXPECT_TRUE(overlay.GuardIntact());
}

TEST(DataViewPainter, ARingFadesOutBeforeItsEdgesInsteadOfTurningOpaque)
{
    cVQMDataViewPainter painter;
    painter.SetCity({64, 64, 16, 16});
    TestOverlay overlay(64, 64);
    // Centre on pixel (10, 10), radius just under 5 pixels: the pixels 3 away
    // lie 1.998 pixels inside the ring, where the fade is all but gone.
    painter.PaintRing(overlay.Pixels(), 9.5f * 16, 9.5f * 16, 4.998f * 16, 0xFFFF0000);
    const std::pair<int32, int32> faded[] = {{13, 10}, {7, 10}, {10, 13}, {10, 7}};
    for (const auto& [x, y] : faded)
        EXPECT_EQ(overlay.At(x, y), 0u) << x << "," << y;
    // Pixel 15 is 5 from the centre, 0.002 off the ring, and so almost opaque. Pixel 14 lies 0.998
    // inside and gets part of the fade.
    EXPECT_GE(overlay.At(15, 10) >> 24, 0xFEu) << "on the ring";
    EXPECT_GT(overlay.At(14, 10) >> 24, 0u) << "a pixel inside it";
}
