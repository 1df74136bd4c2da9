// The starter region as the game's region folder reads it.
#include "Platform/StarterData/Region/GameDataRegion.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/tests/TestFramework.h"
#include "HBFrame/Jaxell/JaxellUnix/tests/TempFolder.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Pictavo/cHBPictavoFactory.h"
#include "HBFrame/Pictavo/tests/ScopedImageCodecs.h"
#include "Platform/StarterData/Region/GameDataRegionTiles.h"
#include "VQM000App/Region/VQMRegionTiles.h"
#include "VQM000App/Region/cVQMRegionViewCity.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <utility>

namespace
{
class StarterRegion : public TempFolder
{
protected:
    void SetUp() override
    {
        TempFolder::SetUp();
        // Written as the data folder's writer does, before any codec is registered.
        ASSERT_TRUE(GameDataFolder::WriteRegion(Folder(), mError)) << mError;
        mFramework->GetCOMObject()->RealInit();
        mCodecs = std::make_unique<cScopedImageCodecs>();
        WL::spGF = mFactory;
    }
    void TearDown() override
    {
        WL::spGF = nullptr;
        mCodecs.reset();
        mFramework->GetCOMObject()->RealShutdown();
        TempFolder::TearDown();
    }

    std::string mError;
    TestFramework mFramework;
    std::unique_ptr<cScopedImageCodecs> mCodecs;
    cJXAutoRefCount<cHBPictavoFactory> mFactory{new cHBPictavoFactory};
};

TEST_F(StarterRegion, ItsLayoutHasSmallAndMediumTilesAndItsSettingsNameIt)
{
    const std::filesystem::path region =
        std::filesystem::path(Folder()) / "Regions" / GameDataFolder::kStarterRegionName;
    EXPECT_TRUE(std::filesystem::exists(region / "region.ini"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Folder()) / GameDataFolder::kRegionPackage));
    std::vector<cIVQMRegion::cLocation> tiles;
    ASSERT_TRUE(VQMLoadCityLocations(cJXString((region / "config.bmp").c_str()), tiles));
    const auto medium =
        std::count_if(tiles.begin(), tiles.end(), [](const auto& tile) { return tile.exponent == 1; });
    EXPECT_EQ(medium, 4);
    EXPECT_EQ(tiles.size(), 20u);
}

// A stock city picture shows its own tile's ground alone: placed where the
// region view places them, the pictures of a tile and of its neighbours
// share no pixel but along their edges, so a founded city's picture among
// them stays in sight and under the pointer. Each still shows its tile's
// middle.
TEST(StarterStockCityPictures, NeighbouringTilesPicturesDoNotOverlap)
{
    using city = cVQMRegionViewCity;
    std::map<std::pair<int, int>, int> shown;
    for (const auto& [tileX, tileZ] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
    {
        const cJXAutoRefCount<cIHBBuffer> mask = GameDataFolder::StockTileMask(0);
        ASSERT_TRUE(mask);
        const int left = int(std::lround(city::kTileXStepX * tileX + city::kTileZStepX * (tileZ + 1)));
        const int bottom =
            int(std::lround(city::kTileXStepY * (tileX + 1) + city::kTileZStepY * (tileZ + 1)));
        const int top = bottom - int(mask->Height());
        for (uint32 y = 0; y < mask->Height(); ++y)
            for (uint32 x = 0; x < mask->Width(); ++x)
                // An edge's pixel is shared: it shows on the side that
                // covers the more of it.
                if ((mask->GetPixel(x, y) & 0xFF) >= 0x80)
                    ++shown[{left + int(x), top + int(y)}];
        // The middle of the tile's ground.
        const float middleX = city::kTileXStepX * (tileX + 0.5f) + city::kTileZStepX * (tileZ + 0.5f);
        const float middleY = city::kTileXStepY * (tileX + 0.5f) + city::kTileZStepY * (tileZ + 0.5f);
        EXPECT_TRUE(mask->GetPixel(uint32(int(middleX) - left), uint32(int(middleY) - top)) & 0xFF)
            << tileX << "," << tileZ;
    }
    const auto twice =
        std::count_if(shown.begin(), shown.end(), [](const auto& pixel) { return pixel.second > 1; });
    // Where two edges meet, rounding shares a pixel now and then.
    EXPECT_LT(size_t(twice), shown.size() / 100) << "of " << shown.size() << " pixels shown";
    EXPECT_GT(shown.size(), 4u * 3000u) << "each tile shows most of its ground";
}
} // namespace
