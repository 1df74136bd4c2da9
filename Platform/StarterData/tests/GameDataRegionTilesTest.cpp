// The stock pictures of the region's empty tiles: cut to the tiles' shape,
// so that neighbours join without covering each other.
#include "Platform/StarterData/Region/GameDataRegionTiles.h"

#include "VQM000App/Region/cVQMRegionViewCity.h"

#include <gtest/gtest.h>

namespace
{
using cCity = cVQMRegionViewCity;

uint32 Channel(uint32 pixel, int shift)
{
    return pixel >> shift & 0xFF;
}

TEST(GameDataRegionTiles, TheMaskCoversTheTilesAndNothingBeside)
{
    const double tileArea =
        double(cCity::kTileXStepX) * cCity::kTileZStepY - double(cCity::kTileXStepY) * cCity::kTileZStepX;
    for (int32 exponent = 0; exponent < 3; ++exponent)
    {
        SCOPED_TRACE(exponent);
        const int32 side = 1 << exponent;
        const cJXAutoRefCount<cIHBBuffer> mask = GameDataFolder::StockTileMask(exponent);
        ASSERT_TRUE(mask);
        ASSERT_EQ(mask->Width(), uint32(128 * side));
        ASSERT_EQ(mask->Height(), uint32(64 * side));
        double covered = 0.0;
        for (uint32 y = 0; y < mask->Height(); ++y)
            for (uint32 x = 0; x < mask->Width(); ++x)
                covered += Channel(mask->GetPixel(x, y), 0) / 255.0;
        EXPECT_NEAR(covered, tileArea * side * side, tileArea * side * side * 0.01);
        // The picture's corners lie outside the tiles.
        for (auto [x, y] : {std::pair{0u, 0u},
                            {mask->Width() - 1, 0u},
                            {0u, mask->Height() - 1},
                            {mask->Width() - 1, mask->Height() - 1}})
            EXPECT_EQ(Channel(mask->GetPixel(x, y), 0), 0u) << x << ", " << y;
        // The middle of the north tile: covered, highlighted, off the grid;
        // the north corner's edge carries the grid.
        const uint32 middle = mask->GetPixel(uint32(-cCity::kTileZStepX * float(side) + 26.5f), 32);
        EXPECT_EQ(Channel(middle, 0), 255u);
        EXPECT_GT(Channel(middle, 8), 0u);
        EXPECT_EQ(Channel(middle, 16), 0u);
        EXPECT_GT(Channel(mask->GetPixel(uint32(-cCity::kTileZStepX * float(side)), 1), 16), 0u);
    }
}
} // namespace
