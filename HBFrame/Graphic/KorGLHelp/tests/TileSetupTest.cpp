/*
 * Runs cJXTileSetup over chosen image sizes and checks the tiles and pieces it lays out.
 * CacheTiles builds a setup with fixed limits, and the tests compare its tiles with hand-worked
 * layouts. ExpectExactCover instead counts how often each image pixel is covered, so it suits
 * sizes whose layout is not spelled out. A piece ties a source rectangle in the image to a
 * position inside one tile.
 */
#include "HBFrame/Graphic/KorGLHelp/cJXTileSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
cJXTileSetup CacheTiles(int32 width, int32 height)
{
    cJXTileSetup setup;
    // Tile sides run from 16 to 256 here: a 1x1 image still gets a 16x16 tile, and a 512 side is
    // split in two.
    setup.Init({width, height}, 16, 256, 1);
    return setup;
}

// Every image pixel lies in exactly one piece, and every piece inside its tile.
void ExpectExactCover(const cJXTileSetup& setup, int32 width, int32 height)
{
    std::vector<int> covered(size_t(width) * size_t(height), 0);
    for (int32 t = 0; t < setup.GetTileCount(); ++t)
    {
        const cJXTile& tile = setup.GetTile(t);
        for (const cJXSubTile& piece : tile.pieces)
        {
            EXPECT_LE(piece.textureX + piece.width, tile.width);
            EXPECT_LE(piece.textureY + piece.height, tile.height);
            for (int32 y = piece.sourceY; y < piece.sourceY + piece.height; ++y)
                for (int32 x = piece.sourceX; x < piece.sourceX + piece.width; ++x)
                    ++covered[size_t(y) * size_t(width) + size_t(x)];
        }
    }
    // Counting the ones catches both errors: a gap leaves a 0 and an overlap makes a 2, and either
    // lowers the count below the pixel total.
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), int64(covered.size()));
}

TEST(TileSetup, FullTileImagesHaveOnePiecePerTile)
{
    const cJXTileSetup one = CacheTiles(256, 256);
    ASSERT_EQ(one.GetTileCount(), 1);
    EXPECT_EQ(one.GetTile(0).width, 256);
    EXPECT_EQ(one.GetTile(0).height, 256);
    // The six numbers are source x and y, texture x and y, then width and height.
    EXPECT_EQ(one.GetTile(0).pieces, (std::vector<cJXSubTile>{{0, 0, 0, 0, 256, 256}}));
    EXPECT_EQ(one.GetMaxFragmentsPerTile(), 1);

    const cJXTileSetup four = CacheTiles(512, 512);
    ASSERT_EQ(four.GetTileCount(), 4);
    // Full tiles go row by row, so the last of the four starts at (256, 256).
    EXPECT_EQ(four.GetTile(3).pieces, (std::vector<cJXSubTile>{{256, 256, 0, 0, 256, 256}}));
    EXPECT_EQ(four.GetMaxFragmentsPerTile(), 1);
}

TEST(TileSetup, BottomStripIsPackedIntoOneSmallerTile)
{
    // 300 = 256 + 44, so two 256x44 strips remain under the two full tiles. Stacked they are 88
    // high, which needs a 128 high tile; the second strip starts at row 44.
    const cJXTileSetup setup = CacheTiles(512, 300);
    ASSERT_EQ(setup.GetTileCount(), 3);
    EXPECT_EQ(setup.GetTile(0).pieces, (std::vector<cJXSubTile>{{0, 0, 0, 0, 256, 256}}));
    EXPECT_EQ(setup.GetTile(1).pieces, (std::vector<cJXSubTile>{{256, 0, 0, 0, 256, 256}}));
    const cJXTile& strip = setup.GetTile(2);
    EXPECT_EQ(strip.width, 256);
    EXPECT_EQ(strip.height, 128);
    EXPECT_EQ(strip.pieces, (std::vector<cJXSubTile>{{0, 256, 0, 0, 256, 44}, {256, 256, 0, 44, 256, 44}}));
    EXPECT_EQ(setup.GetMaxFragmentsPerTile(), 2);
}

TEST(TileSetup, SmallImagesGetTilesNoLargerThanNeeded)
{
    struct Case
    {
        int32 width, height, tileWidth, tileHeight;
    };
    for (const Case& c :
         {Case{100, 50, 128, 64}, Case{16, 16, 16, 16}, Case{1, 1, 16, 16}, Case{200, 200, 256, 256}})
    {
        const cJXTileSetup setup = CacheTiles(c.width, c.height);
        ASSERT_GE(setup.GetTileCount(), 1) << c.width << "x" << c.height;
        EXPECT_EQ(setup.GetTile(0).width, c.tileWidth) << c.width << "x" << c.height;
        EXPECT_EQ(setup.GetTile(0).height, c.tileHeight) << c.width << "x" << c.height;
    }
}

TEST(TileSetup, EveryPixelLandsInExactlyOnePiece)
{
    for (const cJXSize size : {cJXSize{100, 50}, cJXSize{300, 300}, cJXSize{1000, 37}, cJXSize{257, 513},
                               cJXSize{640, 480}, cJXSize{3, 700}})
    {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        ExpectExactCover(CacheTiles(size.width, size.height), size.width, size.height);
    }
}

TEST(TileSetup, InitStartsOverAndEmptyImagesHaveNoTiles)
{
    cJXTileSetup setup;
    setup.Init({512, 300}, 16, 256, 1);
    setup.Init({16, 16}, 16, 256, 1);
    EXPECT_EQ(setup.GetTileCount(), 1);
    EXPECT_EQ(setup.GetMaxFragmentsPerTile(), 1);
    // One zero side is enough to leave no tiles, even with the other at 40.
    setup.Init({0, 40}, 16, 256, 1);
    EXPECT_EQ(setup.GetTileCount(), 0);
}

TEST(TileSetup, AlignedSidesStillCutPiecesAtTheImageEdge)
{
    cJXTileSetup setup;
    // Neither 100 nor 50 is a multiple of 8. A piece widened to 104 would count the first pixels
    // of the next row twice and fail the cover check.
    setup.Init({100, 50}, 16, 256, 8);
    ExpectExactCover(setup, 100, 50);
}
} // namespace
